// OrvinaDLL.dll from the deliverables folder on samples of every type its front end offers, made
// here by the host's own ffmpeg (and ImageMagick where ffmpeg writes no such type, or committed in
// tests/e2e/samples where no tool of the host writes it); each output is checked with the host's
// ffprobe.
#include "tests/e2e/driver/case_folder.h"
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/orvina_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using e2e::Bytes;

// One second of a test picture and of a tone, sized and shaped as asked.
std::string Video(const std::string& size) { return "-f lavfi -i testsrc=size=" + size + ":rate=25:duration=1"; }
std::string Tone(int rate) { return "-f lavfi -i sine=frequency=440:sample_rate=" + std::to_string(rate) + ":duration=1"; }
const std::string kStill = "-f lavfi -i testsrc=size=64x48:rate=1 -frames:v 1 -update 1";

class Formats : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dll.Loaded()) << "OrvinaDLL.dll with its ten exports, from E2E_DIST_DIR";
    ASSERT_FALSE(e2e::HostPath(folder.Path()).empty()) << "the work folder must be on Wine's Z: drive";
  }
  void TearDown() override {
    if (dll.Loaded()) dll.KillInfoLink();
  }

  void Make(const std::wstring& name, const std::string& arguments) {
    ASSERT_TRUE(e2e::MakeWithHostEngine(folder.Path(), name, arguments)) << e2e::HostText(name);
  }
  void MakeFromPng(const std::wstring& name, const std::string& options = "") {
    const auto run = e2e::RunOnHost(folder.Path(), "/usr/bin/convert sample.png " + options + " " +
                                                       e2e::ShellQuote(e2e::HostText(name)));
    ASSERT_TRUE(run && run->exitCode == 0) << "ImageMagick: " << e2e::HostText(name);
  }
  void CopySample(const std::wstring& name) {
    ASSERT_TRUE(CopyFileW((e2e::SamplesDir() + L"\\" + name).c_str(), folder.File(name).c_str(), FALSE))
        << "no sample " << e2e::HostText(name) << " in E2E_SAMPLES_DIR";
  }
  std::string Path(const std::wstring& name) const {
    const std::wstring path = folder.File(name);
    const int size = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size - 1));
    return narrow;
  }
  int ConvertMedia(const std::wstring& input, const std::wstring& output, const std::string& rate) {
    const e2e::MediaRequest request{Path(input), Path(output), rate};  // holds the texts the record points at
    MediaConversionParam record = request.Record();
    return dll.MediaConversion(&record);
  }
  // Image mode as the front end runs it: the library's look at the picture, then the conversion.
  const ImageInfo* ConvertImage(const std::wstring& input, const std::wstring& output) {
    const std::string in = Path(input), out = Path(output);
    const ImageInfo* info = dll.Image_Info(in.c_str());
    const ImageInfo none = {0, 0, 0};
    ImageConversionParam record = e2e::ImageRecord(in.c_str(), out.c_str(), info ? *info : none);
    dll.ImageConversion(&record);
    return info;
  }
  std::string LastMessage() const {
    const auto lines = dll.Messages();
    return lines.empty() ? std::string() : lines.back();
  }
  e2e::MediaFacts Facts(const std::wstring& name) {
    const auto facts = e2e::ProbeOnHost(folder.Path(), name);
    EXPECT_TRUE(facts.has_value()) << "ffprobe cannot read " << e2e::HostText(name);
    return facts.value_or(e2e::MediaFacts{{}, {}, -1});
  }

  e2e::CaseFolder folder;
  e2e::OrvinaLibrary dll{e2e::DistDir() + L"\\OrvinaDLL.dll"};
};

