// The stored fields of the older column drivers with PWM-mode and slot-mode candidates: one
// table of fields in the order the decoders read them, and one loop that reads a stage of it.
#include "readback/older_chip_fields.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/start_scan.h"
#include "regfields/tail_words.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Fills the parameter state from image words by walking one constexpr table whose rows hold a
// stage, the bit ranges to join, a rule and a destination. ReadOlderChipFields picks the rows of a
// stage, Assemble joins their bits, and ReadField applies the rule, taking what differs between
// decoders from OlderChipRules. Stage order and row order both matter, because some rules use
// state that earlier rows have stored: the row type m_n9739Mode, nSclk_mode, the scan count, the
// system clock and the sub-frame count. Rows relative to IPREGADDR also need the section bases set
// first. The 16-to-16 version is derived outside the table and depends on m_nQuomModePalu.
constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Where a part of a field lives: an absolute word, or a word of the IP register block.
enum class Base : uint8_t { kWord, kIpReg };

// Bits lo..hi of the word become bits at.. of the field's value.
struct FieldPart {
  Base base;
  int32_t word;
  uint8_t lo, hi, at;
};
constexpr FieldPart W(int32_t word, uint8_t lo, uint8_t hi, uint8_t at = 0) {
  return {Base::kWord, word, lo, hi, at};
}
// Only the offset is kept here; PartBits adds IPREGADDR when the field is read. The table can
// therefore be a compile-time constant, but such a row belongs in kRemaining, where the bases are
// already set.
constexpr FieldPart Ip(int32_t offset, uint8_t lo, uint8_t hi, uint8_t at = 0) {
  return {Base::kIpReg, offset, lo, hi, at};
}

// ReadField has a case for each of these and no default, so a new rule without its own case would
// leave the target untouched.
enum class Rule : uint8_t {
  kAsStored,
  kPlusOne,          // stored value + 1
  kAtLeast3,         // the OE levels
  kOrDefault,        // 0 takes the row's fallback
  kAnySet,           // 1 when any bit of the parts is set
  kShiftLength,      // (stored value + 1) x 16
  kSignedHundredth,  // a signed 16-bit value / 100, into a double
  kDeltaK,           // value / 10000 into a double; 0 takes 0.6
  kPullVoltage,      // the second part, inverted, is bit 2 for the types 6, 7, 8, 10, 11
  kTotalLine,        // 0 takes the decoder's default
  kShiftBitsByte,    // the decoder's shift-bits rule
  kSubFrames,        // 0 takes the decoder's default
  kShiftClock,       // m_nShiftClockDiv and fre
  kLineClocks,       // 0 takes the clocks the field rate leaves per sub-frame line
  kConstant,         // always the fallback
  kStartScan,        // the start-scan values, read back once the start colours are known
};

// The clock phase uses all three. A row with a fourth part would write past the array in U, which
// the compiler rejects because the table is constexpr.
constexpr uint32_t kMaxParts = 3;

// The builders below fill at most one of the three target pointers. Except for kAsStored,
// ReadField writes through the pointer its rule expects without a null test, so a rule has to be
// paired with the builder that sets that pointer.
struct OlderChipField {
  FieldStage stage;
  Rule rule;
  FieldPart parts[kMaxParts];
  uint8_t partCount;
  uint32_t* target;
  double* realTarget;
  int32_t* signedTarget;
  // Used by kOrDefault and kConstant only; the other rules take their defaults from OlderChipRules
  // or have them built in.
  uint32_t fallback;
  bool needs3D;  // read only by the decoders that keep a 3D gap
};

constexpr OlderChipField U(FieldStage s, Rule r, std::initializer_list<FieldPart> parts,
                           uint32_t* target, uint32_t fallback = 0) {
  OlderChipField f{s, r, {}, 0, target, nullptr, nullptr, fallback, false};
  // Parts keep the order in which the row lists them. kPullVoltage depends on that, since it
  // treats the first and second part differently. An empty list leaves partCount at 0, and the
  // assembled value is then 0.
  for (const FieldPart& p : parts) f.parts[f.partCount++] = p;
  return f;
}
constexpr OlderChipField D(FieldStage s, Rule r, FieldPart part, double* target) {
  return {s, r, {part}, 1, nullptr, target, nullptr, 0, false};
}
constexpr OlderChipField I(FieldStage s, FieldPart part, int32_t* target) {
  return {s, Rule::kAsStored, {part}, 1, nullptr, nullptr, target, 0, false};
}
// These rows belong to the leading stage although the table has theirs at its end, so it is read
// after the other leading rows.
constexpr OlderChipField ThreeD(FieldPart part, uint32_t* target) {
  return {FieldStage::kLeading, Rule::kAsStored, {part}, 1, target, nullptr, nullptr, 0, true};
}

