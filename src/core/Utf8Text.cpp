/*
 * Converts between UTF-8 bytes and wxString text, repairs and measures UTF-8, and checks whether
 * wide text survives a round trip. DecodeUtf8 is the one validator the decoding paths share, so
 * Utf8ToWide, AppendRepairedUtf8 and MeasureUtf8 agree on which bytes are invalid. It rejects
 * overlong forms, surrogates and values past U+10FFFF. Each caller steps one byte past a failure,
 * so every invalid byte is replaced on its own, not every invalid sequence. SkipAscii lets the
 * repair and measure paths pass over ASCII runs a word at a time.
 */
#include "core/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace {

// Length of the UTF-8 sequence at text[pos] and its code point; 0 when invalid.
std::size_t DecodeUtf8(const char* text, std::size_t size, std::size_t pos, std::uint32_t& code) {
  // The cast makes bytes of 0x80 and above compare as unsigned values whatever the signedness of
  // char.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end is invalid; with size 5, a lead 0xE2 at pos 4 needs 4 + 3 > 5
  // bytes.
  if (pos + length > size) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(pos + i) & 0x3F);
  }
  // min rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it is refused even
  // though its bits are well formed.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::size_t DecodeUtf8(const std::string& text, std::size_t pos, std::uint32_t& code) {
  return DecodeUtf8(text.data(), text.size(), pos, code);
}

// Expects code at most 0x10FFFF, which the callers ensure; U+00E9 gives 0xC0|3 = 0xC3 and then
// 0x80|0x29 = 0xA9.
void AppendCodePoint(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

const char kReplacement[] = "\xEF\xBF\xBD";

// The first byte at or after pos that is not ASCII, or size; eight bytes at a time.
std::size_t SkipAscii(const char* bytes, std::size_t size, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  // memcpy reads the eight bytes without an aligned or type-punned load; a word with any high bit
  // set stops the loop without saying which byte it was.
  for (std::uint64_t word = 0; pos + sizeof word <= size; pos += sizeof word) {
    std::memcpy(&word, bytes + pos, sizeof word);
    if (word & kHighBits) break;
  }
  while (pos < size && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

wxString Utf8ToWide(const std::string& text) {
  wxString out;
  // The byte count is an upper bound on the characters, since no byte gives more than one wxString
  // character.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = DecodeUtf8(text, pos, code);
    if (length == 0) {
      out += wxUniChar(0xFFFD);
      // Stepping one byte means E2 82 41 becomes U+FFFD, U+FFFD, 'A'. E2 fails at 41, then 82
      // fails as a lead byte.
      ++pos;
    } else {
      out += wxUniChar(code);
      pos += length;
    }
  }
  return out;
}

std::string WideToUtf8(const wxString& text) {
  std::string out;
  // The length is only a lower bound, since non-ASCII characters take two to four bytes.
  out.reserve(text.length());
  AppendUtf8(out, text);
  return out;
}

void AppendUtf8(std::string& out, const wxString& text) {
  const wchar_t* wide = text.wc_str();
  const std::size_t size = text.length();
  for (std::size_t i = 0; i < size; ++i) {
    std::uint32_t code = static_cast<std::uint32_t>(wide[i]);
    // A surrogate pair (16-bit wchar_t) is one character; a lone surrogate
    // cannot be encoded.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < size && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(wide[++i]) - 0xDC00);
    else if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      code = 0xFFFD;
    AppendCodePoint(out, code);
  }
}

void AppendRepairedUtf8(std::string& out, const char* bytes, std::size_t size) {
  std::size_t clean = 0;  // bytes[clean, pos) are valid and not yet appended
  for (std::size_t pos = 0; pos < size;) {
    pos = SkipAscii(bytes, size, pos);
    if (pos == size) break;
    std::uint32_t code = 0;
    const std::size_t length = DecodeUtf8(bytes, size, pos, code);
    if (length > 0) {
      pos += length;
      continue;
    }
    // Flushes the valid run before the bad byte, then the three replacement bytes; clean = ++pos
    // skips only that one byte.
    out.append(bytes + clean, pos - clean);
    out.append(kReplacement, 3);
    clean = ++pos;
  }
  // Appends the last valid run, which is the whole input when nothing was invalid.
  out.append(bytes + clean, size - clean);
}

bool MeasureUtf8(const char* bytes, std::size_t size, std::size_t& wideLength) {
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < size;) {
    const std::size_t ascii = SkipAscii(bytes, size, pos);
    length += ascii - pos;
    pos = ascii;
    if (pos == size) break;
    std::uint32_t code = 0;
    const std::size_t sequence = DecodeUtf8(bytes, size, pos, code);
    // On the first invalid sequence it returns at once and leaves wideLength unchanged.
    if (sequence == 0) return false;
    pos += sequence;
    length += sizeof(wchar_t) == 2 && code >= 0x10000 ? 2 : 1;  // a surrogate pair
  }
  wideLength = length;
  return true;
}

bool HasUtf8Form(const wxString& text) {
  const wchar_t* wide = text.wc_str();
  const std::size_t size = text.length();
  for (std::size_t i = 0; i < size; ++i) {
    const auto code = static_cast<std::uint32_t>(wide[i]);
    // Every value below the surrogate range has a UTF-8 form and comes back unchanged.
    if (code < 0xD800) continue;
    // A pair is one character only where wchar_t has 16 bits.
    if (sizeof(wchar_t) == 2 && code <= 0xDBFF && i + 1 < size && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      ++i;
      continue;
    }
    // Catches a lone high or low surrogate and values past U+10FFFF; with a 32-bit wchar_t even a
    // paired surrogate fails here, because AppendUtf8 would join the pair into one character.
    if (code <= 0xDFFF || code > 0x10FFFF) return false;
  }
  return true;
}
