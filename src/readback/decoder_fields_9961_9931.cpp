// The image fields that the decoders of the 9961 and the 9931 read alike. Tail and IP-block
// words are read directly; fields behind the section bases go through the remapping.
#include "readback/decoder_fields_9961_9931.h"

#include <span>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/section_bases.h"
#include "readback/tail_summary_fields.h"
#include "regfields/field_at.h"
#include "regfields/tail_words.h"
#include "subframe/state.h"

namespace lp {
namespace {

// One stored value: bits lo..hi of an image word; zeroDefault (when not 0) replaces a 0.
struct StoredField {
  uint16_t word;
  uint8_t lo, hi;
  uint32_t* target;
  uint32_t zeroDefault;
};

// Entries are read in table order, and each target is overwritten on every call. An entry with a
// default of 0 keeps a stored 0 as 0.
void ReadFields(std::span<const StoredField> fields) {
  for (const StoredField& f : fields) {
    *f.target = OrDefault(ImageBits(f.word, f.lo, f.hi), f.zeroDefault);
  }
}

constexpr StoredField kVersionAndPhases[] = {
    {1020, 8, 12, &m_nVersionID, 0},
    {16, 14, 15, &m_nDataPhaseR, 0},
    {17, 0, 0, &m_nDataPhaseG, 0},
};

constexpr StoredField kRowDecoderAndScan[] = {
    {1020, 3, 7, &m_n9739Mode, 0},
    {986, 12, 13, &m_nRowMode, 0},
    {6, 6, 6, &nSclk_mode, 0},
};

// clang-format off
constexpr StoredField kRowSettings[] = {
    {14, 6, 6, &m_n32Port, 0},
    {1020, 0, 2, &m_nRGBSeq, 0},
    {998, 6, 7, &m_nStartColor[0], 0},
    {998, 8, 9, &m_nStartColor[1], 0},
    {998, 10, 11, &m_nStartColor[2], 0},
    {998, 12, 13, &m_nStartColor[3], 0},
};
// clang-format on

// clang-format off
constexpr StoredField kStoredTiming[] = {
    {1014, 0, 7, &m_nColBlankingStatus, 0},
    {1000, 0, 7, &m_nMinPulse, 5},
    {1000, 8, 15, &m_nSysClock, 125},
    {1001, 0, 15, &m_nGammaStart, 2},
    {1002, 0, 15, &m_nGammaMax, 65535},
    {1004, 0, 15, &m_DefaultPara.nRefreshRateLo, 60},
    {1008, 0, 7, &m_nGammaStep, 1},
    {1008, 8, 15, &m_nFieldFrequence, 60},
    {1009, 0, 7, &m_nBrightBF, 100},
};
// clang-format on

constexpr StoredField kCurrents[] = {
    {1016, 0, 6, &m_nCurrentR, 0},
    {1016, 8, 14, &m_nCurrentG, 0},
    {1017, 0, 6, &m_nCurrentB, 0},
};

}  // namespace

void Decode16to16Version(Default16to16 fallback) {
  // A pending IP version leaves both the Quom bit and the version as they were.
  if (m_nSetIPFlag != 0) return;
  m_nQuomModePalu = ImageBits(998, 15, 15);
  // The flag in bit 15 decides, not the value, so a stored version of 0 is kept and does not fall
  // through to the defaults.
  if (GetFieldAt(984, 15, 15, 0) != 0) {
    m_n16to16Version = GetFieldAt(981, 6, 10, 0);
  } else if (fallback == Default16to16::kThree) {
    m_n16to16Version = 3;
  } else {
    m_n16to16Version = m_nQuomModePalu == 1 ? 2 : ImageBits(998, 14, 14);
  }
}

void DecodeVersionAndDataPhases() {
  ReadFields(kVersionAndPhases);
  // These two are fixed at 1 and not read from the image.
  m_nStartRefreshSet = 1;
  nHighBitsMode = 1;
}

void DecodeRowDecoderAndScan() {
  ReadFields(kRowDecoderAndScan);
  DecodeOeLevels();
  // Stored as count - 1 in six bits, so the result is 1..64 and never zero.
  m_nScanNum = ImageBits(9, 8, 13) + 1;
}

void DecodeErrorTerms() { DecodeColourErrorTerms(); }

void DecodeRowSettings(bool pullVoltageBit2) {
  ReadFields(kRowSettings);
  DecodeRowDriverSettings(pullVoltageBit2);
}

void DecodeStoredTiming() {
  ReadFields(kStoredTiming);
  // Six bits gathered from three words: two low bits, three middle bits times 4, and a top bit
  // worth 32. Parts 3, 5 and 1 give 3 + 20 + 32 = 55.
  m_nClockPhase =
      ImageBits(4, 14, 15) + ImageBits(5, 0, 2) * 4 + (ImageBits(17, 2, 2) != 0 ? 32 : 0);
  m_DefaultPara.nRepeatNum = ImageBits(1006, 0, 7) + 1;
  // Not stored in the image; DecodeLineClocks repeats the same share as the literal 0.95, so the
  // two must change together.
  m_DefaultPara.nUsePercent = 95;
  m_nRepeatOffset = static_cast<int32_t>(ImageBits(1009, 10, 15));
  const uint32_t deltaK = MainWord(1013);
  // Stored in ten-thousandths: 4500 reads as 0.45.
  m_dDeltaK = deltaK == 0 ? 0.6 : deltaK / 10000.0;
}

void DecodeCurrents() { ReadFields(kCurrents); }

// Bit 5 of the value lies apart from the low five, in word 17. Low bits 3 with that bit set give
// (3 | 32) + 1 = 36.
uint32_t StoredShiftClock() { return (ImageBits(4, 4, 8) | (ImageBits(17, 1, 1) << 5)) + 1; }

void DecodeLineClocks() {
  const uint32_t stored = MainWord(1010);
  if (stored != 0) {
    m_DefaultPara.nLineClocks = stored;
    return;
  }
  // The cast makes the whole product floating point, so it cannot wrap in 32 bits.
  const double lines =
      static_cast<double>(m_nScanNum) * m_nFieldFrequence * m_DefaultPara.nSubFrames;
  // Every factor has a default above 0; a zero product leaves the count as it was.
  if (lines == 0.0) return;
  // With a 125 MHz clock, 32 scans, 60 Hz and 48 sub-frames, lines is 92160 and the result is
  // 1288.
  m_DefaultPara.nLineClocks = static_cast<uint32_t>(TruncI32(m_nSysClock * 1e6 / lines * 0.95));
}

bool SetDecoderBases() {
  if (SetSectionBases()) return true;
  m_nRefreshRateNum = 0;
  return false;
}

uint32_t ReselectAndCopyBack(CandidateMatch matches,
                             void (*copyBack)(const RefreshRatePara& selected)) {
  const uint32_t status = ReplanAndReselect(matches);
  if (status != LP_OK) return status;
  // The count is capped at the list's capacity before it bounds the index; an index outside it
  // skips the copy, yet the decode still returns LP_OK.
  const uint32_t kept =
      m_nRefreshRateNum < kMaxRefreshCandidates ? m_nRefreshRateNum : kMaxRefreshCandidates;
  if (m_nDefaultIndex < kept) copyBack(m_RefreshRateList[m_nDefaultIndex]);
  return LP_OK;
}

}  // namespace lp