constexpr FieldStage kLead = FieldStage::kLeading;
constexpr FieldStage kScan = FieldStage::kScan;
constexpr FieldStage kRest = FieldStage::kRemaining;
// clang-format off
constexpr OlderChipField kOlderChipFields[] = {
  U(kLead, Rule::kAsStored, {W(16, 14, 15)}, &m_nDataPhaseR),
  U(kLead, Rule::kAsStored, {W(17, 0, 0)}, &m_nDataPhaseG),
  U(kLead, Rule::kTotalLine, {W(982, 0, 15)}, &m_nTotalLine),
  U(kScan, Rule::kAsStored, {W(1020, 3, 7)}, &m_n9739Mode),
  U(kScan, Rule::kAsStored, {W(986, 12, 13)}, &m_nRowMode),
  U(kScan, Rule::kAtLeast3, {W(984, 0, 3), W(986, 15, 15, 4)}, &m_nOEHiLevel),
  U(kScan, Rule::kAtLeast3, {W(983, 0, 3), W(986, 14, 14, 4)}, &m_nOELoLevel),
  U(kScan, Rule::kPlusOne, {W(9, 8, 13)}, &m_nScanNum),
  // Word 6 is IPREGADDR + 2 of these chips; the bases are set only after this stage.
  U(kScan, Rule::kAsStored, {W(6, 6, 6)}, &nSclk_mode),
  D(kRest, Rule::kSignedHundredth, W(995, 0, 15), &m_dErrorR[0]),
  D(kRest, Rule::kSignedHundredth, W(994, 0, 15), &m_dErrorR[1]),
  D(kRest, Rule::kSignedHundredth, W(993, 0, 15), &m_dErrorR[2]),
  D(kRest, Rule::kSignedHundredth, W(992, 0, 15), &m_dErrorG[0]),
  D(kRest, Rule::kSignedHundredth, W(991, 0, 15), &m_dErrorG[1]),
  D(kRest, Rule::kSignedHundredth, W(990, 0, 15), &m_dErrorG[2]),
  D(kRest, Rule::kSignedHundredth, W(989, 0, 15), &m_dErrorB[0]),
  D(kRest, Rule::kSignedHundredth, W(988, 0, 15), &m_dErrorB[1]),
  D(kRest, Rule::kSignedHundredth, W(987, 0, 15), &m_dErrorB[2]),
  U(kRest, Rule::kAnySet, {Ip(8, 0, 1), Ip(10, 4, 5, 2)}, &m_n16to16Mode),
  U(kRest, Rule::kAsStored, {Ip(10, 6, 6)}, &m_n32Port),
  U(kRest, Rule::kAsStored, {W(1020, 0, 2)}, &m_nRGBSeq),
  U(kRest, Rule::kAsStored, {W(999, 0, 1)}, &m_nRowBankingMode[0]),
  U(kRest, Rule::kAsStored, {W(999, 2, 3)}, &m_nRowBankingMode[1]),
  U(kRest, Rule::kAsStored, {W(999, 4, 5)}, &m_nRowBankingMode[2]),
  U(kRest, Rule::kPullVoltage, {W(999, 6, 7), W(984, 4, 4, 2)}, &m_nRowPullVoltage[0]),
  U(kRest, Rule::kPullVoltage, {W(999, 8, 9), W(984, 5, 5, 2)}, &m_nRowPullVoltage[1]),
  U(kRest, Rule::kPullVoltage, {W(999, 10, 11), W(984, 6, 6, 2)}, &m_nRowPullVoltage[2]),
  U(kRest, Rule::kAsStored, {W(999, 13, 15), W(981, 14, 14, 3)}, &m_nRowPullVoltageCut[0]),
  U(kRest, Rule::kAsStored, {W(998, 0, 2)}, &m_nRowPullVoltageCut[1]),
  U(kRest, Rule::kAsStored, {W(998, 3, 5)}, &m_nRowPullVoltageCut[2]),
  U(kRest, Rule::kAsStored, {W(998, 6, 7)}, &m_nStartColor[0]),
  U(kRest, Rule::kAsStored, {W(998, 8, 9)}, &m_nStartColor[1]),
  U(kRest, Rule::kAsStored, {W(998, 10, 11)}, &m_nStartColor[2]),
  U(kRest, Rule::kAsStored, {W(998, 12, 13)}, &m_nStartColor[3]),
  U(kRest, Rule::kStartScan, {}, nullptr),
  U(kRest, Rule::kAsStored, {W(1014, 0, 7)}, &m_nColBlankingStatus),
  U(kRest, Rule::kAsStored, {Ip(13, 2, 2, 5), Ip(1, 0, 2, 2), Ip(0, 14, 15)}, &m_nClockPhase),
  U(kRest, Rule::kOrDefault, {W(1000, 0, 7)}, &m_nMinPulse, 5),
  U(kRest, Rule::kOrDefault, {W(1000, 8, 15)}, &m_nSysClock, 125),
  U(kRest, Rule::kOrDefault, {W(1001, 0, 15)}, &m_nGammaStart, 2),
  U(kRest, Rule::kOrDefault, {W(1002, 0, 15)}, &m_nGammaMax, 65535),
  U(kRest, Rule::kOrDefault, {W(1004, 0, 15)}, &m_DefaultPara.nRefreshRateLo, 60),
  U(kRest, Rule::kShiftBitsByte, {W(1005, 0, 7)}, nullptr),
  U(kRest, Rule::kSubFrames, {W(1005, 8, 15)}, &m_DefaultPara.nSubFrames),
  U(kRest, Rule::kPlusOne, {W(1006, 0, 7)}, &m_DefaultPara.nRepeatNum),
  U(kRest, Rule::kConstant, {}, &m_DefaultPara.nUsePercent, 95),
  U(kRest, Rule::kOrDefault, {W(1007, 0, 15)}, &m_DefaultPara.nGreyLevels, 65535),
  U(kRest, Rule::kOrDefault, {W(1008, 0, 7)}, &m_nGammaStep, 1),
  U(kRest, Rule::kOrDefault, {W(1008, 8, 15)}, &m_nFieldFrequence, 60),
  U(kRest, Rule::kOrDefault, {W(1009, 0, 7)}, &m_nBrightBF, 100),
  I(kRest, W(1009, 10, 15), &m_nRepeatOffset),
  D(kRest, Rule::kDeltaK, W(1013, 0, 15), &m_dDeltaK),
  U(kRest, Rule::kShiftClock, {Ip(0, 4, 8), Ip(13, 1, 1, 5)}, &m_nShiftClockDiv),
  U(kRest, Rule::kAsStored, {W(1016, 0, 6)}, &m_nCurrentR),
  U(kRest, Rule::kAsStored, {W(1016, 8, 14)}, &m_nCurrentG),
  U(kRest, Rule::kAsStored, {W(1017, 0, 6)}, &m_nCurrentB),
  U(kRest, Rule::kShiftLength, {W(10, 0, 6)}, &m_nShiftLen),
  U(kRest, Rule::kLineClocks, {W(1010, 0, 15)}, &m_DefaultPara.nLineClocks),
  ThreeD(W(968, 0, 15), &m_n3Dpara),
};
// clang-format on

