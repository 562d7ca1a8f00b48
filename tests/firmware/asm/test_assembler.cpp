// The assembler and linker of the frameworks' language: instruction words,
// expressions, the preprocessor, conditional assembly, sections, modules, the
// project file and the errors reported with their file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Assembler.h"
#include "TempDir.h"

namespace {

// A function-local static, so the chip description is looked up by name once and shared by every
// test.
const fw::CChipModel& Chip() {
  static const fw::CChipModel chip = fw::CChipModel::ByName("QK21A0510");
  return chip;
}

// Registers, two data bytes at 40H and 41H and a code section at 100H: the line under test is line
// kPreludeLines + 1 and its word is at 100H.
const char* const kPrelude =
    "ACC     EQU [05H]\n"
    "STATUS  EQU [0AH]\n"
    "PA      EQU [10H]\n"
    "PA0     EQU PA.0\n"
    "VARS    .section at 40H 'data'\n"
    "COUNT   DB ?\n"
    "FLAGS   DB ?\n"
    "CODE    .section at 100H 'code'\n";
constexpr int kPreludeLines = 8;
// The CODE section's "at" address from the prelude; rom is indexed by word address, so the body's
// words start at rom[100H].
constexpr int kCodeStart = 0x100;

// Each test gets its own temporary folder; Write puts files there and the builds read them from
// it, so files from one test never reach another.
class AssemblerTest : public ::testing::Test {
 protected:
  std::string Folder() const { return m_dir.Path().utf8_string(); }

