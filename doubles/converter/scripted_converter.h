// The scripted converter's portable part: the script, which grows the library's own message chain,
// and the log lines that show what each call received.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "converter/job/info_chain.h"
#include "converter/orvina_dll.h"

struct ConverterScript {
  std::vector<int> progress;  // one percentage per step
  int stepMs = 0;
  std::vector<std::string> messages;  // one linked per step
  bool stopEnds = false;
  std::optional<ImageInfo> imageInfo;
};

// The texts of the keys of [Script]; missing keys are empty.
ConverterScript ParseScript(const std::string& progress, int stepMs, const std::string& messages, bool stopEnds,
                            const std::string& imageInfo);

// Plays the steps: waits stepMs (waitForStop answers whether Stop came meanwhile), then reports
// the step's progress and links its message. Stop ends the play only when the script says so;
// true when it did, and the output, as the real library's, was not written.
bool PlayScript(const ConverterScript& script, InfoChain& chain, std::atomic<int>& progress,
                const std::function<bool(int)>& waitForStop);

// "Name<TAB>field=value..." for each field of the record in order.
std::string LogLine(const MediaConversionParam& param);
std::string LogLine(const ImageConversionParam& param);
// drive: "0", "invalid" or "open"; toc in hex.
std::string LogLine(const CompactDiskConversionParam& param);
