/*
 * Runs the media, image and CD jobs and the picture probe on in-memory files, a scripted engine
 * and a fake disc. A test sets the engine's log lines and outcome, runs a job, then checks the
 * files left, the messages told and the arguments the engine got. The counts of files catch a
 * leftover temporary file, and the counts of runs show whether a request was refused before the
 * engine was asked. Scripted state lasts through a test, so later steps clear or replace what they
 * must not inherit.
 */
#include "converter/job/conversion_job.h"
#include "converter/job/system_errors.h"
#include "converter/media/heif_picture.h"
#include "doubles/cd/fake_cd_disc.h"
#include "tests/unit/converter/heif_builder.h"
#include "tests/unit/converter/job_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace job_fakes;

TEST_F(ConversionJob, AFinishedConversionReplacesTheOutputInOneStep) {
  files.files[L"C:\\out\\song.mp3"] = "earlier";
  engine.log = {L"[info]   Duration: 00:00:05.00, bitrate: 1411 kb/s"};
  // The last time reported is 2.5 of 5 seconds, half way, so the time alone cannot account for the
  // 100 percent expected below.
  engine.progress = {L"out_time_us=2500000", L"progress=end"};
  EXPECT_TRUE(Media(L"C:\\out\\song.mp3"));
  EXPECT_EQ(files.files.at(L"C:\\out\\song.mp3"), engine.written);
  EXPECT_EQ(files.files.size(), 2u);  // input and output: the temporary file is gone
  EXPECT_EQ(progress.Percent(), 100);
  // The engine wrote a temporary file beside the output, never the output itself.
  EXPECT_EQ(engine.runs.back().back(), L"file:C:\\out\\orv1.tmp");
  EXPECT_EQ(messages.lines, (std::vector<std::wstring>{L"Input: C:\\in\\song.wav", L"Output: C:\\out\\song.mp3",
                                                        L"Format: MP3, 8000 Hz", L"Done in 1.2 seconds."}));
}

TEST_F(ConversionJob, AFailedOrStoppedConversionLeavesTheEarlierOutputAndNoPartialFile) {
  for (const EngineOutcome outcome : {EngineOutcome::Failed, EngineOutcome::Stopped, EngineOutcome::NotStarted}) {
    // Put back on each pass, so that an outcome which damaged the file cannot hide behind the one
    // before. The count of two below is the input and this earlier output.
    files.files[L"C:\\out\\song.wav"] = "earlier";
    engine.result = {outcome, 1, L"the converter C:\\app\\ffmpeg.exe is missing"};
    EXPECT_FALSE(Media(L"C:\\out\\song.wav", L"16000"));
    EXPECT_EQ(files.files.at(L"C:\\out\\song.wav"), "earlier");
    EXPECT_EQ(files.files.size(), 2u);
    EXPECT_LT(progress.Percent(), 100);
  }
}

TEST_F(ConversionJob, AnOutputThatWasNotWrittenWholeNeverReplacesTheEarlierOne) {
  const std::wstring trailer = L"[error] Error writing trailer of file:C:\\out\\orv1.tmp: No space left on device";
  // The engine ends with code 0 all the same, as it does on a full disk.
  engine.log = {L"[info] Output #0, wav, to 'file:C:\\out\\orv1.tmp':", trailer,
                L"[error] Error closing file file:C:\\out\\orv1.tmp: No space left on device"};
  files.files[L"C:\\out\\song.wav"] = "earlier";
  EXPECT_FALSE(Media(L"C:\\out\\song.wav"));
  EXPECT_EQ(files.files.at(L"C:\\out\\song.wav"), "earlier");
  EXPECT_EQ(files.files.size(), 2u);
  // The job passes on the engine's two error lines and then adds its own reason, so the trailer
  // line is third from the end. The 8 characters cut off are "[error] ", the level mark that is
  // not shown to the user.
  EXPECT_EQ(messages.lines.at(messages.lines.size() - 3), trailer.substr(8));
  EXPECT_EQ(LastMessage(), L"Failed: the output cannot be written here.");
  EXPECT_LT(progress.Percent(), 100);

  // The volume fills up and the engine says nothing: the file it leaves is cut short.
  engine.log.clear();
  files.freeBytes = 30;
  EXPECT_FALSE(Media(L"C:\\out\\song.wav"));
  EXPECT_EQ(files.files.at(L"C:\\out\\song.wav"), "earlier");
  EXPECT_EQ(files.files.size(), 2u);
  // rfind with position 0 can match only at the start, so this checks how the message begins and
  // leaves its remaining words open.
  EXPECT_EQ(LastMessage().rfind(L"Failed: the drive C: is full; ", 0), 0u) << LastMessage();
  EXPECT_LT(progress.Percent(), 100);

  // Nor an engine that ended well but wrote something else.
  files.freeBytes = SIZE_MAX;
  // With space restored, no error lines and no failure set, the written file itself is what is
  // left to give the job away: a good exit code is not enough to replace the output.
  EXPECT_FALSE(RunMediaJob(L"C:\\in\\song.wav", L"C:\\out\\song.mpg", L"16000", services));
  EXPECT_EQ(files.files.count(L"C:\\out\\song.mpg"), 0u);
  EXPECT_EQ(LastMessage(), L"Failed: the converter did not write the whole file; the output was not replaced.");
}

