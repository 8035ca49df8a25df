#include "folder_sync.hpp"

#include <fcntl.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void syncFolder(const std::string& dir) {
#ifdef __EMSCRIPTEN__
  // The page (web/saves.js) queues one IndexedDB sync; without one nothing persists.
  (void)dir;
  EM_ASM({
    if (Module['persistFiles']) Module['persistFiles']();
  });
#else
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

}  // namespace eng
