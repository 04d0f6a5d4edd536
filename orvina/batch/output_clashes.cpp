/*
 * Compares each output of a batch with the inputs and with the outputs before it, and words the
 * first clash as a refusal. Two indexes map places to file numbers, one for inputs and one for
 * outputs; both order places through the same FilePlaces, which must outlive them.
 */
#include "output_clashes.h"

#include <map>
#include <optional>

#include "orvina/rules/path_rules.h"
#include "orvina/rules/same_file.h"

namespace {

// Places found again by the one rule of SameFile, in logarithmic time: by identity when both
// places hold a file, by folder and name otherwise.
class PlaceIndex {
 public:
  explicit PlaceIndex(FilePlaces& places)
      : m_byName(ByFolderAndName{&places}), m_byNameWithoutFile(ByFolderAndName{&places}) {}

  // emplace keeps the first of equal places, so with files added in order a lookup gives the
  // lowest number.
  void Add(const FilePlace& place, std::size_t file) {
    if (place.file)
      m_byIdentity.emplace(*place.file, file);
    else
      m_byNameWithoutFile.emplace(place, file);
    // Places that hold a file go in here too, so that a place without one is compared with all of
    // them by name.
    m_byName.emplace(place, file);
  }

  std::optional<std::size_t> Find(const FilePlace& place) const {
    if (!place.file) return Lookup(m_byName, place);
    // Two places that both hold a file match by identity alone; the name is tried only against
    // places without a file.
    if (const auto it = m_byIdentity.find(*place.file); it != m_byIdentity.end()) return it->second;
    return Lookup(m_byNameWithoutFile, place);
  }

 private:
  struct ByFolderAndName {
    FilePlaces* places;
    bool operator()(const FilePlace& a, const FilePlace& b) const { return places->CompareFolderAndName(a, b) < 0; }
  };
  using ByName = std::map<FilePlace, std::size_t, ByFolderAndName>;

  static std::optional<std::size_t> Lookup(const ByName& index, const FilePlace& place) {
    const auto it = index.find(place);
    if (it == index.end()) return std::nullopt;
    return it->second;
  }

  std::map<FileIdentity, std::size_t> m_byIdentity;
  ByName m_byName;
  ByName m_byNameWithoutFile;
};

}  // namespace

std::wstring OutputClash(const std::vector<BatchFile>& files, int mode, FileSystem& fileSystem) {
  FilePlaces places(fileSystem);
  PlaceIndex inputs(places), outputs(places);
  // All inputs go in before any output is checked, so an output of file 1 that falls on the input
  // of file 5 is found.
  for (std::size_t i = 0; i < files.size(); ++i) inputs.Add(places.Of(files[i].input), i);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::wstring output = ConvertedOutputPath(mode, files[i].output);
    const FilePlace place = places.Of(output);
    if (const auto input = inputs.Find(place)) {
      if (*input == i) return files[i].input + L" would be converted onto itself.";
      return L"The output of " + files[i].input + L" would replace the input " + files[*input].input + L".";
    }
    if (const auto earlier = outputs.Find(place))
      return files[*earlier].input + L" and " + files[i].input + L" would both be converted to " +
             ConvertedOutputPath(mode, files[*earlier].output) + L".";
    outputs.Add(place, i);
  }
  return {};
}
