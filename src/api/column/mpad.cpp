// The MPad word: three 2-bit mode values in image word 1003 bits 0..5 (red, green, blue), its
// reader and its setter. A new MPad value changes how the per-colour settings are placed, so the
// setter re-applies the dependent settings under the new word.
#include "api/column/mpad.h"

#include <cstdint>

#include "api/column/column_words.h"
#include "api/column/oe_rebuild.h"
#include "api/column/open_detection.h"
#include "api/timing/quom_mode.h"
#include "api/timing/refresh_choice.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/state.h"
#include "family990x/column_settings990x.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

constexpr int64_t kMPadWord = 1003;
// Word 44 bit 15 holds the inverse of bit 0 of the blue value.
constexpr int32_t kPadInverseWord = 44;
constexpr int32_t kPadInverseBit = 15;

struct MPadValues {
  uint32_t r = 0, g = 0, b = 0;
};

void WritePadInverse(uint32_t b) {
  SetRegField(kPadInverseWord, kPadInverseBit, kPadInverseBit, static_cast<uint16_t>(1u - (b & 1u)),
              0, 0);
}

void WriteMPadWord(const MPadValues& v) {
  SetRegField(static_cast<int32_t>(kMPadWord), 0, 5,
              static_cast<uint16_t>(v.r + 4 * v.g + 16 * v.b), 0, 0);
  WritePadInverse(v.b);
}

// ---- Re-application of the dependent settings. Every value starts at 0: a getter that fails
// leaves it unwritten, and the setter then receives 0, never an uninitialised value.

struct Rgb3 {
  uint32_t v[3] = {0, 0, 0};
};

constexpr uint32_t kVcIndices = 4;  // Set9832VC indices 0..3

struct Dependents {
  Rgb3 current, preCurrent, vc[kVcIndices], dataPhase, firstLine;
  uint32_t open[5] = {0, 0, 0, 0, 0};
};

void ReadCommon(Dependents& d) {
  GetCurrent6619(&d.current.v[0], &d.current.v[1], &d.current.v[2]);
  GetPreCurrent(&d.preCurrent.v[0], &d.preCurrent.v[1], &d.preCurrent.v[2]);
  for (uint32_t i = 0; i < kVcIndices; ++i)
    Get9832VC(i, &d.vc[i].v[0], &d.vc[i].v[1], &d.vc[i].v[2]);
}

void ReadDataPhase(Dependents& d) {
  GetDataPhase(&d.dataPhase.v[0], &d.dataPhase.v[1], &d.dataPhase.v[2]);
}

void ReadOpenDetection(Dependents& d) {
  GetOpenDetectionNew(&d.open[0], &d.open[1], &d.open[2], &d.open[3], &d.open[4]);
}

// The detection levels under the new word; their switches stay as they are.
void WriteOpenDetectionLevels(const Dependents& d) {
  StoreOpenDetectionLevels(d.open[2], d.open[3], d.open[4]);
}

void WriteCurrent(const Dependents& d) {
  SetCurrent6619(d.current.v[0], d.current.v[1], d.current.v[2]);
}

void WritePreCurrentAndVc(const Dependents& d) {
  SetPreCurrent(static_cast<int32_t>(d.preCurrent.v[0]), static_cast<int32_t>(d.preCurrent.v[1]),
                static_cast<int32_t>(d.preCurrent.v[2]));
  for (uint32_t i = 0; i < kVcIndices; ++i) Set9832VC(i, d.vc[i].v[0], d.vc[i].v[1], d.vc[i].v[2]);
}

void WriteDataPhase(const Dependents& d) {
  SetDataPhase(d.dataPhase.v[0], d.dataPhase.v[1], d.dataPhase.v[2]);
}

// ---- Chip ids 28, 30, 31

uint32_t SetMPad9958(const MPadValues& v, const MPadValues& stored) {
  Dependents d;
  ReadCommon(d);
  ReadDataPhase(d);
  ReadOpenDetection(d);
  WriteMPadWord(v);
  WriteCurrent(d);
  // Switching the second value on gives these chips their MPad default currents.
  if ((nchipID == 30 || nchipID == 31) && v.g != 0 && v.g != stored.g) SetCurrent6619(150, 99, 50);
  WritePreCurrentAndVc(d);
  WriteDataPhase(d);
  WriteOpenDetectionLevels(d);
  return LP_OK;
}

// ---- Chip ids 33 and 36: the values are written back unchanged, then the OE and scan step
// runs and its base currents go to the chip's VC index.

uint32_t SetMPadFieldMap(const MPadValues& v) {
  Dependents d;
  GetFirstLine9929(&d.firstLine.v[0], &d.firstLine.v[1], &d.firstLine.v[2]);
  ReadCommon(d);
  ReadDataPhase(d);
  ReadOpenDetection(d);
  WriteMPadWord(v);
  WriteCurrent(d);
  WritePreCurrentAndVc(d);
  WriteDataPhase(d);
  SetFirstLine9929(d.firstLine.v[0], d.firstLine.v[1], d.firstLine.v[2]);
  WriteOpenDetectionLevels(d);
  RebuildOeScanFieldMap();
  return LP_OK;
}

