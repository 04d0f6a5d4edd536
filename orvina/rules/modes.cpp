/*
 * Keeps one table that ties each input file extension to its conversion mode and to the names of
 * the reader and decoder that open it, and derives from it the extension list of a mode. The table
 * is built once and handed out by reference; the list is put together afresh on each call by
 * walking the rows in table order. A new row with a mode's value therefore shows up in that mode's
 * list with no second place to edit.
 */
#include "modes.h"

// A row holds the extension in capitals without its dot, the mode, the reader's name and, for
// pictures, the decoder's name. Media rows leave the decoder null. Reader and decoder vary
// independently: JPG and JPE share the decoder mjpeg but come through image2 and image_jpeg_pipe.
// Four rows, YUV, CDA, CUT and KOA, have a null reader too, so test it for null before using it as
// a string. No extension has two rows.
const std::vector<FolderType>& FolderTypes() {
  // Each type's reader is one the engine's build enables; a test holds the two together.
  static const std::vector<FolderType> kTypes = {
      // MPEG program streams (DVD and VCD files among them) and raw MPEG video.
      {L"MPG", kModeMedia, "mpegps", nullptr}, {L"MPEG", kModeMedia, "mpegps", nullptr},
      {L"DAT", kModeMedia, "mpegps", nullptr}, {L"VOB", kModeMedia, "mpegps", nullptr},
      {L"M1V", kModeMedia, "mpegvideo", nullptr}, {L"M2V", kModeMedia, "mpegvideo", nullptr},
      {L"AVI", kModeMedia, "avi", nullptr},
      {L"ASF", kModeMedia, "asf", nullptr}, {L"WMV", kModeMedia, "asf", nullptr}, {L"WMA", kModeMedia, "asf", nullptr},
      {L"MOV", kModeMedia, "mov", nullptr}, {L"MP4", kModeMedia, "mov", nullptr}, {L"M4A", kModeMedia, "mov", nullptr},
      {L"M4V", kModeMedia, "mov", nullptr}, {L"M4B", kModeMedia, "mov", nullptr}, {L"3GP", kModeMedia, "mov", nullptr},
      {L"3G2", kModeMedia, "mov", nullptr},
      {L"MP2", kModeMedia, "mp3", nullptr}, {L"MP3", kModeMedia, "mp3", nullptr}, {L"MPA", kModeMedia, "mp3", nullptr},
      {L"AC3", kModeMedia, "ac3", nullptr}, {L"EAC3", kModeMedia, "eac3", nullptr}, {L"EC3", kModeMedia, "eac3", nullptr},
      {L"OGG", kModeMedia, "ogg", nullptr}, {L"OGA", kModeMedia, "ogg", nullptr}, {L"OGV", kModeMedia, "ogg", nullptr},
      {L"OPUS", kModeMedia, "ogg", nullptr},
      {L"WAV", kModeMedia, "wav", nullptr},
      {L"MKV", kModeMedia, "matroska", nullptr}, {L"MKA", kModeMedia, "matroska", nullptr},
      {L"WEBM", kModeMedia, "matroska", nullptr},
      {L"FLV", kModeMedia, "flv", nullptr}, {L"FLAC", kModeMedia, "flac", nullptr}, {L"AAC", kModeMedia, "aac", nullptr},
      {L"AIF", kModeMedia, "aiff", nullptr}, {L"AIFF", kModeMedia, "aiff", nullptr}, {L"AIFC", kModeMedia, "aiff", nullptr},
      {L"AU", kModeMedia, "au", nullptr}, {L"SND", kModeMedia, "au", nullptr}, {L"CAF", kModeMedia, "caf", nullptr},
      // MPEG transport streams: camcorders' and Blu-ray's files.
      {L"TS", kModeMedia, "mpegts", nullptr}, {L"MTS", kModeMedia, "mpegts", nullptr},
      {L"M2TS", kModeMedia, "mpegts", nullptr}, {L"M2T", kModeMedia, "mpegts", nullptr},
      {L"H264", kModeMedia, "h264", nullptr}, {L"264", kModeMedia, "h264", nullptr},
      {L"HEVC", kModeMedia, "hevc", nullptr}, {L"H265", kModeMedia, "hevc", nullptr}, {L"265", kModeMedia, "hevc", nullptr},
      {L"VC1", kModeMedia, "vc1", nullptr},
      {L"DTS", kModeMedia, "dts", nullptr}, {L"DTSHD", kModeMedia, "dtshd", nullptr},
      {L"AMR", kModeMedia, "amr", nullptr}, {L"GSM", kModeMedia, "gsm", nullptr},
      {L"DV", kModeMedia, "dv", nullptr}, {L"DIF", kModeMedia, "dv", nullptr}, {L"IVF", kModeMedia, "ivf", nullptr},
      {L"MJPG", kModeMedia, "mjpeg", nullptr}, {L"MJPEG", kModeMedia, "mjpeg", nullptr},
      {L"APE", kModeMedia, "ape", nullptr}, {L"WV", kModeMedia, "wv", nullptr}, {L"MPC", kModeMedia, "mpc", nullptr},
      {L"TTA", kModeMedia, "tta", nullptr},
      {L"RM", kModeMedia, "rm", nullptr}, {L"RMVB", kModeMedia, "rm", nullptr}, {L"RA", kModeMedia, "rm", nullptr},
      // Offered by the Open dialog but refused with a reason by the converter.
      {L"YUV", kModeMedia, nullptr, nullptr}, {L"CDA", kModeMedia, nullptr, nullptr},

      // Pictures the picture reader knows by their extension.
      {L"JPG", kModeImage, "image2", "mjpeg"}, {L"JPEG", kModeImage, "image2", "mjpeg"},
      {L"TIF", kModeImage, "image2", "tiff"}, {L"TIFF", kModeImage, "image2", "tiff"},
      {L"PNG", kModeImage, "image2", "png"}, {L"MNG", kModeImage, "image2", "png"},
      {L"TGA", kModeImage, "image2", "targa"}, {L"BMP", kModeImage, "image2", "bmp"},
      {L"RAS", kModeImage, "image2", "sunrast"}, {L"SUN", kModeImage, "image2", "sunrast"},
      {L"DDS", kModeImage, "image2", "dds"}, {L"PBM", kModeImage, "image2", "pbm"},
      {L"PGM", kModeImage, "image2", "pgm"}, {L"PPM", kModeImage, "image2", "ppm"},
      {L"PNM", kModeImage, "image2", "ppm"}, {L"PAM", kModeImage, "image2", "pam"},
      {L"PCX", kModeImage, "image2", "pcx"}, {L"XBM", kModeImage, "image2", "xbm"},
      {L"XPM", kModeImage, "image2", "xpm"}, {L"PCD", kModeImage, "image2", "photocd"},
      {L"WEBP", kModeImage, "image2", "webp"},
      // JPEG's other names, which the JPEG reader knows by the content.
      {L"JPE", kModeImage, "image_jpeg_pipe", "mjpeg"}, {L"JFIF", kModeImage, "image_jpeg_pipe", "mjpeg"},
      {L"PSD", kModeImage, "image_psd_pipe", "psd"},
      {L"GIF", kModeImage, "gif", "gif"}, {L"ICO", kModeImage, "ico", "bmp"},
      // Phone photos come through the MOV reader; the converter puts their tiles together.
      {L"HEIC", kModeImage, "mov", "hevc"}, {L"HEIF", kModeImage, "mov", "hevc"},
      {L"AVIF", kModeImage, "mov", "libdav1d"},
      {L"CUT", kModeImage, nullptr, nullptr}, {L"KOA", kModeImage, nullptr, nullptr},
  };
  // The vector is a function-local static, built on the first call, even if several threads make
  // it at once, and constant afterwards. Callers may keep the reference while the program runs.
  return kTypes;
}

// Filters the table by mode and joins the extensions with commas, without dots or blanks.
std::wstring InputExtensions(int mode) {
  std::wstring list;
  for (const FolderType& type : FolderTypes()) {
    // Only the mode decides, not the reader, so types with a null reader are listed as well: YUV
    // and CDA end the media list, CUT and KOA the image list.
    if (type.mode != mode) continue;
    // The comma goes in front of every entry but the first, so none leads or trails: the image
    // list grows from "JPG" to "JPG,JPEG" to "JPG,JPEG,TIF".
    if (!list.empty()) list += L',';
    list += type.extension;
  }
  // Empty for a mode that has no rows, such as kModeCd.
  return list;
}
