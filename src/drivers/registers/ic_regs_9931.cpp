// BuildIcRegs9931: the register block of the 9931 (chip id 20). Per colour one 165-bit serial
// register value is packed from the selected mode, the scan and shift settings and the colour's
// analog settings, cut into fifteen 11-bit registers tagged with their number and stored in the
// colour lanes. The optional files "9931cur.txt" and "9931open.txt" first replace the currents
// and the open-detection mode; "9931cur_out.txt" lists the currents sent.
#include "drivers/registers/ic_regs_9931.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "core/bit_order.h"
#include "core/bit_string.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/older_chip_vocab.h"
#include "ledparam/column.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"
#include "regfields/blank_code_table.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

constexpr size_t kColours = 3;
constexpr int32_t kRegisterBits = 11;
constexpr int32_t kRegisters = 15;
constexpr int32_t kValueBits = kRegisterBits * kRegisters;  // 165
constexpr int32_t kTagShift = 11;       // the register number sits above its 11 bits
constexpr int64_t kRegisterStride = 8;  // words per register: lanes 0..2, then their copies
constexpr int64_t kCopyOffset = 4;
constexpr int32_t kFirstBitInvert = 3;  // currents, first lines, gains: bit 3 inverted
constexpr uint32_t kOpenDetectWithLevels = 2;
constexpr int32_t kModeImageWord = 41;  // image word 41 bit 6 mirrors bit 0 of the mode
constexpr int32_t kModeImageBit = 6;

// Register-block words that take the scan count of the group-A row types.
constexpr int64_t kScanWordsExt = 103;
constexpr int64_t kScanWords[] = {15, 143, 167, 191, 215};

// ---------------------------------------------------------------- inputs

// The values every colour shares.
struct CommonValues {
  int32_t scanMinus1;  // m - 1
  int32_t segc;        // K, plus 4 in mode 1
  int32_t f[6];        // F1..F6
  int32_t slh, sll, sbl, sbh;
  int32_t mode;  // M
  bool pad;      // MP: bit 2 of image word 1003
  int32_t lowPower;
  int32_t flag956b8, flag956b9, flag962b15;
};

// The values of one colour.
struct ColourValues {
  int32_t bls;  // BlSel code as sent
  int32_t cur;  // current, bit 3 inverted
  int32_t sh;   // shut code
  int32_t flv;  // first line, bit 3 inverted
  int32_t gnv;  // gain, bit 3 inverted
  int32_t rc;   // resistance range code
  int32_t lv;   // open-detection level
  int32_t od;   // open-detection code, 0 or 2
  int32_t mcup, selVds, colBlank, prePull, preCurrent, iges;
};

struct PackInputs {
  const CommonValues& all;
  const ColourValues& c;
};