  // Creates the parent folders so names such as "inc/bits.inc" work, and writes in binary so
  // "\r\n" line ends reach the assembler unchanged.
  void Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(Folder()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // An empty entry is not checked, so single-module bodies need no public entry label.
  fw::stBuildResult Build(const std::vector<std::string>& sources, const std::string& entry = "") const {
    return fw::BuildSources(Chip(), Folder(), sources, entry);
  }

  // Main.asm: the prelude and `body`.
  fw::stBuildResult BuildBody(const std::string& body) const {
    // Rewrites Main.asm on each call, so the case loops below reuse one file.
    Write("Main.asm", kPrelude + body);
    return Build({"Main.asm"});
  }

  // The words of `body` from 100H on; a failed build fails the test.
  std::vector<std::uint16_t> Words(const std::string& body, std::size_t count = 1) const {
    // EXPECT rather than ASSERT: a failing case is reported with its body and report, and the loop
    // goes on to the next one.
    const fw::stBuildResult result = BuildBody(body);
    EXPECT_TRUE(result.Ok()) << body << "\n" << result.Report();
    const auto& rom = result.program.rom;
    return std::vector<std::uint16_t>(rom.begin() + kCodeStart,
                                      rom.begin() + kCodeStart + static_cast<long>(count));
  }

  std::uint16_t Word(const std::string& body) const { return Words(body).front(); }

 private:
  testsupport::TempDir m_dir;
};

// Four upper-case hex digits and "H", e.g. 0x8040 as "8040H", so a mismatch reads in the
// language's own notation.
std::string Hex(std::uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "%04XH", word);
  return text;
}

struct stWordCase {
  const char* line;
  std::uint16_t word;
};

TEST_F(AssemblerTest, EveryInstructionFormEncodesAsTheTableSays) {
  // COUNT is the data byte 40H, FLAGS 41H, ACC [05H], STATUS [0AH], PA0 [10H].0.
  const stWordCase cases[] = {
      {"NOP", 0x0000},
      {"CLR WDT", 0x0001},
      {"HALT", 0x0002},
      {"RET", 0x0003},
      {"RETI", 0x0004},
      {"MOV A, 12H", 0x1012},
      {"MOV A, -1", 0x10FF},
      {"MOV A, -128", 0x1080},
      {"MOV A, 255", 0x10FF},
      {"ADD A, 1", 0x1101},
      {"ADC A, 2", 0x1202},
      {"SUB A, 3", 0x1303},
      {"SBC A, 4", 0x1404},
      {"AND A, 0FH", 0x150F},
      {"OR A, 80H", 0x1680},
      {"XOR A, 0FFH", 0x17FF},
      {"RET A, 7", 0x1807},
      {"RET A, -2", 0x18FE},
      {"JMP 123H", 0x2123},
      {"CALL 0FFFH", 0x3FFF},
      {"JMP CODE_END", 0x2101},
      {"SET FLAGS.3", 0x4341},
      {"CLR FLAGS.0", 0x4841},
      {"SZ ACC.7", 0x5705},
      {"SNZ STATUS.2", 0x5A0A},
      {"SET [41H].7", 0x4741},
      {"CLR PA0", 0x4810},
      {"CLR PA0 + 1", 0x4811},
      {"SNZ PA0 + 2", 0x5812},
      {"MOV A, COUNT", 0x8040},
      {"MOV COUNT, A", 0x8140},
      {"ADD A, COUNT", 0x8240},
      {"ADDM A, COUNT", 0x8340},
      {"ADC A, COUNT", 0x8440},
      {"ADCM A, COUNT", 0x8540},
      {"SUB A, COUNT", 0x8640},
      {"SUBM A, COUNT", 0x8740},
      {"SBC A, COUNT", 0x8840},
      {"SBCM A, COUNT", 0x8940},
      {"AND A, COUNT", 0x8A40},
      {"ANDM A, COUNT", 0x8B40},
      {"OR A, COUNT", 0x8C40},
      {"ORM A, COUNT", 0x8D40},
      {"XOR A, COUNT", 0x8E40},
      {"XORM A, COUNT", 0x8F40},
      {"CPL COUNT", 0x9040},
      {"CPLA COUNT", 0x9140},
      {"INC COUNT", 0x9240},
      {"INCA COUNT", 0x9340},
      {"DEC COUNT", 0x9440},
      {"DECA COUNT", 0x9540},
      {"RR COUNT", 0x9640},
      {"RRA COUNT", 0x9740},
      {"RRC COUNT", 0x9840},
      {"RRCA COUNT", 0x9940},
      {"RL COUNT", 0x9A40},
      {"RLA COUNT", 0x9B40},
      {"RLC COUNT", 0x9C40},
      {"RLCA COUNT", 0x9D40},
      {"SWAP COUNT", 0x9E40},
      {"SWAPA COUNT", 0x9F40},
      {"CLR COUNT", 0xA040},
      {"SET COUNT", 0xA140},
      {"SZ COUNT", 0xA240},
      {"SZA COUNT", 0xA340},
      {"SIZ COUNT", 0xA440},
      {"SIZA COUNT", 0xA540},
      {"SDZ COUNT", 0xA640},
      {"SDZA COUNT", 0xA740},
      {"TABRDC COUNT", 0xA840},
      {"TABRDL COUNT", 0xA940},
      {"DAA COUNT", 0xAA40},
      {"MOV A, ACC", 0x8005},
      {"MOV A, [7]", 0x8007},
      {"MOV A, [COUNT + 1]", 0x8041},
      {"MOV A, COUNT + 2", 0x8042},
      {"MOV ACC, A", 0x8105},
      {"mov a, count", 0x8040},
      {"Sz Acc.7", 0x5705},
      {"clr wdt", 0x0001},
      {"MOV A, 1 + 1", 0x1002},
      {"DC 1234H", 0x1234},
  };
  for (const stWordCase& c : cases) {
    const std::uint16_t word = Word(std::string(c.line) + "\nCODE_END:\n");
    EXPECT_EQ(Hex(word), Hex(c.word)) << c.line;
  }
}

TEST_F(AssemblerTest, ExpressionsFollowThePrecedenceAndKindsOfTheLanguage) {
  // TABLE is at 300H, three words long.
  const std::string tables =
      "TABLES  .section at 300H 'code'\n"
      "TABLE:  DC 1, 2, 3\n"
      "TABLE_END:\n"
      "CODE2   .section at 100H 'code'\n";
  // Traced values fix precedence and rounding: "1 << 2 + 1" is 8, so + binds before <<; "6 & 3 |
  // 8" is 2 | 8 = 10 and "6 ^ 3 & 1" is 6 ^ 1 = 7, so & binds before ^ before |; "-7 / 2 + 10" is
  // -3 + 10 = 7 and "-7 MOD 3 + 5" is -1 + 5 = 4, so / and MOD round toward zero; "100 SHR 2 SHL
  // 1" is 25, then 50.
  const struct {
    const char* expression;
    std::uint16_t value;
  } cases[] = {
      {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},
      {"1 << 2 + 1", 8},
      {"6 & 3 | 8", 10},
      {"1 | 6 ^ 3", 5},
      {"6 ^ 3 & 1", 7},
      {"10 - 3 - 4", 3},
      {"64 / 4 / 2", 8},
      {"7 / 2", 3},
      {"-7 / 2 + 10", 7},
      {"-7 MOD 3 + 5", 4},
      {"17 % 5", 2},
      {"~0 & 0FFH", 0xFF},
      {"-(3) * -(2)", 6},
      {"LOW 1234H", 0x34},
      {"HIGH 1234H", 0x12},
      {"HIGH 1234H + 1", 0x13},
      {"0101B", 5},
      {"0FFH", 0xFF},
      {"1BH", 0x1B},
      {"0abcdh", 0xABCD},
      {"100 SHR 2 SHL 1", 50},
      {"5 AND 3 OR 8", 9},
      {"6 XOR 3", 5},
      {"OFFSET TABLE", 0x300},
      {"LOW OFFSET TABLE", 0},
      {"HIGH OFFSET TABLE", 3},
      {"TABLE + 2", 0x302},
      {"TABLE_END - TABLE", 3},
      {"OFFSET COUNT", 0x40},
      {"1 << 15", 0x8000},
      {"0FFFFH >> 4", 0x0FFF},
  };
  for (const auto& c : cases) {
    // TABLES is placed at 300H before CODE2 opens at 100H, so each DC lands at 100H while TABLE
    // stays at 300H: "TABLE_END - TABLE" is 303H - 300H = 3 and "HIGH OFFSET TABLE" is 3.
    const std::vector<std::uint16_t> words = Words(tables + "DC " + c.expression + "\n");
    EXPECT_EQ(Hex(words[0]), Hex(c.value)) << c.expression;
  }
}

TEST_F(AssemblerTest, EquTakesEveryKindAndTheFormFollowsIt) {
  const std::string body =
      "NUMBER  EQU 8\n"
      "BYTE    EQU [44H]\n"
      "BIT_A   EQU [44H].6\n"
      "BIT_B   EQU BYTE.5\n"
      "BIT_C   EQU BIT_B + 2\n"
      "ALIAS   EQU COUNT\n"
      "        MOV A, NUMBER\n"
      "        MOV A, BYTE\n"
      "        SET BIT_A\n"
      "        SZ BIT_B\n"
      "        CLR BIT_C\n"
      "        MOV A, ALIAS\n"
      "        SZ BYTE\n";
  const std::vector<std::uint16_t> words = Words(body, 7);
  // The instruction form follows the EQU's kind: NUMBER 8 gives the immediate 1008H and BYTE [44H]
  // the memory form 8044H; BIT_B is [44H].5, so SZ takes its bit form 5544H while "SZ BYTE" takes
  // the byte form A244H; BIT_C = BIT_B + 2 is [46H].5, cleared by 4D46H; ALIAS carries COUNT's
  // data address 40H.
  const std::vector<std::uint16_t> expected = {0x1008, 0x8044, 0x4644, 0x5544, 0x4D46, 0x8040, 0xA244};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Hex(words[i]), Hex(expected[i])) << i;
}

