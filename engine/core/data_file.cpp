// Bounded reading of regular files.
#include "engine/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

// On Ok, out holds the bytes and problem is empty. On any other status out is empty and problem
// holds the reason as text.
DataFileStatus readDataFile(const std::string& path, std::string& out, std::string& problem, size_t maxBytes) {
  out.clear();
  problem.clear();
  // Non-blocking, so a named pipe does not hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return DataFileStatus::CannotOpen;
  }
  struct stat st{};
  DataFileStatus status = DataFileStatus::Ok;
  // The checks use the open descriptor rather than the path, so they describe the same file that
  // is read below, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "not a regular file";
    status = DataFileStatus::NotRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    problem = "too large (" + std::to_string(st.st_size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    status = DataFileStatus::TooLarge;
  } else {
    // The size is fixed here, so a file that grows during the reading cannot push the result past
    // maxBytes.
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      // A signal interrupted the call before it read anything, so the same range is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        status = DataFileStatus::ReadError;
        break;
      }
      if (n == 0) break;  // shrank while being read
      done += static_cast<size_t>(n);
    }
    // Cuts the unfilled tail when the file shrank; the status stays Ok with the shorter content.
    out.resize(done);
  }
  ::close(fd);
  if (status != DataFileStatus::Ok) out.clear();
  return status;
}

}  // namespace eng
