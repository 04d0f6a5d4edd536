#pragma once

#include "tolvane/ports/profile.h"

// The platform's own profile functions.
class Win32Profile : public Profile {
 public:
  bool Opens(const std::wstring& path) override;
  int32_t ReadInt(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                  int32_t fallback) override;
  std::wstring ReadString(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                          const wchar_t* fallback, std::size_t capacity) override;
};
