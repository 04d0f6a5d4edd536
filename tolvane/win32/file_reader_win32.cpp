#include <algorithm>

#include "isp_ports_win32.h"
#include "winui/unique_handle.h"

namespace {

class Win32OpenedFile : public OpenedFile {
 public:
  Win32OpenedFile(winui::UniqueHandle file, std::uint64_t size) : m_file(std::move(file)), m_size(size) {}
  std::uint64_t Size() const override { return m_size; }

  bool ReadAll(std::uint8_t* into, std::uint64_t size) override {
    while (size > 0) {
      const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(size, 0x40000000));
      DWORD got = 0;
      if (!ReadFile(m_file.Get(), into, want, &got, nullptr) || got == 0) return false;
      into += got;
      size -= got;
    }
    return true;
  }

 private:
  winui::UniqueHandle m_file;
  std::uint64_t m_size;
};

}  // namespace

std::unique_ptr<OpenedFile> Win32FileReader::Open(const std::wstring& path) {
  winui::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size;
  if (!file.Valid() || !GetFileSizeEx(file.Get(), &size)) return nullptr;
  return std::make_unique<Win32OpenedFile>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}
