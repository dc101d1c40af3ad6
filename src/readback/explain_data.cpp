// ExplainData: the tail words every register chip shares, then the chip's own decoder,
// chosen by a dispatch table tested from the top.
#include "readback/explain_data.h"

#include "api/column/first_line.h"
#include "api/column/set_value_9930.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/decoders.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// Loading runs in three steps that communicate through global state: the shared words are decoded,
// a table picks one decoder by chip id and version, and a flag bit is then set in word 44 for the
// chips that use it. The shared step must come first because the table tests the version it reads.
// Each row pairs a test with a decoder, and the first row that matches wins.
struct DecoderRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  uint32_t (*decode)();
};

constexpr bool Is4Or10(uint32_t c) { return c == 4 || c == 10; }

// Order matters: narrow tests stand before the broad ones for the same chip, as with chip 36 or
// chip 8. The generic row takes all remaining ids except 4 and 10, which lets the last three rows
// test the version alone. Chip 4 with version 3 fails the version 8 row and the generic row, then
// stops at ExplainDataId4_v3.
const DecoderRow kDecoders[] = {
    {[](uint32_t c, uint32_t) { return c == 28 || c == 30 || c == 31; }, ExplainData9958},
    {[](uint32_t c, uint32_t) { return c == 36 && m_n9950 != 0; }, ExplainData9950},
    {[](uint32_t c, uint32_t) { return c == 36; }, ExplainData6853},
    {[](uint32_t c, uint32_t) { return c == 33; }, ExplainData9953},
    {[](uint32_t c, uint32_t) { return c == 24; }, ExplainData9937},
    {[](uint32_t c, uint32_t) { return c == 22; }, ExplainDataId22},
    {[](uint32_t c, uint32_t) { return c == 17; }, Explain9936},
    {[](uint32_t c, uint32_t) { return c == 20; }, ExplainData9931},
    {[](uint32_t c, uint32_t) { return c == 12; }, ExplainDataId12},
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, ExplainData9935_v9},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 7; }, ExplainData9935_v7},
    {[](uint32_t c, uint32_t) { return c == 8; }, ExplainData9935},
    {[](uint32_t c, uint32_t v) { return c == 5 && v == 6; }, ExplainData9961_v6},
    {[](uint32_t c, uint32_t) { return c == 5; }, ExplainData9961},
    {[](uint32_t c, uint32_t v) { return Is4Or10(c) && v == 8; }, ExplainDataId4_v8},
    {[](uint32_t c, uint32_t v) { return c == 6 && v == 5; }, ExplainData9930_v5},
    {[](uint32_t c, uint32_t) { return c == 6; }, ExplainData9930},
    {[](uint32_t c, uint32_t) { return c == 9; }, ExplainDataId9},
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11; }, ExplainDataId7},
    {[](uint32_t c, uint32_t) { return !Is4Or10(c); }, ExplainDataGeneric},
    {[](uint32_t, uint32_t v) { return v == 3; }, ExplainDataId4_v3},
    {[](uint32_t, uint32_t v) { return v == 4; }, ExplainDataId4_v4},
    {[](uint32_t, uint32_t) { return true; }, ExplainDataId4},
};

// The words every register chip shares, and the parameters their getters reload.
void DecodeSharedWords() {
  m_nRowDurbel = ImageBits(1009, 9, 9);
  m_nRowOeEnable = ImageBits(1003, 11, 11);
  m_n9739Flag = ImageBits(981, 15, 15);
  m_nGammaBits = ImageBits(984, 7, 11);
  m_nExtRegLayout = ImageBits(1016, 15, 15);
  m_nResistanceEnable = ImageBits(1016, 7, 7);
  m_nGammaParaSet = ImageBits(1017, 15, 15);
  if (m_nGammaParaSet != 0) {
    // The high byte counts tenths, so 28 gives 2.8.
    dGammaPara = static_cast<double>(MainWord(1006) >> 8) / 10.0;
  } else {
    m_dCurveGamma = 2.8;
  }
  m_nCustomGammaFlag = ImageBits(1017, 14, 14);
  m_n3DManual = ImageBits(1017, 13, 13);
  // A starting value that a decoder may replace: DecodeSlotChip sets 12 before its own reads.
  m_nTailShift = 6;
  m_nVersionID = ImageBits(1020, 8, 12);

  // The results put into these locals are dropped; the calls are made for the parameters they
  // reload.
  uint32_t a = 0, b = 0, c = 0;
  double sun = 0.0;
  GetSunPara(&a, &sun);
  ::GetCustomGammaFlag(&a);
  GetFirstLine9929(&a, &b, &c);
  GetLowFirstLine(&a, &b, &c);
  Get9930SetValue(&a, &b, &c);
  Get65535Align(&a);
}

// Runs after the decoder, so it sees the chip id and m_n9739Mode as the decoder left them;
// ExplainDataGeneric, for one, can change the id.
bool SkipsDecodeFlag(uint32_t chip) {
  switch (chip) {
    case 0:
    case 1:
    case 3:
    case 5:
    case 22:
    case 24:
    case 28:
    case 30:
    case 31:
    case 33: return true;
    default: return m_n9739Mode == 1 || m_n9739Mode == 7;
  }
}

}  // namespace

uint32_t ExplainData() {
  // The 32-bit-word chips' image has none of these words (usMain is not theirs).
  if (!IsWordChip(nchipID)) DecodeSharedWords();
  uint32_t status = 0;
  // The last row accepts everything, so exactly one decoder runs.
  for (const DecoderRow& row : kDecoders) {
    if (row.matches(nchipID, m_nVersionID)) {
      status = row.decode();
      break;
    }
  }
  // Every decode of these chips sets word 44 bit 15.
  if (!SkipsDecodeFlag(nchipID)) SetRegField(44, 15, 15, 1, 0, 0);
  // A decode that returned 7 has also passed the flag step above.
  return status;
}

}  // namespace lp
