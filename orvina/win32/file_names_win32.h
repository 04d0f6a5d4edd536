// Short names, renames and the process id behind FileNames.
#pragma once

#include "orvina/ports/file_names.h"

class Win32FileNames : public FileNames {
 public:
  std::optional<std::wstring> ShortPath(const std::wstring& path) override;
  bool Exists(const std::wstring& path) override;
  bool Replace(const std::wstring& from, const std::wstring& to) override;
  bool Remove(const std::wstring& path) override;
  std::uint32_t ProcessId() override;
};
