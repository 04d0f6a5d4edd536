#pragma once

#include "converter/ports/job_ports.h"

// Temporary files beside the output, replaced into place with one rename; a new one first clears
// away those that runs of ours which died left there.
class Win32OutputFiles : public OutputFiles {
 public:
  bool SameFile(const std::wstring& a, const std::wstring& b) override;
  Reserved ReserveTemporary(const std::wstring& output) override;
  std::uint32_t Replace(const std::wstring& temporary, const std::wstring& output) override;
  OutputPlace PlaceOf(const std::wstring& output) override;
  void Remove(const std::wstring& temporary) override;
  FileEndsRead ReadEnds(const std::wstring& path, std::size_t headBytes) override;
};
