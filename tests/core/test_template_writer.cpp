/*
 * Tests the template writer, which copies a template file line by line and replaces each $...$
 * token with the text the expression library computes from the macro map, plus the pieces beneath
 * it: finding tokens, the library's name callbacks, the shortcut for single-name tokens and the
 * raw line reader. The fixture loads the library once for the whole suite and clears the macros
 * before each test. Write() sends the bytes through in.asm and out.asm in a temporary folder.
 * Failures are checked two ways: by what the output holds up to the failing line, and by the
 * message GetTemplateFailure reports.
 */
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/StdioFileEx.h"
#include "core/Utf8Text.h"
#include "TempDir.h"
#include "platform/Paths.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace {

class TemplateWriterTest : public ::testing::Test {
 protected:
  // Macros() is the map the writer reads; the first test later inspects the same entries through
  // g_MacroMap.
  testsupport::ProgramState state;

  // The library stays bound across tests. SingleNameTokensAnswerAsTheLibrary unloads it, so that
  // test must load it again before it ends.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }

  void SetUp() override {
    // Cleared so that each test sees only the names it sets itself.
    state.Macros().clear();
    // Keypad 1 keeps the row-scan lines; RowScanLinesAreDroppedForStepKeypads sets 0 to see them
    // dropped.
    doc.Keypad = 1;
  }

  // Writes the template, runs the writer; the output bytes.
  std::string Write(const std::string& templateBytes, bool* ok = nullptr) {
    testsupport::WriteBytes(dir.File("in.asm"), templateBytes);
    const bool result = doc.WriteTemplateFile(dir.File("in.asm"), dir.File("out.asm"));
    // The flag is optional. The output is read back even after a failure, so a test can see the
    // lines written before the failing one.
    if (ok) *ok = result;
    return testsupport::ReadBytes(dir.File("out.asm"));
  }

  testsupport::TempDir dir;
  CDocManage doc;
};

TEST_F(TemplateWriterTest, ExpandsTokensLineByLine) {
  state.Macros()["A"] = "5";
  state.Macros()["NAME"] = "KEY_TABLE";
  state.Macros()["ROWS"] = "0x10";
  state.Macros()["KEY_~DESCRIPTION"] = ";; the key table";
  state.Macros()["LONE"] = wxString(wxUniChar(0xD800)) + "z";  // a lone surrogate
  // Each case gives the input bytes, the expected output bytes and the writer's result. After a
  // failure the output keeps only the earlier lines: "unmatched dollar" keeps OK, and "malformed
  // token" keeps nothing.
  struct Case {
    const char* name;
    std::string in;
    std::string out;
    bool ok;
  } cases[] = {
      {"no token, BOM dropped",
       "\xEF\xBB\xBF"
       "MOV A,1\r\nNOP\r\n",
       "MOV A,1\r\nNOP\r\n", true},
      {"empty", "", "", true},
      {"first character sharing the mark's first byte", u8"\uFF01$A$\r\n", u8"\uFF015\r\n", true},
      {"same token twice", "DB $A$,$A$\r\n", "DB 5,5\r\n", true},
      {"arithmetic", "X EQU $1+2*3$\r\n", "X EQU 7\r\n", true},
      {"real", "R $7/2.0$\r\n", "R 3.500000\r\n", true},
      {"all ones prints -1", "V $0xFFFFFFFF$\r\n", "V -1\r\n", true},
      {"names as text and number", "$NAME$: DS $ROWS+1$\r\n", "KEY_TABLE: DS 17\r\n", true},
      {"description", "$GetRegName(\"KEY_~DESCRIPTION\")$\r\n", ";; the key table\r\n", true},
      {"missing macro reads 0", "X $MISSING$\r\n", "X 0\r\n", true},
      {"final line without end", "ABC", "ABC", true},
      {"final line, even length", "AB", "AB", true},
      {"lone LF endings", "A\nB\n", "A\nB\n", true},
      {"unmatched dollar", "OK\r\nBAD $A\r\nNEVER\r\n", "OK\r\n", false},
      {"malformed token", "X $1+$\r\n", "", false},
      {"non-ASCII text", u8"; 遥控器 $A$\r\n", u8"; 遥控器 5\r\n", true},
      {"invalid UTF-8 replaced with or without a token", "; \xC3\r\nA\xFF $A$\r\n",
       "; \xEF\xBF\xBD\r\nA\xEF\xBF\xBD 5\r\n", true},
      {"NUL kept with the rest of its line", std::string("A\0B $A$\r\nC\r\n", 12),
       std::string("A\0B 5\r\nC\r\n", 10), true},
      {"a value UTF-8 cannot carry, twice in a line", "X $LONE$ $LONE$ $A$\r\n",
       "X \xEF\xBF\xBDz \xEF\xBF\xBDz 5\r\n", true},
      {"token lines between plain ones, LF CR and lone CR ends", "A\n\r$A$\rB\r\n$NAME$\n\rC",
       "A\n\r5\rB\r\nKEY_TABLE\n\rC", true},
  };
  // The cases share one fixture run, and each one overwrites the previous case's in.asm and
  // out.asm.
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_EQ(Write(c.in, &ok), c.out) << c.name;
    EXPECT_EQ(ok, c.ok) << c.name;
  }
  // Reading an unknown name through the library adds it with an empty value, which the "missing
  // macro" case printed as 0.
  EXPECT_TRUE(g_MacroMap.count("MISSING"));
  EXPECT_EQ(g_MacroMap["MISSING"], "");
}

