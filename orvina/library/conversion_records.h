// The parameter records of the three conversions, filled field by field.
#pragma once

#include "converter/orvina_dll.h"
#include "orvina/ports/cd_device.h"
#include "orvina/rules/modes.h"

// The paths must outlive the conversion call; the other texts are the program's constants.
MediaConversionParam MakeMediaParam(const char* inputPath, const char* outputPath, int sampleRate);
ImageConversionParam MakeImageParam(const char* inputPath, const char* outputPath, const ImageInfo& info);
CompactDiskConversionParam MakeCdParam(const char* inputPath, const char* outputPath, CdHandle drive,
                                       const CdromToc& toc);
