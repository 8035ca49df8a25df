// The settings store's text form: any bytes read, and whatever was kept
// written and read back unchanged and without a problem.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/settings_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  auto store = eng::SettingsStore::fromText(std::string_view(reinterpret_cast<const char*>(data), size), problem);
  const std::string text = store.toText();
  std::string again;
  auto reread = eng::SettingsStore::fromText(text, again);
  if (!again.empty() || reread.toText() != text) __builtin_trap();
  return 0;
}