TEST_F(AssemblerTest, DefinesAreReadAgainUpToSixteenLevels) {
  std::string chain;
  // LEVEL1 to LEVEL15, each naming the next; with LEVEL16 below, the chain is 16 defines deep and
  // ends at 9, so "MOV A, LEVEL1" is 1009H.
  for (int level = 1; level < 16; ++level)
    chain += "#define LEVEL" + std::to_string(level) + " LEVEL" + std::to_string(level + 1) + "\n";
  // Key_Count and KEY_COUNT are one name once upper-cased, defined twice with the same text, which
  // is no error; key_count finds it too.
  const std::string body = chain +
                           "#define LEVEL16 9 ; the end of the chain\n"
                           "#define Key_Count 8\n"
                           "#define LED_BIT FLAGS.2\n"
                           "#define TARGET COUNT\n"
                           "#define KEY_COUNT 8\n"  // the same text again: no error
                           "        MOV A, LEVEL1\n"
                           "        MOV A, key_count\n"
                           "        SET LED_BIT\n"
                           "        MOV A, TARGET\n";
  const std::vector<std::uint16_t> words = Words(body, 4);
  EXPECT_EQ(Hex(words[0]), Hex(0x1009));
  EXPECT_EQ(Hex(words[1]), Hex(0x1008));  // a #define'd number: MOV A,x
  EXPECT_EQ(Hex(words[2]), Hex(0x4241));
  EXPECT_EQ(Hex(words[3]), Hex(0x8040));  // a #define'd data label: MOV A,[m]

  // LEVEL0 adds a seventeenth level above the chain, and exactly one error is expected for it.
  const fw::stBuildResult deeper = BuildBody("#define LEVEL0 LEVEL1\n" + body + "MOV A, LEVEL0\n");
  ASSERT_EQ(deeper.errors.size(), 1u) << deeper.Report();
  EXPECT_NE(deeper.errors[0].text.find("nests more than 16 levels"), std::string::npos) << deeper.Report();
}

TEST_F(AssemblerTest, AConditionChoosesItsBranch) {
  const std::string defines =
      "#define LED_DRV 1\n"
      "#define KEY0 PA0\n"
      "LIMIT   EQU 5\n";
  // LIMIT is an EQU above the IF, so its value is known there. "LIMIT & 4 == 4" holds because 5 &
  // 4 = 4 is computed before the comparison; "LED_DRV == 1 || LIMIT == 4 && LED_DRV == 0" is (1 ||
  // 0) && 0 = 0, read from the left.
  const struct {
    const char* condition;
    bool holds;
  } cases[] = {
      {"LED_DRV == 1", true},
      {"LED_DRV == 0", false},
      {"LED_DRV != 0", true},
      {"LIMIT > 4", true},
      {"LIMIT > 5", false},
      {"LIMIT >= 5", true},
      {"LIMIT < 5", false},
      {"LIMIT <= 5", true},
      {"LED_DRV", true},
      {"LED_DRV - 1", false},
      {"3 == 3", true},
      {"-1 < 0", true},
      {"LIMIT & 4 == 4", true},  // arithmetic binds tighter than a comparison
      {"LIMIT == 5 && LED_DRV == 0", false},
      {"LIMIT == 4 || LED_DRV == 1", true},
      {"LED_DRV == 1 || LIMIT == 4 && LED_DRV == 0", false},  // && and || bind alike, from the left
      {"LED_DRV == 1 || (LIMIT == 4 && LED_DRV == 0)", true},
  };
  for (const auto& c : cases) {
    // The branch taken puts DC 1 or DC 2 at 100H, so the first word tells which one was assembled.
    const std::string body = defines + "IF " + c.condition + "\n DC 1\nELSE\n DC 2\nENDIF\n";
    EXPECT_EQ(Word(body), c.holds ? 1 : 2) << c.condition;
  }
}

