/*
 * Pins the FFmpeg argument lists for probing, media, picture and CD runs, along with the choice of
 * format that feeds the media runs. MediaFormatFor turns an output path into an optional format,
 * which the other tests dereference at once, so they rest on the extension test holding. The two
 * Has overloads search a list without regard to place. Where place matters, as for the output name
 * at the end or the whitelist before -i, the tests go by position instead.
 */
#include "converter/engine/engine_arguments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The value must directly follow its option. An option given more than once matches if any
// occurrence has the value, so a match does not tell whether it applies to the input or the
// output.
bool Has(const std::vector<std::wstring>& arguments, const std::wstring& option, const std::wstring& value) {
  // Written as i + 1 < size() because size() - 1 would wrap around on an empty list.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == option && arguments[i + 1] == value) return true;
  return false;
}

bool Has(const std::vector<std::wstring>& arguments, const std::wstring& one) {
  return std::find(arguments.begin(), arguments.end(), one) != arguments.end();
}

TEST(MediaFormat, ChosenByTheOutputExtension) {
  const struct {
    std::wstring path, name;
  } cases[] = {
      {L"C:\\out\\a.mp3", L"MP3"}, {L"C:\\out\\a.WAV", L"WAV"}, {L"a.Mp2", L"MP2"},
      {L"C:\\v\\b.mpg", L"MPG"},   {L"b.avi", L"AVI"},          {L"b.asf", L"ASF"},
      {L"C:\\x.y\\song.mp3", L"MP3"},
  };
  for (const auto& c : cases) {
    const auto format = MediaFormatFor(c.path);
    ASSERT_TRUE(format.has_value()) << c.path.size();
    EXPECT_EQ(format->name, c.name);
  }
  // The last dot of the last name decides: a.mp3.txt counts as txt, and the dot in the folder
  // dir.mp3 gives the file a no extension.
  for (const std::wstring path : {L"C:\\out\\a.ogg", L"C:\\out\\a", L"C:\\dir.mp3\\a", L"C:\\out\\a.mp3.txt", L""})
    EXPECT_FALSE(MediaFormatFor(path).has_value()) << path.size();
}

TEST(MediaFormat, RateTextAndWhatEachFormatTakes) {
  EXPECT_EQ(ParseSampleRate(L"8000"), 8000);
  EXPECT_EQ(ParseSampleRate(L"16000"), 16000);
  // The whole text must be a number, so a trailing space, a sign or an exponent spoils it. 800 and
  // 96000 are plain digits but still refused for their value.
  for (const std::wstring text : {L"", L"abc", L"8000 ", L"-8000", L"800", L"96000", L"1e4", L"999999999"})
    EXPECT_FALSE(ParseSampleRate(text).has_value()) << text.size();

  // The MP2 codec has no 8000 Hz; every other format takes both of the front end's rates.
  EXPECT_FALSE(FormatTakesRate(*MediaFormatFor(L"a.mp2"), 8000));
  EXPECT_TRUE(FormatTakesRate(*MediaFormatFor(L"a.mp2"), 16000));
  for (const std::wstring path : {L"a.mp3", L"a.wav", L"a.mpg", L"a.avi", L"a.asf"})
    for (const int rate : {8000, 16000}) EXPECT_TRUE(FormatTakesRate(*MediaFormatFor(path), rate));
}

TEST(EngineArguments, MediaRunWritesTheTemporaryFileInTheChosenFormat) {
  // The input begins with a dash to show that the file: prefix keeps it from being read as an
  // option.
  const auto audio = MediaArguments(L"-in.wav", *MediaFormatFor(L"o.mp3"), 8000, 1, L"C:\\o\\orv1.tmp");
  EXPECT_TRUE(Has(audio, L"-i", L"file:-in.wav"));
  EXPECT_TRUE(Has(audio, L"-ar", L"8000"));
  // The format has to be named, since FFmpeg would otherwise guess it from the output's extension
  // and .tmp tells it nothing.
  EXPECT_TRUE(Has(audio, L"-f", L"mp3"));
  EXPECT_TRUE(Has(audio, L"-vn"));
  EXPECT_TRUE(Has(audio, L"-progress", L"pipe:1"));
  EXPECT_FALSE(Has(audio, L"-nostdin"));  // Stop sends 'q' on the engine's input
  EXPECT_EQ(audio.back(), L"file:C:\\o\\orv1.tmp");

  const auto video = MediaArguments(L"in.mp4", *MediaFormatFor(L"o.avi"), 16000, 2, L"t.tmp");
  // -vn drops the video, so it must stay out of a run whose container is meant to carry pictures.
  EXPECT_FALSE(Has(video, L"-vn"));
  EXPECT_TRUE(Has(video, L"-f", L"avi"));
  EXPECT_TRUE(Has(video, L"-ar", L"16000"));
}

