/*
 * Forwards each call to the library function of the same name, passing parameter blocks by address
 * and results back unchanged. The leading :: is needed: without it StopMedia, for one, would find
 * the method itself and recurse without end.
 */
#include "dll_converter.h"

int DllConverter::MediaConversion(MediaConversionParam& param) { return ::MediaConversion(&param); }
int DllConverter::CompactDiskConversion(CompactDiskConversionParam& param) { return ::CompactDiskConversion(&param); }
int DllConverter::ImageConversion(ImageConversionParam& param) { return ::ImageConversion(&param); }
const ImageInfo* DllConverter::Image_Info(const char* inputPath) { return ::Image_Info(inputPath); }
void DllConverter::StopMedia() { ::StopMedia(); }
void DllConverter::StopCD() { ::StopCD(); }
int DllConverter::Get_Progress() { return ::Get_Progress(); }
const InfoLink* DllConverter::Get_Info_Head() { return ::Get_Info_Head(); }
const InfoLink* DllConverter::Get_Info_Tail() { return ::Get_Info_Tail(); }
void DllConverter::KillInfoLink() { ::KillInfoLink(); }