// ---- Chip id 24 (9937): nine 8-bit current words below CURTABADDR in MPad mode, the CURRW
// triples otherwise.

constexpr int32_t kCurrentWordsBelowTable = 45;
constexpr int32_t kCurrentWords = 9;
constexpr uint32_t kMaxCurrent = 200;

int64_t CurrentWord(int32_t k) { return int64_t{CURTABADDR} - kCurrentWordsBelowTable + k; }

// Which of a, b, c (0, 1, 2) each current word takes when MPad mode is switched on: with the
// value 3 each group of three words carries one colour; otherwise the groups carry (a, b, c)
// rotated by one place, to the right without the hub board flag and to the left with it.
constexpr uint8_t kSwitchOnSameColour[kCurrentWords] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
constexpr uint8_t kSwitchOnRotateRight[kCurrentWords] = {0, 1, 2, 2, 0, 1, 1, 2, 0};
constexpr uint8_t kSwitchOnRotateLeft[kCurrentWords] = {0, 1, 2, 1, 2, 0, 2, 0, 1};

// Words 31 bit 8 and 33 bit 9 by the second MPad value.
struct PadCode9937 {
  uint16_t word31bit8, word33bit9;
};
constexpr PadCode9937 kPadCodes9937[4] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}};

void WritePadCode9937(uint32_t g) {
  const PadCode9937& code = kPadCodes9937[g & 3u];
  SetRegField(31, 8, 8, code.word31bit8, 0, 0);
  SetRegField(33, 9, 9, code.word33bit9, 0, 0);
}

void SetTriple(RegFieldTriple& t, uint32_t r, uint32_t g, uint32_t b) {
  t.v[0] = r;
  t.v[1] = g;
  t.v[2] = b;
}

void SwitchOn9937(const MPadValues& v) {
  const int32_t abc[3] = {static_cast<int32_t>(CURRW_R.v[0] & 0xFFFFu),
                          static_cast<int32_t>(CURRW_R.v[1]) / 2,
                          static_cast<int32_t>(CURRW_R.v[2]) / 2};
  const uint8_t* pick = v.g == 3               ? kSwitchOnSameColour
                        : m_nHubBoardFlag == 0 ? kSwitchOnRotateRight
                                               : kSwitchOnRotateLeft;
  for (int32_t k = 0; k < kCurrentWords; ++k) {
    SetRegField(static_cast<int32_t>(CurrentWord(k)), 0, 7,
                static_cast<uint16_t>(static_cast<uint32_t>(abc[pick[k]]) & 0xFFu), 0, 0);
  }
  if (v.g != 3) SetDataPhase(0, 7, 4);
  SetRegField(24, 15, 15, 1, 0, 0);
  SetTriple(EN_JZ, 1, 1, 1);
  for (RegFieldTriple* t : {&CURRW_R, &CURRW_G, &CURRW_B}) SetTriple(*t, 1, 1, 1);
  BuildIcRegisters();
  WritePadCode9937(v.g);
}

void SwitchOff9937(const MPadValues& stored) {
  auto low = [](int32_t k) { return static_cast<uint32_t>(MainWord(CurrentWord(k)) & 0xFFu); };
  // With the value 3 green and blue head the second and third groups.
  const bool sameColour = stored.g == 3;
  uint32_t rgb[3] = {low(0), 2 * low(sameColour ? 3 : 1), 2 * low(sameColour ? 6 : 2)};
  for (uint32_t& x : rgb) x = x > kMaxCurrent ? kMaxCurrent : x;
  for (RegFieldTriple* t : {&CURRW_R, &CURRW_G, &CURRW_B}) SetTriple(*t, rgb[0], rgb[1], rgb[2]);
  SetRegField(24, 15, 15, 0, 0, 0);
  SetTriple(EN_JZ, 0, 0, 0);
  BuildIcRegisters();
  SetRegField(31, 8, 8, 0, 0, 0);
  SetRegField(33, 9, 9, 0, 0, 0);
}

void ReapplyAlias9937(const MPadValues& v, const MPadValues& stored) {
  Dependents d;
  ReadCommon(d);
  ReadOpenDetection(d);
  WriteMPadWord(v);
  WriteCurrent(d);
  WritePreCurrentAndVc(d);
  SetOpenDetectionNew(static_cast<int32_t>(d.open[0]), static_cast<int32_t>(d.open[1]),
                      static_cast<int32_t>(d.open[2]), static_cast<int32_t>(d.open[3]),
                      static_cast<int32_t>(d.open[4]));
  if (v.g != 0 && v.g != stored.g) SetDataPhase(0, 7, 4);
}

