// What went wrong, told in plain words from the engine's error lines.
#pragma once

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
// decoder for a stream ("Decoder (codec cinepak) not found for input stream #0:0") and its
// description of the input ("  Stream #0:0: Video: cinepak ...") tells the stream's kind; else empty.
std::wstring MissingDecoderReason(const std::vector<std::wstring>& errorTexts,
                                  const std::vector<std::wstring>& streamTexts);
