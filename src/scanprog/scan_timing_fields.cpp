// The timing register fields written after a scan program: the frame, slot and repeat counts
// of the selected mode record, and the 16-to-16 bits of the IP block.
#include "scanprog/scan_timing_fields.h"

#include <cmath>

#include "api/timing/mode_16to16.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/field_at.h"
#include "regfields/reg_fields_9937.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_words.h"

namespace lp {
namespace {

using namespace scanfield;

// Fields take their value unmasked (a wide count spills into the bits above, as the card has
// always read it); a negative value keeps the field's own low bits only.
constexpr uint16_t FieldValue(const ScanField& f, int32_t v) {
  return FieldBits(v, f.hi - f.lo + 1);
}

void Put(const ScanField& f, int32_t v) { SetRegField(f.word, f.lo, f.hi, FieldValue(f, v), 0, 0); }

// A field of the IP register block; a block base past the image drops the write.
void PutIp(const ScanField& f, int32_t v) {
  SetFieldAt(int64_t{IPREGADDR} + f.word, f.lo, f.hi, FieldValue(f, v), 0);
}

bool QuomHolds(QuomTest test) {
  const bool both = m_nQuomMode == 1 && m_nQuomModePalu == 1;
  switch (test) {
    case QuomTest::kQ1: return both;
    case QuomTest::kQ2: return m_nQuomModePalu == 1;
    case QuomTest::kQ3: return both && nchipID == 4;
    case QuomTest::kNone: break;
  }
  return false;
}

// The 16-to-16 bits while the mode is on: the quom form, or the mode record's pulse count.
void Write16to16Bits(bool quom, uint32_t pulses) {
  if (quom) {
    PutIp(W_MODE_16T16_H_HIGH, 1);
    PutIp(W_MODE_16T16_H_LOW, 0);
  } else {
    PutIp(W_MODE_16T16, I32(pulses & 3));
    PutIp(W_MODE_16T16_H, I32((pulses >> 2) & 3));
  }
}

// A count split over P_N1_0 (word 8 bits 14..15, then word 9 bit 0) and the bits above it.
void PutSplitCount(int32_t v, const ScanField& high, int32_t highMask) {
  Put(P_N1_0_LOW, v & 3);
  Put(high, (v >> 2) & highMask);
}

void WriteGroup9937() {
  Put(P_N3_1_9928E, 1);
  uint32_t a = 0, b = 0;
  CalcScanProgFields(&a, &b);
  Put(P_N3_0_9928E, I32(a));
  Put(WN_FRAME, Add32(I32(m_DefaultPara.nSubFrames), -1));
  Put(N7_INI, 5);
  Put(N7_INI_50HZ, I32(b));
  if (m_nAlias25 != 0) return;
  const uint32_t bit = (m_nStartColor[3] >> 1) & 1u;
  Put(P_RQ_012_B10, I32(bit));
  for (uint32_t& colour : M_CRAM.v) colour = bit;
}

void WriteGroupPwm(const ScanRoute& route) {
  const PwmModeRecord& m = ScanCandidate().PwmMode;
  Put(P_N3_0_9928E, Add32(Add32(m.nPrefixBits, m.nGroupBits), -1));
  Put(P_N3_1_9928E, Add32(m.nRowBits, -1));
  PutSplitCount(Add32(I32(m.nPulsesPerRow), 3), P_N1_0_TO_1, 7);
  if (m_n16to16Mode == 1) Write16to16Bits(QuomHolds(route.quom), m.nPlanPulsesPerRow);
  if (route.ipFlagWrite) PutIp(EP_WAITOE, 1);
  const int32_t groups = Mul32(m.nGroups, m.nRepeat);
  Put(N7_INI, Add32(groups, 1));
  Put(N7_INI_50HZ, Add32(groups, -1));
}

void WriteGroupSlot(const ScanRoute& route) {
  const SlotModeRecord& m = ScanCandidate().SlotMode;
  Put(P_N3_0_9928E, Add32(Add32(I32(m.nCtrl1), I32(m.nCtrl2)), -1));
  Put(P_N3_1_9928E, Add32(I32(m.nCtrl3), -1));
  // Where the scan table starts after the slot words; chips 7 and 11 add the fifth block.
  const int32_t offset = route.blockLenOffset ? I32(m_nBlockLen5) : 0;
  const int32_t slots = I32(m.nSlotsPerRow);
  const int32_t x = slots == 2 ? Add32(offset, route.blockLenOffset ? 19 : 17)
                               : Add32(Add32(Mul32(Add32(slots, -1), 3), I32(m.nPulsesPerRow)),
                                       Add32(offset, 12));
  PutSplitCount(x, P_N1_0_TO_2, 31);
  if (m_n16to16Mode == 1) Write16to16Bits(QuomHolds(route.quom), m.nPulsesPerRow);
  const int32_t groups = Mul32(I32(m.nCtrl4), I32(m.nRepeat));
  Put(N7_INI, Add32(groups, 1));
  Put(N7_INI_50HZ, Add32(groups, -1));
}

void WriteGroup9931() {
  const ModeRecord9931& m = ScanCandidate().Mode9931;
  const int32_t bits = Add32(m.nSlots, -1);
  const int32_t r = bits % 8;  // the sign of the dividend
  Put(P_N1_0_LOW, r & 3);
  Put(P_N1_0_HIGH, r >> 2);
  Put(P_N1_1, bits / 8);
  Put(P_N2, Add32(m.nHighBits, -2));
  const double scans = static_cast<double>(I32(m_nScanNum));
  const int32_t half = TruncI32(std::ceil(scans / 2.0));
  Put(P_RQ_122_HIGH, half & 3);
  Put(P_RQ_123_LOW, half >> 2);
  Put(P_RQ_123_HIGH, TruncI32(std::ceil(scans * (static_cast<double>(m.nHighBits) + 0.5))));
  Put(WN_FRAME, Wrap32(int64_t{Mul32(m.nSubFrames, m.nRepeat) / 2} - m.nHighBits - 2));
  Put(P_N3_0_9928E, Add32(Add32(m.nHighBits, m.nHalfBits), -1));
  PutIp(W_MODE_16T16_H_HIGH, I32(m_n16to16Mode));
  PutIp(W_MODE_16T16_H_LOW, 0);
  // Writes the W_MODE_16T16 form of the mode as it stands (the mode itself stays).
  Set16to16ModeInternal(Wrap32(int64_t{1} - I32(m_n16to16Mode)));
  uint32_t a = 0, b = 0;
  CalcScanProgFields(&a, &b);
  Put(P_N3_0_9928E, I32(a));
  Put(N7_INI_50HZ, I32(b));
}

void WriteBipcamFields(const ModeRecord9935& m) {
  Put(WN_FRAME, I32(m.nSubFrames) / 4 - 1);
  Put(N7_INI, I32(m.nRepeat & 0xFFFFu));
}

void WriteGroup9936(const ScanRoute& route) {
  const ModeRecord9935& m = ScanCandidate().Mode9935;
  Put(P_N3_1_9928E, 1);
  PutSplitCount(Add32(I32(m.nParamC), -2), P_N1_0_TO_2, 31);
  uint32_t a = 0, b = 0;
  CalcScanProgFields(&a, &b);
  Put(P_N3_0_9928E, I32(a));
  const int32_t sub = I32(m.nSubFrames);
  const int32_t repeat = I32(m.nRepeat);
  const int32_t frames = sub == 64 && repeat > 1 ? Mul32(sub, repeat) : sub;
  Put(WN_FRAME, frames / 4 - 1);
  Put(N7_INI, 5);
  if (route.bipcamWrites) WriteBipcamFields(m);
  Put(N7_INI_50HZ, I32(b));
}

// The 9935 groups run consecutive steps of one list: version 10 steps 1 to 6, version 9
// steps 3 to 6, version 7 steps 3 and 4.
void WriteGroup9935(int32_t firstStep, int32_t lastStep, bool bipcam) {
  const ModeRecord9935& m = ScanCandidate().Mode9935;
  const int32_t frames = Mul32(I32(m.nSubFrames), I32(m.nRepeat));
  for (int32_t step = firstStep; step <= lastStep; ++step) {
    switch (step) {
      case 1: Put(P_N3_0_9928E, frames / 4 - 3); break;
      case 2: Put(P_N3_1_9928E, 1); break;
      case 3: PutSplitCount(Add32(I32(m.nParamC), -2), P_N1_0_TO_2, 31); break;
      case 4: Put(WN_FRAME, frames / 4 - 1); break;
      case 5: Put(N7_INI, 5); break;
      case 6: Put(N7_INI_50HZ, 3); break;
      default: break;
    }
  }
  if (bipcam) WriteBipcamFields(m);
}

// nSubFrames of chip 20 -> (a, b); any other count takes the last row.
struct FrameFields9931 {
  uint32_t subFrames;
  uint32_t a;
  uint32_t b;
};
constexpr FrameFields9931 kFrameFields9931[] = {
    {12, 2, 2}, {32, 2, 7}, {40, 2, 9}, {50, 3, 9},  {60, 2, 14},  {70, 5, 9},
    {72, 6, 8}, {80, 6, 9}, {90, 7, 9}, {100, 8, 9}, {128, 6, 15},
};
constexpr FrameFields9931 kFrameFields9931Other{0, 2, 15};

}  // namespace

void CalcScanProgFields(uint32_t* a, uint32_t* b) {
  if (a == nullptr || b == nullptr) return;
  if (nchipID == 20) {
    FrameFields9931 row = kFrameFields9931Other;
    for (const FrameFields9931& r : kFrameFields9931) {
      if (r.subFrames == m_DefaultPara.nSubFrames) {
        row = r;
        break;
      }
    }
    *a = row.a;
    *b = row.b;
    return;
  }
  const bool is9936 = nchipID == 17 || nchipID == 12;
  if (nchipID != 24 && !is9936) return;
  const ModeRecord9935& mode = ScanCandidate().Mode9935;
  const int32_t key = is9936 ? I32(mode.nSubFrames) : I32(m_DefaultPara.nSubFrames);
  const int32_t repeat = is9936 ? I32(mode.nRepeat) : I32(m_DefaultPara.nRepeatNum);
  int32_t fa = key / 4 - 3;
  int32_t fb = 3;
  if (repeat >= 2 && key == 35) {
    fa = 4;
    fb = 4;
  } else if (repeat >= 2 && is9936 && key == 64) {
    fb = Add32(Mul32(4, repeat), -1);
  }
  *a = static_cast<uint32_t>(fa);
  *b = static_cast<uint32_t>(fb);
}

void WriteScanTimingFields(const ScanRoute& route) {
  switch (route.writes) {
    case ScanWrites::kNone: break;
    case ScanWrites::kWaitBit: Put(P_N3_1_9928E, 1); break;
    case ScanWrites::k9937: WriteGroup9937(); break;
    case ScanWrites::kPwm: WriteGroupPwm(route); break;
    case ScanWrites::kSlot: WriteGroupSlot(route); break;
    case ScanWrites::k9931: WriteGroup9931(); break;
    case ScanWrites::k9936: WriteGroup9936(route); break;
    case ScanWrites::k9935v10: WriteGroup9935(1, 6, route.bipcamWrites); break;
    case ScanWrites::k9935v9: WriteGroup9935(3, 6, false); break;
    case ScanWrites::k9935v7: WriteGroup9935(3, 4, false); break;
  }
}

}  // namespace lp