TEST_F(AssemblerTest, IfdefAsksForADefineAndSkippedBlocksAreNotRead) {
  const fw::stBuildResult result = BuildBody(
      "#define KEY0 PA0\n"
      "LIMIT   EQU 5\n"
      "IFDEF KEY0\n"
      " IFNDEF KEY1\n"
      "  DC 1\n"
      " ELSE\n"
      "  DC 2\n"
      " ENDIF\n"
      "ELSE\n"
      " IF MISSING == 1\n"  // a skipped block's condition, include, define and words are not read
      "  #include \"missing.inc\"\n"
      "  #define KEY1 PA1\n"
      "  NOT AN INSTRUCTION\n"
      " ENDIF\n"
      "ENDIF\n"
      "ifdef key1\n"
      " DC 3\n"
      "endif\n"
      "IFDEF LIMIT\n"  // an EQU is no define
      " DC 4\n"
      "ELSE\n"
      " DC 5\n"
      "ENDIF\n");
  ASSERT_TRUE(result.Ok()) << result.Report();
  const auto& rom = result.program.rom;
  EXPECT_EQ(Hex(rom[kCodeStart]), Hex(1));
  EXPECT_EQ(Hex(rom[kCodeStart + 1]), Hex(5));
  // KEY1's #define lies in the skipped ELSE block, so "ifdef key1" is false and only DC 1 and DC 5
  // are emitted; 102H stays FFFFH.
  EXPECT_EQ(Hex(rom[kCodeStart + 2]), Hex(0xFFFF));
  // The skipped "IF MISSING == 1" counts too: IFDEF KEY0, IFNDEF KEY1, that IF, "ifdef key1" and
  // IFDEF LIMIT make five.
  EXPECT_EQ(result.conditions, 5);

  // A block closes in the file it opens in.
  Write("open.inc", "IF 1\n");
  const fw::stBuildResult split = BuildBody("#include \"open.inc\"\nENDIF\n");
  EXPECT_EQ(split.Report(), "open.inc:1: IF without ENDIF\nMain.asm:10: ENDIF without IF\n");
}

TEST_F(AssemblerTest, IncludesResolveFromTheIncludingFolderThenTheProjectFolder) {
  Write("regs.inc", "ACC EQU [05H]\n#include \"inc\\bits.inc\"\n");
  Write("inc/bits.inc", "#include \"more.inc\"\nSIGN EQU ACC.7\n");
  Write("inc/more.inc", "#define ANSWER 42\n");
  Write("src/Main.asm",
        "#include \"regs.inc\"\n"
        "CODE .section at 20H 'code'\n"
        "     SZ SIGN\n"
        "     MOV A, ANSWER\n");
  // regs.inc is not beside src/Main.asm, so it comes from the project folder; its "inc\bits.inc"
  // becomes inc/bits.inc, whose "more.inc" is found next to it in inc/. ANSWER 42 is 2AH, hence
  // 102AH.
  const fw::stBuildResult result = Build({"src/Main.asm"});
  ASSERT_TRUE(result.Ok()) << result.Report();
  EXPECT_EQ(Hex(result.program.rom[0x20]), Hex(0x5705));
  EXPECT_EQ(Hex(result.program.rom[0x21]), Hex(0x102A));
  // sourceOfWord names files relative to the project folder, with the line in that file.
  EXPECT_EQ(result.program.sourceOfWord[0x20].file, "src/Main.asm");
  EXPECT_EQ(result.program.sourceOfWord[0x21].line, 4);

  // An error in an included file names that file, by one path however it is reached, once.
  Write("inc/more.inc", "#define ANSWER 42\nHALT_NOW\n");
  Write("src/Other.asm", "#include \"../regs.inc\"\n");
  const fw::stBuildResult twice = Build({"src/Main.asm", "src/Other.asm"});
  // src/Other.asm reaches regs.inc as "../regs.inc" while Main.asm gets it from the project
  // folder; both come to one path, so the HALT_NOW error appears once, under inc/more.inc.
  EXPECT_EQ(twice.Report(), "inc/more.inc:2: unknown mnemonic or directive: HALT_NOW\n");
}

