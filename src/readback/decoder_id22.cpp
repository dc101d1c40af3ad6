// ExplainDataId22: the decoder of chip id 22 (register files "9832reg"). It reads the three
// 9-bit register streams of the driver block and the tail summary, and takes the stored timing
// summary as it stands: the image makes the one candidate, no plan is built.
#include <cstdint>

#include "core/image.h"
#include "core/timing_state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decode_skeleton.h"
#include "readback/decoders.h"
#include "readback/register_stream.h"
#include "readback/section_bases.h"
#include "readback/tail_summary_fields.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

constexpr uint32_t kRegisterBits = 9;

// The colour chip whose stream a field is read from; the RGB order does not move them.
enum class Stream : uint8_t { kRed = 0, kGreen = 1, kBlue = 2 };

struct StreamField {
  uint32_t* field;
  uint16_t bit;
  uint8_t width;
  Stream stream;
};

// The driver fields in listing order. Fields without a colour suffix are common to the three
// chips and are read from the red stream.
const StreamField kStreamFields[] = {
    {&reg9832::EP_OE_L, 0, 8, Stream::kRed},
    {&reg9832::EP_OE_H, 8, 8, Stream::kRed},
    {&reg9832::DISMODE, 16, 2, Stream::kRed},
    {&reg9832::N0_INI0, 18, 3, Stream::kRed},
    {&reg9832::N1_INI0_END, 21, 10, Stream::kRed},
    {&reg9832::N20_INI0, 31, 6, Stream::kRed},
    {&reg9832::N3_INI0, 37, 1, Stream::kRed},
    {&reg9832::N4_INI0, 38, 4, Stream::kRed},
    {&reg9832::N6_INI0, 42, 10, Stream::kRed},
    {&reg9832::N7_INI0, 52, 1, Stream::kRed},
    {&reg9832::NFLOOR, 53, 6, Stream::kRed},
    {&reg9832::CURRW1_R, 59, 9, Stream::kRed},
    {&reg9832::CURRW1_G, 59, 9, Stream::kGreen},
    {&reg9832::CURRW1_B, 59, 9, Stream::kBlue},
    {&reg9832::CURRW2_R, 68, 9, Stream::kRed},
    {&reg9832::CURRW2_G, 68, 9, Stream::kGreen},
    {&reg9832::CURRW2_B, 68, 9, Stream::kBlue},
    {&reg9832::SEL_VDS_R, 77, 2, Stream::kRed},
    {&reg9832::SEL_VDS_G, 77, 2, Stream::kGreen},
    {&reg9832::SEL_VDS_B, 77, 2, Stream::kBlue},
    {&reg9832::M_CUP_R, 79, 1, Stream::kRed},
    {&reg9832::M_CUP_G, 79, 1, Stream::kGreen},
    {&reg9832::M_CUP_B, 79, 1, Stream::kBlue},
    {&reg9832::VC4_R, 80, 6, Stream::kRed},
    {&reg9832::VC4_G, 80, 6, Stream::kGreen},
    {&reg9832::VC4_B, 80, 6, Stream::kBlue},
    {&reg9832::VC5_R, 86, 6, Stream::kRed},
    {&reg9832::VC5_G, 86, 6, Stream::kGreen},
    {&reg9832::VC5_B, 86, 6, Stream::kBlue},
    {&reg9832::VC6_R, 92, 6, Stream::kRed},
    {&reg9832::VC6_G, 92, 6, Stream::kGreen},
    {&reg9832::VC6_B, 92, 6, Stream::kBlue},
    {&reg9832::VC8_R, 98, 6, Stream::kRed},
    {&reg9832::VC8_G, 98, 6, Stream::kGreen},
    {&reg9832::VC8_B, 98, 6, Stream::kBlue},
    {&reg9832::VC9_R, 104, 6, Stream::kRed},
    {&reg9832::VC9_G, 104, 6, Stream::kGreen},
    {&reg9832::VC9_B, 104, 6, Stream::kBlue},
    {&reg9832::VR1_R, 110, 6, Stream::kRed},
    {&reg9832::VR1_G, 110, 6, Stream::kGreen},
    {&reg9832::VR1_B, 110, 6, Stream::kBlue},
    {&reg9832::VR2_R, 116, 6, Stream::kRed},
    {&reg9832::VR2_G, 116, 6, Stream::kGreen},
    {&reg9832::VR2_B, 116, 6, Stream::kBlue},
    {&reg9832::VR3_R, 122, 6, Stream::kRed},
    {&reg9832::VR3_G, 122, 6, Stream::kGreen},
    {&reg9832::VR3_B, 122, 6, Stream::kBlue},
    {&reg9832::VR7_R, 128, 6, Stream::kRed},
    {&reg9832::VR7_G, 128, 6, Stream::kGreen},
    {&reg9832::VR7_B, 128, 6, Stream::kBlue},
    {&reg9832::VR10_R, 134, 6, Stream::kRed},
    {&reg9832::VR10_G, 134, 6, Stream::kGreen},
    {&reg9832::VR10_B, 134, 6, Stream::kBlue},
    {&reg9832::VR11_R, 140, 6, Stream::kRed},
    {&reg9832::VR11_G, 140, 6, Stream::kGreen},
    {&reg9832::VR11_B, 140, 6, Stream::kBlue},
    {&reg9832::VR12_R, 146, 6, Stream::kRed},
    {&reg9832::VR12_G, 146, 6, Stream::kGreen},
    {&reg9832::VR12_B, 146, 6, Stream::kBlue},
    {&reg9832::P_OPEN, 152, 1, Stream::kRed},
    {&reg9832::N2_TOPEN_0, 153, 1, Stream::kRed},
    {&reg9832::V_DET_OPEN_R, 154, 3, Stream::kRed},
    {&reg9832::V_DET_OPEN_G, 154, 3, Stream::kGreen},
    {&reg9832::V_DET_OPEN_B, 154, 3, Stream::kBlue},
    {&reg9832::V_DET_SHOT_R, 157, 3, Stream::kRed},
    {&reg9832::V_DET_SHOT_G, 157, 3, Stream::kGreen},
    {&reg9832::V_DET_SHOT_B, 157, 3, Stream::kBlue},
    {&reg9832::VSEL_OT, 160, 2, Stream::kRed},
    {&reg9832::M_CDN_R, 162, 1, Stream::kRed},
    {&reg9832::M_CDN_G, 162, 1, Stream::kGreen},
    {&reg9832::M_CDN_B, 162, 1, Stream::kBlue},
    {&reg9832::P_BLSHUT_C_R, 163, 7, Stream::kRed},
    {&reg9832::P_BLSHUT_C_G, 163, 7, Stream::kGreen},
    {&reg9832::P_BLSHUT_C_B, 163, 7, Stream::kBlue},
    {&reg9832::N1_INI0_0, 170, 4, Stream::kRed},
    {&reg9832::N1_INI0_2, 174, 4, Stream::kRed},
    {&reg9832::N1_INI0_3, 178, 4, Stream::kRed},
    {&reg9832::N1_INI0_4, 182, 4, Stream::kRed},
    {&reg9832::N1_INI0_5, 186, 4, Stream::kRed},
    {&reg9832::N_NOEDIS_0, 190, 6, Stream::kRed},
    {&reg9832::P_BLSHUT_R_R, 196, 7, Stream::kRed},
    {&reg9832::P_BLSHUT_R_G, 196, 7, Stream::kGreen},
    {&reg9832::P_BLSHUT_R_B, 196, 7, Stream::kBlue},
    {&reg9832::N2_TOPEN_1, 203, 1, Stream::kRed},
    {&reg9832::EN_PWOFF, 204, 1, Stream::kRed},
    {&reg9832::VER, 205, 2, Stream::kRed},
    {&reg9832::EP_SCANINSIDE, 207, 1, Stream::kRed},
    {&reg9832::NON, 208, 8, Stream::kRed},
};

