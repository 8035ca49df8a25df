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
// Flush writes "<file>.tmp" (created exclusively, never through a link),
// fsyncs it, renames it over the file and fsyncs the folder: a crash at any
// moment leaves the old store or the new one. A store that is a symbolic
// link is written where the link points. Changes that belong together (a
// purchase: coins and boosters) go inside one `Batch`, so they reach the
// disk in one write or not at all.
// A damaged store keeps every entry that still reads (the rest fall back to
// their defaults); the damaged file itself is renamed to "<file>.bad-<n>"
// (kept, never deleted) and `loadWarning()` says what happened and where
// the copy is, so the caller can tell the player once.
#include <map>
#include <string>
#include <string_view>

namespace eng {

class SettingsStore {
 public:
  // Groups changes into one save: flush() inside a batch only marks the
  // store as changed; the end of the outermost batch writes it once.
  class Batch {
   public:
    explicit Batch(SettingsStore& store) : m_store(store) { ++m_store.m_batchDepth; }
    ~Batch() { m_store.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& m_store;
  };

  // Opens the store at filePath; a missing file is an empty store.
  [[nodiscard]] static SettingsStore open(const std::string& filePath);
  // Largest store file read; a bigger one counts as damaged.
  static constexpr size_t kMaxFileBytes = 4u << 20;

  // The entries of a store's text form. Every entry that reads is kept;
  // `problem` names the first thing that did not read (empty when none).
  [[nodiscard]] static SettingsStore fromText(std::string_view text, std::string& problem);
  // The text form flush() writes.
  std::string toText() const;

  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool hasKey(const std::string& key) const { return m_values.count(key) != 0; }

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setString(const std::string& key, const std::string& value);

  // Writes the store to disk (creating its folder). False, with
  // `lastError()` set, when the file could not be written; the old file is
  // then untouched. Inside a batch: deferred to the batch's end, true.
  bool flush();

  const std::string& path() const { return m_path; }
  // Non-empty when the file existed but was unreadable or corrupt.
  const std::string& loadWarning() const { return m_loadWarning; }
  // Where the damaged file was moved to (empty when nothing was moved).
  const std::string& damagedCopy() const { return m_damagedCopy; }
  const std::string& lastError() const { return m_lastError; }

 private:
  struct Value {
    char type = 's';
    std::string text;  // "0"/"1" for b, decimal for i
  };
  std::string m_path;
  std::map<std::string, Value> m_values;
  std::string m_loadWarning;
  std::string m_damagedCopy;
  std::string m_lastError;
  bool m_blocked = false;  // the corrupt file could not be moved aside: never overwrite it
  int m_batchDepth = 0;
  bool m_flushPending = false;

  void endBatch();
  bool write();
};

// The folder for the application's stored data: `overrideDir` when given,
// else $<envVar> when set, else $XDG_DATA_HOME/<appName>, else
// $HOME/.local/share/<appName>.
std::string resolveDataDirectory(const std::string& appName, const std::string& overrideDir, const char* envVar);

}  // namespace eng
