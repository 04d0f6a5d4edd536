// Orvina's folders are layers, lowest first in kLayers: a file includes Orvina's headers only from
// its own folder and the folders before it. Two folders that include each other would need an
// include from a later folder in an earlier one, so a circle fails here whatever the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The position in this list is the rank that LayerOf returns and WrongIncludes compares, so a new
// folder must go after all it includes. With "batch" at 4 and "window" at 6, window may include
// batch but not the reverse.
const std::vector<std::string> kLayers = {"ports", "rules", "cd",     "library", "batch",
                                          "job",   "window", "win32", "program"};
constexpr std::size_t kMaxSourceFilesPerFolder = 20;
constexpr std::size_t kMaxLinesPerFile = 300;

const fs::path kOrvina = ORVINA_SOURCE_DIR;

// Signed, so that a folder missing from kLayers can come back as -1, below the 0 of "ports".
std::ptrdiff_t LayerOf(const std::string& folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : it - kLayers.begin();
}

bool IsSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".rc";
}

// Looks at the folder itself and not at subfolders, and throws when the folder is missing. The
// directory's own order is unspecified, so sorting keeps reports the same from run to run.
std::vector<fs::path> SourcesOf(const std::string& layer) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kOrvina / layer))
    if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> LinesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "orvina/batch/batch_plan.cpp:7: includes orvina/window/resource.h, ..." for every include that
// breaks the order.
std::vector<std::string> WrongIncludes(const std::string& layer) {
  // Matches quoted includes only, so system headers in angle brackets are skipped. The backslash
  // before the last quote keeps the raw string from ending at the group's closing parenthesis.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> wrong;
  for (const fs::path& file : SourcesOf(layer)) {
    const std::vector<std::string> lines = LinesOf(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::smatch match;
      if (!std::regex_search(lines[i], match, include)) continue;
      const std::string target = match[1];
      const std::string where = "orvina/" + layer + "/" + file.filename().string() + ":" + std::to_string(i + 1) +
                                ": includes " + target + ", ";
      if (target.rfind("orvina/", 0) == 0) {
        // 7 is the length of "orvina/". In "orvina/rules/modes.h" the next slash is at 12, so 5
        // characters, "rules", are taken. With no second slash the count is huge and substr takes
        // the rest, so "orvina/x.h" gives "x.h", which is in no layer.
        const std::string folder = target.substr(7, target.find('/', 7) - 7);
        if (LayerOf(folder) < 0)
          wrong.push_back(where + "which is in no layer");
        else if (LayerOf(folder) > LayerOf(layer))
          wrong.push_back(where + "a layer above " + layer);
      } else if (target.find('/') == std::string::npos) {
        // A bare name is looked up beside the including file, as the compiler does first for a
        // quoted include.
        if (!fs::exists(file.parent_path() / target))
          wrong.push_back(where + "which is not in its folder: name another folder's file by its path from the root");
      } else if (target.find("..") != std::string::npos) {
        wrong.push_back(where + "a relative path: name the file by its path from the root");
      }
    }
  }
  return wrong;
}

TEST(OrvinaLayout, EveryFolderIsALayerWithItsOwnLibrary) {
  for (const auto& entry : fs::directory_iterator(kOrvina)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory()) {
      EXPECT_EQ(name, "CMakeLists.txt") << "code belongs in a layer's folder";
      continue;
    }
    EXPECT_GE(LayerOf(name), 0) << "orvina/" << name << " has no place in the layers' order";
    EXPECT_TRUE(fs::exists(entry.path() / "CMakeLists.txt")) << "orvina/" << name;
  }
  // The loop above finds folders that kLayers lacks; this finds entries of kLayers that have no
  // folder.
  for (const std::string& layer : kLayers) EXPECT_TRUE(fs::is_directory(kOrvina / layer)) << layer;
}

TEST(OrvinaLayout, AFolderIncludesOnlyFromItselfAndTheLayersBelow) {
  std::vector<std::string> wrong;
  for (const std::string& layer : kLayers) {
    const std::vector<std::string> found = WrongIncludes(layer);
    wrong.insert(wrong.end(), found.begin(), found.end());
  }
  // Gathered over all layers before the one check, so a single run lists all the wrong includes.
  std::string report;
  for (const std::string& line : wrong) report += "\n  " + line;
  EXPECT_TRUE(wrong.empty()) << report;
}

TEST(OrvinaLayout, FoldersAndFilesStaySmall) {
  for (const std::string& layer : kLayers) {
    const std::vector<fs::path> files = SourcesOf(layer);
    // Both limits are inclusive: 20 files pass and 21 fail. CMakeLists.txt doesn't count, as
    // IsSource leaves it out.
    EXPECT_LE(files.size(), kMaxSourceFilesPerFolder) << "orvina/" << layer;
    for (const fs::path& file : files)
      EXPECT_LE(LinesOf(file).size(), kMaxLinesPerFile) << "orvina/" << layer << "/" << file.filename().string();
  }
}

}  // namespace
