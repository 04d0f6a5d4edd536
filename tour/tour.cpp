// The main-job tour: Tolvane itself as installed (no camera and no maker's configuration here),
// then the camera rehearsal in its own folder through a version check and a full programming run, then Orvina through an MP3 and a JPEG conversion and a folder of tones,
// asking the calling script for a screenshot at each step.
// Usage: tour.exe DIST_DIR WORK_DIR ORVINA_DIR [REPORT] (Windows paths); REPORT receives the steps as a
// test report, so that the test command counts them.
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window.h"
#include "tolvane/window/resource.h"

namespace {

constexpr wchar_t kTolvaneCaption[] = L"Quenrith ISP V5.2";
constexpr wchar_t kRehearsalCaption[] = L"Quenrith ISP V5.2 (rehearsal, no camera)";
constexpr wchar_t kOrvinaCaption[] = L"PMP Orvina Tool";

std::wstring g_work;
int g_failures = 0;
std::vector<std::pair<std::string, bool>> g_steps;

void Step(const char* what, bool ok) {
  std::printf("%-60s %s\n", what, ok ? "ok" : "FAILED");
  std::fflush(stdout);
  if (!ok) ++g_failures;
  g_steps.emplace_back(what, ok);
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The steps in the report format the test command adds up (that of GoogleTest).
bool WriteReport(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return false;
  std::fprintf(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  std::fprintf(file, "<testsuites tests=\"%zu\" failures=\"%d\" disabled=\"0\" errors=\"0\" name=\"tour\">\n",
               g_steps.size(), g_failures);
  std::fprintf(file, "  <testsuite name=\"Tour\" tests=\"%zu\" failures=\"%d\">\n", g_steps.size(), g_failures);
  for (const auto& [what, ok] : g_steps) {
    std::fprintf(file, "    <testcase name=\"%s\" classname=\"Tour\">", XmlEscaped(what).c_str());
    if (!ok) std::fprintf(file, "<failure message=\"the step failed\"/>");
    std::fprintf(file, "</testcase>\n");
  }
  std::fprintf(file, "  </testsuite>\n</testsuites>\n");
  return std::fclose(file) == 0;
}

// Asks the script to photograph the window with this title; returns once it has.
void Screenshot(const std::wstring& name, HWND window) {
  const std::wstring request = g_work + L"\\screenshot.request";
  const std::wstring title = e2e::Text(window);
  std::string line;
  for (wchar_t c : name + L"\n" + title) line += static_cast<char>(c < 128 ? c : '?');
  HANDLE file = CreateFileW(request.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
  e2e::WaitFor([&] { return GetFileAttributesW(request.c_str()) == INVALID_FILE_ATTRIBUTES; }, 15000);
}

// Starts the program in the folder and waits for its main window; null when it did not come.
HWND Launch(e2e::AppProcess& app, const std::wstring& dist, const std::wstring& program, const std::wstring& folder,
            const wchar_t* caption) {
  const std::string name(program.begin(), program.end());
  Step((name + " starts").c_str(), app.Start(dist + L"\\" + program, folder));
  HWND window = app.WaitForDialog(caption);
  if (!window) Step((name + " shows its window").c_str(), false);
  return window;
}

void Close(e2e::AppProcess& app, HWND window) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  app.WaitForExit();
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool ListEndsWith(HWND window, int list, const std::wstring& line) {
  const auto lines = e2e::ListLines(window, list);
  return !lines.empty() && lines.back() == line;
}

bool ListContains(HWND window, int list, const std::wstring& text) {
  for (const auto& line : e2e::ListLines(window, list))
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

// The real program as installed: its folder holds no Isp.ini until the camera's maker provides
// one, and no camera is attached here.
void TolvaneWithoutCamera(const std::wstring& dist) {
  const std::wstring folder = g_work + L"\\tolvane-program";
  CreateDirectoryW(folder.c_str(), nullptr);
  e2e::AppProcess app;
  HWND window = Launch(app, dist, L"Tolvane.exe", folder, kTolvaneCaption);
  if (!window) return;
  Step("without the maker's Isp.ini Tolvane supports no chip",
       e2e::ListLines(window, IDC_MESSAGES) == std::vector<std::wstring>{L"This AP is not support the chip!"});
  Screenshot(L"0-tolvane-start", window);
  e2e::Click(window, IDC_VERSION_CHECK);
  // The failure, then the reason a user can act on.
  Step("without a camera Ver. Check fails clearly", e2e::WaitFor([&] {
         const auto lines = e2e::ListLines(window, IDC_MESSAGES);
         return lines.size() >= 2 && lines[lines.size() - 2] == L"Get AP Version Failed!" &&
                lines.back().starts_with(L"No camera was found.");
       }));
  Close(app, window);
}

// The rehearsal, in the folder the script filled with the sample configuration, a kernel and a firmware file.
void TolvaneTour(const std::wstring& dist) {
  const std::wstring folder = g_work + L"\\tolvane";
  e2e::AppProcess app;
  HWND window = Launch(app, dist, L"TolvaneSim.exe", folder, kRehearsalCaption);
  if (!window) return;
  const auto startLines = e2e::ListLines(window, IDC_MESSAGES);
  Step("the rehearsal says that no camera is programmed",
       !startLines.empty() && startLines[0] == L"Rehearsal: no camera is programmed.");
  Screenshot(L"1-tolvane-start", window);

  e2e::Click(window, IDC_VERSION_CHECK);
  Step("Ver. Check lists the three versions",
       e2e::WaitFor([&] { return e2e::ListLines(window, IDC_MESSAGES).size() == 3; }));
  Screenshot(L"2-tolvane-version-check", window);

  e2e::Click(window, IDC_NORMAL);
  e2e::Click(window, IDC_ROM);
  e2e::PostClick(window, IDC_ISP);
  HWND chooser = app.WaitForOwnedDialog(window, L"Select BIN File", 20000);
  Step("ISP loads the kernel and opens the file chooser",
       chooser && ListEndsWith(window, IDC_MESSAGES, L"Download ispnormal-rom.bin OK!"));
  if (!chooser) return;
  Screenshot(L"3-tolvane-choose-firmware", chooser);
  e2e::ChooseInFileDialog(chooser, folder + L"\\firmware.bin");
  HWND question = app.WaitForOwnedDialog(window, L"Question");
  Step("the confirmation names the firmware file",
       question && e2e::MessageBoxText(question).find(L"firmware.bin") != std::wstring::npos);
  if (!question) return;
  Screenshot(L"4-tolvane-confirm", question);
  e2e::Click(question, IDYES);
  Step("the firmware is programmed",
       e2e::WaitFor([&] { return ListEndsWith(window, IDC_MESSAGES, L"ISP Write File OK."); }, 30000));
  Screenshot(L"5-tolvane-programmed", window);
  Close(app, window);
}

// Runs one conversion in the given mode and waits for "Conversion ended!".
void Convert(e2e::AppProcess& app, HWND window, int mode, const std::wstring& input, const std::wstring& output,
             const wchar_t* shotName) {
  e2e::Click(window, mode);
  e2e::SetItemText(window, IDC_INPUT_PATH, input);
  e2e::SetItemText(window, IDC_OUTPUT_PATH, output);
  e2e::PostClick(window, IDC_CONVERT);
  HWND ended = app.WaitForOwnedDialog(window, kOrvinaCaption, 60000);
  Step("the conversion ends with its message box", ended && e2e::MessageBoxText(ended) == L"Conversion ended!");
  if (ended) e2e::Click(ended, IDOK);
  e2e::WaitFor([&] { return !ended || !IsWindow(ended); });
  Screenshot(shotName, window);
}

void OrvinaTour(const std::wstring& dist, const std::wstring& folder) {
  e2e::AppProcess app;
  HWND window = Launch(app, dist, L"Orvina.exe", folder, kOrvinaCaption);
  if (!window) return;
  Screenshot(L"6-orvina-start", window);

  Convert(app, window, IDC_MEDIA_MODE, folder + L"\\tone.wav", folder + L"\\tone.mp3", L"7-orvina-tone-to-mp3");
  Step("the tone became an MP3", FileExists(folder + L"\\tone.mp3"));
  Convert(app, window, IDC_IMAGE_MODE, folder + L"\\picture.png", folder + L"\\picture.jpg",
          L"8-orvina-picture-to-jpeg");
  Step("the picture became a JPEG", FileExists(folder + L"\\picture.jpg") && !ListContains(window, IDC_INFO_LIST, L"fail"));
  const std::wstring album = folder + L"\\album";
  Convert(app, window, IDC_MEDIA_MODE, album, album + L"\\*.mp3", L"9-orvina-album-to-mp3");
  Step("the album's three tones became MP3s",
       ListEndsWith(window, IDC_INFO_LIST, L"3 files: 3 converted, 0 failed, 0 skipped.") &&
           FileExists(album + L"\\01 Tone.mp3") && FileExists(album + L"\\03 Tone.mp3"));
  Close(app, window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: tour.exe DIST_DIR WORK_DIR ORVINA_DIR [REPORT]\n");
    return 2;
  }
  g_work = argv[2];
  TolvaneWithoutCamera(argv[1]);
  TolvaneTour(argv[1]);
  OrvinaTour(argv[1], argv[3]);
  std::printf("%d step(s) failed\n", g_failures);
  if (argc == 5 && !WriteReport(argv[4])) {
    std::fprintf(stderr, "tour: cannot write the report\n");
    return 1;
  }
  return g_failures == 0 ? 0 : 1;
}
