// Records what the taskbar button was told, one line per call, and its state now.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "winui/ports/taskbar_progress.h"

class FakeTaskbarProgress : public winui::TaskbarProgress {
 public:
  void Hide() override { Record("none"); }
  void Normal(std::uint64_t done, std::uint64_t total) override { Record("normal " + Of(done, total)); }
  void Error(std::uint64_t done, std::uint64_t total) override { Record("error " + Of(done, total)); }

  // The state the button shows now: "none", "normal 3/8" or "error 3/8".
  std::string Now() const { return calls.empty() ? "none" : calls.back(); }

  std::vector<std::string> calls;

 private:
  static std::string Of(std::uint64_t done, std::uint64_t total) {
    return std::to_string(done) + "/" + std::to_string(total);
  }
  void Record(const std::string& call) { calls.push_back(call); }
};
