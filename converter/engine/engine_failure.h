// What went wrong, told in plain words from the engine's error lines.
#pragma once

#include "converter/engine/engine_log.h"

#include <string>
#include <vector>

enum class FailureKind { Unknown, InputNotMedia, InputDamaged, OutputNotWritable, TypeNotConvertible };

// An error about writing the output: the file itself names it, or the muxer or the disk complains.
// output is the path the engine was told to write.
bool IsOutputError(const std::wstring& errorText, const std::wstring& output);
// errorTexts: the engine's error lines without their tags, in the order it wrote them.
FailureKind ClassifyFailure(const std::vector<std::wstring>& errorTexts, const std::wstring& output);
// The reason as the failure line gives it; empty for Unknown.
std::wstring PlainReason(FailureKind kind);
// "the converter has no decoder for this file's video (cinepak)" when the engine says it has no
// decoder for one of the input's streams ("[vist#0:0/cinepak @ 0x5] Decoding requested, but no
// decoder found for: cinepak"), the stream's kind read from the name of the input stream that
// says it; else empty.
std::wstring MissingDecoderReason(const std::vector<LogLine>& errorLines);
