// The conversion engine, run as a child process with its output read as it comes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EngineListener {
 public:
  virtual ~EngineListener() = default;
  virtual void OnProgressLine(const std::wstring& line) = 0;  // its standard output
  virtual void OnLogLine(const std::wstring& line) = 0;  // its standard error
};

// Data for the engine's standard input, chunk by chunk.
class EngineFeed {
 public:
  virtual ~EngineFeed() = default;
  // False at the end of the data or when it cannot be had.
  virtual bool Next(std::vector<std::uint8_t>& chunk) = 0;
};

enum class EngineOutcome { Finished, Failed, Stopped, NotStarted };

struct EngineResult {
  EngineOutcome outcome;
  std::uint32_t exitCode;
  std::wstring problem;  // why it did not start
  // NotStarted because the system would not start the program itself (a Windows error number:
  // missing, damaged, blocked); 0 for every other outcome.
  std::uint32_t startError = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;
  // Blocks until the engine has ended. Without a feed the engine's input stays open for Stop.
  virtual EngineResult Run(const std::vector<std::wstring>& arguments, EngineListener& listener,
                           EngineFeed* feed) = 0;
  // From any thread, before or during Run: the engine is asked to quit and ended if it has not
  // within two seconds.
  virtual void Stop() = 0;
  // The most memory the engine may commit in the runs that follow, in bytes; 0 for no limit.
  virtual void LimitMemory(std::uint64_t bytes) = 0;
  // As Stop, but the engine is ended without being asked: for work whose partial result is of no
  // use, as a picture that a single frame makes, where the engine would not hear the question.
  virtual void EndAtOnce() = 0;
};