TEST_F(ConversionJob, EachEndIsToldWithItsReason) {
  engine.log = {L"[info] Input #0, wav, from 'file:C:\\in\\song.wav':",
                L"[mp3 @ 00000001] [error] Invalid data found when processing input",
                L"[error] Conversion failed!", L"[info] Exiting normally"};
  // This outcome stays set for the two cases after it as well: the missing decoder and the plain
  // "ended with code 1", whose number comes from here.
  engine.result = {EngineOutcome::Failed, 1, {}};
  Media(L"C:\\out\\song.mp3");
  // The tail shows what is dropped: the "[mp3 @ ...]" and level marks in front of error lines, and
  // the info line "Exiting normally", which came last in the log but is not among the messages.
  const std::vector<std::wstring> tail(messages.lines.end() - 3, messages.lines.end());
  EXPECT_EQ(tail, (std::vector<std::wstring>{L"Invalid data found when processing input", L"Conversion failed!",
                                              L"Failed: the input could not be read as media."}));

  // A stream the engine has no decoder for: its own line, then the stream named.
  messages.lines.clear();
  engine.log = {L"[info] Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'file:C:\\in\\clip.mov':",
                L"[info]   Stream #0:0[0x1](und): Video: prores (HQ) (apch / 0x68637061), yuv422p10le, 320x240",
                L"[vist#0:0/prores @ 0000000002a1b2c0] [error] Decoding requested, but no decoder found for: prores"};
  Media(L"C:\\out\\clip.avi");
  const std::vector<std::wstring> decoderTail(messages.lines.end() - 2, messages.lines.end());
  EXPECT_EQ(decoderTail, (std::vector<std::wstring>{L"Decoding requested, but no decoder found for: prores",
                                                     L"Failed: the converter has no decoder for this file's video (prores)."}));

  // Error lines that say nothing plain: the code is all there is to tell.
  messages.lines.clear();
  engine.log = {L"[error] Conversion failed!"};
  Media(L"C:\\out\\song.mp3");
  EXPECT_EQ(LastMessage(), L"Failed: the converter ended with code 1.");

  messages.lines.clear();
  // The log still holds "Conversion failed!", yet a stop is told as a stop: the outcome is weighed
  // before the error lines.
  engine.result = {EngineOutcome::Stopped, 0, {}};
  Media(L"C:\\out\\song.mp3");
  EXPECT_EQ(LastMessage(), L"Stopped after 1.2 seconds; the output was not written.");

  messages.lines.clear();
  // The outcome's own text becomes the reason, with "Failed: " put before it and a full stop after
  // it, so such texts are written without either.
  engine.result = {EngineOutcome::NotStarted, 0, L"the converter C:\\app\\ffmpeg.exe is missing"};
  Media(L"C:\\out\\song.mp3");
  EXPECT_EQ(LastMessage(), L"Failed: the converter C:\\app\\ffmpeg.exe is missing.");
}

