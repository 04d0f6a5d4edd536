#include "library_paths.h"

#include <set>

#include "orvina/rules/same_file.h"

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

std::wstring TooLong(const std::wstring& path, std::size_t bytes) {
  return L"The path " + path + L" takes " + std::to_wstring(bytes) + L" bytes for the converter, which takes at most " +
         std::to_wstring(kLibraryPathBytes - 1) + L"; nothing was converted. Choose a shorter path.";
}

// The forms of one chosen path tried in order: the first that the code page holds and that fits
// the record goes.
class Forms {
 public:
  Forms(const std::wstring& chosen, const AnsiCodec& codec) : m_chosen(chosen), m_codec(codec) {}

  // True when this form goes; written is the stand-in the library would write, if any.
  bool Try(const std::wstring& form, const std::wstring& written = {}) {
    auto text = m_codec.ToAnsi(form);
    if (!text) return false;
    if (text->size() < kLibraryPathBytes) {
      m_fitting = LibraryPath{m_chosen, std::move(*text), written};
      return true;
    }
    if (!m_tooLongBytes) m_tooLongBytes = text->size();
    return false;
  }

  // The form that went, or why none did: the length of the first form the code page holds, or
  // the characters when it holds none.
  LibraryPathChoice Choice() const {
    if (m_fitting) return {m_fitting, {}, false};
    if (m_tooLongBytes) return {std::nullopt, TooLong(m_chosen, *m_tooLongBytes), true};
    return {std::nullopt, NotInCodePage(m_chosen, m_codec), false};
  }

 private:
  const std::wstring& m_chosen;
  const AnsiCodec& m_codec;
  std::optional<LibraryPath> m_fitting;
  std::optional<std::size_t> m_tooLongBytes;
};

// After the last backslash; an extension is what follows the last dot there.
std::size_t NameStart(const std::wstring& path) {
  const std::size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? 0 : slash + 1;
}

}  // namespace

LibraryPathChoice InputForLibrary(const std::wstring& input, const AnsiCodec& codec, FileNames& names) {
  Forms forms(input, codec);
  if (!forms.Try(input))
    if (const auto shortPath = names.ShortPath(input)) forms.Try(*shortPath);
  return forms.Choice();
}

LibraryPathChoice OutputForLibrary(const std::wstring& output, const AnsiCodec& codec, FileNames& names) {
  Forms forms(output, codec);
  if (forms.Try(output)) return forms.Choice();
  const std::size_t nameStart = NameStart(output);
  if (nameStart == 0) return forms.Choice();
  const auto folder = names.ShortPath(output.substr(0, nameStart - 1));
  if (!folder) return forms.Choice();
  const std::wstring name = output.substr(nameStart);
  if (forms.Try(*folder + L"\\" + name)) return forms.Choice();
  // The library knows the output's type by its extension, so the stand-in keeps it.
  const std::size_t dot = name.rfind(L'.');
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
  // The stand-in must take the chosen name in the end, which the system allows only within its
  // path length.
  if (!codec.ToAnsi(*folder + extension) || output.size() >= kLibraryPathBytes) return forms.Choice();
  const std::wstring stem = *folder + L"\\" + kStandInPrefix + std::to_wstring(names.ProcessId()) + L"-";
  for (int serial = 1; serial <= kStandInAttempts; ++serial) {
    const std::wstring standIn = stem + std::to_wstring(serial) + extension;
    if (!names.Exists(standIn)) {
      forms.Try(standIn, standIn);
      break;
    }
  }
  return forms.Choice();
}

LibraryJobPaths JobPathsForLibrary(const std::wstring& input, const std::wstring& output, const AnsiCodec& codec,
                                   FileNames& names, FileSystem& files) {
  // The input is looked at first; a refusal names one path.
  LibraryPathChoice in = InputForLibrary(input, codec, names);
  if (!in.path) return {{}, {}, input, in.refusal, in.tooLong};
  LibraryPathChoice out = OutputForLibrary(output, codec, names);
  if (!out.path) return {{}, {}, output, out.refusal, out.tooLong};
  // The library cannot see that a stand-in stands for the input itself, and the rename at the
  // end would put the output over the input.
  if (!out.path->written.empty() && SameFile(files, out.path->chosen, in.path->chosen))
    return {{}, {}, output, kOutputIsInput, true};
  return {std::move(*in.path), std::move(*out.path), {}, {}, false};
}
