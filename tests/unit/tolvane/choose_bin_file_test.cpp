#include "tolvane/window/choose_bin_file.h"

#include <gtest/gtest.h>

#include "fake_download_ports.h"

namespace {

TEST(ChooseBinFile, AsksForBinFilesFromTheStartPathsFolder) {
  FakeFiles files;
  FakeChooser chooser(files);
  chooser.answer = L"D:\\fw\\cam.bin";
  wchar_t path[32] = L"C:\\old\\dir\\last.bin";
  EXPECT_EQ(ChooseBinFile(chooser, path, 32), 1);
  EXPECT_STREQ(path, L"D:\\fw\\cam.bin");
  ASSERT_EQ(chooser.requests.size(), 1u);
  const OpenFileRequest& r = chooser.requests[0];
  EXPECT_EQ(r.filterName, L"Bin File");
  EXPECT_EQ(r.filterPattern, L"*.bin");
  EXPECT_EQ(r.title, L"Select BIN File");
  EXPECT_EQ(r.flags, 0x8804u);
  EXPECT_EQ(r.file, L"C:\\old\\dir\\last.bin");
  // The folder keeps its trailing backslash.
  EXPECT_EQ(r.folder, L"C:\\old\\dir\\");
}

TEST(ChooseBinFile, AStartPathWithoutBackslashIsItsOwnFolder) {
  FakeFiles files;
  FakeChooser chooser(files);
  wchar_t path[8] = L"abc";
  EXPECT_EQ(ChooseBinFile(chooser, path, 8), 0);
  EXPECT_EQ(chooser.requests.at(0).folder, L"abc");
  EXPECT_STREQ(path, L"abc");
}

TEST(ChooseBinFile, CutsTheChosenPathToTheCapacity) {
  FakeFiles files;
  FakeChooser chooser(files);
  chooser.answer = L"D:\\fw\\cam.bin";
  wchar_t path[7] = {L'\0', L'#', L'#', L'#', L'#', L'#', L'#'};
  // The capacity counts the terminator: 6 leaves room for the five characters "D:\fw", and the
  // mark at index 6 shows that nothing was written past it.
  EXPECT_EQ(ChooseBinFile(chooser, path, 6), 1);
  EXPECT_STREQ(path, L"D:\\fw");
  EXPECT_EQ(path[6], L'#');
}

TEST(ChooseBinFile, NoBufferOrNoCapacityOpensNoDialog) {
  FakeFiles files;
  FakeChooser chooser(files);
  chooser.answer = L"D:\\x.bin";
  wchar_t path[4] = L"";
  EXPECT_EQ(ChooseBinFile(chooser, nullptr, 4), 0);
  EXPECT_EQ(ChooseBinFile(chooser, path, 0), 0);
  EXPECT_EQ(ChooseBinFile(chooser, path, -1), 0);
  EXPECT_TRUE(chooser.requests.empty());
}

}  // namespace