constexpr int32_t Bit(int32_t v, int32_t b) { return (v >> b) & 1; }
int32_t Signed(uint32_t v) { return static_cast<int32_t>(v); }
// Register values combined in 32 bits as the card's arithmetic does (a large value wraps).
constexpr uint32_t Shl(int32_t v, int32_t n) { return static_cast<uint32_t>(v) << n; }
constexpr int32_t Or32(uint32_t v) { return static_cast<int32_t>(v); }
int32_t Saturated(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------- the colour image

// A field of the 165-bit value: its register (1..15), its lowest bit there, its width and its
// value, saturated to the width when written.
struct ImageField {
  int32_t reg;
  int32_t lo;
  int32_t width;
  int32_t (*value)(const PackInputs&);
};

using In = const PackInputs&;

// clang-format off
constexpr ImageField kImageFields[] = {
  // Registers 1 and 2 begin with two 8-bit constants 170, one after the other.
  {1, 0, 8, [](In) { return 170; }},
  {1, 8, 8, [](In) { return 170; }},
  {2, 5, 3, [](In p) { return p.all.slh; }},
  {2, 8, 3, [](In p) { return p.all.sbl; }},
  {3, 0, 6, [](In p) { return p.all.scanMinus1; }},
  {3, 6, 3, [](In p) { return p.all.sll; }},
  {3, 9, 2, [](In p) { return p.all.sbh; }},
  {4, 0, 9, [](In p) { return p.all.f[0]; }},
  {4, 9, 1, [](In p) { return Bit(p.c.lv, 1); }},
  {4, 10, 1, [](In p) { return Bit(p.c.bls, 1); }},
  {5, 0, 9, [](In p) { return p.all.f[1]; }},
  {5, 9, 1, [](In p) { return Bit(p.c.lv, 0); }},
  {5, 10, 1, [](In p) { return p.c.mcup; }},
  {6, 0, 9, [](In p) { return p.all.f[2]; }},
  {6, 9, 1, [](In p) { return Bit(p.c.bls, 0); }},
  {6, 10, 1, [](In p) { return p.all.segc >> 2; }},
  {7, 0, 9, [](In p) { return p.all.f[3]; }},
  {7, 9, 2, [](In p) { return (p.c.bls >> 2) & 3; }},
  {8, 0, 9, [](In p) { return p.all.f[4]; }},
  {8, 9, 2, [](In p) { return p.c.selVds; }},
  {9, 0, 7, [](In p) { return p.c.cur; }},
  {9, 7, 1, [](In p) { return p.all.lowPower; }},
  {9, 8, 2, [](In p) { return p.c.sh >> 3; }},
  {9, 10, 1, [](In p) { return Bit(p.c.sh, 1); }},
  // The pad-mode bit exchanges the first-line and gain registers.
  {10, 0, 7, [](In p) { return p.all.pad ? p.c.gnv : p.c.flv; }},
  {10, 7, 1, [](In p) { return Bit(p.all.segc, 1); }},
  {10, 8, 1, [](In p) { return p.c.od >> 1; }},
  {10, 9, 1, [](In p) { return Bit(p.c.sh, 2); }},
  {10, 10, 1, [](In p) { return Bit(p.c.sh, 0); }},
  {11, 0, 7, [](In p) { return p.all.pad ? p.c.flv : p.c.gnv; }},
  {11, 7, 2, [](In p) { return p.c.rc; }},
  {11, 9, 1, [](In p) { return Bit(p.all.segc, 0); }},
  {11, 10, 1, [](In p) { return p.all.flag962b15; }},
  {12, 0, 1, [](In p) { return p.c.od & 1; }},
  {12, 1, 6, [](In p) { return p.all.f[5]; }},
  {12, 7, 1, [](In p) { return p.c.colBlank; }},
  {12, 8, 1, [](In p) { return p.all.flag956b8; }},
  {12, 9, 1, [](In p) { return p.all.flag956b9; }},
  {12, 10, 1, [](In p) { return p.all.mode >> 1; }},
  {13, 0, 11, [](In p) {
     const int32_t preCurrent = FlipBits(p.c.preCurrent, kFirstBitInvert, 1) >> 1;
     return Or32(1u | (p.c.prePull == 0 ? 8u : 0u) | Shl(preCurrent, 4) | Shl(Bit(p.c.lv, 2), 10));
   }},
  {14, 0, 11, [](In p) { return Or32(static_cast<uint32_t>(p.c.cur) | Shl(p.c.iges, 7)); }},
  {15, 0, 11, [](In) { return 0; }},
};
// clang-format on

// The fields follow one another without gap or overlap, each within 11 bits, and fill the 165
// bits.
constexpr bool FieldsTile() {
  int32_t next = 0;
  for (const ImageField& f : kImageFields) {
    if (kRegisterBits * (f.reg - 1) + f.lo != next || f.width < 1 || f.width > kRegisterBits) {
      return false;
    }
    next += f.width;
  }
  return next == kValueBits;
}
static_assert(FieldsTile());

// The 165-bit value of one colour: bit n is bit n % 64 of word n / 64.
constexpr int32_t kImageWordBits = 64;
using ColourImage = std::array<uint64_t, (kValueBits + kImageWordBits - 1) / kImageWordBits>;

// Bits low .. low + width - 1 of the image take v (v below 2^width, width at most 11).
void PutBits(ColourImage& image, int32_t low, int32_t width, uint64_t v) {
  const size_t at = static_cast<size_t>(low / kImageWordBits);
  const int32_t shift = low % kImageWordBits;
  image[at] |= v << shift;
  if (shift + width > kImageWordBits) image[at + 1] |= v >> (kImageWordBits - shift);
}

uint32_t TakeBits(const ColourImage& image, int32_t low, int32_t width) {
  const size_t at = static_cast<size_t>(low / kImageWordBits);
  const int32_t shift = low % kImageWordBits;
  uint64_t v = image[at] >> shift;
  if (shift + width > kImageWordBits) v |= image[at + 1] << (kImageWordBits - shift);
  return static_cast<uint32_t>(v & ((uint64_t{1} << width) - 1u));
}

// Each field's value clamped to its width as a binary text of that width holds it.
ColourImage ColourImageOf(const CommonValues& all, const ColourValues& c) {
  ColourImage image{};
  const PackInputs in{all, c};
  for (const ImageField& f : kImageFields) {
    PutBits(image, kRegisterBits * (f.reg - 1) + f.lo, f.width, BinStrValue(f.value(in), f.width));
  }
  return image;
}

// Register k (1..15) of the value, tagged with k in bits 11..14.
uint16_t TaggedRegister(const ColourImage& image, int32_t k) {
  const uint32_t bits = TakeBits(image, kRegisterBits * (k - 1), kRegisterBits);
  return static_cast<uint16_t>(bits | (static_cast<uint32_t>(k) << kTagShift));
}

// ---------------------------------------------------------------- files

// "9931cur.txt": up to three currents; a value the file does not hold stays as it was.
void ApplyCurrentFile() {
  platform::TokenReader in(m_strAppFolder + "9931cur.txt");
  for (uint32_t* current : {&m_nCurrentR, &m_nCurrentG, &m_nCurrentB}) {
    int32_t v = 0;
    if (!in.NextDecimal(v)) return;
    *current = static_cast<uint32_t>(v);
  }
}

// "9931open.txt": the open-detection mode.
void ApplyOpenDetectFile() {
  platform::TokenReader in(m_strAppFolder + "9931open.txt");
  int32_t v = 0;
  if (in.NextDecimal(v)) m_nOpenDetect9931 = static_cast<uint32_t>(v);
}

void WriteCurrentListing() {
  platform::TextWriter out(m_strAppFolder + "9931cur_out.txt", "w");
  if (!out.IsOpen()) return;
  out.Write("CURRENT r g b         =");
  out.Hex(m_nCurrentR, 0, false);
  out.Write(",");
  out.Hex(m_nCurrentG, 0, false);
  out.Write(",");
  out.Hex(m_nCurrentB, 0, false);
  out.Newline();
  out.Close();
}

// ---------------------------------------------------------------- values

CommonValues CommonValuesOf(const RefreshRatePara& cand, bool pad) {
  CommonValues v{};
  const int64_t m = Signed(m_nScanNum);
  const int64_t k = int64_t{cand.Mode9931.nHighBits} - 2;  // K
  const int64_t mode = m_DefaultPara.nModeVariant;         // M
  v.scanMinus1 = static_cast<int32_t>(m - 1);
  v.segc = static_cast<int32_t>(k + ((mode & 1) != 0 ? 4 : 0));
  v.mode = static_cast<int32_t>(mode);

  // The frame's timing points; formed in 64 bits, each field saturates when written.
  const int64_t t1 = TruncI32(static_cast<double>(m) * (static_cast<double>(k) + 2.5) + 0.5);
  const int64_t t2 = m * (k + 3);
  const int64_t od0 = m_nOpenDetect9931 != 0 ? m : 0;
  const int64_t h = (int64_t{m_DefaultPara.nSubFrames} * int64_t{m_DefaultPara.nRepeatNum}) / 2;
  const int64_t a = m * (h - 1);
  int64_t r = t1 != 0 ? a % t1 : 0;
  if (r == 0) r = t1;
  const int64_t f[6] = {od0 + t1 - r, od0 + t1 - 1,      od0 + t2 + r - 1,
                        od0 + t2,     od0 + t1 + t2 - 1, h - k - 3};
  for (size_t i = 0; i < std::size(f); ++i) v.f[i] = Saturated(f[i]);

  const int32_t sl = ShiftLenValue();
  v.sll = sl & 7;
  v.slh = sl >> 3;
  v.sbl = Signed(m_DefaultPara.nShiftBits) & 7;
  v.sbh = (Signed(m_DefaultPara.nShiftBits) >> 3) & 3;
  v.pad = pad;
  v.lowPower = Signed(m_nLowPower9931);
  v.flag956b8 = Signed(m_n9931FlagA);
  v.flag956b9 = Signed(m_n9931FlagB);
  v.flag962b15 = Signed(m_n9931FlagC);
  return v;
}

// The settings of one colour, red, green or blue.
struct ColourSettings {
  uint32_t current, openLevel, blSel, mcup, selVds, shut, firstLine, gain, resistance, colBlank,
      prePull, preCurrent, iges;
};

ColourSettings SettingsOf(size_t c) {
  const uint32_t current[kColours] = {m_nCurrentR, m_nCurrentG, m_nCurrentB};
  const uint32_t level[kColours] = {m_nOpenLevelR, m_nOpenLevelG, m_nOpenLevelB};
  const uint32_t blSel[kColours] = {m_nBlSelR, m_nBlSelG, m_nBlSelB};
  const uint32_t mcup[kColours] = {m_nMCupEnR, m_nMCupEnG, m_nMCupEnB};
  const uint32_t selVds[kColours] = {m_nSelVdsR, m_nSelVdsG, m_nSelVdsB};
  const uint32_t shut[kColours] = {m_nShutR, m_nShutG, m_nShutB};
  const uint32_t resistance[kColours] = {m_nResistanceR, m_nResistanceG, m_nResistanceB};
  const uint32_t prePull[kColours] = {m_nPrePullR, m_nPrePullG, m_nPrePullB};
  const uint32_t preCurrent[kColours] = {m_nPreCurrentR, m_nPreCurrentG, m_nPreCurrentB};
  const uint32_t iges[kColours] = {m_nIgesR, m_nIgesG, m_nIgesB};
  return {current[c],
          level[c],
          blSel[c],
          mcup[c],
          selVds[c],
          shut[c],
          m_nFirstLine9931[c],
          m_nGain9931[c],
          resistance[c],
          m_nColBlankingFlags[c],
          prePull[c],
          preCurrent[c],
          iges[c]};
}

ColourValues ColourValuesOf(const ColourSettings& s, bool pad) {
  ColourValues v{};
  v.bls = RemapBlSelCode(pad ? 1u : 0u, s.blSel);
  v.cur = FlipBits(Signed(s.current), kFirstBitInvert, 1);
  // A shut level is 0..31; the mask keeps a wrong value inside the code table.
  v.sh = Signed(m_nBlankCodeTable[s.shut & (kBlankCodeCount - 1)]);
  v.flv = FlipBits(Signed(s.firstLine), kFirstBitInvert, 1);
  v.gnv = FlipBits(Signed(s.gain), kFirstBitInvert, 1);
  v.rc = ResistanceRangeCode(Signed(s.resistance));
  v.lv = Signed(s.openLevel);
  v.od = (m_nOpenDetect9931 == kOpenDetectWithLevels && s.openLevel != 0) ? 2 : 0;
  v.mcup = Signed(s.mcup);
  v.selVds = Signed(s.selVds);
  v.colBlank = Signed(s.colBlank);
  v.prePull = Signed(s.prePull);
  v.preCurrent = Signed(s.preCurrent);
  v.iges = Signed(s.iges);
  return v;
}

// ---------------------------------------------------------------- stores

// Register k of each colour into the lanes of the panel's colour order, each word also four
// words on; lanes 3 and 7 stay as they are.
void StoreRegisters(const std::array<ColourImage, kColours>& images) {
  for (int32_t k = 1; k <= kRegisters; ++k) {
    uint16_t lane[kColours] = {};
    ReorderRgbWords(TaggedRegister(images[0], k), TaggedRegister(images[1], k),
                    TaggedRegister(images[2], k), &lane[0], &lane[1], &lane[2]);
    const int64_t first = int64_t{ICREGADDR} + kRegisterStride * (k - 1);
    for (size_t j = 0; j < kColours; ++j) {
      SetMainWord(first + static_cast<int64_t>(j), lane[j]);
      SetMainWord(first + kCopyOffset + static_cast<int64_t>(j), lane[j]);
    }
  }
}

// The group-A row types take the scan count, doubled, in bits 0..5 of their scan words.
void WriteScanCount() {
  if (CurrentRowChipGroup() != RowChipGroup::kA) return;
  const uint16_t v = CountField(Scan7Value(), kScanFieldBits);
  if (m_nExtRegLayout != 0) {
    SetFieldAt(int64_t{ICREGADDR} + kScanWordsExt, 0, 5, v, 1);
    return;
  }
  for (int64_t w : kScanWords) SetFieldAt(int64_t{ICREGADDR} + w, 0, 5, v, 1);
}

}  // namespace

