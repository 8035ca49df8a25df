/*
 * Takes a snapshot of a file's identity, size and modification time from one stat call, and marks
 * it settled once the last change is more than three seconds old.
 */
#include "engine/file_stamp.hpp"

#include <sys/stat.h>

#include <ctime>

namespace eng {

namespace {
constexpr int64_t kSettledNs = 3'000'000'000;  // well beyond any file system's time granularity
}

FileStamp stampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    // A failed stat for whatever reason yields the default stamp.
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
    s.size = static_cast<uint64_t>(st.st_size);
    s.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // A modification time in the future gives a negative age, so the stamp is not settled.
    s.settled = int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec - s.modifiedNs > kSettledNs;
    return s;
}

}  // namespace eng
