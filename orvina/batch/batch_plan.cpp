#include "batch_plan.h"

#include "batch_inputs.h"
#include "batch_lines.h"
#include "output_clashes.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/output_naming.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"
#include "orvina/rules/quoted_list.h"

namespace {

// The output box read as one path: a quoted path is that path; the refusal otherwise.
std::wstring OutputBoxRefusal(const std::wstring& box, std::wstring& path) {
  path = box;
  if (box.empty() || box.front() != L'"') return {};
  const QuotedPaths quoted = ReadQuoted(box);
  if (!quoted.unclosed.empty()) return L"The quote before " + quoted.unclosed + L" is never closed.";
  if (quoted.paths.size() != 1) return L"The output box takes one file, folder or pattern.";
  path = quoted.paths[0];
  return {};
}

// With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the result is empty.
std::wstring WithoutTrailingBlanks(const std::wstring& path) {
  return path.substr(0, path.find_last_not_of(L' ') + 1);
}

}  // namespace

BatchPlan PlanBatch(const std::wstring& inputBox, const std::wstring& outputBox, int mode, FileSystem& files,
                    const CdromToc& disc) {
  BatchPlan plan;
  std::wstring outputPath;
  plan.refusal = OutputBoxRefusal(WithoutTrailingBlanks(outputBox), outputPath);
  if (!plan.refusal.empty()) return plan;
  // What a file system can hold, and '?' stands for no part of an input's name.
  if (outputPath.find(L'?') != std::wstring::npos) {
    plan.refusal = L"The output " + outputPath + L" holds a ?, which names no file; use * for each input's name, "
                   L"as in C:\\Out\\*." + OutputExtension(mode) + L".";
    return plan;
  }
  const InputFiles inputs = ExpandInput(TrimmedAsTheSystemDoes(inputBox), mode, files, disc);
  const OutputNaming naming = NameOutputs(TrimmedAsTheSystemDoes(outputPath), mode, files);
  plan.batch = !inputs.typedFile || !naming.typedFile;
  plan.hiddenSkipped = inputs.hiddenSkipped;
  plan.leftOut = LeftOutLines(inputs.hiddenSkipped, inputs.otherTypesSkipped, inputs.otherExtensions);
  if (!inputs.unclosedQuote.empty()) {
    plan.refusal = L"The quote before " + inputs.unclosedQuote + L" is never closed.";
    return plan;
  }
  if (!inputs.unmatched.empty()) {
    plan.refusal = L"No file matches " + inputs.unmatched + L".";
    for (const std::wstring& line : plan.leftOut) plan.refusal += L" " + line;
    return plan;
  }
  if (naming.typedFile && inputs.paths.size() > 1) {
    plan.refusal = L"Several inputs need an output folder or a pattern such as C:\\Out\\*." + OutputExtension(mode);
    return plan;
  }
  // A typed output keeps a trailing dot: the mode's extension rule follows it, as for a press.
  for (const std::wstring& input : inputs.paths)
    plan.files.push_back({input, naming.typedFile ? outputPath : OutputFor(naming, input)});
  if (!plan.batch) return plan;
  if (!naming.typedFile && !files.IsFolder(naming.folder)) {
    plan.refusal = L"The output folder " + naming.folder + L" does not exist.";
    return plan;
  }
  plan.refusal = OutputClash(plan.files, mode, files);
  if (!plan.refusal.empty()) return plan;
  for (std::size_t i = 0; i < plan.files.size(); ++i)
    if (files.IsFile(ConvertedOutputPath(mode, plan.files[i].output))) plan.existing.push_back(i);
  return plan;
}

// The verb follows existing, not total: 1 of 12 gives "1 of the 12 outputs already exists. Replace
// it?"
std::wstring ReplaceQuestion(std::size_t existing, std::size_t total) {
  if (total == 1) return L"The output already exists. Replace it?";
  const std::wstring count = std::to_wstring(existing) + L" of the " + std::to_wstring(total) + L" outputs";
  return existing == 1 ? count + L" already exists. Replace it?" : count + L" already exist. Replace them?";
}
