/*
 * Puts the camera's transcript lines and finished streams into files in one folder. Line appends
 * its text to two logs, in the second with the elapsed milliseconds in front, while Stream
 * replaces the file of its number.
 */
#include <windows.h>

#include "camera_files_win32.h"

namespace {

// Appends at once, so the transcript is complete even if the program is ended mid-run.
void Append(const std::wstring& path, const void* bytes, std::size_t size, DWORD disposition) {
  // Append access puts the bytes at the file's end without a seek. If the file cannot be opened,
  // the piece is dropped and the camera carries on.
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr);
  CloseHandle(file);
}

LONGLONG Ticks() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

}  // namespace

FileTranscript::FileTranscript(const std::wstring& folder) : m_folder(folder), m_start(Ticks()) {}

void FileTranscript::Line(const std::string& line) {
  const std::string text = line + "\r\n";
  Append(m_folder + L"\\CameraSim.log", text.data(), text.size(), OPEN_ALWAYS);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Multiplying before dividing keeps the milliseconds: 5,000,000 ticks at 10,000,000 a second
  // give 500, where dividing first would give 0.
  const std::string timed = std::to_string((Ticks() - m_start) * 1000 / frequency.QuadPart) + " " + text;
  Append(m_folder + L"\\CameraSim-times.log", timed.data(), timed.size(), OPEN_ALWAYS);
}

void FileTranscript::Stream(int number, const std::vector<std::uint8_t>& bytes) {
  Append(m_folder + L"\\CameraSim-stream" + std::to_wstring(number) + L".bin", bytes.data(), bytes.size(),
         CREATE_ALWAYS);
}
