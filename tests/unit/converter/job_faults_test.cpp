// Faults of the files and the disk a job meets, each told with its reason and nothing lost.
#include "converter/job/conversion_job.h"
#include "converter/job/system_errors.h"
#include "doubles/cd/fake_cd_disc.h"
#include "tests/unit/converter/heif_builder.h"
#include "tests/unit/converter/job_fakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace job_fakes;

// Both kinds of input get the same fault in turn, one through the media job and one through the
// image job, so that the two must word it alike. Code 87 has no wording of its own and falls back
// to the sentence that gives the bare number.
TEST_F(ConversionJob, AnInputThatCannotBeReadIsToldWithItsReasonAndNotConverted) {
  // Two 64 x 64 tiles side by side cover the 100 x 50 picture. The quarter turn swaps its sides,
  // which is why the image job below asks for 50 x 100.
  const auto photo = heif::TiledPhoto(1, 2, 64, 64, 100, 50, {heif::Irot(1)}).Bytes();
  files.files[L"C:\\in\\photo.heic"] = std::string(photo.begin(), photo.end());
  const struct {
    std::uint32_t error;
    std::wstring reason;
  } cases[] = {
      {system_error::kSharingViolation, L"Failed: the input is held by another program (sharing violation)."},
      {system_error::kAccessDenied, L"Failed: the input may not be opened (access denied)."},
      {system_error::kDeviceNotConnected, L"Failed: the input is on a device that is no longer connected."},
      {87, L"Failed: the input cannot be used (system error 87)."},
  };
  for (const auto& c : cases) {
    // Assigning through the index overwrites the error of the round before, so nothing has to be
    // cleared between the cases.
    for (const std::wstring input : {L"C:\\in\\song.wav", L"C:\\in\\photo.heic"}) files.unreadable[input] = c.error;
    EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
    EXPECT_EQ(LastMessage(), c.reason);
    // A photo whose boxes cannot be read is not handed to the engine as a plain picture.
    EXPECT_FALSE(ProbePicture(L"C:\\in\\photo.heic", engine, files).has_value());
    // The probe has just failed on its own; the job is run as well because it must reach the same
    // reason without help from an earlier probe.
    EXPECT_FALSE(RunImageJob(L"C:\\in\\photo.heic", L"C:\\out\\photo.jpg", 50, 100, 100, services));
    EXPECT_EQ(LastMessage(), c.reason);
  }
  // Checked after all four rounds: the engine was never started, and the files are still the two
  // inputs, with no output or temporary beside them.
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(files.files.size(), 2u);

  // A missing input is told as such, not as a file the engine could not read as media.
  files.unreadable.clear();
  // The faults are cleared first, so the message comes from the path not being among the fake
  // files.
  EXPECT_FALSE(RunMediaJob(L"C:\\in\\gone.wav", L"C:\\out\\song.mp3", L"8000", services));
  EXPECT_EQ(LastMessage(), L"Failed: the input is not there.");
  EXPECT_TRUE(engine.runs.empty());
}

