// Stored settings: exact round trip, corrupt stores set aside, and a writer
// killed during flushes never leaving a torn store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings_store.hpp"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Gives a test its own folder, so the settings.txt, .tmp and .bad-N names of one test cannot meet
// those of another. The destructor deletes the whole tree, so a store or path built on it must not
// be used after it goes out of scope.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/glacey-settings-XXXXXX";
    path = mkdtemp(tmpl);
  }
  // remove_all deletes symbolic links themselves and does not follow them, which the link tests
  // depend on.
  ~TempDir() { fs::remove_all(path); }
  std::string file(const char* name = "settings.txt") const { return (path / name).string(); }
};

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller opens a store on it. An existing file is truncated first.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The text depends on n alone, so the parent in the killed-writer test can rebuild what the child
// stored beside that n. For n = 1 it is 152 numbers starting 1,7920,15839. The length changes with
// n too, so a leftover tail of a longer payload would show.
std::string payloadFor(int n) {
  std::string s;
  for (int i = 0; i < 151 + n % 50; ++i) s += std::to_string((i * 7919 + n) % 100000) + ",";
  return s;
}

}  // namespace

TEST(SettingsStore, ValuesRoundTripExactly) {
  TempDir dir;
  std::string longList;
  for (int i = 0; i < 151; ++i) longList += std::to_string(i * 1000) + ",";
  // Holds real line breaks and tabs next to a backslash followed by n. Both must come back as they
  // were: an escape that does not double the backslash would turn the last two characters into a
  // newline.
  const std::string odd = "a\\b\nc\rd\te  f\\n";
  {
    auto store = SettingsStore::open(dir.file("sub/dir/settings.txt"));  // folders are created on flush
    // A store that does not exist yet is a normal first start, not damage.
    EXPECT_TRUE(store.loadWarning().empty());
    store.setBool("BGM", false);
    store.setBool("Effect", true);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    store.setInt("Coins", -2147483647 - 1);
    store.setInt("Max", 2147483647);
    store.setInt("Zero", 0);
    store.setString("Empty", "");
    store.setString("HighScore", longList);
    store.setString("Odd", odd);
    // A key with spaces and a newline would split a line-based entry if keys were stored
    // unescaped; the value checks that outer spaces are not trimmed.
    store.setString("key with spaces\n", " lead and trail ");
    ASSERT_TRUE(store.flush()) << store.lastError();
  }
  // The first store has gone out of scope, so what is read here can come only from the file.
  auto store = SettingsStore::open(dir.file("sub/dir/settings.txt"));
  EXPECT_TRUE(store.loadWarning().empty()) << store.loadWarning();
  // The defaults passed in these checks differ from the stored values, so a lost entry cannot pass
  // unnoticed.
  EXPECT_FALSE(store.getBool("BGM", true));
  EXPECT_TRUE(store.getBool("Effect", false));
  EXPECT_EQ(store.getInt("Coins", 0), -2147483647 - 1);
  EXPECT_EQ(store.getInt("Max", 0), 2147483647);
  EXPECT_EQ(store.getInt("Zero", 5), 0);
  EXPECT_TRUE(store.hasKey("Empty"));
  EXPECT_EQ(store.getString("Empty", "default"), "");
  EXPECT_EQ(store.getString("HighScore", ""), longList);
  EXPECT_EQ(store.getString("Odd", ""), odd);
  EXPECT_EQ(store.getString("key with spaces\n", ""), " lead and trail ");
  // Absent keys and keys of another kind give the default.
  EXPECT_EQ(store.getInt("Absent", 150), 150);
  // HighScore holds text that starts with a digit; it must not be parsed into a number.
  EXPECT_EQ(store.getInt("HighScore", 7), 7);
  EXPECT_EQ(store.getString("Coins", "x"), "x");
  EXPECT_TRUE(store.getBool("Coins", true));
}

