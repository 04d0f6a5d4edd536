// Programs of the Linux machine the tests run on (its own ffmpeg and ffprobe, ImageMagick),
// started from under Wine through its shell. Wine starts a Linux program it is asked to run but
// gives no handle to wait on, so the shell leaves the exit code in a file when it is done.
#pragma once

#include <optional>
#include <string>

namespace e2e {

struct HostRun {
  int exitCode;
  std::string output;  // standard output; standard error is left out
};

// Runs a shell command line with the given folder as its current one; nothing when it did not end
// within two minutes.
std::optional<HostRun> RunOnHost(const std::wstring& folder, const std::string& command);
// The Linux path of a path on Wine's Z: drive, which maps the Linux root; empty for any other.
std::string HostPath(const std::wstring& windowsPath);
// One shell word, whatever the text holds.
std::string ShellQuote(const std::string& text);
// A name as the host spells it (UTF-8).
std::string HostText(const std::wstring& text);

}  // namespace e2e
