/*
 * Turns the exit code of a finished engine process into words. ExitCodeReason asks in turn whether
 * the code is a crash, a listed FFmpeg error, another errno value or a plain number. The order
 * matters because crash codes and FFmpeg's negative codes share the top of the unsigned 32-bit
 * range, and IsCrash leaves FFmpeg's out by consulting the same table that later supplies their
 * words.
 */
#include "converter/engine/engine_exit.h"

#include <cwchar>

namespace {

// The first character goes into the lowest byte: Tag('E', 'O', 'F', ' ') packs to 0x20464F45 and
// negates to 0xDFB9B0BB. That lies above 0xC0000000, so a tag missing from the table below would
// be reported as a crash.
constexpr std::uint32_t Tag(unsigned a, unsigned b, unsigned c, unsigned d) {
  // FFmpeg's FFERRTAG: the negated four-character code.
  return 0u - (a | b << 8 | c << 16 | d << 24);
}

// Unsigned subtraction wraps, so Errno(2) is 0xFFFFFFFE, the same bits as an exit code of -2.
constexpr std::uint32_t Errno(unsigned value) { return 0u - value; }

struct Meaning {
  std::uint32_t code;
  // Points at a string literal, so the pointers Find hands out stay valid for the whole run.
  const wchar_t* words;
};

// FFmpeg 7.1's error codes as its av_strerror says them; errno values are the C runtime's.
constexpr Meaning kFfmpegErrors[] = {
    {Errno(1), L"Operation not permitted"},
    {Errno(2), L"No such file or directory"},
    {Errno(4), L"Interrupted function call"},
    {Errno(5), L"I/O error"},
    {Errno(9), L"Bad file descriptor"},
    {Errno(11), L"Resource temporarily unavailable"},
    {Errno(12), L"Cannot allocate memory"},
    {Errno(13), L"Permission denied"},
    {Errno(16), L"Device or resource busy"},
    {Errno(17), L"File exists"},
    {Errno(19), L"No such device"},
    {Errno(20), L"Not a directory"},
    {Errno(21), L"Is a directory"},
    {Errno(22), L"Invalid argument"},
    {Errno(24), L"Too many open files"},
    {Errno(27), L"File too large"},
    {Errno(28), L"No space left on device"},
    {Errno(29), L"Invalid seek"},
    {Errno(30), L"Read-only file system"},
    {Errno(32), L"Broken pipe"},
    {Errno(34), L"Result too large"},
    {Errno(38), L"Filename too long"},
    {Errno(40), L"Function not implemented"},
    {Errno(42), L"Illegal byte sequence"},
    {Tag(0xF8, 'B', 'S', 'F'), L"Bitstream filter not found"},
    {Tag('B', 'U', 'G', '!'), L"Internal bug, should not have happened"},
    {Tag('B', 'U', 'G', ' '), L"Internal bug, should not have happened"},
    {Tag('B', 'U', 'F', 'S'), L"Buffer too small"},
    {Tag(0xF8, 'D', 'E', 'C'), L"Decoder not found"},
    {Tag(0xF8, 'D', 'E', 'M'), L"Demuxer not found"},
    {Tag(0xF8, 'E', 'N', 'C'), L"Encoder not found"},
    {Tag('E', 'O', 'F', ' '), L"End of file"},
    {Tag('E', 'X', 'I', 'T'), L"Immediate exit requested"},
    {Tag('E', 'X', 'T', ' '), L"Generic error in an external library"},
    {Tag(0xF8, 'F', 'I', 'L'), L"Filter not found"},
    {Tag('I', 'N', 'D', 'A'), L"Invalid data found when processing input"},
    {Tag(0xF8, 'M', 'U', 'X'), L"Muxer not found"},
    {Tag(0xF8, 'O', 'P', 'T'), L"Option not found"},
    {Tag('P', 'A', 'W', 'E'), L"Not yet implemented in FFmpeg, patches welcome"},
    {Tag(0xF8, 'P', 'R', 'O'), L"Protocol not found"},
    {Tag(0xF8, 'S', 'T', 'R'), L"Stream not found"},
    {Tag('U', 'N', 'K', 'N'), L"Unknown error occurred"},
    {0u - 0x2bb2afa8u, L"Experimental feature"},
};

// The system's names for the ways a process crashes.
constexpr Meaning kCrashes[] = {
    {0xC0000005, L"access violation"},
    {0xC000001D, L"illegal instruction"},
    {0xC0000017, L"out of memory"},
    {0xC000012D, L"out of memory"},
    {0xC0000094, L"division by zero"},
    {0xC00000FD, L"stack overflow"},
    {0xC0000135, L"a DLL it needs is missing"},
    {0xC0000142, L"it could not initialise"},
    {0xC0000374, L"its memory was damaged"},
    {0xC0000409, L"it ended itself on a fault it found"},
};

// Gives null for a code that is not listed; callers use that as the answer to "is it known?".
const wchar_t* Find(const Meaning* begin, const Meaning* end, std::uint32_t code) {
  for (const Meaning* meaning = begin; meaning != end; ++meaning)
    if (meaning->code == code) return meaning->words;
  return nullptr;
}

const wchar_t* FfmpegMeaning(std::uint32_t code) {
  return Find(std::begin(kFfmpegErrors), std::end(kFfmpegErrors), code);
}

// Ten characters and the terminator fit the buffer, as in "0xC0000005".
std::wstring Hex(std::uint32_t code) {
  wchar_t text[16];
  std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(code));
  return text;
}

// FFmpeg's AVERROR of an errno value: a small negative number.
bool IsErrno(std::uint32_t exitCode) { return exitCode >= Errno(4095); }

}  // namespace

// NTSTATUS errors have the two top bits set. 0xC0000005 is a crash, listed in kCrashes or not;
// 0xFFFFFFFE (errno 2) and 0xDFB9B0BB (end of file) are not.
bool IsCrash(std::uint32_t exitCode) {
  return exitCode >= 0xC0000000u && !IsErrno(exitCode) && FfmpegMeaning(exitCode) == nullptr;
}

std::wstring ExitCodeReason(std::uint32_t exitCode, bool saidWhy) {
  if (IsCrash(exitCode)) {
    // Null for a crash without a name here; the message then gives the hexadecimal code alone.
    const wchar_t* how = Find(std::begin(kCrashes), std::end(kCrashes), exitCode);
    return L"the converter crashed (" + (how ? std::wstring(how) + L", code " : std::wstring(L"code ")) +
           Hex(exitCode) + L")";
  }
  // FFmpeg's codes are negative numbers, so 0xFFFFFFFE is shown as -2.
  const std::wstring signedCode = std::to_wstring(static_cast<std::int32_t>(exitCode));
  if (const wchar_t* meaning = FfmpegMeaning(exitCode))
    return L"the converter ended with the error \"" + std::wstring(meaning) + L"\" (code " + signedCode + L")";
  // Only errno values without words in the table get this far. They run from -4095 to -1, so the
  // first character is the minus sign and substr(1) drops it: -3 gives "error number 3 (code -3)".
  if (IsErrno(exitCode)) return L"the converter ended with the system's error number " + signedCode.substr(1) + L" (code " + signedCode + L")";
  // The engine says why before it ends with 1; ended from outside (Task Manager, taskkill /F), it
  // says nothing.
  if (exitCode == 1 && !saidWhy) return L"the converter was ended from outside before it said why (code 1)";
  // What remains is below 0xC0000000 and is printed unsigned, 0 included, and 1 when an error line
  // was seen.
  return L"the converter ended with code " + std::to_wstring(exitCode);
}
