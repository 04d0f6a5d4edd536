// The shipped Orvina.exe with the real OrvinaDLL.dll and ffmpeg.exe, driven through its window.
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/orvina/orvina_session.h"

#include <algorithm>
#include <initializer_list>

namespace e2e {
namespace {

// One matching line anywhere is enough, so lines added before or after it do not matter. An empty
// list gives false.
bool AnyStartsWith(const std::vector<std::wstring>& lines, const std::wstring& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) { return line.rfind(prefix, 0) == 0; });
}

class ShippedOrvina : public OrvinaSession {
 protected:
  // Needs a started program, since it works on its window. Its ASSERT ends only this helper: after
  // a failed click the paths are not typed, but the calling test goes on.
  void Media(const std::wstring& input, const std::wstring& output, int rateButton) {
    ChooseMode(IDC_MEDIA_MODE);
    ASSERT_TRUE(Click(window, rateButton));
    Type(folder.File(input), folder.File(output));
  }
  // Reads the list afresh at each call, so two calls can differ while a job runs. Tests use it
  // once the job has ended, when the lines stand still.
  std::vector<std::wstring> List() const { return ListLines(window, IDC_INFO_LIST); }
  struct Picture {
    const wchar_t* name;
    int width, height;
  };
  // The names are paths inside the case folder. The first picture that is missing or is no JPEG
  // ends the check, so the ones after it are not looked at.
  void ExpectJpegs(std::initializer_list<Picture> pictures) const {
    for (const Picture& picture : pictures) {
      const auto size = ReadJpegSize(folder.ReadBytes(picture.name));
      // The name is narrowed character by character for the message, which is right only for ASCII
      // names such as those the tests pass.
      ASSERT_TRUE(size.has_value()) << "no JPEG " << std::string(picture.name, picture.name + wcslen(picture.name));
      EXPECT_EQ(size->width, picture.width);
      EXPECT_EQ(size->height, picture.height);
    }
  }
  // An hour of sound converting over an earlier output, with its first progress shown.
  void StartALongConversionOverAnEarlierOutput() {
    // The files have to be there before the conversion is started, and the earlier output too: it
    // is what the tests later expect to find unchanged.
    folder.WriteBytes(L"long.wav", SineWav(3600.0, 8000, 1));
    folder.WriteText(L"long.mp3", "an earlier output");
    StartShipped();
    Media(L"long.wav", L"long.mp3", IDC_RATE_8K);
    PostClick(window, IDC_CONVERT);
    // A position above 0 shows that the engine has begun to convert, so a Stop sent now meets a
    // job at work and not one still starting.
    ASSERT_TRUE(WaitFor([&] { return ProgressPos(window, IDC_PROGRESS) > 0; }, 30000)) << "no progress shown";
  }
  // A picture that takes the engine many seconds, converting over an earlier output; its engine runs.
  void StartALongPictureOverAnEarlierOutput() {
    // The picture is made before the program starts, so the time this takes is not part of any
    // wait on the window.
    ASSERT_TRUE(MakeHugePicture(folder.Path(), L"huge.png"));
    folder.WriteText(L"huge.jpg", "an earlier output");
    StartShipped();
    ChooseMode(IDC_IMAGE_MODE);
    Type(folder.File(L"huge.png"), folder.File(L"huge.jpg"));
    PostClick(window, IDC_CONVERT);
    // The temporary is taken as the sign that the engine runs. The minute allows for reading a
    // very large picture before anything is written.
    ASSERT_TRUE(WaitFor([&] { return !folder.HasNoTemporaryFiles(); }, 60000)) << "the engine did not start";
  }
};

TEST_F(ShippedOrvina, GeneratedWavBecomesMp3At8kAndWavAt16k) {
  folder.WriteBytes(L"tone.wav", SineWav(5.0, 44100, 2));
  StartShipped();

  Media(L"tone.wav", L"tone.mp3", IDC_RATE_8K);
  ConvertAndWaitForTheEnd(30000);
  EXPECT_TRUE(AnyStartsWith(List(), L"Done in ")) << "list: " << List().size() << " lines";
  EXPECT_EQ(ProgressPos(window, IDC_PROGRESS), 100);
  const auto mp3 = ReadMp3(folder.ReadBytes(L"tone.mp3"));
  ASSERT_TRUE(mp3.has_value());
  EXPECT_EQ(mp3->rate, 8000);
  EXPECT_NEAR(mp3->decodedSeconds, 5.0, 0.1);

  // The second conversion runs in the same window without a restart, so it also shows that the
  // first one left the window ready for another job.
  Media(L"tone.wav", L"tone16k.wav", IDC_RATE_16K);
  ConvertAndWaitForTheEnd(30000);
  const auto wav = ReadWav(folder.ReadBytes(L"tone16k.wav"));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->rate, 16000);
  EXPECT_NEAR(wav->seconds, 5.0, 0.1);
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(ShippedOrvina, PngAndBmpBecomeJpegsOfTheSameSize) {
  folder.WriteBytes(L"picture.bmp", GradientBmp(160, 90));
  ASSERT_TRUE(MakeWithHostEngine(folder.Path(), L"picture.png", "-i picture.bmp"));
  StartShipped();
  ChooseMode(IDC_IMAGE_MODE);
  for (const std::wstring name : {L"picture.bmp", L"picture.png"}) {
    // The window adds ".jpg" to an output without it.
    Type(folder.File(name), folder.File(name + L" out"));
    ConvertAndWaitForTheEnd(30000);
    // The typed name, picture.bmp out, already has a dot in it. The result must still be
    // picture.bmp out.jpg, so what follows that dot may not be taken for a picture's extension.
    const auto size = ReadJpegSize(folder.ReadBytes(name + L" out.jpg"));
    ASSERT_TRUE(size.has_value()) << "no JPEG made from " << std::string(name.begin(), name.end());
    EXPECT_EQ(size->width, 160);
    EXPECT_EQ(size->height, 90);
  }
}

