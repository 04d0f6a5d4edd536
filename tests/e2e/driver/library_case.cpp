#include "tests/e2e/driver/library_case.h"

#include <windows.h>

namespace e2e {

std::string Ansi(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(size - 1));
  return narrow;
}

namespace {

std::string InFolder(const CaseFolder& folder, const std::wstring& name) {
  return Ansi(name.find(L'\\') == std::wstring::npos ? folder.File(name) : name);
}

}  // namespace

int LibraryCase::ConvertMedia(const std::wstring& input, const std::wstring& output, const std::string& rate) {
  const MediaRequest request{InFolder(folder, input), InFolder(folder, output), rate};
  MediaConversionParam record = request.Record();
  return dll.MediaConversion(&record);
}

const ImageInfo* LibraryCase::ConvertImage(const std::wstring& input, const std::wstring& output) {
  const std::string in = InFolder(folder, input), out = InFolder(folder, output);
  const ImageInfo* info = dll.Image_Info(in.c_str());
  const ImageInfo none = {0, 0, 0};
  ImageConversionParam record = ImageRecord(in.c_str(), out.c_str(), info ? *info : none);
  dll.ImageConversion(&record);
  return info;
}

std::string LibraryCase::LastMessage() const {
  const auto lines = dll.Messages();
  return lines.empty() ? std::string() : lines.back();
}

void LibraryCase::CopySample(const std::wstring& name) {
  ASSERT_TRUE(CopyFileW((SamplesDir() + L"\\" + name).c_str(), folder.File(name).c_str(), FALSE))
      << "no sample in E2E_SAMPLES_DIR";
}

}  // namespace e2e
