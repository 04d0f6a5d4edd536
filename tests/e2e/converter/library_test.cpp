// OrvinaDLL.dll from the deliverables folder, loaded directly and driven through its ten
// exports on files made here; outputs are checked by reading their headers.
#include "orvina/window/resource.h"
#include "tests/e2e/driver/app_process.h"
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/engines.h"
#include "tests/e2e/driver/library_case.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/orvina_library.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/watched_port.h"
#include "tests/e2e/driver/window.h"
#include "tests/e2e/driver/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

using e2e::Bytes;

using e2e::Ansi;

// Searching backwards from position 0 leaves only index 0 as a possible match, so a prefix found
// later in the text does not count and the rest of a long line is never scanned.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Compares whole lines, so an expected message must be exact to its last full stop. Messages with
// a varying part, such as an elapsed time, go through StartsWith instead.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Files the engine was writing: none may stay behind.
std::vector<std::wstring> TemporaryFiles(const e2e::CaseFolder& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // The names come in whatever order the file system gives. A caller that expects more than one
  // must sort them before comparing.
  HANDLE search = FindFirstFileW(folder.File(L"*.tmp").c_str(), &found);
  // No match is reported as an invalid handle, not as an empty search, so this is the ordinary
  // "nothing left behind" answer. Such a handle must not reach FindClose.
  if (search == INVALID_HANDLE_VALUE) return names;
  // FindFirstFileW has already filled in the first name, so it is stored before FindNextFileW
  // overwrites the record. A plain while loop would lose it.
  do names.emplace_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

class Library : public e2e::LibraryCase {};

// ConvertMedia returns only when the job has ended, so progress, messages and output can be read
// straight after it without waiting.
TEST_F(Library, GeneratedWavBecomesMp3At8000AndWavAt16000) {
  // A name that begins like an option and holds spaces; one beyond ASCII that the code page holds.
  folder.WriteBytes(L"-tone one.wav", e2e::SineWav(5.0, 44100, 2));

  EXPECT_EQ(ConvertMedia(L"-tone one.wav", L"tone \u00e9t\u00e9.mp3", "8000"), 0);
  EXPECT_EQ(dll.Get_Progress(), 100);
  const auto mp3 = e2e::ReadMp3(folder.ReadBytes(L"tone \u00e9t\u00e9.mp3"));
  ASSERT_TRUE(mp3.has_value()) << "no MP3 frames";
  EXPECT_EQ(mp3->rate, 8000);
  // The tolerance leaves room for the codec's padding: an MP3 frame at 8000 Hz holds 576 samples,
  // which is 72 ms, so the decoded length can hardly be exactly 5 seconds.
  EXPECT_NEAR(mp3->decodedSeconds, 5.0, 0.1);
  const auto lines = dll.Messages();
  EXPECT_TRUE(Contains(lines, "Input: " + Path(L"-tone one.wav")));
  EXPECT_TRUE(Contains(lines, "Format: MP3, 8000 Hz"));
  EXPECT_TRUE(StartsWith(LastMessage(), "Done in ")) << LastMessage();
  // Progress and messages outlive the job that made them, so the list is emptied here by hand.
  // Both ends are checked, since a list with only its head reset would still lead to an old line
  // through its tail.
  dll.KillInfoLink();
  EXPECT_EQ(dll.Get_Info_Head(), nullptr);
  EXPECT_EQ(dll.Get_Info_Tail(), nullptr);

  EXPECT_EQ(ConvertMedia(L"-tone one.wav", L"tone out.wav", "16000"), 0);
  const auto wav = e2e::ReadWav(folder.ReadBytes(L"tone out.wav"));
  ASSERT_TRUE(wav.has_value());
  // Format tag 1 is plain PCM. Together with 16 bits it shows that the samples were written
  // uncompressed and not wrapped in a WAV header in some other encoding.
  EXPECT_EQ(wav->format, 1);
  EXPECT_EQ(wav->rate, 16000);
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_NEAR(wav->seconds, 5.0, 0.1);
  EXPECT_EQ(dll.Get_Progress(), 100);
  EXPECT_TRUE(TemporaryFiles(folder).empty());
}

TEST_F(Library, PngAndBmpBecomeJpegsOfTheSameSize) {
  // Both sides are odd, so any rounding to even numbers would show in the result. A row is 101 * 3
  // = 303 bytes, which BMP pads to 304, so a reader that ignores the padding would go wrong as
  // well.
  folder.WriteBytes(L"picture.bmp", e2e::GradientBmp(101, 37));
  // The PNG is made from the BMP by a relative name inside the case folder, so the BMP has to be
  // written first.
  ASSERT_TRUE(e2e::MakeWithHostEngine(folder.Path(), L"picture.png", "-i picture.bmp"));
  for (const std::wstring name : {L"picture.bmp", L"picture.png"}) {
    const ImageInfo* info = dll.Image_Info(Path(name).c_str());
    ASSERT_NE(info, nullptr) << Path(name);
    EXPECT_EQ(info->width, 101);
    EXPECT_EQ(info->height, 37);
    EXPECT_EQ(info->bitsPerPixel, 24);

    // The extension is added to the full name, giving picture.bmp.jpg and picture.png.jpg.
    // Replacing it would make both rounds write picture.jpg, and the second could pass on the
    // first one's file.
    const std::wstring output = name + L".jpg";
    // Named strings, because the record is built from their c_str() pointers and those must stay
    // valid until ImageConversion has returned.
    const std::string input = Path(name), out = Path(output);
    // The record is filled from what Image_Info answered, so the JPEG sizes below check that the
    // two exports fit together, not only the conversion.
    ImageConversionParam record = e2e::ImageRecord(input.c_str(), out.c_str(), *info);
    EXPECT_EQ(dll.ImageConversion(&record), 0) << LastMessage();
    const auto size = e2e::ReadJpegSize(folder.ReadBytes(output));
    ASSERT_TRUE(size.has_value()) << "no JPEG frame header in " << out;
    EXPECT_EQ(size->width, 101);
    EXPECT_EQ(size->height, 37);
    EXPECT_EQ(dll.Get_Progress(), 100);
  }

  // The name says PNG and the content does not, so the refusal has to come from reading the file.
  // A missing file and a null path must give the same null answer.
  folder.WriteText(L"not a picture.png", "plain text, not a picture");
  EXPECT_EQ(dll.Image_Info(Path(L"not a picture.png").c_str()), nullptr);
  EXPECT_EQ(dll.Image_Info(Path(L"missing.png").c_str()), nullptr);
  EXPECT_EQ(dll.Image_Info(nullptr), nullptr);
}

// The size is compared first, so a file shorter than the signature, an empty one included, gives
// false instead of a read past its end.
bool BeginsWith(const Bytes& file, const std::vector<std::uint8_t>& signature) {
  return file.size() >= signature.size() && std::equal(signature.begin(), signature.end(), file.begin());
}

// Width and height of the first stream format in an AVI file: the video's, as written here.
std::pair<int, int> AviPictureSize(const Bytes& file) {
  // The bytes are copied into a string only to search them for the four-letter chunk name. Zero
  // bytes do no harm, since the string is built from a range and not from a terminated text.
  const std::string text(file.begin(), file.end());
  const auto at = text.find("strf");
  // From the start of the name there are 4 bytes of name, 4 of chunk size and 4 of header size,
  // then the width at 12 and the height at 16. The height's last byte is at 19, so 20 bytes must
  // be there. A size of 0 by 0 means no format was found.
  if (at == std::string::npos || at + 20 > file.size()) return {0, 0};
  // AVI numbers are little-endian: the bytes 40 01 00 00 give 0x40 + (0x01 << 8) = 64 + 256 = 320.
  auto little = [&](std::size_t i) { return static_cast<int>(file[i] | file[i + 1] << 8 | file[i + 2] << 16 | file[i + 3] << 24); };
  return {little(at + 12), little(at + 16)};
}

TEST_F(Library, VideoContainersAndMp2AreWritten) {
  // The source is 640x360. The AVI made from it is expected at 320x180, exactly half each way, so
  // a picture stretched to another shape would show in its height.
  ASSERT_TRUE(e2e::MakeWithHostEngine(folder.Path(), L"clip.avi",
                                      "-f lavfi -i testsrc=size=640x360:rate=15:duration=2 -f lavfi -i "
                                      "sine=frequency=440:sample_rate=44100:duration=2 -c:v mpeg4 -c:a pcm_s16le"));
  // The signature is what tells a real container from a file that merely carries its extension.
  // The rates differ between the cases, so both are used with video input.
  const struct {
    std::wstring output;
    std::string rate;
    std::vector<std::uint8_t> signature;
  } cases[] = {
      {L"out.mpg", "8000", {0x00, 0x00, 0x01, 0xBA}},
      {L"out.avi", "16000", {'R', 'I', 'F', 'F'}},
      {L"out.asf", "8000", {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertMedia(L"clip.avi", c.output, c.rate), 0) << LastMessage();
    EXPECT_TRUE(BeginsWith(folder.ReadBytes(c.output), c.signature)) << Path(c.output);
  }
  // Fitted to a small player's screen, keeping the picture's shape.
  EXPECT_EQ(AviPictureSize(folder.ReadBytes(L"out.avi")), std::make_pair(320, 180));

  EXPECT_EQ(ConvertMedia(L"clip.avi", L"out.mp2", "16000"), 0) << LastMessage();
  const Bytes mp2 = folder.ReadBytes(L"out.mp2");
  // Two bytes are indexed below, so a missing or empty file has to end the test here.
  ASSERT_GE(mp2.size(), 4u);
  // An MPEG-2 audio frame of layer II: the rate the record asked for.
  EXPECT_EQ(mp2[0], 0xFF);
  // The mask drops the lowest bit, which only says whether a checksum follows, so both 0xF4 and
  // 0xF5 pass. The remaining bits are the end of the sync word, the MPEG version and the layer.
  EXPECT_EQ(mp2[1] & 0xFE, 0xF4);
  EXPECT_TRUE(TemporaryFiles(folder).empty());
}

TEST_F(Library, StopEndsALongConversionSoonAndKeepsTheEarlierOutput) {
  // An hour at 8000 Hz is 28.8 million samples, meant to keep the engine busy well beyond the
  // moment Stop is called.
  folder.WriteBytes(L"long.wav", e2e::SineWav(3600.0, 8000, 1));
  folder.WriteText(L"long.mp3", "an earlier output");
  std::atomic<bool> returned{false};
  // MediaConversion blocks its caller until the job ends, so it runs on a thread of its own while
  // this one watches progress and calls Stop. The flag is atomic because both threads use it.
  std::thread job([&] {
    ConvertMedia(L"long.wav", L"long.mp3", "8000");
    returned = true;
  });
  // A job that fails at once ends the wait through the flag instead of using up the 30 seconds.
  // The next line then tells the two outcomes apart.
  EXPECT_TRUE(e2e::WaitFor([&] { return dll.Get_Progress() > 0 || returned; }, 30000));
  ASSERT_FALSE(returned.load()) << LastMessage();

  // The CD stop leaves a Media job alone: it goes on making progress.
  dll.StopCD();
  // Read after StopCD, so a higher value later can only be progress made after that call.
  const int before = dll.Get_Progress();
  EXPECT_TRUE(e2e::WaitFor([&] { return dll.Get_Progress() > before || returned; }, 30000));
  ASSERT_FALSE(returned.load()) << "the conversion ended before Stop: " << LastMessage();

  const ULONGLONG stopAt = GetTickCount64();
  dll.StopMedia();
  // Two seconds, and a margin for a busy machine's scheduling.
  const bool ended = e2e::WaitFor([&] { return returned.load(); }, 2500);
  // Taken before the join, so that a job which ignores Stop is reported with the time waited and
  // not with the time it took to finish by itself.
  const ULONGLONG took = GetTickCount64() - stopAt;
  // The thread must have ended before the files and the last message are looked at. Until then the
  // library may still be writing or removing them.
  job.join();
  RecordProperty("stop_ms", static_cast<int>(took));
  EXPECT_TRUE(ended) << "MediaConversion returned " << took << " ms after StopMedia";

  EXPECT_EQ(folder.ReadText(L"long.mp3"), "an earlier output");
  EXPECT_TRUE(TemporaryFiles(folder).empty());
  // A stopped job must not look like a finished one to a caller that only polls the progress.
  EXPECT_LT(dll.Get_Progress(), 100);
  EXPECT_TRUE(StartsWith(LastMessage(), "Stopped after ")) << LastMessage();
  dll.StopMedia();  // nothing runs: nothing happens
}

// A picture has no Stop of its own; the Media stop ends it, so that a session's end can.
TEST_F(Library, StopMediaEndsALongPictureConversionAndKeepsTheEarlierOutput) {
  ASSERT_TRUE(e2e::MakeHugePicture(folder.Path(), L"huge.png"));
  folder.WriteText(L"huge.jpg", "an earlier output");
  const ImageInfo* info = dll.Image_Info(Path(L"huge.png").c_str());
  ASSERT_NE(info, nullptr);
  const std::string input = Path(L"huge.png"), output = Path(L"huge.jpg");
  // The job thread works on this record by address. The record and both strings live in this
  // scope, and the join below comes before they go.
  ImageConversionParam record = e2e::ImageRecord(input.c_str(), output.c_str(), *info);
  std::atomic<bool> returned{false};
  std::thread job([&] {
    dll.ImageConversion(&record);
    returned = true;
  });
  // A temporary in the folder is the sign that the engine is at work. The flag is looked at once
  // more at the end, so a conversion that was over before Stop does not count as running.
  const bool running = e2e::WaitFor([&] { return !TemporaryFiles(folder).empty() || returned; }, 60000) && !returned;
  const ULONGLONG stopAt = GetTickCount64();
  dll.StopMedia();
  // The engine's two seconds to end cleanly before it is ended, and a margin.
  const bool ended = e2e::WaitFor([&] { return returned.load(); }, 3000);
  const ULONGLONG took = GetTickCount64() - stopAt;
  job.join();
  // Checked only now, with the thread joined: leaving the test while the std::thread is still
  // joinable would end the whole test program through std::terminate.
  ASSERT_TRUE(running) << "the engine never wrote its temporary: " << LastMessage();
  RecordProperty("stop_ms", static_cast<int>(took));
  EXPECT_TRUE(ended) << "ImageConversion returned " << took << " ms after StopMedia";
  // Compared inside EXPECT_TRUE, so a failure prints the short note and not the bytes of a whole
  // JPEG.
  EXPECT_TRUE(folder.ReadText(L"huge.jpg") == "an earlier output") << "the earlier output was replaced";
  EXPECT_TRUE(TemporaryFiles(folder).empty());
  EXPECT_TRUE(StartsWith(LastMessage(), "Stopped after ")) << LastMessage();
}

TEST_F(Library, FailuresAreToldAndWriteNothing) {
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  folder.WriteText(L"noise.wav", "this is not a sound file at all");
  // A success first brings the progress to 100. The 0 expected after the next job then shows that
  // a failure resets it, which a fresh library would not show.
  ASSERT_EQ(ConvertMedia(L"tone.wav", L"fine.mp3", "8000"), 0);
  ASSERT_EQ(dll.Get_Progress(), 100);

  // Unreadable input: the engine's own reason, then the failure.
  EXPECT_NE(ConvertMedia(L"noise.wav", L"noise.mp3", "8000"), 0);
  EXPECT_EQ(dll.Get_Progress(), 0);
  auto lines = dll.Messages();
  // The search below leaves out the last line, and its failure text prints the one before it, so
  // two lines are the least that may be there.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "Failed: the input could not be read as media.");
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end() - 1,
                          [](const std::string& line) { return line.find("noise.wav") != std::string::npos; }))
      << lines[lines.size() - 2];
  EXPECT_FALSE(folder.Exists(L"noise.mp3"));

  // A playlist may not make the engine reach beyond local files.
  const e2e::WatchedPort port;
  ASSERT_NE(port.Port(), 0);
  folder.WriteText(L"list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:" +
                                     std::to_string(port.Port()) + "/a.ts\n#EXT-X-ENDLIST\n");
  EXPECT_NE(ConvertMedia(L"list.m3u8", L"list.mp3", "8000"), 0);
  EXPECT_EQ(LastMessage(), "Failed: the input could not be read as media.");
  EXPECT_FALSE(port.Reached());
  EXPECT_FALSE(folder.Exists(L"list.mp3"));

  const std::string extensions = "Failed: the output's extension is not one of .mp3, .wav, .mp2, .mpg, .avi, .asf.";
  // Each row breaks one rule. TONE.WAV is the same file as tone.wav, since Windows file names
  // ignore case, so comparing the two paths as plain text would miss it. MP2 fails on its rate
  // alone: 16000 Hz is accepted in another test.
  const struct {
    std::wstring input, output;
    std::string rate, message;
  } refused[] = {
      {L"tone.wav", L"tone.ogg", "8000", extensions},
      {L"tone.wav", L"tone.wav", "8000", "Failed: the output file is the input file."},
      {L"tone.wav", L"TONE.WAV", "16000", "Failed: the output file is the input file."},
      {L"tone.wav", L"tone.mp2", "8000", "Failed: MP2 cannot be written at 8000 Hz."},
  };
  // Two of the refused jobs name the input as their output, so its bytes are kept here to show
  // afterwards that it was neither truncated nor rewritten.
  const Bytes original = folder.ReadBytes(L"tone.wav");
  for (const auto& c : refused) {
    EXPECT_NE(ConvertMedia(c.input, c.output, c.rate), 0);
    EXPECT_EQ(LastMessage(), c.message);
  }
  EXPECT_EQ(folder.ReadBytes(L"tone.wav"), original);
  EXPECT_FALSE(folder.Exists(L"tone.ogg"));
  EXPECT_FALSE(folder.Exists(L"tone.mp2"));
  EXPECT_TRUE(TemporaryFiles(folder).empty());

  // The record itself is missing here, so the library has to answer before it reads any field, and
  // the reason still goes into the message list.
  EXPECT_NE(dll.MediaConversion(nullptr), 0);
  EXPECT_EQ(LastMessage(), "Failed: no conversion record was given.");
}