TEST_F(ConversionJob, RequestsThatCannotWorkAreRefusedBeforeTheEngineRuns) {
  const struct {
    std::wstring output, rate, message;
  } cases[] = {
      {L"C:\\out\\song.ogg", L"8000", L"Failed: the output's extension is not one of .mp3, .wav, .mp2, .mpg, .avi, .asf."},
      {L"C:\\out\\song", L"8000", L"Failed: the output's extension is not one of .mp3, .wav, .mp2, .mpg, .avi, .asf."},
      {L"C:\\out\\song.mp2", L"8000", L"Failed: MP2 cannot be written at 8000 Hz."},
      {L"C:\\out\\song.mp3", L"fast", L"Failed: the sample rate \"fast\" is not a rate from 8000 to 48000 Hz."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Media(c.output, c.rate));
    EXPECT_EQ(LastMessage(), c.message);
  }
  // Here the request itself is fine and the reservation of the temporary file fails. That happens
  // before the engine starts, so a missing folder costs no conversion, and the message names the
  // folder, not the whole output path.
  files.reserveError = system_error::kPathNotFound;
  EXPECT_FALSE(Media(L"C:\\nowhere\\song.mp3"));
  EXPECT_EQ(LastMessage(), L"Failed: the output folder C:\\nowhere is not there.");
  // Runs and files were not cleared between cases, so these two checks cover every refusal above;
  // the one file left is the input.
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(files.files.size(), 1u);
}

TEST_F(ConversionJob, AudioBitRateFollowsTheChannelsTheEngineFindsInTheInput) {
  // One channel gets 32k and six get 48k. The last case names no stream at all, so the channel
  // count stays unknown and the rate falls back to 48k.
  const struct {
    std::wstring stream, bitRate;
  } cases[] = {
      {L"[info]   Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 44100 Hz, mono, s16, 705 kb/s", L"32k"},
      {L"[info]   Stream #0:1: Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s", L"48k"},
      {L"[error] file:C:\\in\\song.wav: Invalid data found when processing input", L"48k"},
  };
  for (const auto& c : cases) {
    engine.runs.clear();
    engine.log = {c.stream};
    Media(L"C:\\out\\song.mp3");
    ASSERT_EQ(engine.runs.size(), 2u);  // the look at the input, then the conversion
    const auto& conversion = engine.runs.back();
    const auto bitRate = std::find(conversion.begin(), conversion.end(), L"-b:a");
    ASSERT_NE(bitRate, conversion.end());
    EXPECT_EQ(*(bitRate + 1), c.bitRate);
  }
}

TEST_F(ConversionJob, AWavInputsChannelsComeFromItsHeaderWithoutAnEngineRun) {
  // RIFF, WAVE and a format chunk of 16-bit PCM at 8000 Hz with the given channels.
  auto wav = [](char channels) {
    // The lengths 22 and 13 are needed because the text holds zero bytes, at which a string built
    // from a plain literal would end. The channel byte lands at offset 22, the low half of the
    // two-byte count; the next part's first zero is its high half.
    return std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22) + channels +
           std::string("\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0", 13);
  };
  const struct {
    char channels;
    std::wstring bitRate;
  } cases[] = {{1, L"32k"}, {2, L"48k"}, {6, L"48k"}};
  for (const auto& c : cases) {
    engine.runs.clear();
    files.files[L"C:\\in\\song.wav"] = wav(c.channels);
    EXPECT_TRUE(Media(L"C:\\out\\song.mp3"));
    // One run, against two in the test before: with the channels known from the header there is no
    // look at the input first.
    ASSERT_EQ(engine.runs.size(), 1u);
    const auto& conversion = engine.runs.back();
    const auto bitRate = std::find(conversion.begin(), conversion.end(), L"-b:a");
    ASSERT_NE(bitRate, conversion.end());
    // The cast prints the count as a number on failure; as a char it would come out as a control
    // character.
    EXPECT_EQ(*(bitRate + 1), c.bitRate) << int{c.channels};
  }
}

TEST_F(ConversionJob, TypesTheEngineCannotReadAreRefusedBeforeItRuns) {
  files.files[L"C:\\in\\clip.yuv"] = "raw";
  EXPECT_FALSE(RunMediaJob(L"C:\\in\\clip.yuv", L"C:\\out\\clip.mpg", L"8000", services));
  EXPECT_EQ(LastMessage(), L"Failed: this type cannot be converted: a raw .yuv file has no picture size in it.");
  // This picture was never put into the files and its size is 0 by 0, yet the type is the reason
  // told: the extension is judged ahead of both.
  EXPECT_FALSE(RunImageJob(L"C:\\in\\logo.cut", L"C:\\out\\logo.jpg", 0, 0, 100, services));
  EXPECT_EQ(LastMessage(), L"Failed: this type cannot be converted: the converter has no reader for .cut pictures.");
  EXPECT_FALSE(ProbePicture(L"C:\\in\\art.koa", engine, files).has_value());
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(files.files.count(L"C:\\out\\clip.mpg") + files.files.count(L"C:\\out\\logo.jpg"), 0u);
}

