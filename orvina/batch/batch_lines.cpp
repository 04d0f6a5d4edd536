#include "batch_lines.h"

#include <algorithm>

std::wstring FileLine(std::size_t index, std::size_t total, const std::wstring& input) {
  return L"File " + std::to_wstring(index + 1) + L" of " + std::to_wstring(total) + L": " + input;
}

std::wstring SkippedLine(const std::wstring& input) { return L"Skipped, its output already exists: " + input; }

std::wstring HiddenFilesLine(std::size_t count) {
  return std::to_wstring(count) + (count == 1 ? L" hidden or system file was" : L" hidden or system files were") +
         L" left out, as Explorer does not show them.";
}

std::wstring OtherTypesLine(std::size_t count, const std::vector<std::wstring>& extensions) {
  std::wstring line = std::to_wstring(count) +
                      (count == 1 ? L" file of another type was left out: " : L" files of other types were left out: ");
  for (std::size_t i = 0; i < extensions.size(); ++i) line += (i == 0 ? L"" : L", ") + extensions[i];
  return line + L".";
}

std::vector<std::wstring> LeftOutLines(std::size_t hidden, std::size_t otherTypes,
                                       const std::vector<std::wstring>& extensions) {
  std::vector<std::wstring> lines;
  if (hidden > 0) lines.push_back(HiddenFilesLine(hidden));
  if (otherTypes > 0) lines.push_back(OtherTypesLine(otherTypes, extensions));
  return lines;
}

// Entry i of outcomes belongs to entry i of inputs, so inputs must be at least as long.
std::vector<std::wstring> SummaryLines(const std::vector<std::wstring>& inputs, const std::vector<FileOutcome>& outcomes) {
  const auto count = [&](FileOutcome outcome) {
    return std::to_wstring(std::count(outcomes.begin(), outcomes.end(), outcome));
  };
  const auto stopped = std::count(outcomes.begin(), outcomes.end(), FileOutcome::Stopped);
  std::wstring summary = std::to_wstring(outcomes.size()) + (outcomes.size() == 1 ? L" file: " : L" files: ") +
                         count(FileOutcome::Converted) + L" converted, " + count(FileOutcome::Failed) + L" failed, " +
                         count(FileOutcome::Skipped) + L" skipped";
  // A stop is named only when there was one: 10 converted and 2 stopped give "12 files: 10
  // converted, 0 failed, 0 skipped, 2 stopped."
  if (stopped > 0) summary += L", " + std::to_wstring(stopped) + L" stopped";
  std::vector<std::wstring> lines{summary + L"."};
  // One pass per label lists the failed files first, each group in batch order.
  for (const auto& [outcome, label] : {std::pair{FileOutcome::Failed, L"Failed: "}, std::pair{FileOutcome::Skipped, L"Skipped: "}})
    for (std::size_t i = 0; i < outcomes.size(); ++i)
      if (outcomes[i] == outcome) lines.push_back(label + inputs[i]);
  return lines;
}