int32_t ResistanceRangeCode(int32_t ohm) {
  if (ohm >= 8000) return 0;
  if (ohm >= 4000) return 1;
  if (ohm >= 2000) return 2;
  return 3;
}

int32_t RemapBlSelCode(uint32_t enable, uint32_t code) {
  if (enable == 0) return Signed(code);
  const int32_t c = Signed(code);
  if (c < 2) return c + 1;
  if (c < 14) return c + 2;
  if (c == 14) return 0;
  if (c == 15) return 3;
  return c;
}

void BuildIcRegs9931() {
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr) return;
  ApplyCurrentFile();
  ApplyOpenDetectFile();
  WriteCurrentListing();

  uint32_t padR = 0, padG = 0, padB = 0;  // no image: no pad-mode bits
  GetMPad(&padR, &padG, &padB);
  const bool pad = (padG & 1u) != 0;
  const CommonValues all = CommonValuesOf(*cand, pad);
  SetRegField(kModeImageWord, kModeImageBit, kModeImageBit,
              static_cast<uint16_t>(m_DefaultPara.nModeVariant & 1u), 0, 0);

  std::array<ColourImage, kColours> images{};
  for (size_t c = 0; c < kColours; ++c) {
    images[c] = ColourImageOf(all, ColourValuesOf(SettingsOf(c), pad));
  }
  StoreRegisters(images);
  WriteScanCount();
}

}  // namespace lp
