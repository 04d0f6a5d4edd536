// Faults of the files a conversion reads and writes, met with the real library and engine: each
// is told in plain words, and nothing of the user's is lost.
#include "tests/e2e/driver/library_case.h"
#include "tests/e2e/driver/media_files.h"

#include <windows.h>

namespace {

using e2e::LibraryCase;

class FileFaults : public LibraryCase {};

class HeldFile {
 public:
  HeldFile(const std::wstring& path, DWORD access, DWORD share)
      : m_file(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() {
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const { return m_file != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_file;
};

TEST_F(FileFaults, AnInputAnotherProgramHoldsAloneIsToldAndNothingIsWritten) {
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  CopySample(L"rotated.heic");
  folder.WriteText(L"photo.jpg", "an earlier output");
  const HeldFile sound(folder.File(L"tone.wav"), GENERIC_READ, 0);
  const HeldFile photo(folder.File(L"rotated.heic"), GENERIC_READ, 0);
  ASSERT_TRUE(sound.Held() && photo.Held());

  const std::string held = "Failed: the input is held by another program (sharing violation).";
  EXPECT_NE(ConvertMedia(L"tone.wav", L"tone.mp3"), 0);
  EXPECT_EQ(LastMessage(), held);
  EXPECT_EQ(ConvertImage(L"rotated.heic", L"photo.jpg"), nullptr);
  // Told the size it is shown at, as any caller may.
  const std::string input = Path(L"rotated.heic"), output = Path(L"photo.jpg");
  const ImageInfo shown = {150, 210, 24};
  ImageConversionParam record = e2e::ImageRecord(input.c_str(), output.c_str(), shown);
  EXPECT_NE(dll.ImageConversion(&record), 0);
  EXPECT_EQ(LastMessage(), held);
  EXPECT_FALSE(folder.Exists(L"tone.mp3"));
  EXPECT_EQ(folder.ReadText(L"photo.jpg"), "an earlier output");
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

// A sync client or an editor that has the photo open for writing lets others read it: the photo
// converts as it is shown, turned, not as its stored picture.
TEST_F(FileFaults, APhotoAnotherProgramHasOpenForWritingConvertsTurned) {
  CopySample(L"rotated.heic");
  const HeldFile photo(folder.File(L"rotated.heic"), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_TRUE(photo.Held());
  const ImageInfo* info = ConvertImage(L"rotated.heic", L"photo.jpg");
  ASSERT_NE(info, nullptr) << LastMessage();
  EXPECT_EQ(info->width, 150);
  EXPECT_EQ(info->height, 210);
  const auto size = e2e::ReadJpegSize(folder.ReadBytes(L"photo.jpg"));
  ASSERT_TRUE(size.has_value()) << LastMessage();
  EXPECT_EQ(size->width, 150);
  EXPECT_EQ(size->height, 210);
}

TEST_F(FileFaults, AnOutputNamedForADeviceIsRefusedWithItsReason) {
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  folder.WriteBytes(L"picture.bmp", e2e::GradientBmp(64, 48));
  const struct {
    std::wstring input, output, device;
  } cases[] = {
      {L"tone.wav", L"nul.mp3", L"NUL"},   {L"tone.wav", L"con.mp3", L"CON"},
      {L"tone.wav", L"COM1.wav", L"COM1"}, {L"tone.wav", L"Aux", L"AUX"},
      {L"tone.wav", L"nul .mp3", L"NUL"},  {L"picture.bmp", L"lpt9.jpg", L"LPT9"},
  };
  for (const auto& c : cases) {
    if (c.input == L"picture.bmp") {
      EXPECT_NE(ConvertImage(c.input, c.output), nullptr);
    } else {
      EXPECT_NE(ConvertMedia(c.input, c.output), 0);
    }
    EXPECT_EQ(LastMessage(), "Failed: the output's name \"" + e2e::Ansi(c.output) + "\" is kept by Windows for the device " +
                                 e2e::Ansi(c.device) + "; choose another name.");
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

}  // namespace
