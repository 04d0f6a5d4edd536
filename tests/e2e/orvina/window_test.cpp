/*
 * Checks the main window of the test build from outside: which controls each mode enables, what
 * the boxes hold, which message boxes appear and what closes the program. Cases start the program
 * afresh, and most choose a mode first, because before that nearly all controls are disabled.
 * Presses that open a modal box or end the program are posted, since a sent click would wait for
 * the handler to finish. After such a press the case waits for the box or for the changed text
 * before it checks.
 */
#include <set>

#include "orvina_session.h"

namespace e2e {
namespace {

const int kAllControls[] = {IDC_MEDIA_MODE,   IDC_CD_MODE,     IDC_IMAGE_MODE,  IDC_RATE_8K,      IDC_RATE_16K,
                            IDC_INPUT_PATH,   IDC_OUTPUT_PATH, IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT, IDC_PLAY_INPUT,
                            IDC_PLAY_OUTPUT,  IDC_INFO_LIST,   IDC_CONVERT,     IDC_STOP,         IDC_EXIT,
                            IDC_ABOUT,        IDC_HELP_BUTTON};
const int kRadios[] = {IDC_MEDIA_MODE, IDC_CD_MODE, IDC_IMAGE_MODE, IDC_RATE_8K, IDC_RATE_16K};

using Ids = std::set<int>;

// Both sets are complete statements: a control not listed as disabled must be enabled, and a radio
// not listed as checked must be clear. A control added to the window is covered only once it is in
// the arrays above.
void ExpectState(HWND window, const Ids& disabled, const Ids& checked) {
  for (int id : kAllControls) EXPECT_EQ(IsEnabled(window, id), disabled.count(id) == 0) << "enabled " << id;
  for (int id : kRadios) EXPECT_EQ(IsChecked(window, id), checked.count(id) == 1) << "checked " << id;
}

const Ids kRates = {IDC_RATE_8K, IDC_RATE_16K};

using ConverterWindow = OrvinaSession;

TEST_F(ConverterWindow, StartsWithOnlyTheModesAboutAndHelpEnabledAndNothingChecked) {
  Start();
  EXPECT_EQ(Text(window), kOrvinaCaption);
  EXPECT_EQ(ItemText(window, IDC_EXIT), L"Exit");
  ExpectState(window,
              {IDC_RATE_8K, IDC_RATE_16K, IDC_INPUT_PATH, IDC_OUTPUT_PATH, IDC_BROWSE_INPUT, IDC_BROWSE_OUTPUT,
               IDC_PLAY_INPUT, IDC_PLAY_OUTPUT, IDC_INFO_LIST, IDC_CONVERT, IDC_STOP, IDC_EXIT},
              {});
}

TEST_F(ConverterWindow, EachModeSetsItsRowOfTheStateTable) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  ExpectState(window, {}, {IDC_MEDIA_MODE, IDC_RATE_8K});
  ASSERT_TRUE(Click(window, IDC_RATE_16K));
  ExpectState(window, {}, {IDC_MEDIA_MODE, IDC_RATE_16K});

  // The typed letters are there to be lost: changing the mode must empty both boxes.
  Type(L"a", L"b");
  ChooseMode(IDC_CD_MODE);
  // The rate radios are disabled outside media mode but keep their mark, here 16K from the click
  // above.
  ExpectState(window, kRates, {IDC_CD_MODE, IDC_RATE_16K});
  EXPECT_EQ(ItemText(window, IDC_INPUT_PATH), L"");
  EXPECT_EQ(ItemText(window, IDC_OUTPUT_PATH), L"");

  ChooseMode(IDC_IMAGE_MODE);
  ExpectState(window, kRates, {IDC_IMAGE_MODE, IDC_RATE_16K});
  // Returning to media mode does not bring the 16K choice back; it starts again at 8K.
  ChooseMode(IDC_MEDIA_MODE);
  ExpectState(window, {}, {IDC_MEDIA_MODE, IDC_RATE_8K});
}

TEST_F(ConverterWindow, BrowsePutsTheChosenFilesIntoTheBoxes) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  // The open dialog is given a file that exists, while new.mp3 below is never created, as an
  // output may be a new name.
  folder.WriteText(L"song.wav", "RIFF");
  PostClick(window, IDC_BROWSE_INPUT);
  HWND open = app.WaitForOwnedDialog(window);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(ChooseInFileDialog(open, folder.File(L"song.wav")));
  // The press is still being handled when the file dialog closes, so the text may arrive a moment
  // later and has to be waited for.
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_INPUT_PATH) == folder.File(L"song.wav"); }));

  PostClick(window, IDC_BROWSE_OUTPUT);
  HWND save = app.WaitForOwnedDialog(window);
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(ChooseInFileDialog(save, folder.File(L"new.mp3")));
  EXPECT_TRUE(WaitFor([&] { return ItemText(window, IDC_OUTPUT_PATH) == folder.File(L"new.mp3"); }));
}

