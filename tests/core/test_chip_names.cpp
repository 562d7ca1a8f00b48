// Chips are known by name in one place, the chips' rules loader: a chip name
// quoted anywhere else in src/ is a chip compared by name, which goes stale
// when the chip data changes.
#include "InstalledChips.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

// The source files besides the loader.
wxArrayString SourceFiles() {
  wxArrayString files;
  const wxString src = wxString(OLV_SOURCE_DIR) + "/src";
  for (const char* pattern : {"*.cpp", "*.h", "*.hpp", "*.inc"}) wxDir::GetAllFiles(src, &files, pattern);
  wxArrayString kept;
  for (const wxString& file : files) {
    if (wxFileName(file).GetFullName() != "ChipRules.cpp") kept.push_back(file);
  }
  return kept;
}

// "file:line" of every quoted chip name in text, any case.
std::vector<std::string> QuotedChipNames(const wxString& file, const wxString& text,
                                         const std::vector<wxString>& chips) {
  std::vector<std::string> found;
  const wxString upper = text.Upper();
  for (const wxString& chip : chips) {
    const wxString quoted = "\"" + chip.Upper() + "\"";
    for (size_t at = upper.find(quoted); at != wxString::npos; at = upper.find(quoted, at + 1)) {
      const auto line = std::count(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
      found.push_back((file + ":" + wxString::Format("%ld", static_cast<long>(line))).ToStdString());
    }
  }
  return found;
}

TEST(ChipNames, NoChipNameIsQuotedInSourceOutsideItsLoader) {
  const std::vector<wxString> chips = testsupport::InstalledChipNames();
  ASSERT_FALSE(chips.empty());
  const wxArrayString files = SourceFiles();
  ASSERT_FALSE(files.empty());
  std::vector<std::string> found;
  for (const wxString& file : files) {
    wxFFile in(file, "rb");
    wxString text;
    ASSERT_TRUE(in.IsOpened() && in.ReadAll(&text, wxConvUTF8)) << file;
    for (const std::string& where : QuotedChipNames(file, text, chips)) found.push_back(where);
  }
  EXPECT_TRUE(found.empty()) << "chip names compared in code (put the trait in tools/make_chips.py): "
                             << ::testing::PrintToString(found);
}

}  // namespace
