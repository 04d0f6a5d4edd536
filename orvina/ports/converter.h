// The converter library as the front end uses it: one blocking call per job, polled while it runs.
// A conversion call gives true when the library reports the output written.
#pragma once

#include "converter/orvina_dll.h"

class Converter {
 public:
  virtual ~Converter() = default;
  // 0 when the file was converted.
  virtual int MediaConversion(MediaConversionParam& param) = 0;
  virtual int CompactDiskConversion(CompactDiskConversionParam& param) = 0;
  virtual int ImageConversion(ImageConversionParam& param) = 0;
  // Owned by the library; null when the input is not a readable picture.
  virtual const ImageInfo* Image_Info(const char* inputPath) = 0;
  virtual void StopMedia() = 0;
  virtual void StopCD() = 0;
  virtual int Get_Progress() = 0;
  virtual const InfoLink* Get_Info_Head() = 0;
  virtual const InfoLink* Get_Info_Tail() = 0;
  virtual void KillInfoLink() = 0;
};
