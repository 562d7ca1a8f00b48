// Every general remote's output folder, made as the Output command makes it,
// assembles and links: every chip and package, every standard protocol and the
// user-defined one, every keypad with one key line and with the most, the key
// LED on and off (and on a step keypad's first line), the REM pin and the
// REMDRV driver. The firmware's own table reads give back every word of the
// key-command table and the SEND_BITS table. Each chip's folder of each
// protocol is made once more as conditional code (its keypad, extent and LED
// turning with the protocol): the assembler decides the conditions the program
// leaves in and builds the generated folder's image.
#include "Assembler.h"
#include "Combinations.h"
#include "FirmwareRun.h"
#include "GeneralOutput.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The words of a table file's DC lines, in order ("045H", "08H"; a comment
// after ";" is not read).
std::vector<int> TableWords(const fs::path& path) {
  std::ifstream in(path);
  std::vector<int> words;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("DC", 0) != 0) continue;
    line = line.substr(2, line.find(';') == std::string::npos ? std::string::npos : line.find(';') - 2);
    std::stringstream items(line);
    for (std::string item; std::getline(items, item, ',');) {
      const auto first = item.find_first_not_of(" \t");
      const auto last = item.find_last_not_of(" \tHh\r");
      words.push_back(std::stoi(item.substr(first, last - first + 1), nullptr, 16));
    }
  }
  return words;
}

struct stVariant {
  fw::Keypad keypad;
  fw::Extent extent;
  bool led;
  bool remDrv;
  bool ledOnFirstLine = false;  // the step keypad's first line is the LED's pin too
};

std::vector<stVariant> VariantsOf(const fw::stPackageOffer& offer) {
  const std::vector<fw::Keypad> keypads =
      offer.touch ? std::vector<fw::Keypad>{fw::Keypad::Touch}
                  : std::vector<fw::Keypad>{fw::Keypad::Step, fw::Keypad::Matrix, fw::Keypad::MatrixWithVss};
  std::vector<stVariant> out;
  for (fw::Keypad keypad : keypads)
    for (fw::Extent extent : {fw::Extent::One, fw::Extent::Most})
      for (bool led : {false, true})
        for (bool remDrv : {true, false}) out.push_back({keypad, extent, led, remDrv});
  if (!offer.touch) out.push_back({fw::Keypad::Step, fw::Extent::Most, true, offer.remDrvDefault, true});
  return out;
}

fw::stGeneralRemote RemoteOf(const fw::stPackageOffer& offer, const stVariant& variant) {
  if (!variant.ledOnFirstLine) return fw::RemoteOn(offer, variant.keypad, variant.extent, variant.led);
  fw::stGeneralRemote remote = fw::RemoteOn(offer, variant.keypad, variant.extent);
  remote.led = true;
  remote.ledPin = remote.lines.front();
  return remote;
}

std::string Describe(const fw::stGeneralRemote& remote, const stVariant& variant) {
  static const char* const kKeypads[] = {"step", "matrix", "matrix+VSS", "touch"};
  std::ostringstream out;
  out << remote.chip << " " << remote.package << " " << remote.protocol << " "
      << kKeypads[static_cast<int>(variant.keypad)]
      << (variant.extent == fw::Extent::One ? " one line" : " most lines")
      << (variant.ledOnFirstLine ? " LED on line 0"
          : variant.led          ? " LED"
                                 : "")
      << (variant.remDrv ? " REMDRV" : " REM");
  return out.str();
}

// Whether the folder of variant `variant` (of `variants`) and protocol
// `protocol` is made as conditional code too: one variant a protocol, the
// keypad, extent and LED (the variants' pairs of drivers) in turn.
bool MadeAsConditionalCode(std::size_t variant, std::size_t variants, std::size_t protocol) {
  const std::size_t pairs = variants / 2;
  return variant == 2 * (protocol % pairs) + (protocol / pairs) % 2;
}

