#include "case_folder.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

namespace e2e {

std::wstring EnvPath(const wchar_t* name) {
  wchar_t value[MAX_PATH * 2] = {};
  // An unset variable gives length 0 and so an empty string, which SetupDir and the CaseFolder
  // constructor take as "use the default".
  const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH * 2);
  return std::wstring(value, length);
}

std::wstring DistDir() { return EnvPath(L"E2E_DIST_DIR"); }

std::wstring SamplesDir() { return EnvPath(L"E2E_SAMPLES_DIR"); }

std::wstring SetupDir() {
  const std::wstring dir = EnvPath(L"E2E_SETUP_DIR");
  return dir.empty() ? DistDir() : dir;
}

CaseFolder::CaseFolder() {
  // Null when no test is running, so a CaseFolder must be created within a test or its fixture.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // The slashes in a parameterized test's name would otherwise ask for nested folders:
  // Modes/SessionEnding becomes Modes_SessionEnding.
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':') c = '_';
  std::wstring root = EnvPath(L"E2E_WORK_DIR");
  if (root.empty()) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    root = temp;
  }
  m_path = root + L"\\" + std::wstring(name.begin(), name.end());
  // Remove what an earlier run of the same case left.
  std::wstring doubleTerminated = m_path + L'\0';
  // pFrom is a list of names closed by an empty one. The added null and the one from c_str() make
  // that end; with one alone the shell would read on past the string.
  SHFILEOPSTRUCTW op = {};
  op.wFunc = FO_DELETE;
  op.pFrom = doubleTerminated.c_str();
  op.fFlags = FOF_NO_UI;
  if (GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES) SHFileOperationW(&op);
  // Makes one level only, so the parent of the root must exist; a root that is already there just
  // makes the call fail, which is ignored.
  CreateDirectoryW(root.c_str(), nullptr);
  CreateDirectoryW(m_path.c_str(), nullptr);
}

void CaseFolder::WriteBytes(const std::wstring& name, const std::vector<std::uint8_t>& bytes) const {
  HANDLE file = CreateFileW(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot write fixture";
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

void CaseFolder::WriteText(const std::wstring& name, const std::string& utf8) const {
  WriteBytes(name, std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
}

bool CaseFolder::Exists(const std::wstring& name) const {
  return GetFileAttributesW(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::uint8_t> CaseFolder::ReadBytes(const std::wstring& name) const {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileW(File(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened reads as empty, so callers that must tell the two apart use
  // Exists.
  if (file == INVALID_HANDLE_VALUE) return bytes;
  LARGE_INTEGER size = {};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  // Cut to what was really read, so a short or failed read leaves no tail of zeros.
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

std::string CaseFolder::ReadText(const std::wstring& name) const {
  const auto bytes = ReadBytes(name);
  return std::string(bytes.begin(), bytes.end());
}

bool NoTemporaryFilesIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  FindClose(search);
  return false;
}

}  // namespace e2e
