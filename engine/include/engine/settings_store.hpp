#pragma once
// Key-value store of stored settings: bool, int and string values read with
// a default, written, and flushed to one file.
//
// File format (text, one entry a line, keys in sorted order):
//   settings-store 1
//   <type> <key> <value>      type b (0/1), i (decimal), s (text)
//   end <number of entries>
// Keys and values escape '\\', newline, CR, tab and (keys only) space as
// \\ \n \r \t \s, so every byte string round-trips.
//
// Flush writes "<file>.tmp", fsyncs it, renames it over the file and fsyncs
// the folder: a crash at any moment leaves the old store or the new one.
// A store that cannot be read or parsed is renamed to "<file>.bad-<n>" (kept,
// never deleted), the store starts empty, and `loadWarning()` says what
// happened so the caller can tell the player once.
#include <map>
#include <string>

namespace eng {

class SettingsStore {
 public:
  // Opens the store at filePath; a missing file is an empty store.
  [[nodiscard]] static SettingsStore open(const std::string& filePath);

  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);

  // Writes the store to disk (creating its folder). False, with
  // `lastError()` set, when the file could not be written; the old file is
  // then untouched.
  bool flush();

  const std::string& path() const { return m_path; }
  // Non-empty when the file existed but was unreadable or corrupt.
  const std::string& loadWarning() const { return m_loadWarning; }
  const std::string& lastError() const { return m_lastError; }

 private:
  struct Value {
    char type = 's';
    std::string text;  // "0"/"1" for b, decimal for i
  };
  std::string m_path;
  std::map<std::string, Value> m_values;
  std::string m_loadWarning;
  std::string m_lastError;
  bool m_blocked = false;  // the corrupt file could not be moved aside: never overwrite it
};

// The folder for the application's stored data: `overrideDir` when given,
// else $<envVar> when set, else $XDG_DATA_HOME/<appName>, else
// $HOME/.local/share/<appName>.
std::string resolveDataDirectory(const std::string& appName, const std::string& overrideDir, const char* envVar);

}  // namespace eng
