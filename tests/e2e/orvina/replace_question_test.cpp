// What other programs send to the shipped window while its replace question is up, with the real
// library converting: every file on disk is checked afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "orvina_session.h"
#include "tests/e2e/driver/media_files.h"

namespace e2e {
namespace {

// Two sounds in "in"; "out" holds an earlier output of the first.
class WhileTheReplaceQuestionIsUp : public OrvinaSession {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"in").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(folder.File(L"out").c_str(), nullptr));
    folder.WriteBytes(L"in\\a.wav", sound);
    folder.WriteBytes(L"in\\b.wav", sound);
    folder.WriteText(L"out\\a.mp3", "an earlier output");
    ASSERT_NO_FATAL_FAILURE(StartShipped());
    ChooseMode(IDC_MEDIA_MODE);
    Type(folder.File(L"in"), folder.File(L"out\\*.mp3"));
    PostClick(window, IDC_CONVERT);
    question = WaitForBox(L"Orvina");
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(MessageBoxText(question), L"1 of the 2 outputs already exists. Replace it?");
  }
  // Sent, as another program may: it returns once the window's handler has.
  bool Send(UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result) != 0;
  }
  // The names in a folder of the case, sorted: no temporary or stand-in may be left among them.
  std::vector<std::wstring> Names(const std::wstring& subfolder) const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(folder.File(subfolder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }
  void ExpectTheInputsAndTheEarlierOutputUnchanged() {
    EXPECT_EQ(Names(L"in"), (std::vector<std::wstring>{L"a.wav", L"b.wav"}));
    EXPECT_EQ(folder.ReadBytes(L"in\\a.wav"), sound);
    EXPECT_EQ(folder.ReadBytes(L"in\\b.wav"), sound);
    EXPECT_EQ(folder.ReadText(L"out\\a.mp3"), "an earlier output");
  }

  const Bytes sound = SineWav(1.0, 8000, 1);
  HWND question = nullptr;
};

TEST_F(WhileTheReplaceQuestionIsUp, ASecondConvertAsksNothingMoreAndOneJobRuns) {
  const auto button = reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_CONVERT));
  ASSERT_TRUE(Send(WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED), button))
      << "the second Convert did not return: a second question is up";
  EXPECT_EQ(OwnedDialogs(window), std::vector<HWND>{question});
  ASSERT_TRUE(Click(question, IDNO));
  HWND end = WaitForBox(kOrvinaCaption, 30000);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(MessageBoxText(end), L"Conversion ended!");
  ASSERT_TRUE(Click(end, IDOK));
  ASSERT_TRUE(WaitFor([&] { return OwnedDialogs(window).empty(); }));
  EXPECT_TRUE(IsEnabled(window, IDC_CONVERT));
  const auto lines = ListLines(window, IDC_INFO_LIST);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(std::vector<std::wstring>(lines.end() - 2, lines.end()),
            (std::vector<std::wstring>{L"2 files: 1 converted, 0 failed, 1 skipped.",
                                       L"Skipped: " + folder.File(L"in\\a.wav")}));
  const auto mp3 = ReadMp3(folder.ReadBytes(L"out\\b.mp3"));
  ASSERT_TRUE(mp3.has_value());
  EXPECT_NEAR(mp3->decodedSeconds, 1.0, 0.1);
  EXPECT_EQ(Names(L"out"), (std::vector<std::wstring>{L"a.mp3", L"b.mp3"}));
  ExpectTheInputsAndTheEarlierOutputUnchanged();
}

// Ending the window under the question would let the interrupted Convert start a job for it.
TEST_F(WhileTheReplaceQuestionIsUp, ACloseWaitsForTheAnswerAndThenEndsTheWindowWithNoJob) {
  ASSERT_TRUE(Send(WM_CLOSE, 0, 0));
  EXPECT_TRUE(IsWindow(question));
  EXPECT_TRUE(app.Running());
  ASSERT_TRUE(Click(question, IDYES));
  ASSERT_TRUE(app.WaitForExit(10000)) << "the window did not close once the question was answered";
  EXPECT_EQ(app.ExitCode(), 0u);
  EXPECT_EQ(Names(L"out"), std::vector<std::wstring>{L"a.mp3"});
  ExpectTheInputsAndTheEarlierOutputUnchanged();
}

}  // namespace
}  // namespace e2e
