// PackFields9958: the older 9958 layout. Per colour an area of up to ten groups of 25 words
// (a group header, eight words of chip-wide values or OE entries, the colour's 16 field
// words); then the second table, the mode words and the plain words.
#include "drivers/registers/pack_fields_9958.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bit_order.h"
#include "core/bit_string.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9958.h"
#include "rowdecoder/row_config_frame.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;
constexpr int32_t kWordBits = 16;

// Chip-wide values as m_nOldLayoutRegs9958 numbers them.
uint32_t& Common(uint32_t k) { return m_nOldLayoutRegs9958[k]; }

// The values this builder computes from the state; the others stay as held.
void ComputeCommonValues(uint32_t subFrames) {
  const uint32_t scan = m_nScanNum;
  const uint32_t scanCode = scan * 11 + 1;
  // ceil(m_nShiftLen / 16) - 1, a true ceiling.
  const uint32_t lineWords =
      static_cast<uint32_t>((int64_t{m_nShiftLen} + kWordBits - 1) / kWordBits - 1);
  Common(19) = scan - 1;
  Common(20) = subFrames - 1;
  Common(21) = m_DefaultPara.nRepeatNum;
  Common(2) = lineWords;
  Common(9) = lineWords;
  Common(5) = (scanCode >> 8) & 15;
  Common(4) = scanCode & 255;
  Common(24) = m_nColsPerChip == 16 ? 2 : 0;
  Common(12) = m_nShiftLen - (lineWords + 1) * kWordBits + 15;
  Common(10) = DivOrZero(m_nShiftLen, m_nColsPerChip) - 1;
  Common(11) = 11;
  Common(13) = m_nOELoLevel - 1;
  Common(14) = m_nOEHiLevel - 1;
}

// A piece of the chip-wide string: a value or zeros (value < 0).
struct CommonPiece {
  int32_t value;
  int32_t width;
};
constexpr int32_t kZeros = -1;

// Most significant first, 288 bits.
constexpr CommonPiece kCommonString[] = {
    {kZeros, 30}, {42, 7}, {41, 3}, {40, 8}, {kZeros, 33}, {34, 8}, {33, 8}, {32, 6},
    {31, 4},      {30, 2}, {29, 8}, {28, 8}, {27, 8},      {26, 8}, {25, 6}, {24, 2},
    {23, 9},      {22, 6}, {21, 4}, {20, 7}, {19, 7},      {18, 4}, {17, 9}, {16, 6},
    {15, 6},      {14, 6}, {13, 6}, {12, 4}, {11, 4},      {10, 5}, {9, 5},  {8, 5},
    {7, 5},       {6, 7},  {5, 4},  {4, 8},  {3, 6},       {2, 5},  {1, 4},  {0, 7},
};
constexpr int32_t kCommonBits = 288;
constexpr int32_t kCommonWords = kCommonBits / kWordBits;  // 18

constexpr int32_t Width(const CommonPiece* p, size_t n) {
  int32_t bits = 0;
  for (size_t i = 0; i < n; ++i) bits += p[i].width;
  return bits;
}
static_assert(Width(kCommonString, sizeof kCommonString / sizeof kCommonString[0]) == kCommonBits);

// Word i is the 16-bit group ending 16·i bits before the end of the string.
void CommonWords(uint16_t (&words)[kCommonWords]) {
  RowBitString s;
  for (const CommonPiece& p : kCommonString) {
    s.Append(p.value == kZeros ? 0 : static_cast<int32_t>(Common(static_cast<uint32_t>(p.value))),
             p.width);
  }
  for (int32_t i = 0; i < kCommonWords; ++i) words[i] = s.Slice(kCommonWords - 1 - i);
}

// A piece of the colour string.
enum class PieceKind : uint8_t {
  kConstant,    // value
  kField,       // fields[0]
  kInterleave,  // InterleaveBits(count, width) of fields[0 .. count-1], all outputs in turn
  kComposite,   // compose(colour)
};
struct ColourPiece {
  PieceKind kind;
  int32_t width;
  uint32_t value;
  int32_t count;
  const RegFieldTriple* fields[4];
  uint32_t (*compose)(int32_t colour);
};
constexpr ColourPiece Constant(int32_t width, uint32_t value) {
  return {PieceKind::kConstant, width, value, 0, {}, nullptr};
}
constexpr ColourPiece Field(const RegFieldTriple& f, int32_t width) {
  return {PieceKind::kField, width, 0, 1, {&f}, nullptr};
}
constexpr ColourPiece Interleave(int32_t width, const RegFieldTriple& a, const RegFieldTriple& b,
                                 const RegFieldTriple* c = nullptr,
                                 const RegFieldTriple* d = nullptr) {
  const int32_t count = d != nullptr ? 4 : c != nullptr ? 3 : 2;
  return {PieceKind::kInterleave, width, 0, count, {&a, &b, c, d}, nullptr};
}
constexpr ColourPiece Composite(int32_t width, uint32_t (*compose)(int32_t)) {
  return {PieceKind::kComposite, width, 0, 0, {}, compose};
}

