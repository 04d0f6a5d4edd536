// The platform's profile (INI) reader; Tolvane never parses the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Profile {
 public:
  virtual ~Profile() = default;
  // True when the file opens for reading (shared read and write, existing only).
  virtual bool Opens(const std::wstring& path) = 0;
  virtual int32_t ReadInt(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                          int32_t fallback) = 0;
  // At most capacity - 1 characters, as a buffer of that capacity holds.
  virtual std::wstring ReadString(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                                  const wchar_t* fallback, std::size_t capacity) = 0;
};
