// Version text shown by --help; the number comes from the project() call.
#include "app/build_info.hpp"

const char* glaceyVersion() { return GLACEY_VERSION; }
