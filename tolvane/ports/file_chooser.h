// The system's open-file dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct OpenFileRequest {
  std::wstring filterName;
  std::wstring filterPattern;
  std::wstring file;
  std::wstring folder;
  std::wstring title;
  std::uint32_t flags;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path; nothing when the user cancelled or the dialog failed.
  virtual std::optional<std::wstring> ChooseOpenFile(const OpenFileRequest& request) = 0;
};
