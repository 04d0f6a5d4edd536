/*
 * Moves a file's bytes to or from a string through one handle, without changing line ends or
 * encoding.
 */
#include "whole_file.h"

#include <windows.h>

namespace e2e {

std::string ReadWholeFile(const std::wstring& path) {
  std::string text;
  // Sharing for reading alone makes this fail, and the result empty, while another handle has the
  // file open for writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return text;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  return text;
}

bool WriteWholeFile(const std::wstring& path, const std::string& text) {
  // An existing file is emptied on opening, so its old content is gone even when the write fails.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                  written == text.size();
  CloseHandle(file);
  return ok;
}

}  // namespace e2e
