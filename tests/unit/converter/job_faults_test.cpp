// Faults of the files and the disk a job meets, each told with its reason and nothing lost.
#include "converter/job/conversion_job.h"
#include "converter/job/system_errors.h"
#include "tests/unit/converter/heif_builder.h"
#include "tests/unit/converter/job_fakes.h"

#include <gtest/gtest.h>

namespace {

using namespace job_fakes;

TEST_F(ConversionJob, AnInputThatCannotBeReadIsToldWithItsReasonAndNotConverted) {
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
    for (const std::wstring input : {L"C:\\in\\song.wav", L"C:\\in\\photo.heic"}) files.unreadable[input] = c.error;
    EXPECT_FALSE(Media(L"C:\\out\\song.mp3"));
    EXPECT_EQ(LastMessage(), c.reason);
    // A photo whose boxes cannot be read is not handed to the engine as a plain picture.
    EXPECT_FALSE(ProbePicture(L"C:\\in\\photo.heic", engine, files).has_value());
    EXPECT_FALSE(RunImageJob(L"C:\\in\\photo.heic", L"C:\\out\\photo.jpg", 50, 100, 100, services));
    EXPECT_EQ(LastMessage(), c.reason);
  }
  EXPECT_TRUE(engine.runs.empty());
  EXPECT_EQ(files.files.size(), 2u);

  // A missing input is told as such, not as a file the engine could not read as media.
  files.unreadable.clear();
  EXPECT_FALSE(RunMediaJob(L"C:\\in\\gone.wav", L"C:\\out\\song.mp3", L"8000", services));
  EXPECT_EQ(LastMessage(), L"Failed: the input is not there.");
  EXPECT_TRUE(engine.runs.empty());
}

}  // namespace