TEST_F(AssemblerTest, LinesTakeTabsCrLfAndLabelsWithOrWithoutColon) {
  Write("Main.asm",
        "DATA\t.section 'data'\r\n"
        "VALUE\tDB\t?\r\n"
        "Code\t.Section\t'CODE'\r\n"
        "START:\tMOV\tA,VALUE\t; a comment\r\n"
        "LOOP:\r\n"
        "SUB1\tPROC\r\n"
        "\tJMP\tLOOP\r\n"
        "sub1\tENDP\r\n"
        "WORDS\tDC\tSUB1, 0FFFFH\r\n"
        "\tEND\r\n"
        "this line is after the end\r\n");
  const fw::stBuildResult result = Build({"Main.asm"});
  ASSERT_TRUE(result.Ok()) << result.Report();
  const auto& rom = result.program.rom;
  // Neither section has an "at": VALUE lands at 40H and the code at 10H. START is at 10H, LOOP and
  // SUB1 at 11H where "JMP LOOP" sits, and WORDS at 12H holds SUB1 (0011H) and 0FFFFH. The line
  // after END is not read, and "sub1 ENDP" matches SUB1 because names are upper-cased.
  EXPECT_EQ(Hex(rom[0x10]), Hex(0x8040));
  EXPECT_EQ(Hex(rom[0x11]), Hex(0x2011));
  EXPECT_EQ(Hex(rom[0x12]), Hex(0x0011));
  EXPECT_EQ(Hex(rom[0x13]), Hex(0xFFFF));
  EXPECT_EQ(result.program.programLabels.at("MAIN:SUB1"), 0x11);
  EXPECT_EQ(result.program.programLabels.at("MAIN:WORDS"), 0x12);
  EXPECT_EQ(result.program.dataAddresses.at("MAIN:VALUE"), 0x40);
  EXPECT_EQ(result.program.sourceOfWord[0x11].line, 7);
  // 14H follows the last DC word and was never programmed, so it has no source line.
  EXPECT_TRUE(result.program.sourceOfWord[0x14].file.empty());
}

TEST_F(AssemblerTest, SectionsArePlacedAtTheirAddressOrInTheFirstFreeSpaceInSourceOrder) {
  Write("One.asm",
        "BUF_SIZE EQU 4\n"
        "VECTOR  .section at 0 'code'\n"
        "        JMP A_START\n"
        "HOLE    .section at 13H 'code'\n"
        "        NOP\n"
        "CODE    .section 'code'\n"
        "A_START: NOP\n"
        "        NOP\n"
        "        NOP\n"
        "VARS    .section 'data'\n"
        "V1      DB ?\n"
        "BUF     DB BUF_SIZE DUP (?)\n"
        "V2      DB ?\n"
        "CODE    .section 'code'\n"  // CODE goes on: 4 words in one piece
        "        RET\n"
        "FIXED   .section at 70H 'data'\n"
        "F1      DB 2 DUP (?)\n");
  Write("Two.asm",
        "CODE    .section 'code'\n"
        "B_START: NOP\n"
        "VARS    .section 'data'\n"
        "W1      DB ?\n");
  const fw::stBuildResult result = Build({"One.asm", "Two.asm"});
  ASSERT_TRUE(result.Ok()) << result.Report();
  const auto& labels = result.program.programLabels;
  const auto& data = result.program.dataAddresses;
  // One's CODE grows to 4 words (three NOPs, then the RET after VARS); the gap 10H..12H below HOLE
  // at 13H holds only 3, so it goes to 14H..17H with RET at 17H, and Two's one-word CODE then
  // fills 10H.
  EXPECT_EQ(labels.at("ONE:A_START"), 0x14);  // 4 words do not fit 10H..12H
  EXPECT_EQ(labels.at("TWO:B_START"), 0x10);  // the first free word
  EXPECT_EQ(Hex(result.program.rom[0x17]), Hex(0x0003));
  // Data sections follow in source order from 40H: V1 40H, BUF's 4 bytes 41H..44H, V2 45H, then
  // Two's W1 46H; FIXED keeps its own 70H.
  EXPECT_EQ(data.at("ONE:V1"), 0x40);
  EXPECT_EQ(data.at("ONE:BUF"), 0x41);
  EXPECT_EQ(data.at("ONE:V2"), 0x45);
  EXPECT_EQ(data.at("TWO:W1"), 0x46);
  EXPECT_EQ(data.at("ONE:F1"), 0x70);
  // Seven sections: VECTOR, HOLE, CODE, VARS and FIXED of One (CODE once though opened twice),
  // then CODE and VARS of Two; index 2 is One's CODE.
  ASSERT_EQ(result.program.sections.size(), 7u);
  const fw::stPlacedSection& code = result.program.sections[2];
  EXPECT_EQ(code.module, "ONE");
  EXPECT_EQ(code.name, "CODE");
  EXPECT_EQ(code.size, 4);
  EXPECT_EQ(code.address, 0x14);
}

