/*
 * Gives the benchmarks a median, a clock and a blocking run of the engine. The run takes its
 * arguments and command line from the converter's own builders and is timed with the same clock
 * the callers use.
 */
#include "engine_run.h"

#include <windows.h>

#include <algorithm>

#include "converter/engine/command_line.h"
#include "converter/engine/engine_arguments.h"

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Five rounds give index 2, the third smallest; values must hold at least one element.
  return values[values.size() / 2];
}

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double RunEngineDirectly(const std::wstring& engine, const std::wstring& input, const std::wstring& output) {
  const auto arguments = MediaArguments(input, *MediaFormatFor(L"x.mp3"), 8000, 1, output);
  std::wstring line = BuildCommandLine(engine, arguments);
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  // The handle must be inheritable, as the engine gets it for all three standard streams.
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  PROCESS_INFORMATION process = {};
  // The time includes creating the process, but not building its command line or opening NUL.
  const double start = Now();
  if (!CreateProcessW(engine.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process)) {
    CloseHandle(nul);
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  const double took = Now() - start;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(nul);
  return took;
}