uint32_t PartBits(const FieldPart& p) {
  // Adding in 64-bit signed arithmetic keeps an unsigned base plus a signed offset from wrapping.
  const int64_t word = p.base == Base::kIpReg ? int64_t{IPREGADDR} + p.word : int64_t{p.word};
  return ImageBits(word, p.lo, p.hi);
}

// Shifts each part to its place and ORs them together, so the parts of a row must not overlap. For
// the clock phase, parts of 1, 3 and 2 placed at bits 5, 2 and 0 give 32 + 12 + 2 = 46. A count
// below partCount leaves out the trailing parts.
uint32_t Assemble(const OlderChipField& f, uint32_t count) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < count && i < kMaxParts; ++i) v |= PartBits(f.parts[i]) << f.parts[i].at;
  return v;
}

// Writes nShiftBits, and for most rules nModeVariant too, straight into m_DefaultPara, which is
// why its table row has a null target.
void DecodeShiftBitsByte(uint32_t b, const OlderChipRules& rules) {
  // A byte of 0 means nothing was stored, so it bypasses the split rules. The variant then keeps
  // its earlier value unless the decoder asks for it to be cleared.
  if (b == 0) {
    m_DefaultPara.nShiftBits = ZeroByteValue(rules.shiftBitsDefault, m_n9739Mode);
    if (rules.zeroByteClearsVariant) m_DefaultPara.nModeVariant = 0;
    return;
  }
  switch (rules.shiftBits) {
    case ShiftBitsRule::kAsStored: m_DefaultPara.nShiftBits = b; break;
    case ShiftBitsRule::k9930: {
      // The stretched 9930 modes 2 and 3 store the variant one or two higher.
      const uint32_t k = TruncU32(std::floor(m_n9930Mode / 2.0 + 0.99));
      // k is 0, 1, 1, 2 for modes 0 to 3. In mode 2 the byte 0x35 gives variant 3 - 1 = 2 and
      // shift bits 5.
      m_DefaultPara.nModeVariant = b / 16 - k;
      m_DefaultPara.nShiftBits = b % 16;
      break;
    }
    case ShiftBitsRule::kMod10:
      // The last decimal digit decides whether a variant is present: 27 ends in 7 and splits into
      // variant 2 and 7 bits, while 12 ends in 2 and stays 12 bits with variant 0.
      m_DefaultPara.nModeVariant = b % 10 >= 4 ? b / 10 : 0;
      m_DefaultPara.nShiftBits = b % 10 >= 4 ? b % 10 : b;
      break;
    case ShiftBitsRule::kDiv10:
      // Splits whatever the last digit is, so 12 becomes variant 1 with 2 bits, unlike under
      // kMod10.
      m_DefaultPara.nModeVariant = b / 10;
      m_DefaultPara.nShiftBits = b % 10;
      break;
    case ShiftBitsRule::k14:
      // 13 stays 13 bits with variant 0, while 14 becomes 4 bits with variant 1.
      m_DefaultPara.nModeVariant = b >= 14 ? 1 : 0;
      m_DefaultPara.nShiftBits = b >= 14 ? b % 10 : b;
      break;
  }
}

