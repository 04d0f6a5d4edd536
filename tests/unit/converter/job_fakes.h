// The conversion job's world in memory: files on a volume of limited room, an engine that plays
// one run, a clock and the message list.
#pragma once

#include "converter/job/conversion_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace job_fakes {

// A small whole file of the type the engine is told to write (the last "-f"), as a real run leaves it.
inline std::string WholeFileFor(const std::vector<std::wstring>& arguments) {
  const auto format = std::find(arguments.rbegin(), arguments.rend(), L"-f");
  const std::wstring type = format != arguments.rend() && format != arguments.rbegin() ? *(format - 1) : L"";
  if (type == L"wav") return std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0');
  if (type == L"mjpeg") return "\xFF\xD8\xFF\xE0 picture \xFF\xD9";
  if (type == L"mp3") return std::string("\xFF\xFB\x90\x00 frames", 11);
  return "converted";
}

// Files in memory, on a volume that holds freeBytes more; each write of the library's own can be
// made to fail with a system error.
class MemoryFiles : public OutputFiles {
 public:
  void Write(const std::wstring& path, const std::string& bytes) {
    const std::size_t fits = std::min(bytes.size(), freeBytes);
    files.at(path) = bytes.substr(0, fits);
    freeBytes -= fits;
  }
  bool SameFile(const std::wstring& a, const std::wstring& b) override { return a == b; }
  Reserved ReserveTemporary(const std::wstring& output) override {
    if (reserveError != 0) return {{}, reserveError};
    const std::wstring name = output.substr(0, output.find_last_of(L'\\') + 1) + L"orv" + std::to_wstring(++made) + L".tmp";
    files[name] = "";
    return {name, 0};
  }
  std::uint32_t Replace(const std::wstring& temporary, const std::wstring& output) override {
    if (replaceError != 0) return replaceError;
    if (const auto earlier = files.find(output); earlier != files.end()) freeBytes += earlier->second.size();
    files[output] = files[temporary];
    files.erase(temporary);
    return 0;
  }
  OutputPlace PlaceOf(const std::wstring&) override {
    OutputPlace place;
    place.folderThere = folderThere;
    place.readOnlyVolume = readOnlyVolume;
    if (folderThere) place.freeBytes = freeBytes;
    return place;
  }
  void Remove(const std::wstring& temporary) override {
    if (const auto file = files.find(temporary); file != files.end()) {
      if (freeBytes != SIZE_MAX) freeBytes += file->second.size();
      files.erase(file);
    }
  }
  FileEndsRead ReadEnds(const std::wstring& path, std::size_t headBytes) override {
    if (const auto held = unreadable.find(path); held != unreadable.end()) return {std::nullopt, held->second};
    const auto file = files.find(path);
    if (file == files.end()) return {std::nullopt, 2};
    FileEnds ends;
    ends.size = file->second.size();
    ends.head.assign(file->second.begin(), file->second.begin() + static_cast<std::ptrdiff_t>(std::min(headBytes, file->second.size())));
    ends.tail.assign(file->second.end() - static_cast<std::ptrdiff_t>(std::min(kFileEndBytes, file->second.size())), file->second.end());
    return {ends, 0};
  }

  std::map<std::wstring, std::string> files;
  std::map<std::wstring, std::uint32_t> unreadable;  // the system's error for each
  std::size_t freeBytes = SIZE_MAX;
  bool folderThere = true, readOnlyVolume = false;
  std::uint32_t reserveError = 0, replaceError = 0;
  int made = 0;
};

// Plays one engine run: what it says, how it ends, and whether it writes its output.
class ScriptedEngine : public Engine {
 public:
  EngineResult Run(const std::vector<std::wstring>& arguments, EngineListener& listener, EngineFeed* feed) override {
    runs.push_back(arguments);
    if (duringRun) duringRun();
    for (const auto& line : log) listener.OnLogLine(line);
    for (const auto& line : progress) listener.OnProgressLine(line);
    std::vector<std::uint8_t> chunk;
    while (feed != nullptr && feed->Next(chunk)) fedBytes += chunk.size();
    written = WholeFileFor(arguments);
    // A look at the input (its last argument the input itself) writes nothing.
    const bool namesAnOutput = arguments.size() >= 2 && arguments[arguments.size() - 2] != L"-i";
    if (writes && files && namesAnOutput) files->Write(arguments.back().substr(5), written);
    return result;
  }
  void Stop() override {}
  void LimitMemory(std::uint64_t bytes) override { memoryLimits.push_back(bytes); }
  void EndAtOnce() override {}

  std::vector<std::wstring> log, progress;
  std::function<void()> duringRun;
  EngineResult result{EngineOutcome::Finished, 0, {}};
  bool writes = true;
  std::string written;
  MemoryFiles* files = nullptr;
  std::vector<std::vector<std::wstring>> runs;
  std::vector<std::uint64_t> memoryLimits;
  std::size_t fedBytes = 0;
};

class FakeClock : public Clock {
 public:
  double Seconds() override { return now += 1.25; }
  double now = 100;
};

class Messages : public MessageSink {
 public:
  void Add(const std::wstring& text) override { lines.push_back(text); }
  std::vector<std::wstring> lines;
};

class ConversionJob : public ::testing::Test {
 protected:
  ConversionJob() {
    engine.files = &files;
    files.files[L"C:\\in\\song.wav"] = "input";
  }
  bool Media(const std::wstring& output, const std::wstring& rate = L"8000") {
    return RunMediaJob(L"C:\\in\\song.wav", output, rate, services);
  }
  std::wstring LastMessage() const { return messages.lines.empty() ? L"" : messages.lines.back(); }

  ScriptedEngine engine;
  MemoryFiles files;
  FakeClock clock;
  Messages messages;
  Progress progress;
  JobServices services{engine, files, clock, messages, progress};
};

}  // namespace job_fakes
