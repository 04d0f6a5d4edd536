/*
 * Picks the filter and flags for a file dialog from the button and mode, keeping filters as
 * '|'-separated text that PlatformFilter turns into the NUL-separated form.
 */
#include "file_dialogs.h"

namespace {

// Label and pattern list alternate, each closed by '|', so neither may contain one and the last
// '|' must stay.
constexpr wchar_t kMediaFilter[] =
    L"All Surpport Media Files|*.MPG;*.MPEG;*.DAT;*.VOB;*.AVI;*.ASF;*.MOV;*.MP4;*.WMV;*.YUV;\t\t\t\t\t"
    L"*.MP2;*.MP3;*.AC3;*.M4A;*.OGG;*.WAV;*.WMA;*.CDA|All files (*.*)|*.*|";
constexpr wchar_t kImageFilter[] =
    L"All Surpport Image Files|*.JPG;*.TIFF;*.GIF;*.PNG;*.TGA;*.ICO;\t             "
    L"*.MNG;*.PNG;*.TGA;*.RAS;*.PSD;*.DDS;*.CUT; *.PBM;*.PPM;*.PGM;*.PCX;\t\t\t\t "
    L"*.PNM;*.XBM;*.XPM;*.PCD;*.KOA;*.BMP|All files (*.*)|*.*|";
constexpr wchar_t kMixedFilter[] =
    L"(*.MPG;*.AVI;*.ASF;*.MP2;*.MP3;*.WAV;)|*.MPG; *.AVI; *.ASF;*.MP2;*.MP3;*.WAV;|All files (*.*)|*.*|";
constexpr wchar_t kAudioFilter[] = L"AUDIO(*.MP2;*.MP3;*.WAV;)|*.MP2;*.MP3;*.WAV;|All files (*.*)|*.*|";
constexpr wchar_t kPictureFilter[] = L"(*.JPG;*.BMP;*.GIF)|*.JPG; *.BMP; *.GIF|All files (*.*)|*.*|";

}  // namespace

FileDialogRequest InputFileDialog(int mode) {
  // Any mode but image, kModeNone included, gets the media filter; the flags join to 0x81A0C.
  return {true, mode == kModeImage ? kImageFilter : kMediaFilter, kExistingFileFlags | kSeveralFilesFlags};
}

FileDialogRequest OutputFileDialog(int mode) {
  if (mode == kModeCd) return {false, kAudioFilter, kExistingFileFlags};
  return {false, mode == kModeImage ? kPictureFilter : kMixedFilter, kNewFileFlags};
}

std::wstring PlatformFilter(const wchar_t* filter) {
  std::wstring result = filter;
  for (wchar_t& c : result)
    if (c == L'|') c = L'\0';
  // The last '|' already ended the final pattern list; this extra NUL ends the whole filter.
  // Copying the result as a plain C string would keep only the first label.
  result.push_back(L'\0');
  return result;
}
