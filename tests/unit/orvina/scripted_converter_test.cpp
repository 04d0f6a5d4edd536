// The scripted converter is the end-to-end tests' witness: what it logs must be exactly what it got.
#include "doubles/converter/scripted_converter.h"

#include <gtest/gtest.h>

#include "orvina/library/conversion_records.h"

namespace {

TEST(ScriptedConverter, ParsesEveryKeyOfTheScript) {
  // The bar separates messages, so the one at the end leaves an empty third message, while an
  // empty text gives no messages at all.
  const ConverterScript script = ParseScript("10,50,100", 20, "one|two words|", true, "640,480,24");
  EXPECT_EQ(script.progress, (std::vector<int>{10, 50, 100}));
  EXPECT_EQ(script.stepMs, 20);
  EXPECT_EQ(script.messages, (std::vector<std::string>{"one", "two words", ""}));
  EXPECT_TRUE(script.stopEnds);
  // An assertion rather than an expectation, because the next line reads through imageInfo.
  ASSERT_TRUE(script.imageInfo);
  EXPECT_EQ(script.imageInfo->bitsPerPixel, 24);
  EXPECT_FALSE(ParseScript("", 0, "", false, "").imageInfo);
  EXPECT_TRUE(ParseScript("", 0, "", false, "").messages.empty());
}

TEST(ScriptedConverter, PlaysOneStepPerPercentageOrMessageAndStopsOnlyWhenTold) {
  const ConverterScript script = ParseScript("10,50,100", 5, "a|b", true, "");
  InfoChain chain;
  std::atomic<int> progress{0};
  std::vector<int> waits;
  EXPECT_FALSE(PlayScript(script, chain, progress, [&](int ms) {
    waits.push_back(ms);
    return false;
  }));
  EXPECT_EQ(waits, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(progress.load(), 100);
  ASSERT_NE(chain.Head(), nullptr);
  EXPECT_STREQ(chain.Head()->text, "a");
  EXPECT_EQ(chain.Head()->next, chain.Tail());
  EXPECT_STREQ(chain.Tail()->text, "b");
  chain.Clear();
  EXPECT_EQ(chain.Head(), nullptr);
  EXPECT_EQ(chain.Tail(), nullptr);

  int steps = 0;
  EXPECT_TRUE(PlayScript(script, chain, progress, [&](int) { return ++steps == 2; }));
  EXPECT_EQ(steps, 2) << "a stop ends the play when StopEnds is 1";
  ConverterScript ignoringStop = script;
  ignoringStop.stopEnds = false;
  steps = 0;
  EXPECT_FALSE(PlayScript(ignoringStop, chain, progress, [&](int) { return ++steps >= 1; }));
  EXPECT_EQ(steps, 3);
}

TEST(ScriptedConverter, LogsEachFieldOfTheRecordsInOrder) {
  EXPECT_EQ(LogLine(MakeMediaParam("in.wav", "out", kRate16K)),
            "MediaConversion\tinputPath=in.wav\toutputPath=out\ttexts1[0]=\ttexts1[1]=\ttexts1[2]=\ttexts1[3]="
            "\ttexts1[4]=\ttexts1[5]=\tsampleRate=16000\ttexts2[0]=\ttexts2[1]=\toption1=0\toption2=0");
  EXPECT_EQ(LogLine(MakeImageParam("a.bmp", "b.jpg", ImageInfo{-3, 7, 8})),
            "ImageConversion\tinputPath=a.bmp\toutputPath=b.jpg\toption0=0\toption1=-1\toption2=-1"
            "\tbytesPerPixelLess1=0\toption3=0\tquality=100\twidth=-3\theight=7\toffsetX=0\toffsetY=0\tscale=1");
  // Zeroed first, so that the two bytes set below are the only ones that show in the dump, one
  // near its start and one at its very end.
  CdromToc toc = {};
  toc.lastTrack = 0xAB;
  toc.trackData[99].address[3] = 0x5C;
  const std::string line = LogLine(MakeCdParam("D:\\Track01.cda", "s.mp3", kInvalidCdHandle, toc));
  const std::string prefix =
      "CompactDiskConversion\tinputPath=D:\\Track01.cda\toutputPath=s.mp3\ttexts[0]=\ttexts[1]=\ttexts[2]="
      "\ttexts[3]=\tdrive=invalid\ttoc=000000AB";
  // The prefix already holds the first 8 hex digits of the table, so they are taken off before
  // adding two digits for each of its bytes.
  ASSERT_EQ(line.size(), prefix.size() - 8 + 2 * sizeof(CdromToc));
  EXPECT_EQ(line.substr(0, prefix.size()), prefix);
  EXPECT_EQ(line.substr(line.size() - 4), "005C");
  EXPECT_NE(LogLine(MakeCdParam("", "", kNoCdHandle, toc)).find("\tdrive=0\t"), std::string::npos);
  // A made-up value that is neither of the two special handles. It is only logged, as the word
  // "open" and not as a number.
  const auto openDrive = reinterpret_cast<CdHandle>(static_cast<std::intptr_t>(0x40));
  EXPECT_NE(LogLine(MakeCdParam("", "", openDrive, toc)).find("\tdrive=open\t"), std::string::npos);
}

}  // namespace
