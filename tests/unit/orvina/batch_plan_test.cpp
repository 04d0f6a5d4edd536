/*
 * Checks how the text of the input and output boxes becomes a list of files to convert, or a
 * sentence that says why not. A fixture holds a fake file system and a fake disc, so no file is
 * converted here: tables of box texts go through expansion or planning, and the resulting paths,
 * flags and sentences are compared exactly. Expansion answers what the input box names; planning
 * adds the output names, the clashes, the outputs that already exist and the files left out. The
 * closing test covers the lines that report a batch's progress and result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "doubles/cd/fake_cd_device.h"
#include "doubles/files/fake_file_system.h"
#include "orvina/batch/batch_inputs.h"
#include "orvina/batch/batch_lines.h"
#include "orvina/batch/batch_plan.h"
#include "orvina/rules/modes.h"
#include "tests/unit/orvina/fakes/events.h"

namespace {

using Paths = std::vector<std::wstring>;

// GoogleTest builds a new fixture for each test, so files, aliases and disc changes made in one
// test never reach another.
class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names are added out of order and with mixed case, so a sorted result cannot come from
    // the order of adding. The file under Sub is there to be missed by a folder or pattern on
    // C:\Music.
    for (const wchar_t* name : {L"10 Ten.wav", L"2 Two.WAV", L"1 One.aiff", L"cover.jpg", L"notes.txt", L"03-x.wav",
                                L"Sub\\deep.wav"})
      files.Add(std::wstring(L"C:\\Music\\") + name);
    files.Add(L"C:\\Docs\\readme.txt");
    files.Add(L"C:\\Pics\\b.PNG");
    files.Add(L"C:\\Pics\\a.bmp");
    // Shares its base name with a.bmp, so a.* yields two inputs that want the same output name.
    files.Add(L"C:\\Pics\\a.wav");
    files.Add(L"E:\\root.mp3");
    files.Add(L"C:\\Phone\\IMG_0001.HEIC");
    files.Add(L"C:\\Phone\\clip.webm");
    // A folder that exists but holds nothing: a valid output folder, and an input that matches no
    // file.
    files.AddFolder(L"C:\\Out");
  }
  // The current members are passed at each call, so a test may add files or replace the disc first
  // and then expand again.
  InputFiles Expand(int mode, const std::wstring& box) { return ExpandInput(box, mode, files, disc); }
  BatchPlan Plan(int mode, const std::wstring& input, const std::wstring& output) {
    return PlanBatch(input, output, mode, files, disc);
  }

  FakeFileSystem files;
  // Tracks 1 to 12 with a data track at the end, so tracks 1 to 11 are the ones that can be
  // converted.
  CdromToc disc = MakeFakeToc(1, 12, true);
};

// Results are ordered by the value of leading numbers: 2 comes before 03, and 03 before 10, where
// plain character order would put 03 first and 2 last. The folder part keeps the spelling of the
// box, so c:\music gives c:\music\1 One.aiff, while the file part keeps its own case. A list in
// quotes is sorted too, not left in the order it was written.
TEST_F(Batch, ExpandsPatternsFoldersListsAndTracks) {
  const struct {
    int mode;
    const wchar_t* box;
    Paths paths;
  } cases[] = {
      // Folders keep only the mode's input types and never look into subfolders.
      {kModeMedia, L"C:\\Music",
       {L"C:\\Music\\1 One.aiff", L"C:\\Music\\2 Two.WAV", L"C:\\Music\\03-x.wav", L"C:\\Music\\10 Ten.wav"}},
      {kModeMedia, L"c:\\music\\",
       {L"c:\\music\\1 One.aiff", L"c:\\music\\2 Two.WAV", L"c:\\music\\03-x.wav", L"c:\\music\\10 Ten.wav"}},
      {kModeImage, L"C:\\Music\\", {L"C:\\Music\\cover.jpg"}},
      {kModeImage, L"C:\\Pics", {L"C:\\Pics\\a.bmp", L"C:\\Pics\\b.PNG"}},
      {kModeMedia, L"E:\\", {L"E:\\root.mp3"}},
      {kModeImage, L"C:\\Phone", {L"C:\\Phone\\IMG_0001.HEIC"}},
      {kModeMedia, L"C:\\Phone", {L"C:\\Phone\\clip.webm"}},
      // A pattern takes what it names, whatever the type.
      {kModeMedia, L"C:\\Music\\*.wav", {L"C:\\Music\\2 Two.WAV", L"C:\\Music\\03-x.wav", L"C:\\Music\\10 Ten.wav"}},
      {kModeMedia, L"C:\\Music\\0?-*.wav", {L"C:\\Music\\03-x.wav"}},
      {kModeMedia, L"C:\\Music\\*o*.*", {L"C:\\Music\\1 One.aiff", L"C:\\Music\\2 Two.WAV", L"C:\\Music\\cover.jpg", L"C:\\Music\\notes.txt"}},
      {kModeImage, L"C:\\Pics\\a.*", {L"C:\\Pics\\a.bmp", L"C:\\Pics\\a.wav"}},
      // A list as the file dialog writes it.
      {kModeMedia, L"\"C:\\Pics\\a.wav\" \"C:\\Music\\03-x.wav\"", {L"C:\\Music\\03-x.wav", L"C:\\Pics\\a.wav"}},
      // The disc has twelve tracks; the last one holds data.
      {kModeCd, L"D:\\Track0?", {L"D:\\Track01", L"D:\\Track02", L"D:\\Track03", L"D:\\Track04", L"D:\\Track05",
                                 L"D:\\Track06", L"D:\\Track07", L"D:\\Track08", L"D:\\Track09"}},
      {kModeCd, L"D:\\Track1*", {L"D:\\Track10", L"D:\\Track11"}},
      {kModeCd, L"D:\\*3", {L"D:\\Track03"}},
  };
  for (const auto& c : cases) {
    const InputFiles expanded = Expand(c.mode, c.box);
    EXPECT_EQ(expanded.paths, c.paths) << c.box;
    // False means the box was expanded rather than taken as one literal path. Together with an
    // empty unmatched text, it shows that each part of the box found something.
    EXPECT_FALSE(expanded.typedFile) << c.box;
    EXPECT_EQ(expanded.unmatched, L"") << c.box;
  }
  // The bare drive stands for the whole disc: twelve tracks less the data track.
  EXPECT_EQ(Expand(kModeCd, L"D:\\").paths.size(), 11u);
}

// The unmatched text repeats the part of the box that found nothing, with its spelling and
// trailing backslash. In a quoted list that is the one missing name, not the whole box, and the
// missing name empties the result although a.wav beside it exists.
TEST_F(Batch, SaysWhatMatchedNothing) {
  const struct {
    int mode;
    const wchar_t* box;
    // Null marks a row whose box is a literal path, where typedFile is checked instead.
    const wchar_t* unmatched;
  } cases[] = {
      {kModeMedia, L"C:\\Music\\*.ogg", L"C:\\Music\\*.ogg"},
      {kModeMedia, L"C:\\Nowhere\\*.wav", L"C:\\Nowhere\\*.wav"},
      {kModeMedia, L"C:\\Docs", L"C:\\Docs"},  // a folder with no media file
      {kModeImage, L"C:\\Out\\", L"C:\\Out\\"},
      {kModeMedia, L"\"C:\\Pics\\a.wav\" \"C:\\Pics\\gone.wav\"", L"C:\\Pics\\gone.wav"},
      {kModeCd, L"D:\\Track2?", L"D:\\Track2?"},
      {kModeCd, L"D:\\Track12", nullptr},  // a track typed as today is not looked up
  };
  for (const auto& c : cases) {
    const InputFiles expanded = Expand(c.mode, c.box);
    // The continue also keeps the null pointer away from the string comparison below, which would
    // read through it.
    if (!c.unmatched) {
      EXPECT_TRUE(expanded.typedFile) << c.box;
      continue;
    }
    EXPECT_EQ(expanded.unmatched, c.unmatched) << c.box;
    EXPECT_TRUE(expanded.paths.empty()) << c.box;
  }
  // A table without tracks replaces the disc, so even the bare drive matches nothing. This comes
  // last because the rows above need the twelve tracks.
  disc = {};
  EXPECT_EQ(Expand(kModeCd, L"D:\\").unmatched, L"D:\\") << "no disc was read";
}

// The star takes the input's name without its extension, and a plain folder adds the type the mode
// writes, .mp3 or .jpg. With a pattern, the plan holds the filled-in text before the mode's own
// extension rule: small-* stays small-a, and *.wav in CD mode stays Track10.wav.
TEST_F(Batch, NamesEachOutputAfterItsInput) {
  const struct {
    int mode;
    const wchar_t* input;
    const wchar_t* output;
    Paths outputs;
  } cases[] = {
      {kModeMedia, L"C:\\Music\\0?-*.wav", L"C:\\Out\\*.mp3", {L"C:\\Out\\03-x.mp3"}},
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Out", {L"C:\\Out\\2 Two.mp3", L"C:\\Out\\03-x.mp3", L"C:\\Out\\10 Ten.mp3"}},
      {kModeImage, L"C:\\Pics", L"C:\\Out\\", {L"C:\\Out\\a.jpg", L"C:\\Out\\b.jpg"}},
      {kModeImage, L"C:\\Pics", L"C:\\Out\\small-*", {L"C:\\Out\\small-a", L"C:\\Out\\small-b"}},
      {kModeCd, L"D:\\Track1?", L"C:\\Out\\*.wav", {L"C:\\Out\\Track10.wav", L"C:\\Out\\Track11.wav"}},
      // Outputs may go beside their inputs; the list is fixed at the press.
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Music\\*.mp3", {L"C:\\Music\\2 Two.mp3", L"C:\\Music\\03-x.mp3", L"C:\\Music\\10 Ten.mp3"}},
      // One file to a folder is one job, named like a batch's first file.
      {kModeMedia, L"C:\\Pics\\a.wav", L"C:\\Out", {L"C:\\Out\\a.mp3"}},
      // A pattern that matches one file may still go to one file.
      {kModeMedia, L"C:\\Music\\0*.wav", L"C:\\Out\\x.mp3", {L"C:\\Out\\x.mp3"}},
  };
  for (const auto& c : cases) {
    const BatchPlan plan = Plan(c.mode, c.input, c.output);
    EXPECT_EQ(plan.refusal, L"") << c.input;
    // True also for the rows with a single file: a folder or pattern in either box makes a batch,
    // not the number of files.
    EXPECT_TRUE(plan.batch) << c.input;
    Paths outputs;
    // The whole list is compared at once, so a missing, extra or misplaced output fails as well as
    // a wrong name.
    for (const BatchFile& file : plan.files) outputs.push_back(file.output);
    EXPECT_EQ(outputs, c.outputs) << c.input;
  }
}

// With a literal path in each box nothing is looked up: the input's folder is not in the fake file
// system, yet there is no refusal. The output does exist there, which gives the check for an empty
// existing list its meaning.
TEST_F(Batch, AFileTypedIntoEachBoxIsOneJobAsBefore) {
  const BatchPlan plan = Plan(kModeMedia, L"C:\\nowhere\\in.wav", L"C:\\Music\\03-x.wav");
  EXPECT_FALSE(plan.batch);
  EXPECT_EQ(plan.refusal, L"");
  EXPECT_TRUE(plan.existing.empty()) << "the Save As dialog has asked already";
  // An assertion that stops the test, as the next line would otherwise index an empty vector.
  ASSERT_EQ(plan.files.size(), 1u);
  EXPECT_EQ(plan.files[0].output, L"C:\\Music\\03-x.wav");
}

TEST_F(Batch, RefusesABatchThatCannotRunBeforeAnythingRuns) {
  // Makes "2 Two.*" match an MP3 beside the WAV. Sent to C:\Music, both would be named 2 Two.mp3,
  // and the expected text shows that a file landing on itself is reported ahead of two inputs
  // sharing an output.
  files.Add(L"C:\\Music\\2 Two.mp3");
  // With x-*.mp3 as the output, a.wav becomes x-a.mp3, which is the other input of the same list.
  // Converting a.wav first would destroy that input before its turn.
  files.Add(L"C:\\Pics\\x-a.mp3");
  const struct {
    int mode;
    const wchar_t* input;
    const wchar_t* output;
    const wchar_t* refusal;
  } cases[] = {
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Out\\all.mp3",
       L"Several inputs need an output folder or a pattern such as C:\\Out\\*.mp3"},
      {kModeImage, L"C:\\Pics", L"C:\\Out\\all.jpg",
       L"Several inputs need an output folder or a pattern such as C:\\Out\\*.jpg"},
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Missing\\*.mp3", L"The output folder C:\\Missing does not exist."},
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Missing\\", L"The output folder C:\\Missing does not exist."},
      {kModeMedia, L"C:\\Pics\\a.*", L"C:\\Out\\*.mp3",
       L"C:\\Pics\\a.bmp and C:\\Pics\\a.wav would both be converted to C:\\Out\\a.mp3."},
      {kModeMedia, L"C:\\Music\\2 Two.*", L"C:\\Music", L"C:\\Music\\2 Two.mp3 would be converted onto itself."},
      {kModeMedia, L"\"C:\\Pics\\x-a.mp3\" \"C:\\Pics\\a.wav\"", L"C:\\Pics\\x-*.mp3",
       L"The output of C:\\Pics\\a.wav would replace the input C:\\Pics\\x-a.mp3."},
      // The mode's ".jpg" rule makes both outputs C:\Out\a.jpg.
      {kModeImage, L"C:\\Pics\\a.*", L"C:\\Out\\*",
       L"C:\\Pics\\a.bmp and C:\\Pics\\a.wav would both be converted to C:\\Out\\a.jpg."},
      {kModeMedia, L"C:\\Music\\*.ogg", L"C:\\Out", L"No file matches C:\\Music\\*.ogg."},
  };
  // Only the sentence is compared, so its wording, the example pattern for the mode and the folder
  // without its trailing backslash are all part of what is checked.
  for (const auto& c : cases) EXPECT_EQ(Plan(c.mode, c.input, c.output).refusal, c.refusal) << c.input;
}

TEST_F(Batch, CountsTheOutputsThatAlreadyExistAfterTheModesRule) {
  // The three files added here are outputs left from earlier. 10 TEN.MP3 differs in case from the
  // planned 10 Ten.mp3 and must still count as the same file.
  files.Add(L"C:\\Out\\03-x.mp3");
  files.Add(L"C:\\Out\\10 TEN.MP3");
  // In CD mode the planned Track10.wav is written as Track10.wav.mp3, so that is the name to look
  // for on the disk.
  files.Add(L"C:\\Out\\Track10.wav.mp3");
  // The numbers are zero-based positions in the plan's files. The inputs are 2 Two, 03-x and 10
  // Ten, in that order, and the last two have outputs already, hence 1 and 2.
  EXPECT_EQ(Plan(kModeMedia, L"C:\\Music\\*.wav", L"C:\\Out").existing, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(Plan(kModeCd, L"D:\\Track1?", L"C:\\Out\\*.wav").existing, std::vector<std::size_t>{0});
  // The first number decides between "exist" with "them" and "exists" with "it"; a total of one
  // drops the numbers altogether.
  EXPECT_EQ(ReplaceQuestion(4, 12), L"4 of the 12 outputs already exist. Replace them?");
  EXPECT_EQ(ReplaceQuestion(1, 12), L"1 of the 12 outputs already exists. Replace it?");
  EXPECT_EQ(ReplaceQuestion(1, 1), L"The output already exists. Replace it?");
}

// The folder of a user's album, reached through several spellings, as in a review of real use:
// an input that is not converted yet must never be an output.
TEST_F(Batch, RefusesAnOutputThatIsAnInputOrAnotherOutputHoweverTheNamesAreSpelled) {
  // Both folders get a pair in which x-*.mp3 turns a.wav into the name of the other input,
  // x-a.mp3.
  for (const wchar_t* folder : {L"C:\\work\\Album long", L"\\\\server\\music\\Album"})
    for (const wchar_t* name : {L"\\a.wav", L"\\x-a.mp3"}) files.Add(std::wstring(folder) + name);
  // The aliases give a second path to the same folder: another drive letter, a short folder name
  // and a drive for a network share. Comparing the paths as text would find them different and let
  // the input be overwritten.
  files.AddAlias(L"Z:\\work", L"C:\\work");
  files.AddAlias(L"C:\\work\\ALBUML~1", L"C:\\work\\Album long");
  files.AddAlias(L"M:\\", L"\\\\server\\music");
  // The two names differ in the case of an accented letter and in their type. Both outputs are
  // then one file, which a comparison that folds only the letters A to Z would miss.
  files.Add(L"C:\\Accents\\\u00C9t\u00E9.wav");
  files.Add(L"C:\\Accents\\\u00E9t\u00E9.aiff");
  files.Add(L"C:\\Pics\\x-\u00DCber.mp3");
  files.Add(L"C:\\Pics\\\u00FCber.wav");
  // The sentence names the input as the input box spells it, not through the alias in the output
  // box, so four rows can share it.
  const std::wstring replacesAlbum =
      L"The output of C:\\work\\Album long\\a.wav would replace the input C:\\work\\Album long\\x-a.mp3.";
  const struct {
    int mode;
    const wchar_t* input;
    const wchar_t* output;
    std::wstring refusal;
  } cases[] = {
      {kModeMedia, L"C:\\work\\Album long", L"Z:\\work\\Album long\\x-*.mp3", replacesAlbum},
      {kModeMedia, L"C:\\work\\Album long", L"C:\\work\\Album long\\.\\x-*.mp3", replacesAlbum},
      {kModeMedia, L"C:\\work\\Album long", L"C:\\work\\ALBUML~1\\x-*.mp3", replacesAlbum},
      {kModeMedia, L"C:\\work\\Album long", L"c:\\WORK\\album LONG\\x-*.mp3", replacesAlbum},
      {kModeMedia, L"\\\\server\\music\\Album", L"M:\\Album\\x-*.mp3",
       L"The output of \\\\server\\music\\Album\\a.wav would replace the input \\\\server\\music\\Album\\x-a.mp3."},
      {kModeMedia, L"C:\\Accents\\*.*", L"C:\\Out",
       L"C:\\Accents\\\u00E9t\u00E9.aiff and C:\\Accents\\\u00C9t\u00E9.wav would both be converted to C:\\Out\\\u00E9t\u00E9.mp3."},
      {kModeMedia, L"\"C:\\Pics\\x-\u00DCber.mp3\" \"C:\\Pics\\\u00FCber.wav\"", L"C:\\Pics\\x-*.mp3",
       L"The output of C:\\Pics\\\u00FCber.wav would replace the input C:\\Pics\\x-\u00DCber.mp3."},
      {kModeMedia, L"C:\\Pics\\x-\u00DCber.mp3", L"c:\\pics\\",
       L"C:\\Pics\\x-\u00DCber.mp3 would be converted onto itself."},
  };
  // Rows are labelled by their output, since the first four have the same input.
  for (const auto& c : cases) EXPECT_EQ(Plan(c.mode, c.input, c.output).refusal, c.refusal) << Narrow(c.output);
}

// Quotes around a single name are dropped and trailing blanks are trimmed, also inside the quotes:
// "C:\Pics\a.wav " still finds a.wav. In an output pattern, *.* does not copy the input's type;
// x-*.* turns b.PNG into x-b.jpg.
TEST_F(Batch, ReadsBoxesAsTheSystemReadsPathsAndPatterns) {
  const Paths music = {L"C:\\Music\\2 Two.mp3", L"C:\\Music\\03-x.mp3", L"C:\\Music\\10 Ten.mp3"};
  const Paths out = {L"C:\\Out\\2 Two.mp3", L"C:\\Out\\03-x.mp3", L"C:\\Out\\10 Ten.mp3"};
  // The folder holds an AIFF beside the WAVs.
  const Paths folderOut = {L"C:\\Out\\1 One.mp3", L"C:\\Out\\2 Two.mp3", L"C:\\Out\\03-x.mp3", L"C:\\Out\\10 Ten.mp3"};
  const struct {
    int mode;
    const wchar_t* input;
    const wchar_t* output;
    Paths outputs;
  } cases[] = {
      // "*.*" is each input's name with the type the mode writes.
      {kModeMedia, L"C:\\Music\\*.wav", L"C:\\Out\\*.*", out},
      {kModeImage, L"C:\\Pics", L"C:\\Out\\x-*.*", {L"C:\\Out\\x-a.jpg", L"C:\\Out\\x-b.jpg"}},
      // Trailing blanks and dots go, once, before the boxes are read.
      {kModeMedia, L"C:\\Music ", L"C:\\Out ", folderOut},
      {kModeMedia, L"C:\\Music\\*.wav  ", L"C:\\Out.", out},
      // One quoted folder, pattern or file is that folder, pattern or file.
      {kModeMedia, L"\"C:\\Music\"", L"\"C:\\Out\"", folderOut},
      {kModeMedia, L"\"C:\\Music\\*.wav\" ", L"\"C:\\Music\\*.mp3\"", music},
      {kModeMedia, L"\"C:\\Pics\\a.wav \"", L"C:\\Out", {L"C:\\Out\\a.mp3"}},
  };
  for (const auto& c : cases) {
    const BatchPlan plan = Plan(c.mode, c.input, c.output);
    EXPECT_EQ(plan.refusal, L"") << Narrow(c.input);
    Paths outputs;
    for (const BatchFile& file : plan.files) outputs.push_back(file.output);
    EXPECT_EQ(outputs, c.outputs) << Narrow(c.input);
  }
  // A file typed into each box is passed as typed but for trailing blanks; the mode's rule follows a dot.
  EXPECT_EQ(Plan(kModeImage, L"\"C:\\Pics\\a.bmp\"", L"C:\\out\\photo. ").files[0].output, L"C:\\out\\photo.");
  // The quotes are gone from the input as well, so later steps get a plain path.
  EXPECT_EQ(Plan(kModeImage, L"\"C:\\Pics\\a.bmp\"", L"C:\\out\\photo. ").files[0].input, L"C:\\Pics\\a.bmp");
  // Neither a trailing blank nor quotes turn a literal path into a batch.
  EXPECT_FALSE(Plan(kModeMedia, L"C:\\in.wav ", L"\"C:\\out.mp3\"").batch);
  EXPECT_EQ(Plan(kModeMedia, L"C:\\in.wav ", L"\"C:\\out.mp3\"").files[0].output, L"C:\\out.mp3");
}

// Only the star has a meaning in an output, so a question mark is refused, even for one literal
// input. The advice is built from the output's folder and the mode's type. For an open quote, the
// sentence gives the text after it, which tells the user which entry of a list to mend.
TEST_F(Batch, RefusesWhatNamesNoFileBeforeAnythingRuns) {
  const struct {
    int mode;
    const wchar_t* input;
    const wchar_t* output;
    const wchar_t* refusal;
  } cases[] = {
      {kModeMedia, L"C:\\Music", L"C:\\Out\\?-*.mp3",
       L"The output C:\\Out\\?-*.mp3 holds a ?, which names no file; use * for each input's name, as in C:\\Out\\*.mp3."},
      {kModeImage, L"C:\\Pics\\a.bmp", L"C:\\Out\\photo?.jpg",
       L"The output C:\\Out\\photo?.jpg holds a ?, which names no file; use * for each input's name, as in C:\\Out\\*.jpg."},
      {kModeMedia, L"\"C:\\Pics\\a.wav\" \"C:\\Music\\03-x.wav", L"C:\\Out",
       L"The quote before C:\\Music\\03-x.wav is never closed."},
      {kModeMedia, L"C:\\Music", L"\"C:\\Out", L"The quote before C:\\Out is never closed."},
      {kModeMedia, L"C:\\Music", L"\"C:\\Out\" \"C:\\Docs\"", L"The output box takes one file, folder or pattern."},
  };
  for (const auto& c : cases) EXPECT_EQ(Plan(c.mode, c.input, c.output).refusal, c.refusal) << Narrow(c.input);
}

TEST_F(Batch, LeavesOutTheFilesExplorerHidesAndCountsThem) {
  files.Add(L"E:\\Stick\\01 Song.mp3");
  // The second argument marks the file as hidden. The three hidden files have different types so
  // that the counts below can tell which of them a mode would have taken.
  files.Add(L"E:\\Stick\\._01 Song.mp3", true);
  files.Add(L"E:\\Stick\\desktop.ini", true);
  files.Add(L"E:\\Stick\\AlbumArtSmall.jpg", true);
  const BatchPlan folder = Plan(kModeMedia, L"E:\\Stick", L"C:\\Out");
  EXPECT_EQ(folder.files.size(), 1u);
  // The .ini and .jpg are not media, so a Media folder would not take them even if they were
  // shown, and they are not counted.
  EXPECT_EQ(folder.hiddenSkipped, 1u) << "only the hidden file a Media folder would take";
  const BatchPlan pattern = Plan(kModeMedia, L"E:\\Stick\\*", L"C:\\Out\\*.mp3");
  EXPECT_EQ(pattern.files.size(), 1u);
  // The pattern accepts all types, so the three hidden files all count as left out.
  EXPECT_EQ(pattern.hiddenSkipped, 3u);
  // Here the hidden .jpg is the one an Image folder would take, and the visible .mp3 is the other
  // type. The hidden .mp3 and .ini appear in neither count.
  EXPECT_EQ(Plan(kModeImage, L"E:\\Stick", L"C:\\Out").refusal,
            L"No file matches E:\\Stick. 1 hidden or system file was left out, as Explorer does not show them. "
            L"1 file of another type was left out: .mp3.");
  // A file chosen by name is taken, shown or not.
  EXPECT_EQ(Plan(kModeMedia, L"\"E:\\Stick\\._01 Song.mp3\" \"E:\\Stick\\01 Song.mp3\"", L"C:\\Out\\x-*.mp3").files.size(), 2u);
  EXPECT_EQ(HiddenFilesLine(2), L"2 hidden or system files were left out, as Explorer does not show them.");
}

TEST_F(Batch, NamesOnceEachTypeAFolderLeftOutAndStillTakesTheTypesThatFailWithAReason) {
  // Four of these are not media: info.NFO, notes.txt, README and side.nfo. The sentence counts
  // four files but names .NFO once, in the first spelling, and gives README as "no extension". The
  // accented name is expected first, as if it began with a plain e; by character code it would
  // come last.
  for (const wchar_t* name : {L"\u00E9t\u00E9.aiff", L"info.NFO", L"live.MTS", L"notes.txt", L"README", L"raw.yuv",
                              L"side.nfo", L"track.cda"})
    files.Add(std::wstring(L"E:\\Stick\\") + name);
  for (const wchar_t* name : {L"a.jpeg", L"b.tif", L"c.cut", L"d.txt"}) files.Add(std::wstring(L"E:\\Photos\\") + name);
  // Hidden and of another type: the Media folder row does not mention it, while the *.txt row,
  // which would take it, counts it.
  files.Add(L"E:\\Stick\\._hidden.txt", true);
  const struct {
    int mode;
    const wchar_t* box;
    Paths paths;
    // Whole sentences, as shown to the user, and not bare extensions.
    std::vector<std::wstring> leftOut;
  } cases[] = {
      {kModeMedia, L"E:\\Stick",
       {L"E:\\Stick\\\u00E9t\u00E9.aiff", L"E:\\Stick\\live.MTS", L"E:\\Stick\\raw.yuv", L"E:\\Stick\\track.cda"},
       {L"4 files of other types were left out: .NFO, .txt, no extension."}},
      {kModeImage, L"E:\\Photos\\", {L"E:\\Photos\\a.jpeg", L"E:\\Photos\\b.tif", L"E:\\Photos\\c.cut"},
       {L"1 file of another type was left out: .txt."}},
      // A pattern takes what it names, so it leaves out only what Explorer hides.
      {kModeMedia, L"E:\\Stick\\*.txt", {L"E:\\Stick\\notes.txt"},
       {L"1 hidden or system file was left out, as Explorer does not show them."}},
  };
  for (const auto& c : cases) {
    // The output folder exists, so a refusal could come only from the input box.
    const BatchPlan plan = Plan(c.mode, c.box, L"C:\\Out");
    EXPECT_EQ(plan.refusal, L"") << Narrow(c.box);
    Paths inputs;
    for (const BatchFile& file : plan.files) inputs.push_back(file.input);
    EXPECT_EQ(inputs, c.paths) << Narrow(c.box);
    EXPECT_EQ(plan.leftOut, c.leftOut) << Narrow(c.box);
  }
  // When nothing remains to convert, the sentence about the files left out is added to the
  // refusal, so the user learns why a folder that is not empty matched nothing.
  EXPECT_EQ(Plan(kModeImage, L"C:\\Docs", L"C:\\Out").refusal,
            L"No file matches C:\\Docs. 1 file of another type was left out: .txt.");
}

TEST(BatchLines, NameTheFileAndSumUpWithTheFailedAndSkippedNames) {
  // The position is zero-based in the call and counted from one in the text: 2 of 12 reads as file
  // 3.
  EXPECT_EQ(FileLine(2, 12, L"C:\\Music\\Album\\03 Song.flac"), L"File 3 of 12: C:\\Music\\Album\\03 Song.flac");
  using O = FileOutcome;
  const Paths inputs = {L"a", L"b", L"c", L"d", L"e"};
  // Failed names come before skipped ones, each group in input order, although b was skipped
  // before c failed.
  EXPECT_EQ(SummaryLines(inputs, {O::Converted, O::Skipped, O::Failed, O::Converted, O::Failed}),
            (Paths{L"5 files: 2 converted, 2 failed, 1 skipped.", L"Failed: c", L"Failed: e", L"Skipped: b"}));
  // The stopped count appears only when files were stopped, as the other summaries show, and
  // stopped files are not listed by name.
  EXPECT_EQ(SummaryLines(inputs, {O::Converted, O::Stopped, O::Stopped, O::Stopped, O::Stopped}),
            (Paths{L"5 files: 1 converted, 0 failed, 0 skipped, 4 stopped."}));
  EXPECT_EQ(SummaryLines({L"a"}, {O::Converted}), Paths{L"1 file: 1 converted, 0 failed, 0 skipped."});
}

}  // namespace
