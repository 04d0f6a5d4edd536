// Times one tick of timer 3 on Orvina's real main window (list box, repaint after each line)
// while the converter's chain holds 1, 100 or 10,000 messages the window has not shown yet.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "doubles/converter/scripted_converter.h"
#include "orvina/win32/converter_view_win32.h"
#include "orvina/window/converter_dialog_logic.h"
#include "orvina/window/resource.h"

namespace {

// Posted by OnInitDialog to its own window and taken up in OnMessage, which starts the
// measurement.
constexpr UINT kRunMessage = WM_APP + 1;

// A converter that only holds a message chain.
class ChainConverter : public Converter {
 public:
  // The three conversions do nothing; the messages a tick finds are linked by TickMs instead.
  int MediaConversion(MediaConversionParam&) override { return 0; }
  int CompactDiskConversion(CompactDiskConversionParam&) override { return 0; }
  int ImageConversion(ImageConversionParam&) override { return 0; }
  const ImageInfo* Image_Info(const char*) override { return nullptr; }
  void StopMedia() override {}
  void StopCD() override {}
  // A fixed value, so progress stays the same from tick to tick and the number of new messages is
  // what varies.
  int Get_Progress() override { return 50; }
  const InfoLink* Get_Info_Head() override { return chain.Head(); }
  const InfoLink* Get_Info_Tail() override { return chain.Tail(); }
  void KillInfoLink() override { chain.Clear(); }
  InfoChain chain;
};

struct NoFiles : FileChooser {
  bool ChooseFile(const FileDialogRequest&, std::wstring&) override { return false; }
};
// Both calls return at once, so no modal box can hold up the run waiting for a user.
struct NoBoxes : MessageBoxes {
  void Show(const std::wstring&, const std::wstring&, MessageIcon) override {}
  Answer Ask(const std::wstring&, const std::wstring&) override { return Answer::Cancel; }
};
struct NoShell : Shell {
  bool OpenWithShell(const std::wstring&) override { return false; }
  std::wstring ProgramPath() override { return L"Orvina.exe"; }
  void ShowHelp(const std::wstring&) override {}
};
// Reports no files and no folders and gives paths back unchanged, so the names typed in by Run
// need not exist on the real disk.
struct NoDisk : FileSystem {
  std::vector<FolderFile> FilesIn(const std::wstring&) override { return {}; }
  bool IsFolder(const std::wstring&) override { return false; }
  bool IsFile(const std::wstring&) override { return false; }
  std::wstring FullPath(const std::wstring& path) override { return path; }
  std::optional<FileIdentity> Identity(const std::wstring&) override { return std::nullopt; }
  int CompareNames(const std::wstring& a, const std::wstring& b) override { return a.compare(b); }
  bool ListedBefore(const std::wstring& a, const std::wstring& b) override { return a < b; }
};
struct NoTracks : TrackPicker {
  std::wstring PickTrack() override { return {}; }
};
// The job never runs: the timer is left running for the ticks the benchmark makes.
struct HeldJob : JobStarter {
  // Reports a successful start but drops the function, so no second thread adds to the chain while
  // a tick is timed.
  bool Start(std::function<void()>) override { return true; }
  bool WaitForEnd(int) override { return false; }
};
struct NoFileNames : FileNames {
  std::optional<std::wstring> ShortPath(const std::wstring&) override { return std::nullopt; }
  bool Exists(const std::wstring&) override { return false; }
  bool Replace(const std::wstring&, const std::wstring&) override { return false; }
  bool Remove(const std::wstring&) override { return false; }
  std::uint32_t ProcessId() override { return 0; }
};
// The benchmark's ticks need neither the power state nor the taskbar.
struct NoPower : winui::PowerRequests {
  std::unique_ptr<winui::PowerRequest> Acquire(const std::wstring&, winui::StayAwake) override { return nullptr; }
};
struct NoTaskbar : winui::TaskbarProgress {
  void Hide() override {}
  void Normal(std::uint64_t, std::uint64_t) override {}
  void Error(std::uint64_t, std::uint64_t) override {}
};
// Converts character by character, which is exact for the plain ASCII paths and messages used
// here.
struct Latin1 : AnsiCodec {
  std::optional<std::string> ToAnsi(const std::wstring& text) const override {
    return std::string(text.begin(), text.end());
  }
  std::wstring FromAnsi(const std::string& text) const override { return std::wstring(text.begin(), text.end()); }
};

class BenchDialog : public winui::Dialog {
 public:
  BenchDialog() : Dialog(IDD_CONVERTER_DIALOG) {}