TEST_F(Formats, EveryOfferedMediaTypeConvertsToWhatPlayersTake) {
  const std::string stereo = " -ac 2", mono = " -ac 1";
  const struct {
    std::wstring input;
    std::string make;
    std::wstring output;
    std::string rate;
    std::string width, height, kbps;
  } cases[] = {
      {L"clip.mpg", Video("320x240") + " " + Tone(44100) + stereo + " -c:v mpeg1video -c:a mp2 -f mpeg", L"clip.avi", "8000", "320", "240", "48"},
      {L"clip.mpeg", Video("320x240") + " " + Tone(44100) + mono + " -c:v mpeg1video -c:a mp2 -f mpeg", L"clip.mpg", "16000", "320", "240", "48"},
      {L"clip.dat", Video("352x288") + " " + Tone(44100) + stereo + " -c:v mpeg1video -c:a mp2 -f mpeg", L"clip.asf", "8000", "294", "240", "48"},
      {L"clip.vob", Video("720x576") + " " + Tone(48000) + stereo + " -aspect 16:9 -c:v mpeg2video -c:a ac3 -f vob", L"vob.avi", "16000", "320", "180", "64"},
      {L"clip.avi", Video("320x240") + " " + Tone(22050) + mono + " -c:v mpeg4 -c:a pcm_s16le", L"avi.mpg", "8000", "320", "240", "32"},
      {L"clip.asf", Video("320x240") + " " + Tone(44100) + stereo + " -c:v wmv2 -c:a wmav2 -f asf", L"asf.avi", "8000", "320", "240", "48"},
      {L"clip.wmv", Video("320x240") + " " + Tone(44100) + mono + " -c:v wmv2 -c:a wmav2 -f asf", L"wmv.mpg", "16000", "320", "240", "48"},
      {L"clip.mov", Video("176x144") + " " + Tone(48000) + stereo + " -c:v libx264 -c:a aac", L"mov.avi", "8000", "294", "240", "48"},
      {L"clip.mp4", Video("640x360") + " " + Tone(44100) + stereo + " -c:v libx264 -c:a aac", L"mp4.asf", "16000", "320", "180", "64"},
      {L"tone.mp2", Tone(44100) + stereo, L"mp2.mp3", "8000", "", "", "48"},
      {L"tone.mp3", Tone(22050) + mono, L"mp3.mp3", "16000", "", "", "48"},
      {L"tone.ac3", Tone(48000) + stereo, L"ac3.mp3", "8000", "", "", "48"},
      {L"tone.m4a", Tone(44100) + mono + " -c:a aac", L"m4a.mp3", "8000", "", "", "32"},
      {L"tone.ogg", Tone(44100) + stereo + " -c:a libvorbis", L"ogg.mp3", "16000", "", "", "64"},
      {L"tone.wav", Tone(8000) + mono, L"wav.mp3", "8000", "", "", "32"},
      {L"tone.wma", Tone(44100) + stereo + " -c:a wmav2", L"wma.mp3", "8000", "", "", "48"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(e2e::HostText(c.input) + " -> " + e2e::HostText(c.output));
    Make(c.input, c.make);
    EXPECT_EQ(ConvertMedia(c.input, c.output, c.rate), 0) << LastMessage();
    auto facts = Facts(c.output);
    const std::wstring type = c.output.substr(c.output.size() - 4);
    EXPECT_EQ(facts.audio["codec_name"], type == L".asf" ? "wmav2" : "mp3");
    EXPECT_EQ(facts.audio["sample_rate"], c.rate);
    EXPECT_EQ(facts.audio["bit_rate"], c.kbps + "000");
    // Up to a fifth of a second more: AVI keeps no note of the encoder's delay for the decoder to drop.
    EXPECT_NEAR(facts.decodedSeconds, 1.0, 0.3);
    if (c.width.empty()) {
      EXPECT_TRUE(facts.video.empty());
      continue;
    }
    const std::string videoCodec = type == L".avi" ? "mpeg4" : type == L".asf" ? "wmv2" : "mpeg1video";
    EXPECT_EQ(facts.video["codec_name"], videoCodec);
    if (type == L".avi") {
      EXPECT_EQ(facts.video["codec_tag_string"], "XVID");
    }
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], c.width + "x" + c.height);
    // Square pixels: no shape for the player to apply.
    EXPECT_TRUE(facts.video["sample_aspect_ratio"] == "1:1" || facts.video["sample_aspect_ratio"].empty() ||
                facts.video["sample_aspect_ratio"] == "N/A")
        << facts.video["sample_aspect_ratio"];
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

// What users pick with "All files", and the codecs such files commonly carry: each is read, as
// the engine is built with a short list of readers and decoders.
TEST_F(Formats, CommonContainersAndCodecsAreRead) {
  const std::string qcif = Video("176x144") + " ", tone = Tone(44100) + " -ac 2 ";
  const struct {
    std::wstring input;
    std::string make;
  } cases[] = {
      // Audio: containers and codecs, converted to MP3.
      {L"adts.aac", tone + "-c:a aac"},
      {L"tone.flac", tone + "-c:a flac"},
      {L"tone.aiff", tone + "-c:a pcm_s16be"},
      {L"mulaw.au", Tone(8000) + " -c:a pcm_mulaw"},
      {L"alac.caf", tone + "-c:a alac"},
      {L"opus.ogg", Tone(48000) + " -c:a libopus"},
      {L"tone.eac3", Tone(48000) + " -ac 2 -c:a eac3"},
      {L"tone.dts", Tone(48000) + " -ac 2 -c:a dca -strict -2"},
      {L"wmav1.wma", tone + "-c:a wmav1"},
      {L"alaw.wav", Tone(8000) + " -c:a pcm_alaw"},
      {L"u8.wav", Tone(22050) + " -c:a pcm_u8"},
      {L"adpcm.wav", tone + "-c:a adpcm_ms"},
      {L"ima.wav", tone + "-c:a adpcm_ima_wav"},
      {L"gsm.wav", Tone(8000) + " -c:a libgsm_ms"},
      {L"vorbis.mka", tone + "-c:a libvorbis"},
      // Video: containers and codecs, converted to MPG.
      {L"vp9.webm", qcif + Tone(48000) + " -c:v libvpx-vp9 -deadline realtime -c:a libopus"},
      {L"hevc.mkv", qcif + tone + "-c:v libx265 -preset ultrafast -c:a flac"},
      {L"flv1.flv", qcif + tone + "-c:v flv -c:a libmp3lame"},
      {L"mpeg2.ts", qcif + tone + "-c:v mpeg2video -c:a mp2"},
      {L"raw.h264", qcif + "-c:v libx264 -preset ultrafast -f h264"},
      {L"raw.hevc", qcif + "-c:v libx265 -preset ultrafast -f hevc"},
      {L"raw.m4v", qcif + "-c:v mpeg4 -f m4v"},
      {L"vp8.ivf", qcif + "-c:v libvpx -deadline realtime -f ivf"},
      {L"theora.ogv", qcif + tone + "-c:v libtheora -c:a libvorbis"},
      {L"mjpeg.avi", qcif + tone + "-c:v mjpeg -c:a pcm_s16le"},
      {L"pal.dv", Video("720x576") + " " + Tone(48000) + " -ac 2 -r 25 -pix_fmt yuv420p -c:v dvvideo -c:a pcm_s16le -f dv"},
      {L"cinepak.avi", qcif + "-c:v cinepak"},
      {L"msvideo1.avi", qcif + "-c:v msvideo1 -pix_fmt rgb555le"},
      {L"h263.3gp", qcif + Tone(8000) + " -c:v h263 -c:a aac"},
      {L"msmpeg4.avi", qcif + tone + "-c:v msmpeg4 -c:a libmp3lame"},
      {L"msmpeg4v2.avi", qcif + "-c:v msmpeg4v2"},
      {L"wmv1.wmv", qcif + tone + "-c:v wmv1 -c:a wmav2"},
      {L"svq1.mov", qcif + tone + "-c:v svq1 -c:a pcm_s16le"},
      {L"raw.avi", qcif + "-c:v rawvideo -pix_fmt yuv420p"},
      // Web video: AV1 with Opus in WebM, MP4 and MKV; Opus and FLAC sound alone.
      {L"av1.webm", qcif + Tone(48000) + " -ac 2 -c:v libaom-av1 -cpu-used 8 -row-mt 1 -c:a libopus"},
      {L"av1.mp4", qcif + Tone(48000) + " -ac 2 -c:v libaom-av1 -cpu-used 8 -row-mt 1 -c:a libopus"},
      {L"av1.mkv", qcif + Tone(48000) + " -ac 2 -c:v libaom-av1 -cpu-used 8 -row-mt 1 -c:a libopus"},
      {L"flac.mp4", tone + "-c:a flac -strict -2"},
      {L"tone.opus", Tone(48000) + " -ac 2 -c:a libopus"},
      {L"opus.mp4", Tone(48000) + " -ac 2 -c:a libopus"},
      // Old collections: WavPack, TTA, and RealMedia with RealVideo 1 and 2 and RealAudio 1.0 (apart:
      // the host's muxer stamps every RealAudio packet with time 0, which no real file does).
      {L"tone.wv", tone + "-c:a wavpack"},
      {L"tone.tta", tone + "-c:a tta"},
      {L"rv10.rm", qcif + "-c:v rv10 -f rm"},
      {L"rv20.rmvb", qcif + "-c:v rv20 -f rm"},
      {L"ra144.ra", Tone(8000) + " -ac 1 -c:a real_144 -f rm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(e2e::HostText(c.input));
    Make(c.input, c.make);
    const bool video = c.make.rfind("-f lavfi -i testsrc", 0) == 0;
    const std::wstring output = c.input + (video ? L".mpg" : L".mp3");
    ASSERT_EQ(ConvertMedia(c.input, output, "8000"), 0) << LastMessage();
    auto facts = Facts(output);
    if (video) {
      EXPECT_EQ(facts.video["codec_name"], "mpeg1video");
    }
    if (c.make.find("-c:a") != std::string::npos) {
      EXPECT_EQ(facts.audio["codec_name"], "mp3");
      EXPECT_EQ(facts.audio["sample_rate"], "8000");
    }
    EXPECT_NEAR(facts.decodedSeconds, 1.0, 0.3);
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

// Files no tool of the host writes, made once by tests/e2e/samples/make-samples: Musepack.
TEST_F(Formats, AMusepackAlbumIsRead) {
  CopySample(L"album.mpc");
  ASSERT_EQ(ConvertMedia(L"album.mpc", L"album.mp3", "16000"), 0) << LastMessage();
  auto facts = Facts(L"album.mp3");
  EXPECT_EQ(facts.audio["codec_name"], "mp3");
  EXPECT_EQ(facts.audio["sample_rate"], "16000");
  EXPECT_EQ(facts.audio["channels"], "2");
  EXPECT_NEAR(facts.decodedSeconds, 1.0, 0.3);
}

// Photos as phones and browsers save them become one JPEG of the whole picture as it is shown:
// a grid's tiles put together and cut to the photo's size, cropped to its shown part, turned and
// mirrored as the photo says, 8 bits a colour whatever the photo's depth, whatever order the file
// lists its items in. The corners' colours show each tile's place; libheif's heif-convert is the
// judge of each sample's expected size and corners.
TEST_F(Formats, PhonePhotosBecomeJpegsOfTheWholePictureAsShown) {
  using Corners = std::vector<std::string>;
  const Corners upright = {"red", "green", "blue", "yellow"};
  const struct {
    std::wstring name;
    int width, height;
    Corners corners;
  } cases[] = {
      {L"photo.heic", 210, 150, upright},
      {L"photo-10bit.heic", 210, 150, upright},
      {L"photo.avif", 210, 150, upright},
      {L"photo-10bit.avif", 210, 150, upright},
      {L"rotated.heic", 150, 210, {"blue", "red", "yellow", "green"}},
      {L"rotated.avif", 150, 210, {"green", "yellow", "red", "blue"}},
      {L"tiled.heic", 210, 150, upright},
      {L"tiled-rotated.heic", 150, 210, {"green", "yellow", "red", "blue"}},
      {L"tiled-mirrored.heic", 210, 150, {"green", "red", "yellow", "blue"}},
      {L"tiled-3x2.heic", 330, 250, {"red", "blue", "yellow", "cyan"}},
      // The picture, not its transparency mask, which the file places first.
      {L"transparent.avif", 210, 150, upright},
      {L"tiled-out-of-order.heic", 210, 150, upright},
      // Cropped to the shown part before the turn, a single picture's and a grid's.
      {L"cropped-rotated.heic", 70, 110, {"green", "yellow", "red", "blue"}},
      {L"tiled-cropped.heic", 180, 130, upright},
      {L"tiled-thumbnail.heic", 210, 150, upright},
      // Its description (a large colour profile) runs past the first 64 KB read of the file.
      {L"tiled-profiled.heic", 210, 150, upright},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(e2e::HostText(c.name));
    CopySample(c.name);
    const std::wstring output = c.name + L".jpg";
    const ImageInfo* info = ConvertImage(c.name, output);
    ASSERT_NE(info, nullptr) << LastMessage();
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);
    auto facts = Facts(output);
    EXPECT_EQ(facts.video["codec_name"], "mjpeg") << LastMessage();
    EXPECT_EQ(facts.video["pix_fmt"], "yuvj420p");
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(e2e::CornerColours(folder.Path(), output), c.corners);
    // libheif's own reading of the photo shows the same.
    const std::wstring reference = c.name + L".libheif.jpg";
    const auto run = e2e::RunOnHost(folder.Path(), "heif-convert " + e2e::ShellQuote(e2e::HostText(c.name)) + " " +
                                                       e2e::ShellQuote(e2e::HostText(reference)));
    ASSERT_TRUE(run && run->exitCode == 0) << (run ? run->output : "heif-convert did not run");
    auto judged = Facts(reference);
    EXPECT_EQ(judged.video["width"] + "x" + judged.video["height"], std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(e2e::CornerColours(folder.Path(), reference), c.corners);
  }

  // WebP stills, lossy and lossless, as browsers save them.
  for (const std::wstring name : {L"still.webp", L"lossless.webp"}) {
    Make(name, kStill + " -c:v libwebp" + (name == L"lossless.webp" ? " -lossless 1" : ""));
    const ImageInfo* info = ConvertImage(name, name + L".jpg");
    ASSERT_NE(info, nullptr) << LastMessage();
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 48);
    auto facts = Facts(name + L".jpg");
    EXPECT_EQ(facts.video["codec_name"], "mjpeg") << LastMessage();
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], "64x48");
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(Formats, ACodecTheEngineLeavesOutIsNamedInPlainWords) {
  // A studio codec: its file is a normal MOV, but the engine reads no ProRes.
  Make(L"studio.mov", Video("176x144") + " -c:v prores_ks");
  EXPECT_NE(ConvertMedia(L"studio.mov", L"studio.mpg", "8000"), 0);
  const auto lines = dll.Messages();
  ASSERT_GE(lines.size(), 2u);
  // The engine's own words, then the plain line.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Decoding requested, but no decoder found for: prores"), lines.end());
  EXPECT_EQ(lines.back(), "Failed: the converter has no decoder for this file's video (prores).");
  EXPECT_FALSE(folder.Exists(L"studio.mpg"));
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(Formats, AnamorphicDvdVideoFitsByItsShownShape) {
  // 720 x 480 stored, shown 4:3: a 320 x 240 picture, not the stored pixels' 320 x 212.
  Make(L"dvd.mpg", Video("720x480") + " " + Tone(48000) + " -ac 2 -aspect 4:3 -c:v mpeg2video -c:a mp2 -f vob");
  auto source = Facts(L"dvd.mpg");
  ASSERT_EQ(source.video["display_aspect_ratio"], "4:3");
  for (const std::wstring output : {L"dvd.avi", L"dvd-out.mpg", L"dvd.asf"}) {
    EXPECT_EQ(ConvertMedia(L"dvd.mpg", output, "8000"), 0) << LastMessage();
    auto facts = Facts(output);
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], "320x240") << e2e::HostText(output);
  }
  // Players decode Simple Profile: no B-frames, no quarter-pel.
  auto avi = Facts(L"dvd.avi");
  EXPECT_EQ(avi.video["codec_tag_string"], "XVID");
  EXPECT_EQ(avi.video["profile"], "Simple Profile");
  EXPECT_EQ(avi.video["has_b_frames"], "0");
}

TEST_F(Formats, EveryOfferedPictureTypeConvertsOrIsRefusedInPlainWords) {
  Make(L"sample.png", kStill);
  const struct {
    std::wstring name;
    std::string ffmpeg, magick;  // how it is made: by ffmpeg, or by ImageMagick from sample.png
    int width, height;
  } readable[] = {
      {L"p.jpg", kStill, "", 64, 48},  {L"p.tiff", kStill, "", 64, 48}, {L"p.gif", kStill, "", 64, 48},
      {L"p.png", kStill, "", 64, 48},  {L"p.tga", kStill, "", 64, 48},  {L"p.ico", kStill, "", 64, 48},
      {L"p.ras", kStill, "", 64, 48},  {L"p.pbm", kStill, "", 64, 48},  {L"p.ppm", kStill, "", 64, 48},
      {L"p.pgm", kStill, "", 64, 48},  {L"p.pcx", kStill, "", 64, 48},  {L"p.xbm", kStill, "", 64, 48},
      {L"p.bmp", kStill, "", 64, 48},  {L"p.pnm", kStill + " -f image2 -c:v ppm", "", 64, 48},
      {L"p.mng", "", " ", 64, 48},     {L"p.psd", "", "-compress none", 64, 48},
      {L"p.dds", "", " ", 64, 48},     {L"p.xpm", "", " ", 64, 48},
  };
  for (const auto& c : readable) {
    SCOPED_TRACE(e2e::HostText(c.name));
    if (c.magick.empty())
      Make(c.name, c.ffmpeg);
    else
      MakeFromPng(c.name, c.magick);
    const std::wstring output = c.name + L".jpg";
    const ImageInfo* info = ConvertImage(c.name, output);
    if (info == nullptr) {
      ADD_FAILURE() << LastMessage();
      continue;
    }
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);
    auto facts = Facts(output);
    EXPECT_EQ(facts.video["codec_name"], "mjpeg") << LastMessage();
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], std::to_string(c.width) + "x" + std::to_string(c.height));
  }

  // Photo CD: the whole picture, at the resolution the engine reads (768 x 512).
  MakeFromPng(L"p.pcd", " ");
  const ImageInfo* photoCd = ConvertImage(L"p.pcd", L"p.pcd.jpg");
  ASSERT_NE(photoCd, nullptr) << LastMessage();
  EXPECT_EQ(photoCd->width, 768);
  EXPECT_EQ(photoCd->height, 512);
  auto photoCdFacts = Facts(L"p.pcd.jpg");
  EXPECT_EQ(photoCdFacts.video["width"] + "x" + photoCdFacts.video["height"], "768x512");

  // Dr. Halo and Koala Paint pictures: no reader in the engine.
  Bytes cut = {4, 0, 1, 0, 0, 0, 3, 0, 0x84, 1, 0};  // 4 x 1, one run of colour 1
  Bytes koala = {0x00, 0x60};  // the load address, then bitmap, screen and colour memory, background
  koala.resize(2 + 10001, 0x11);
  folder.WriteBytes(L"p.cut", cut);
  folder.WriteBytes(L"p.koa", koala);
  for (const std::wstring name : {L"p.cut", L"p.koa"}) {
    EXPECT_EQ(ConvertImage(name, name + L".jpg"), nullptr);
    EXPECT_EQ(LastMessage(), "Failed: this type cannot be converted: the converter has no reader for " +
                                 e2e::HostText(name.substr(1)) + " pictures.");
    EXPECT_FALSE(folder.Exists(name + L".jpg"));
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(Formats, RawAndTrackFilesAreRefusedBeforeTheEngineRuns) {
  Make(L"clip.yuv", Video("64x48") + " -f rawvideo");
  EXPECT_NE(ConvertMedia(L"clip.yuv", L"yuv.mpg", "8000"), 0);
  EXPECT_EQ(LastMessage(), "Failed: this type cannot be converted: a raw .yuv file has no picture size in it.");
  // What a CD's table shows as a track: a short pointer to the track, no sound.
  const std::string header("RIFF\x24\0\0\0CDDAfmt \x18\0\0\0\x01\0\x01\0", 24);
  Bytes cda(44, 0);
  std::copy(header.begin(), header.end(), cda.begin());
  folder.WriteBytes(L"Track01.cda", cda);
  EXPECT_NE(ConvertMedia(L"Track01.cda", L"track.mp3", "8000"), 0);
  EXPECT_EQ(LastMessage(), "Failed: this type cannot be converted: a .cda file only names a CD track; use CD mode.");
  EXPECT_FALSE(folder.Exists(L"yuv.mpg"));
  EXPECT_FALSE(folder.Exists(L"track.mp3"));
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(Formats, DamagedFilesEndInAFailureAndWriteNothing) {
  Make(L"whole.mp4", Video("320x240") + " " + Tone(44100) + " -c:v mpeg4 -c:a aac");
  const Bytes whole = folder.ReadBytes(L"whole.mp4");
  // Cut short before its index (which the muxer writes last), noise with a video type, and empty.
  folder.WriteBytes(L"cut.mp4", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)));
  Bytes noise(20000);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>((i * 7919u) >> 3);
  folder.WriteBytes(L"noise.avi", noise);
  folder.WriteBytes(L"empty.mp3", {});
  for (const std::wstring input : {L"cut.mp4", L"noise.avi", L"empty.mp3"}) {
    SCOPED_TRACE(e2e::HostText(input));
    EXPECT_NE(ConvertMedia(input, L"out.avi", "8000"), 0);
    EXPECT_EQ(LastMessage().rfind("Failed: ", 0), 0u) << LastMessage();
    EXPECT_FALSE(folder.Exists(L"out.avi"));
  }
  EXPECT_TRUE(folder.HasNoTemporaryFiles());
}

