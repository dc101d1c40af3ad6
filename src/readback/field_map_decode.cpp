// The decode steps shared by the field-map chips with a configuration chain: head fields,
// IP-block fields, the tail summary words and the closing re-selection.
#include "readback/field_map_decode.h"

#include <cstddef>

#include "api/column/fix_value.h"
#include "api/timing/total_line.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/start_scan.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// One tail field read as stored; a stored 0 takes the fallback (0: none).
struct TailField {
  uint32_t* target;
  uint16_t word;
  uint8_t lo;
  uint8_t hi;
  uint32_t fallback;
};

template <size_t N>
void ReadTailFields(const TailField (&fields)[N]) {
  for (const TailField& f : fields)
    *f.target = OrDefault(ImageBits(f.word, f.lo, f.hi), f.fallback);
}

// Row-decoder type and row mode; the OE levels and the total line count follow.
const TailField kRowFields[] = {
    {&m_n9739Mode, 1020, 3, 7, 0},
    {&m_nRowMode, 986, 12, 13, 0},
};
const TailField kLineFields[] = {
    {&m_nMinPulse, 1000, 0, 7, 1},
    {&m_nTotalLine, 982, 0, 15, 64},
};

// Row-driver values, start colours and start-scan values (the pull voltages and the red cut
// are composed from two words and read beside these).
const TailField kRowDriverFields[] = {
    {&m_nRowBankingMode[0], 999, 0, 1, 0},    {&m_nRowBankingMode[1], 999, 2, 3, 0},
    {&m_nRowBankingMode[2], 999, 4, 5, 0},    {&m_nRowPullVoltageCut[1], 998, 0, 2, 0},
    {&m_nRowPullVoltageCut[2], 998, 3, 5, 0}, {&m_nStartColor[0], 998, 6, 7, 0},
    {&m_nStartColor[1], 998, 8, 9, 0},        {&m_nStartColor[2], 998, 10, 11, 0},
    {&m_nStartColor[3], 998, 12, 13, 0},      {&m_nStartScan0, 997, 0, 7, 0},
    {&m_nStartScan1, 997, 8, 15, 0},          {&m_nStartScan2, 996, 0, 7, 0},
    {&m_nStartScan3, 996, 8, 15, 0},
};

// Gamma and the stored candidate's rate and shift bits, after the clock fields.
const TailField kGammaAndRateFields[] = {
    {&m_nGammaStart, 1001, 0, 15, 2},
    {&m_nGammaMax, 1002, 0, 15, 65535},
    {&m_nGammaStep, 1008, 0, 7, 1},
    {&m_DefaultPara.nRefreshRateLo, 1004, 0, 15, 60},
    {&m_DefaultPara.nShiftBits, 1005, 0, 7, 25},
};

constexpr uint32_t kTimingBytes = 8;  // words 962, 961, 960, 959, low byte first
constexpr uint32_t kUsePercent = 95;
constexpr double kDefaultDeltaK = 0.95;

// The colour's error terms a, b, c from three words, a first, each signed and x 100.
void ReadErrorTerms(double* terms, int64_t wordA) {
  for (int64_t i = 0; i < 3; ++i) terms[i] = SignedWord(wordA - i) / 100.0;
}

// Bits 0..3 of word with bit `bit4` of word 986 as bit 4, at least 3.
uint32_t OeLevel(int64_t word, uint32_t bit4) {
  const uint32_t level = ImageBits(word, 0, 3) | (ImageBits(986, bit4, bit4) << 4);
  return level < 3 ? 3 : level;
}

void ReadRowPullVoltages() {
  for (uint32_t c = 0; c < 3; ++c) {
    // Bit 2 is stored inverted in word 984 bits 4..6.
    const uint32_t bit2 = ImageBits(984, 4 + c, 4 + c) == 0 ? 1u : 0u;
    m_nRowPullVoltage[c] = ImageBits(999, 6 + 2 * c, 7 + 2 * c) | (bit2 << 2);
  }
  m_nRowPullVoltageCut[0] = ImageBits(999, 13, 15) | (ImageBits(981, 14, 14) << 3);
}

void ReadClockPhase() {
  const int64_t ip = IPREGADDR;
  m_nClockPhase =
      ImageBits(ip, 14, 15) | (ImageBits(ip + 1, 0, 2) << 2) | (ImageBits(ip + 13, 2, 2) << 5);
}

