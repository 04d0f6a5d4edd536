#include "scripted_converter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// Empty text gives no parts, yet empty parts beside a separator count: "a||b" gives three. For the
// last part end is npos, and the huge length makes substr take the rest.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// A null pointer is logged as "(null)", which tells it from an empty text.
std::string Field(const char* name, const char* text) { return std::string("\t") + name + "=" + (text ? text : "(null)"); }
std::string Field(const char* name, long long value) { return std::string("\t") + name + "=" + std::to_string(value); }
std::string Field(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g", value);
  return std::string("\t") + name + "=" + text;
}

template <std::size_t N>
std::string Fields(const char* name, const char* const (&texts)[N]) {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) out += Field((std::string(name) + "[" + std::to_string(i) + "]").c_str(), texts[i]);
  return out;
}

}  // namespace

ConverterScript ParseScript(const std::string& progress, int stepMs, const std::string& messages, bool stopEnds,
                            const std::string& imageInfo) {
  ConverterScript script;
  // atoi reads an empty or non-numeric part as 0, so "10,,30" plays 10, 0, 30.
  for (const std::string& step : Split(progress, ',')) script.progress.push_back(std::atoi(step.c_str()));
  script.stepMs = stepMs;
  script.messages = Split(messages, '|');
  script.stopEnds = stopEnds;
  const std::vector<std::string> info = Split(imageInfo, ',');
  if (info.size() == 3)
    script.imageInfo = ImageInfo{std::atoi(info[0].c_str()), std::atoi(info[1].c_str()), std::atoi(info[2].c_str())};
  return script;
}

bool PlayScript(const ConverterScript& script, InfoChain& chain, std::atomic<int>& progress,
                const std::function<bool(int)>& waitForStop) {
  const std::size_t steps = std::max(script.progress.size(), script.messages.size());
  for (std::size_t i = 0; i < steps; ++i) {
    if (waitForStop(script.stepMs) && script.stopEnds) return true;
    if (i < script.progress.size()) progress.store(script.progress[i]);
    if (i < script.messages.size()) chain.Append(script.messages[i]);
  }
  return false;
}

// The casts choose the integer overload of Field; an int converts equally well to long long and
// double, which would make the call ambiguous.
std::string LogLine(const MediaConversionParam& p) {
  return "MediaConversion" + Field("inputPath", p.inputPath) + Field("outputPath", p.outputPath) +
         Fields("texts1", p.texts1) + Field("sampleRate", p.sampleRate) + Fields("texts2", p.texts2) +
         Field("option1", static_cast<long long>(p.option1)) + Field("option2", static_cast<long long>(p.option2));
}

std::string LogLine(const ImageConversionParam& p) {
  return "ImageConversion" + Field("inputPath", p.inputPath) + Field("outputPath", p.outputPath) +
         Field("option0", static_cast<long long>(p.option0)) + Field("option1", static_cast<long long>(p.option1)) +
         Field("option2", static_cast<long long>(p.option2)) +
         Field("bytesPerPixelLess1", static_cast<long long>(p.bytesPerPixelLess1)) +
         Field("option3", static_cast<long long>(p.option3)) + Field("quality", static_cast<long long>(p.quality)) +
         Field("width", static_cast<long long>(p.width)) + Field("height", static_cast<long long>(p.height)) +
         Field("offsetX", p.offsetX) + Field("offsetY", p.offsetY) + Field("scale", p.scale);
}

std::string LogLine(const CompactDiskConversionParam& p) {
  const auto handle = reinterpret_cast<std::intptr_t>(p.drive);
  const char* drive = handle == 0 ? "0" : handle == -1 ? "invalid" : "open";
  std::string toc;
  // Read as unsigned char so that a byte such as 0xAA prints as "AA"; a negative char would widen
  // to "FFFFFFAA" and be cut short by the buffer.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&p.toc);
  for (std::size_t i = 0; i < sizeof(p.toc); ++i) {
    char hex[3];
    std::snprintf(hex, sizeof(hex), "%02X", bytes[i]);
    toc += hex;
  }
  return "CompactDiskConversion" + Field("inputPath", p.inputPath) + Field("outputPath", p.outputPath) +
         Fields("texts", p.texts) + Field("drive", drive) + Field("toc", toc.c_str());
}