TEST_F(ShippedOrvina, AFolderOfFiveWavsBecomesFiveMp3sAtTheChosenRate) {
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"album").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"OUT").c_str(), nullptr));
  const std::wstring names[] = {L"1 one", L"2 two", L"3 three", L"10 ten", L"11 eleven"};
  for (const std::wstring& name : names) folder.WriteBytes(L"album\\" + name + L".wav", SineWav(2.0, 44100, 2));
  // The one file that is not media. It must be named in the list, left out of the counts and give
  // no output.
  folder.WriteText(L"album\\notes.txt", "not media");
  StartShipped();
  ChooseMode(IDC_MEDIA_MODE);
  ASSERT_TRUE(Click(window, IDC_RATE_16K));
  // The star stands for each input's own name: album\1 one.wav becomes OUT\1 one.mp3.
  Type(folder.File(L"album"), folder.File(L"OUT\\*.mp3"));
  ConvertAndWaitForTheEnd(60000);
  // The text file is counted neither as one of the files nor as skipped: six files lie in the
  // folder and the total says five.
  EXPECT_EQ(List().back(), L"5 files: 5 converted, 0 failed, 0 skipped.");
  ASSERT_GE(List().size(), 2u);
  EXPECT_EQ(List()[0], L"1 file of another type was left out: .txt.");
  EXPECT_EQ(List()[1], L"File 1 of 5: " + folder.File(L"album\\1 one.wav"));
  EXPECT_EQ(ProgressPos(window, IDC_PROGRESS), 100);
  for (const std::wstring& name : names) {
    // Each output is probed by itself, since the totals only repeat what the program believes it
    // did.
    const auto facts = ProbeOnHost(folder.File(L"OUT"), name + L".mp3");
    ASSERT_TRUE(facts.has_value()) << "no MP3 made from " << std::string(name.begin(), name.end());
    EXPECT_EQ(facts->audio.at("codec_name"), "mp3");
    EXPECT_EQ(facts->audio.at("sample_rate"), "16000");
    EXPECT_NEAR(facts->decodedSeconds, 2.0, 0.1);
  }
  EXPECT_FALSE(folder.Exists(L"OUT\\notes.mp3"));
}

TEST_F(ShippedOrvina, AFolderOfPicturesBecomesJpegsInTheOutputFolder) {
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"pictures").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"OUT").c_str(), nullptr));
  folder.WriteBytes(L"pictures\\wide.bmp", GradientBmp(160, 90));
  folder.WriteBytes(L"pictures\\tall.bmp", GradientBmp(48, 64));
  // Made from wide.bmp, which must therefore exist already. Scaling gives each picture a size of
  // its own, so an output made from the wrong input would be noticed.
  ASSERT_TRUE(MakeWithHostEngine(folder.File(L"pictures"), L"small.png", "-i wide.bmp -vf scale=80:45"));
  StartShipped();
  ChooseMode(IDC_IMAGE_MODE);
  // A folder alone, with no name pattern, is enough for pictures: each keeps its name and gets
  // .jpg.
  Type(folder.File(L"pictures"), folder.File(L"OUT\\"));
  ConvertAndWaitForTheEnd(60000);
  EXPECT_EQ(List().back(), L"3 files: 3 converted, 0 failed, 0 skipped.");
  ExpectJpegs({{L"OUT\\wide.jpg", 160, 90}, {L"OUT\\tall.jpg", 48, 64}, {L"OUT\\small.jpg", 80, 45}});
}