CdromToc OneAudioTrack() {
  CdromToc toc = {};
  toc.firstTrack = 1;
  toc.lastTrack = 1;
  // The address holds minute, second and frame after a zero byte. Sector 0 of a disc lies at
  // 0:02:00, so this track starts at sector 0, the one named in the last message below.
  toc.trackData[0] = {0, 0x10, 1, 0, {0, 0, 2, 0}};
  // The lead-out entry follows the last track and marks where it ends. At 75 frames a second,
  // 4:00:00 is frame 18000, and less the 150 frames before sector 0 the track is 17850 sectors
  // long.
  toc.trackData[1] = {0, 0x10, 0xAA, 0, {0, 4, 0, 0}};
  return toc;
}

TEST_F(Library, CdProblemsAreToldClearly) {
  // Any open handle that is not a CD drive: the library must not close it.
  folder.WriteText(L"not a drive.bin", "x");
  HANDLE notADrive = CreateFileW(folder.File(L"not a drive.bin").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(notADrive, INVALID_HANDLE_VALUE);
  CdromToc dataDisc = OneAudioTrack();
  // Only the data bit differs from the audio track's 0x10, so the refusal of this disc can come
  // from nothing else.
  dataDisc.trackData[0].controlAndAdr = 0x14;
  // The cases run from the first check to the last, and each passes the checks before its own: an
  // open drive, a well-formed track name, a track that is on the disc, an audio track, and at last
  // the reading itself. Null and INVALID_HANDLE_VALUE both count as no drive.
  const struct {
    std::string track;
    void* drive;
    CdromToc toc;
    std::string message;
  } cases[] = {
      {"D:\\Track01.cda", nullptr, OneAudioTrack(), "Failed: no CD drive is open."},
      {"D:\\Track01.cda", INVALID_HANDLE_VALUE, OneAudioTrack(), "Failed: no CD drive is open."},
      {"D:\\Track1.cda", notADrive, OneAudioTrack(),
       "Failed: \"D:\\Track1.cda\" does not name a CD track such as D:\\Track01.cda."},
      {"D:\\Track02.cda", notADrive, OneAudioTrack(), "Failed: track 2 is not on the disc."},
      {"D:\\Track01.cda", notADrive, dataDisc, "Failed: track 1 is a data track, not audio."},
      {"D:\\Track01.cda", notADrive, OneAudioTrack(), "Failed: cannot read sector 0 of the disc after 3 tries."},
  };
  // All the cases share one output path, so a single look after the loop covers them all.
  const std::string output = Path(L"track.mp3");
  for (const auto& c : cases) {
    CompactDiskConversionParam record = {};
    record.inputPath = c.track.c_str();
    record.outputPath = output.c_str();
    for (auto& text : record.texts) text = "";
    record.drive = c.drive;
    record.toc = c.toc;
    EXPECT_NE(dll.CompactDiskConversion(&record), 0);
    EXPECT_EQ(LastMessage(), c.message);
  }
  EXPECT_FALSE(folder.Exists(L"track.mp3"));
  EXPECT_TRUE(TemporaryFiles(folder).empty());
  DWORD flags = 0;
  // The call fails on a handle that has been closed, which is all that is asked here; the flags
  // are not used. It has to come before the test closes the handle itself.
  EXPECT_TRUE(GetHandleInformation(notADrive, &flags)) << "the drive handle was closed";
  CloseHandle(notADrive);
  dll.StopCD();  // nothing runs: nothing happens
}

// An ASSERT in a helper ends only the helper: the caller goes on, though the test is marked as
// failed. WriteFile counts in 32 bits, so the content must stay below 4 GiB, which also limits how
// much free space the small volume may have.
void WriteWhole(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

// The output's volume fills up while the engine writes its last bytes, which it then reports only
// as errors in its log (E2E_SMALL_VOLUME_DIR: an empty folder on a small volume of the harness's).
TEST_F(Library, AnOutputVolumeThatFillsUpFailsTheJobAndKeepsTheEarlierOutput) {
  const std::wstring small = e2e::EnvPath(L"E2E_SMALL_VOLUME_DIR");
  if (small.empty()) GTEST_SKIP() << "no small volume given in E2E_SMALL_VOLUME_DIR";
  const std::wstring earlier = small + L"\\tone.wav", filler = small + L"\\filler.bin";
  const Bytes earlierBytes(1000, 'e');
  // Written before the free space is measured, so the room this file takes is already accounted
  // for.
  WriteWhole(earlier, earlierBytes);
  // Room for 8 KiB: less than the 24 KiB output, which the engine writes out only at its end.
  ULARGE_INTEGER free = {};
  ASSERT_TRUE(GetDiskFreeSpaceExW(small.c_str(), &free, nullptr, nullptr));
  // The subtraction below is unsigned: with less than 8192 bytes free it would wrap round to an
  // enormous filler.
  ASSERT_GT(free.QuadPart, 8192u);
  // With 1 MiB free, for example, the filler takes 1048576 - 8192 = 1040384 bytes.
  WriteWhole(filler, Bytes(static_cast<std::size_t>(free.QuadPart - 8192), 0));
  // The input lies in the case folder, so only the output has to fit on the small volume. Its 1.5
  // * 8000 = 12000 samples of 2 bytes make the 24000 bytes that do not fit.
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.5, 8000, 1));

  // Built by hand because ConvertMedia takes names inside the case folder, and this output lies
  // outside it.
  const e2e::MediaRequest request{Path(L"tone.wav"), Ansi(earlier), "8000"};
  MediaConversionParam record = request.Record();
  EXPECT_NE(dll.MediaConversion(&record), 0);
  // The drive by its letter, and what is free on it once the unfinished file has gone.
  EXPECT_EQ(LastMessage(), "Failed: the drive " + Ansi(small.substr(0, 2)) + " is full; 8 KB free is too little for the output.");
  EXPECT_LT(dll.Get_Progress(), 100);
  EXPECT_EQ(e2e::ReadWholeFile(earlier), std::string(earlierBytes.begin(), earlierBytes.end()));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((small + L"\\*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary stayed on the small volume";
  // An invalid handle is the wanted result here. Only a search that did find a temporary has
  // something to close.
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  // Both files are removed so that the folder is empty again, as the next run expects it. The
  // filler would otherwise leave no more than 8 KiB free.
  DeleteFileW(filler.c_str());
  DeleteFileW(earlier.c_str());
}

using e2e::Engine;
using e2e::EnginesOf;

TEST_F(Library, AnEndedOrvinaTakesItsEngineAlongAndTheNextJobClearsWhatItLeft) {
  folder.WriteBytes(L"long.wav", e2e::SineWav(3600.0, 8000, 1));
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  folder.WriteText(L"~orvina-notes.tmp", "a file of the user's that only looks like ours");
  e2e::AppProcess orvina;
  ASSERT_TRUE(orvina.Start(e2e::DistDir() + L"\\Orvina.exe", folder.Path()));
  HWND window = orvina.WaitForDialog(L"PMP Orvina Tool");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(e2e::Click(window, IDC_MEDIA_MODE));
  ASSERT_TRUE(e2e::SetItemText(window, IDC_INPUT_PATH, folder.File(L"long.wav")));
  ASSERT_TRUE(e2e::SetItemText(window, IDC_OUTPUT_PATH, folder.File(L"long.mp3")));
  e2e::PostClick(window, IDC_CONVERT);
  const std::vector<std::wstring> usersOwn = {L"~orvina-notes.tmp"};
  // Both signs are needed: the engine may run before it has opened its output, and the user's own
  // .tmp file is in the folder from the start.
  const auto engineWrites = [&] { return !EnginesOf(orvina.Pid()).empty() && TemporaryFiles(folder) != usersOwn; };
  ASSERT_TRUE(e2e::WaitFor(engineWrites, 30000)) << "the conversion did not start";

  // TerminateProcess needs the first right and the wait the second.
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, orvina.Pid());
  ASSERT_NE(process, nullptr);
  const ULONGLONG endedAt = GetTickCount64();
  // The process gets no chance to run any cleanup code, as in a crash. It also ends
  // asynchronously, so the wait must follow before the time until its engine disappears means
  // anything.
  ASSERT_TRUE(TerminateProcess(process, 1));
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  const bool engineGone = e2e::WaitFor([&] { return EnginesOf(orvina.Pid()).empty(); }, 2000);
  RecordProperty("engine_gone_ms", static_cast<int>(GetTickCount64() - endedAt));
  EXPECT_TRUE(engineGone) << "the engine runs on after its host ended";
  EXPECT_EQ(TemporaryFiles(folder).size(), 2u) << "the dead run left its temporary behind, as a crash would";

  // The next job, in this process, into the same folder.
  EXPECT_EQ(ConvertMedia(L"tone.wav", L"tone.mp3", "8000"), 0) << LastMessage();
  // The dead run's temporary is gone while the user's remains. One name is expected, so the order
  // of the search does not matter.
  EXPECT_EQ(TemporaryFiles(folder), usersOwn);
  EXPECT_FALSE(folder.Exists(L"long.mp3"));
  EXPECT_EQ(folder.ReadText(L"~orvina-notes.tmp"), "a file of the user's that only looks like ours");
}

TEST_F(Library, ANewJobRemovesOnlyTemporariesOfRunsThatAreGone) {
  // This process is alive, so a temporary with its ID belongs to a run that may still be writing,
  // even though no job here made it.
  const std::wstring running = L"~orvina-" + std::to_wstring(GetCurrentProcessId()) + L"-999.tmp";
  // Only the first name is expected to go: it has the full pattern and an ID taken as no longer
  // running. The other two lack the pattern. c_str() gives all the elements one type, which the
  // braced list needs.
  for (const std::wstring name : {L"~orvina-4294967292-1.tmp", running.c_str(), L"~orvina-notes.tmp", L"orv1A2B.tmp"})
    folder.WriteText(name, "left here");
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  EXPECT_EQ(ConvertMedia(L"tone.wav", L"tone.mp3", "8000"), 0) << LastMessage();
  auto left = TemporaryFiles(folder);
  // Sorted by character code, so "o" comes before "~", and after the common "~orvina-" a digit
  // comes before "n". The expected list below is written in that order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::wstring>{L"orv1A2B.tmp", running, L"~orvina-notes.tmp"}));
}

TEST_F(Library, TheEngineInheritsNoHandleOfItsHost) {
  // A pipe whose write end the host lets children inherit: once the host closes its copy, the
  // read end ends at once unless the engine holds one too.
  SECURITY_ATTRIBUTES inheritable = {sizeof(inheritable), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
  folder.WriteBytes(L"long.wav", e2e::SineWav(3600.0, 8000, 1));
  std::atomic<bool> returned{false};
  std::thread job([&] {
    ConvertMedia(L"long.wav", L"long.mp3", "8000");
    returned = true;
  });
  // Progress proves that the engine has been started, so it has had its chance to inherit the
  // pipe. Closing the write end before that would make the test pass without showing anything.
  const bool running = e2e::WaitFor([&] { return dll.Get_Progress() > 0 || returned; }, 30000);
  CloseHandle(writeEnd);
  DWORD available = 0;
  // Peeking returns at once. A plain read would block for as long as the engine held a write end,
  // which is the very case to be detected.
  const BOOL open = PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr);
  // Taken straight away, before another call can replace the error code.
  const DWORD error = GetLastError();
  // The engine must still be running at this point, since one that had ended would have given up
  // its handles anyway.
  const bool wasRunning = running && !returned;
  dll.StopMedia();
  job.join();
  CloseHandle(readEnd);
  ASSERT_TRUE(wasRunning) << LastMessage();
  EXPECT_FALSE(open) << "the engine holds the host's inheritable pipe";
  // A broken pipe means that no write end is open any more. Another error would make the peek fail
  // as well, but for a reason that proves nothing.
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_BROKEN_PIPE));
}