// The divider is stored less one; the high-frequency mode doubles it, fre keeps the stored one.
void DecodeShiftClock(uint32_t stored) {
  m_nShiftClockDiv = stored + 1;
  fre = static_cast<double>(stored + 1);
  // nSclk_mode comes from the scan stage and must be current here. A stored 4 gives a divider of 5
  // and fre 5.0; in mode 1 the divider becomes 10 and fre stays 5.0.
  if (nSclk_mode == 1) m_nShiftClockDiv *= 2;
}

// Clocks of one sub-frame line at the field rate, with 5% to spare.
uint32_t ComputedLineClocks() {
  // The first factor is converted to double, so the whole product is formed without 32-bit
  // overflow. All three factors come from rows that stand before the kLineClocks row.
  const double lines =
      static_cast<double>(m_nScanNum) * m_nFieldFrequence * m_DefaultPara.nSubFrames;
  // Avoids a division by zero; the caller then stores the value nLineClocks already had.
  if (lines == 0.0) return m_DefaultPara.nLineClocks;
  // The system clock is in MHz. With 125 MHz, 32 scan lines, 60 Hz and 10 sub-frames there are
  // 19200 lines a second, which leaves 6510.4 clocks each and 6184.9 after the 5% margin.
  return TruncU32(m_nSysClock * 1000000.0 / lines * 0.95);
}

