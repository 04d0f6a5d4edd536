#include "input_types.h"

#include "modes.h"

namespace {

constexpr wchar_t kMediaTypes[] = L"MPG,MPEG,DAT,VOB,AVI,ASF,MOV,MP4,WMV,YUV,MP2,MP3,AC3,M4A,OGG,WAV,WMA,CDA";
// PNG and TGA twice, as the Open dialog lists them.
constexpr wchar_t kImageTypes[] =
    L"JPG,TIFF,GIF,PNG,TGA,ICO,MNG,PNG,TGA,RAS,PSD,DDS,CUT,PBM,PPM,PGM,PCX,PNM,XBM,XPM,PCD,KOA,BMP";

}  // namespace

std::wstring InputExtensions(int mode) { return mode == kModeImage ? kImageTypes : kMediaTypes; }
