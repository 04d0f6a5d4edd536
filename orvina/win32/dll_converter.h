// OrvinaDLL.dll behind Converter, bound at load time.
#pragma once

#include "orvina/ports/converter.h"

// Passes conversion, stop, progress and info-list calls on to the library and adds no state of its
// own; the pointers it returns are the library's, handed over without copying.
class DllConverter : public Converter {
 public:
  int MediaConversion(MediaConversionParam& param) override;
  int CompactDiskConversion(CompactDiskConversionParam& param) override;
  int ImageConversion(ImageConversionParam& param) override;
  const ImageInfo* Image_Info(const char* inputPath) override;
  void StopMedia() override;
  void StopCD() override;
  int Get_Progress() override;
  const InfoLink* Get_Info_Head() override;
  const InfoLink* Get_Info_Tail() override;
  void KillInfoLink() override;
};
