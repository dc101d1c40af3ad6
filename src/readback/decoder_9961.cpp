// Decoders of the 9961 (chip id 5): ExplainData9961_v6 for IP version 6 and ExplainData9961
// for the other versions. They differ in the defaults of a zero image, the IP-camera values
// that only version 6 stores, and the section bases.
#include <cstdint>

#include "api/timing/quom_mode.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/decoder_fields_9961_9931.h"
#include "readback/decoders.h"
#include "regfields/blank_code_table.h"
#include "regfields/field_at.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// What a zero word decodes to, by IP version.
struct Defaults9961 {
  uint32_t icNum;
  uint32_t unitNum;
  uint32_t shiftBits;
  uint32_t subFrames;
};
constexpr Defaults9961 kDefaultsV6{10, 1, 8, 72};
constexpr Defaults9961 kDefaults{8, 2, 7, 48};

// Version 6 keeps the IP-camera values: the enable flag, times t1..t5 (bits 3..15 of words
// 820 down to 816, each stored as value - 1) and the count.
void DecodeIpCamera() {
  m_n9935Bipcam = ImageBits(1009, 10, 10);
  for (uint32_t i = 0; i < 5; ++i) m_nIPCamPara[1 + i] = ImageBits(820 - i, 3, 15) + 1;
  m_nIPCamPara[6] = ImageBits(1009, 11, 12) + 1;
}

void DecodeStartScanBytes() {
  m_nStartScan0 = OrDefault(ImageBits(997, 0, 7), 16);
  m_nStartScan1 = OrDefault(ImageBits(997, 8, 15), 16);
  m_nStartScan2 = OrDefault(ImageBits(996, 0, 7), 16);
  m_nStartScan3 = ImageBits(996, 8, 15);
}

// The column blanking time, in the field that the column blanking mode selects.
uint32_t ColBankingTime() {
  switch (m_nColBlankingStatus) {
    case 2: return GetFieldAt(int64_t{BLACKADDR} + 9, 3, 15, 0);
    case 4: return GetFieldAt(int64_t{BLACKADDR} + 4, 3, 15, 0);
    case 0: return BlankTimeOfCode(GetFieldAt(int64_t{ICREGADDR} + 76, 0, 4, 0));
    default: return 0;
  }
}

void DecodeBlackTimes() {
  m_nColBankingTime = ColBankingTime();
  m_nRowDownTime = GetFieldAt(int64_t{BLACKADDR} + 7, 3, 15, 0);
  m_nColBankingWaitingTime = 0;
  m_nColReleaseTime = GetFieldAt(int64_t{BLACKADDR} + 10, 3, 15, 0);
}

// Word 1005 low byte: 0 keeps the variant, 14 or more is value mod 10 with variant 1.
void DecodeShiftBits(const Defaults9961& d) {
  const uint32_t b = ImageBits(1005, 0, 7);
  if (b == 0) {
    m_DefaultPara.nShiftBits = d.shiftBits;
  } else if (b >= 14) {
    m_DefaultPara.nShiftBits = b % 10;
    m_DefaultPara.nModeVariant = 1;
  } else {
    m_DefaultPara.nShiftBits = b;
    m_DefaultPara.nModeVariant = 0;
  }
}

void DecodeShiftClock() {
  const uint32_t d = StoredShiftClock();
  fre = d;
  m_nShiftClockDiv = nSclk_mode == 1 ? 2 * d : d;
}

bool MatchesStored(const RefreshRatePara& c) {
  return c.PwmMode.nPulsesPerRow == m_DefaultPara.nShiftBits &&
         c.PwmMode.nPlanRows == m_DefaultPara.nSubFrames &&
         c.nRefreshRateLo == m_DefaultPara.nRefreshRateLo &&
         static_cast<uint32_t>(c.PwmMode.nCol0Error) == m_DefaultPara.nModeVariant;
}

void CopyBack(const RefreshRatePara& selected) {
  m_DefaultPara.nFamilyB = selected.PwmMode.nPlanPulsesPerRow;
  m_DefaultPara.nRefreshRateHi = selected.nRefreshRateHi;
}

uint32_t Decode9961(bool version6) {
  const Defaults9961& d = version6 ? kDefaultsV6 : kDefaults;
  Decode16to16Version(Default16to16::kFromQuomBits);
  if (m_nIPVersionFlag != 0) SetQuomModeInternal(static_cast<int32_t>(m_nQuomMode));
  ClearOeFixTables();

  DecodeVersionAndDataPhases();
  if (version6) DecodeIpCamera();
  DecodeRowDecoderAndScan();
  m_nICNum9961 = OrDefault(ImageBits(1012, 0, 7), d.icNum);
  m_nUnitNum9961 = OrDefault(ImageBits(1012, 8, 15), d.unitNum);
  // The flexible OE block follows the driver count.
  if (!SetDecoderBases()) return LP_CANNOT_COMPUTE;

  DecodeErrorTerms();
  m_n16to16Mode = (ImageBits(12, 0, 1) != 0 || ImageBits(14, 4, 5) != 0) ? 1 : 0;
  DecodeRowSettings(false);
  DecodeStartScanBytes();
  DecodeStoredTiming();
  DecodeBlackTimes();
  DecodeShiftBits(d);
  m_DefaultPara.nSubFrames = OrDefault(ImageBits(1005, 8, 15), d.subFrames);
  m_DefaultPara.nGreyLevels = OrDefault(MainWord(1007), 65535);
  DecodeShiftClock();
  DecodeCurrents();
  m_nShiftLen = m_nUnitNum9961 * m_nICNum9961 * 12;
  DecodeLineClocks();

  return ReselectAndCopyBack(MatchesStored, CopyBack);
}

}  // namespace

uint32_t ExplainData9961_v6() { return Decode9961(true); }

uint32_t ExplainData9961() { return Decode9961(false); }

}  // namespace lp
