#pragma once
// The root of a tree the director runs. Its content size is the design size.

#include "engine/node.hpp"

namespace eng {

class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;

protected:
    ~Scene() override = default;
};

}  // namespace eng
