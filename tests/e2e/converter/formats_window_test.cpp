// The shipped Orvina.exe with the real OrvinaDLL.dll and ffmpeg.exe, driven through its window on
// samples made by the host's own ffmpeg or, where it writes no such file, committed ones; outputs
// read with the host's ffprobe.
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/orvina/orvina_session.h"

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {
namespace {

// Each test gets a freshly started converter and a work folder of its own. The helpers write
// samples into that folder, set the mode, rate and path boxes, wait for the end message and read
// the info list or probe the output. A failed ASSERT inside a helper leaves only that helper, so
// the test body goes on with its own checks.
class FormatsInTheWindow : public OrvinaSession {
 protected:
  // The folder is checked first because the host's ffmpeg and ffprobe have to reach the same files
  // as the program under Wine. A fatal failure here keeps the test body from running without a
  // window.
  void SetUp() override {
    ASSERT_FALSE(HostPath(folder.Path()).empty()) << "the work folder must be on Wine's Z: drive";
    ASSERT_TRUE(app.Start(DistDir() + L"\\Orvina.exe", folder.Path()));
    window = app.WaitForDialog(kOrvinaCaption);
    ASSERT_NE(window, nullptr) << "main window did not appear";
  }
  void Make(const std::wstring& name, const std::string& arguments) {
    ASSERT_TRUE(MakeWithHostEngine(folder.Path(), name, arguments)) << HostText(name);
  }
  // A rateButton of 0 clicks no rate and leaves the window's choice as it stands, which is what
  // the picture tests do.
  void Convert(int mode, const std::wstring& input, const std::wstring& output, int rateButton = 0) {
    ChooseMode(mode);
    if (rateButton != 0) {
      ASSERT_TRUE(Click(window, rateButton));
    }
    Type(folder.File(input), folder.File(output));
    ConvertAndWaitForTheEnd(60000);
  }
  // An empty list gives an empty string, because back() on an empty vector is undefined; the
  // comparison in the test then fails with a readable message.
  std::wstring LastLine() const {
    const auto lines = ListLines(window, IDC_INFO_LIST);
    return lines.empty() ? std::wstring() : lines.back();
  }
  void CopySamples(const std::wstring& to, const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names)
      ASSERT_TRUE(CopyFileW((SamplesDir() + L"\\" + name).c_str(), folder.File(to + L"\\" + name).c_str(), FALSE))
          << HostText(name);
  }
  void MakeFolders(const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) ASSERT_TRUE(CreateDirectoryW(folder.File(name).c_str(), nullptr));
  }
  // A folder in the input box, a folder or pattern in the output box: one batch, one end message.
  void ConvertFolder(int mode, const std::wstring& input, const std::wstring& output, const std::wstring& summary) {
    ChooseMode(mode);
    Type(folder.File(input), folder.File(output));
    ConvertAndWaitForTheEnd(300000);
    const auto lines = ListLines(window, IDC_INFO_LIST);
    // The summary is looked for in the whole list, so it need not be the last line; the last line
    // is printed only to help explain a failure.
    EXPECT_NE(std::find(lines.begin(), lines.end(), summary), lines.end()) << HostText(LastLine());
  }
  MediaFacts Facts(const std::wstring& name) {
    const auto facts = ProbeOnHost(folder.Path(), name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The fallback record below lets the caller's checks fail normally.
    EXPECT_TRUE(facts.has_value()) << "ffprobe cannot read " << HostText(name);
    return facts.value_or(MediaFacts{{}, {}, -1});
  }
};

TEST_F(FormatsInTheWindow, AnamorphicDvdVideoBecomesAviPlayersTake) {
  Make(L"dvd.mpg", "-f lavfi -i testsrc=size=720x480:rate=25:duration=1 -f lavfi -i sine=sample_rate=48000:duration=1 "
                   "-ac 2 -aspect 4:3 -c:v mpeg2video -c:a mp2 -f vob");
  Convert(IDC_MEDIA_MODE, L"dvd.mpg", L"dvd.avi", IDC_RATE_16K);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves out the
  // rest of the line, which changes from run to run.
  EXPECT_EQ(LastLine().rfind(L"Done in ", 0), 0u) << HostText(LastLine());
  auto facts = Facts(L"dvd.avi");
  EXPECT_EQ(facts.video["codec_name"], "mpeg4");
  EXPECT_EQ(facts.video["codec_tag_string"], "XVID");
  // The stored 720x480 is shown at 4:3, so its true shape is 640x480, and half of that is 320x240.
  // Scaling the stored pixels without the aspect would give about 320x213.
  EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], "320x240");
  EXPECT_EQ(facts.audio["codec_name"], "mp3");
  EXPECT_EQ(facts.audio["sample_rate"], "16000");
  EXPECT_EQ(facts.audio["bit_rate"], "64000");
  EXPECT_NEAR(facts.decodedSeconds, 1.0, 0.3);
}