 protected:
  void DoDataExchange() override { m_view.Attach(); }
  BOOL OnInitDialog() override {
    Dialog::OnInitDialog();
    // Measured once the window is on screen, where each line really is painted.
    PostMessageW(Handle(), kRunMessage, 0, 0);
    return TRUE;
  }
  // The whole benchmark runs inside the handling of this one message, then the dialog closes
  // itself. IDOK is what main turns into exit code 0.
  bool OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) override {
    if (message != kRunMessage) return false;
    Run();
    EndDialog(IDOK);
    result = TRUE;
    return true;
  }

 private:
  // Each run links its messages after those of the runs before, which the window has shown.
  double TickMs(int messages) {
    // Resetting the list and linking the messages both happen before the clock starts, so only the
    // tick itself is timed.
    m_view.ResetList();
    for (int i = 0; i < messages; ++i) m_converter.chain.Append("Encoding frame " + std::to_string(i));
    const auto start = std::chrono::steady_clock::now();
    // Called directly rather than through a timer message, so the figure holds no waiting for the
    // timer to fire. This one call meets all the messages just linked: for the last row, 10,000 at
    // once.
    m_logic.OnTimer();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  // Brings the logic to a running conversion by the steps a user would take: mode, paths, Convert.
  // The ticks come only after OnConvert, whose job HeldJob keeps from ever running.
  void Run() {
    m_logic.OnInitDialog();
    m_logic.OnMode(kModeMedia);
    m_view.SetItemText(IDC_INPUT_PATH, L"in.wav");
    m_view.SetItemText(IDC_OUTPUT_PATH, L"out.mp3");
    m_logic.OnConvert();
    std::printf("one timer tick showing new messages (median of runs)\n");
    std::printf("%10s %6s %12s %14s %18s\n", "messages", "runs", "ms/tick", "us/message", "vs 1-message tick");
    double single = 0;
    // The one-message row has to come first, since its median is the divisor for the last column
    // of every row. Larger sizes get fewer runs, and the counts are odd so that the median is a
    // true middle value: index 10 of 21, 2 of 5, 0 of 1.
    for (auto [messages, runs] : {std::pair{1, 21}, {100, 5}, {10000, 1}}) {
      std::vector<double> times;
      for (int run = 0; run < runs; ++run) times.push_back(TickMs(messages));
      std::sort(times.begin(), times.end());
      const double median = times[times.size() / 2];
      if (messages == 1) single = median;
      // The factor 1000 turns milliseconds into microseconds: a median of 2 ms for 100 messages
      // prints as 20 us per message.
      std::printf("%10d %6d %12.3f %14.2f %17.1fx\n", messages, runs, median, 1000.0 * median / messages,
                  median / single);
    }
    std::fflush(stdout);
    // No job end will arrive to stop the timer, so it is stopped here before the dialog closes.
    m_view.StopTimer();
  }

  // Members are constructed in the order declared, so m_logic must stay last: it is built from all
  // the others. m_disk goes into both port sets, so the window side and the job side see the same
  // empty disk.
  Win32ConverterView m_view{*this};
  ChainConverter m_converter;
  NoFiles m_files;
  NoBoxes m_boxes;
  NoShell m_shell;
  NoTracks m_tracks;
  HeldJob m_jobs;
  Latin1 m_codec;
  NoDisk m_disk;
  NoFileNames m_names;
  NoPower m_power;
  NoTaskbar m_taskbar;
  CdSession m_disc;
  ConverterDialogLogic m_logic{m_view, WindowPorts{m_files, m_boxes, m_shell, m_tracks, m_disk},
                               JobPorts{m_converter, m_jobs, m_codec, m_disk, m_names, m_power, m_taskbar},
                               m_disc};
};

}  // namespace

int main() {
  // The control classes are registered before DoModal creates the dialog, as a dialog fails to
  // open when a control's class is unknown.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  BenchDialog dialog;
  return dialog.DoModal() == IDOK ? 0 : 1;
}
