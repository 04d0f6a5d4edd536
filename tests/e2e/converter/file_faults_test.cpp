// Faults of the files a conversion reads and writes, met with the real library and engine: each
// is told in plain words, and nothing of the user's is lost.
#include "tests/e2e/driver/library_case.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/whole_file.h"
#include "tests/unit/converter/heif_builder.h"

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

bool IsThere(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A batch's second file fills the output's drive (E2E_SMALL_VOLUME_DIR: an empty folder on a
// volume of 2 MiB): it alone fails, naming the drive, and the next file converts.
TEST_F(FileFaults, AFileThatFillsTheDriveFailsNamingItAndTheNextConverts) {
  const std::wstring small = e2e::EnvPath(L"E2E_SMALL_VOLUME_DIR");
  if (small.empty()) GTEST_SKIP() << "no small volume given in E2E_SMALL_VOLUME_DIR";
  folder.WriteBytes(L"short.wav", e2e::SineWav(1.0, 16000, 1));
  folder.WriteBytes(L"long.wav", e2e::SineWav(70.0, 16000, 1));  // 2.2 MB as 16 kHz WAV
  const std::wstring first = small + L"\\first.wav", second = small + L"\\second.wav";
  EXPECT_EQ(ConvertMedia(L"short.wav", first, "16000"), 0) << LastMessage();
  const std::string firstBytes = e2e::ReadWholeFile(first);
  EXPECT_NE(ConvertMedia(L"long.wav", second, "16000"), 0);
  const std::string full = "Failed: the drive " + e2e::Ansi(small.substr(0, 2)) + " is full; ";
  EXPECT_EQ(LastMessage().rfind(full, 0), 0u) << LastMessage();
  EXPECT_NE(LastMessage().find(" free is too little for the output."), std::string::npos) << LastMessage();
  EXPECT_EQ(e2e::ReadWholeFile(first), firstBytes);
  EXPECT_FALSE(IsThere(second));
  EXPECT_TRUE(e2e::NoTemporaryFilesIn(small));
  // A file that fits, into the same drive.
  EXPECT_EQ(ConvertMedia(L"short.wav", second, "16000"), 0) << LastMessage();
  DeleteFileW(first.c_str());
  DeleteFileW(second.c_str());
}

TEST_F(FileFaults, AnOutputFolderThatIsNotThereIsNamed) {
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  EXPECT_NE(ConvertMedia(L"tone.wav", folder.File(L"gone\\tone.mp3")), 0);
  EXPECT_EQ(LastMessage(), "Failed: the output folder " + Path(L"gone") + " is not there.");
}

// E2E_READ_ONLY_VOLUME_DIR: a read-only medium that holds earlier.mp3. NOTE: Wine answers a new
// file there with "access denied" and marks no volume read-only, so the write-protected line that
// Windows gives is checked natively only.
TEST_F(FileFaults, AReadOnlyMediumIsToldAndItsEarlierOutputKept) {
  const std::wstring readOnly = e2e::EnvPath(L"E2E_READ_ONLY_VOLUME_DIR");
  if (readOnly.empty()) GTEST_SKIP() << "no read-only volume given in E2E_READ_ONLY_VOLUME_DIR";
  folder.WriteBytes(L"tone.wav", e2e::SineWav(1.0, 8000, 1));
  const std::wstring earlier = readOnly + L"\\earlier.mp3";
  const std::string before = e2e::ReadWholeFile(earlier);
  ASSERT_FALSE(before.empty());
  EXPECT_NE(ConvertMedia(L"tone.wav", earlier), 0);
  EXPECT_EQ(LastMessage(), "Failed: the output folder " + e2e::Ansi(readOnly) + " may not be written in (access denied).");
  EXPECT_EQ(e2e::ReadWholeFile(earlier), before);
}

// The boxes of a grid of large tiles, as a crafted file of a few hundred kilobytes has them; the
// library refuses it from them, so the tiles' data need not be pictures.
TEST_F(FileFaults, AGridTooLargeToPutTogetherIsRefusedAsTooLarge) {
  const struct {
    int tiles, side;
    std::string pixels;
  } cases[] = {{8, 32768, "1073.7"}, {4, 16384, "268.4"}};
  for (const auto& c : cases) {
    const auto bytes = heif::TiledPhoto(c.tiles, c.tiles, 4096, 4096, c.side, c.side).Bytes();
    folder.WriteBytes(L"grid.heic", e2e::Bytes(bytes.begin(), bytes.end()));
    const ImageInfo* info = ConvertImage(L"grid.heic", L"grid.jpg");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, c.side);
    const std::string side = std::to_string(c.side);
    EXPECT_EQ(LastMessage(), "Failed: the picture is too large: " + side + " x " + side + " is " + c.pixels +
                                 " million pixels, and at most 250.0 million can be converted.");
    // Whatever smaller output a caller asks for.
    const std::string input = Path(L"grid.heic"), output = Path(L"grid.jpg");
    ImageConversionParam record = e2e::ImageRecord(input.c_str(), output.c_str(), ImageInfo{640, 640, 24});
    EXPECT_NE(dll.ImageConversion(&record), 0);
    EXPECT_EQ(LastMessage().rfind("Failed: the picture is too large: ", 0), 0u) << LastMessage();
    EXPECT_FALSE(folder.Exists(L"grid.jpg"));
    EXPECT_TRUE(folder.HasNoTemporaryFiles());
  }
}

}  // namespace
