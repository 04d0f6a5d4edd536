#include "library_paths.h"

#include <set>

namespace {

constexpr wchar_t kStandInPrefix[] = L"~orvina-out-";
constexpr int kStandInAttempts = 100;

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The characters of the text that the code page cannot hold, each once, in their first order.
std::wstring Unrepresentable(const std::wstring& text, const AnsiCodec& codec) {
  std::wstring found;
  std::set<std::wstring> seen;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t length = IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
    const std::wstring character = text.substr(i, length);
    i += length - 1;
    if (!codec.ToAnsi(character) && seen.insert(character).second) found += character;
  }
  return found;
}

std::wstring NotInCodePage(const std::wstring& path, const AnsiCodec& codec) {
  return L"The converter cannot take the characters \"" + Unrepresentable(path, codec) +
         L"\" of this path on this system, and the disk keeps no short name without them. Rename the file "
         L"or its folder without them, or choose a folder whose name has none of them.";
}

LibraryPathChoice Fitting(LibraryPath path) {
  if (path.text.size() < kLibraryPathBytes) return {std::move(path), {}, false};
  return {std::nullopt, L"The path " + path.chosen + L" takes " + std::to_wstring(path.text.size()) +
                            L" bytes for the converter, which takes at most " +
                            std::to_wstring(kLibraryPathBytes - 1) +
                            L"; nothing was converted. Choose a shorter path.",
          true};
}

// After the last backslash; an extension is what follows the last dot there.
std::size_t NameStart(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? 0 : slash + 1;
}

}  // namespace

LibraryPathChoice InputForLibrary(const std::wstring& input, const AnsiCodec& codec, FileNames& names) {
  if (auto text = codec.ToAnsi(input)) return Fitting({input, std::move(*text), {}});
  if (const auto shortPath = names.ShortPath(input))
    if (auto text = codec.ToAnsi(*shortPath)) return Fitting({input, std::move(*text), {}});
  return {std::nullopt, NotInCodePage(input, codec), false};
}

LibraryPathChoice OutputForLibrary(const std::wstring& output, const AnsiCodec& codec, FileNames& names) {
  if (auto text = codec.ToAnsi(output)) return Fitting({output, std::move(*text), {}});
  const std::size_t nameStart = NameStart(output);
  const std::wstring name = output.substr(nameStart);
  const std::size_t dot = name.rfind(L'.');
  // The library knows the output's type by its extension, so the stand-in keeps it.
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
  const auto folder = nameStart == 0 ? std::nullopt : names.ShortPath(output.substr(0, nameStart - 1));
  if (folder && codec.ToAnsi(*folder + extension)) {
    const std::wstring stem = *folder + L"\\" + kStandInPrefix + std::to_wstring(names.ProcessId()) + L"-";
    for (int serial = 1; serial <= kStandInAttempts; ++serial) {
      const std::wstring standIn = stem + std::to_wstring(serial) + extension;
      if (!names.Exists(standIn)) return Fitting({output, *codec.ToAnsi(standIn), standIn});
    }
  }
  return {std::nullopt, NotInCodePage(output, codec), false};
}

LibraryJobPaths JobPathsForLibrary(const std::wstring& input, const std::wstring& output, const AnsiCodec& codec,
                                   FileNames& names) {
  // The input is looked at first; a refusal names one path.
  LibraryPathChoice in = InputForLibrary(input, codec, names);
  if (!in.path) return {{}, {}, input, in.refusal, in.tooLong};
  LibraryPathChoice out = OutputForLibrary(output, codec, names);
  if (!out.path) return {{}, {}, output, out.refusal, out.tooLong};
  // The library cannot see that a stand-in stands for the input itself, and the rename at the
  // end would put the output over the input.
  if (!out.path->written.empty() && names.Exists(out.path->chosen) &&
      names.ShortPath(out.path->chosen) == names.ShortPath(in.path->chosen))
    return {{}, {}, output, kOutputIsInput, true};
  return {std::move(*in.path), std::move(*out.path), {}, {}, false};
}
