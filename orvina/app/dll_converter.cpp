/*
 * Passes each call on to the library function of the same name, parameter structs by address; the
 * leading :: is needed, because inside a method the bare name would find the method itself and not
 * the library's function.
 */
#include "win32_ports.h"

bool DllConverter::MediaConversion(MediaConversionParam& param) { return ::MediaConversion(&param) == 0; }
bool DllConverter::CompactDiskConversion(CompactDiskConversionParam& param) {
  return ::CompactDiskConversion(&param) == 0;
}
bool DllConverter::ImageConversion(ImageConversionParam& param) { return ::ImageConversion(&param) == 0; }
const ImageInfo* DllConverter::Image_Info(const char* inputPath) { return ::Image_Info(inputPath); }
void DllConverter::StopMedia() { ::StopMedia(); }
void DllConverter::StopCD() { ::StopCD(); }
int DllConverter::Get_Progress() { return ::Get_Progress(); }
const InfoLink* DllConverter::Get_Info_Head() { return ::Get_Info_Head(); }
const InfoLink* DllConverter::Get_Info_Tail() { return ::Get_Info_Tail(); }
void DllConverter::KillInfoLink() { ::KillInfoLink(); }
