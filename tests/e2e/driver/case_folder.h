// A fresh folder for one end-to-end case, with the files the case needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// No "*.tmp" file is left in the folder.
bool NoTemporaryFilesIn(const std::wstring& folder);

class CaseFolder {
 public:
  // Under the run's work folder (E2E_WORK_DIR), named after the running test.
  CaseFolder();
  const std::wstring& Path() const { return m_path; }
  std::wstring File(const std::wstring& name) const { return m_path + L"\\" + name; }
  void WriteText(const std::wstring& name, const std::string& utf8) const;
  void WriteBytes(const std::wstring& name, const std::vector<std::uint8_t>& bytes) const;
  bool Exists(const std::wstring& name) const;
  // No converter temporary (*.tmp) is left in the folder.
  bool HasNoTemporaryFiles() const { return NoTemporaryFilesIn(m_path); }
  std::vector<std::uint8_t> ReadBytes(const std::wstring& name) const;
  std::string ReadText(const std::wstring& name) const;

 private:
  std::wstring m_path;
};

// Folders the harness gives through the environment.
std::wstring DistDir();
// The committed media samples that the host's tools cannot make on the fly.
std::wstring SamplesDir();
// Where the setup program under test is: beside the programs unless the harness says otherwise.
std::wstring SetupDir();
std::wstring EnvPath(const wchar_t* name);

}  // namespace e2e
