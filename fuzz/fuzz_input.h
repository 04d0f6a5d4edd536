// A fuzzer's bytes read as the choices that make one case: numbers, flags, characters and texts.
// Past the end every read gives zero, so any input is a case and a longer one a richer case.
// Targets read in statements of their own, never two reads in one expression: the order in which
// a compiler evaluates operands is not fixed, and a kept input must mean the same case to clang,
// which fuzzes, and to gcc, which replays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_at >= m_size; }
  std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  // Little-endian; each read is its own statement, as the order of operands is not fixed.
  std::uint16_t U16() {
    const std::uint8_t low = Byte();
    return static_cast<std::uint16_t>(low | Byte() << 8);
  }
  std::uint32_t U32() {
    const std::uint16_t low = U16();
    return low | static_cast<std::uint32_t>(U16()) << 16;
  }
  // low to high, both included, from as few bytes as the span needs.
  std::uint32_t In(std::uint32_t low, std::uint32_t high) {
    const std::uint64_t span = std::uint64_t{high} - low + 1;
    const std::uint32_t raw = span <= 0x100 ? Byte() : span <= 0x10000 ? U16() : U32();
    return low + static_cast<std::uint32_t>(raw % span);
  }

  // ASCII as it is, control characters included; above it Latin-1, and at the top the characters
  // that bite: case that folds beyond ASCII, a character outside the BMP, a lone surrogate.
  wchar_t Char() {
    static const wchar_t kBiting[] = {0x0130, 0x0131, 0x017F, 0x212A, 0x03A3, 0x03C2, 0x1E9E, 0xFF21,
                                      0xFFFD, 0xFEFF, 0xD800, 0x2028, 0x00A0, 0x0660, 0xFF10,
                                      static_cast<wchar_t>(sizeof(wchar_t) == 4 ? 0x1F600 : 0xDE00)};
    const std::uint8_t b = Byte();
    return b < 0xF0 ? static_cast<wchar_t>(b) : kBiting[b - 0xF0];
  }

  // Up to 0xF7 characters as they come; a length byte of 0xF8 or more repeats a short text to
  // 1,250 to 10,000 characters, so that long lines need no long inputs.
  std::wstring Text() {
    const std::uint8_t length = Byte();
    std::wstring text;
    if (length < 0xF8) {
      for (std::uint8_t i = 0; i < length && !Empty(); ++i) text += Char();
      return text;
    }
    const std::size_t total = static_cast<std::size_t>(length - 0xF7) * 1250;
    const std::wstring unit = Text();
    if (unit.empty()) return std::wstring(total, L'x');
    while (text.size() < total) text += unit;
    return text;
  }

  std::vector<std::uint8_t> Bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count && !Empty()) bytes.push_back(Byte());
    return bytes;
  }
  std::vector<std::uint8_t> Rest() { return Bytes(m_size - m_at); }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};
