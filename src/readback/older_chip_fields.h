// The image fields that the decoders of chip ids 4, 6 and 10 (PWM-mode candidates) and 7, 9
// and 11 (slot-mode candidates) read, with the rules that differ between those decoders.
#pragma once

#include <cstdint>

namespace lp {

// Row-decoder type groups that many rules of these decoders test.
enum class RowGroup : uint8_t {
  kNone,  // no type
  kA,     // 6, 7, 8, 21, 22, 24, 25
  kB,     // group A and 10, 11
  kC,     // group B and 2
};
bool InRowGroup(RowGroup group, uint32_t rowType);

// The value a stored byte of 0 takes: one for row type 2, one for the types of a group, one
// for every other type.
struct ZeroByteDefault {
  uint32_t type2;
  RowGroup group;
  uint32_t groupValue;
  uint32_t others;
};
uint32_t ZeroByteValue(const ZeroByteDefault& d, uint32_t rowType);

// How the shift-bits byte (word 1005 bits 0..7) splits into nShiftBits and nModeVariant.
enum class ShiftBitsRule : uint8_t {
  kAsStored,  // the byte itself; the variant is not touched
  k9930,      // variant = byte / 16 - k(m_n9930Mode), bits = byte mod 16
  kMod10,     // byte mod 10 of 4 or more: variant = byte / 10, bits = byte mod 10
  kDiv10,     // variant = byte / 10, bits = byte mod 10
  k14,        // 14 or more: bits = byte mod 10 with variant 1
};

// What a decoder decides for the fields whose rule is its own.
struct OlderChipRules {
  uint32_t totalLineDefault;  // word 982 of 0
  bool reads3D;               // word 968 into m_n3Dpara
  ShiftBitsRule shiftBits;
  ZeroByteDefault shiftBitsDefault;  // nShiftBits for a shift-bits byte of 0
  bool zeroByteClearsVariant;        // a byte of 0 also sets nModeVariant to 0
  ZeroByteDefault subFramesDefault;  // nSubFrames for word 1005 bits 8..15 of 0
};

// The decoders read the fields in three stages: before the scan fields (data phases, total
// line count), the scan fields (row-decoder type to shift-clock mode), and, once the section
// bases are set, the rest, from the colour gains to the line clocks, with the start-scan
// values read back right after the start colours.
enum class FieldStage : uint8_t { kLeading, kScan, kRemaining };

// Reads the fields of one stage in table order into the parameter state.
void ReadOlderChipFields(FieldStage stage, const OlderChipRules& rules);

// m_nQuomModePalu from word 998 bit 15.
void ReadQuomModePalu();

// m_n16to16Version: word 981 bits 6..10 when word 984 bit 15 is set (both register fields),
// else 2 when m_nQuomModePalu is 1, else word 998 bit 14 (form 1) or 1 (form 2).
enum class VersionForm : uint8_t { kQuomBit, kOne };
void Derive16to16Version(VersionForm form);

}  // namespace lp