// Fields whose bits the chip takes in another arrangement.
uint32_t Disoff3D(int32_t c) {
  const uint32_t v = N5_DISOFF_3D.v[c];
  return (v & 8) | (v & 6) | (v >> 3);
}
uint32_t QfHighAndNhm(int32_t c) { return (N1_QF.v[c] & 14) | (NHM.v[c] >> 1); }
uint32_t N3HighAndNhm(int32_t c) { return (N3_INI_D3.v[c] & 14) | (NHM.v[c] & 1); }
uint32_t QfLowAndN3Low(int32_t c) { return (N1_QF.v[c] & 1) * 2 | (N3_INI_D3.v[c] & 1); }

// Most significant first, 224 bits.
const ColourPiece kColourString[] = {
    Constant(7, 0),
    Constant(7, 3),
    Constant(2, 0),
    Constant(4, 0),
    Field(SK2X, 6),
    Field(NOE_C, 1),
    Field(NOE_H, 8),
    Field(NOE_L, 8),
    Field(PDN_A2_EN, 1),
    Field(QW_EN, 1),
    Field(ICLOSE, 2),
    Field(IOP_F, 2),
    Field(IOP_AMP, 2),
    Field(SEL_VDS_58, 2),
    Interleave(3, V_DET2, V_DET1, &V_DET0),
    Interleave(5, V32, V42, &V22),
    Interleave(5, V31, V41, &V21),
    Interleave(5, V30, V40, &V20, &V1),
    Interleave(7, CURRW_DELTA2, CURRW2),
    Interleave(7, CURRW_DELTA1, CURRW1),
    Interleave(7, CURRW_DELTA0, CURRW0),
    Field(CURRA58, 2),
    Composite(4, Disoff3D),
    Field(P_ID1, 6),
    Field(P_ID0, 4),
    Field(N0_DIS_STEP, 4),
    Field(N0_DIS, 6),
    Field(N0_Q, 1),
    Composite(4, QfHighAndNhm),
    Field(NF_N5, 6),
    Field(P_OPEN58, 3),
    Field(NFL, 1),
    Field(N5_INI_D3, 6),
    Composite(4, N3HighAndNhm),
    Field(NS_58, 7),
    Field(NIC, 7),
    Composite(2, QfLowAndN3Low),
    Field(NB, 1),
    Field(N0_INI_RW, 2),
};
constexpr int32_t kColourBits = 224;
constexpr int32_t kColourWords = 16;
constexpr int32_t kColourGroups = kColourBits / kWordBits;  // 14

// Values enter the strings as signed 32-bit numbers: saturated to their width, zeros from
// bit 31 up.
void AppendValue(RowBitString& s, uint32_t value, int32_t width) {
  s.Append(static_cast<int32_t>(value), width);
}

std::string ColourString(int32_t c) {
  RowBitString s;
  for (const ColourPiece& p : kColourString) {
    switch (p.kind) {
      case PieceKind::kConstant: AppendValue(s, p.value, p.width); break;
      case PieceKind::kField: AppendValue(s, p.fields[0]->v[c], p.width); break;
      case PieceKind::kComposite: AppendValue(s, p.compose(c), p.width); break;
      case PieceKind::kInterleave: {
        uint32_t in[4] = {};
        uint32_t out[4] = {};
        for (int32_t i = 0; i < p.count; ++i) in[i] = p.fields[i]->v[c];
        InterleaveBits(p.count, p.width, in, out);
        for (int32_t i = 0; i < p.count; ++i) AppendValue(s, out[i], p.width);
        break;
      }
    }
  }
  return s.Text();
}