void DecodeDriverFields() {
  for (const StreamField& f : kStreamFields) {
    const int64_t firstWord = int64_t{ICREGADDR} + static_cast<int64_t>(f.stream);
    *f.field = RegisterStreamBits(firstWord, kRegisterBits, f.bit, f.width);
  }
}

// Word 1005 low byte v: the hundreds are the mode variant and the rest the shift bits; a zero
// byte leaves the variant as it was. Shift bits of 0 read as 4.
void DecodeShiftBits() {
  const uint32_t v = ImageBits(1005, 0, 7);
  if (v != 0) m_DefaultPara.nModeVariant = v / 100;
  m_DefaultPara.nShiftBits = OrDefault(v % 100, 4);
}

void DecodeTailSummary() {
  DecodeColourErrorTerms();
  // The row-decoder type shapes this chip's scan-line table; Set9739Mode keeps it here.
  m_n9739Mode = ImageBits(1020, 3, 7);
  m_nRowMode = ImageBits(986, 12, 13);
  DecodeOeLevels();
  DecodeRowDriverSettings(false);
  DecodeStartColoursAndScans();
  m_nColBlankingStatus = ImageBits(1014, 0, 7);
  m_nMinPulse = OrDefault(ImageBits(1000, 0, 7), 5);
  m_nSysClock = OrDefault(ImageBits(1000, 8, 15), 125);
  m_nGammaStart = OrDefault(MainWord(1001), 2);
  m_nGammaMax = OrDefault(MainWord(1002), 65535);
  m_DefaultPara.nRefreshRateLo = OrDefault(MainWord(1004), 60);
  DecodeShiftBits();
  m_DefaultPara.nSubFrames = OrDefault(ImageBits(1005, 8, 15), 64);
  m_DefaultPara.nRepeatNum = ImageBits(1006, 0, 7) + 1;
  m_DefaultPara.nUsePercent = 95;
  m_DefaultPara.nGreyLevels = OrDefault(MainWord(1007), 65535);
  m_nGammaStep = OrDefault(ImageBits(1008, 0, 7), 1);
  m_nFieldFrequence = OrDefault(ImageBits(1008, 8, 15), 60);
  m_nBrightBF = OrDefault(ImageBits(1009, 0, 7), 100);
  const uint32_t deltaK = MainWord(1013);
  m_dDeltaK = deltaK == 0 ? 0.6 : deltaK / 10000.0;
}

// The IP block stores the shift length itself and the divider without an offset.
void DecodeIpBlock() {
  m_nScanNum = ImageBits(3, 8, 15) + 1;
  m_nShiftClockDiv = ImageBits(3, 0, 7);
  m_nShiftLen = ImageBits(4, 0, 11);
  m_nRGBSeq = ImageBits(7, 12, 15);
}

}  // namespace

uint32_t ExplainDataId22() {
  m_n16to16Mode = ImageBits(8, 12, 12);
  m_nControlCardID = ImageBits(981, 0, 3);
  m_nStartRefreshSet = 1;
  nHighBitsMode = 1;
  // The bases of this chip are constants: they always lie inside the image.
  SetSectionBases();
  DecodeDriverFields();
  WriteRegFieldListing(kRegFieldText9832);
  DecodeTailSummary();
  DecodeIpBlock();
  m_DefaultPara.nRefreshRateHi = m_DefaultPara.nSubFrames * m_nFieldFrequence;
  // The generation computes this chip's timing from the parameters; it needs one candidate.
  m_nRefreshRateNum = 1;
  return LP_OK;
}

}  // namespace lp