TEST_F(ConversionJob, OutputEqualToTheInputIsRefused) {
  files.files[L"C:\\in\\song.mp3"] = "input";
  EXPECT_FALSE(RunMediaJob(L"C:\\in\\song.mp3", L"C:\\in\\song.mp3", L"8000", services));
  // The second job is given .mp3 names, and its reason is still that output and input are one
  // file. The contents checked at the end are what this rule protects, as the output is replaced
  // on success.
  EXPECT_FALSE(RunImageJob(L"C:\\in\\song.mp3", L"C:\\in\\song.mp3", 10, 10, 100, services));
  EXPECT_EQ(LastMessage(), L"Failed: the output file is the input file.");
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(files.files.at(L"C:\\in\\song.mp3"), "input");
}

TEST_F(ConversionJob, ImageNeedsAUsableSize) {
  files.files[L"C:\\in\\a.png"] = "png";
  EXPECT_TRUE(RunImageJob(L"C:\\in\\a.png", L"C:\\out\\a.jpg", 640, 480, 100, services));
  EXPECT_EQ(files.files.at(L"C:\\out\\a.jpg"), engine.written);
  EXPECT_EQ(progress.Percent(), 100);
  // A zero width, a negative height and a width past the upper limit; one bad side is enough. The
  // single run counted below is the good conversion above.
  for (const auto& size : {std::pair{0, 480}, std::pair{640, -1}, std::pair{20000, 10}}) {
    EXPECT_FALSE(RunImageJob(L"C:\\in\\a.png", L"C:\\out\\b.jpg", size.first, size.second, 100, services));
    EXPECT_EQ(files.files.count(L"C:\\out\\b.jpg"), 0u);
  }
  EXPECT_EQ(engine.runs.size(), 1u);
}

TEST_F(ConversionJob, APhotosTilesArePutTogetherAndTurnedAsItsBoxesSay) {
  // One row of two 64 by 64 tiles makes a 128 by 64 canvas, of which 100 by 50 is picture. The
  // quarter turn then swaps the sides, so the photo is shown 50 wide and 100 high.
  const auto photo = heif::TiledPhoto(1, 2, 64, 64, 100, 50, {heif::Irot(1)}).Bytes();
  files.files[L"C:\\in\\photo.heic"] = std::string(photo.begin(), photo.end());
  // Standing: the front end asks for the shown size, which the engine is never asked for.
  const auto shown = ProbePicture(L"C:\\in\\photo.heic", engine, files);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->width, 50);
  EXPECT_EQ(shown->height, 100);
  EXPECT_TRUE(engine.runs.empty());

  EXPECT_TRUE(RunImageJob(L"C:\\in\\photo.heic", L"C:\\out\\photo.jpg", 50, 100, 100, services));
  const auto& arguments = engine.runs.back();
  const auto graph = std::find(arguments.begin(), arguments.end(), L"-filter_complex");
  ASSERT_NE(graph, arguments.end());
  // The order matters: the second tile is placed at x = 64, the crop to 100 by 50 is in unturned
  // coordinates and so comes before the turn, and the scale uses the shown size, so it comes last.
  EXPECT_EQ(*(graph + 1), L"[0:i:2][0:i:3]xstack=inputs=2:layout=0_0|64_0,crop=100:50:0:0,transpose=cclock,scale=50:100[picture]");
  EXPECT_EQ(*(graph + 2), L"-map");
  EXPECT_EQ(*(graph + 3), L"[picture]");
  // ffmpeg does not accept -vf on a stream that a complex filter graph feeds, so the scaling has
  // to be inside the graph.
  EXPECT_EQ(std::count(arguments.begin(), arguments.end(), L"-vf"), 0);

  auto broken = heif::TiledPhoto(1, 2, 64, 64, 100, 50);
  // Takes one of the two tiles off the grid's list, leaving a 1 by 2 grid with a single tile.
  broken.derived[0].second.pop_back();
  const auto bytes = broken.Bytes();
  files.files[L"C:\\in\\broken.heic"] = std::string(bytes.begin(), bytes.end());
  EXPECT_FALSE(ProbePicture(L"C:\\in\\broken.heic", engine, files).has_value());
  EXPECT_FALSE(RunImageJob(L"C:\\in\\broken.heic", L"C:\\out\\broken.jpg", 50, 100, 100, services));
  EXPECT_EQ(LastMessage(), L"Failed: the photo's tiles do not fill its grid.");
  EXPECT_EQ(engine.runs.size(), 1u);
}

