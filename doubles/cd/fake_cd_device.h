// CD drives that exist only in memory: per letter a disc or none, an openable device or not,
// the first and last track of the disc and whether its last track is a data session's. Records
// what it was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvina/ports/cd_device.h"

struct FakeCdDrive {
  bool disc = true;
  bool openable = true;
  int firstTrack = 1;
  int lastTrack = 0;
  bool dataSession = false;
};

// A table of contents as a drive reports it: the tracks of three minutes each, then the lead-out.
// With a data session the last track is a data track that starts after the gap between sessions.
CdromToc MakeFakeToc(int firstTrack, int lastTrack, bool dataSession = false);

class FakeCdDevice : public CdDevice {
 public:
  bool IsCdDrive(const std::wstring& rootPath) override;
  CdHandle Open(const std::wstring& devicePath) override;
  bool ReadToc(CdHandle handle, CdromToc& toc) override;
  void Close(CdHandle handle) override;

  std::map<wchar_t, FakeCdDrive> drives;
  std::vector<std::wstring> probed;
  std::vector<std::wstring> opened;
  std::vector<CdHandle> closed;

 private:
  std::map<CdHandle, wchar_t> m_open;
  int m_opens = 0;
};
