// The Win32 bodies of the main window's ports.
#pragma once

#include <windows.h>

#include "library_paths.h"
#include "orvina/ports/ansi_codec.h"
#include "orvina/ports/converter.h"
#include "orvina/ports/desktop.h"
#include "orvina/ports/file_system.h"
#include "orvina/ports/job_runtime.h"

class Win32FileChooser : public FileChooser {
 public:
  // path goes in as the name first shown and comes out as the choice; on false it is unchanged.
  bool ChooseFile(const FileDialogRequest& request, std::wstring& path) override;
};

class Win32MessageBoxes : public MessageBoxes {
 public:
  void Show(const std::wstring& text, const std::wstring& caption, MessageIcon icon) override;
  Answer Ask(const std::wstring& text, const std::wstring& caption) override;
};

class Win32FileSystem : public FileSystem {
 public:
  std::vector<std::wstring> FileNames(const std::wstring& folder) override;
  bool IsFolder(const std::wstring& path) override;
  bool IsFile(const std::wstring& path) override;
};

class Win32Shell : public Shell {
 public:
  // True means the shell accepted the request, not that the program it started could show the
  // file.
  bool OpenWithShell(const std::wstring& path) override;
  // The full path of the running program, of whatever length; empty when the system gives none.
  std::wstring ProgramPath() override;
  void ShowHelp(const std::wstring& helpFile) override;
};

class SelectCdTrackPicker : public TrackPicker {
 public:
  std::wstring PickTrack() override;
};

// One job thread at a time; the destructor waits for the last one, so nothing of the job
// outlives the window's objects.
class Win32JobStarter : public JobStarter {
 public:
  Win32JobStarter() = default;
  // The wait has no time limit, so the job must not itself be waiting for this thread by then, or
  // neither would go on.
  ~Win32JobStarter() override;
  // Two copies would hold the same thread handle and both close it.
  Win32JobStarter(const Win32JobStarter&) = delete;
  Win32JobStarter& operator=(const Win32JobStarter&) = delete;
  // Waits for the previous job first, so call it only when that job no longer needs the calling
  // thread. The new thread owns body and deletes it after running it; when no thread starts, body
  // is freed without having run.
  bool Start(std::function<void()> body) override;
  bool WaitForEnd(int milliseconds) override;

 private:
  void WaitForLast();
  // Stays open after the body has finished, until WaitForLast closes it and sets it to null.
  HANDLE m_thread = nullptr;
};

class Win32Clock : public Clock {
 public:
  // milliseconds must not be negative: -1 would turn into INFINITE.
  void Sleep(int milliseconds) override { ::Sleep(static_cast<DWORD>(milliseconds)); }
};

class Win32AnsiCodec : public AnsiCodec {
 public:
  std::optional<std::string> ToAnsi(const std::wstring& text) const override;
  std::wstring FromAnsi(const std::string& text) const override;
};

class Win32FileNames : public FileNames {
 public:
  std::optional<std::wstring> ShortPath(const std::wstring& path) override;
  bool Exists(const std::wstring& path) override;
  bool Replace(const std::wstring& from, const std::wstring& to) override;
  std::uint32_t ProcessId() override;
};

// OrvinaDLL.dll, bound at load time.
class DllConverter : public Converter {
 public:
  int MediaConversion(MediaConversionParam& param) override;
  int CompactDiskConversion(CompactDiskConversionParam& param) override;
  int ImageConversion(ImageConversionParam& param) override;
  const ImageInfo* Image_Info(const char* inputPath) override;
  void StopMedia() override;
  void StopCD() override;
  int Get_Progress() override;
  const InfoLink* Get_Info_Head() override;
  const InfoLink* Get_Info_Tail() override;
  // Call ResetInfoCursor before this, since the cursor points into the chain that goes away.
  void KillInfoLink() override;
};
