// A press on Convert as a batch: the inputs fixed at the press, each one's output, and the check of
// the whole batch before its first file runs.
#pragma once

#include <string>
#include <vector>

#include "converter/orvina_dll.h"
#include "orvina/ports/file_system.h"

struct BatchFile {
  std::wstring input;
  // Named after the input; the mode's extension rule is applied when its job runs, as for a press.
  std::wstring output;
};

struct BatchPlan {
  std::vector<BatchFile> files;
  // False for a file typed into each box: one job exactly as a single press, with no batch lines.
  bool batch = false;
  // The standard message that refuses the press; empty when the batch may run.
  std::wstring refusal;
  // Indexes of files whose output already exists.
  std::vector<std::size_t> existing;
  // Hidden or system files the input's folder or pattern would have taken, which are left out.
  std::size_t hiddenSkipped = 0;
  // What the list says first about the files the input's folder or pattern left out.
  std::vector<std::wstring> leftOut;
};

// Both boxes are read as the system reads a path: the blanks and dots they end in are taken off
// first, and a box that is one quoted path is that path.
BatchPlan PlanBatch(const std::wstring& inputBox, const std::wstring& outputBox, int mode, FileSystem& files,
                    const CdromToc& disc);
// "4 of the 12 outputs already exist. Replace them?"
std::wstring ReplaceQuestion(std::size_t existing, std::size_t total);
