// The scripted OrvinaDLL.dll: the ten exports, each call logged to "ConverterCalls.log" and
// each conversion played from "ConverterScript.ini", both in the process's current folder.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>

#include "scripted_converter.h"

namespace {

enum class Running { None, Media, Cd, Image };

std::atomic<int> g_progress{0};
std::atomic<Running> g_running{Running::None};
InfoChain g_chain;
ImageInfo g_imageInfo = {};
std::mutex g_logLock;
HANDLE g_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);

std::wstring InCurrentFolder(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, folder);
  return std::wstring(folder) + L"\\" + name;
}

std::string Ansi(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), size, nullptr, nullptr);
  return ansi;
}

std::string ReadKey(const std::wstring& path, const wchar_t* key) {
  wchar_t value[32768] = {};
  GetPrivateProfileStringW(L"Script", key, L"", value, 32768, path.c_str());
  return Ansi(value);
}

ConverterScript LoadScript() {
  const std::wstring path = InCurrentFolder(L"ConverterScript.ini");
  return ParseScript(ReadKey(path, L"Progress"),
                     static_cast<int>(GetPrivateProfileIntW(L"Script", L"StepMs", 0, path.c_str())),
                     ReadKey(path, L"Messages"), GetPrivateProfileIntW(L"Script", L"StopEnds", 0, path.c_str()) != 0,
                     ReadKey(path, L"ImageInfo"));
}

void Log(const std::string& line) {
  std::lock_guard<std::mutex> lock(g_logLock);
  HANDLE file = CreateFileW(InCurrentFolder(L"ConverterCalls.log").c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\r\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// True when the input path holds the text of the script's key, as "Fails=b.wav" names one file of a batch.
bool InputNamedBy(const wchar_t* key, const char* inputPath) {
  const std::string text = ReadKey(InCurrentFolder(L"ConverterScript.ini"), key);
  return !text.empty() && inputPath && std::string(inputPath).find(text) != std::string::npos;
}

// The job counts as running before its call is logged, so a Stop sent by anyone who has seen the
// call in the log reaches it. The input named by "Holds" waits for Stop before its steps; the one
// named by "Fails", and one whose play a stop ended, report a failed conversion.
int Play(Running kind, const std::string& callLine, const char* inputPath) {
  ResetEvent(g_stopEvent);
  g_running.store(kind);
  Log(callLine);
  if (InputNamedBy(L"Holds", inputPath)) WaitForSingleObject(g_stopEvent, INFINITE);
  const ConverterScript script = LoadScript();
  const bool stopped = PlayScript(script, g_chain, g_progress, [](int ms) {
    return WaitForSingleObject(g_stopEvent, static_cast<DWORD>(ms)) == WAIT_OBJECT_0;
  });
  g_running.store(Running::None);
  return stopped || InputNamedBy(L"Fails", inputPath) ? 1 : 0;
}

void Stop(Running kind) {
  if (g_running.load() == kind) SetEvent(g_stopEvent);
}

// The size of the record as this build of the library reads it, so the tests see which layout
// reached it (the shipped x86 build reads the documented 32-bit records).
std::string RecordSize(std::size_t size) {
  std::string field = "\trecordSize=";
  field += std::to_string(size);
  return field;
}

}  // namespace

int MediaConversion(MediaConversionParam* param) {
  return Play(Running::Media, LogLine(*param) + RecordSize(sizeof(*param)), param->inputPath);
}

int CompactDiskConversion(CompactDiskConversionParam* param) {
  return Play(Running::Cd, LogLine(*param) + RecordSize(sizeof(*param)), param->inputPath);
}

int ImageConversion(ImageConversionParam* param) {
  return Play(Running::Image, LogLine(*param) + RecordSize(sizeof(*param)), param->inputPath);
}

ImageInfo* Image_Info(const char* inputPath) {
  Log(std::string("Image_Info\tinputPath=") + inputPath);
  const ConverterScript script = LoadScript();
  if (!script.imageInfo) return nullptr;
  g_imageInfo = *script.imageInfo;
  return &g_imageInfo;
}

int StopMedia() {
  Log("StopMedia");
  Stop(Running::Media);
  return 0;
}

int StopCD() {
  Log("StopCD");
  Stop(Running::Cd);
  return 0;
}

int Get_Progress() { return g_progress.load(); }
InfoLink* Get_Info_Head() { return g_chain.Head(); }
InfoLink* Get_Info_Tail() { return g_chain.Tail(); }

int KillInfoLink() {
  Log("KillInfoLink");
  g_chain.Clear();
  return 0;
}
