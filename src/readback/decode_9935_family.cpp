// The decode shared by the 9935-type column drivers, in the order the steps run. Tail and
// IP-block words are read directly; the black-time block and the stored 16-to-16 version go
// through the chip's register remapping, where a field without access reads as 0.
#include "readback/decode_9935_family.h"

#include <cstdint>

#include "api/column/pre_current.h"
#include "api/column/set_value_9930.h"
#include "api/column/shut.h"
#include "api/timing/total_line.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/mode_table_adjust.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/decoder_fields_9961_9931.h"
#include "readback/start_scan.h"
#include "regfields/field_at.h"
#include "regfields/tail_words.h"
#include "subframe/state.h"

namespace lp {
namespace {

// The scan program starts at word 68 on these chips; its words 57, 58 and 59 carry the
// transfer counts in bits 11..15.
constexpr int64_t kScanProgramBase = 68;
constexpr uint32_t kXferCountA = 58;
constexpr uint32_t kXferCountB = 59;
constexpr uint32_t kXferCountC = 57;
// A stored count of 31 in program word 58 means none.
constexpr uint32_t kNoXferCount = 31;

// Bits 3..15 of black-time block word n.
uint32_t BlackBlockTime(uint32_t n) { return GetFieldAt(int64_t{BLACKADDR} + n, 3, 15, 0); }

uint32_t XferCount(uint32_t programWord) {
  return ImageBits(kScanProgramBase + programWord, 11, 15);
}

// The enable flag, the times t1..t5 (stored minus 1 in words 445 down to 441) and the count.
void ReadIpCamera() {
  m_n9935Bipcam = ImageBits(1009, 10, 10);
  for (uint32_t i = 0; i < 5; ++i) m_nIPCamPara[1 + i] = ImageBits(445 - i, 3, 15) + 1;
  m_nIPCamPara[6] = ImageBits(1009, 11, 12) + 1;
}

void ReadScanXferCounts() {
  const uint32_t a = XferCount(kXferCountA);
  m_nScanXferCountA = a == kNoXferCount ? 0 : a;
  m_nScanXferCountB = XferCount(kXferCountB);
  m_nScanXferCountC = XferCount(kXferCountC);
}

// Runs only when no IP version is pending.
void Derive16to16Version(Version16to16 rule) {
  if (rule == Version16to16::kNotRead || m_nSetIPFlag != 0) return;
  m_nQuomModePalu = ImageBits(998, 15, 15);
  if (GetFieldAt(984, 15, 15, 0) != 0) {
    m_n16to16Version = GetFieldAt(981, 6, 10, 0);
  } else if (rule == Version16to16::kTwo) {
    m_n16to16Version = 2;
  } else {
    m_n16to16Version = m_nQuomModePalu == 1 ? 2 : 1;
  }
}

// The 9936 keeps the image's row mode as its 481 mode and runs with row mode 0.
void ReadRowDecoder(bool rowModeFromImage, bool rowModeAlso481) {
  m_n9739Mode = ImageBits(1020, 3, 7);
  if (rowModeFromImage) {
    m_nRowMode = ImageBits(986, 12, 13);
    if (rowModeAlso481) m_n481Mode = m_nRowMode;
  } else {
    m_nRowMode = 0;
    m_n481Mode = ImageBits(986, 12, 13);
  }
}

// An OE level: four bits of its tail word and bit 4 from word 986, at least 3.
uint32_t OeLevel(uint32_t word, uint32_t highBit) {
  const uint32_t level = ImageBits(word, 0, 3) | (ImageBits(986, highBit, highBit) << 4);
  return level < 3 ? 3 : level;
}

void ReadLevelsAndScan() {
  m_nOEHiLevel = OeLevel(984, 15);
  m_nOELoLevel = OeLevel(983, 14);
  m_nScanNum = ImageBits(9, 8, 13) + 1;
}

bool PullVoltageHasBit2(uint32_t rowType) {
  return rowType == 6 || rowType == 7 || rowType == 8 || rowType == 10 || rowType == 11;
}

uint32_t Stored16to16Mode(bool fromTwoFields) {
  if (!fromTwoFields) return ImageBits(14, 5, 5);
  return (ImageBits(12, 0, 1) != 0 || ImageBits(14, 4, 5) != 0) ? 1 : 0;
}

// The stored refresh candidate's shape; m_nColBlankingStatus is already decoded.
void ReadStoredShape(const RowTypeRules& rules) {
  m_DefaultPara.nShiftBits = OrDefault(ImageBits(1005, 0, 7), rules.shiftBitsDefault);
  m_DefaultPara.nSubFrames = OrDefault(ImageBits(1005, 8, 15), rules.subFramesDefault);
  m_DefaultPara.nGreyLevels = OrDefault(MainWord(1007), 65535);
}

// The column blanking time by the blanking mode: a black-time block word, or the red Shut
// level of the driver block.
uint32_t ColumnBlankingTime() {
  switch (m_nColBlankingStatus) {
    case 2: return BlackBlockTime(9);
    case 4: return BlackBlockTime(4);
    case 0: {
      uint32_t r = 0, g = 0, b = 0;
      GetShut(&r, &g, &b);
      return r;
    }
    default: return 0;
  }
}

void ReadColumnTimes() {
  m_nColBankingTime = ColumnBlankingTime();
  m_nRowDownTime = BlackBlockTime(7);
  m_nColReleaseTime = BlackBlockTime(10);
  m_nColBankingWaitingTime = BlackBlockTime(5);
}

void ReadShiftClockAndLength() {
  const uint32_t d = StoredShiftClock();
  fre = d;
  m_nShiftClockDiv = nSclk_mode == 1 ? 2 * d : d;
  DecodeCurrents();
  m_nShiftLen = (ImageBits(10, 0, 6) + 1) * 16;
}

// The stored candidate: same bit count (as the mode table was fitted to the scan count),
// sub-frame count and field rate x repeat count.
bool MatchesStored(const RefreshRatePara& c) {
  return c.Mode9935.nBitCount == m_DefaultPara.nShiftBits &&
         c.Mode9935.nSubFrames == m_DefaultPara.nSubFrames &&
         c.nRefreshRateLo == m_DefaultPara.nRefreshRateLo;
}

void CopyBack(const RefreshRatePara& selected) {
  m_DefaultPara.nFamilyB = selected.Mode9935.nParamD;
  m_DefaultPara.nRefreshRateHi = selected.nRefreshRateHi;
}

// The start colours (word 998 bits 6..13), read again with the remaining fields later: the
// mode table's bit count depends on red's, so the table is fitted after they are known, not
// with the previous image's.
void ReadStartColours() {
  for (int32_t i = 0; i < 4; ++i) m_nStartColor[i] = ImageBits(998, 6 + 2 * i, 7 + 2 * i);
}

}  // namespace

RowTypeRules CommonRowTypeRules(uint32_t /*rowType*/) { return {13, 64, true}; }

uint32_t Explain9935Family(const Decoder9935Variant& v) {
  if (v.readsIpCamera) ReadIpCamera();
  m_nTailShift = v.tailShift;
  if (v.version16to16First) Derive16to16Version(v.version16to16);
  if (v.readsKb) {
    m_nKbWhole = ImageBits(967, 8, 15);
    m_nKbRest = ImageBits(967, 1, 7);
  }
  if (v.readsScanXferCounts) ReadScanXferCounts();
  DecodeVersionAndDataPhases();
  if (v.reads3D) m_n3Dpara = MainWord(968);
  m_nTotalLine = OrDefault(MainWord(982), v.totalLineDefault);

  ClearOeFixTables();
  // Each chip keeps its own fix mode: chip 17 must not overwrite chip 12's.
  if (v.readsFixValue) ::GetFixValue(nchipID == 17 ? &m_nFixMode17 : &m_nFixMode12, &m_dR0Scale);
  if (!v.version16to16First) Derive16to16Version(v.version16to16);
  uint32_t a = 0, b = 0, c = 0;
  Get9930SetValue(&a, &b, &c);

  ReadRowDecoder(v.rowModeFromImage, v.rowModeAlso481);
  ReadLevelsAndScan();
  if (v.adjustsModeTable) {
    ReadStartColours();
    AdjustModeTableBits();
  }
  nSclk_mode = ImageBits(6, 6, 6);

  const RowTypeRules rules = v.rowTypeRules(m_n9739Mode);
  if (!SetDecoderBases()) return LP_CANNOT_COMPUTE;
  if (rules.appliesTotalLine) SetTotalLineInternal(m_nTotalLine);

  DecodeErrorTerms();
  m_n16to16Mode = Stored16to16Mode(v.quomFromTwoFields);
  DecodeRowSettings(PullVoltageHasBit2(m_n9739Mode));
  ExplainStartScan(0);
  DecodeStoredTiming();
  ReadStoredShape(rules);
  ReadColumnTimes();
  ReadShiftClockAndLength();
  DecodeLineClocks();

  const uint32_t status = ReselectAndCopyBack(MatchesStored, CopyBack);
  if (status != LP_OK) return status;
  if (v.reloadsResistance) GetResistance(&a, &b, &c);
  return LP_OK;
}

}  // namespace lp
