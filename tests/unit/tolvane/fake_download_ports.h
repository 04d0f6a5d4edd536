// The download procedure's file dialog, message box and files, without a system.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvane/ports/file_chooser.h"
#include "tolvane/ports/file_reader.h"
#include "tolvane/ports/prompt.h"

// Files by full path; relative paths are taken from the current folder, as the system does.
class FakeFiles : public FileReader {
 public:
  std::unique_ptr<OpenedFile> Open(const std::wstring& path) override {
    const bool absolute = path.size() > 1 && (path[1] == L':' || path[0] == L'\\');
    auto it = files.find(absolute ? path : currentFolder + L"\\" + path);
    if (it == files.end()) return nullptr;
    return std::make_unique<File>(it->second, openFiles);
  }

  std::map<std::wstring, std::vector<std::uint8_t>> files;
  std::wstring currentFolder = L"C:\\start";
  std::shared_ptr<int> openFiles = std::make_shared<int>(0);

 private:
  class File : public OpenedFile {
   public:
    File(const std::vector<std::uint8_t>& bytes, std::shared_ptr<int> counter)
        : m_bytes(bytes), m_counter(std::move(counter)) {
      ++*m_counter;
    }
    ~File() override { --*m_counter; }
    std::uint64_t Size() const override { return m_bytes.size(); }
    bool ReadAll(std::uint8_t* into, std::uint64_t size) override {
      if (size > m_bytes.size()) return false;
      std::copy_n(m_bytes.begin(), size, into);
      return true;
    }

   private:
    const std::vector<std::uint8_t>& m_bytes;
    std::shared_ptr<int> m_counter;
  };
};

// Gives the prepared answer and, like the system's dialog, moves the current folder to the file's.
class FakeChooser : public FileChooser {
 public:
  explicit FakeChooser(FakeFiles& files) : m_files(files) {}
  std::optional<std::wstring> ChooseOpenFile(const OpenFileRequest& request) override {
    requests.push_back(request);
    if (answer) m_files.currentFolder = answer->substr(0, answer->rfind(L'\\'));
    return answer;
  }
  std::optional<std::wstring> answer;
  std::vector<OpenFileRequest> requests;

 private:
  FakeFiles& m_files;
};

class FakePrompt : public Prompt {
 public:
  bool AskYesNo(const std::wstring& text, const std::wstring& caption) override {
    asked.push_back({text, caption});
    return yes;
  }
  bool yes = true;
  std::vector<std::pair<std::wstring, std::wstring>> asked;
};