TEST_F(TemplateWriterTest, LongLinesAreReadWhole) {
  state.Macros()["A"] = "5";
  // One 2500-byte line with no end (1200 + 3 + 1297). The token sits in the middle, so the line
  // has to be read whole for the token to be found.
  const std::string line = std::string(1200, 'x') + "$A$" + std::string(1297, 'y');
  EXPECT_EQ(Write(line), std::string(1200, 'x') + "5" + std::string(1297, 'y'));
}

TEST_F(TemplateWriterTest, RowScanLinesAreDroppedForStepKeypads) {
  state.Macros()["SCAN"] = "CALL ROW_SCAN_LINE";
  state.Macros()["VSS"] = "ROWVSS";
  state.Macros()["A"] = "1";
  const std::string in = "A $A$ $SCAN$\r\nB $VSS$\r\nC\r\n";
  // With keypad 0, the two lines whose expansions hold the row-scan call and ROWVSS are dropped,
  // leaving only C.
  doc.Keypad = 0;
  EXPECT_EQ(Write(in), "C\r\n");
  doc.Keypad = 1;
  EXPECT_EQ(Write(in), "A 1 CALL ROW_SCAN_LINE\r\nB ROWVSS\r\nC\r\n");
}

TEST_F(TemplateWriterTest, SelfReferringMacroFailsInsteadOfLooping) {
  // A value that names itself keeps producing a fresh token, so the writer must return false
  // instead of looping.
  state.Macros()["LOOP"] = "again $LOOP$";
  bool ok = true;
  Write("X $LOOP$\r\n", &ok);
  EXPECT_FALSE(ok);
  // Two macros naming each other alternate in the same way.
  state.Macros()["P"] = "$Q$";
  state.Macros()["Q"] = "$P$";
  Write("X $P$\r\n", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(TemplateWriterTest, RefusedTokenTellsTheUserTheLibrarysReason) {
  // The install paths and the language section give the writer what it needs to build the
  // user-facing message checked below.
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = "1252";
  state.Macros()["A"] = "5";

  wxString value = "kept";
  wxString reason;
  // A refused token leaves the caller's value untouched and fills in the reason.
  ASSERT_FALSE(EvaluateMacroToken("$1+$", value, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(value, "kept");
  // The library's own account of the failure, not a text made up here.
  ASSERT_EQ(g_ExprEngine.Parse("$1+$"), 0);
  wxString libraryText;
  g_ExprEngine.GetErrorText(libraryText);
  g_ExprEngine.ClearMemory();
  EXPECT_EQ(reason, libraryText);

  bool ok = true;
  Write("OK $A$\r\nX EQU $1+$\r\nNEVER\r\n", &ok);
  EXPECT_FALSE(ok);
  // The message holds the template path, the 1-based line of the failure (2 here, after OK), the
  // token and the library's reason.
  EXPECT_EQ(doc.GetTemplateFailure(),
            "The template " + dir.File("in.asm") + " could not be expanded at line 2:\n$1+$\n" + reason);

  // A later success, or a failure of another kind, leaves no stale message.
  Write("OK $A$\r\n", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(doc.GetTemplateFailure().empty());
  // A failing token is written first so that a message exists; the next write must clear it even
  // though it fails for another reason.
  Write("X $1+$\r\n");
  Write("BAD $A\r\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(doc.GetTemplateFailure().empty());
  Write("X $1+$\r\n");
  // A missing template also leaves no message behind.
  EXPECT_FALSE(doc.WriteTemplateFile(dir.File("none.asm"), dir.File("out.asm")));
  EXPECT_TRUE(doc.GetTemplateFailure().empty());
}

TEST_F(TemplateWriterTest, MacrosThatDoubleEachOtherStopWithAMessage) {
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = "1252";
  // Each round doubles the line, since A becomes two B tokens and each B becomes two A tokens. The
  // writer stops with the growth message and keeps only the OK line.
  state.Macros()["A"] = "$B$$B$";
  state.Macros()["B"] = "$A$$A$";
  bool ok = true;
  const std::string out = Write("OK\r\nX $A$\r\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "OK\r\n");
  const wxString growing = "The template " + dir.File("in.asm") +
                           " could not be written: a line keeps growing as its tokens are replaced (macros "
                           "whose values name each other).";
  EXPECT_EQ(doc.GetTemplateFailure(), growing);
  // Slower growth over many rounds stops as well.
  state.Macros()["A"] = "$B$]B$";
  Write("X $A$\r\n", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(doc.GetTemplateFailure(), growing);
  // A long line that settles is written whole.
  state.Macros()["WIDE"] = wxString(100000, 'w');
  EXPECT_EQ(Write("$WIDE$ $WIDE$\r\n", &ok),
            std::string(100000, 'w') + " " + std::string(100000, 'w') + "\r\n");
  EXPECT_TRUE(ok);
}

TEST_F(TemplateWriterTest, MissingFilesFail) {
  // A missing template fails, and so does an output path whose folder does not exist.
  EXPECT_FALSE(doc.WriteTemplateFile(dir.File("none.asm"), dir.File("out.asm")));
  testsupport::WriteBytes(dir.File("in.asm"), "x");
  EXPECT_FALSE(doc.WriteTemplateFile(dir.File("in.asm"), dir.File("no/such/out.asm")));
}

// A token that is one name, or GetRegName of one, is answered without the
// library's parser: the same text as the library gives, and a failure while
// the library is not bound.
TEST_F(TemplateWriterTest, SingleNameTokensAnswerAsTheLibrary) {
  state.Macros()["A"] = "5";
  state.Macros()["TEXT"] = wxString::FromUTF8("遥控 x");
  state.Macros()["KEY_~DESCRIPTION"] = ";; keys";
  for (const char* token :
       {"$A$", "$TEXT$", "$MISSING$", "$KEY_~DESCRIPTION$", "$GetRegName$", "$GetRegName(\"TEXT\")$",
        "$GetRegName(\"KEY_~DESCRIPTION\")$", "$GetRegName(\"\")$", "$GetRegName(\"NO ONE\")$"}) {
    // The library's own answer is the expected value, and every token must yield text.
    ASSERT_NE(g_ExprEngine.Parse(token), 0) << token;
    ExprResult result = {};
    g_ExprEngine.GetResult(&result);
    ASSERT_EQ(result.kind, kExprText) << token;
    const wxString expected = wxString::FromUTF8(result.value.text);
    // Memory is cleared after each Parse, as after GetErrorText above.
    g_ExprEngine.ClearMemory();
    wxString value;
    EXPECT_TRUE(EvaluateMacroTokenUtf8(token, value)) << token;
    EXPECT_EQ(value, expected) << token;
  }
  // With the library unloaded, even a plain name fails. Reloading keeps the library bound for the
  // tests that follow.
  g_ExprEngine.Unload();
  wxString value;
  EXPECT_FALSE(EvaluateMacroTokenUtf8("$A$", value));
  ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR));
}

TEST(MacroTokens, FindAndCallbacks) {
  testsupport::ProgramState state;
  wxString token;
  // FindMacroToken returns 0 when there is no dollar, -1 for a single unmatched one, and 1 with
  // the first pair in token. "$$" counts as a token.
  EXPECT_EQ(FindMacroToken("no dollar", token), 0);
  EXPECT_EQ(FindMacroToken("one $ only", token), -1);
  EXPECT_EQ(FindMacroToken("a $$ b", token), 1);
  EXPECT_EQ(token, "$$");
  EXPECT_EQ(FindMacroToken("x $A$ $B$", token), 1);
  EXPECT_EQ(token, "$A$");

  state.Macros().clear();
  // ExprGetParamValInt reads "10h" as hex (16) and an unknown name as 0.
  state.Macros()["H"] = "10h";
  int out = 7;
  // An unknown name gives "0" with the out value set to 0, and, like ExprGetParamValInt, adds the
  // name to the map.
  EXPECT_STREQ(ExprGetRegName("EMPTY", &out), "0");
  EXPECT_EQ(out, 0);
  EXPECT_EQ(ExprGetParamValInt("H"), 16);
  EXPECT_EQ(ExprGetParamValInt("NONE"), 0);
  EXPECT_TRUE(g_MacroMap.count("EMPTY") && g_MacroMap.count("NONE"));
}

TEST(StdioFileEx, LineEndsAndInvalidBytes) {
  testsupport::TempDir dir;
  // CR LF, LF CR, a lone CR and the end of the file each close a line, and ReadRawLine keeps the
  // end bytes.
  testsupport::WriteBytes(dir.File("t.txt"), "a\r\nb\n\rc\rd");
  CStdioFileEx file;
  ASSERT_TRUE(file.Open(dir.File("t.txt")));
  std::vector<std::string> lines;
  std::string line;
  while (file.ReadRawLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a\r\n", "b\n\r", "c\r", "d"}));
  file.Close();

  // Line ends across the reader's 64 KiB blocks.
  for (const std::size_t before : {65534, 65535, 65536}) {
    const std::string first(before, 'a');
    testsupport::WriteBytes(dir.File("long.txt"), first + "\r\nb\rc");
    ASSERT_TRUE(file.Open(dir.File("long.txt")));
    lines.clear();
    while (file.ReadRawLine(line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{first + "\r\n", "b\r", "c"})) << before;
  }
  // An invalid byte becomes U+FFFD when the text is widened.
  EXPECT_EQ(Utf8ToWide("ok\xFF"), wxString::FromUTF8("ok\xEF\xBF\xBD"));
}

}  // namespace