// The colour string from its end backwards in 16-bit groups, each bit-reversed and followed
// by two zeros, then four zeros: 256 bits as 16 words.
void ColourWords(int32_t c, uint16_t (&words)[kColourWords]) {
  const std::string s = ColourString(c);
  RowBitString framed;
  for (int32_t g = kColourGroups - 1; g >= 0; --g) {
    const uint16_t group = BinStrToU16(s.data() + kWordBits * g, kWordBits);
    AppendValue(framed, static_cast<uint32_t>(ReverseBits(group, kWordBits)), kWordBits);
    AppendValue(framed, 0, 2);
  }
  AppendValue(framed, 0, 4);
  for (int32_t k = 0; k < kColourWords; ++k) words[k] = framed.Slice(k);
}

// The mode data of the selected candidate's descriptor copy.
struct ModeData {
  int32_t groupDivisor;  // A, shiftmul
  int32_t subFrames;     // B, subfrgs
  const uint16_t* highTable;
  int32_t highCount;
  const uint16_t* r0Table;
  int32_t r0Count;
  int32_t fields1;  // P
  int32_t fields2;  // Q
};

ModeData ModeOf(const RefreshRatePara& candidate) {
  const OeModeDesc9958& d = candidate.Oe9958;
  ModeData m = {d.shiftmul, d.subfrgs, d.oehitab,   d.oehinum,
                d.r0tab,    d.r0num,   d.fieldnum1, d.fieldnum2};
  if (m.highTable == nullptr) m.highCount = 0;
  if (m.r0Table == nullptr) m.r0Count = 0;
  m.highCount = std::max(m.highCount, 0);
  m.r0Count = std::max(m.r0Count, 0);
  return m;
}

// Groups of a colour area: the first carries the chip-wide words, each further one eight
// triples of OE entries.
int32_t GroupCount(const ModeData& m) {
  const int32_t triples = m.highCount / 3 + m.r0Count / 3;
  return (triples + 7) / 8 + 1;
}

constexpr uint16_t kGroupField = 9;      // bits 0..3: the group count
constexpr uint16_t kModeWord = 10;       // bits 2..3: A; bits 4..11: B / A
constexpr uint16_t kSubFrameWord = 5;    // bits 8..14: B - 1
constexpr uint16_t kMaxGroupField = 15;  // the group count's 4 bits

void WriteModeWords(const ModeData& m, int32_t groups) {
  const int32_t storedGroups = std::min(groups, int32_t{kMaxGroupField});
  SetRegField(kGroupField, 0, 3, static_cast<uint16_t>(storedGroups), 0, 0);
  SetRegField(kModeWord, 2, 3, static_cast<uint16_t>(m.groupDivisor), 0, 0);
  SetRegField(kModeWord, 4, 11, static_cast<uint16_t>(DivOrZero(m.subFrames, m.groupDivisor)), 0,
              0);
  SetRegField(kSubFrameWord, 8, 14, static_cast<uint16_t>(m.subFrames - 1), 0, 0);
}

// (groups - 1)·24 entries: the triples of the high-bit table, then those of the R0 table
// from entry highCount, each triple reversed.
std::vector<uint16_t> EntryTable(const ModeData& m, int32_t groups) {
  std::vector<uint16_t> entries(static_cast<size_t>(groups - 1) * 24, 0);
  const auto put = [&entries](int64_t at, uint16_t value) {
    if (at >= 0 && at < static_cast<int64_t>(entries.size()))
      entries[static_cast<size_t>(at)] = value;
  };
  for (int32_t i = 0; i < m.highCount / 3; ++i) {
    for (int32_t k = 0; k < 3; ++k) put(3 * i + k, m.highTable[3 * i + 2 - k]);
  }
  for (int32_t i = 0; i < m.r0Count / 3; ++i) {
    for (int32_t k = 0; k < 3; ++k) put(int64_t{m.highCount} + 3 * i + k, m.r0Table[3 * i + 2 - k]);
  }
  return entries;
}

constexpr int32_t kAreaFirst = 64;
constexpr int32_t kAreaWords = 256;
constexpr int32_t kAreaEnd = kAreaFirst + kColours * kAreaWords;  // 832
constexpr uint16_t kAreaHeader = 31;
constexpr int32_t kGroupWords = 25;
constexpr int32_t kGroupsPerArea = 10;
constexpr uint16_t kGroupHeaderBase = 15;

void SetWord(int32_t word, uint16_t value) { SetRegField(word, 0, 15, value, 0, 0); }

void ClearAreas() {
  for (int32_t w = kAreaFirst; w < kAreaEnd; ++w) SetMainWord(w, 0);
  for (int32_t c = 0; c < kColours; ++c) SetMainWord(kAreaFirst + kAreaWords * c, kAreaHeader);
}

