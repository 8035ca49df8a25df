// Stored settings: parsing, atomic flush, setting a corrupt file aside.
#include "engine/settings_store.hpp"

#include "engine/data_file.hpp"

#include "folder_sync.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace eng {
namespace {

// fromText compares the first line with this exactly, so changing it makes existing files count as
// damaged.
constexpr const char* kHeader = "settings-store 1";

// Keeps an entry on one line with its fields apart. A space ends the key, so in keys it becomes
// \s; the value is the last field and keeps its spaces. Key "my key" with value "a b" is stored
// as: s my\skey a b
std::string escape(const std::string& s, bool isKey) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case ' ':
        if (isKey) out += "\\s";
        else out += ' ';
        break;
      default: out += c;
    }
  }
  return out;
}

// Reverses escape for keys and values alike. A lone backslash at the end or an unknown escape
// returns false, and out then holds only the part decoded so far.
bool unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      default: return false;
    }
  }
  return true;
}

// The whole text must be a number: "", "12x", "+5" and values outside int all fail. Use out only
// after true, since "12x" does store 12.
bool parseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Call it directly after the failing call, before another one changes errno.
std::string errnoText() { return std::strerror(errno); }

// Creates the missing folders from the top down: "/a/b" makes "/a", then "/a/b". The search starts
// at the second character, so the leading slash is not taken for a folder of its own.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return true;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st{};
  // EEXIST is also reported when the name belongs to a plain file, so the last word is whether a
  // directory stands there.
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Gives "." for "name", "/" for "/name" and "a" for "a/name".
std::string dirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked or be interrupted by a signal, so it is repeated from
// where it stopped.
bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file a path names once its symbolic links are followed (the path
// itself when it is no link, or when the links go round).
std::string followLinks(const std::string& path) {
  std::string p = path;
  // The bound ends the walk when links form a cycle.
  for (int hop = 0; hop < 40; ++hop) {
    char buf[4096];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
    // readlink fails on anything that is no link and on a missing name, so p is the end of the
    // chain; a dangling link yields its missing target. A result that fills the buffer may be cut
    // off and is not used.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) return p;
    std::string target(buf, static_cast<size_t>(n));
    // A relative target counts from the link's own folder: "/a/link" pointing to "../b" becomes
    // "/a/../b".
    p = target[0] == '/' ? target : dirOf(p) + "/" + target;
  }
  return p;
}

}  // namespace

// Reads as much as it can: a bad line is noted and skipped while good entries are still stored. An
// empty problem means the text was intact, so callers must look at it and not just at the store.
SettingsStore SettingsStore::fromText(std::string_view text, std::string& problem) {
  SettingsStore store;
  problem.clear();
  // Only the first problem is kept, since later ones often follow from it.
  auto note = [&problem](std::string what) {
    if (problem.empty()) problem = std::move(what);
  };
  size_t lineNo = 0;
  bool ended = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t eol = text.find('\n', pos);
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo);
    if (eol == std::string_view::npos) {
      // A last line without its newline may have been cut anywhere.
      note(where + ": cut short");
      break;
    }
    const std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (ended) {
      note(where + ": text after the end line");
    }
    if (lineNo == 1 && line == kHeader) continue;
    if (lineNo == 1) note("not a settings file (bad first line)");
    if (line.rfind("end ", 0) == 0) {
      int count = -1;
      // The count is compared with the entries stored so far, so lines lost, skipped or repeated
      // under one key show up as a mismatch.
      if (!parseInt(line.substr(4), count) || count != static_cast<int>(store.m_values.size()))
        note(where + ": entry count does not match");
      ended = true;
      continue;
    }
    const auto sp1 = line.find(' ');
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // The type is one character, so the first space must be at index 1. In "s my\skey a b" the
    // second space is at index 9: the key is the 7 characters from index 2, the value everything
    // from index 10. An empty value still needs that second space.
    if (sp1 != 1 || sp2 == std::string_view::npos) {
      note(where + ": malformed entry");
      continue;
    }
    Value v;
    v.type = line[0];
    std::string key;
    if (!unescape(line.substr(2, sp2 - 2), key) || !unescape(line.substr(sp2 + 1), v.text)) {
      note(where + ": bad escape");
      continue;
    }
    int n = 0;
    // A 'b' value must be 0 or 1, an 'i' value must parse as an int, an 's' value may be any text,
    // and other types are refused.
    if (v.type == 'b' ? (v.text != "0" && v.text != "1") : v.type == 'i' ? !parseInt(v.text, n) : v.type != 's') {
      note(where + ": bad value for '" + key + "'");
      continue;
    }
    store.m_values[key] = std::move(v);
  }
  // Worded to follow the file name in the warning that open builds.
  if (lineNo == 0) note("is empty");
  if (!ended) note("is truncated (no end line)");
  return store;
}

// The closing count is what lets fromText notice a file that lost its tail or some of its entries.
std::string SettingsStore::toText() const {
  std::string data = std::string(kHeader) + "\n";
  for (const auto& [key, v] : m_values) data += std::string(1, v.type) + " " + escape(key, true) + " " + escape(v.text, false) + "\n";
  data += "end " + std::to_string(m_values.size()) + "\n";
  return data;
}

