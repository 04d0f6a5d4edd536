// What a conversion job needs from the world besides the engine.
#pragma once

#include "converter/ports/file_ends.h"

#include <chrono>
#include <optional>
#include <string>

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  virtual bool SameFile(const std::wstring& a, const std::wstring& b) = 0;
  // A new empty file in the output's folder for the engine to write; empty when none can be made.
  virtual std::wstring ReserveTemporary(const std::wstring& output) = 0;
  // Puts the finished file in the output's place in one step; an earlier output is replaced.
  virtual bool Replace(const std::wstring& temporary, const std::wstring& output) = 0;
  virtual void Remove(const std::wstring& temporary) = 0;
  // Its size and its first and last kFileEndBytes, read beside any other program that has it open.
  virtual FileEndsRead ReadEnds(const std::wstring& path) = 0;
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