#ifndef _WIN64
// The x86 library on x64 Windows starts the x86-64 engine when it is installed beside it, and the
// x86 one when that is alone.
TEST(LibraryOnX64Windows, StartsTheX64EngineBesideItOrElseTheX86One) {
  for (const bool x64Beside : {true, false}) {
    // A new folder each round, so the x64 engine copied in the first one is not beside the library
    // in the second.
    e2e::CaseFolder folder;
    std::vector<const wchar_t*> files = {L"OrvinaDLL.dll", L"ffmpeg.exe"};
    if (x64Beside) files.push_back(L"ffmpeg-x64.exe");
    for (const wchar_t* file : files)
      ASSERT_TRUE(CopyFileW((e2e::DistDir() + L"\\" + file).c_str(), folder.File(file).c_str(), FALSE)) << file;
    folder.WriteBytes(L"long.wav", e2e::SineWav(3600.0, 8000, 1));
    // Declared after the folder and so destroyed before it: Windows does not delete a DLL that is
    // still loaded.
    e2e::OrvinaLibrary dll(folder.File(L"OrvinaDLL.dll"));
    ASSERT_TRUE(dll.Loaded());
    const e2e::MediaRequest request{Ansi(folder.File(L"long.wav")), Ansi(folder.File(L"long.mp3")), "8000"};
    MediaConversionParam record = request.Record();
    std::atomic<bool> returned{false};
    std::thread job([&] {
      dll.MediaConversion(&record);
      returned = true;
    });
    std::vector<Engine> engines;
    // The condition stores each look at the engines, so the one that ended the wait is still there
    // after the job has been stopped. The result of the wait is not needed, because the count is
    // checked below.
    e2e::WaitFor([&] { return !(engines = EnginesOf(GetCurrentProcessId())).empty() || returned; }, 30000);
    dll.StopMedia();
    job.join();
    // Exactly one: a library that started both engines, or the wrong one first, would not pass.
    // The text tells a job that ended too early from an engine that never appeared.
    ASSERT_EQ(engines.size(), 1u) << (returned ? "the job ended before an engine was seen" : "no engine was seen");
    EXPECT_EQ(engines[0].file, x64Beside ? L"ffmpeg-x64.exe" : L"ffmpeg.exe");
    dll.KillInfoLink();
  }
}
#endif

