// Animation sheets: the SAX reader feeding the game's sheet delegate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "effects/my_xml_delegator.hpp"
#include "engine/xml_sax.hpp"

// Runs arbitrary bytes through the SAX parser into a delegate given an empty root dictionary
// beforehand, and traps when a failed parse reports an error that does not start with "fuzz.xml".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MyXMLDelegator delegate;
  delegate.m_pRoot = XmlDict::create();
  std::string error;
  if (!eng::XmlSaxParser::parseString(std::string_view(reinterpret_cast<const char*>(data), size), delegate, &error,
                                      "fuzz.xml") &&
      error.rfind("fuzz.xml", 0) != 0)
    __builtin_trap();
  return 0;
}
