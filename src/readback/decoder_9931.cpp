// Decoder of the 9931 (chip id 20). Before the bases are set it has the column-driver getters
// reload their settings from the image; the start-scan values come from ExplainStartScan, and
// the stored line count is applied again through SetTotalLine.
#include <cstdint>

#include "api/column/bl_sel_iges.h"
#include "api/column/first_line.h"
#include "api/column/fix_value.h"
#include "api/column/low_power.h"
#include "api/column/mcup_sel_vds.h"
#include "api/column/open_detection.h"
#include "api/column/pre_current.h"
#include "api/column/set_value_9930.h"
#include "api/column/shut.h"
#include "api/timing/total_line.h"
#include "core/loaded_layout.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/decoder_fields_9961_9931.h"
#include "readback/decoders.h"
#include "readback/start_scan.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// The refresh factor the re-selection looks for when word 1009 bit 8 is set.
constexpr uint32_t kRefreshFactor60 = 60;

void DecodeFlagsAndLineCount() {
  m_nCustomMode = ImageBits(1020, 15, 15);
  m_n9931AddBrightMode = ImageBits(1003, 7, 10);
  m_n9931FlagA = ImageBits(956, 8, 8);
  m_n9931FlagB = ImageBits(956, 9, 9);
  m_n9931FlagC = ImageBits(962, 15, 15);
  for (uint32_t i = 0; i < 3; ++i) m_nColBlankingFlags[i] = ImageBits(959, 9 + i, 9 + i);
  m_n3Dpara = MainWord(968);
  m_nTotalLine = OrDefault(MainWord(982), 64);
}

// The getters reload the chip's settings from the image; their outputs are not needed.
void ReloadColumnSettings() {
  uint32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  Get9930SetValue(&a, &b, &c);
  GetOpenDetectionNew(&a, &b, &c, &d, &e);
  GetLowPower(&a);
  GetMCup(&a, &b, &c);
  GetBlSel(&a, &b, &c);
  GetSelVds(&a, &b, &c);
  ::GetMPad(&a, &b, &c);
  GetIges(&a, &b, &c);
  GetShut(&a, &b, &c);
  GetResistance(&a, &b, &c);
  GetPreCurrent(&a, &b, &c);
}

// GetError reloads each colour's gain from words 957 and 956.
void ReloadGains() {
  double a = 0.0, b = 0.0, c = 0.0, gain = 0.0;
  for (uint32_t colour = 0; colour < 3; ++colour) ::GetError(colour, &a, &b, &c, &gain);
}

// Word 1005 low byte b (0 read as 4): the hundreds are the mode; below 20 the last two digits
// r carry the sub-variant in r mod 4.
void DecodeShiftBits() {
  const uint32_t b = OrDefault(ImageBits(1005, 0, 7), 4);
  m_DefaultPara.nModeVariant = b / 100;
  const uint32_t r = b % 100;
  if (r < 20) {
    m_DefaultPara.nSubVariant = r % 4;
    m_DefaultPara.nShiftBits = r - r % 4;
  } else {
    m_DefaultPara.nSubVariant = 0;
    m_DefaultPara.nShiftBits = r;
  }
}

// Word 28 bit 15 adds half a clock to the divider.
void DecodeShiftClock() {
  fre = StoredShiftClock() + (ImageBits(28, 15, 15) != 0 ? 0.5 : 0.0);
  m_nShiftClockDiv = nSclk_mode != 1 ? TruncU32(fre) : TruncU32(2 * fre + 0.5);
}

bool MatchesStored(const RefreshRatePara& c) {
  const uint32_t factor =
      m_DefaultPara.nGreyLevels == 0 ? m_DefaultPara.nSubFrames : kRefreshFactor60;
  const ModeRecord9931& m = c.Mode9931;
  return static_cast<uint32_t>(m.nSlots) == m_DefaultPara.nShiftBits &&
         static_cast<uint32_t>(m.nRefreshFields) == factor &&
         c.nRefreshRateLo == m_DefaultPara.nRefreshRateLo &&
         m.nMode == m_DefaultPara.nModeVariant && m.nVariant == m_DefaultPara.nSubVariant;
}

void CopyBack(const RefreshRatePara& selected) {
  m_DefaultPara.nRefreshRateHi = selected.nRefreshRateHi;
}

}  // namespace

uint32_t ExplainData9931() {
  DecodeVersionAndDataPhases();
  DecodeFlagsAndLineCount();

  ClearOeFixTables();
  RestoreOeTableMode9931();
  ::GetFixValue(&m_nFixMode12, &m_dR0Scale);
  Decode16to16Version(Default16to16::kThree);
  DecodeCurrents();
  ReloadColumnSettings();
  DecodeErrorTerms();
  ReloadGains();
  uint32_t a = 0, b = 0, c = 0;
  GetFirstLine9929(&a, &b, &c);

  DecodeRowDecoderAndScan();
  if (!SetDecoderBases()) return LP_CANNOT_COMPUTE;
  SetTotalLineInternal(m_nTotalLine);

  m_n16to16Mode = ImageBits(14, 5, 5);
  DecodeRowSettings(m_n9739Mode == 6 || m_n9739Mode == 7 || m_n9739Mode == 8 || m_n9739Mode == 10 ||
                    m_n9739Mode == 11);
  ExplainStartScan(0);
  DecodeStoredTiming();
  DecodeShiftBits();
  m_DefaultPara.nSubFrames = OrDefault(ImageBits(1005, 8, 15), 64);
  m_DefaultPara.nGreyLevels = ImageBits(1009, 8, 8);
  DecodeShiftClock();
  m_nShiftLen = (ImageBits(10, 0, 6) + 1) * 16 / (m_nCustomMode + 1);
  DecodeLineClocks();

  return ReselectAndCopyBack(MatchesStored, CopyBack);
}

}  // namespace lp
