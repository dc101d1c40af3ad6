// Open-circuit detection of the LED outputs: whether the selected timing allows it, the module
// switch, the detection flag and the per-colour detection levels of every chip that has them.
#include "api/column/open_detection.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "api/column/column_words.h"
#include "api/timing/replan.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/registers/ic_regs_9937.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/token_reader.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9950.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"
#include "timingplan/blanking_solver.h"
#include "timingplan/default_timing.h"

namespace lp {
namespace {

// ---- Values as the host passes them

constexpr uint32_t kLevelMax = 7;           // 3-bit levels of the field-map chips and chip 22
constexpr uint32_t kLevelMax9931 = 7;       // chip 20: two bits in word 962, the third in 956
constexpr uint32_t kLevelMaxOld9931 = 3;    // chip 20 through the one-level interface
constexpr uint32_t kLevelMaxDriver = 31;    // 5-bit fields of chips 8, 12, 17
constexpr uint32_t kLevelMax9950 = 0xFFFF;  // no limit of its own; the colour order takes u16

// A level cut into 0..max (a negative level would spill over the neighbouring fields).
uint32_t Level(int32_t v, uint32_t max) {
  return v <= 0 ? 0u : std::min(static_cast<uint32_t>(v), max);
}

// A switch value for a one-bit field: 1 from 1 up, else 0.
uint32_t SwitchBit(int32_t v) { return v >= 1 ? 1u : 0u; }

struct Rgb3 {
  uint32_t v[3];
};

Rgb3 Levels(int32_t r, int32_t g, int32_t b, uint32_t max) {
  return {{Level(r, max), Level(g, max), Level(b, max)}};
}

Rgb3 Reorder(Rgb3 x) {
  uint16_t o[3] = {};
  ReorderRgbWords(static_cast<uint16_t>(x.v[0]), static_cast<uint16_t>(x.v[1]),
                  static_cast<uint16_t>(x.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

Rgb3 Restore(const RegFieldTriple& t) {
  uint16_t o[3] = {};
  RestoreRgbWords(static_cast<uint16_t>(t.v[0]), static_cast<uint16_t>(t.v[1]),
                  static_cast<uint16_t>(t.v[2]), &o[0], &o[1], &o[2]);
  return {{o[0], o[1], o[2]}};
}

Rgb3 AsStored(const RegFieldTriple& t) { return {{t.v[0], t.v[1], t.v[2]}}; }

// (o1, o2, o3) rotated by one and by two places.
Rgb3 Next(Rgb3 o) { return {{o.v[1], o.v[2], o.v[0]}}; }
Rgb3 Prev(Rgb3 o) { return {{o.v[2], o.v[0], o.v[1]}}; }

void Put(RegFieldTriple& t, Rgb3 x) { std::copy(x.v, x.v + 3, t.v); }
void PutSame(RegFieldTriple& t, uint32_t v) { t = {{v, v, v}}; }

// The second MPad value.
uint32_t PadValue() {
  uint32_t r = 0, g = 0, b = 0;
  ::GetMPad(&r, &g, &b);
  return g;
}

// ---- The selected timing

// The record of the selected candidate; no candidate reads as a zeroed record.
const RefreshRatePara& Candidate() {
  static const RefreshRatePara kNone{};
  const RefreshRatePara* c = SelectedCandidate();
  return c != nullptr ? *c : kNone;
}

int32_t SaturatedI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

struct Support {
  uint32_t supported = 0;
  uint32_t modeFlag = 0;
};

// The fit test of the candidate's descriptor with the alternative scan limit; the mode flag
// tells whether the refresh multiple differs from the sub-frame count.
template <OeChip C>
Support DescriptorSupport(const OeModeDesc<C>& d) {
  constexpr int64_t kHzPerMHz = 1000000;
  constexpr int32_t kAlternativeLimit = 1;
  Support s;
  if (d.fittest != nullptr) {
    s.supported = d.fittest(&d, SaturatedI32(int64_t{m_nSysClock} * kHzPerMHz),
                            SaturatedI32(m_nFieldFrequence), SaturatedI32(m_nScanNum),
                            SaturatedI32(m_nShiftLen), TruncI32(fre), kAlternativeLimit) != 0
                      ? 1u
                      : 0u;
  }
  s.modeFlag = d.refreshmul != d.subfrgs ? 1u : 0u;
  return s;
}

constexpr uint32_t kScanMax9931 = 54;  // chip 20 detects up to 54 scan lines

Support SelectedSupport() {
  const RefreshRatePara& c = Candidate();
  switch (nchipID) {
    case 36: return m_n9950 != 0 ? DescriptorSupport(c.Oe9950) : DescriptorSupport(c.Oe6853);
    case 33: return DescriptorSupport(c.Oe9953);
    case 28:
    case 30:
    case 31: return DescriptorSupport(c.Oe9958);
    case 8:
    case 12:
    case 17: return {1, 0};
    case 20:
      return {m_nScanNum <= kScanMax9931 ? 1u : 0u,
              c.Mode9931.nRefreshFields != c.Mode9931.nSubFrames ? 1u : 0u};
    case 24: {
      const ModeRecord9937& m = c.Mode9937;
      return {1, uint64_t{m.nRefreshFactor} != uint64_t{m.nSubFrames} * m.nRepeat ? 1u : 0u};
    }
    default: break;
  }
  const bool pwm =
      nchipID == 6 || ((nchipID == 4 || nchipID == 10) && m_nVersionID == 8) || nchipID == 13;
  if (pwm) return {0, c.PwmMode.nPlanRows != c.PwmMode.nSlotRows ? 1u : 0u};
  return {};
}

// ---- Requests and reports of the per-colour interface

struct Request {
  int32_t detect, moduleSwitch, r, g, b;
};

struct Report {
  uint32_t detect = 0, moduleSwitch = 0;
  Rgb3 levels{};
};

// ---- The field-map chips whose switch and levels live in triples (24, 28, 30, 31, 33, 36)

// How the getter reads the levels back from the first level triple: always out of the colour
// order, or only where the setter put them into it (the rotated store).
enum class LevelRead : uint8_t { kRestored, kRestoredWhenRotated };

struct OpenFields {
  bool (*chip)();
  RegFieldTriple* moduleSwitch;
  uint32_t (*switchValue)(int32_t moduleSwitch);  // stored in all three colours
  uint32_t (*switchRead)(uint32_t first);         // from the first stored value
  // With the levels (o1, o2, o3) in colour order: levels[0] takes (o1, o2, o3), levels[1]
  // (o2, o3, o1) and levels[2] (o3, o1, o2) when the store rotates; else all three the same.
  RegFieldTriple* levels[3];
  bool (*rotates)();
  bool reorderUnrotated;  // the unrotated store also takes the colour order
  bool hubBoardSwaps;     // m_nHubBoardFlag swaps the rotations of levels[1] and levels[2]
  LevelRead read;
  void (*afterBuild)();  // runs after the register build of the setter
};

bool Is6853() { return nchipID == 36 && m_n9950 == 0; }
bool Is9953() { return nchipID == 33; }
bool Is9958Family() { return nchipID == 28 || nchipID == 30 || nchipID == 31; }
bool Is9937() { return nchipID == 24; }

bool PadRotates() { return PadValue() != 0; }
bool AliasPadRotates() { return (m_nAlias25 != 0 || m_nAlias29 != 0) && PadValue() != 0; }

uint32_t Switch6853(int32_t s) { return s != 0 ? 30u : 1u; }
uint32_t Switch9953(int32_t s) { return s != 0 ? 1u : 0u; }
// On: 7 while the selected mode allows detection, else 3.
uint32_t Switch9958(int32_t s) {
  if (s == 0) return 0;
  return SelectedSupport().supported != 0 ? 7u : 3u;
}

uint32_t Read6853(uint32_t first) { return first > 1 ? 1u : 0u; }
uint32_t ReadNonZero(uint32_t first) { return first != 0 ? 1u : 0u; }
uint32_t ReadAsStored(uint32_t first) { return first; }

// "9958open.txt": four lines of red, green and blue values for the switch and the three level
// triples, stored as read; the first value that does not read keeps its field and the later
// ones. The builders pack them at the next register build.
void ApplyOverrideFile9958() {
  platform::TokenReader in(m_strAppFolder + "9958open.txt");
  if (!in.IsOpen()) return;
  for (RegFieldTriple* t : {&P_OPEN58, &V_DET0, &V_DET1, &V_DET2}) {
    for (uint32_t& v : t->v) {
      int32_t read = 0;
      if (!in.NextDecimal(read)) return;
      v = static_cast<uint32_t>(read);
    }
  }
}

// clang-format off
const OpenFields kOpenFields[] = {
    {Is6853, &P_OPEN_9953, Switch6853, Read6853, {&V_DET_1_9953, &V_DET_2_9953, &V_DET_0_9953},
     PadRotates, true, false, LevelRead::kRestored, nullptr},
    {Is9953, &P_OPEN_9953, Switch9953, ReadNonZero, {&V_DET_1_9953, &V_DET_2_9953, &V_DET_0_9953},
     PadRotates, false, false, LevelRead::kRestoredWhenRotated, nullptr},
    {Is9958Family, &P_OPEN58, Switch9958, ReadNonZero, {&V_DET1, &V_DET2, &V_DET0}, PadRotates,
     false, false, LevelRead::kRestoredWhenRotated, ApplyOverrideFile9958},
    {Is9937, &P_OPEN, SwitchBit, ReadAsStored, {&V_DET_OPEN, &V_DET1_OPEN, &V_DET2_OPEN},
     AliasPadRotates, false, true, LevelRead::kRestoredWhenRotated, nullptr},
};
// clang-format on

const OpenFields* FindOpenFields() {
  for (const OpenFields& row : kOpenFields) {
    if (row.chip()) return &row;
  }
  return nullptr;
}

// The levels into the level triples under the current colour order and MPad value.
void PutFieldMapLevels(const OpenFields& f, const Request& q) {
  const Rgb3 levels = Levels(q.r, q.g, q.b, kLevelMax);
  if (f.rotates()) {
    const Rgb3 o = Reorder(levels);
    const bool swap = f.hubBoardSwaps && m_nHubBoardFlag != 0;
    Put(*f.levels[0], o);
    Put(*f.levels[1], swap ? Prev(o) : Next(o));
    Put(*f.levels[2], swap ? Next(o) : Prev(o));
  } else {
    const Rgb3 same = f.reorderUnrotated ? Reorder(levels) : levels;
    for (RegFieldTriple* t : f.levels) Put(*t, same);
  }
}

void SetFieldMap(const OpenFields& f, const Request& q) {
  PutSame(*f.moduleSwitch, f.switchValue(q.moduleSwitch));
  PutFieldMapLevels(f, q);
  BuildIcRegisters();
  if (f.afterBuild != nullptr) f.afterBuild();
}

Report GetFieldMap(const OpenFields& f) {
  Report out;
  out.moduleSwitch = f.switchRead(f.moduleSwitch->v[0]);
  // The 9937 in MPad mode drives red's level on every colour unless selected as 25 or 29.
  const RegFieldTriple first = Is9937() ? ValuesAsBuilt9937(*f.levels[0]) : *f.levels[0];
  const bool restore =
      f.read == LevelRead::kRestored || (f.read == LevelRead::kRestoredWhenRotated && f.rotates());
  out.levels = restore ? Restore(first) : AsStored(first);
  return out;
}

// ---- Chip 22: single fields

void Set9832(const Request& q) {
  const Rgb3 levels = Levels(q.r, q.g, q.b, kLevelMax);
  reg9832::V_DET_OPEN_R = levels.v[0];
  reg9832::V_DET_OPEN_G = levels.v[1];
  reg9832::V_DET_OPEN_B = levels.v[2];
  reg9832::P_OPEN = SwitchBit(q.moduleSwitch);
}

Report Get9832() {
  Report out;
  out.moduleSwitch = reg9832::P_OPEN;
  out.levels = {{reg9832::V_DET_OPEN_R, reg9832::V_DET_OPEN_G, reg9832::V_DET_OPEN_B}};
  return out;
}

// ---- The 9950 (chip 36 selected as 37)

constexpr uint32_t kSwitchOn9950 = 6;
constexpr uint32_t kSwitchOff9950 = 4;
constexpr uint32_t kSwitchOnTest9950 = 2;  // the value older images carry for "on"
constexpr uint32_t kDetect9950 = 3;

void Put9950Levels(const Request& q) {
  Put(ZQ9950_V_DET, Reorder(Levels(q.r, q.g, q.b, kLevelMax9950)));
}

void Set9950(const Request& q) {
  PutSame(ZQ9950_P_OPEN20, q.moduleSwitch != 0 ? kSwitchOn9950 : kSwitchOff9950);
  PutSame(ZQ9950_P_OPEN43, kDetect9950);
  Put9950Levels(q);
  BuildIcRegisters();
}

Report Get9950() {
  Report out;
  out.levels = Restore(ZQ9950_V_DET);
  out.detect = ZQ9950_P_OPEN43.v[0];
  const uint32_t first = ZQ9950_P_OPEN20.v[0];
  out.moduleSwitch = first == kSwitchOn9950 || first == kSwitchOnTest9950 ? 1u : 0u;
  return out;
}

// ---- Chip 20: the mode and levels in tail words 959, 962 and 956, cached in globals

constexpr int32_t kModeWord9931 = 959;      // bits 7..8
constexpr int32_t kLevelWord9931 = 962;     // two bits per colour from bit 0
constexpr int32_t kLevelBitWord9931 = 956;  // the third bit of each colour from bit 10
constexpr uint32_t kDetectOn9931 = 2;

void WriteMode9931(uint32_t mode) {
  SetRegField(kModeWord9931, 7, 8, static_cast<uint16_t>(mode), 0, 0);
}

// The low two bits of each level into word 962.
void WriteLowLevelBits9931(const uint32_t level[3]) {
  for (int32_t c = 0; c < 3; ++c) {
    SetRegField(kLevelWord9931, 2 * c, 2 * c + 1, static_cast<uint16_t>(level[c] & 3u), 0, 0);
  }
}

uint32_t Set9931(const Request& q) {
  if (m_nScanNum > kScanMax9931) return LP_NOT_FOR_CHIP;
  const uint32_t mode = q.moduleSwitch != 0 ? kDetectOn9931 : 0u;
  const Rgb3 lv = Levels(q.r, q.g, q.b, kLevelMax9931);
  if (mode == m_nOpenDetect9931 && lv.v[0] == m_nOpenLevelR && lv.v[1] == m_nOpenLevelG &&
      lv.v[2] == m_nOpenLevelB) {
    return LP_OK;
  }
  m_nOpenDetect9931 = mode;
  m_nOpenLevelR = lv.v[0];
  m_nOpenLevelG = lv.v[1];
  m_nOpenLevelB = lv.v[2];
  WriteMode9931(mode);
  WriteLowLevelBits9931(lv.v);
  for (int32_t c = 0; c < 3; ++c) {
    SetRegField(kLevelBitWord9931, 10 + c, 10 + c, static_cast<uint16_t>((lv.v[c] >> 2) & 1u), 0,
                0);
  }
  return LP_OK;
}

Report Get9931() {
  const uint32_t mode = RegFieldValue(kModeWord9931, 7, 8);
  Rgb3 lv{};
  for (int32_t c = 0; c < 3; ++c) {
    lv.v[c] = RegFieldValue(kLevelWord9931, 2 * c, 2 * c + 1) |
              uint32_t{RegFieldValue(kLevelBitWord9931, 10 + c, 10 + c)} << 2;
  }
  m_nOpenDetect9931 = mode;
  m_nOpenLevelR = lv.v[0];
  m_nOpenLevelG = lv.v[1];
  m_nOpenLevelB = lv.v[2];
  Report out;
  const bool allZero = lv.v[0] == 0 && lv.v[1] == 0 && lv.v[2] == 0;
  out.moduleSwitch = mode == kDetectOn9931 || allZero ? 1u : 0u;
  out.detect = 1;
  out.levels = lv;
  return out;
}

// ---- Chips 8, 12, 17: word 47 bit 0, word 19 bit 15 and 5-bit levels in the driver block

constexpr int32_t kSwitchWord = 47;      // bit 0
constexpr int32_t kDetectWord = 19;      // bit 15
constexpr int32_t kLevelCopyWord = 924;  // copies of the three level words
constexpr int32_t kBit4Words17[] = {316, 317, 318};

// Offset of the first level word from ICREGADDR.
int32_t LevelOffset() { return 4 * (m_nVersionID == 10 || m_nVersionID == 11 ? 20 : 22); }

void WriteSwitch(int32_t moduleSwitch) {
  SetRegField(kSwitchWord, 0, 0, static_cast<uint16_t>(SwitchBit(moduleSwitch)), 0, 0);
}

// The detection flag flips on every request that switches on with detect 1.
void ToggleDetectFlag(int32_t detect, int32_t moduleSwitch) {
  if (moduleSwitch != 1 || detect != 1) return;
  const uint32_t bit = RegFieldValue(kDetectWord, 15, 15);
  SetRegField(kDetectWord, 15, 15, static_cast<uint16_t>(1u - (bit & 1u)), 0, 0);
}

// Level k into bits 0..4 of its driver word; the whole word is copied to 924 + k.
void WriteLevelWord(int32_t k, uint32_t level) {
  const int32_t word = DriverWord(LevelOffset() + k);
  SetRegField(word, 0, 4, static_cast<uint16_t>(level), 0, 0);
  SetMainWord(kLevelCopyWord + k, MainWord(word));
}

void SetDriverChip(const Request& q) {
  WriteSwitch(q.moduleSwitch);
  if (nchipID == 17) {
    const uint16_t bit4 = static_cast<uint16_t>(1u - SwitchBit(q.moduleSwitch));
    const size_t words = IsSecondRowGroup(m_n9739Mode) ? 1 : std::size(kBit4Words17);
    for (size_t i = 0; i < words; ++i) SetRegField(kBit4Words17[i], 4, 4, bit4, 0, 0);
  }
  ToggleDetectFlag(q.detect, q.moduleSwitch);
  if (IsSecondRowGroup(m_n9739Mode)) {
    WriteLevelWord(0, Level(q.r, kLevelMaxDriver));
    return;
  }
  const Rgb3 o = Reorder(Levels(q.r, q.g, q.b, kLevelMaxDriver));
  for (int32_t k = 0; k < 3; ++k) WriteLevelWord(k, o.v[k]);
}

Report GetDriverChip() {
  Report out;
  out.detect = RegFieldValue(kDetectWord, 15, 15);
  out.moduleSwitch = RegFieldValue(kSwitchWord, 0, 0);
  const int32_t first = DriverWord(LevelOffset());
  if (IsSecondRowGroup(m_n9739Mode)) {
    const uint32_t v = RegFieldValue(first, 0, 4);
    out.levels = {{v, v, v}};
    return out;
  }
  const RegFieldTriple stored{
      {RegFieldValue(first, 0, 4), RegFieldValue(first + 1, 0, 4), RegFieldValue(first + 2, 0, 4)}};
  out.levels = Restore(stored);
  return out;
}

bool IsDriverChip() { return nchipID == 8 || nchipID == 12 || nchipID == 17; }

// ---- The one-level interface of chip 20

// Switching on re-plans with detection; when no timing is left it is switched off again.
uint32_t SetOneLevel9931(int32_t moduleSwitch, int32_t level) {
  if (m_nScanNum > kScanMax9931) return LP_NOT_FOR_CHIP;
  const uint32_t lv = Level(level, kLevelMax9931);
  const uint32_t current = m_nOpenDetect9931;
  if (current != 0 && moduleSwitch == 0) {
    m_nOpenDetect9931 = 0;
    PlanRefresh();
  } else if (current == 0 && moduleSwitch == 1) {
    const int64_t limit = Candidate().Mode9931.nScanMaxOpen;
    m_nOpenDetect9931 = kDetectOn9931;
    PlanRefresh();
    if (m_nRefreshRateNum < 1) {
      m_nOpenDetect9931 = 0;
      PlanRefresh();
      return LP_NOT_FOR_CHIP;
    }
    if (limit < int64_t{m_nScanNum}) {
      SetDefaultValue();
      calcBlack();
    }
  } else if (m_nOpenLevelR == lv) {
    return LP_OK;
  }
  WriteMode9931(m_nOpenDetect9931);
  m_nOpenLevelR = m_nOpenLevelG = m_nOpenLevelB = lv;
  const uint32_t low = std::min(lv, kLevelMaxOld9931);
  const uint32_t levels[3] = {low, low, low};
  WriteLowLevelBits9931(levels);
  return LP_OK;
}

// One level for all colours, in the driver block without colour order.
void SetOneLevelDriverChip(int32_t detect, int32_t moduleSwitch, int32_t level) {
  WriteSwitch(moduleSwitch);
  ToggleDetectFlag(detect, moduleSwitch);
  const uint32_t lv = Level(level, kLevelMaxDriver);
  const int32_t words = IsSecondRowGroup(m_n9739Mode) ? 1 : 3;
  for (int32_t k = 0; k < words; ++k) WriteLevelWord(k, lv);
}

// Chips 7 and 11: three per-colour fields (IP version 12: bits 10..11 of words 930, 932, 934;
// else bits 1..3 of words 931, 933, 935).
Rgb3 Fields7() {
  const bool v12 = m_nVersionID == 12;
  const int32_t base = v12 ? 930 : 931;
  const int32_t lo = v12 ? 10 : 1;
  const int32_t hi = v12 ? 11 : 3;
  return {{RegFieldValue(base, lo, hi), RegFieldValue(base + 2, lo, hi),
           RegFieldValue(base + 4, lo, hi)}};
}

bool SameLevels(const RegFieldTriple* const before, const RegFieldTriple* const* now, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (!std::equal(before[i].v, before[i].v + 3, now[i]->v)) return false;
  }
  return true;
}

}  // namespace

void StoreOpenDetectionLevels(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0 || !InChipSet(nchipID, {28, 30, 31, 33, 36})) return;
  const Request q{0, 0, static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b)};
  const bool is9950 = nchipID == 36 && m_n9950 != 0;
  const OpenFields* f = is9950 ? nullptr : FindOpenFields();
  if (!is9950 && f == nullptr) return;
  RegFieldTriple* const levels9950[1] = {&ZQ9950_V_DET};
  RegFieldTriple* const* triples = is9950 ? levels9950 : f->levels;
  const size_t n = is9950 ? 1 : 3;
  RegFieldTriple before[3];
  for (size_t i = 0; i < n; ++i) before[i] = *triples[i];
  if (is9950) {
    Put9950Levels(q);
  } else {
    PutFieldMapLevels(*f, q);
  }
  if (!SameLevels(before, triples, n)) bUnchangedSinceLoad = 0;
  BuildIcRegisters();
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetOpenDetectionSupport(uint32_t* supported, uint32_t* modeFlag) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (supported == nullptr || modeFlag == nullptr) return LP_OUT_OF_RANGE;
  const Support s = SelectedSupport();
  *supported = s.supported;
  *modeFlag = s.modeFlag;
  return LP_OK;
}

extern "C" uint32_t SetOpenDetectionNew(int32_t nDetect, int32_t nModuleSwitch, int32_t nLevelR,
                                        int32_t nLevelG, int32_t nLevelB) {
  if (bLoad == 0) return LP_NOT_LOADED;
  bUnchangedSinceLoad = 0;  // every call marks the image changed
  const Request q{nDetect, nModuleSwitch, nLevelR, nLevelG, nLevelB};
  if (nchipID == 22) {
    Set9832(q);
  } else if (nchipID == 36 && m_n9950 != 0) {
    Set9950(q);
  } else if (const OpenFields* f = FindOpenFields()) {
    SetFieldMap(*f, q);
  } else if (nchipID == 20) {
    return Set9931(q);
  } else if (IsDriverChip()) {
    SetDriverChip(q);
  }
  return LP_OK;
}

extern "C" uint32_t GetOpenDetectionNew(uint32_t* nDetect, uint32_t* nModuleSwitch,
                                        uint32_t* nLevelR, uint32_t* nLevelG, uint32_t* nLevelB) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nDetect == nullptr || nModuleSwitch == nullptr || nLevelR == nullptr || nLevelG == nullptr ||
      nLevelB == nullptr) {
    return LP_OUT_OF_RANGE;
  }
  Report out;
  if (nchipID == 22) {
    out = Get9832();
  } else if (nchipID == 36 && m_n9950 != 0) {
    out = Get9950();
  } else if (const OpenFields* f = FindOpenFields()) {
    out = GetFieldMap(*f);
  } else if (nchipID == 20) {
    out = Get9931();
  } else if (IsDriverChip()) {
    out = GetDriverChip();
  } else {
    return LP_OK;  // no detection: the outputs stay
  }
  *nDetect = out.detect;
  *nModuleSwitch = out.moduleSwitch;
  *nLevelR = out.levels.v[0];
  *nLevelG = out.levels.v[1];
  *nLevelB = out.levels.v[2];
  return LP_OK;
}