TEST_F(Formats, AFileNameIsReadAsItIsBesideDecoys) {
  // The named pictures are 64 x 48; each decoy, named as the engine would read a series or a
  // pattern, is 32 x 16.
  const std::string decoy = "-f lavfi -i testsrc=size=32x16:rate=1 -frames:v 1 -update 1";
  const struct {
    std::wstring name, decoy;
  } pictures[] = {{L"pic%d.png", L"pic1.png"}, {L"pic%03d.png", L"pic001.png"}, {L"pic%%.png", L"pic%.png"}};
  for (const auto& c : pictures) {
    SCOPED_TRACE(e2e::HostText(c.name));
    Make(c.name, kStill);
    Make(c.decoy, decoy);
    // The output's name holds no '%': the host's ffprobe would read it as a series too.
    const std::wstring output = L"literal" + std::to_wstring(&c - pictures) + L".jpg";
    const ImageInfo* info = ConvertImage(c.name, output);
    ASSERT_NE(info, nullptr) << LastMessage();
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 48);
    EXPECT_TRUE(folder.Exists(output)) << LastMessage();
    auto facts = Facts(output);
    EXPECT_EQ(facts.video["width"] + "x" + facts.video["height"], "64x48");
  }
  // Windows names cannot hold * or ?: such a name reaches nothing, never the file it would match.
  Make(L"picA.png", decoy);
  for (const std::wstring name : {L"pic*.png", L"pic?.png"}) {
    SCOPED_TRACE(e2e::HostText(name));
    Make(name, kStill);
    EXPECT_EQ(ConvertImage(name, L"pattern.jpg"), nullptr);
    EXPECT_FALSE(folder.Exists(L"pattern.jpg"));
    EXPECT_NE(ConvertMedia(name, L"pattern.mpg", "8000"), 0);
    EXPECT_FALSE(folder.Exists(L"pattern.mpg"));
  }

  // Media mode: the named sounds last one second, their decoys three; the named picture is 4:3, its decoy 2:1.
  const struct {
    std::wstring name, decoy;
    std::string make, decoyMake;
    std::wstring output;
  } media[] = {
      {L"clip%03d.mpg", L"clip001.mpg", Video("320x240") + " -c:v mpeg1video -f mpeg",
       "-f lavfi -i testsrc=size=320x240:rate=25:duration=3 -c:v mpeg1video -f mpeg", L"clip.avi"},
      {L"tone%d.wav", L"tone1.wav", Tone(8000), "-f lavfi -i sine=sample_rate=8000:duration=3", L"tone.mp3"},
  };
  for (const auto& c : media) {
    SCOPED_TRACE(e2e::HostText(c.name));
    Make(c.name, c.make);
    Make(c.decoy, c.decoyMake);
    EXPECT_EQ(ConvertMedia(c.name, c.output, "8000"), 0) << LastMessage();
    EXPECT_NEAR(Facts(c.output).decodedSeconds, 1.0, 0.3);
  }
  EXPECT_EQ(ConvertMedia(L"pic%d.png", L"still.mpg", "8000"), 0) << LastMessage();
  auto still = Facts(L"still.mpg");
  EXPECT_EQ(still.video["width"] + "x" + still.video["height"], "320x240");
}

}  // namespace