// Types beyond the Open dialogs' first line, which a folder once left out without a word.
TEST_F(ShippedOrvina, AFolderTakesEveryTypeTheEngineReadsAndNamesTheTypesItLeftOut) {
  for (const wchar_t* name : {L"sound", L"photos", L"OUT"}) ASSERT_TRUE(CreateDirectoryW(folder.File(name).c_str(), nullptr));
  folder.WriteBytes(L"sound\\tone.wav", SineWav(2.0, 44100, 2));
  ASSERT_TRUE(MakeWithHostEngine(folder.File(L"sound"), L"tone.aiff", "-i tone.wav"));
  // The WAV was only the source for the AIFF. Left in place it would be converted too, and the
  // list would speak of two files.
  ASSERT_TRUE(DeleteFileW(folder.File(L"sound\\tone.wav").c_str()));
  // The accented name is given by renaming, so it never has to pass through the command line of
  // the engine that makes the file.
  ASSERT_TRUE(MoveFileW(folder.File(L"sound\\tone.aiff").c_str(), folder.File(L"sound\\\u00E9t\u00E9.aiff").c_str()));
  folder.WriteBytes(L"photos\\source.bmp", GradientBmp(160, 90));
  ASSERT_TRUE(MakeWithHostEngine(folder.File(L"photos"), L"wide.jpeg", "-i source.bmp"));
  ASSERT_TRUE(MakeWithHostEngine(folder.File(L"photos"), L"small.tif", "-i source.bmp -vf scale=80:45"));
  ASSERT_TRUE(DeleteFileW(folder.File(L"photos\\source.bmp").c_str()));
  // In the sound folder that makes three files of two types. The list counts the files but names
  // each type once, in the form ".txt, .nfo". The photos folder has a single one, for the singular
  // wording.
  for (const wchar_t* name : {L"sound\\a.txt", L"sound\\b.txt", L"sound\\notes.nfo", L"photos\\notes.nfo"})
    folder.WriteText(name, "not media");
  StartShipped();

  ChooseMode(IDC_MEDIA_MODE);
  Type(folder.File(L"sound"), folder.File(L"OUT\\*.mp3"));
  ConvertAndWaitForTheEnd(60000);
  // The least a good run shows is the line on the types left out, one line for the file and the
  // total.
  ASSERT_GE(List().size(), 3u);
  EXPECT_EQ(List()[0], L"3 files of other types were left out: .txt, .nfo.");
  EXPECT_EQ(List()[1], L"File 1 of 1: " + folder.File(L"sound\\\u00E9t\u00E9.aiff"));
  EXPECT_EQ(List().back(), L"1 file: 1 converted, 0 failed, 0 skipped.");
  const auto mp3 = ReadMp3(folder.ReadBytes(L"OUT\\\u00E9t\u00E9.mp3"));
  ASSERT_TRUE(mp3.has_value()) << "no MP3 made from the AIFF";
  EXPECT_NEAR(mp3->decodedSeconds, 2.0, 0.1);

  ChooseMode(IDC_IMAGE_MODE);
  Type(folder.File(L"photos"), folder.File(L"OUT\\"));
  ConvertAndWaitForTheEnd(60000);
  ASSERT_FALSE(List().empty());
  // The first line already belongs to this job, so the list was emptied when the job started and
  // did not grow on from the sound folder's lines.
  EXPECT_EQ(List().front(), L"1 file of another type was left out: .nfo.");
  EXPECT_EQ(List().back(), L"2 files: 2 converted, 0 failed, 0 skipped.");
  ExpectJpegs({{L"OUT\\wide.jpg", 160, 90}, {L"OUT\\small.jpg", 80, 45}});
  EXPECT_FALSE(folder.Exists(L"OUT\\notes.jpg"));
  EXPECT_FALSE(folder.Exists(L"OUT\\notes.mp3"));
}

TEST_F(ShippedOrvina, StopEndsALongConversionSoonAndKeepsTheEarlierOutput) {
  // An ASSERT inside the helper ends only the helper. This wrapper ends the test as well, which
  // would otherwise go on to stop a conversion that never started.
  ASSERT_NO_FATAL_FAILURE(StartALongConversionOverAnEarlierOutput());
  ASSERT_TRUE(IsEnabled(window, IDC_STOP));

  const ULONGLONG stopAt = GetTickCount64();
  ASSERT_TRUE(Click(window, IDC_STOP));
  // The call has returned once the window is idle again; two seconds, and a margin for scheduling.
  const bool idle = WaitFor([&] { return IsEnabled(window, IDC_CONVERT); }, 2500);
  RecordProperty("stop_ms", static_cast<int>(GetTickCount64() - stopAt));
  EXPECT_TRUE(idle) << "the conversion went on after Stop";
  // The box that ends a finished job comes after a stopped one too, with the same text. Only the
  // list tells the two apart.
  HWND box = WaitForBox(kOrvinaCaption, 5000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), L"Conversion ended!");
  ASSERT_TRUE(Click(box, IDOK));

  EXPECT_TRUE(AnyStartsWith(List(), L"Stopped after "));
  EXPECT_LT(ProgressPos(window, IDC_PROGRESS), 100);
  EXPECT_EQ(folder.ReadText(L"long.mp3"), "an earlier output");
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