// A device name counts whatever follows it: an extension (nul.mp3), a blank before the extension
// ("COM1 .wav") or a lone final dot ("con."). Case does not matter either. The message quotes the
// name as it was typed and gives the device in capitals, so Lpt9.jpg is told as LPT9.
TEST_F(ConversionJob, AnOutputNamedForADeviceIsRefusedBeforeAnythingRuns) {
  const auto photo = heif::TiledPhoto(1, 1, 64, 64, 64, 64).Bytes();
  files.files[L"C:\\in\\photo.heic"] = std::string(photo.begin(), photo.end());
  FakeCdDisc disc;
  int drive = 0;
  CdromToc toc = {};
  toc.firstTrack = toc.lastTrack = 1;
  // One audio track starts at 0:02 and the lead-out, track number 0xAA, follows at 0:04. The disc
  // thus has two seconds to copy, and the output's name is left as the reason to refuse.
  toc.trackData[0] = {0, 0x10, 1, 0, {0, 0, 2, 0}};
  toc.trackData[1] = {0, 0x10, 0xAA, 0, {0, 0, 4, 0}};
  // The jobs are stored as functions because they must run one by one in the loop: LastMessage is
  // compared after each, and running them while the table is built would leave just the last
  // message.
  const struct {
    std::function<bool()> job;
    std::wstring reason;
  } cases[] = {
      {[&] { return Media(L"C:\\out\\nul.mp3"); },
       L"Failed: the output's name \"nul.mp3\" is kept by Windows for the device NUL; choose another name."},
      {[&] { return Media(L"C:\\out\\COM1 .wav", L"16000"); },
       L"Failed: the output's name \"COM1 .wav\" is kept by Windows for the device COM1; choose another name."},
      {[&] { return RunImageJob(L"C:\\in\\photo.heic", L"C:\\out\\Lpt9.jpg", 64, 64, 100, services); },
       L"Failed: the output's name \"Lpt9.jpg\" is kept by Windows for the device LPT9; choose another name."},
      {[&] { return RunCdJob(L"D:\\Track01.cda", L"C:\\out\\con.", &drive, toc, disc, services); },
       L"Failed: the output's name \"con.\" is kept by Windows for the device CON; choose another name."},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.job());
    EXPECT_EQ(LastMessage(), c.reason);
  }
  // The three counters cover the whole table: no engine run, no sector read from the disc and no
  // temporary made. A device name has to be caught before any of these steps.
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_TRUE(disc.reads.empty());
  EXPECT_EQ(files.made, 0) << "a temporary was made for a device";
}

// The engine's write fails (on a full drive it says only that the muxer refused a packet); the
// system's view of the output's place tells why.
TEST_F(ConversionJob, AWriteOfTheEnginesThatFailsIsToldByTheStateOfTheOutputsPlace) {
  // The same log is used for every case, so the wording can differ only through what the fake file
  // system says about the drive and the folder.
  const std::vector<std::wstring> muxer = {L"[error] Error submitting a packet to the muxer: Invalid argument",
                                           L"[error] Error submitting a packet to the muxer: Invalid argument"};
  // SIZE_MAX stands for a drive with ample room. With 8192 bytes left the full drive is the
  // reason, told as 8 KB; with room and the folder still there, the general sentence is all that
  // is left to say.
  const struct {
    std::size_t freeBytes;
    bool folderRemoved;
    std::wstring reason;
  } cases[] = {
      {8192, false, L"Failed: the drive C: is full; 8 KB free is too little for the output."},
      {SIZE_MAX, true, L"Failed: the output folder C:\\out was removed while it was written."},
      {SIZE_MAX, false, L"Failed: the output cannot be written here."},
  };
  for (const auto& c : cases) {
    // An earlier output is put back in every round, so that a failed job that damaged or removed
    // it would show.
    files.files[L"C:\\out\\song.wav"] = "earlier";
    files.freeBytes = c.freeBytes;
    // The second case takes the folder away, so it has to be back before the third one starts.
    files.folderThere = true;
    // The folder goes while the engine runs, not before: it must still be there when the job
    // reserves its temporary, or the failure would be the reserving one tested further down.
    engine.duringRun = [&] { files.folderThere = !c.folderRemoved; };
    engine.log = muxer;
    EXPECT_FALSE(Media(L"C:\\out\\song.wav"));
    EXPECT_EQ(LastMessage(), c.reason);
    EXPECT_EQ(files.files.at(L"C:\\out\\song.wav"), "earlier");
    // The two files are the input and the earlier output. The engine's temporary must be gone
    // although the write failed.
    EXPECT_EQ(files.files.size(), 2u) << "a temporary stayed";
  }
}