void ReadCandidateSummary(FieldMapSummary summary) {
  const bool tenBits = summary == FieldMapSummary::kTenBits;
  const uint32_t familyHigh = tenBits ? ImageBits(1006, 6, 7) << 8 : 0;
  const uint32_t family = ImageBits(1005, 8, 15) | familyHigh;
  const bool noStoredCandidate = MainWord(1004) == 0 && MainWord(1005) == 0 && MainWord(1006) == 0;
  m_DefaultPara.nFamilyA = tenBits || noStoredCandidate ? OrDefault(family, 64) : family;
  m_DefaultPara.nRepeatNum = ImageBits(1006, 0, tenBits ? 5 : 7) + 1;
  m_DefaultPara.nUsePercent = kUsePercent;
  m_DefaultPara.nGreyLevels = OrDefault(MainWord(1007), 65535);
}

// Flicker level 1..8 while word 33 bit 15 is set, else 0.
uint32_t ShowFlickerLevel() {
  uint16_t on = 0;
  GetRegField(33, 15, 15, &on, 0, 0);
  if (on == 0) return 0;
  uint16_t low = 0;
  uint16_t high = 0;
  GetRegField(16, 14, 15, &low, 0, 0);
  GetRegField(17, 0, 0, &high, 0, 0);
  return uint32_t{high} * 4 + low + 1;
}

}  // namespace

void DecodeFieldMapHead() {
  m_nHubBoardFlag = ImageBits(936, 9, 9);
  m_nVersionID = ImageBits(1020, 8, 12);
  m_nControlCardID = ImageBits(981, 0, 3);
  m_nStartRefreshSet = 1;
  nHighBitsMode = 1;
}

void DecodeChainIpFields() {
  const int64_t ip = IPREGADDR;
  m_n16to16Mode = ImageBits(ip + 10, 5, 5);
  m_nScanNum = ImageBits(9, 8, 15) + 1;
  m_nShiftClockDiv = (ImageBits(ip, 4, 8) | (ImageBits(ip + 13, 1, 1) << 5)) + 1;
  fre = m_nShiftClockDiv / 2.0;
  m_n32Port = ImageBits(ip + 10, 6, 6);
  m_nRGBSeq = ImageBits(1020, 0, 2);
}

void DecodeFieldMapTail(int32_t* timing, uint32_t timingCount, FieldMapSummary summary) {
  for (uint32_t i = 0; i < timingCount && i < kTimingBytes; ++i) {
    const uint32_t lo = (i % 2) * 8;
    timing[i] = static_cast<int32_t>(ImageBits(962 - int64_t{i / 2}, lo, lo + 7));
  }
  ReadErrorTerms(m_dErrorR, 995);
  ReadErrorTerms(m_dErrorG, 992);
  ReadErrorTerms(m_dErrorB, 989);

  ReadTailFields(kRowFields);
  m_nOEHiLevel = OeLevel(984, 15);
  m_nOELoLevel = OeLevel(983, 14);
  ReadTailFields(kLineFields);
  SetTotalLineInternal(m_nTotalLine);

  ReadTailFields(kRowDriverFields);
  ReadRowPullVoltages();
  ExplainStartScan(0);

  m_nSysClock = OrDefault(ImageBits(1000, 8, 15), 125);
  ReadClockPhase();
  ReadTailFields(kGammaAndRateFields);
  ReadCandidateSummary(summary);
  m_nFieldFrequence = OrDefault(ImageBits(1008, 8, 15) | (ImageBits(981, 11, 13) << 8), 60);
  m_nBrightBF = OrDefault(ImageBits(1009, 0, 7), 100);
  const uint16_t deltaK = MainWord(1013);
  m_dDeltaK = deltaK == 0 ? kDefaultDeltaK : deltaK / 10000.0;
}

uint32_t FinishFieldMapDecode(CandidateMatch matches,
                              uint32_t (*frameCount)(const RefreshRatePara&)) {
  const uint32_t status = ReplanAndReselect(matches);
  if (status != LP_OK) return status;
  const uint32_t index = m_nDefaultIndex < kMaxRefreshCandidates ? m_nDefaultIndex : 0;
  const RefreshRatePara& chosen = m_RefreshRateList[index];
  m_DefaultPara.nRefreshRateHi = chosen.nRefreshRateHi;
  m_DefaultPara.nSubFrames = frameCount(chosen);

  uint32_t fixMode = 0;
  double fixValue = 0.0;
  GetFixValue(&fixMode, &fixValue);
  m_nShowFlicker = ShowFlickerLevel();
  return LP_OK;
}

}  // namespace lp
