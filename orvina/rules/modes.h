// The conversion modes (m_nMode) and sample rates (m_nSampleRate) of the main window, and the file
// types each mode reads and writes.
#pragma once

#include <string>

inline constexpr int kModeNone = 0;
inline constexpr int kModeMedia = 1;
inline constexpr int kModeCd = 2;
inline constexpr int kModeImage = 3;

inline constexpr int kRate8K = 1;
inline constexpr int kRate16K = 2;

// The types a mode takes from a folder, as a comma-separated list for HasExtension: those its Open
// dialog lists first (PNG and TGA twice, as the dialog lists them), then what phones, the web and
// old collections hold, which the dialog reaches through "All files".
inline std::wstring InputExtensions(int mode) {
  return mode == kModeImage ? L"JPG,TIFF,GIF,PNG,TGA,ICO,MNG,PNG,TGA,RAS,PSD,DDS,CUT,PBM,PPM,PGM,PCX,PNM,XBM,XPM,PCD,KOA,BMP,"
                              L"HEIC,HEIF,AVIF,WEBP"
                            : L"MPG,MPEG,DAT,VOB,AVI,ASF,MOV,MP4,WMV,YUV,MP2,MP3,AC3,M4A,OGG,WAV,WMA,CDA,"
                              L"WEBM,MKV,M4V,OPUS,FLAC,APE,WV,MPC,TTA,RM,RMVB";
}

// "mp3" in Media and CD mode, "jpg" in Image mode: what a folder or "*.*" output takes.
inline std::wstring OutputExtension(int mode) { return mode == kModeImage ? L"jpg" : L"mp3"; }
