#pragma once
// The root of a tree the director runs. Its content size is the design size.

#include "engine/node.hpp"
#include "engine/texture.hpp"

namespace eng {

class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;

    /// A picture that fills the window's bars around the design area (scaled
    /// to cover the whole window, behind the scene). None: the bars stay black.
    void setBackdrop(Ref<Texture> texture) { m_backdrop = std::move(texture); }
    const Ref<Texture>& getBackdrop() const { return m_backdrop; }

protected:
    ~Scene() override = default;

private:
    Ref<Texture> m_backdrop;
};

}  // namespace eng
