/*
 * Checks how a scenario is read from an ini-style profile and how the simulated camera carries out
 * a held write. The fake profile is filled by section and key, and LoadScenario turns it into the
 * numbers and byte lists that drive the simulation. Keys left out must give a working camera
 * without faults, because other tests set only what they need.
 */
#include "doubles/camera/camera_scenario.h"

#include <gtest/gtest.h>

#include "doubles/camera/simulated_camera.h"
#include "fake_profile.h"

namespace {

TEST(CameraScenario, MissingKeysGiveOneOpenableSilentCamera) {
  FakeProfile profile;
  const CameraScenario s = LoadScenario(profile, L"C:\\case\\CameraSim.ini");
  EXPECT_EQ(s.present, 1);
  EXPECT_TRUE(s.Openable(0));
  EXPECT_EQ(s.apVersion, (std::array<std::uint8_t, 8>{}));
  EXPECT_EQ(s.failRequest + s.failWrite + s.shortWrite, 0);
}

TEST(CameraScenario, ReadsListsOfDecimalAndHexadecimalBytes) {
  FakeProfile profile;
  profile.ints[{L"Camera", L"Present"}] = 3;
  // The key counts from 1 and the array from 0, so ApByte2 lands in apBytes[1].
  profile.ints[{L"Camera", L"ApByte2"}] = 200;
  profile.ints[{L"Camera", L"State"}] = 1;
  profile.ints[{L"Camera", L"ShortWrite"}] = 4;
  profile.ints[{L"Camera", L"HoldWrite"}] = 2;
  profile.strings[{L"Camera", L"Openable"}] = L"1, 0";
  // Four values are given for eight bytes, so the rest stay zero; 0x10 is read as 16.
  profile.strings[{L"Camera", L"ApVersion"}] = L"1,2,0x10,255";
  profile.strings[{L"Camera", L"CustomerVersion"}] = L"9,8,7,6,5,4,3";
  const CameraScenario s = LoadScenario(profile, L"CameraSim.ini");
  EXPECT_EQ(s.present, 3);
  EXPECT_TRUE(s.Openable(0));
  EXPECT_FALSE(s.Openable(1));
  // The list names two interfaces, and the third counts as openable.
  EXPECT_TRUE(s.Openable(2));
  EXPECT_EQ(s.apVersion, (std::array<std::uint8_t, 8>{1, 2, 16, 255, 0, 0, 0, 0}));
  EXPECT_EQ(s.apBytes, (std::array<std::uint8_t, 4>{0, 200, 0, 0}));
  // Values beyond the answer's length are ignored.
  EXPECT_EQ(s.customerVersion, (std::array<std::uint8_t, 6>{9, 8, 7, 6, 5, 4}));
  EXPECT_EQ(s.state, 1);
  EXPECT_EQ(s.shortWrite, 4);
  EXPECT_EQ(s.holdWrite, 2);
}

TEST(CameraScenario, AHeldWriteSaysSoAndWaitsBeforeItIsTaken) {
  CameraScenario scenario;
  scenario.holdWrite = 2;
  MemoryTranscript transcript;
  std::vector<std::string> seenWhileHeld;
  // The callback runs while the write is held, and copies the transcript as it stands at that
  // moment.
  SimulatedCamera camera(scenario, transcript, [&] { seenWhileHeld = transcript.lines; });
  const DriverHandle pipe = camera.Open(SimulatedCamera::InterfacePath(0) + L"\\PIPE01");
  const std::uint8_t data[3] = {1, 2, 3};
  std::uint32_t written = 0;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(camera.Write(pipe, data, 3, written));
  camera.Close(pipe);
  // When write 2 is held, its own "ok" line is still missing. The final count of 4 is three "ok"
  // lines and the held line.
  EXPECT_EQ(seenWhileHeld, (std::vector<std::string>{"write length=3 ok", "write 2 held"}));
  EXPECT_EQ(transcript.lines.size(), 4u);
}

}  // namespace