TEST(SettingsStore, DamagedStoreIsSetAsideAndKeepsWhatStillReads) {
  // The texts show the format: a header with a version, lines of type letter, key and value, then
  // "end" with the entry count. In "count" one entry stands against "end 2", so the store is
  // damaged, yet Coins still reads as 5. In "bad int" the value 5x drops Coins itself, so -1 is
  // expected.
  struct Case {
    const char* name;
    std::string text;
    int coins;  // -1: not kept
  } cases[] = {
      {"garbage", "\x89PNG\r\n\x1a\n binary", -1},
      {"empty", "", -1},
      {"truncated", "settings-store 1\ni Coins 5\n", 5},
      {"cut mid-line", "settings-store 1\ni Coins 5\ns HighScore 100,20", 5},
      {"count", "settings-store 1\ni Coins 5\nend 2\n", 5},
      {"bad int", "settings-store 1\ni Coins 5x\nb BGM 1\nend 2\n", -1},
      {"int out of range", "settings-store 1\ni Coins 99999999999\nend 1\n", -1},
      {"bad byte in another entry", "settings-store 1\nb BGM y\ni Coins 7\nend 2\n", 7},
      {"bad bool", "settings-store 1\nb BGM yes\nend 1\n", -1},
      {"bad type", "settings-store 1\nq BGM 1\ni Coins 2\nend 2\n", 2},
      {"bad escape", "settings-store 1\ns K a\\qb\ni Coins 4\nend 2\n", 4},
      {"bad header", "settings-store 9\ni Coins 6\nend 1\n", 6},
      {"after end", "settings-store 1\nend 0\ni Coins 1\n", 1},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so the number of the file set aside starts again at 1.
    TempDir dir;
    const std::string path = dir.file();
    writeText(path, c.text);
    auto store = SettingsStore::open(path);
    EXPECT_NE(store.loadWarning().find(path + ".bad-1"), std::string::npos) << c.name << ": " << store.loadWarning();
    EXPECT_EQ(store.getInt("Coins", -1), c.coins) << c.name;
    EXPECT_FALSE(store.hasKey("HighScore")) << c.name << ": a line cut short is not trusted";
    std::ifstream kept(path + ".bad-1", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration; {} is the
    // end-of-stream iterator.
    std::string keptText((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(keptText, c.text) << c.name << ": the damaged file must be kept as it was";
    store.setInt("Other", 3);
    EXPECT_TRUE(store.flush()) << c.name;
    // After the flush the store must load without a warning, so damage is reported once and not on
    // each later start.
    auto again = SettingsStore::open(path);
    EXPECT_TRUE(again.loadWarning().empty()) << c.name;
    EXPECT_EQ(again.getInt("Coins", -1), c.coins) << c.name << ": what was kept is saved again";
  }
  // A second damaged store does not replace the first one set aside.
  TempDir dir;
  // Text without a header counts as damaged. Opening is enough to move it aside, which frees the
  // name for the second text.
  writeText(dir.file(), "one");
  (void)SettingsStore::open(dir.file());
  writeText(dir.file(), "two");
  EXPECT_NE(SettingsStore::open(dir.file()).loadWarning().find(".bad-2"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.file("settings.txt.bad-1")));
}

TEST(SettingsStore, OnlyRegularFilesOfBoundedSizeAreRead) {
  TempDir dir;
  const std::string fifo = dir.file("fifo");
  // Opening a fifo for reading normally blocks until a writer appears, so a store that opened it
  // before checking its type would hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir.file());
  auto linked = SettingsStore::open(dir.file());
  EXPECT_NE(linked.loadWarning().find("not a regular file"), std::string::npos) << linked.loadWarning();
  EXPECT_FALSE(linked.flush()) << "a linked special file is never written over";
  EXPECT_TRUE(fs::is_fifo(fifo)) << "nor moved";
  // One at the store's own name is ours to move aside.
  auto direct = SettingsStore::open(fifo);
  EXPECT_NE(direct.loadWarning().find("not a regular file"), std::string::npos) << direct.loadWarning();
  EXPECT_TRUE(fs::is_fifo(fifo + ".bad-1"));

  TempDir big;
  // The header is valid and 17 bytes long, so the file exceeds the limit by exactly those 17
  // bytes.
  writeText(big.file(), "settings-store 1\n" + std::string(SettingsStore::kMaxFileBytes, 'x'));
  auto huge = SettingsStore::open(big.file());
  EXPECT_NE(huge.loadWarning().find("too large"), std::string::npos) << huge.loadWarning();
}

TEST(SettingsStore, TemporaryNameIsNeverFollowed) {
  TempDir dir;
  const std::string victim = dir.file("victim");
  writeText(victim, "precious");
  // If the flush opened this name through the link, it would truncate and overwrite victim. The
  // link has to be replaced by a new file.
  fs::create_symlink(victim, dir.file("settings.txt.tmp"));
  auto store = SettingsStore::open(dir.file());
  store.setInt("Coins", 9);
  ASSERT_TRUE(store.flush()) << store.lastError();
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
  // Renaming the planted link over the store would leave the store itself a link to victim.
  EXPECT_FALSE(fs::is_symlink(dir.file()));
  EXPECT_EQ(SettingsStore::open(dir.file()).getInt("Coins", 0), 9);
  // symlink_status looks at the link itself; a plain exists would follow it and miss a dangling
  // one.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("settings.txt.tmp"))));
}

TEST(SettingsStore, StoreThatIsALinkIsWrittenWhereItPoints) {
  TempDir dir;
  fs::create_directory(dir.file("real"));
  const std::string real = dir.file("real/progress.txt");
  // A relative target is resolved from the link's folder, not from the working directory.
  fs::create_symlink("real/progress.txt", dir.file());  // relative, dangling until the first save
  {
    auto store = SettingsStore::open(dir.file());
    store.setInt("Coins", 1);
    ASSERT_TRUE(store.flush()) << store.lastError();
  }
  // Each pass reads through the link what the pass before saved: 1 is read and 2 written, then 2
  // is read and 3 written.
  for (int coins : {2, 3}) {
    auto store = SettingsStore::open(dir.file());
    EXPECT_EQ(store.getInt("Coins", 0), coins - 1);
    store.setInt("Coins", coins);
    ASSERT_TRUE(store.flush()) << store.lastError();
    // A save that renamed its new file onto the link's name would replace the link with a plain
    // file and leave the target stale.
    EXPECT_TRUE(fs::is_symlink(dir.file()));
    EXPECT_EQ(SettingsStore::open(real).getInt("Coins", 0), coins);
  }
  // A damaged linked store is set aside beside its target; the link stays.
  writeText(real, "settings-store 1\ni Coins 4\n");
  // The text lacks its end line, so it is set aside, but Coins 4 is kept.
  auto store = SettingsStore::open(dir.file());
  EXPECT_NE(store.loadWarning().find(real + ".bad-1"), std::string::npos) << store.loadWarning();
  // No value was set since the open, yet this flush must write: the target was moved aside, and
  // the kept entry has to reach a new one.
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_symlink(dir.file()));
  EXPECT_EQ(SettingsStore::open(real).getInt("Coins", 0), 4);
}

TEST(SettingsStore, BatchWritesOnceAtItsEnd) {
  TempDir dir;
  auto store = SettingsStore::open(dir.file());
  {
    SettingsStore::Batch outer(store);
    store.setInt("Coins", 1);
    // Inside a batch a flush is only noted; true here does not mean that a file exists.
    EXPECT_TRUE(store.flush());
    {
      SettingsStore::Batch inner(store);
      store.setInt("Boosters", 2);
      store.flush();
    }
    EXPECT_FALSE(fs::exists(dir.file())) << "nothing is written before the outermost batch ends";
  }
  auto read = SettingsStore::open(dir.file());
  EXPECT_EQ(read.getInt("Coins", 0), 1);
  EXPECT_EQ(read.getInt("Boosters", 0), 2);
  // Clears the file so that the last check sees only what the unused batch does.
  fs::remove(dir.file());
  { SettingsStore::Batch unused(store); }
  EXPECT_FALSE(fs::exists(dir.file())) << "a batch without a flush writes nothing";
}

TEST(SettingsStore, UnreadableStoreIsNeverOverwritten) {
  TempDir dir;
  fs::create_directory(dir.file());  // a folder where the file should be
  // A folder already holds the first name, so the search for a free one must count folders too and
  // go on to bad-2.
  fs::create_directory(dir.file("settings.txt.bad-1"));
  // Moved aside under the next free name.
  auto store = SettingsStore::open(dir.file());
  EXPECT_NE(store.loadWarning().find("not a regular file"), std::string::npos) << store.loadWarning();
  EXPECT_TRUE(fs::is_directory(dir.file("settings.txt.bad-2")));
}

TEST(SettingsStore, KilledWriterNeverLeavesATornStore) {
  TempDir dir;
  const std::string path = dir.file();
  // The rounds share one path, so each child carries on from the n its killed predecessor left.
  for (int round = 0; round < 12; ++round) {
    int pipefd[2];
    // The child sends one byte after each completed flush, which tells the parent how far it has
    // come at least.
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // With its own read end closed, the child's write fails once the parent is gone, so it does
      // not loop forever.
      close(pipefd[0]);
      auto store = SettingsStore::open(path);
      int n = store.getInt("n", 0);
      for (;;) {
        ++n;
        store.setInt("n", n);
        store.setString("payload", payloadFor(n));
        // The child reports by exit code, since a test failure recorded in it would not reach the
        // parent. _exit skips exit handlers inherited from the parent, and not returning keeps the
        // child from running TempDir's destructor on the shared folder.
        if (!store.flush()) _exit(3);
        char c = 1;
        if (write(pipefd[1], &c, 1) != 1) _exit(4);
      }
    }
    // Without this, read would block forever if the child quit early; now it returns 0 and the
    // assertion fails.
    close(pipefd[1]);
    // Let the child finish a few flushes, then kill it wherever it is.
    char c;
    // Waits for 1 to 5 flushes: round 7 waits for 1 + 7 % 5 = 3. The child keeps writing
    // meanwhile, so the kill can land anywhere in a later flush.
    for (int k = 0; k < 1 + round % 5; ++k) ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    // Reaps the child first, so no writer is left when the store is opened below.
    waitpid(pid, &status, 0);
    close(pipefd[0]);
    // A child that left by itself was not ended by a signal; the message then shows 3 for a failed
    // flush or 4 for a failed pipe write.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed with " << WEXITSTATUS(status);

    auto store = SettingsStore::open(path);
    ASSERT_TRUE(store.loadWarning().empty()) << "round " << round << ": " << store.loadWarning();
    int n = store.getInt("n", -1);
    // At least one flush was reported before the kill, so n must be 1 or more.
    ASSERT_GT(n, 0);
    // n and payload are set together before each flush, so values from two different flushes would
    // not match.
    EXPECT_EQ(store.getString("payload", ""), payloadFor(n)) << "round " << round;
  }
}

TEST(DataDirectory, FlagThenEnvironmentThenXdgThenHome) {
  // The last argument replaces values already set, so the result does not depend on the machine's
  // own environment.
  setenv("GLACEY_TEST_DIR", "/env/dir", 1);
  setenv("XDG_DATA_HOME", "/xdg", 1);
  setenv("HOME", "/home/p", 1);
  // The flag and the variable name the folder itself and are returned unchanged; the XDG and home
  // paths get the application name added.
  EXPECT_EQ(eng::resolveDataDirectory("glacey", "/flag", "GLACEY_TEST_DIR"), "/flag");
  EXPECT_EQ(eng::resolveDataDirectory("glacey", "", "GLACEY_TEST_DIR"), "/env/dir");
  unsetenv("GLACEY_TEST_DIR");
  EXPECT_EQ(eng::resolveDataDirectory("glacey", "", "GLACEY_TEST_DIR"), "/xdg/glacey");
  // A relative XDG_DATA_HOME is ignored as if unset, so the home folder is used.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(eng::resolveDataDirectory("glacey", "", "GLACEY_TEST_DIR"), "/home/p/.local/share/glacey");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::resolveDataDirectory("glacey", "", "GLACEY_TEST_DIR"), "/home/p/.local/share/glacey");
}
