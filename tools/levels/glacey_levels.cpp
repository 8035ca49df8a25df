// glacey-levels: checks and inspects level files.
//   validate [--runs R] FILE...   one line "FILE: problem" per problem; exit 1 when any
//   dump FILE          the level record and map properties as JSON
//   classify DIR       "N TYPE" for each level 1..300 found in DIR
#include <sys/stat.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/tmx_map.hpp"
#include "app/text_list.hpp"
#include "level/level_checks.hpp"
#include "game/lessons.hpp"
#include "level/level_design_checks.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"
#include "level_dump.hpp"
#include "tools/sim/quick_win_check.hpp"

namespace {

// Returns the exit code for a bad command line so that callers can return it directly; main drops
// it for --help.
int usage() {
  std::cerr << "Usage: glacey-levels validate [--runs R] [--res-dir DIR] FILE...\n"
               "       glacey-levels dump FILE\n"
               "       glacey-levels classify DIR\n";
  return 2;
}

// Options may stand before, between or after the files, because the files are only checked once
// every argument has been read. Without --runs, runs stays 0 and no games are played.
int validate(std::vector<std::string> args) {
  int runs = 0;
  std::string resDir = GLACEY_DEFAULT_RES_DIR;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--runs" || args[i] == "--res-dir") && i + 1 < args.size()) {
      const std::string& v = args[++i];
      // The index already points at the value here, so the flag is one place back.
      if (args[i - 1] == "--res-dir") {
        resDir = v;
      } else if (!isInteger(v) || toInt(v) < 1 || toInt(v) > 10000) {
        std::cerr << "glacey-levels: --runs wants a number of games 1..10000, not '" << v << "'\n";
        return 2;
      } else {
        runs = toInt(v);
      }
      continue;
    }
    files.push_back(args[i]);
  }
  if (files.empty()) return usage();
  bool ok = true;
  for (const auto& file : files) {
    auto loaded = eng::TmxMap::loadFile(file);
    if (!loaded) {
      std::cout << loaded.error << "\n";  // already "FILE: problem"
      ok = false;
      continue;
    }
    auto problems = checkLevelMap(*loaded.map);
    auto lint = lintLevelMap(*loaded.map);
    problems.insert(problems.end(), lint.begin(), lint.end());
    // The design, lesson and game checks run only on a map that passed the first two checks, so a
    // file with basic problems lists just those until they are cured.
    if (problems.empty()) {
      std::vector<std::string> unused;
      if (auto record = LevelsData::recordFromMap(*loaded.map, unused)) {
        auto design = designCheckLevel(*loaded.map, *record);
        problems.insert(problems.end(), design.begin(), design.end());
        std::vector<std::string> unknown;
        lessonsOfLevel(*loaded.map, &unknown);
        for (const auto& key : unknown) problems.push_back("\"teach\" names no lesson \"" + key + "\"");
        if (runs > 0) {
          const int level = LevelsData::standInLevelNumber(file, LEVEL_FILE_COUNT);
          LevelsData::standInLevelFile(level, file);
          auto played = quickWinFindings(resDir, level, runs);
          LevelsData::standInLevelFile(0, "");
          problems.insert(problems.end(), played.begin(), played.end());
        }
      }
    }
    for (const auto& p : problems) std::cout << file << ": " << p << "\n";
    // One bad file makes the exit code 1, but the files after it are still checked.
    if (!problems.empty()) ok = false;
  }
  return ok ? 0 : 1;
}

int dump(const std::string& file) {
  auto loaded = eng::TmxMap::loadFile(file);
  if (!loaded) {
    std::cerr << loaded.error << "\n";
    return 1;
  }
  std::vector<std::string> problems;
  auto record = LevelsData::recordFromMap(*loaded.map, problems);
  if (!record) {
    for (const auto& p : problems) std::cerr << file << ": " << p << "\n";
    return 1;
  }
  // Text that is not UTF-8 is shown with replacement characters, not thrown on.
  std::cout << levelToJson(*record, *loaded.map).dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
  return 0;
}

int classify(const std::string& dir) {
  struct stat st{};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::cerr << dir << ": not a folder\n";
    return 1;
  }
  // An empty dir cannot reach back(), since stat fails on it above. Both "levels" and "levels/"
  // give "levels/1.tmx".
  std::string prefix = dir.back() == '/' ? dir : dir + "/";
  for (int n = 1; n <= LEVEL_FILE_COUNT; ++n) {
    const std::string path = prefix + std::to_string(n) + ".tmx";
    // Gaps in the numbering are skipped silently, so the output lists just the levels found, in
    // numeric order.
    if (::stat(path.c_str(), &st) != 0) continue;
    auto loaded = eng::TmxMap::loadFile(path);
    if (!loaded) {
      // An unreadable level still gets its line on standard output, and the exit code stays 0;
      // only the error stream tells it from a real COLLECT level.
      std::cerr << loaded.error << " (counted as COLLECT)\n";
      std::cout << n << " COLLECT\n";
      continue;
    }
    std::cout << n << " " << levelTypeName(classifyLevel(*loaded.map)) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string cmd = argv[1];
  // With argc of at least 2 this range is valid, and empty when only the command was given.
  std::vector<std::string> args(argv + 2, argv + argc);
  // A known command with the wrong number of arguments matches none of these tests and ends at the
  // usage text with code 2.
  if (cmd == "validate" && !args.empty()) return validate(args);
  if (cmd == "dump" && args.size() == 1) return dump(args[0]);
  if (cmd == "classify" && args.size() == 1) return classify(args[0]);
  if (cmd == "--help" || cmd == "-h") {
    usage();
    return 0;
  }
  return usage();
}