TEST(EngineArguments, VideoFitsTheScreenByItsShownShapeInSquarePixels) {
  for (const std::wstring path : {L"o.mpg", L"o.avi", L"o.asf"}) {
    const auto arguments = MediaArguments(L"in.vob", *MediaFormatFor(path), 8000, 2, L"t.tmp");
    const auto filter = std::find(arguments.begin(), arguments.end(), L"-vf");
    // Stops the test here if there is no filter, because the lines below dereference the element
    // after it.
    ASSERT_NE(filter, arguments.end());
    // Sized from the display aspect, and the pixels made square after the scale.
    EXPECT_NE((filter + 1)->find(L"dar"), std::wstring::npos) << *(filter + 1);
    // The compared ending is nine characters long, hence the 9. It must come last in the chain, as
    // a later scale could change the pixel shape again.
    EXPECT_EQ((filter + 1)->substr((filter + 1)->size() - 9), L",setsar=1") << *(filter + 1);
  }
}

TEST(EngineArguments, AviVideoIsTaggedForPlayersAndKeepsToSimpleProfile) {
  const auto arguments = MediaArguments(L"in.mp4", *MediaFormatFor(L"o.avi"), 8000, 2, L"t.tmp");
  EXPECT_TRUE(Has(arguments, L"-c:v", L"mpeg4"));
  EXPECT_TRUE(Has(arguments, L"-vtag", L"XVID"));
  // Quarter-pixel motion and B-frames both lie outside MPEG-4 Simple Profile, so one is switched
  // off here and the other set to zero below.
  EXPECT_TRUE(Has(arguments, L"-flags:v", L"-qpel"));
  EXPECT_TRUE(Has(arguments, L"-bf:v", L"0"));
  EXPECT_FALSE(Has(MediaArguments(L"in.mp4", *MediaFormatFor(L"o.mpg"), 8000, 2, L"t.tmp"), L"-vtag", L"XVID"));
}

TEST(EngineArguments, AudioBitRateFollowsRateAndChannels) {
  const struct {
    // The table falls into three bands, mono before stereo: 8000 to 12000 Hz gives 32 and 48,
    // 16000 to 24000 Hz gives 48 and 64, 32000 to 48000 Hz gives 64 and 128.
    int rate, channels, kbps;
  } cases[] = {{8000, 1, 32},  {8000, 2, 48},  {11025, 1, 32}, {12000, 2, 48}, {16000, 1, 48}, {16000, 2, 64},
               {24000, 2, 64}, {32000, 1, 64}, {44100, 2, 128}, {48000, 1, 64}};
  for (const auto& c : cases) EXPECT_EQ(AudioKbps(c.rate, c.channels), c.kbps) << c.rate << " " << c.channels;

  // Every compressed format carries it, MP3 files and the video containers alike; PCM has none.
  for (const std::wstring path : {L"o.mp3", L"o.mp2", L"o.mpg", L"o.avi", L"o.asf"})
    EXPECT_TRUE(Has(MediaArguments(L"in.wav", *MediaFormatFor(path), 16000, 2, L"t.tmp"), L"-b:a", L"64k")) << path.size();
  EXPECT_TRUE(Has(MediaArguments(L"in.wav", *MediaFormatFor(L"o.mp3"), 8000, 1, L"t.tmp"), L"-b:a", L"32k"));
  EXPECT_FALSE(Has(MediaArguments(L"in.wav", *MediaFormatFor(L"o.wav"), 8000, 1, L"t.tmp"), L"-b:a"));
  // CD sound is 44100 Hz stereo, which matches the 128 in the table above.
  EXPECT_TRUE(Has(CdArguments(L"t.tmp"), L"-b:a", L"128k"));
}

