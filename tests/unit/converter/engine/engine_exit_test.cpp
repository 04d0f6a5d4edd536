/*
 * Checks the sentence that ExitCodeReason makes from a process exit code and from whether the
 * engine had already reported a cause. Codes are held unsigned as the system gives them, while
 * FFmpeg's errors are negative numbers: 4294967274 is 2^32 - 22 and is told as -22.
 */
#include "converter/engine/engine_exit.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineExit, ACodeIsToldAsACrashAnFfmpegErrorOrAnEndFromOutside) {
  const struct {
    std::uint32_t code;
    // Code 1 is the one tried both ways: with nothing said it is told as an end from outside,
    // otherwise as a plain code.
    bool saidWhy;
    std::wstring reason;
  } cases[] = {
      {0xC0000005, true, L"the converter crashed (access violation, code 0xC0000005)"},
      {0xC0000409, false, L"the converter crashed (it ended itself on a fault it found, code 0xC0000409)"},
      {0xC0001234, false, L"the converter crashed (code 0xC0001234)"},
      {4294967274u, true, L"the converter ended with the error \"Invalid argument\" (code -22)"},
      {0xFFFFFFF4, false, L"the converter ended with the error \"Cannot allocate memory\" (code -12)"},
      // An errno value that is not named here is not a crash either.
      {0xFFFFFF9C, true, L"the converter ended with the system's error number 100 (code -100)"},
      // FFmpeg's own codes; End of file lies in the system's range of crashes.
      {0xBEBBB1B7, true, L"the converter ended with the error \"Invalid data found when processing input\" (code -1094995529)"},
      {0xDFB9B0BB, true, L"the converter ended with the error \"End of file\" (code -541478725)"},
      {0xABB6A7BB, true, L"the converter ended with the error \"Immediate exit requested\" (code -1414092869)"},
      {1, false, L"the converter was ended from outside before it said why (code 1)"},
      {1, true, L"the converter ended with code 1"},
      {255, false, L"the converter ended with code 255"},
  };
  // Hexadecimal output lets a failing case be found in the table.
  for (const auto& c : cases) EXPECT_EQ(ExitCodeReason(c.code, c.saidWhy), c.reason) << std::hex << c.code;
}

}  // namespace