// Two moments can fail outside the engine: reserving the temporary before it starts, and putting
// the finished file in the output's place afterwards. The first blames the folder or the drive,
// the second names the output file itself.
TEST_F(ConversionJob, AWriteOfTheLibrarysOwnThatFailsIsToldWithTheSystemsReason) {
  // 3 << 20 is 3145728 bytes, which the full-drive message gives as 3.0 MB. The other reasons
  // leave the free space out.
  files.freeBytes = 3 << 20;
  const struct {
    std::uint32_t error;
    std::wstring reason;
  } reserving[] = {
      {system_error::kDiskFull, L"Failed: the drive C: is full; 3.0 MB free is too little for the output."},
      {system_error::kPathNotFound, L"Failed: the output folder C:\\out is not there."},
      {system_error::kWriteProtect, L"Failed: the drive C: is write-protected."},
      {system_error::kAccessDenied, L"Failed: the output folder C:\\out may not be written in (access denied)."},
      {87, L"Failed: cannot write a file in the output folder C:\\out (system error 87)."},
  };
  for (const auto& c : reserving) {
    files.reserveError = c.error;
    EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
    EXPECT_EQ(LastMessage(), c.reason);
  }
  // A read-only volume (a disc, a volume mounted so) refuses as "access denied".
  files.readOnlyVolume = true;
  // This code was told as a folder that may not be written in four rows into the table above. Here
  // the volume's read-only state changes the reason to write protection, so the code alone does
  // not decide the message.
  files.reserveError = system_error::kAccessDenied;
  EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
  EXPECT_EQ(LastMessage(), L"Failed: the drive C: is write-protected.");
  // This must stand before the second half, where the engine does run. Up to here every job ended
  // at the reservation.
  EXPECT_TRUE(engine.runs.empty());
  // Both faults are lifted, since a job that still failed to reserve its temporary would never get
  // as far as replacing the output.
  files.reserveError = 0;
  files.readOnlyVolume = false;

  const struct {
    std::uint32_t error;
    std::wstring reason;
  } replacing[] = {
      {system_error::kAccessDenied,
       L"Failed: cannot replace C:\\out\\song.mp3: it is read-only or may not be replaced (access denied)."},
      {system_error::kSharingViolation,
       L"Failed: cannot replace C:\\out\\song.mp3: it is held by another program (sharing violation)."},
      {system_error::kDeviceNotConnected,
       L"Failed: cannot replace C:\\out\\song.mp3: the drive C: is no longer connected or not ready."},
  };
  for (const auto& c : replacing) {
    files.files[L"C:\\out\\song.mp3"] = "earlier";
    // The conversion itself now succeeds and the last step is refused. The finished temporary is
    // then deleted and the earlier output keeps its content.
    files.replaceError = c.error;
    EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
    EXPECT_EQ(LastMessage(), c.reason);
    EXPECT_EQ(files.files.at(L"C:\\out\\song.mp3"), "earlier");
    EXPECT_EQ(files.files.size(), 2u) << "a temporary stayed";
  }
}

TEST_F(ConversionJob, AnEngineThatCrashesOrIsEndedFromOutsideIsToldSoAndLeavesNothing) {
  // The exit code is weighed before the log when it is a crash code. A code of 1 with an empty log
  // means the process was ended by someone else. 0xFFFFFFEA is 2^32 - 22, so read as a signed
  // number it is -22, the engine's own error, which is told by its text.
  const struct {
    std::vector<std::wstring> log;
    std::uint32_t exitCode;
    std::wstring reason;
  } cases[] = {
      // What it said before it crashed is not why it crashed.
      {{L"[error] Invalid data found when processing input"}, 0xC0000005,
       L"Failed: the converter crashed (access violation, code 0xC0000005)."},
      {{}, 1, L"Failed: the converter was ended from outside before it said why (code 1)."},
      {{}, 0xFFFFFFEA, L"Failed: the converter ended with the error \"Invalid argument\" (code -22)."},
  };
  for (const auto& c : cases) {
    files.files[L"C:\\out\\song.mp3"] = "earlier";
    engine.log = c.log;
    engine.result = {EngineOutcome::Failed, c.exitCode, {}};
    // The run writes as well as fails, so there is a partial result that the job has to throw away
    // instead of moving it over the earlier output.
    engine.writes = true;
    EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
    EXPECT_EQ(LastMessage(), c.reason);
    EXPECT_EQ(files.files.at(L"C:\\out\\song.mp3"), "earlier");
    EXPECT_EQ(files.files.size(), 2u) << "a temporary stayed";
  }
}