// A large colour profile takes the description past the first read of the file's start.
TEST_F(ConversionJob, APhotosDescriptionIsReadToItsEndUpToACap) {
  for (const std::size_t profile : {std::size_t{100} * 1024, std::size_t{9} * 1024 * 1024}) {
    SCOPED_TRACE(profile);
    const auto photo = heif::TiledPhoto(1, 2, 64, 64, 100, 50, {heif::Box("colr", "prof" + std::string(profile, 'p'))}).Bytes();
    files.files[L"C:\\in\\profiled.heic"] = std::string(photo.begin(), photo.end());
    // The profile is only part of the description, but 100 KB and 9 MB are far enough from the 8
    // MB cap for its size alone to decide: the first must work, the second must be refused.
    const bool withinCap = profile < kMaxHeifDescriptionBytes;
    const auto shown = ProbePicture(L"C:\\in\\profiled.heic", engine, files);
    EXPECT_EQ(shown.has_value() && shown->width == 100 && shown->height == 50, withinCap);
    EXPECT_EQ(RunImageJob(L"C:\\in\\profiled.heic", L"C:\\out\\profiled.jpg", 100, 50, 100, services), withinCap);
    if (!withinCap) {
      EXPECT_EQ(LastMessage(), L"Failed: the photo's description is larger than 8 MB.");
    }
  }
  EXPECT_EQ(engine.runs.size(), 1u);
}

// Addresses are minute, second and frame after a zero byte. 0:02:00 is sector 0, so the track is
// sectors 0 to 149; sectors 40 and 100, made to fail in the tests below, both lie in it.
CdromToc OneTrackDisc() {
  CdromToc toc = {};
  toc.firstTrack = 1;
  toc.lastTrack = 1;
  toc.trackData[0] = {0, 0x10, 1, 0, {0, 0, 2, 0}};
  toc.trackData[1] = {0, 0x10, 0xAA, 0, {0, 0, 4, 0}};  // 150 sectors: two seconds
  return toc;
}

