/*
 * Drives the main window's logic through its button, drop and close handlers and checks what
 * reaches the view, the dialogs, the shell and the job starter. Each test owns a ConverterRig,
 * which wires the logic to fakes; a test sets the fakes' answers first, calls a handler, then
 * reads the recorded state. The fakes' callbacks run while a dialog or box counts as open, which
 * lets a test send further clicks from inside the first handler. A started job stays pending until
 * the test runs it, so starting and converting are checked apart.
 */
#include "orvina/window/converter_dialog_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "orvina/window/file_dialogs.h"
#include "tests/unit/orvina/fakes/converter_rig.h"

namespace {

// These are disabled until a mode is chosen, and every mode enables them all.
const std::set<int> kModeControls = {IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT, IDC_PLAY_INPUT, IDC_PLAY_OUTPUT,
                                     IDC_INFO_LIST,    IDC_CONVERT,       IDC_STOP,       IDC_EXIT,
                                     IDC_INPUT_PATH,   IDC_OUTPUT_PATH};
// Kept apart from the other controls because only media mode enables the rates.
const std::set<int> kRates = {IDC_RATE_8K, IDC_RATE_16K};

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(ConverterWindow, StartsWithNoModeAndOnlyModesAboutAndHelpEnabled) {
  ConverterRig rig;
  // The sets are compared whole, so a mode button, About or Help that was disabled as well would
  // fail here.
  EXPECT_EQ(rig.view.disabled, Union(kModeControls, kRates));
  EXPECT_TRUE(rig.view.checked.empty());
  EXPECT_EQ(rig.logic.m_nMode, kModeNone);
}

struct ModeCase {
  // Becomes part of the GoogleTest test name, so it must be unique within the suite and hold no
  // spaces or punctuation.
  const char* name;
  int button;
  int mode;
  // Also decides whether the 8K radio is expected to be checked once the mode is chosen.
  bool ratesEnabled;
};

class ChoosingAMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ChoosingAMode, EnablesTheFileControlsAndEmptiesBoxesAndList) {
  const ModeCase& c = GetParam();
  ConverterRig rig;
  // Both boxes and the list get content first; otherwise the checks for emptiness would pass even
  // if the handler cleared nothing.
  rig.Type(L"in", L"out");
  rig.view.lines = {L"old"};
  rig.ClickMode(c.button);
  EXPECT_EQ(rig.logic.m_nMode, c.mode);
  EXPECT_EQ(rig.view.disabled, c.ratesEnabled ? std::set<int>{} : kRates);
  const std::set<int> checked = c.ratesEnabled ? std::set<int>{c.button, IDC_RATE_8K} : std::set<int>{c.button};
  EXPECT_EQ(rig.view.checked, checked);
  EXPECT_EQ(rig.view.ItemText(IDC_INPUT_PATH), L"");
  EXPECT_EQ(rig.view.ItemText(IDC_OUTPUT_PATH), L"");
  EXPECT_TRUE(rig.view.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ChoosingAMode,
                         ::testing::Values(ModeCase{"Media", IDC_MEDIA_MODE, kModeMedia, true},
                                           ModeCase{"Cd", IDC_CD_MODE, kModeCd, false},
                                           ModeCase{"Image", IDC_IMAGE_MODE, kModeImage, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConverterWindow, MediaModeSetsTheRateBackTo8KAndOtherModesKeepTheRateChecks) {
  ConverterRig rig;
  rig.ClickMode(IDC_MEDIA_MODE);
  // ClickRadio only adds the new check, so the exact set expected below also proves that OnRate16K
  // takes the check off 8K.
  rig.view.ClickRadio(IDC_RATE_16K);
  rig.logic.OnRate16K();
  EXPECT_EQ(rig.logic.m_nSampleRate, kRate16K);
  EXPECT_EQ(rig.view.checked, (std::set<int>{IDC_MEDIA_MODE, IDC_RATE_16K}));

  // Neither mode enables the rates, yet 16K stays both checked and stored on the way through them.
  // Only the return to media mode resets it to 8K.
  rig.ClickMode(IDC_CD_MODE);
  rig.ClickMode(IDC_IMAGE_MODE);
  EXPECT_EQ(rig.view.checked, (std::set<int>{IDC_IMAGE_MODE, IDC_RATE_16K}));
  EXPECT_EQ(rig.logic.m_nSampleRate, kRate16K);

  rig.ClickMode(IDC_MEDIA_MODE);
  EXPECT_EQ(rig.logic.m_nSampleRate, kRate8K);
  EXPECT_EQ(rig.view.checked, (std::set<int>{IDC_MEDIA_MODE, IDC_RATE_8K}));
}

// One Browse button in one mode, with the dialog request it must produce.
struct BrowseCase {
  const char* name;
  int mode;
  bool input;
  // Only the beginning of the filter; the full texts are compared in FileDialogFilters.
  const wchar_t* filterStart;
  bool open;
  uint32_t flags;
};

class BrowsingForAFile : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowsingForAFile, UsesTheFilterAndFlagsOfButtonAndMode) {
  const BrowseCase& c = GetParam();
  ConverterRig rig;
  rig.ClickMode(c.mode == kModeMedia ? IDC_MEDIA_MODE : c.mode == kModeCd ? IDC_CD_MODE : IDC_IMAGE_MODE);
  const int box = c.input ? IDC_INPUT_PATH : IDC_OUTPUT_PATH;
  // The typed text must reach the dialog as its initial name, which is checked through
  // initialNames.
  rig.view.SetItemText(box, L"C:\\typed");

  rig.files.answer = L"C:\\chosen.x";
  c.input ? rig.logic.OnBrowseInput() : rig.logic.OnBrowseOutput();
  ASSERT_EQ(rig.files.requests.size(), 1u);
  const FileDialogRequest& request = rig.files.requests[0];
  EXPECT_EQ(request.open, c.open);
  EXPECT_EQ(request.flags, c.flags);
  // rfind with position 0 can match only at the start, so a result of 0 means "starts with".
  EXPECT_EQ(std::wstring(request.filter).rfind(c.filterStart, 0), 0u) << Narrow(request.filter);
  EXPECT_EQ(rig.files.initialNames[0], L"C:\\typed");
  EXPECT_EQ(rig.view.ItemText(box), L"C:\\chosen.x");
  EXPECT_EQ(c.input ? rig.logic.m_strInputPath : rig.logic.m_strOutputPath, L"C:\\chosen.x");

  // A cancelled dialog keeps the box, and the stored path takes the box's text.
  rig.files.answer.reset();
  // The stored path still holds the file chosen before, so a new text in the box shows that a
  // cancelled Browse reads the box again.
  rig.view.SetItemText(box, L"C:\\kept");
  c.input ? rig.logic.OnBrowseInput() : rig.logic.OnBrowseOutput();
  EXPECT_EQ(rig.view.ItemText(box), L"C:\\kept");
  EXPECT_EQ(c.input ? rig.logic.m_strInputPath : rig.logic.m_strOutputPath, L"C:\\kept");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BrowsingForAFile,
    ::testing::Values(BrowseCase{"MediaInput", kModeMedia, true, L"All Surpport Media Files|", true, 0x81A0C},
                      BrowseCase{"ImageInput", kModeImage, true, L"All Surpport Image Files|", true, 0x81A0C},
                      BrowseCase{"MediaOutput", kModeMedia, false, L"(*.MPG;*.AVI;", false, 0x880E},
                      BrowseCase{"CdOutput", kModeCd, false, L"AUDIO(*.MP2;", false, 0x180C},
                      BrowseCase{"ImageOutput", kModeImage, false, L"(*.JPG;*.BMP;*.GIF)|", false, 0x880E}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDialogFilters, AreExactToTheCharacter) {
  // Filters are compared whole: spelling, tabs and runs of spaces count, so tidying the text in
  // one place alone fails the test.
  EXPECT_EQ(std::wstring(InputFileDialog(kModeMedia).filter),
            L"All Surpport Media Files|*.MPG;*.MPEG;*.DAT;*.VOB;*.AVI;*.ASF;*.MOV;*.MP4;*.WMV;*.YUV;\t\t\t\t\t*.MP2;"
            L"*.MP3;*.AC3;*.M4A;*.OGG;*.WAV;*.WMA;*.CDA|All files (*.*)|*.*|");
  EXPECT_EQ(std::wstring(InputFileDialog(kModeImage).filter),
            L"All Surpport Image Files|*.JPG;*.TIFF;*.GIF;*.PNG;*.TGA;*.ICO;\t             *.MNG;*.PNG;*.TGA;"
            L"*.RAS;*.PSD;*.DDS;*.CUT; *.PBM;*.PPM;*.PGM;*.PCX;\t\t\t\t *.PNM;*.XBM;*.XPM;*.PCD;*.KOA;*.BMP|"
            L"All files (*.*)|*.*|");
  EXPECT_EQ(std::wstring(OutputFileDialog(kModeMedia).filter),
            L"(*.MPG;*.AVI;*.ASF;*.MP2;*.MP3;*.WAV;)|*.MPG; *.AVI; *.ASF;*.MP2;*.MP3;*.WAV;|All files (*.*)|*.*|");
  // Each bar becomes a null and one more null ends the list: a, null, *.b, null, null makes 7
  // characters. The length is passed because the string would otherwise stop at the first null.
  EXPECT_EQ(PlatformFilter(L"a|*.b|"), std::wstring(L"a\0*.b\0\0", 7));
}

TEST(ConverterWindow, BrowseInCdModeShowsTheTrackDialogAndTakesItsTrackEvenWhenCancelled) {
  ConverterRig rig;
  rig.ClickMode(IDC_CD_MODE);
  rig.view.SetItemText(IDC_INPUT_PATH, L"typed");
  // PickTrack returns just a string, with no separate sign of a cancel, so whatever it returns
  // replaces the typed text.
  rig.tracks.track = L"D:\\Track03";
  rig.logic.OnBrowseInput();
  EXPECT_EQ(rig.tracks.shown, 1);
  EXPECT_TRUE(rig.files.requests.empty());
  EXPECT_EQ(rig.view.ItemText(IDC_INPUT_PATH), L"D:\\Track03");
  EXPECT_EQ(rig.logic.m_strInputPath, L"D:\\Track03");
}

// One way to bring up a dialog or box. Both tests of the suite run against each case, so a new
// modal handler gets both checks by adding a case.
struct OpenModalCase {
  const char* name;
  int modeButton;
  // Opens the dialog or box from its handler.
  void (*open)(ConverterRig& rig);
  // Jobs the handler itself starts once its box is answered.
  int jobs;
};

// The window as the press found it, with a callback for whatever happens while any box is up.
class WhileADialogOrBoxIsOpen : public ::testing::TestWithParam<OpenModalCase> {
 protected:
  // The existing a.mp3 is what makes the ReplaceQuestion case ask: a.wav in the Music folder would
  // be converted onto it.
  void SetUp() override {
    rig.ClickMode(GetParam().modeButton);
    rig.fileSystem.Add(L"C:\\Music\\a.wav");
    rig.fileSystem.Add(L"C:\\Out\\a.mp3");
    rig.Type(L"C:\\in.wav", L"C:\\out.mp3");
  }
  // The same callback goes to all four hooks, so a test need not know which kind of dialog or box
  // its case opens.
  void WhileShown(const std::function<void()>& during) {
    rig.files.duringChoose = during;
    rig.tracks.duringPick = during;
    rig.boxes.duringShow = during;
    rig.boxes.duringAsk = during;
  }
  ConverterRig rig;
};

// The modal loop of a dialog or message box still delivers clicks that other programs send or
// post to the window.
TEST_P(WhileADialogOrBoxIsOpen, NoJobStartsAndModeRateAndPathsStay) {
  const OpenModalCase& c = GetParam();
  // Taken after SetUp has chosen the mode and before anything opens, so these are the values the
  // clicks must leave alone.
  const int mode = rig.logic.m_nMode;
  const std::set<int> checked = rig.view.checked;
  int clicks = 0;
  auto otherProgramClicks = [&] {
    if (clicks++ > 0) return;  // a second dialog or box opened inside the first
    rig.logic.OnConvert();
    // The radio takes its check before the handler runs, as an automatic radio does. A handler
    // that refuses the click must therefore also put the old checks back, or the comparison of the
    // checks below fails.
    rig.view.ClickRadio(IDC_IMAGE_MODE);
    rig.logic.OnMode(kModeImage);
    rig.view.ClickRadio(IDC_RATE_16K);
    rig.logic.OnRate16K();
    rig.logic.OnBrowseInput();
    rig.logic.OnBrowseOutput();
    rig.logic.OnPlayOutput();
    rig.logic.OnAbout();
  };
  WhileShown(otherProgramClicks);
  // With these answers the outer dialog ends with a choice, so its own handler completes normally
  // after the clicks.
  rig.files.answer = L"C:\\chosen.wav";
  rig.tracks.track = L"D:\\Track02";

  c.open(rig);
  // A count of 0 would mean the case never opened anything, and the checks below would then prove
  // nothing.
  ASSERT_EQ(clicks, 1) << "a second dialog or box opened inside the first";
  // For ReplaceQuestion the expected 1 is the job of the outer press itself, which is answered
  // after the clicks.
  EXPECT_EQ(rig.jobs.started, c.jobs) << "Convert started a job while the first press was still deciding";
  EXPECT_EQ(rig.logic.m_nMode, mode);
  EXPECT_EQ(rig.view.checked, checked);
  // Only the refused value is excluded, because the CD and image cases never set a rate
  // themselves.
  EXPECT_NE(rig.logic.m_nSampleRate, kRate16K);

  // Once the dialog has closed, the window takes clicks again.
  if (c.jobs == 0) {
    // The case may have left a chosen file or an empty input in the boxes, so both paths are set
    // again. The output does not exist in the fake file system, so no question comes up.
    rig.Type(L"C:\\in.wav", L"C:\\out.mp3");
    rig.boxes.duringShow = nullptr;
    rig.logic.OnConvert();
    EXPECT_EQ(rig.jobs.started, 1);
  }
}

// Ending the window under the box would let the handler that showed it run on, and a Convert
// would start a job for a window that is gone.
TEST_P(WhileADialogOrBoxIsOpen, ACloseWaitsForItThenEndsTheWindowWithNoJob) {
  const OpenModalCase& c = GetParam();
  int shown = 0;
  auto otherProgramCloses = [&] {
    ++shown;
    // The close box first, then Exit: the first close asked gives the window's result.
    EXPECT_FALSE(rig.logic.OnCancel());
    // False means the window has not ended yet; the close is remembered and carried out once the
    // box is down.
    EXPECT_FALSE(rig.logic.OnExit());
    EXPECT_FALSE(rig.Has("EndDialog 2")) << "the window ended under the box";
  };
  WhileShown(otherProgramCloses);

  c.open(rig);
  ASSERT_EQ(shown, 1);
  // Counts by prefix so that a second EndDialog with another result is caught too; the next check
  // then pins which result was used.
  EXPECT_EQ(std::count_if(rig.events.begin(), rig.events.end(),
                          [](const std::string& e) { return e.rfind("EndDialog", 0) == 0; }),
            1);
  EXPECT_TRUE(rig.Has("EndDialog 2"));
  // This holds for ReplaceQuestion as well, whose press would start one job if no close had come
  // in.
  EXPECT_EQ(rig.jobs.started, 0);
  // A Convert that arrives before the window is gone starts nothing.
  rig.logic.OnConvert();
  EXPECT_EQ(rig.jobs.started, 0);
  // The late Convert must not open a box either, which it otherwise would in the MissingInput
  // case, where the input is still empty.
  EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modals, WhileADialogOrBoxIsOpen,
    ::testing::Values(
        OpenModalCase{"MediaInput", IDC_MEDIA_MODE, [](ConverterRig& rig) { rig.logic.OnBrowseInput(); }, 0},
        OpenModalCase{"MediaOutput", IDC_MEDIA_MODE, [](ConverterRig& rig) { rig.logic.OnBrowseOutput(); }, 0},
        OpenModalCase{"CdTrack", IDC_CD_MODE, [](ConverterRig& rig) { rig.logic.OnBrowseInput(); }, 0},
        OpenModalCase{"CdOutput", IDC_CD_MODE, [](ConverterRig& rig) { rig.logic.OnBrowseOutput(); }, 0},
        OpenModalCase{"ReplaceQuestion", IDC_MEDIA_MODE,
                      [](ConverterRig& rig) {
                        // A folder and a *.mp3 pattern make a batch: a.wav maps to C:\Out\a.mp3,
                        // which SetUp added, so Convert has to ask.
                        rig.Type(L"C:\\Music", L"C:\\Out\\*.mp3");
                        rig.logic.OnConvert();
                      },
                      1},
        OpenModalCase{"MissingInput", IDC_MEDIA_MODE,
                      [](ConverterRig& rig) {
                        rig.Type(L"", L"C:\\out.mp3");
                        rig.logic.OnConvert();
                      },
                      0},
        OpenModalCase{"NothingPlays", IDC_MEDIA_MODE,
                      [](ConverterRig& rig) {
                        // The refusal by the shell is what brings up the message box.
                        rig.shell.opens = false;
                        rig.logic.OnPlayInput();
                      },
                      0},
        OpenModalCase{"About", IDC_IMAGE_MODE, [](ConverterRig& rig) { rig.logic.OnAbout(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The question keeps its own press's answer: the batch it asked about is the one that runs.
TEST(ConverterWindow, AConvertSentWhileTheReplaceQuestionIsUpAsksNothingMoreAndStartsOneJob) {
  ConverterRig rig;
  rig.ClickMode(IDC_MEDIA_MODE);
  // Of the two inputs only a.wav has an existing output, so the answer No leaves exactly b.wav to
  // convert.
  for (const wchar_t* path : {L"C:\\Music\\a.wav", L"C:\\Music\\b.wav", L"C:\\Out\\a.mp3"}) rig.fileSystem.Add(path);
  rig.Type(L"C:\\Music", L"C:\\Out\\*.mp3");
  rig.boxes.answer = Answer::No;
  bool pressed = false;
  rig.boxes.duringAsk = [&] {
    // exchange returns false only the first time. Should a second question open, it sends no
    // further Convert, so the test fails on the count below and does not recurse without end.
    if (!std::exchange(pressed, true)) rig.logic.OnConvert();
  };
  rig.logic.OnConvert();
  EXPECT_EQ(std::count_if(rig.events.begin(), rig.events.end(), [](const std::string& e) { return e.rfind("Ask", 0) == 0; }), 1)
      << "a second question opened inside the first";
  ASSERT_EQ(rig.jobs.started, 1);
  // The converter sees its inputs only now; until this call the job is merely pending.
  rig.jobs.RunPending();
  EXPECT_EQ(rig.converter.inputs, std::vector<std::string>{"C:\\Music\\b.wav"});
}

TEST(ConverterWindow, ADroppedFileFillsItsBoxAndPathAsBrowseWould) {
  ConverterRig rig;
  rig.ClickMode(IDC_IMAGE_MODE);
  // In image mode a drop outside both boxes counts as a drop on the input box.
  rig.logic.OnDropFiles(DropSpot::Elsewhere, {{L"C:\\in.png", false}});
  rig.logic.OnDropFiles(DropSpot::OutputBox, {{L"C:\\out.jpg", false}});
  EXPECT_EQ(rig.view.ItemText(IDC_INPUT_PATH), L"C:\\in.png");
  EXPECT_EQ(rig.logic.m_strInputPath, L"C:\\in.png");
  EXPECT_EQ(rig.view.ItemText(IDC_OUTPUT_PATH), L"C:\\out.jpg");
  EXPECT_EQ(rig.logic.m_strOutputPath, L"C:\\out.jpg");
  EXPECT_TRUE(rig.view.lines.empty());

  // Several files fill the input box with their quoted list, as Browse does.
  rig.logic.OnDropFiles(DropSpot::InputBox, {{L"C:\\a.png", false}, {L"C:\\b.png", false}});
  EXPECT_EQ(rig.view.ItemText(IDC_INPUT_PATH), L"\"C:\\a.png\" \"C:\\b.png\"");
  EXPECT_EQ(rig.logic.m_strInputPath, L"\"C:\\a.png\" \"C:\\b.png\"");

  // A refused drop changes nothing and says why in one line.
  rig.logic.OnDropFiles(DropSpot::OutputBox, {{L"C:\\a.png", false}, {L"C:\\b.png", false}});
  EXPECT_EQ(rig.view.ItemText(IDC_OUTPUT_PATH), L"C:\\out.jpg");
  EXPECT_EQ(rig.logic.m_strOutputPath, L"C:\\out.jpg");
  ASSERT_EQ(rig.view.lines.size(), 1u);
  EXPECT_EQ(rig.view.lines[0].rfind(L"The output box takes one file or folder", 0), 0u);
}

// Save As asks before its file is replaced and a typed path is named on purpose; a file dropped
// on the output box gets the same question as the outputs of a batch.
TEST(ConverterWindow, AnExistingOutputDroppedOnTheOutputBoxIsReplacedOnlyAfterYes) {
  // How the output path gets into its box. A plain Drop is the only way that leads to the
  // question.
  enum class Fill { Drop, DropThenBrowse, DropThenType, Type };
  struct Case {
    const char* name;
    int modeButton;
    Fill fill;
    const wchar_t* output;
    Answer answer;
    // Whether the question appears. Cases that are not asked carry the answer No, so a job that
    // starts anyway shows the answer was not used.
    bool asked;
    bool converts;
    // Set for No, which reports in the list that every output was kept; Cancel must not leave that
    // line.
    bool keptLine;
  };
  // The check uses the finished output name: in CD mode "song" is looked up as song.mp3, in image
  // mode "photo" as photo.jpg, and both exist.
  const Case cases[] = {
      {"yes", IDC_MEDIA_MODE, Fill::Drop, L"C:\\Out\\song.mp3", Answer::Yes, true, true, false},
      {"no", IDC_MEDIA_MODE, Fill::Drop, L"C:\\Out\\song.mp3", Answer::No, true, false, true},
      {"cancel", IDC_MEDIA_MODE, Fill::Drop, L"C:\\Out\\song.mp3", Answer::Cancel, true, false, false},
      {"cd adds .mp3", IDC_CD_MODE, Fill::Drop, L"C:\\Out\\song", Answer::No, true, false, true},
      {"image adds .jpg", IDC_IMAGE_MODE, Fill::Drop, L"C:\\Out\\photo", Answer::No, true, false, true},
      {"not there yet", IDC_MEDIA_MODE, Fill::Drop, L"C:\\Out\\new.mp3", Answer::No, false, true, false},
      {"save as asked", IDC_MEDIA_MODE, Fill::DropThenBrowse, L"C:\\Out\\song.mp3", Answer::No, false, true, false},
      {"typed over", IDC_MEDIA_MODE, Fill::DropThenType, L"C:\\Out\\song.mp3", Answer::No, false, true, false},
      {"typed", IDC_MEDIA_MODE, Fill::Type, L"C:\\Out\\song.mp3", Answer::No, false, true, false},
  };
  for (const Case& c : cases) {
    ConverterRig rig;
    for (const wchar_t* path : {L"C:\\Out\\song.mp3", L"C:\\Out\\photo.jpg", L"C:\\Out\\other.mp3"})
      rig.fileSystem.Add(path);
    rig.ClickMode(c.modeButton);
    rig.Type(c.modeButton == IDC_CD_MODE ? L"D:\\Track01" : L"C:\\in.wav", L"");
    if (c.fill == Fill::Type) rig.view.SetItemText(IDC_OUTPUT_PATH, c.output);
    else rig.logic.OnDropFiles(DropSpot::OutputBox, {{c.output, false}});
    // Browse returns the very path that was dropped, so the path alone cannot decide; choosing it
    // in the dialog must end the drop's claim on it.
    if (c.fill == Fill::DropThenBrowse) {
      rig.files.answer = c.output;
      rig.logic.OnBrowseOutput();
    }
    // Another path is typed and converted in between, then the dropped path is typed back. The
    // question must not return just because the text matches the old drop.
    if (c.fill == Fill::DropThenType) {
      rig.view.SetItemText(IDC_OUTPUT_PATH, L"C:\\Out\\other.mp3");
      rig.logic.OnConvert();
      // The first job has to finish, including what it left for the window's thread, before the
      // next Convert. Clearing the events then keeps its records out of the check for the
      // question.
      rig.jobs.RunPending();
      rig.view.RunLaterTasks();
      rig.view.SetItemText(IDC_OUTPUT_PATH, c.output);
      rig.events.clear();
    }
    rig.boxes.answer = c.answer;
    rig.logic.OnConvert();
    EXPECT_EQ(rig.Has("Ask Orvina The output already exists. Replace it?"), c.asked) << c.name;
    // The job is never run here; a pending body is enough to show that Convert went ahead.
    EXPECT_EQ(rig.jobs.pending != nullptr, c.converts) << c.name;
    EXPECT_EQ(rig.view.lines == std::deque<std::wstring>{kEveryOutputKept}, c.keptLine) << c.name;
  }
}

TEST(ConverterWindow, ADropWhileABrowseDialogIsOpenChangesNothing) {
  ConverterRig rig;
  rig.ClickMode(IDC_MEDIA_MODE);
  // The drop aims at the output box while the input's dialog is open, and that dialog is
  // cancelled, so only the drop could change the output text.
  rig.files.duringChoose = [&] { rig.logic.OnDropFiles(DropSpot::OutputBox, {{L"C:\\dropped.mp3", false}}); };
  rig.view.SetItemText(IDC_OUTPUT_PATH, L"C:\\typed.mp3");
  rig.logic.OnBrowseInput();
  EXPECT_EQ(rig.view.ItemText(IDC_OUTPUT_PATH), L"C:\\typed.mp3");
  EXPECT_EQ(rig.view.lines, std::deque<std::wstring>{kDropDuringModal});
}

TEST(ConverterWindow, PlayOpensTheEditBoxTextAndReportsAFileNobodyOpens) {
  ConverterRig rig;
  rig.ClickMode(IDC_MEDIA_MODE);
  rig.logic.OnPlayInput();  // empty box: nothing
  rig.Type(L"C:\\a.wav", L"C:\\b.mp3");
  rig.logic.OnPlayInput();
  rig.shell.opens = false;
  rig.logic.OnPlayOutput();
  // The empty press leaves no entry, while b.mp3 is listed because the shell was asked for it even
  // though nothing opened it.
  EXPECT_EQ(rig.shell.opened, (std::vector<std::wstring>{L"C:\\a.wav", L"C:\\b.mp3"}));
  EXPECT_EQ(rig.events, Events{"Box Orvina ! Can't find program to display this file"});
}

TEST(ConverterWindow, PlayOnTheInputDoesNothingInCdModeButPlayOnTheOutputWorks) {
  ConverterRig rig;
  rig.ClickMode(IDC_CD_MODE);
  rig.Type(L"D:\\Track01", L"C:\\b.mp3");
  rig.logic.OnPlayInput();
  rig.logic.OnPlayOutput();
  EXPECT_EQ(rig.shell.opened, std::vector<std::wstring>{L"C:\\b.mp3"});
}

TEST(ConverterWindow, AboutAndHelp) {
  ConverterRig rig;
  rig.logic.OnAbout();
  rig.logic.OnHelp();
  // Help must add no box of its own, so About's is the single event.
  ASSERT_EQ(rig.events.size(), 1u);
  EXPECT_EQ(rig.events[0],
            "Box About - File Name : PMP Orvina Tool\nCopyright (C) 2004 Orvina Team\nVersion : V0.3.2\n"
            "Date : 2004-12-17");
  // The help file is looked for in the folder of the program, not in the current directory.
  EXPECT_EQ(rig.shell.help, std::vector<std::wstring>{L"C:\\Program Files\\PMP\\Help.chm"});
}

TEST(ConverterWindow, ExitStoresTheEditBoxesAndEnds) {
  ConverterRig rig;
  rig.ClickMode(IDC_IMAGE_MODE);
  rig.Type(L"in.bmp", L"out");
  // True means the window may end at once, unlike the false returned while a box is up.
  EXPECT_TRUE(rig.logic.OnExit());
  EXPECT_EQ(rig.logic.m_strInputPath, L"in.bmp");
  EXPECT_EQ(rig.logic.m_strOutputPath, L"out");
  EXPECT_TRUE(rig.logic.OnCancel());
}

TEST(ConverterWindow, AddInfoLineKeepsAtMost32000LinesAndTheNewestInView) {
  ConverterRig rig;
  // Fills the list exactly to its limit, so one more line must push out the oldest, "0", and leave
  // "1" in front.
  for (int i = 0; i < 32000; ++i) rig.view.lines.push_back(std::to_wstring(i));
  rig.logic.AddInfoLine(L"new");
  ASSERT_EQ(rig.view.lines.size(), 32000u);
  EXPECT_EQ(rig.view.lines.front(), L"1");
  EXPECT_EQ(rig.view.lines.back(), L"new");
  // The index of the last of 32000 lines, counted from 0.
  EXPECT_EQ(rig.view.topLine, 31999);
  EXPECT_EQ(rig.view.repaints, 1);
}

}  // namespace