TEST(LibraryWithoutEngine, MissingFfmpegIsToldAndNothingIsWritten) {
  e2e::CaseFolder folder;
  // The library is copied alone because it looks for the engine in its own folder, as the path in
  // the expected message shows. Loaded from the deliverables folder it would find one.
  ASSERT_TRUE(CopyFileW((e2e::DistDir() + L"\\OrvinaDLL.dll").c_str(), folder.File(L"OrvinaDLL.dll").c_str(), FALSE));
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  e2e::OrvinaLibrary dll(folder.File(L"OrvinaDLL.dll"));
  ASSERT_TRUE(dll.Loaded());
  const e2e::MediaRequest request{Ansi(folder.File(L"tone.wav")), Ansi(folder.File(L"tone.mp3")), "8000"};
  MediaConversionParam record = request.Record();
  EXPECT_NE(dll.MediaConversion(&record), 0);
  const auto lines = dll.Messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Failed: the converter " + Ansi(folder.File(L"ffmpeg.exe")) + " is missing.");
  EXPECT_FALSE(folder.Exists(L"tone.mp3"));
  EXPECT_TRUE(TemporaryFiles(folder).empty());
  EXPECT_EQ(dll.Image_Info(Ansi(folder.File(L"tone.wav")).c_str()), nullptr);
  dll.KillInfoLink();
}

}  // namespace
