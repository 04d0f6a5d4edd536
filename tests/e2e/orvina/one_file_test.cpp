// The shipped Orvina.exe with the real OrvinaDLL.dll: however a press spells its paths, it writes
// only the outputs it names. Each case ends with the files on disk, byte for byte: no input
// changed, no output lost, no stand-in left.
#include <map>
#include <string>
#include <vector>

#include "orvina/library/library_paths.h"
#include "orvina/win32/file_names_win32.h"
#include "orvina/win32/file_system_win32.h"
#include "orvina_session.h"
#include "tests/e2e/driver/host_command.h"
#include "tests/e2e/driver/media_files.h"
#include "tests/e2e/driver/whole_file.h"

namespace e2e {
namespace {

using Files = std::map<std::wstring, std::string>;

// Keeps every byte, zeros included, so the result can be compared with what ReadWholeFile returns.
std::string AsString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every file under a folder, by its path below it, with its bytes.
void ReadTree(const std::wstring& root, const std::wstring& below, Files& files) {
  WIN32_FIND_DATAW found;
  // Both root and below end in a backslash, so the parts simply join. With below "in\", the file
  // tone.wav gets the key "in\tone.wav".
  HANDLE search = FindFirstFileW((root + below + L"*").c_str(), &found);
  // A folder that cannot be listed adds nothing; a file expected in it then shows up as missing.
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    // The entry "." is the folder itself, so following it would recurse without end.
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      ReadTree(root, below + name + L"\\", files);
    else
      files[below + name] = ReadWholeFile(root + below + name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Each case puts its files on disk, starts the program, and lets ExpectOnDisk compare the folders
// with what Put remembered. SetUp makes only the folders, so the files can be there before the
// window is.
class OneFile : public OrvinaSession {
 protected:
  void SetUp() override {
    ASSERT_FALSE(HostPath(folder.Path()).empty()) << "the work folder must be on Wine's Z: drive";
    for (const wchar_t* sub : {L"in", L"out"}) ASSERT_TRUE(CreateDirectoryW(folder.File(sub).c_str(), nullptr));
  }
  // Hides the base class's method of the same name and chooses the mode too.
  void StartShipped(int mode = IDC_MEDIA_MODE) {
    ASSERT_TRUE(app.Start(DistDir() + L"\\Orvina.exe", folder.Path()));
    window = app.WaitForDialog(kOrvinaCaption);
    ASSERT_NE(window, nullptr) << "main window did not appear";
    ChooseMode(mode);
  }
  void Put(const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
    folder.WriteBytes(name, bytes);
    // The name is relative to the case folder, the form ReadTree uses for its keys, so the two
    // maps can be compared directly.
    before[name] = AsString(bytes);
  }
  // Convert refused before anything runs: the standard box says why.
  std::wstring RefusalOf(const std::wstring& input, const std::wstring& output) {
    Type(input, output);
    PostClick(window, IDC_CONVERT);
    HWND box = WaitForBox(L"Orvina");
    // A fatal assertion cannot be used in a function that returns a value, so a missing box
    // becomes a text that matches no expected refusal.
    if (box == nullptr) return L"no box";
    const std::wstring text = MessageBoxText(box);
    Click(box, IDOK);
    // The box has to be gone before the caller types and presses Convert again.
    WaitFor([&] { return OwnedDialogs(window).empty(); });
    return text;
  }
  // The files of the case's "in" and "out" folders.
  Files OnDisk() const {
    Files files;
    // Only these two folders are walked, so files the program keeps in the case folder itself do
    // not count as left over.
    ReadTree(folder.Path() + L"\\", L"in\\", files);
    ReadTree(folder.Path() + L"\\", L"out\\", files);
    return files;
  }
  // What was there is there unchanged, and the outputs named are all that is new.
  void ExpectOnDisk(const std::vector<std::wstring>& outputs) {
    // Works by striking out: each remembered file and each named output is erased once found, and
    // whatever remains is a failure. An output therefore has to be a new name, since one passed to
    // Put is already struck out when the outputs are looked up.
    Files files = OnDisk();
    for (const auto& [name, bytes] : before) {
      const auto it = files.find(name);
      ASSERT_NE(it, files.end()) << HostText(name) << " is gone";
      // Compared inside EXPECT_TRUE so that a failure does not print the bytes of whole sound
      // files.
      EXPECT_TRUE(it->second == bytes) << HostText(name) << " changed";
      files.erase(it);
    }
    for (const std::wstring& output : outputs) {
      const auto it = files.find(output);
      ASSERT_NE(it, files.end()) << HostText(output) << " was not written";
      EXPECT_FALSE(it->second.empty()) << HostText(output);
      files.erase(it);
    }
    for (const auto& [name, bytes] : files) ADD_FAILURE() << "left on disk: " << HostText(name);
  }
  const std::vector<std::uint8_t> kTone = SineWav(0.5, 8000, 1);
  // Stands for a file of the user's own: it starts like an MP3 tag but is plain text, so any
  // conversion over it would show.
  const std::vector<std::uint8_t> kUsersSong = {'I', 'D', '3', ' ', 'm', 'y', ' ', 's', 'o', 'n', 'g'};
  Files before;
};

TEST_F(OneFile, NamesEqualButForNonLatinCaseAreOneOutputAndTheBatchIsRefused) {
  Put(L"in\\\u00C9t\u00E9.wav", kTone);
  // The extensions differ, so these are two files in "in", but both outputs would be named in mp3
  // and differ only in the case of the first letter. Windows takes those as one name.
  Put(L"in\\\u00E9t\u00E9.aiff", kUsersSong);
  StartShipped();
  const std::wstring refusal = RefusalOf(folder.File(L"in\\*.*"), folder.File(L"out"));
  // Only the folder part is matched, which leaves open which of the two spellings the message
  // shows.
  EXPECT_NE(refusal.find(L"would both be converted to " + folder.File(L"out\\")), std::wstring::npos) << HostText(refusal);
  ExpectOnDisk({});
}

TEST_F(OneFile, AnInputReachedThroughTheOtherDriveLetterIsNeverAnOutput) {
  // A folder on C: that Wine's Z: drive reaches too.
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  // The process id keeps the folder apart from that of another run at the same time.
  const std::wstring onC = std::wstring(temp) + L"orvina-alb-" + std::to_wstring(GetCurrentProcessId());
  // The case needs one folder under two drive letters; a temporary folder already on Z: would give
  // only one.
  ASSERT_EQ(towupper(onC[0]), L'C');
  ASSERT_TRUE(CreateDirectoryW(onC.c_str(), nullptr));
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Wine exports this function, so it is looked up at run time. The cast through void* avoids a
  // warning about converting between unlike function types.
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  ASSERT_NE(unixName, nullptr) << "runs under Wine";
  const char* host = unixName(onC.c_str());
  ASSERT_NE(host, nullptr);
  std::wstring onZ = L"Z:";
  // Turns /tmp/x into Z:\tmp\x. Bytes are widened one by one, which is right for an ASCII path.
  for (const char* c = host; *c; ++c) onZ += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  // Wine allocates the name on the process heap and leaves it to the caller to free.
  HeapFree(GetProcessHeap(), 0, const_cast<char*>(host));
  ASSERT_TRUE(WriteWholeFile(onC + L"\\a.wav", AsString(kTone)));
  ASSERT_TRUE(WriteWholeFile(onC + L"\\x-a.mp3", AsString(kUsersSong)));
  StartShipped();
  // The folder gives both files as inputs. For a.wav the star becomes a, so the output is x-a.mp3,
  // the other input spelled through Z:. The message has to name both by their C: paths.
  EXPECT_EQ(RefusalOf(onC, onZ + L"\\x-*.mp3"),
            L"The output of " + onC + L"\\a.wav would replace the input " + onC + L"\\x-a.mp3.");
  EXPECT_EQ(ReadWholeFile(onC + L"\\x-a.mp3"), AsString(kUsersSong));
  EXPECT_EQ(ReadWholeFile(onC + L"\\a.wav"), AsString(kTone));
  WIN32_FIND_DATAW found;
  int count = 0;
  HANDLE search = FindFirstFileW((onC + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    // Adds 1 for each name not starting with a dot, which also leaves out the "." and ".."
    // entries.
    do count += found.cFileName[0] != L'.';
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(count, 2) << "a file was written beside the inputs";
  // This folder lies outside the case folder, so the case removes it itself. The files go first,
  // because RemoveDirectoryW takes only an empty folder.
  DeleteFileW((onC + L"\\a.wav").c_str());
  DeleteFileW((onC + L"\\x-a.mp3").c_str());
  RemoveDirectoryW(onC.c_str());
}

TEST_F(OneFile, StarDotStarGivesEachInputsNameWithTheModesTypeAndAQuestionMarkIsRefused) {
  Put(L"in\\tone.wav", kTone);
  StartShipped();
  EXPECT_EQ(RefusalOf(folder.File(L"in"), folder.File(L"out\\?.mp3")),
            L"The output " + folder.File(L"out\\?.mp3") +
                L" holds a ?, which names no file; use * for each input's name, as in C:\\Out\\*.mp3.");
  // The first star becomes tone and the second the mode's own type, giving tone.mp3 and not
  // tone.wav.
  Type(folder.File(L"in"), folder.File(L"out\\*.*"));
  ConvertAndWaitForTheEnd(60000);
  ExpectOnDisk({L"out\\tone.mp3"});
}

TEST_F(OneFile, AQuotedFolderIsThatFolderAndAnUnclosedQuoteIsRefused) {
  Put(L"in\\tone.wav", kTone);
  StartShipped();
  // The first path is properly quoted and only the second lacks its closing quote, so the message
  // has to name the second.
  EXPECT_EQ(RefusalOf(L"\"" + folder.File(L"in\\tone.wav") + L"\" \"" + folder.File(L"in\\other.wav"), folder.File(L"out")),
            L"The quote before " + folder.File(L"in\\other.wav") + L" is never closed.");
  Type(L"\"" + folder.File(L"in") + L"\"", L"\"" + folder.File(L"out") + L"\"");
  ConvertAndWaitForTheEnd(60000);
  ExpectOnDisk({L"out\\tone.mp3"});
}

TEST_F(OneFile, HiddenFilesOfAFolderAreLeftOutWithOneLine) {
  Put(L"in\\tone.wav", kTone);
  Put(L"in\\._tone.wav", kTone);  // Wine hides a name that starts with a dot, as macOS leaves them on sticks
  Put(L"in\\cover.wav", kTone);
  ASSERT_TRUE(SetFileAttributesW(folder.File(L"in\\cover.wav").c_str(), FILE_ATTRIBUTE_HIDDEN));
  // Wine keeps the hidden attribute only where the disk holds extended attributes.
  const bool coverHidden = GetFileAttributesW(folder.File(L"in\\cover.wav").c_str()) & FILE_ATTRIBUTE_HIDDEN;
  StartShipped();
  Type(folder.File(L"in"), folder.File(L"out"));
  ConvertAndWaitForTheEnd(60000);
  const auto lines = ListLines(window, IDC_INFO_LIST);
  ASSERT_FALSE(lines.empty());
  // With the attribute kept, ._tone.wav and cover.wav are both left out, which makes 2. Without it
  // only ._tone.wav is, and the line turns singular.
  EXPECT_EQ(lines.front(), coverHidden ? L"2 hidden or system files were left out, as Explorer does not show them."
                                       : L"1 hidden or system file was left out, as Explorer does not show them.");
  // Follows the same choice: a cover.wav that did not stay hidden is converted like any other
  // file. The left-out inputs are still checked for unchanged bytes.
  ExpectOnDisk(coverHidden ? std::vector<std::wstring>{L"out\\tone.mp3"}
                           : std::vector<std::wstring>{L"out\\cover.mp3", L"out\\tone.mp3"});
}

TEST_F(OneFile, ABoxEndingInABlankIsTheFolderItNames) {
  Put(L"in\\tone.wav", kTone);
  StartShipped();
  // Both boxes end in a blank that belongs to no folder name; the output has to land in "out"
  // itself.
  Type(folder.File(L"in") + L" ", folder.File(L"out") + L" ");
  ConvertAndWaitForTheEnd(60000);
  const auto lines = ListLines(window, IDC_INFO_LIST);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), L"1 file: 1 converted, 0 failed, 0 skipped.");
  ExpectOnDisk({L"out\\tone.mp3"});
}

// A code page that holds ASCII only, where a Cyrillic output goes by a stand-in.
class AsciiOnly : public AnsiCodec {
 public:
  std::optional<std::string> ToAnsi(const std::wstring& text) const override {
    std::string out;
    for (const wchar_t c : text) {
      // One character outside ASCII makes the whole text unrepresentable, so no partly converted
      // name is ever returned.
      if (c > 0x7F) return std::nullopt;
      out += static_cast<char>(c);
    }
    return out;
  }
  std::wstring FromAnsi(const std::string& text) const override { return std::wstring(text.begin(), text.end()); }
};

// Needs no window: it calls the path logic directly, with the real file system and a codec that
// cannot hold these names.
TEST(StandInThroughThePorts, IsRefusedWhenTheSystemSaysTheOutputIsTheInput) {
  CaseFolder folder;
  const std::wstring photos = folder.File(L"\u0424\u043E\u0442\u043E");
  ASSERT_TRUE(CreateDirectoryW(photos.c_str(), nullptr));
  const std::wstring input = photos + L"\\\u041F\u0438\u043A.jpg";
  const std::vector<std::uint8_t> picture = GradientBmp(8, 8);
  ASSERT_TRUE(WriteWholeFile(input, AsString(picture)));
  AsciiOnly codec;
  Win32FileNames names;
  Win32FileSystem files;
  // The same folder and file in capitals. The texts differ, so the match has to come from how the
  // system compares names.
  const std::wstring upper = folder.File(L"\u0424\u041E\u0422\u041E") + L"\\\u041F\u0418\u041A.JPG";
  EXPECT_EQ(JobPathsForLibrary(input, upper, codec, names, files).refusal, kOutputIsInput);
  // A "." step and a small first letter spell the input in yet another way.
  const std::wstring dotted = photos + L"\\.\\\u043F\u0438\u043A.jpg";
  EXPECT_EQ(JobPathsForLibrary(input, dotted, codec, names, files).refusal, kOutputIsInput);
  // A different name in the same folder must not be refused, which shows that the refusals above
  // come from the file and not from the folder.
  const LibraryJobPaths other = JobPathsForLibrary(input, photos + L"\\\u0414\u0440\u0443\u0433\u043E\u0439.jpg", codec, names, files);
  EXPECT_EQ(other.refusal, L"");
  EXPECT_FALSE(other.output.written.empty()) << "the other output goes by a stand-in";
  EXPECT_EQ(ReadWholeFile(input), AsString(picture));
}

// The library writes a stand-in; a target open without delete sharing cannot be replaced by it,
// and then the stand-in goes and the target keeps its bytes. (A read-only target refuses too on
// Windows, but Wine replaces it, so only the open one is tried here.)
TEST(StandInThroughThePorts, ThatCannotTakeItsNameLeavesTheTargetAndCanBeRemoved) {
  CaseFolder folder;
  const std::wstring photos = folder.File(L"\u0424\u043E\u0442\u043E");
  ASSERT_TRUE(CreateDirectoryW(photos.c_str(), nullptr));
  const std::wstring input = photos + L"\\\u041F\u0438\u043A.jpg", target = photos + L"\\\u0414\u0440\u0443\u0433\u043E\u0439.jpg";
  ASSERT_TRUE(WriteWholeFile(input, AsString(GradientBmp(8, 8))));
  ASSERT_TRUE(WriteWholeFile(target, "an earlier output"));
  AsciiOnly codec;
  Win32FileNames names;
  Win32FileSystem files;
  const LibraryJobPaths paths = JobPathsForLibrary(input, target, codec, names, files);
  ASSERT_EQ(paths.refusal, L"");
  // Fatal, because the rest of the case writes to, replaces from and removes this path.
  ASSERT_FALSE(paths.output.written.empty()) << "the output goes by a stand-in";
  ASSERT_TRUE(WriteWholeFile(paths.output.written, "the converted picture"));
  // Sharing is for reading only. While this handle is open, Windows refuses to delete the target
  // or to rename another file over it.
  const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(names.Replace(paths.output.written, paths.output.chosen));
  EXPECT_TRUE(names.Remove(paths.output.written));
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(target), "an earlier output");
  EXPECT_FALSE(names.Exists(paths.output.written));
  EXPECT_EQ(ReadWholeFile(input), AsString(GradientBmp(8, 8)));
}

}  // namespace
}  // namespace e2e