// What people have, a folder at a time: a phone's tiled photos with an AVIF and a WebP become
// JPEGs of their whole shown picture; AV1 web video with Opus sound and a RealMedia video become
// MPG; a WavPack album becomes MP3s.
TEST_F(FormatsInTheWindow, PhonePhotosWebVideoAndOldCollectionsConvertAFolderAtATime) {
  MakeFolders({L"photos", L"jpg", L"videos", L"mpg", L"album", L"mp3"});
  CopySamples(L"photos", {L"tiled.heic", L"tiled-rotated.heic", L"tiled-3x2.heic", L"photo.avif"});
  // The host names files with "/".
  Make(L"photos/still.webp", "-f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -c:v libwebp");
  ConvertFolder(IDC_IMAGE_MODE, L"photos", L"jpg", L"5 files: 5 converted, 0 failed, 0 skipped.");
  const struct {
    const wchar_t* name;
    // The expected size is that of the picture as shown: the rotated photo comes out as 150x210,
    // the sides of tiled.jpg swapped.
    const char* size;
  } photos[] = {{L"jpg/tiled.jpg", "210x150"}, {L"jpg/tiled-rotated.jpg", "150x210"}, {L"jpg/tiled-3x2.jpg", "330x250"},
                {L"jpg/photo.jpg", "210x150"}, {L"jpg/still.jpg", "64x48"}};
  for (const auto& photo : photos) {
    auto facts = Facts(photo.name);
    EXPECT_EQ(facts.video["codec_name"], "mjpeg") << HostText(photo.name);
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], photo.size) << HostText(photo.name);
  }
  // The size cannot tell a quarter turn to the left from one to the right, as both give 150x210;
  // the colours in the corners can.
  EXPECT_EQ(CornerColours(folder.Path(), L"jpg/tiled-rotated.jpg"), (std::vector<std::string>{"green", "yellow", "red", "blue"}));

  // The trailing space matters: further inputs and codec options are appended directly to this
  // string.
  const std::string qcif = "-f lavfi -i testsrc=size=176x144:rate=25:duration=1 ";
  Make(L"videos/web.webm", qcif + "-f lavfi -i sine=sample_rate=48000:duration=1 -ac 2 -c:v libaom-av1 -cpu-used 8 "
                                    "-row-mt 1 -c:a libopus");
  Make(L"videos/old.rm", qcif + "-c:v rv20 -f rm");
  // Here the output box holds a pattern, and the star takes the input's base name: web.webm
  // becomes web.mpg. The other two batches name just a folder.
  ConvertFolder(IDC_MEDIA_MODE, L"videos", L"mpg\\*.mpg", L"2 files: 2 converted, 0 failed, 0 skipped.");
  for (const wchar_t* name : {L"mpg/web.mpg", L"mpg/old.mpg"}) {
    auto facts = Facts(name);
    EXPECT_EQ(facts.video["codec_name"], "mpeg1video") << HostText(name);
    // 176x144 brought to a height of 240 is 293.3 wide, which comes out as the even width 294.
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], "294x240") << HostText(name);
    EXPECT_NEAR(facts.decodedSeconds, 1.0, 0.3) << HostText(name);
  }
  // Only web.webm was made with a sound track, so old.mpg has no audio to check.
  EXPECT_EQ(Facts(L"mpg/web.mpg").audio["codec_name"], "mp3");

  for (const wchar_t* track : {L"01 Intro", L"02 Theme"})
    Make(L"album/" + std::wstring(track) + L".wv",
         "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 -ac 2 -c:a wavpack");
  ConvertFolder(IDC_MEDIA_MODE, L"album", L"mp3", L"2 files: 2 converted, 0 failed, 0 skipped.");
  for (const wchar_t* name : {L"mp3/01 Intro.mp3", L"mp3/02 Theme.mp3"}) {
    auto facts = Facts(name);
    EXPECT_EQ(facts.audio["codec_name"], "mp3") << HostText(name);
    EXPECT_NEAR(facts.decodedSeconds, 2.0, 0.2) << HostText(name);
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(FormatsInTheWindow, TypesTheEngineCannotReadEndWithTheirPlainLineAndNoFile) {
  // A rawvideo file is bare pixel data with no header, so nothing in it tells the 64x48 it was
  // made with.
  Make(L"clip.yuv", "-f lavfi -i testsrc=size=64x48:rate=25:duration=1 -f rawvideo");
  Convert(IDC_MEDIA_MODE, L"clip.yuv", L"clip.mpg", IDC_RATE_8K);
  EXPECT_EQ(LastLine(), L"Failed: this type cannot be converted: a raw .yuv file has no picture size in it.");
  EXPECT_FALSE(folder.Exists(L"clip.mpg"));

  // The window asks the library about the picture first, and stops at its answer that there is none.
  folder.WriteBytes(L"logo.cut", {4, 0, 1, 0, 0, 0, 3, 0, 0x84, 1, 0});
  Convert(IDC_IMAGE_MODE, L"logo.cut", L"logo.jpg");
  EXPECT_EQ(LastLine(), L"The input is not a picture the converter can read; nothing was converted.");
  EXPECT_FALSE(folder.Exists(L"logo.jpg"));
}

TEST_F(FormatsInTheWindow, APictureNameIsReadAsItIsBesideADecoy) {
  // ffmpeg can take %d in a picture name as a number pattern, which would lead it to pic1.png. The
  // two pictures differ in size, so a 64x48 output proves that the literal name was read, where
  // the decoy would give 32x16. With -update 1 the host's engine writes the name as it stands.
  Make(L"pic%d.png", "-f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -update 1");
  Make(L"pic1.png", "-f lavfi -i testsrc=size=32x16:rate=1 -frames:v 1 -update 1");
  Convert(IDC_IMAGE_MODE, L"pic%d.png", L"literal.jpg");
  const auto size = ReadJpegSize(folder.ReadBytes(L"literal.jpg"));
  ASSERT_TRUE(size.has_value()) << HostText(LastLine());
  EXPECT_EQ(size->width, 64);
  EXPECT_EQ(size->height, 48);
}

TEST_F(FormatsInTheWindow, AJapaneseNamedInputBecomesACyrillicNamedOutput) {
  const std::wstring input = L"\u6B4C\u3046\u97F3.wav", output = L"\u043F\u0435\u0441\u043D\u044F.mp3";
  Make(input, "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 -ac 2");
  Convert(IDC_MEDIA_MODE, input, output, IDC_RATE_8K);
  EXPECT_EQ(LastLine().rfind(L"Done in ", 0), 0u) << HostText(LastLine());
  const auto lines = ListLines(window, IDC_INFO_LIST);
  // Fatal, because lines[0] is read next; a finished job has at least its input line and its end
  // line.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], L"Input: " + folder.File(input)) << "the name came back whole from the library";
  auto facts = Facts(output);
  EXPECT_EQ(facts.audio["codec_name"], "mp3");
  EXPECT_EQ(facts.audio["sample_rate"], "8000");
  EXPECT_NEAR(facts.decodedSeconds, 2.0, 0.2);
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

}  // namespace
}  // namespace e2e
