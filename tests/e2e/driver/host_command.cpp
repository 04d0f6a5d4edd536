/*
 * Runs a shell command on the Linux host from a Windows program under Wine. RunOnHost writes a
 * script into the given folder, starts the host's shell on it and polls for a status file, then
 * returns the exit code and the captured output. The files are the only channel between the two
 * sides, so the folder must lie on drive Z:, which maps to the host's root.
 */
#include "host_command.h"

#include "whole_file.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace e2e {

std::string HostText(const std::wstring& text) {
  // Length -1 makes the size count the closing null, which is cut off below: "ab" gives 3, then 2.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(size - 1));
  return narrow;
}

std::string HostPath(const std::wstring& windowsPath) {
  if (windowsPath.size() < 3 || (windowsPath[0] != L'Z' && windowsPath[0] != L'z') || windowsPath[1] != L':' ||
      windowsPath[2] != L'\\')
    return {};
  // Drops only the drive and colon: Z:\tmp\a becomes /tmp/a.
  std::string path = HostText(windowsPath.substr(2));
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<HostRun> RunOnHost(const std::wstring& folder, const std::string& command) {
  const std::string hostFolder = HostPath(folder);
  if (hostFolder.empty()) return std::nullopt;
  static std::atomic<int> made{0};
  // The process id and the counter keep runs that share a folder from using each other's files.
  const std::wstring name = L"host-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++made);
  const std::string base = HostText(name);
  const std::wstring script = folder + L"\\" + name + L".sh", status = folder + L"\\" + name + L".status",
                     output = folder + L"\\" + name + L".out";
  // The status is written under another name and then renamed, so once .status exists it is
  // complete, and so is the output. The parentheses keep an exit in the command from ending the
  // script before that.
  const std::string body = "cd " + ShellQuote(hostFolder) + " || exit 1\n( " + command + " ) >" + base +
                           ".out 2>/dev/null </dev/null\necho $? >" + base + ".part && mv " + base + ".part " + base +
                           ".status\n";
  if (!WriteWholeFile(script, body)) return std::nullopt;
  // The shell gets the script's Linux path; Wine hands a Linux program its arguments as they are.
  std::wstring hostScript = script.substr(2);
  for (wchar_t& c : hostScript)
    if (c == L'\\') c = L'/';
  // A double quote in the path would end the quoted argument early.
  if (hostScript.find(L'"') != std::wstring::npos) return std::nullopt;
  std::wstring line = L"\"Z:\\bin\\sh\" \"" + hostScript + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process))
    return std::nullopt;
  // The handles are not needed, since the status file tells when the command is done.
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);

  const ULONGLONG deadline = GetTickCount64() + 120000;
  while (GetFileAttributesW(status.c_str()) == INVALID_FILE_ATTRIBUTES) {
    // After two minutes the caller gets nullopt, and the files stay because the script may still
    // be using them.
    if (GetTickCount64() > deadline) return std::nullopt;
    Sleep(10);
  }
  HostRun run{std::atoi(ReadWholeFile(status).c_str()), ReadWholeFile(output)};
  for (const auto& path : {script, status, output}) DeleteFileW(path.c_str());
  return run;
}

}  // namespace e2e
