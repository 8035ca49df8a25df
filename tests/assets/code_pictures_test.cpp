// Every picture the game's code names exists in res/. A missing picture is
// silent at run time (an empty sprite draws nothing), so the code's own
// string literals are checked: full paths as they stand, paths with a
// number placeholder ("%d") by at least one file of that pattern, and bare
// file names (joined to a folder in the code) by a file of that name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kGameFolders[] = {"app", "board", "desktop", "dialogs", "effects", "game", "level", "map", "pieces"};

// The string literals of a C++ source, comments left out.
std::vector<std::string> stringLiterals(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'') {
      i = text.find('\'', i + (text[i + 1] == '\\' ? 3 : 2));
      if (i == std::string::npos) break;
    } else if (c == '"') {
      std::string lit;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        lit += text[i];
      }
      out.push_back(lit);
    }
  }
  return out;
}

bool isPicture(const std::string& s) {
  const auto ends = [&](const char* e) {
    const std::string x(e);
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
  };
  return ends(".png") || ends(".jpg");
}

// "a/b_%d.png" -> a pattern of the file name; the folder must exist as written.
bool anyFileMatches(const fs::path& res, const std::string& path) {
  const fs::path p = res / path;
  std::error_code ec;
  if (!fs::is_directory(p.parent_path(), ec)) return false;
  std::string pattern;
  const std::string name = p.filename().string();
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%') {
      std::size_t j = i + 1;
      while (j < name.size() && (std::isdigit(static_cast<unsigned char>(name[j])) || name[j] == 'l')) ++j;
      if (j < name.size() && (name[j] == 'd' || name[j] == 's')) {
        pattern += name[j] == 'd' ? "[0-9]+" : ".+";
        i = j;
        continue;
      }
    }
    if (std::string(".[]()*+?^$|\\{}").find(name[i]) != std::string::npos) pattern += '\\';
    pattern += name[i];
  }
  const std::regex re(pattern);
  for (const auto& entry : fs::directory_iterator(p.parent_path()))
    if (std::regex_match(entry.path().filename().string(), re)) return true;
  return false;
}

TEST(CodePictures, EveryPictureTheCodeNamesExists) {
  const fs::path source(GLACEY_SOURCE_DIR), res(GLACEY_RES_DIR);
  std::set<std::string> basenames;
  for (const auto& entry : fs::recursive_directory_iterator(res))
    if (entry.is_regular_file()) basenames.insert(entry.path().filename().string());

  int checked = 0;
  for (const char* folder : kGameFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string where = fs::relative(entry.path(), source).string();
      for (const std::string& lit : stringLiterals(text.str())) {
        if (!isPicture(lit) || lit.front() == '.') continue;  // ".png": a suffix being built
        ++checked;
        if (lit.find('/') == std::string::npos) {
          if (lit.find('%') != std::string::npos) continue;  // a bare pattern: its folder is added at run time
          EXPECT_TRUE(basenames.count(lit)) << where << ": no picture named \"" << lit << "\" anywhere in res/";
        } else if (lit.find('%') != std::string::npos) {
          EXPECT_TRUE(anyFileMatches(res, lit)) << where << ": no picture matches \"" << lit << "\" in res/";
        } else {
          EXPECT_TRUE(fs::is_regular_file(res / lit)) << where << ": \"" << lit << "\" is not in res/";
        }
      }
    }
  }
  EXPECT_GT(checked, 200) << "the scan found the game's pictures";
}

TEST(CodePictures, LiteralsInCommentsAndCharactersAreSkipped) {
  const auto lits = stringLiterals("// \"x.png\"\nf(\"a.png\", '\"', '\\'');/* \"y.png\" */ g(\"b\\\"c\");");
  EXPECT_EQ(lits, (std::vector<std::string>{"a.png", "b\"c"}));
}

}  // namespace