extern "C" uint32_t SetOpenDetection(int32_t detect, int32_t moduleSwitch, int32_t level) {
  if (bLoad == 0) return LP_NOT_LOADED;
  bUnchangedSinceLoad = 0;  // every call marks the image changed
  if (nchipID == 20) return SetOneLevel9931(moduleSwitch, level);
  if (IsDriverChip()) SetOneLevelDriverChip(detect, moduleSwitch, level);
  return LP_OK;
}

extern "C" uint32_t GetOpenDetection(uint32_t* out1, uint32_t* out2, uint32_t* out3) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t chip = nchipID;
  const bool served =
      chip == 6 || chip == 7 || chip == 8 || chip == 11 || chip == 12 || chip == 17 || chip == 20;
  if (!served) return LP_NOT_FOR_CHIP;
  if (out1 == nullptr || out2 == nullptr || out3 == nullptr) return LP_OUT_OF_RANGE;
  Rgb3 v{};
  if (chip == 7 || chip == 11) {
    v = Fields7();
  } else if (chip == 20) {
    const uint32_t mode = RegFieldValue(kModeWord9931, 7, 8);
    const uint32_t level = RegFieldValue(kLevelWord9931, 0, 1);
    m_nOpenDetect9931 = mode;
    m_nOpenLevelR = level;
    v = {{1, mode == kDetectOn9931 ? 1u : 0u, level}};
  } else if (IsDriverChip()) {
    v = {{RegFieldValue(kDetectWord, 15, 15), RegFieldValue(kSwitchWord, 0, 0),
          RegFieldValue(DriverWord(LevelOffset()), 0, 4)}};
  }
  *out1 = v.v[0];
  *out2 = v.v[1];
  *out3 = v.v[2];
  return LP_OK;
}
