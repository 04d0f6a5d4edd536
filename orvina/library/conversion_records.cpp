/*
 * Each record starts zeroed, is filled from the arguments and fixed values, and is returned by
 * value, with the path pointers borrowed from the caller rather than copied.
 */
#include "conversion_records.h"

namespace {

// Static storage keeps pointers to this text valid after a record is returned; the loops below use
// it to replace the nulls left by zeroing.
constexpr char kEmpty[] = "";

}  // namespace

MediaConversionParam MakeMediaParam(const char* inputPath, const char* outputPath, int sampleRate) {
  MediaConversionParam param = {};
  param.inputPath = inputPath;
  param.outputPath = outputPath;
  for (const char*& text : param.texts1) text = kEmpty;
  // Any rate other than kRate8K goes as 16000.
  param.sampleRate = sampleRate == kRate8K ? "8000" : "16000";
  for (const char*& text : param.texts2) text = kEmpty;
  param.option1 = 0;
  param.option2 = 0;
  return param;
}

ImageConversionParam MakeImageParam(const char* inputPath, const char* outputPath, const ImageInfo& info) {
  ImageConversionParam param = {};
  param.inputPath = inputPath;
  param.outputPath = outputPath;
  param.option0 = 0;
  param.option1 = -1;
  param.option2 = -1;
  // Whole bytes less one: 24 bits give 24 / 8 - 1 = 2, and 8 bits give 0.
  param.bytesPerPixelLess1 = info.bitsPerPixel / 8 - 1;
  param.option3 = 0;
  param.quality = 100;
  param.width = info.width;
  param.height = info.height;
  param.offsetX = 0.0;
  param.offsetY = 0.0;
  param.scale = 1.0;
  return param;
}

CompactDiskConversionParam MakeCdParam(const char* inputPath, const char* outputPath, CdHandle drive,
                                       const CdromToc& toc) {
  CompactDiskConversionParam param = {};
  param.inputPath = inputPath;
  param.outputPath = outputPath;
  for (const char*& text : param.texts) text = kEmpty;
  // The handle is only stored; opening and closing it stay with the caller.
  param.drive = drive;
  param.toc = toc;
  return param;
}
