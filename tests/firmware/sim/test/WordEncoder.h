// The words of each instruction, from the encoding table of
// docs/chip-reference.md, and a ROM image put together from them: the tests'
// stand-in for the assembler.
#pragma once

#include <cstdint>
#include <vector>

namespace fwtest {

namespace enc {

// Control.
inline std::uint16_t Nop() { return 0x0000; }
inline std::uint16_t ClrWdt() { return 0x0001; }
inline std::uint16_t Halt() { return 0x0002; }
inline std::uint16_t Ret() { return 0x0003; }
inline std::uint16_t Reti() { return 0x0004; }

// A and an immediate (x: -128..255).
std::uint16_t Immediate(int field, int x);
// Fields 0 to 8 sit in bits 8..11 over 1000H, so these words fill 1000H..18FFH. For example,
// AddAx(5) = 1000H | 100H | 05H = 1105H, and MovAx(-1) = MovAx(255) = 10FFH.
inline std::uint16_t MovAx(int x) { return Immediate(0, x); }
inline std::uint16_t AddAx(int x) { return Immediate(1, x); }
inline std::uint16_t AdcAx(int x) { return Immediate(2, x); }
inline std::uint16_t SubAx(int x) { return Immediate(3, x); }
inline std::uint16_t SbcAx(int x) { return Immediate(4, x); }
inline std::uint16_t AndAx(int x) { return Immediate(5, x); }
inline std::uint16_t OrAx(int x) { return Immediate(6, x); }
inline std::uint16_t XorAx(int x) { return Immediate(7, x); }
inline std::uint16_t RetAx(int x) { return Immediate(8, x); }

// Branches.
inline std::uint16_t Jmp(int address) { return static_cast<std::uint16_t>(0x2000 | (address & 0x0FFF)); }
inline std::uint16_t Call(int address) { return static_cast<std::uint16_t>(0x3000 | (address & 0x0FFF)); }

// Bit operations on [m].i.
std::uint16_t BitOp(int field, int m, int bit);
// The field goes to bits 11..12 over 4000H and the bit to bits 8..10, filling 4000H..5FFFH. For
// example, SnzBit(0x40, 0) = 4000H | 1800H | 40H = 5840H.
inline std::uint16_t SetBit(int m, int bit) { return BitOp(0, m, bit); }
inline std::uint16_t ClrBit(int m, int bit) { return BitOp(1, m, bit); }
inline std::uint16_t SzBit(int m, int bit) { return BitOp(2, m, bit); }
inline std::uint16_t SnzBit(int m, int bit) { return BitOp(3, m, bit); }

// Memory operations on [m].
std::uint16_t Memory(int field, int m);
// Fields 0 to 42 in bits 8..15 over 8000H give 8000H..AAFFH. For example, Daa(0x40) = 8000H |
// 2A00H | 40H = AA40H.
inline std::uint16_t MovAm(int m) { return Memory(0, m); }  // MOV A,[m]
inline std::uint16_t MovMa(int m) { return Memory(1, m); }  // MOV [m],A
inline std::uint16_t AddAm(int m) { return Memory(2, m); }
inline std::uint16_t AddmAm(int m) { return Memory(3, m); }
inline std::uint16_t AdcAm(int m) { return Memory(4, m); }
inline std::uint16_t AdcmAm(int m) { return Memory(5, m); }
inline std::uint16_t SubAm(int m) { return Memory(6, m); }
inline std::uint16_t SubmAm(int m) { return Memory(7, m); }
inline std::uint16_t SbcAm(int m) { return Memory(8, m); }
inline std::uint16_t SbcmAm(int m) { return Memory(9, m); }
inline std::uint16_t AndAm(int m) { return Memory(10, m); }
inline std::uint16_t AndmAm(int m) { return Memory(11, m); }
inline std::uint16_t OrAm(int m) { return Memory(12, m); }
inline std::uint16_t OrmAm(int m) { return Memory(13, m); }
inline std::uint16_t XorAm(int m) { return Memory(14, m); }
inline std::uint16_t XormAm(int m) { return Memory(15, m); }
inline std::uint16_t Cpl(int m) { return Memory(16, m); }
inline std::uint16_t Cpla(int m) { return Memory(17, m); }
inline std::uint16_t Inc(int m) { return Memory(18, m); }
inline std::uint16_t Inca(int m) { return Memory(19, m); }
inline std::uint16_t Dec(int m) { return Memory(20, m); }
inline std::uint16_t Deca(int m) { return Memory(21, m); }
inline std::uint16_t Rr(int m) { return Memory(22, m); }
inline std::uint16_t Rra(int m) { return Memory(23, m); }
inline std::uint16_t Rrc(int m) { return Memory(24, m); }
inline std::uint16_t Rrca(int m) { return Memory(25, m); }
inline std::uint16_t Rl(int m) { return Memory(26, m); }
inline std::uint16_t Rla(int m) { return Memory(27, m); }
inline std::uint16_t Rlc(int m) { return Memory(28, m); }
inline std::uint16_t Rlca(int m) { return Memory(29, m); }
inline std::uint16_t Swap(int m) { return Memory(30, m); }
inline std::uint16_t Swapa(int m) { return Memory(31, m); }
inline std::uint16_t Clr(int m) { return Memory(32, m); }
inline std::uint16_t Set(int m) { return Memory(33, m); }
inline std::uint16_t Sz(int m) { return Memory(34, m); }
inline std::uint16_t Sza(int m) { return Memory(35, m); }
inline std::uint16_t Siz(int m) { return Memory(36, m); }
inline std::uint16_t Siza(int m) { return Memory(37, m); }
inline std::uint16_t Sdz(int m) { return Memory(38, m); }
inline std::uint16_t Sdza(int m) { return Memory(39, m); }
inline std::uint16_t Tabrdc(int m) { return Memory(40, m); }
inline std::uint16_t Tabrdl(int m) { return Memory(41, m); }
inline std::uint16_t Daa(int m) { return Memory(42, m); }

}  // namespace enc

// A ROM image, unprogrammed words FFFFH, written word after word from a place:
//   CRomImage rom(1024);
//   rom.At(0) << enc::Jmp(0x10);
//   rom.At(0x10) << enc::MovAx(5) << enc::Halt();
class CRomImage {
 public:
  // Every word starts at FFFFH and the place at 0; the argument counts words, not bytes.
  explicit CRomImage(int words) : m_words(static_cast<std::size_t>(words), 0xFFFF) {}
  // Only moves the place; nothing is checked until a word is written there.
  CRomImage& At(int address) {
    m_here = address;
    return *this;
  }
  CRomImage& operator<<(std::uint16_t word) {
    // at() throws std::out_of_range for a place past the end, and a negative place fails too,
    // since its size_t cast is huge. The increment is evaluated before at() runs, so the place has
    // moved even when at() throws.
    m_words.at(static_cast<std::size_t>(m_here++)) = word;
    return *this;
  }
  CRomImage& operator<<(const std::vector<std::uint16_t>& words) {
    // Writes in order, so the place moves by words.size(); an empty vector leaves it where it was.
    for (std::uint16_t word : words) *this << word;
    return *this;
  }
  // Words [first, last] set to `word`; the place moves past them.
  CRomImage& Fill(int first, int last, std::uint16_t word) {
    // The place is set to first before the loop, so Fill(0x10, 0x1F, w) writes 16 words and leaves
    // Here() at 20H. With last < first nothing is written, but the place still moves to first.
    for (m_here = first; m_here <= last;) *this << word;
    return *this;
  }
  // Read after a run of << to learn the address of the next word, such as the start of a loop.
  int Here() const { return m_here; }
  const std::vector<std::uint16_t>& Words() const { return m_words; }

 private:
  // Indexed by word address; its size is the constructor's count and stays that way.
  std::vector<std::uint16_t> m_words;
  int m_here = 0;
};

}  // namespace fwtest