// The remote's folder as conditional code builds the generated folder's image.
void ExpectTheGeneratedImage(fw::stGeneralRemote remote, const fw::stBuildResult& generated,
                             const std::string& folder, const std::string& where) {
  ASSERT_EQ(generated.conditions, 0) << where << ": generated code keeps conditions";
  remote.codeType = 1;
  remote.name += "_conditional";
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, folder);
  ASSERT_TRUE(made.ok) << where << ", conditional code: " << made.message;
  const fw::stBuildResult result = fw::BuildProject(made.folder);
  ASSERT_TRUE(result.Ok()) << where << ", conditional code (" << made.folder << "):\n" << result.Report();
  EXPECT_GT(result.conditions, 0) << where << ": conditional code without conditions";
  EXPECT_EQ(fw::FirstDifference(result.program, generated.program), "")
      << where << ", conditional code (" << made.folder << ") against the generated code";
  if (!getenv("OLV_KEEP_OUTPUTS")) fs::remove_all(made.folder);
}

class GeneralOutputsOfChip : public ::testing::TestWithParam<std::string> {
 protected:
  testsupport::TempDir dir;
};

TEST_P(GeneralOutputsOfChip, AssembleLinkAndReadTheirTablesBack) {
  std::vector<std::pair<std::string, int>> protocols;  // name, command bits
  for (const fw::stStandardProtocol& protocol : fw::StandardProtocols())
    protocols.emplace_back(protocol.name, protocol.commandBits);
  protocols.emplace_back("USER_DEF", 8);
  int built = 0;
  for (fw::stPackageOffer offer : fw::GeneralPackageOffers()) {
    if (offer.chip != GetParam()) continue;
    const std::vector<stVariant> variants = VariantsOf(offer);
    for (std::size_t v = 0; v < variants.size(); ++v) {
      const stVariant& variant = variants[v];
      offer.remDrvDefault = variant.remDrv;
      fw::stGeneralRemote remote = RemoteOf(offer, variant);
      for (std::size_t p = 0; p < protocols.size(); ++p) {
        const auto& [protocol, commandBits] = protocols[p];
        remote.protocol = protocol;
        remote.codes = fw::DistinctCodes(fw::KeyCount(remote), commandBits);
        remote.name = "R" + std::to_string(built++);
        const std::string where = Describe(remote, variant);
        const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, dir.Path().ToStdString());
        ASSERT_TRUE(made.ok) << where << ": " << made.message;
        const fw::stBuildResult result = fw::BuildProject(made.folder);
        ASSERT_TRUE(result.Ok()) << where << " (" << made.folder << "):\n" << result.Report();

        fw::CFirmwareRun run(result.program);
        const std::vector<int> table = TableWords(fs::path(made.folder) / "Table.ASM");
        for (std::size_t key = 0; key < table.size(); ++key)
          ASSERT_EQ(run.Call("KEY_CODE_OF", static_cast<std::uint8_t>(key)), table[key])
              << where << " (" << made.folder << "): entry " << key << " of the key-command table, word "
              << std::hex << std::uppercase << run.Label("KEY_COMMAND_TABLE") + key << "H";
        if (protocol == "USER_DEF") {
          const std::vector<int> bits = TableWords(fs::path(made.folder) / "IR_SendBits.asm");
          for (std::size_t field = 0; field < bits.size(); ++field)
            ASSERT_EQ(run.Call("FIELD_BITS_OF", static_cast<std::uint8_t>(field)), bits[field])
                << where << " (" << made.folder << "): entry " << field << " of the SEND_BITS table, word "
                << std::hex << std::uppercase << run.Label("SEND_BITS_BITCOUNT") + field << "H";
        }
        if (MadeAsConditionalCode(v, variants.size(), p)) {
          ExpectTheGeneratedImage(remote, result, dir.Path().ToStdString(), where);
          if (HasFatalFailure()) return;
        }
        if (!getenv("OLV_KEEP_OUTPUTS")) fs::remove_all(made.folder);
      }
    }
  }
  EXPECT_GT(built, 0) << "no package of " << GetParam();
  if (getenv("OLV_KEEP_OUTPUTS")) fs::rename(dir.Path().ToStdString(), getenv("OLV_KEEP_OUTPUTS"));
}

std::vector<std::string> GeneralChips() {
  std::vector<std::string> chips;
  for (const fw::stPackageOffer& offer : fw::GeneralPackageOffers())
    if (chips.empty() || chips.back() != offer.chip) chips.push_back(offer.chip);
  return chips;
}

INSTANTIATE_TEST_SUITE_P(Install, GeneralOutputsOfChip, ::testing::ValuesIn(GeneralChips()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
