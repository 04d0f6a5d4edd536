/*
 * Checks the names given to temporaries, from building one and reading its process id back to
 * deciding whether that process has gone and the file may be cleared away.
 */
#include "converter/job/temporary_name.h"

#include <gtest/gtest.h>

namespace {

// Accepted is exactly what TemporaryName would write: 04242 has a leading zero and 4294967296 is
// one past 32 bits, so both are refused.
TEST(TemporaryName, OnlyOurOwnNamesAreRecognised) {
  EXPECT_EQ(TemporaryName(4242, 7), L"~orvina-4242-7.tmp");
  EXPECT_EQ(TemporaryOwner(TemporaryName(4242, 7)), 4242u);
  EXPECT_EQ(TemporaryOwner(TemporaryName(4294967295u, 4294967295u)), 4294967295u);
  // A user's files that merely look alike.
  for (const std::wstring name :
       {L"orv1A2B.tmp", L"~orvina-4242.tmp", L"~orvina-4242-7.tmp.mp3", L"~orvina-4242-7.TMP",
        L"~Orvina-4242-7.tmp", L"~orvina--7.tmp", L"~orvina-4242-.tmp", L"~orvina-04242-7.tmp",
        L"~orvina-4242-7-1.tmp", L"~orvina-42 42-7.tmp", L"~orvina-+4242-7.tmp", L"~orvina-4294967296-7.tmp",
        L"~orvina-4242-7 (copy).tmp", L"x~orvina-4242-7.tmp", L"~orvina-.tmp", L""})
    EXPECT_FALSE(TemporaryOwner(name).has_value()) << name.size();
}

TEST(TemporaryName, OnlyThoseOfAProcessThatIsGoneAreLeftovers) {
  // Process 100 is the one that still runs.
  const auto runs = [](std::uint32_t id) { return id == 100; };
  EXPECT_TRUE(IsLeftTemporary(L"~orvina-200-1.tmp", runs));
  EXPECT_FALSE(IsLeftTemporary(L"~orvina-100-1.tmp", runs));  // still being written
  EXPECT_FALSE(IsLeftTemporary(L"~orvina-200-1.tmp.mp3", runs));
}

}  // namespace