uint32_t SetMPad9937(const MPadValues& v, const MPadValues& stored) {
  if (MainWord(0) == 0) return LP_NOT_FOR_CHIP;
  if (m_nAlias25 != 0 || m_nAlias29 != 0) {
    ReapplyAlias9937(v, stored);
  } else if (stored.g == 0 && v.g != 0) {
    SwitchOn9937(v);
  } else if (stored.g != 0 && v.g == 0) {
    SwitchOff9937(stored);
  } else {
    WritePadCode9937(v.g);
  }
  WriteMPadWord(v);
  return LP_OK;
}

// ---- The other chips: the 16-to-16 toggle and the fixed driver-register patterns

// Words ICREGADDR + 131 and + 135 of chips 7 and 11, and ICREGADDR + 67 of chip 9, by the red
// value.
constexpr uint16_t kPattern131[4] = {0xC3F3, 0x33F3, 0xC3F3, 0xC3F3};
constexpr uint16_t kPattern135[4] = {0xC03F, 0x03FF, 0x30FF, 0xF33F};
constexpr uint16_t kPattern67[4] = {0x9D87, 0x5D1F, 0x9D4F, 0x5DD7};

void Toggle16to16() {
  SetNew16to16(1u - m_nQuomModePalu);
  if (m_nQuomModePalu == 1) SetQuomModeInternal(1);
  if (nchipID == 6)
    SetRegField(11, 12, 12, static_cast<uint16_t>(1u - (m_nQuomModePalu & 1u)), 0, 0);
  // The candidate is chosen again under the new mode.
  SelectStartRefreshRate(m_DefaultPara.nRefreshRateLo);
}

void SetPadMainWord(int32_t offset, uint16_t value) {
  SetMainWord(int64_t{ICREGADDR} + offset, value);
}

void WritePatterns(const MPadValues& v) {
  const bool grouped = IsGroupedRowType(m_n9739Mode);
  if ((nchipID == 7 || nchipID == 11) && grouped) {
    SetPadMainWord(131, kPattern131[v.r]);
    SetPadMainWord(135, kPattern135[v.r]);
  } else if (nchipID == 9 && grouped) {
    SetPadMainWord(67, kPattern67[v.r]);
  } else if (Is9935GroupWithVersion9()) {
    const auto bit = static_cast<uint16_t>((v.b >> 1) & 1u);
    SetRegField(41, 8, 8, bit, 0, 0);
    SetRegField(47, 6, 6, 1, 0, 0);
    const int32_t words = IsSecondRowGroup(m_n9739Mode) ? 1 : 3;
    for (int32_t k = 0; k < words; ++k) SetRegField(316 + k, 3, 3, bit, 0, 0);
  }
}

uint32_t SetMPadOther(const MPadValues& v, const MPadValues& stored) {
  WritePadInverse(v.b);
  if (((stored.g ^ v.g) & 1u) != 0 && nchipID != 4 && nchipID != 10) Toggle16to16();
  WritePatterns(v);
  SetRegField(static_cast<int32_t>(kMPadWord), 0, 5,
              static_cast<uint16_t>(v.r + 4 * v.g + 16 * v.b), 0, 0);
  if (nchipID == 20) {
    SetCustomShiftLenMode((v.g >> 1) & 1u);
    SetShiftLen6619(m_nShiftLen);
  }
  return LP_OK;
}

uint32_t DispatchMPad(const MPadValues& v, const MPadValues& stored) {
  switch (nchipID) {
    case 28:
    case 30:
    case 31: return SetMPad9958(v, stored);
    case 33:
    case 36: return SetMPadFieldMap(v);
    case 24: return SetMPad9937(v, stored);
    default: return SetMPadOther(v, stored);
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetMPad(uint32_t* valR, uint32_t* valG, uint32_t* valB) {
  if (Is990XChip(nchipID)) return GetMPad990X(valR, valG, valB);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (valR == nullptr || valG == nullptr || valB == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t w = MainWord(kMPadWord);
  *valR = w & 3u;
  *valG = (w >> 2) & 3u;
  *valB = (w >> 4) & 3u;
  return LP_OK;
}

extern "C" uint32_t SetMPad(uint32_t valR, uint32_t valG, uint32_t valB) {
  if (Is990XChip(nchipID)) return SetMPad990X(valR, valG, valB);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!InSignedRange(valR, 0, 3) || !InSignedRange(valG, 0, 3) || !InSignedRange(valB, 0, 3)) {
    return LP_OUT_OF_RANGE;
  }
  MPadValues stored;
  GetMPad(&stored.r, &stored.g, &stored.b);
  MPadValues v{valR, valG, valB};
  // The 9958 keeps the second value's bit 0 set.
  if (nchipID == 28) v.g |= 1u;
  // The forced bit changes the word even where the arguments equal the stored values.
  if (stored.r != valR || stored.g != valG || stored.b != valB || stored.g != v.g) {
    bUnchangedSinceLoad = 0;
  }
  return DispatchMPad(v, stored);
}