TEST_F(AssemblerTest, ModulesShareOnlyWhatIsPublic) {
  Write("Main.asm",
        "        PUBLIC START\n"
        "        EXTERN WORK : near, LEVEL : byte, READY : bit, LIMIT : near\n"
        "RESET   .section at 0 'code'\n"
        "        JMP START\n"
        "CODE    .section 'code'\n"
        "START:  CALL WORK\n"
        "        MOV A, LEVEL\n"
        "        SNZ READY\n"
        "        MOV A, LIMIT\n"
        "HELPER: RET\n");
  Write("Work.asm",
        "        PUBLIC WORK, LEVEL, READY, LIMIT\n"
        "LIMIT   EQU 20\n"
        "STATE   .section 'data'\n"
        "LEVEL   DB ?\n"
        "FLAGS   DB ?\n"
        "READY   EQU FLAGS.1\n"
        "CODE    .section 'code'\n"
        "WORK    PROC\n"
        "HELPER: RET\n"  // a local name both modules have
        "WORK    ENDP\n");
  const fw::stBuildResult result = Build({"Main.asm", "Work.asm"}, "start");
  ASSERT_TRUE(result.Ok()) << result.Report();
  const auto& rom = result.program.rom;
  // Main's CODE fills 10H..14H (START to HELPER), so Work's CODE, holding WORK and its HELPER,
  // starts at 15H and CALL WORK is 3015H. LEVEL is Work's first data byte 40H and READY is FLAGS.1
  // = [41H].1, hence 5941H; LIMIT, declared near but an EQU of 20, encodes as the immediate 1014H.
  EXPECT_EQ(Hex(rom[0x00]), Hex(0x2010));
  EXPECT_EQ(Hex(rom[0x10]), Hex(0x3015));
  EXPECT_EQ(Hex(rom[0x11]), Hex(0x8040));
  EXPECT_EQ(Hex(rom[0x12]), Hex(0x5941));
  EXPECT_EQ(Hex(rom[0x13]), Hex(0x1014));
  // The entry was given as "start" and still finds START.
  EXPECT_EQ(result.program.entry, 0x10);
  EXPECT_EQ(result.program.programLabels.at("START"), 0x10);
  EXPECT_EQ(result.program.programLabels.at("MAIN:HELPER"), 0x14);
  EXPECT_EQ(result.program.programLabels.at("WORK:HELPER"), 0x15);
  // HELPER is public in neither module, so it appears only under the module-qualified keys.
  EXPECT_EQ(result.program.programLabels.count("HELPER"), 0u);
  EXPECT_EQ(result.program.dataAddresses.at("LEVEL"), 0x40);
}

struct stErrorCase {
  const char* body;     // after the prelude; the error is on its last line
  const char* message;  // a part of the message
};

