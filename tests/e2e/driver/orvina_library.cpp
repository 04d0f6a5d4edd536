/*
 * Loads the DLL, looks up its exports by name and keeps them as typed function pointers for as
 * long as the object lives. MediaRequest and ImageRecord prepare the parameter records that go
 * with those calls.
 */
#include "orvina_library.h"

namespace e2e {

namespace {

// A missing module or name leaves the pointer null, which Loaded() then reports.
template <class Function>
void Bind(HMODULE module, const char* name, Function& function) {
  function = module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

const char kEmpty[] = "";

}  // namespace

OrvinaLibrary::OrvinaLibrary(const std::wstring& dllPath) : m_module(LoadLibraryW(dllPath.c_str())) {
  Bind(m_module, "MediaConversion", MediaConversion);
  Bind(m_module, "CompactDiskConversion", CompactDiskConversion);
  Bind(m_module, "ImageConversion", ImageConversion);
  Bind(m_module, "Image_Info", Image_Info);
  Bind(m_module, "StopMedia", StopMedia);
  Bind(m_module, "StopCD", StopCD);
  Bind(m_module, "Get_Progress", Get_Progress);
  Bind(m_module, "Get_Info_Head", Get_Info_Head);
  Bind(m_module, "Get_Info_Tail", Get_Info_Tail);
  Bind(m_module, "KillInfoLink", KillInfoLink);
}

// The bound pointers lead nowhere once the library is unloaded, so none may be called after this.
OrvinaLibrary::~OrvinaLibrary() {
  if (m_module) FreeLibrary(m_module);
}

bool OrvinaLibrary::Loaded() const {
  return MediaConversion && CompactDiskConversion && ImageConversion && Image_Info && StopMedia && StopCD &&
         Get_Progress && Get_Info_Head && Get_Info_Tail && KillInfoLink;
}

// Calls Get_Info_Head without a test, so Loaded() must hold first. The texts are copied out of the
// chain.
std::vector<std::string> OrvinaLibrary::Messages() const {
  std::vector<std::string> texts;
  for (InfoLink* node = Get_Info_Head(); node != nullptr; node = node->next) texts.emplace_back(node->text);
  return texts;
}

// The record points into this request's strings, so the request must stay alive and unchanged
// while it is used.
MediaConversionParam MediaRequest::Record() const {
  MediaConversionParam record = {};
  record.inputPath = input.c_str();
  record.outputPath = output.c_str();
  for (auto& text : record.texts1) text = kEmpty;
  record.sampleRate = rate.c_str();
  for (auto& text : record.texts2) text = kEmpty;
  return record;
}

ImageConversionParam ImageRecord(const char* input, const char* output, const ImageInfo& info) {
  ImageConversionParam record = {};
  record.inputPath = input;
  record.outputPath = output;
  record.option1 = -1;
  record.option2 = -1;
  // 24 bits per pixel give 2, 32 give 3.
  record.bytesPerPixelLess1 = info.bitsPerPixel / 8 - 1;
  record.quality = 100;
  record.width = info.width;
  record.height = info.height;
  record.scale = 1.0;
  return record;
}

}  // namespace e2e
