// Text files in the encodings the program meets: UTF-16LE/BE with BOM, UTF-8
// with or without BOM, and 8-bit text in the code page of the program's
// language (or one chosen for the file) when it is not valid UTF-8.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Unreadable: text in none of the others (UTF-32, UTF-16 without a BOM,
// bytes the 8-bit code page does not define); it decodes to nothing.
enum class TextEncoding { Utf16LE, Utf16BE, Utf8Bom, Utf8, EightBit, Unreadable };

// The code pages 8-bit text is read and written in: those of the program's
// languages.
constexpr int kWesternCodePage = 1252;
constexpr int kSimplifiedChineseCodePage = 936;   // GBK
constexpr int kTraditionalChineseCodePage = 950;  // Big5

// The code page 8-bit text is read in from now on (the program's language's;
// Western until set, and for a number that is none of the three). Safe to
// call while other threads read.
void SetEightBitCodePage(int codePage);
int EightBitCodePage();

// Decodes raw file bytes; encoding receives what was detected, codePage the
// code page 8-bit text was (or would have been) read in. Bytes without a BOM
// are Utf8 when they are valid UTF-8 (plain ASCII included), else EightBit
// when the code page reads them; bytes holding a zero byte without a BOM, or
// starting with the BOM of UTF-32LE, are Unreadable.
// UTF-16 text may hold unpaired surrogates: they are kept as they are, so that
// the text encodes back to the same bytes.
wxString DecodeText(const std::string& bytes, TextEncoding* encoding = nullptr, int* codePage = nullptr);
// The same as a wide string, without the copy into a wxString.
std::wstring DecodeWideText(const std::string& bytes, TextEncoding* encoding = nullptr,
                            int* codePage = nullptr);
// DecodeWideText with 8-bit text read in eightBitCodePage (one of the three
// above; 0: EightBitCodePage()).
std::wstring DecodeWideTextIn(const std::string& bytes, int eightBitCodePage,
                              TextEncoding* encoding = nullptr);

// The bytes as 8-bit text of codePage (one of the three above); false when
// the code page does not define them (text then empty).
bool DecodeCodePageText(const std::string& bytes, int codePage, std::wstring& text);

// Replaces each character that no text shown or stored should hold (an
// unpaired surrogate, a noncharacter such as U+FFFE) by U+FFFD: the toolkit
// passes text on as UTF-8, which cannot carry the first and which GTK's
// text layout refuses for both. Where the replacements stand in the text
// afterwards, rising.
std::vector<std::size_t> ReplaceUnusableCharacters(std::wstring& text);

// Encodes text in the given encoding, with its BOM where it has one. EightBit
// writes in codePage (0: EightBitCodePage()), '?' for a character it lacks;
// Unreadable writes nothing.
std::string EncodeText(const wxString& text, TextEncoding encoding, int codePage = 0);

// Whether EncodeText keeps every character of text (false for an 8-bit code
// page that lacks one of them, and for Unreadable).
bool CanEncodeText(const wxString& text, TextEncoding encoding, int codePage = 0);

// The file-system path of a wxString path (UTF-16 on Windows, UTF-8 elsewhere).
// Safe on a wxString that other threads use at the same time.
std::filesystem::path ToFsPath(const wxString& path);

// The wxString path of a file-system path; the inverse of ToFsPath.
wxString FromFsPath(const std::filesystem::path& path);

// The text in the console's 8-bit encoding: the OEM code page on Windows, UTF-8 elsewhere.
std::string ToOemText(const wxString& text);

// Opens a file with a C runtime mode ("rb", "wb", ...); null when it cannot be opened.
std::FILE* OpenFile(const wxString& path, const char* mode);

// Cuts an open file to length bytes (its stream flushed first); false on failure.
bool CutOpenFile(std::FILE* file, std::size_t length);

// Files read whole are never larger than this: no file of the program's
// install or of a project comes near it.
constexpr std::uint64_t kMaxWholeFileBytes = std::uint64_t{32} << 20;

// Reads a whole file; false when it cannot be opened or read, or when it is
// larger than maxBytes (found before anything is read; bytes then empty).
bool ReadFileBytes(const wxString& path, std::string& bytes, std::uint64_t maxBytes = kMaxWholeFileBytes);

// Writes bytes over the file at path (created when missing), without a
// temporary file: a failed write leaves the file cut short. For files that
// hold nothing worth keeping yet; WriteFileAtomically otherwise.
bool WriteFileBytes(const wxString& path, const std::string& bytes);

// Creates the file at path with bytes; false when anything (a file, a link)
// is already there or the write fails.
bool WriteNewFile(const wxString& path, const std::string& bytes);

// Creates the file at to with the bytes of the file at from, as WriteNewFile
// would write them, copied by the system where it can (no bytes pass through
// the process); false when from cannot be read, something is already at to,
// or the copy fails.
bool CopyToNewFile(const wxString& from, const wxString& to);

// Writes bytes to a temporary file beside path and renames it over path, so
// that a failed write never loses the old file. The temporary file is private
// while it is written, then takes the old file's mode (a new file's default
// mode when there is none) and reaches the disk before the rename; temporary
// files of path left by a killed writer are removed. Does not create folders.
// A symbolic link stays a link: the file it points to is replaced.
bool WriteFileAtomically(const wxString& path, const std::string& bytes);

// WriteFileAtomically, except that a symbolic link at path is itself replaced
// by the new file: what it points at is left as it is.
bool WriteFileReplacingLink(const wxString& path, const std::string& bytes);

// Moves the finished file from over to, durably; to keeps its mode.
bool ReplaceFileKeepingMode(const wxString& from, const wxString& to);

}  // namespace platform
