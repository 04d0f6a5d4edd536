// OrvinaDLL.dll loaded by its full path, with its ten exports bound by name.
#pragma once

#include "converter/orvina_dll.h"

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class OrvinaLibrary {
 public:
  explicit OrvinaLibrary(const std::wstring& dllPath);
  ~OrvinaLibrary();
  OrvinaLibrary(const OrvinaLibrary&) = delete;
  OrvinaLibrary& operator=(const OrvinaLibrary&) = delete;

  // Every export was found.
  bool Loaded() const;
  // The texts of the message chain, head to tail.
  std::vector<std::string> Messages() const;

  decltype(&::MediaConversion) MediaConversion = nullptr;
  decltype(&::CompactDiskConversion) CompactDiskConversion = nullptr;
  decltype(&::ImageConversion) ImageConversion = nullptr;
  decltype(&::Image_Info) Image_Info = nullptr;
  decltype(&::StopMedia) StopMedia = nullptr;
  decltype(&::StopCD) StopCD = nullptr;
  decltype(&::Get_Progress) Get_Progress = nullptr;
  decltype(&::Get_Info_Head) Get_Info_Head = nullptr;
  decltype(&::Get_Info_Tail) Get_Info_Tail = nullptr;
  decltype(&::KillInfoLink) KillInfoLink = nullptr;

 private:
  HMODULE m_module = nullptr;
};

// The Media record as the front end fills it: empty texts but for the paths and the rate.
struct MediaRequest {
  std::string input, output, rate;
  MediaConversionParam Record() const;
};

// The Image record as the front end fills it from an ImageInfo.
ImageConversionParam ImageRecord(const char* input, const char* output, const ImageInfo& info);

}  // namespace e2e
