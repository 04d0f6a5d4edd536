// What a conversion job needs from the world besides the engine.
#pragma once

#include "converter/ports/file_ends.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A new empty file in the output's folder for the engine to write, or the system's error code
// (a Windows error number) when none can be made.
struct Reserved {
  std::wstring path;  // empty when none was made
  std::uint32_t error = 0;
};

// What the system says of the place an output goes to, asked when writing there failed.
struct OutputPlace {
  bool folderThere = true;
  bool readOnlyVolume = false;  // a locked card, a disc, a volume mounted read-only
  std::optional<std::uint64_t> freeBytes;  // free to this user on the folder's volume, when told
};

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  virtual bool SameFile(const std::wstring& a, const std::wstring& b) = 0;
  virtual Reserved ReserveTemporary(const std::wstring& output) = 0;
  // Puts the finished file in the output's place in one step; an earlier output is replaced.
  // 0 when done, else the system's error code.
  virtual std::uint32_t Replace(const std::wstring& temporary, const std::wstring& output) = 0;
  virtual OutputPlace PlaceOf(const std::wstring& output) = 0;
  virtual void Remove(const std::wstring& temporary) = 0;
  // Its size, its first headBytes and last kFileEndBytes, read beside any other program that has it open.
  virtual FileEndsRead ReadEnds(const std::wstring& path, std::size_t headBytes) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Seconds() = 0;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Add(const std::wstring& text) = 0;
};

class SteadyClock : public Clock {
 public:
  double Seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};