void ReadField(const OlderChipField& f, const OlderChipRules& rules) {
  // Computed for every rule, also for rows without parts, where it is 0 and goes unused.
  const uint32_t v = Assemble(f, f.partCount);
  switch (f.rule) {
    case Rule::kAsStored:
      // The null tests choose between the unsigned targets of U and ThreeD and the signed one of
      // I.
      if (f.target != nullptr) *f.target = v;
      if (f.signedTarget != nullptr) *f.signedTarget = static_cast<int32_t>(v);
      break;
    case Rule::kPlusOne: *f.target = v + 1; break;
    case Rule::kAtLeast3: *f.target = v < 3 ? 3 : v; break;
    case Rule::kOrDefault: *f.target = OrDefault(v, f.fallback); break;
    case Rule::kAnySet: *f.target = v != 0 ? 1 : 0; break;
    case Rule::kShiftLength: *f.target = (v + 1) * 16; break;
    // The cast to 16 bits has to come before the division to recover the sign: 0xFF38 is -200 and
    // gives -2.0, where the unsigned value would give 653.36.
    case Rule::kSignedHundredth: *f.realTarget = static_cast<int16_t>(v) / 100.0; break;
    case Rule::kDeltaK: *f.realTarget = v == 0 ? 0.6 : v / 10000.0; break;
    case Rule::kPullVoltage: {
      // Takes the first part alone, because v already contains the second part without the
      // inversion.
      uint32_t voltage = Assemble(f, 1);
      // The row type must have been read in the scan stage. For type 6 with low bits 1, a stored
      // bit of 0 gives 1 + 4 = 5 and a stored bit of 1 gives 1; other types ignore that bit.
      if (In(m_n9739Mode, {6, 7, 8, 10, 11}))
        voltage |= (PartBits(f.parts[1]) ^ 1u) << f.parts[1].at;
      *f.target = voltage;
      break;
    }
    case Rule::kTotalLine: *f.target = OrDefault(v, rules.totalLineDefault); break;
    case Rule::kShiftBitsByte: DecodeShiftBitsByte(v, rules); break;
    case Rule::kSubFrames:
      *f.target = v != 0 ? v : ZeroByteValue(rules.subFramesDefault, m_n9739Mode);
      break;
    case Rule::kShiftClock: DecodeShiftClock(v); break;
    case Rule::kLineClocks: *f.target = v != 0 ? v : ComputedLineClocks(); break;
    case Rule::kConstant: *f.target = f.fallback; break;
    case Rule::kStartScan: ExplainStartScan(0); break;
  }
}

}  // namespace

bool InRowGroup(RowGroup group, uint32_t t) {
  // The groups are nested, so kB and kC only add types to this set.
  const bool a = In(t, {6, 7, 8, 21, 22, 24, 25});
  switch (group) {
    case RowGroup::kNone: return false;
    case RowGroup::kA: return a;
    case RowGroup::kB: return a || t == 10 || t == 11;
    case RowGroup::kC: return a || t == 10 || t == 11 || t == 2;
  }
  return false;
}

uint32_t ZeroByteValue(const ZeroByteDefault& d, uint32_t rowType) {
  // Tested before the group, so type 2 takes its own value even with group kC, which contains it.
  if (rowType == 2) return d.type2;
  return InRowGroup(d.group, rowType) ? d.groupValue : d.others;
}

// Goes through the whole table on each call, so the rows of a stage need not be adjacent; only
// their relative order counts.
void ReadOlderChipFields(FieldStage stage, const OlderChipRules& rules) {
  for (const OlderChipField& f : kOlderChipFields) {
    // A decoder that does not read the 3D gap leaves m_n3Dpara as it was.
    if (f.stage != stage || (f.needs3D && !rules.reads3D)) continue;
    ReadField(f, rules);
  }
}

void ReadQuomModePalu() { m_nQuomModePalu = ImageBits(998, 15, 15); }

void Derive16to16Version(VersionForm form) {
  // Starts at 0, so the version field is used only if the register read delivers a set bit.
  uint16_t stored = 0;
  GetRegField(984, 15, 15, &stored, 0, 0);
  if (stored != 0) {
    uint16_t version = 0;
    GetRegField(981, 6, 10, &version, 0, 0);
    m_n16to16Version = version;
  } else if (m_nQuomModePalu == 1) {
    m_n16to16Version = 2;
  } else {
    m_n16to16Version = form == VersionForm::kQuomBit ? ImageBits(998, 14, 14) : 1;
  }
}

}  // namespace lp