// Returns a usable store in every case. A missing file is simply a new store; damage is described
// in m_loadWarning, and the entries that could be read are kept.
SettingsStore SettingsStore::open(const std::string& filePath) {
  SettingsStore store;
  store.m_path = filePath;
  const std::string target = followLinks(filePath);
  struct stat st{};
  // Only ENOENT counts as missing. Other errors go on to the read, so that an existing but
  // unreachable file is not taken for a new store.
  if (::lstat(target.c_str(), &st) != 0 && errno == ENOENT) return store;

  std::string text;
  std::string problem;
  const DataFileStatus status = readDataFile(target, text, problem, kMaxFileBytes);
  if (status == DataFileStatus::NotRegular || status == DataFileStatus::TooLarge) problem = "is " + problem;
  if (problem.empty()) {
    SettingsStore read = fromText(text, problem);
    // Just the values are taken over, so m_path stays as set above.
    store.m_values = std::move(read.m_values);
  }
  if (problem.empty()) return store;

  // Keep the damaged file for inspection under the first free name.
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    std::string candidate = target + ".bad-" + std::to_string(n);
    struct stat cs{};
    // lstat does not follow links, so even a dangling link counts as a used name and is not
    // overwritten by the rename.
    if (::lstat(candidate.c_str(), &cs) != 0 && errno == ENOENT) {
      aside = candidate;
      break;
    }
  }
  const std::string kept = store.m_values.empty() ? "starting with default settings"
                                                  : "keeping the " + std::to_string(store.m_values.size()) +
                                                        " entries that still read";
  // Only our own things are moved: a regular file, or whatever stands at the
  // store's own name. A link to anything else (a device) is left alone.
  const bool movable = ::lstat(target.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || target == filePath);
  // After the move the store's name is free and saving works as usual. With all 999 names in use
  // aside is empty, and the store is blocked instead.
  if (movable && !aside.empty() && ::rename(target.c_str(), aside.c_str()) == 0) {
    syncFolder(dirOf(target));
    store.m_damagedCopy = aside;
    store.m_loadWarning = "stored settings " + filePath + " " + problem + "; kept as " + aside + ", " + kept;
  } else {
    // Makes write refuse, so the file that could not be read is not replaced by the few entries in
    // memory.
    store.m_blocked = true;
    store.m_loadWarning = "stored settings " + filePath + " " + problem + " and could not be moved aside; " + kept +
                          " and not saving";
  }
  return store;
}

// A key stored with another type counts as absent, here and in the other getters.
bool SettingsStore::getBool(const std::string& key, bool fallback) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || it->second.type != 'b') return fallback;
  return it->second.text == "1";
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = m_values.find(key);
  int n = 0;
  if (it == m_values.end() || it->second.type != 'i' || !parseInt(it->second.text, n)) return fallback;
  return n;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = m_values.find(key);
  if (it == m_values.end() || it->second.type != 's') return fallback;
  return it->second.text;
}

// The setters change memory only, until flush. They replace the entry whole, so a key can change
// its type.
void SettingsStore::setBool(const std::string& key, bool value) { m_values[key] = {'b', value ? "1" : "0"}; }
void SettingsStore::setInt(const std::string& key, int value) { m_values[key] = {'i', std::to_string(value)}; }
void SettingsStore::setString(const std::string& key, const std::string& value) { m_values[key] = {'s', value}; }

// Inside a batch true means only that the write is queued, not that it succeeded.
bool SettingsStore::flush() {
  if (m_batchDepth > 0) {
    m_flushPending = true;
    return true;
  }
  return write();
}

// Each call must match one earlier increase of m_batchDepth. Only the outermost end writes, and
// only if a flush was asked for meanwhile. Nothing is returned, so a failure shows only in
// m_lastError.
void SettingsStore::endBatch() {
  if (--m_batchDepth > 0 || !m_flushPending) return;
  m_flushPending = false;
  write();
}

// Writes a temporary file, syncs it and renames it over the target, so after a crash the name
// holds either the old contents or the new, not half of each. On failure the old file remains and
// m_lastError gives the reason.
bool SettingsStore::write() {
  m_lastError.clear();
  if (m_blocked) {
    m_lastError = m_path + ": not saved, the unreadable store could not be moved aside";
    return false;
  }
  const std::string data = toText();
  // A store that is a link is replaced where it points, and the link stays.
  const std::string target = followLinks(m_path);
  const std::string dir = dirOf(target);
  if (!makeDirs(dir)) {
    m_lastError = dir + ": cannot create the folder (" + errnoText() + ")";
    return false;
  }
  // Created exclusively and never through a link: a file or link planted
  // under the temporary name is removed (unlink takes the link, not its
  // target), then the name is made afresh.
  const std::string tmp = target + ".tmp";
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0) {
    m_lastError = tmp + ": cannot create (" + errnoText() + ")";
    return false;
  }
  // The data must be on disk before the rename, or a crash could leave the final name on an empty
  // or partial file.
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  // Saved now because close may overwrite errno.
  std::string err = ok ? "" : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errnoText();
  }
  if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
    // An empty err means the rename was what failed; errno is read before unlink can change it.
    if (err.empty()) err = errnoText();
    ::unlink(tmp.c_str());
    m_lastError = m_path + ": cannot write (" + err + ")";
    return false;
  }
  syncFolder(dir);  // the rename itself
  return true;
}

}  // namespace eng