TEST_F(AssemblerTest, ErrorsNameTheirFileLineAndWhat) {
  const stErrorCase cases[] = {
      {"JMP NOWHERE", "NOWHERE is not defined"},
      {"X: NOP\nX: NOP", "X is defined twice (first at Main.asm:9)"},
      {"COUNT EQU 3", "COUNT is defined twice (first at Main.asm:6)"},
      {"IF KEYPAD_TYPE == 1", "IF condition: a number defined above is needed here, not KEYPAD_TYPE"},
      {"IF [40H]", "IF condition: a number is needed, not a data address"},
      {"IF 1 ==", "syntax error: an operand is missing"},
      {"IF", "IF needs a condition"},
      {"IFDEF 1", "IFDEF needs one name"},
      {"IF 1", "IF without ENDIF"},
      {"IF 1\nELSE\nELSE", "a second ELSE for the IF at Main.asm:9"},
      {"IF 1\nENDIF 3", "syntax error: unexpected 3"},
      {"ELSE", "ELSE without IF"},
      {"ENDIF", "ENDIF without IF"},
      {"LABEL: IF 1", "unknown mnemonic or directive: IF"},
      {"LOOP NOP", "(a label needs a colon before an instruction)"},
      {"SNZ COUNT", "wrong kind of operand: SNZ takes a bit, not a data address"},
      {"INC 5", "wrong kind of operand: INC takes a data address, not a number"},
      {"JMP COUNT", "wrong kind of operand: JMP takes a program address, not a data address"},
      {"MOV A, ACC.7", "wrong kind of operand: MOV takes a number or a data address after A, not a bit"},
      {"MOV 5, A", "wrong kind of operand: MOV takes a data address before A, not a number"},
      {"ADDM A, 3", "wrong kind of operand: ADDM takes a data address after A, not a number"},
      {"DC COUNT", "wrong kind of operand: DC takes a number, not a data address"},
      {"SET 5.1", "wrong kind of value: . takes a data address before it, not a number"},
      {"MOV A, COUNT * 2", "wrong kind of value: * takes numbers, not a data address"},
      {"MOV A, 256", "value out of range: 256 is not an 8-bit operand (-128..255)"},
      {"MOV A, -129", "value out of range: -129 is not an 8-bit operand"},
      {"SET COUNT.8", "value out of range: bit number 8 is not 0..7"},
      {"JMP 1000H", "value out of range: program address 1000H is not 000H..0FFFH"},
      {"DC 10000H", "value out of range: DC value 10000H is not 0..0FFFFH"},
      {"DC -1", "value out of range: DC value -1"},
      {"MOV A, [100H]", "value out of range: data address 100H is not 00H..0FFH"},
      {"CLR [COUNT + 0C0H].1", "value out of range: data address 100H"},
      {"MOV A, 1 / 0", "division by zero"},
      {"MOV A", "operands do not fit MOV (MOV A,x | MOV A,[m] | MOV [m],A)"},
      {"CLR A", "operands do not fit CLR"},
      {"MOV A, 12G", "not a number: 12G"},
      {"MOV A, (1 + 2", "syntax error: ) is missing"},
      {"NOP 3", "operands do not fit NOP"},
      {"#define X 1\n#define X 2", "#define X is defined again with another text (first at Main.asm:9)"},
      {"#if X", "unknown preprocessor line #IF"},
      {"#include \"missing.inc\"", "cannot read include file \"missing.inc\""},
      {"#include missing.inc", "#include needs a file name in double quotes"},
      {"P1 PROC\nP2 ENDP", "ENDP P2 does not close PROC P1"},
      {"P1 ENDP", "ENDP P1 without PROC"},
      {"P1 PROC", "PROC P1 has no ENDP"},
      {"PUBLIC HIDDEN", "HIDDEN is not defined"},
      {"A1 EQU A1 + 1", "A1 is defined through itself"},
      {"NOP:", "NOP is a reserved word"},
      {"DB ?", "DB outside a data section"},
      {"DATA2 .section 'data'\nNOP", "NOP outside a code section"},
      {"DATA2 .section 'data'\nDC 1", "DC outside a code section"},
      {"DATA2 .section 'data'\nDB LATER DUP (?)",
       "DUP count: a number defined above is needed here, not LATER"},
      {"DATA2 .section 'data'\nDB 1", "DB reserves bytes: DB ? or DB n DUP (?)"},
      {"CODE .section 'data'", "section CODE was 'code' at Main.asm:8"},
      {"S .section 'text'", ".section type 'text' is not 'code' or 'data'"},
      {"EXTERN THING : word", "type WORD is not near, byte or bit"},
      {"EXTERN ELSEWHERE : near\nCALL ELSEWHERE",
       "ELSEWHERE is not defined (EXTERN, and public in no module)"},
  };
  for (const stErrorCase& c : cases) {
    const std::string body = c.body;
    const int line = kPreludeLines + 1 + static_cast<int>(std::count(body.begin(), body.end(), '\n'));
    const fw::stBuildResult result = BuildBody(body + "\n");
    ASSERT_FALSE(result.Ok()) << body;
    // Only the first error is checked; a case may report more after it.
    const fw::stBuildMessage& error = result.errors.front();
    EXPECT_EQ(error.file, "Main.asm") << body;
    EXPECT_EQ(error.line, line) << body << "\n" << result.Report();
    EXPECT_NE(error.text.find(c.message), std::string::npos) << body << "\n" << result.Report();
  }
}

TEST_F(AssemblerTest, TheLinkerReportsSectionsThatOverlapOrLieOutsideTheMemory) {
  const struct {
    const char* body;
    int line;  // after the prelude
    const char* message;
  } cases[] = {
      {"NOP\nT .section at 100H 'code'\nNOP", 2,
       "sections CODE (Main.asm) and T (Main.asm) overlap at 0100H"},
      {"T .section at 3FFH 'code'\nNOP\nNOP", 1,
       "section T (2 words at 03FFH) lies outside the ROM (0000H..03FFH)"},
      {"T .section at 7FH 'data'\nDB 2 DUP (?)", 1,
       "section T (2 bytes at 07FH) lies outside bank 0's RAM (040H..07FH)"},
      {"T .section at 20H 'data'\nDB ?", 1, "section T (1 byte at 020H) lies outside bank 0's RAM"},
      {"V .section 'data'\nDB 63 DUP (?)", 1, "RAM overflow: section V (63 bytes) does not fit"},
  };
  // The prelude already holds CODE at 100H and VARS at 40H..41H: a second section at 100H overlaps
  // CODE, and 63 bytes need more room than the 62 of 42H..7FH.
  for (const auto& c : cases) {
    const std::string body = c.body;
    const fw::stBuildResult result = BuildBody(body + "\n");
    ASSERT_FALSE(result.Ok()) << body;
    // Lines count from after the prelude, so 1 is Main.asm:9, the failing section's line.
    EXPECT_EQ(result.errors.front().line, kPreludeLines + c.line) << body << "\n" << result.Report();
    EXPECT_NE(result.errors.front().text.find(c.message), std::string::npos) << body << "\n"
                                                                             << result.Report();
  }

  std::string big = "BIG .section 'code'\n";
  // The code area from 10H to 3FFH holds 1008 words; 1024 - 16 + 1 = 1009 NOPs is one too many.
  for (int i = 0; i < 1024 - 0x10 + 1; ++i) big += "NOP\n";
  Write("Big.asm", big);
  const fw::stBuildResult overflow = Build({"Big.asm"});
  ASSERT_EQ(overflow.errors.size(), 1u) << overflow.Report();
  // The overflow is reported once, on the section's own line.
  EXPECT_EQ(overflow.Report(), "Big.asm:1: ROM overflow: section BIG (1009 words) does not fit\n");
}

