#include "batch_plan.h"

#include "batch_inputs.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/output_naming.h"
#include "orvina/rules/path_parts.h"
#include "orvina/rules/path_rules.h"

namespace {

std::wstring Refusal(const std::vector<BatchFile>& files, int mode) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::wstring output = ConvertedOutputPath(mode, files[i].output);
    for (std::size_t j = 0; j < files.size(); ++j) {
      if (SamePath(output, files[j].input) && i == j) return files[i].input + L" would be converted onto itself.";
      if (SamePath(output, files[j].input))
        return L"The output of " + files[i].input + L" would replace the input " + files[j].input + L".";
      if (j > i && SamePath(output, ConvertedOutputPath(mode, files[j].output)))
        return files[i].input + L" and " + files[j].input + L" would both be converted to " + output + L".";
    }
  }
  return {};
}

}  // namespace

BatchPlan PlanBatch(const std::wstring& inputBox, const std::wstring& outputBox, int mode, FileSystem& files,
                    const CdromToc& disc) {
  BatchPlan plan;
  const InputFiles inputs = ExpandInput(inputBox, mode, files, disc);
  const OutputNaming naming = NameOutputs(outputBox, mode, files);
  plan.batch = !inputs.typedFile || !naming.typedFile;
  if (!inputs.unmatched.empty()) {
    plan.refusal = L"No file matches " + inputs.unmatched + L".";
    return plan;
  }
  if (naming.typedFile && inputs.paths.size() > 1) {
    plan.refusal = std::wstring(L"Several inputs need an output folder or a pattern such as C:\\Out\\*.") +
                   (mode == kModeImage ? L"jpg" : L"mp3");
    return plan;
  }
  for (const std::wstring& input : inputs.paths)
    plan.files.push_back({input, naming.typedFile ? outputBox : OutputFor(naming, input)});
  if (!plan.batch) return plan;
  if (!naming.typedFile && !files.IsFolder(naming.folder)) {
    plan.refusal = L"The output folder " + naming.folder + L" does not exist.";
    return plan;
  }
  plan.refusal = Refusal(plan.files, mode);
  if (!plan.refusal.empty()) return plan;
  for (std::size_t i = 0; i < plan.files.size(); ++i)
    if (files.IsFile(ConvertedOutputPath(mode, plan.files[i].output))) plan.existing.push_back(i);
  return plan;
}

std::wstring ReplaceQuestion(std::size_t existing, std::size_t total) {
  if (total == 1) return L"The output already exists. Replace it?";
  const std::wstring count = std::to_wstring(existing) + L" of the " + std::to_wstring(total) + L" outputs";
  return existing == 1 ? count + L" already exists. Replace it?" : count + L" already exist. Replace them?";
}