// Only the groups that fit the 256-word area are written.
void WriteColourArea(int32_t c, int32_t groups, const uint16_t (&common)[kCommonWords],
                     const std::vector<uint16_t>& entries) {
  uint16_t colour[kColourWords];
  ColourWords(c, colour);
  const int32_t base = kAreaFirst + kAreaWords * c + 1;
  for (int32_t g = 0; g < std::min(groups, kGroupsPerArea); ++g) {
    const int32_t first = base + kGroupWords * g;
    if (g > 0) SetWord(first - 1, static_cast<uint16_t>(g + kGroupHeaderBase));
    for (int32_t j = 0; j < 8; ++j) {
      uint16_t value = 0;
      if (g == 0) {
        if (j < 6) value = common[c + 3 * j];
      } else {
        const size_t at = static_cast<size_t>(3 * (8 * (g - 1) + j) + c);
        value = at < entries.size() ? entries[at] : 0;
      }
      SetWord(first + j, value);
    }
    for (int32_t k = 0; k < kColourWords; ++k) SetWord(first + 8 + k, colour[k]);
  }
}

constexpr int32_t kSecondTableWord = 832;
constexpr int32_t kSecondTableWords = 65;
constexpr uint16_t kEntryFlag = 0x8000;
constexpr uint16_t kFirstEntryCount = 1296 / 8;

// Entry i of the second table: the leading entry, P flagged entries, Q flagged-and-plain
// pairs, each but the first carrying X; 0 past the end.
uint16_t SecondTableEntry(int64_t i, const ModeData& m, uint16_t x) {
  const int64_t p = std::max(m.fields1, 0);
  const int64_t q = std::max(m.fields2, 0);
  if (i == 0) return kEntryFlag | kFirstEntryCount;
  if (i <= p) return kEntryFlag | x;
  if (i <= p + 2 * q) return (i - p - 1) % 2 == 0 ? (kEntryFlag | x) : x;
  return 0;
}

void WriteSecondTable(const ModeData& m) {
  const uint16_t x = TruncLow16(m_nScanNum * 262.0 / 8.0 * m.groupDivisor);
  for (int32_t i = 0; i < kSecondTableWords; ++i) {
    SetWord(kSecondTableWord + i, SecondTableEntry(i, m, x));
  }
}

constexpr int32_t kPlainFieldWord = 1024;
constexpr int32_t kPlainColourStride = 128;
constexpr int32_t kPlainCommonWord = 1536;
constexpr uint32_t kUnstoredFirst = 35;
constexpr uint32_t kUnstoredLast = 39;

void WritePlainWords() {
  const RegFieldText& text = kRegFieldText9958;
  for (int32_t c = 0; c < kColours; ++c) {
    for (uint32_t k = 0; k < text.lineCount; ++k) {
      SetWord(kPlainFieldWord + kPlainColourStride * c + static_cast<int32_t>(k),
              static_cast<uint16_t>(text.lines[k].slots[c]));
    }
  }
  for (uint32_t k = 0; k < kOldLayoutRegs9958; ++k) {
    if (k >= kUnstoredFirst && k <= kUnstoredLast) continue;
    SetWord(kPlainCommonWord + static_cast<int32_t>(k), static_cast<uint16_t>(Common(k)));
  }
}

}  // namespace

void InterleaveBits(int32_t n, int32_t w, const uint32_t* in, uint32_t* out) {
  if (n < 1 || n > 4 || w < 1 || w > 16 || in == nullptr || out == nullptr) return;
  for (int32_t j = 0; j < n; ++j) out[j] = 0;
  int32_t at = 0;  // position in the interleaved sequence
  for (int32_t bit = w - 1; bit >= 0; --bit) {
    for (int32_t i = 0; i < n; ++i, ++at) {
      const uint32_t b = (in[i] >> bit) & 1u;
      out[at / w] |= b << (w - 1 - at % w);
    }
  }
}

void PackFields9958() {
  const RefreshRatePara* candidate = SelectedCandidate();
  if (candidate == nullptr) return;
  const ModeData mode = ModeOf(*candidate);

  ComputeCommonValues(static_cast<uint32_t>(mode.subFrames));
  uint16_t common[kCommonWords];
  CommonWords(common);

  const int32_t groups = GroupCount(mode);
  WriteModeWords(mode, groups);
  const std::vector<uint16_t> entries = EntryTable(mode, groups);
  ClearAreas();
  for (int32_t c = 0; c < kColours; ++c) WriteColourArea(c, groups, common, entries);
  WriteSecondTable(mode);
  WritePlainWords();
}

}  // namespace lp
