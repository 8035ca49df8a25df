#pragma once
// Builds widget trees from layout files (docs/formats.md). Images are loaded
// through the running director's texture cache.
#include "engine/ui/layout_document.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

class LayoutLoader {
public:
    // The root of the tree, or null (error logged, and stored in `error` when
    // given) when the file is missing or malformed.
    [[nodiscard]] static Ref<Node> load(const std::string& path, std::string* error = nullptr);
    // The root as a widget: null also when the root is not a widget.
    [[nodiscard]] static Ref<Widget> loadWidget(const std::string& path, std::string* error = nullptr);
    [[nodiscard]] static Ref<Node> build(const WidgetDesc& desc);
};

} // namespace eng::ui