TEST_F(ConverterWindow, AboutShowsFourLinesWithoutAnIcon) {
  Start();
  PostClick(window, IDC_ABOUT);
  HWND box = WaitForBox(L"About");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box),
            L"File Name : PMP Orvina Tool\nCopyright (C) 2004 Orvina Team\nVersion : V0.3.2\nDate : 2004-12-17");
  EXPECT_FALSE(HasIcon(box));
  ASSERT_TRUE(Click(box, IDOK));
}

TEST_F(ConverterWindow, SystemMenuCommand16OpensTheAboutDialog) {
  Start();
  // The system menu opens a real dialog captioned "About Orvina", separate from the button's
  // message box captioned "About".
  PostSysCommand(window, IDM_ABOUTBOX);
  HWND about = app.WaitForOwnedDialog(window, L"About Orvina");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(Click(about, IDOK));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  EXPECT_TRUE(app.Running());
}

TEST_F(ConverterWindow, PlayingAFileNobodyCanOpenShowsTheStandardMessage) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  // The input stays empty and the output names a file that was never made, so the message can only
  // come from the output box's path.
  Type(L"", folder.File(L"missing.wav"));
  PostClick(window, IDC_PLAY_OUTPUT);
  HWND box = WaitForBox(L"Orvina");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"Can't find program to display this file");
  EXPECT_TRUE(HasIcon(box));
  ASSERT_TRUE(Click(box, IDOK));
}

TEST_F(ConverterWindow, ConvertWithEmptyBoxesAsksForTheInputOnly) {
  Start();
  ChooseMode(IDC_IMAGE_MODE);
  PostClick(window, IDC_CONVERT);
  HWND box = WaitForBox(L"Orvina");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"Must supply input file!");
  ASSERT_TRUE(Click(box, IDOK));
  // Both boxes are empty, but a second question about the output would keep a dialog open and fail
  // this wait. The missing log then shows that the converter was never called.
  ASSERT_TRUE(WaitFor([&] { return OwnedDialogs(window).empty(); }));
  EXPECT_FALSE(folder.Exists(L"ConverterCalls.log"));
}

TEST_F(ConverterWindow, HelpAndF1WithoutHelpFileBreakNothing) {
  Start();
  ASSERT_TRUE(Click(window, IDC_HELP_BUTTON));
  // WM_HELP is what Windows sends a window when F1 is pressed.
  PostMessageW(window, WM_HELP, 0, 0);
  ASSERT_TRUE(Click(window, IDC_HELP_BUTTON));
  ChooseMode(IDC_MEDIA_MODE);
  EXPECT_TRUE(app.Running());
  EXPECT_TRUE(IsChecked(window, IDC_MEDIA_MODE));
}

TEST_F(ConverterWindow, EscapeClosesTheWindowBeforeAnyModeAndEnterDoesNot) {
  Start();
  // A dialog receives Enter as the command IDOK and Escape as IDCANCEL, so posting these commands
  // stands for the keys.
  PostCommand(window, IDOK, BN_CLICKED);
  ChooseMode(IDC_CD_MODE);  // handled after the posted Enter
  EXPECT_TRUE(app.Running());
  PostCommand(window, IDCANCEL, BN_CLICKED);
  EXPECT_TRUE(app.WaitForExit());
}

TEST_F(ConverterWindow, ExitEndsTheProgramOnceAModeIsChosen) {
  Start();
  ChooseMode(IDC_MEDIA_MODE);
  PostClick(window, IDC_EXIT);
  EXPECT_TRUE(app.WaitForExit());
}

}  // namespace
}  // namespace e2e
