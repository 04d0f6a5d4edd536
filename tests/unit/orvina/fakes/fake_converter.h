// The converter library as a test scripts it, recording each call.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events.h"
#include "orvina/ports/converter.h"

// A converter whose message chain grows as the test says; the conversion call runs a hook
// in which the test plays the timer ticks that happen while the call blocks.
class FakeConverter : public Converter {
 public:
  explicit FakeConverter(Events& events) : m_events(events) {}

  int MediaConversion(MediaConversionParam& param) override {
    media = param;
    mediaInput = param.inputPath;
    mediaOutput = param.outputPath;
    return Call("MediaConversion", mediaInput);
  }
  int CompactDiskConversion(CompactDiskConversionParam& param) override {
    cd = param;
    cdInput = param.inputPath;
    cdOutput = param.outputPath;
    return Call("CompactDiskConversion", cdInput);
  }
  int ImageConversion(ImageConversionParam& param) override {
    image = param;
    imageOutput = param.outputPath;
    return Call("ImageConversion", param.inputPath);
  }
  const ImageInfo* Image_Info(const char* inputPath) override {
    m_events.push_back(std::string("Image_Info ") + inputPath);
    return imageInfo ? &*imageInfo : nullptr;
  }
  void StopMedia() override { m_events.push_back("StopMedia"); }
  void StopCD() override { m_events.push_back("StopCD"); }
  int Get_Progress() override { return progressValue; }
  const InfoLink* Get_Info_Head() override { return m_nodes.empty() ? nullptr : &m_nodes.front(); }
  const InfoLink* Get_Info_Tail() override { return m_nodes.empty() ? nullptr : &m_nodes.back(); }
  void KillInfoLink() override {
    m_nodes.clear();
    m_texts.clear();
    m_events.push_back("KillInfoLink");
    if (afterKill) afterKill();
  }

  void Link(const std::string& text) {
    m_texts.push_back(text);
    m_nodes.push_back(InfoLink{m_texts.back().c_str(), nullptr});
    if (m_nodes.size() > 1) m_nodes[m_nodes.size() - 2].next = &m_nodes.back();
  }

  std::function<void()> duringCall;
  // The status each conversion call gives, in call order; 0 (converted) once they run out.
  std::deque<int> statuses;
  // The input of each conversion call.
  std::vector<std::string> inputs;
  // What the window's thread does right after the chain is discarded.
  std::function<void()> afterKill;
  std::optional<ImageInfo> imageInfo;
  int progressValue = 0;
  MediaConversionParam media = {};
  CompactDiskConversionParam cd = {};
  ImageConversionParam image = {};
  std::string mediaInput, mediaOutput, cdInput, cdOutput, imageOutput;

 private:
  int Call(const char* name, const std::string& input) {
    m_events.push_back(name);
    inputs.push_back(input);
    if (duringCall) duringCall();
    if (statuses.empty()) return 0;
    const int status = statuses.front();
    statuses.pop_front();
    return status;
  }

  Events& m_events;
  // Deques keep node and text addresses stable as the chain grows.
  std::deque<std::string> m_texts;
  std::deque<InfoLink> m_nodes;
};