TEST(EngineArguments, APictureNameWithAPercentSignIsReadAsItIs) {
  // FFmpeg's image2 reader takes %d in a name as a picture number and looks for a numbered series;
  // pattern type none makes it open the name literally.
  const auto literal = [](const std::vector<std::wstring>& arguments) {
    return Has(arguments, L"-f", L"image2") && Has(arguments, L"-pattern_type", L"none");
  };
  // The sign counts anywhere in the path, even in a folder name as in 50%, and whether or not it
  // forms a valid number pattern.
  for (const std::wstring input : {L"C:\\in\\pic%d.png", L"pic%03d.JPG", L"100%.bmp", L"C:\\50%\\scan.tif", L"saved%20image.webp"}) {
    EXPECT_TRUE(literal(ProbeArguments(input))) << input.size();
    EXPECT_TRUE(literal(ImageArguments(input, 10, 10, 100, L"t.tmp"))) << input.size();
    EXPECT_TRUE(literal(MediaArguments(input, *MediaFormatFor(L"o.mpg"), 8000, 2, L"t.tmp"))) << input.size();
  }
  // Other readers open the name as it is, and a picture without '%' keeps the engine's own choice
  // of reader (it looks at the content, so a mislabelled picture still opens).
  for (const std::wstring input : {L"clip%03d.mpg", L"song%d.wav", L"anim%d.gif", L"pic*.png", L"pic?.png", L"pic.png"})
    EXPECT_FALSE(literal(ProbeArguments(input))) << input.size();
}

TEST(EngineArguments, InputsAreLocalFilesOnly) {
  // A playlist such as in.m3u8 can name network addresses itself, so the limit has to hold for
  // what the input opens in turn, not just for the input's own name.
  for (const auto& arguments : {MediaArguments(L"in.m3u8", *MediaFormatFor(L"o.wav"), 8000, 2, L"t.tmp"),
                                ImageArguments(L"in.png", 10, 10, 100, L"t.tmp"), ProbeArguments(L"in%d.png")}) {
    const auto input = std::find(arguments.begin(), arguments.end(), L"-i");
    // Makes sure there are two elements to step back over before input - 2 is read.
    ASSERT_GE(input - arguments.begin(), 2);
    // FFmpeg applies an input option to the next -i, so the pair would not cover this input if it
    // came after it.
    EXPECT_EQ(*(input - 2), L"-protocol_whitelist");
    EXPECT_EQ(*(input - 1), L"file");
  }
}

TEST(EngineArguments, ImageRunWritesOneJpegAtTheAskedSize) {
  const auto arguments = ImageArguments(L"in.png", 640, 480, 100, L"t.tmp");
  EXPECT_TRUE(Has(arguments, L"-i", L"file:in.png"));
  EXPECT_TRUE(Has(arguments, L"-vf", L"scale=640:480"));
  // One frame is enough for a still picture and ends the run early on an animated input.
  EXPECT_TRUE(Has(arguments, L"-frames:v", L"1"));
  EXPECT_TRUE(Has(arguments, L"-q:v", L"2"));
  EXPECT_EQ(arguments.back(), L"file:t.tmp");

  // The scale runs against the quality: 2 is the best JPEG and 31 the worst. Qualities outside 1
  // to 100 are clamped, so 0 gives 31 and 500 gives 2.
  EXPECT_EQ(JpegScaleForQuality(100), 2);
  EXPECT_EQ(JpegScaleForQuality(1), 31);
  EXPECT_EQ(JpegScaleForQuality(0), 31);
  EXPECT_EQ(JpegScaleForQuality(500), 2);
  EXPECT_LT(JpegScaleForQuality(75), JpegScaleForQuality(50));
}

TEST(EngineArguments, CdAudioComesOnTheStandardInput) {
  const auto arguments = CdArguments(L"t.tmp");
  EXPECT_TRUE(Has(arguments, L"-i", L"pipe:0"));
  // Raw samples carry no header, so the sample format and rate have to be spelled out for the
  // reader.
  EXPECT_TRUE(Has(arguments, L"-f", L"s16le"));
  EXPECT_TRUE(Has(arguments, L"-ar", L"44100"));
  EXPECT_EQ(arguments.back(), L"file:t.tmp");
}

}  // namespace