TEST_F(AssemblerTest, TheLinkerReportsClashesBetweenModules) {
  Write("One.asm",
        "PUBLIC SHARED, VALUE\n"
        "C .section at 20H 'code'\n"
        "SHARED: NOP\n"
        "VALUE: NOP\n");
  Write("Two.asm",
        "PUBLIC SHARED\n"
        "EXTERN VALUE : byte\n"
        "C .section at 21H 'code'\n"
        "SHARED: MOV A, VALUE\n");
  const fw::stBuildResult result = Build({"One.asm", "Two.asm"}, "NOWHERE");
  // Compared whole, so text and order are fixed: One's C covers 20H..21H and Two's starts at 21H;
  // VALUE is declared a byte but One makes it a program label; the entry error has no file or
  // line.
  EXPECT_EQ(result.Report(),
            "Two.asm:1: SHARED is defined twice: public in ONE (One.asm:1) and in TWO\n"
            "Two.asm:3: sections C (One.asm) and C (Two.asm) overlap at 0021H\n"
            "Two.asm:2: wrong kind of value: EXTERN VALUE : byte, but ONE makes it a program address\n"
            "entry NOWHERE is not defined (it must be a public program label)\n");
}

TEST_F(AssemblerTest, AProjectFileNamesTheChipTheEntryAndTheSourcesInOrder) {
  Write("Remote.prj",
        "; Build list\r\n"
        "[Project]\r\n"
        "Chip=QK21A0510\r\n"
        "Entry=START\r\n"
        "[Sources]\r\n"
        "1=Second.asm\r\n"
        "0=First.asm\r\n");
  Write("First.asm",
        "PUBLIC START\n"
        "RESET .section at 0 'code'\n"
        "      JMP START\n"
        "CODE  .section 'code'\n"
        "START: HALT\n");
  // Only ReadWholeFile's case-blind fallback finds "second.ASM" for "Second.asm" on a file system
  // that tells case apart.
  Write("second.ASM", "CODE .section 'code'\nNEXT: NOP\n");  // found whatever the case of its name
  // The [Sources] keys are written 1 then 0 but taken in the order of n, so First.asm comes first:
  // START at 10H holds HALT (0002H), Second's NEXT follows at 11H, and 12H is unprogrammed.
  const fw::stBuildResult result = fw::BuildProject(Folder());
  ASSERT_TRUE(result.Ok()) << result.Report();
  EXPECT_EQ(result.program.chip, "QK21A0510");
  // The ROM size, 1024 words, comes from the chip's description.
  EXPECT_EQ(result.program.rom.size(), 1024u);
  EXPECT_EQ(result.program.entry, 0x10);
  EXPECT_EQ(result.program.programLabels.at("SECOND:NEXT"), 0x11);
  EXPECT_EQ(Hex(result.program.rom[0x10]), Hex(0x0002));
  EXPECT_EQ(Hex(result.program.rom[0x12]), Hex(0xFFFF));
}

TEST_F(AssemblerTest, ProjectErrorsPointAtTheProjectFile) {
  const struct {
    const char* project;
    const char* report;
  } cases[] = {
      {"[Project]\nChip=QK99Z\nEntry=START\n[Sources]\n0=Main.asm\n",
       "Remote.prj:2: chip QK99Z has no description"},
      {"[Project]\nChip=QK21A0510\nEntry=START\n[Sources]\n0=Main.asm\n1=Gone.asm\n",
       "Remote.prj:6: cannot read source file Gone.asm\n"},
      {"[Project]\nChip=QK21A0510\nEntry=LOCAL\n[Sources]\n0=Main.asm\n",
       "Remote.prj:3: entry LOCAL is not defined (it must be a public program label)\n"},
      {"[Project]\nChip=QK21A0510\nEntry=VAR\n[Sources]\n0=Main.asm\n",
       "Remote.prj:3: entry VAR is not a program label\n"},
      {"[Project]\nChip=QK21A0510\n[Sources]\n0=Main.asm\n", "Remote.prj: no [Project] Entry=\n"},
  };
  // LOCAL is a label but not public and VAR is public but a data label, so each entry case fails
  // for its own reason.
  Write("Main.asm",
        "PUBLIC START, VAR\n"
        "C .section 'code'\n"
        "START: NOP\n"
        "LOCAL: NOP\n"
        "D .section 'data'\n"
        "VAR DB ?\n");
  for (const auto& c : cases) {
    Write("Remote.prj", c.project);
    const fw::stBuildResult result = fw::BuildProject(Folder());
    // rfind from position 0 only matches at the start, so each report must begin with the expected
    // text; cases without a final newline let more text follow.
    EXPECT_EQ(result.Report().rfind(c.report, 0), 0u) << result.Report();
  }
}

}  // namespace
