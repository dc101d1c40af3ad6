// The decoder of the old 32-bit-word chips (ids 0 to 3): parameters from words 64 to 107 of
// ulMainWords, with the shift-length field split over words 67 and 68 when the marker file
// "pqh9918.txt" is present.
#include <cstdio>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/input_file.h"
#include "readback/decode_skeleton.h"
#include "readback/decoders.h"

namespace lp {
namespace {

// Parameters are unpacked from bit fields of the 32-bit words into global state, then the stored
// candidate is planned and selected again. The chip id comes first because later fields depend on
// it, and the shift length must be known before a missing line clock count can be computed.
// Decoding can also write to the image, when an empty split shift length is replaced.
uint32_t Bits(uint32_t word, uint32_t lo, uint32_t hi) {
  const uint32_t width = hi - lo + 1;
  // A full 32-bit field needs its own mask, since shifting a 32-bit value by 32 is undefined.
  const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  return (LongWord(word) >> lo) & mask;
}

// Can only set bits, so the target field must already be 0 and the value must fit in it.
void OrBits(uint32_t word, uint32_t lo, uint32_t value) {
  SetLongWord(word, LongWord(word) | (value << lo));
}

bool MarkerFilePresent() { return platform::InputFile(m_strAppFolder + "pqh9918.txt").IsOpen(); }

void DecodeShiftLength() {
  if (MarkerFilePresent()) {
    // Seven bits hold length / 16 - 1, the low three in word 67: 5 and 0 give (5 + 0 + 1) * 16 =
    // 96.
    m_nShiftLen = (Bits(67, 29, 31) + 8 * Bits(68, 0, 3) + 1) * 16;
    // A length of 16 means both parts are 0, which counts as unset here; that is also why OrBits
    // can write code 5 without clearing first.
    if (m_nShiftLen == 16) {
      m_nShiftLen = 96;
      constexpr uint32_t kCode = 96 / 16 - 1;
      SetLongWord(64, LongWord(64) & ~(0x7Fu << 3));
      OrBits(67, 29, kCode & 7u);
      OrBits(68, 0, kCode >> 3);
    }
    m_nShiftLenSplit = 1;
  } else {
    m_nShiftLen = (Bits(64, 3, 9) + 1) * 16;
    m_nShiftLenSplit = 0;
  }
}

// The refresh rate is not compared, only the group bits and group count.
bool MatchesStoredGroups(const RefreshRatePara& c) {
  return c.nGroupBits == m_DefaultPara.nShiftBits && c.nGroups == m_DefaultPara.nSubFrames;
}

}  // namespace

uint32_t ExplainDataGeneric() {
  // Only a 32-bit-word chip id is taken from the image; any other id keeps the selection.
  const uint32_t storedId = Bits(64, 0, 2);
  if (storedId <= 3) nchipID = storedId;
  m_nColBlankingStatus = Bits(64, 10, 10);
  m_nShiftClockDiv = Bits(64, 11, 15) + 1;
  m_nClockPhase = Bits(66, 0, 4);
  m_nColBankingWaitingTime = Bits(66, 5, 9);
  m_nRowDownTime = Bits(66, 10, 14);
  m_nDecodeMode = Bits(66, 15, 16);
  m_nOEEndTime = Bits(66, 18, 22);
  m_n16to16Mode = Bits(67, 0, 1);
  m_nScanNum = Bits(67, 10, 15) + 1;
  m_nLevelEnable = Bits(67, 16, 16);
  m_nFirstLine9929[0] = Bits(67, 17, 20);
  m_nFirstLine9929[1] = Bits(67, 21, 24);
  m_nFirstLine9929[2] = Bits(67, 25, 28);
  m_nDataPhaseR = Bits(69, 10, 12);
  m_nDataPhaseG = Bits(69, 13, 15);
  m_nDataPhaseB = Bits(69, 16, 18);
  // Needs the id and blanking status read above: chip 3 with blanking off uses a ten-bit field,
  // other cases a five-bit one.
  m_nColBankingTime =
      (nchipID == 3 && m_nColBlankingStatus == 0) ? Bits(69, 22, 31) : Bits(70, 6, 10);
  m_nColReleaseTime = Bits(72, 0, 4);
  // Set32Port keeps the switch here; the load starts from 0, so it is read back.
  m_n32Port = Bits(68, 12, 12);
  const uint32_t deltaK = LongWord(96);
  m_dDeltaK = deltaK == 0 ? 0.6 : static_cast<double>(deltaK) / 10000.0;
  m_nMinPulse = OrDefault(Bits(100, 0, 15), 4);
  m_nSysClock = OrDefault(Bits(100, 16, 31), 125);
  m_nGammaStart = OrDefault(Bits(101, 0, 15), 1);
  m_nGammaMax = OrDefault(Bits(101, 16, 31), 65535);
  m_DefaultPara.nRefreshRateHi = OrDefault(Bits(102, 0, 15), 1440);
  m_DefaultPara.nRefreshRateLo = OrDefault(Bits(102, 16, 31), 60);
  m_DefaultPara.nShiftBits = OrDefault(Bits(103, 0, 15), 13);
  m_DefaultPara.nSubFrames = OrDefault(Bits(103, 16, 31), 8);
  m_nTestMode = Bits(107, 0, 1);
  // Stored as a magnitude and negated. With 3 here and 4 in word 104, the repeat count is 4 + 1 +
  // 3 = 8.
  m_nRepeatOffset = -static_cast<int32_t>(Bits(107, 2, 9));
  // Word 104 holds nRepeatNum - 1 + m_nRepeatOffset.
  m_DefaultPara.nRepeatNum =
      static_cast<uint32_t>(static_cast<int32_t>(Bits(104, 0, 15)) + 1 - m_nRepeatOffset);
  m_DefaultPara.nGreyLevels = OrDefault(Bits(105, 0, 15), 65535);
  m_nGammaStep = OrDefault(Bits(105, 16, 31), 1);
  m_nFieldFrequence = OrDefault(Bits(106, 0, 15), 60);
  m_nBrightBF = OrDefault(Bits(106, 16, 31), 100);
  m_DefaultPara.nUsePercent = 95;

  DecodeShiftLength();
  fre = static_cast<double>(m_nShiftClockDiv);
  if (nchipID == 3) fre *= 2.0;
  m_DefaultPara.nLineClocks = Bits(107, 10, 25);
  // For length 96, 13 shift bits and fre 1 the fallback is (96 + 12) * 13 = 1404; chip 3 doubles
  // fre and gets 2808.
  if (m_DefaultPara.nLineClocks == 0) {
    m_DefaultPara.nLineClocks =
        TruncU32((m_nShiftLen + 12.0) * (m_DefaultPara.nShiftBits + 0.0) * fre);
  }
  return ReplanAndReselect(MatchesStoredGroups);
}

}  // namespace lp