// A few hundred kilobytes of a grid can ask the engine for gigabytes: its canvas and its tiles are
// counted from its boxes, whatever output size the caller asks for.
TEST_F(ConversionJob, APhotoTooLargeToPutTogetherIsRefusedBeforeTheEngineRuns) {
  // Two counts are held against the limit of 250 million. The third photo shows why both are
  // needed: its canvas of 12001 x 12001 is about 144 million pixels and passes, but its four tiles
  // hold 4 x 144 = 576 million. The last one has 16320 x 12240, about 199.8 million, in canvas and
  // tiles alike.
  const struct {
    heif::Photo photo;
    std::wstring reason;  // empty: it converts
  } cases[] = {
      {heif::TiledPhoto(8, 8, 4096, 4096, 32768, 32768),
       L"Failed: the picture is too large: 32768 x 32768 is 1073.7 million pixels, and at most 250.0 million can be "
       L"converted."},
      {heif::TiledPhoto(4, 4, 4096, 4096, 16384, 16384),
       L"Failed: the picture is too large: 16384 x 16384 is 268.4 million pixels, and at most 250.0 million can be "
       L"converted."},
      {heif::TiledPhoto(2, 2, 12000, 12000, 12001, 12001),
       L"Failed: the picture is too large: its 4 tiles of 12000 x 12000 hold 576.0 million pixels, and at most 250.0 "
       L"million can be converted."},
      {heif::TiledPhoto(4, 4, 4080, 3060, 16320, 12240), L""},  // a phone's 200-megapixel photo
  };
  for (const auto& c : cases) {
    // The runs are counted per photo: one for a photo that converts, none for a refused one.
    engine.runs.clear();
    const auto bytes = c.photo.Bytes();
    files.files[L"C:\\in\\grid.heic"] = std::string(bytes.begin(), bytes.end());
    const bool converted = RunImageJob(L"C:\\in\\grid.heic", L"C:\\out\\grid.jpg", 1024, 768, 100, services);
    EXPECT_EQ(converted, c.reason.empty()) << LastMessage();
    if (!c.reason.empty()) {
      EXPECT_EQ(LastMessage(), c.reason);
    }
    EXPECT_EQ(engine.runs.size(), c.reason.empty() ? 1u : 0u);
  }
}

TEST_F(ConversionJob, TheEngineGetsAMemoryLimitSizedFromTheMachineAndThePicture) {
  // Eight shares of 768 MiB make 6 GiB, three quarters of the machine's 8 GiB.
  services.machine = {8ull << 30, 8};  // 768 MiB each
  EXPECT_TRUE(Media(L"C:\\out\\song.mp3"));
  EXPECT_EQ(engine.memoryLimits.back(), 768ull << 20);
  const auto photo = heif::TiledPhoto(4, 4, 4080, 3060, 16320, 12240).Bytes();
  files.files[L"C:\\in\\photo.heic"] = std::string(photo.begin(), photo.end());
  EXPECT_TRUE(RunImageJob(L"C:\\in\\photo.heic", L"C:\\out\\photo.jpg", 1024, 768, 100, services));
  // The limit follows the full canvas of about 199.8 million pixels, not the 1024 x 768 asked for,
  // because the engine has to put the whole grid together before it can scale it down.
  EXPECT_EQ(engine.memoryLimits.back(), PictureWorkBytes(16320ull * 12240));
}

}  // namespace
