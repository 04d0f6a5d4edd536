// Each program's folders are layers, lowest first: a file includes its program's headers only from
// its own folder and the layers below it. Two folders that include each other would need an
// include from a higher folder in a lower one, so a circle fails here whatever the order. Windows
// and the dialog layer stay in the folders named win32 and program; the rest compiles anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Program {
  std::string name;
  std::vector<std::string> layers;
  // Files at the top of the program's folder: its build file, and what other programs may include.
  std::vector<std::string> topFiles;
  // Folders that hold no code (samples, the engine's build recipe sits in a layer of its own).
  std::vector<std::string> dataFolders;
};

const std::vector<Program> kPrograms = {
    {"orvina",
     {"ports", "rules", "cd", "library", "batch", "job", "window", "win32", "program"},
     {"CMakeLists.txt"},
     {}},
    {"converter",
     {"ports", "media", "engine", "job", "win32", "program"},
     {"CMakeLists.txt", "orvina_dll.h", "OrvinaDLL.def", "info_link.h", "layout_check.cpp"},
     {}},
    {"tolvane",
     {"link", "ports", "rules", "window", "press", "win32", "program"},
     {"CMakeLists.txt"},
     {"samples"}},
};

// Where Windows and the dialog layer may be named.
const std::vector<std::string> kWindowsLayers = {"win32", "program"};
// The dialog layer's portable interfaces, which any layer may use.
const std::string kWinuiPorts = "winui/ports/";

constexpr std::size_t kMaxSourceFilesPerFolder = 20;
constexpr std::size_t kMaxLinesPerFile = 300;

const fs::path kRoot = SOURCE_ROOT;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::ptrdiff_t LayerOf(const Program& program, const std::string& folder) {
  const auto it = std::find(program.layers.begin(), program.layers.end(), folder);
  return it == program.layers.end() ? -1 : it - program.layers.begin();
}

bool IsSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".cpp" || extension == ".rc";
}

std::vector<fs::path> SourcesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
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

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Why an include of target from a file in program's layer breaks the rules; empty when it does not.
std::string WhatIsWrong(const Program& program, const std::string& layer, const fs::path& file,
                        const std::string& target, bool angled) {
  const bool windowsAllowed = Contains(kWindowsLayers, layer);
  if (angled) {
    if (EndsWith(target, ".h") && !windowsAllowed) return "a system header, outside win32/ and program/";
    return {};
  }
  if (target.find("..") != std::string::npos) return "a relative path: name the file by its path from the root";
  if (EndsWith(target, "_win32.h") && !windowsAllowed) return "a Windows body's header, outside win32/ and program/";
  const std::size_t slash = target.find('/');
  if (slash == std::string::npos) {
    if (!fs::exists(file.parent_path() / target))
      return "which is not in its folder: name another folder's file by its path from the root";
    return {};
  }
  const std::string top = target.substr(0, slash);
  if (top == "winui") {
    if (target.rfind(kWinuiPorts, 0) != 0 && !windowsAllowed) return "the dialog layer, outside win32/ and program/";
    return {};
  }
  if (top != program.name) {
    for (const Program& other : kPrograms)
      if (other.name == top && Contains(other.topFiles, target.substr(slash + 1))) return {};
    return "which is outside " + program.name + "/ and no program's interface";
  }
  const std::size_t next = target.find('/', slash + 1);
  if (next == std::string::npos) {
    if (!Contains(program.topFiles, target.substr(slash + 1))) return "which is in no layer";
    return {};
  }
  const std::string folder = target.substr(slash + 1, next - slash - 1);
  if (LayerOf(program, folder) < 0) return "which is in no layer";
  if (LayerOf(program, folder) > LayerOf(program, layer)) return "a layer above " + layer;
  return {};
}

// "converter/engine/engine_log.cpp:7: includes converter/job/progress.h, a layer above engine" for
// every include that breaks the rules.
std::vector<std::string> WrongIncludes(const Program& program, const std::string& layer) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<std::string> wrong;
  for (const fs::path& file : SourcesIn(kRoot / program.name / layer)) {
    const std::vector<std::string> lines = LinesOf(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::smatch match;
      if (!std::regex_search(lines[i], match, include)) continue;
      const std::string target = match[2];
      const std::string why = WhatIsWrong(program, layer, file, target, match[1] == "<");
      if (!why.empty())
        wrong.push_back(program.name + "/" + layer + "/" + file.filename().string() + ":" + std::to_string(i + 1) +
                        ": includes " + target + ", " + why);
    }
  }
  return wrong;
}

std::string Report(const std::vector<std::string>& lines) {
  std::string report;
  for (const std::string& line : lines) report += "\n  " + line;
  return report;
}

TEST(Layout, EveryFolderIsALayerWithItsOwnLibrary) {
  for (const Program& program : kPrograms) {
    for (const auto& entry : fs::directory_iterator(kRoot / program.name)) {
      const std::string name = entry.path().filename().string();
      const std::string where = program.name + "/" + name;
      if (!entry.is_directory()) {
        EXPECT_TRUE(Contains(program.topFiles, name)) << where << ": code belongs in a layer's folder";
        continue;
      }
      if (Contains(program.dataFolders, name)) {
        EXPECT_TRUE(SourcesIn(entry.path()).empty()) << where << " holds no code";
        continue;
      }
      EXPECT_GE(LayerOf(program, name), 0) << where << " has no place in the layers' order";
      EXPECT_TRUE(fs::exists(entry.path() / "CMakeLists.txt")) << where;
      for (const auto& inner : fs::directory_iterator(entry.path()))
        EXPECT_FALSE(inner.is_directory() && !SourcesIn(inner.path()).empty())
            << inner.path().lexically_relative(kRoot).string() << ": a layer has no folders of code";
    }
    for (const std::string& layer : program.layers)
      EXPECT_TRUE(fs::is_directory(kRoot / program.name / layer)) << program.name << "/" << layer;
  }
}

TEST(Layout, AFolderIncludesOnlyFromItselfAndTheLayersBelow) {
  for (const Program& program : kPrograms) {
    std::vector<std::string> wrong;
    for (const std::string& layer : program.layers) {
      if (!fs::is_directory(kRoot / program.name / layer)) continue;
      const std::vector<std::string> found = WrongIncludes(program, layer);
      wrong.insert(wrong.end(), found.begin(), found.end());
    }
    EXPECT_TRUE(wrong.empty()) << Report(wrong);
  }
}

TEST(Layout, FoldersAndFilesStaySmall) {
  for (const Program& program : kPrograms)
    for (const std::string& layer : program.layers) {
      if (!fs::is_directory(kRoot / program.name / layer)) continue;
      const std::vector<fs::path> files = SourcesIn(kRoot / program.name / layer);
      const std::string where = program.name + "/" + layer;
      EXPECT_LE(files.size(), kMaxSourceFilesPerFolder) << where;
      for (const fs::path& file : files)
        EXPECT_LE(LinesOf(file).size(), kMaxLinesPerFile) << where << "/" << file.filename().string();
    }
}

}  // namespace
