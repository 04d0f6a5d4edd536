// The track dialog over drives and a disc as any system reports them: it lists the CD drives in
// letter order, and every track text it shows is one the converter reads back as that track of
// that drive, at most 99 of them, whatever the table of contents says.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/media/cd_track.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/property.h"
#include "orvina/cd/cd_discovery.h"
#include "orvina/cd/track_dialog_logic.h"
#include "orvina/cd/track_texts.h"
#include "orvina/rules/modes.h"
#include "orvina/rules/path_rules.h"

namespace {

class Drives : public CdDevice {
 public:
  explicit Drives(FuzzInput& in) : m_in(in) {}
  bool IsCdDrive(const std::wstring& rootPath) override {
    probed.push_back(rootPath);
    return m_in.Byte() % 4 == 0;
  }
  CdHandle Open(const std::wstring&) override {
    return m_in.Byte() % 8 == 0 ? kInvalidCdHandle : reinterpret_cast<CdHandle>(std::intptr_t{7});
  }
  bool ReadToc(CdHandle, CdromToc& toc) override {
    if (m_in.Byte() % 8 == 0) return false;
    const auto bytes = m_in.Bytes(sizeof(toc));
    toc = {};
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<std::uint8_t*>(&toc));
    lastTrack = toc.lastTrack;
    return true;
  }
  void Close(CdHandle) override {}

  std::vector<std::wstring> probed;
  int lastTrack = -1;

 private:
  FuzzInput& m_in;
};

class Dialog : public TrackDialogView {
 public:
  void AddDrive(const std::wstring& drive) override { drives.push_back(drive); }
  void SelectFirstDrive() override {}
  std::wstring DriveBoxText() const override { return drives.empty() ? L"" : drives.front(); }
  void AddTrack(const std::wstring& track) override { tracks.push_back(track); }
  std::optional<std::wstring> SelectedTrack() const override { return std::nullopt; }
  void End(int) override {}

  std::vector<std::wstring> drives, tracks;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // A run that has not opened a drive yet.
  CdSession session;
  Drives device(in);
  Dialog dialog;
  TrackDialogLogic(session).OnInitDialog(dialog, device);

  Check(std::is_sorted(dialog.drives.begin(), dialog.drives.end()), "the drives are listed in letter order");
  for (const std::wstring& drive : dialog.drives)
    Check(drive.size() == 2 && drive[0] >= L'C' && drive[0] <= L'Y' && drive[1] == L':', "a drive is listed as its letter");
  if (device.lastTrack < 0) {
    Check(dialog.tracks.empty(), "no disc read, no track listed");
  } else {
    Check(dialog.tracks.size() == static_cast<std::size_t>(std::min(device.lastTrack, kMaxTrackNumber)),
          "every track up to the last one is listed, at most 99");
  }
  for (std::size_t i = 0; i < dialog.tracks.size(); ++i) {
    const std::wstring& text = dialog.tracks[i];
    Check(ParseTrackText(JobInputPath(kModeCd, text)) == static_cast<int>(i + 1), "the converter reads each text as its track");
    Check(text.substr(0, 2) == dialog.drives.front(), "the tracks are of the drive opened");
  }
  return 0;
}