// The parameter is the control ID of a mode button, so one test body covers both kinds of job.
class SessionEnding : public ShippedOrvina, public ::testing::WithParamInterface<int> {};

// A picture, which Stop leaves to finish, is ended as well.
TEST_P(SessionEnding, MidConversionLeavesNoTemporaryAndKeepsTheEarlierOutput) {
  const bool picture = GetParam() == IDC_IMAGE_MODE;
  if (picture)
    ASSERT_NO_FATAL_FAILURE(StartALongPictureOverAnEarlierOutput());
  else
    ASSERT_NO_FATAL_FAILURE(StartALongConversionOverAnEarlierOutput());
  // Without a temporary at this moment, finding none at the end would prove nothing.
  ASSERT_FALSE(folder.HasNoTemporaryFiles()) << "the engine writes into a temporary while it runs";

  DWORD_PTR answer = 0;
  // Windows asks every window first and then tells it the outcome, and the test keeps that order.
  // The time limits make a hung window fail the test instead of blocking it. Only the fact that
  // the window answered is checked, not what it answered.
  ASSERT_NE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer), 0);
  const ULONGLONG endAt = GetTickCount64();
  // TRUE says that the session really ends. The call comes back when the handler has returned, so
  // the time taken around it is the time the program spends on stopping the engine and cleaning
  // up.
  ASSERT_NE(SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer), 0);
  const auto handlerMs = static_cast<int>(GetTickCount64() - endAt);
  // Windows ends the process as soon as the handler has returned.
  app.Terminate();
  RecordProperty("end_session_ms", handlerMs);
  EXPECT_LE(handlerMs, 3500) << "the wait is bounded";
  // The process was ended right after the handler, so the temporary must have been removed before
  // the handler returned. Nothing could have cleaned up later.
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
  EXPECT_TRUE(folder.ReadText(picture ? L"huge.jpg" : L"long.mp3") == "an earlier output")
      << "the earlier output was replaced";
}

// The last argument names the two runs, so a report shows them ending in /Media and /Image instead
// of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Modes, SessionEnding, ::testing::Values(IDC_MEDIA_MODE, IDC_IMAGE_MODE),
                         [](const auto& info) { return info.param == IDC_IMAGE_MODE ? "Image" : "Media"; });

TEST_F(ShippedOrvina, UnreadableInputIsToldAndTheJobStillEnds) {
  folder.WriteText(L"noise.wav", "this is not a sound file at all");
  StartShipped();
  Media(L"noise.wav", L"noise.mp3", IDC_RATE_8K);
  // A failed job has to end in the same way as a good one. If the window never became ready again,
  // this wait would run out.
  ConvertAndWaitForTheEnd(30000);
  const auto lines = List();
  // The last line is read here and left out of the search below, so there must be another one
  // before it.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), L"Failed: the input could not be read as media.");
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end() - 1,
                          [](const std::wstring& line) { return line.find(L"noise.wav") != std::wstring::npos; }))
      << "the engine's own reason, naming the file";
  EXPECT_FALSE(folder.Exists(L"noise.mp3"));
}

TEST_F(ShippedOrvina, MissingEngineIsToldAndTheJobStillEnds) {
  // The program and its library alone, without ffmpeg.exe beside them.
  ASSERT_TRUE(CreateDirectoryW(folder.File(L"app").c_str(), nullptr));
  // Only these two files are copied, into a folder of their own, so the engine in the deliverables
  // folder is not beside them.
  for (const wchar_t* file : {L"Orvina.exe", L"OrvinaDLL.dll"})
    ASSERT_TRUE(CopyFileW((DistDir() + L"\\" + file).c_str(), folder.File(std::wstring(L"app\\") + file).c_str(), FALSE));
  folder.WriteBytes(L"tone.wav", SineWav(1.0, 8000, 1));
  StartProgram(folder.File(L"app\\Orvina.exe"));
  Media(L"tone.wav", L"tone.mp3", IDC_RATE_8K);
  ConvertAndWaitForTheEnd(30000);
  const auto lines = List();
  ASSERT_FALSE(lines.empty());
  // The message names the place beside the program where the engine was looked for,
  // app\ffmpeg.exe, and not the folder of the input.
  EXPECT_EQ(lines.back(), L"Failed: the converter " + folder.File(L"app\\ffmpeg.exe") + L" is missing.");
  EXPECT_FALSE(folder.Exists(L"tone.mp3"));
}

}  // namespace
}  // namespace e2e
