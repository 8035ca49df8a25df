// Layout JSON: read, and what reads built into widgets on a headless
// director (pictures from res/, most of them absent).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/ui/layout_document.hpp"
#include "engine/ui/layout_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static eng::headless::HeadlessBackend backend;
  static std::unique_ptr<eng::Director> director = [] {
    backend.setResourceRoot(GLACEY_RES_DIR);
    return eng::Director::create(backend);
  }();
  std::string error;
  auto desc = eng::ui::parseLayoutDocument(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
  if (!desc) {
    if (error.rfind("fuzz.json", 0) != 0) __builtin_trap();
    return 0;
  }
  (void)eng::ui::LayoutLoader::build(*desc);
  return 0;
}
