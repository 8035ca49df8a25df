// Stored settings: parsing, atomic flush, setting a corrupt file aside.
#include "engine/settings_store.hpp"

#include "folder_sync.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

constexpr const char* kHeader = "settings-store 1";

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

bool parseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

std::string errnoText() { return std::strerror(errno); }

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
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string dirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

}  // namespace

SettingsStore SettingsStore::open(const std::string& filePath) {
  SettingsStore store;
  store.m_path = filePath;
  struct stat st{};
  if (::stat(filePath.c_str(), &st) != 0 && errno == ENOENT) return store;

  std::string problem;
  std::string text;
  {
    std::ifstream in(filePath, std::ios::binary);
    if (!in || S_ISDIR(st.st_mode)) {
      problem = "cannot be read";
    } else {
      std::ostringstream ss;
      ss << in.rdbuf();
      text = ss.str();
      if (in.bad()) problem = "cannot be read";
    }
  }
  std::map<std::string, Value> values;
  if (problem.empty()) {
    std::istringstream lines(text);
    std::string line;
    size_t lineNo = 0;
    bool ended = false;
    while (problem.empty() && std::getline(lines, line)) {
      ++lineNo;
      const std::string where = "line " + std::to_string(lineNo);
      if (ended) {
        problem = where + ": text after the end line";
      } else if (lineNo == 1) {
        if (line != kHeader) problem = "not a settings file (bad first line)";
      } else if (line.rfind("end ", 0) == 0) {
        int count = -1;
        if (!parseInt(std::string_view(line).substr(4), count) || count != static_cast<int>(values.size()))
          problem = where + ": entry count does not match";
        ended = true;
      } else {
        auto sp1 = line.find(' ');
        auto sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp1 != 1 || sp2 == std::string::npos) {
          problem = where + ": malformed entry";
          break;
        }
        Value v;
        v.type = line[0];
        std::string key;
        if (!unescape(std::string_view(line).substr(2, sp2 - 2), key) ||
            !unescape(std::string_view(line).substr(sp2 + 1), v.text)) {
          problem = where + ": bad escape";
          break;
        }
        int n = 0;
        if (v.type == 'b' ? (v.text != "0" && v.text != "1")
                          : v.type == 'i' ? !parseInt(v.text, n) : v.type != 's') {
          problem = where + ": bad value for '" + key + "'";
          break;
        }
        values[key] = std::move(v);
      }
    }
    if (problem.empty() && lineNo == 0) problem = "is empty";
    if (problem.empty() && !ended) problem = "is truncated (no end line)";
  }
  if (problem.empty()) {
    store.m_values = std::move(values);
    return store;
  }

  // Keep the damaged file for inspection under the first free name.
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    std::string candidate = filePath + ".bad-" + std::to_string(n);
    struct stat cs{};
    if (::lstat(candidate.c_str(), &cs) != 0 && errno == ENOENT) {
      aside = candidate;
      break;
    }
  }
  if (!aside.empty() && ::rename(filePath.c_str(), aside.c_str()) == 0) {
    syncFolder(dirOf(filePath));
    store.m_loadWarning = "stored settings " + filePath + " " + problem + "; kept as " + aside +
                          ", starting with default settings";
  } else {
    store.m_blocked = true;
    store.m_loadWarning = "stored settings " + filePath + " " + problem +
                          " and could not be moved aside; using default settings and not saving";
  }
  return store;
}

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

void SettingsStore::setBool(const std::string& key, bool value) { m_values[key] = {'b', value ? "1" : "0"}; }
void SettingsStore::setInt(const std::string& key, int value) { m_values[key] = {'i', std::to_string(value)}; }
void SettingsStore::setString(const std::string& key, const std::string& value) { m_values[key] = {'s', value}; }

bool SettingsStore::flush() {
  m_lastError.clear();
  if (m_blocked) {
    m_lastError = m_path + ": not saved, the unreadable store could not be moved aside";
    return false;
  }
  std::string data = std::string(kHeader) + "\n";
  for (const auto& [key, v] : m_values) data += std::string(1, v.type) + " " + escape(key, true) + " " + escape(v.text, false) + "\n";
  data += "end " + std::to_string(m_values.size()) + "\n";

  const std::string dir = dirOf(m_path);
  if (!makeDirs(dir)) {
    m_lastError = dir + ": cannot create the folder (" + errnoText() + ")";
    return false;
  }
  const std::string tmp = m_path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    m_lastError = tmp + ": cannot create (" + errnoText() + ")";
    return false;
  }
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  std::string err = ok ? "" : errnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errnoText();
  }
  if (!ok || ::rename(tmp.c_str(), m_path.c_str()) != 0) {
    if (err.empty()) err = errnoText();
    ::unlink(tmp.c_str());
    m_lastError = m_path + ": cannot write (" + err + ")";
    return false;
  }
  syncFolder(dir);  // the rename itself
  return true;
}

}  // namespace eng
