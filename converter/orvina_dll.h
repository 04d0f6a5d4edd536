// The converter library's interface: the ten exports and the records Orvina passes to them.
// Orvina, the real library and the scripted test library all build against this one header.
// Deliverables are 64-bit: the records keep the library's field order with pointer-sized
// pointer and handle fields; a 32-bit build gets the original 32-bit layout (checked below).
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#define ORVINA_API extern "C" __declspec(dllimport)
#ifdef ORVINA_DLL_BUILD
#undef ORVINA_API
#define ORVINA_API extern "C" __declspec(dllexport)
#endif
#else
#define ORVINA_API extern "C"
#endif

extern "C" {

// One message of the running conversion; complete before it is linked, unchanged until
// KillInfoLink frees the chain.
struct InfoLink {
  const char* text;
  InfoLink* next;
};

struct ImageInfo {
  int32_t width;
  int32_t height;
  int32_t bitsPerPixel;
};

// The CD-ROM driver's table of contents, byte for byte as IOCTL_CDROM_READ_TOC returns it.
struct CdTrackData {
  uint8_t reserved;
  uint8_t controlAndAdr;  // control in the low four bits, ADR in the high four
  uint8_t trackNumber;
  uint8_t reserved1;
  uint8_t address[4];  // MSF: 0, minute, second, frame
};

inline constexpr int kCdTocMaxTracks = 100;

struct CdromToc {
  uint8_t length[2];
  uint8_t firstTrack;
  uint8_t lastTrack;
  CdTrackData trackData[kCdTocMaxTracks];
};

// Paths and texts are in the system's ANSI code page.
struct MediaConversionParam {
  const char* inputPath;
  const char* outputPath;
  const char* texts1[6];  // empty
  const char* sampleRate;  // "8000" or "16000"
  const char* texts2[2];  // empty
  int32_t option1;  // 0
  int32_t option2;  // 0
};

struct ImageConversionParam {
  const char* inputPath;
  const char* outputPath;
  int32_t option0;  // 0
  int32_t option1;  // -1
  int32_t option2;  // -1
  int32_t bytesPerPixelLess1;  // ImageInfo bits per pixel / 8 - 1
  int32_t option3;  // 0
  int32_t quality;  // 100
  int32_t width;
  int32_t height;
  double offsetX;  // 0.0
  double offsetY;  // 0.0
  double scale;  // 1.0
};

struct CompactDiskConversionParam {
  const char* inputPath;  // "D:\Track03.cda"
  const char* outputPath;
  const char* texts[4];  // empty
  void* drive;  // the front end's open CD drive handle; null when never opened
  CdromToc toc;
};

}  // extern "C"

static_assert(sizeof(CdTrackData) == 8);
static_assert(sizeof(CdromToc) == 804);
static_assert(offsetof(CdromToc, lastTrack) == 3);
static_assert(sizeof(ImageInfo) == 12);
#if INTPTR_MAX == INT32_MAX
static_assert(sizeof(InfoLink) == 8);
static_assert(sizeof(MediaConversionParam) == 52);
static_assert(offsetof(MediaConversionParam, sampleRate) == 32);
static_assert(offsetof(MediaConversionParam, option2) == 48);
static_assert(sizeof(ImageConversionParam) == 64);
static_assert(offsetof(ImageConversionParam, bytesPerPixelLess1) == 20);
static_assert(offsetof(ImageConversionParam, width) == 32);
static_assert(offsetof(ImageConversionParam, offsetX) == 40);
static_assert(offsetof(ImageConversionParam, scale) == 56);
static_assert(sizeof(CompactDiskConversionParam) == 832);
static_assert(offsetof(CompactDiskConversionParam, drive) == 24);
static_assert(offsetof(CompactDiskConversionParam, toc) == 28);
#endif

ORVINA_API int MediaConversion(MediaConversionParam* param);
ORVINA_API int CompactDiskConversion(CompactDiskConversionParam* param);
ORVINA_API int ImageConversion(ImageConversionParam* param);
ORVINA_API ImageInfo* Image_Info(const char* inputPath);
ORVINA_API int StopMedia();
ORVINA_API int StopCD();
ORVINA_API int Get_Progress();
ORVINA_API InfoLink* Get_Info_Head();
ORVINA_API InfoLink* Get_Info_Tail();
ORVINA_API int KillInfoLink();