TEST_F(ConversionJob, CdTrackIsReadIntoTheEngine) {
  FakeCdDisc disc;
  int drive = 0;
  EXPECT_TRUE(RunCdJob(L"D:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  EXPECT_EQ(engine.fedBytes, 150u * kRawSectorBytes);
  EXPECT_EQ(files.files.at(L"C:\\out\\t.mp3"), engine.written);
  EXPECT_EQ(messages.lines.at(2), L"Format: MP3, 44100 Hz, track 1 (0:02)");

  // A sector that reads on the second try costs a retry, told before the end.
  messages.lines.clear();
  disc.failingReads[100] = 1;
  EXPECT_TRUE(RunCdJob(L"D:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  // The feed reads in runs, here 0 to 26, 27 to 53, 54 to 80 and then 81 to 107, which holds
  // sector 100. The failed run is read again whole, so all 27 of its sectors count.
  EXPECT_EQ(messages.lines.at(messages.lines.size() - 2), L"27 sectors of the track needed retries.");
  EXPECT_EQ(LastMessage(), L"Done in 1.2 seconds.");
}

TEST_F(ConversionJob, ATypedTrackOfAnotherDriveIsRefused) {
  FakeCdDisc disc;
  int drive = 0;
  disc.letter = L'D';
  EXPECT_FALSE(RunCdJob(L"E:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  EXPECT_EQ(LastMessage(), L"Failed: E:\\Track01.cda names drive E:, but the open drive is D:.");
  EXPECT_TRUE(engine.runs.empty());
  // The letters are compared before the disc is touched, so the wrong disc is not read even once.
  EXPECT_TRUE(disc.reads.empty());

  // Lower case in the typed text still matches the drive's capital D.
  EXPECT_TRUE(RunCdJob(L"d:\\track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  // A drive that cannot say its letter is taken at its word.
  disc.letter.reset();
  EXPECT_TRUE(RunCdJob(L"E:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
}

TEST_F(ConversionJob, CdProblemsAreToldAndWriteNothing) {
  FakeCdDisc disc;
  int drive = 0;
  // The value of INVALID_HANDLE_VALUE, which a failed open leaves behind on Windows; it must count
  // as no drive, just as null does.
  const auto invalid = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
  CdromToc dataDisc = OneTrackDisc();
  // The 0x04 bit in this field marks a data track.
  dataDisc.trackData[0].controlAndAdr = 0x14;
  const struct {
    std::wstring track;
    const void* drive;
    CdromToc toc;
    std::wstring message;
  } cases[] = {
      {L"D:\\Track01.cda", nullptr, OneTrackDisc(), L"Failed: no CD drive is open."},
      {L"D:\\Track01.cda", invalid, OneTrackDisc(), L"Failed: no CD drive is open."},
      {L"D:\\Song.cda", &drive, OneTrackDisc(), L"Failed: \"D:\\Song.cda\" does not name a CD track such as D:\\Track01.cda."},
      {L"D:\\Track02.cda", &drive, OneTrackDisc(), L"Failed: track 2 is not on the disc."},
      {L"D:\\Track01.cda", &drive, dataDisc, L"Failed: track 1 is a data track, not audio."},
      {L"D:\\Track01.cda", &drive, CdromToc{}, L"Failed: the disc's table of contents is not usable."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(RunCdJob(c.track, L"C:\\out\\t.mp3", c.drive, c.toc, disc, services));
    EXPECT_EQ(LastMessage(), c.message);
  }
  // An empty drive, whose table the front end could not read.
  disc.discIn = false;
  // The same empty table gave "not usable" in the last case above. With no disc in the drive, the
  // job must tell that cause instead of its symptom.
  EXPECT_FALSE(RunCdJob(L"D:\\Track01.cda", L"C:\\out\\t.mp3", &drive, CdromToc{}, disc, services));
  EXPECT_EQ(LastMessage(), L"Failed: there is no disc in the drive.");
  disc.discIn = true;
  EXPECT_TRUE(engine.runs.empty());

  disc.failingReads[40] = FakeCdDisc::kNeverReads;  // the engine finishes on what it got; the job must not keep it
  EXPECT_FALSE(RunCdJob(L"D:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  // Sector 40 is in the run from 27 to 53. After the whole run fails, its sectors are read one at
  // a time: 27 to 39 succeed, which makes 13, and the bad one is not counted.
  EXPECT_EQ(messages.lines.at(messages.lines.size() - 2), L"13 sectors of the track needed retries.");
  EXPECT_EQ(LastMessage(), L"Failed: cannot read sector 40 of the disc after 3 tries.");
  EXPECT_EQ(files.files.size(), 1u);
  // The engine may fail on the short input as well; the read is still the reason told.
  engine.result = {EngineOutcome::Failed, 1, {}};
  engine.log = {L"[error] pipe:0: Invalid data found when processing input"};
  EXPECT_FALSE(RunCdJob(L"D:\\Track01.cda", L"C:\\out\\t.mp3", &drive, OneTrackDisc(), disc, services));
  EXPECT_EQ(LastMessage(), L"Failed: cannot read sector 40 of the disc after 3 tries.");
  EXPECT_EQ(files.files.size(), 1u);
}

TEST(ProbePicture, SizeFromTheEnginesDescriptionOrNothing) {
  ScriptedEngine engine;
  MemoryFiles files;
  files.files[L"a.png"] = "png";
  // Asked about a file without being given an output, the engine ends with an error even when it
  // could read the picture, so the probe must go by the description in the log and not by the
  // failed outcome.
  engine.result = {EngineOutcome::Failed, 1, {}};
  engine.log = {L"[info] Input #0, png_pipe, from 'file:a.png':",
                L"[info]   Stream #0:0: Video: png, rgba(pc), 64x48 [SAR 1:1 DAR 4:3], 25 tbr",
                L"[error] At least one output file must be specified"};
  const auto picture = ProbePicture(L"a.png", engine, files);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 48);
  // rgba is four channels of 8 bits each, so 32.
  EXPECT_EQ(picture->bitsPerPixel, 32);

  engine.log = {L"[error] file:a.png: Invalid data found when processing input"};
  EXPECT_FALSE(ProbePicture(L"a.png", engine, files).has_value());
  engine.log = {L"[info]   Stream #0:0: Video: png, rgba(pc), 64x48"};
  // The log now has a usable size line, but an engine that never started cannot have written it,
  // so this outcome does rule the answer out.
  engine.result = {EngineOutcome::NotStarted, 0, L"missing"};
  EXPECT_FALSE(ProbePicture(L"a.png", engine, files).has_value());
}

}  // namespace
