#pragma once
// What tells one version of a file from another without reading it: device,
// inode, size and modification time. Caches of parsed files keep a file's
// stamp and parse again when it differs. A file changed within the last few
// seconds is not `settled`: a rewrite inside the clock's granularity can keep
// the same stamp, so such files are never cached.
#include <cstdint>
#include <string>

namespace eng {

struct FileStamp {
    bool exists = false;
    bool settled = false;  // not modified in the last few seconds
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modifiedNs = 0;

    bool sameVersion(const FileStamp& o) const {
        return exists && o.exists && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs;
    }
};

FileStamp stampOf(const std::string& path);

}  // namespace eng
