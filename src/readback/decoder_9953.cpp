// Decoders of the 9953 (chip id 33), the 9950 (chip id 36 with m_n9950) and the 6853 (chip
// id 36): one decode of the configuration chain below ICREGADDR, with the chip's parser,
// listing, OE block, summary form and re-selection tests taken from a table.
#include <cstdint>

#include "core/image.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/chain_parsers.h"
#include "readback/decoders.h"
#include "readback/field_map_decode.h"
#include "readback/section_bases.h"
#include "regfields/reg_field_text.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

// The choices in which the three chips differ.
struct ChainChip {
  void (*parse)();
  const RegFieldText* text;
  int32_t* timing;  // the OE block's timing fields
  FieldMapSummary summary;
  CandidateMatch matches;
  uint32_t (*frameCount)(const RefreshRatePara&);
};

constexpr uint32_t kTimingFields = 5;

// The 6853 also tests the repeat count.
bool Matches6853(const RefreshRatePara& c) {
  return MatchesStoredMode<&RefreshRatePara::Oe6853, FieldMapSummary::kTenBits>(c) &&
         int64_t{c.Oe6853.repeat} == int64_t{m_DefaultPara.nRepeatNum};
}

const ChainChip kChip9953 = {ParseChainFields9953,
                             &kRegFieldText9953,
                             OePara9953.xiaoyin,
                             FieldMapSummary::kByte,
                             MatchesStoredMode<&RefreshRatePara::Oe9953, FieldMapSummary::kByte>,
                             FrameCountOf<&RefreshRatePara::Oe9953>};
const ChainChip kChip9950 = {ParseChainFields9950,
                             &kRegFieldText9950,
                             OePara9950.xiaoyin,
                             FieldMapSummary::kTenBits,
                             MatchesStoredMode<&RefreshRatePara::Oe9950, FieldMapSummary::kTenBits>,
                             FrameCountOf<&RefreshRatePara::Oe9950>};
const ChainChip kChip6853 = {ParseChainFields6853, &kRegFieldText6853,
                             OePara6853.xiaoyin,   FieldMapSummary::kTenBits,
                             Matches6853,          FrameCountOf<&RefreshRatePara::Oe6853>};

// Column count, shift length, currents and 3D gap from the tail words.
void ReadLineFields() {
  m_nColsPerChip = ImageBits(1012, 11, 15);
  m_nShiftLen = ImageBits(1012, 0, 10) + 1;
  m_nCurrentR = MainWord(935);
  m_nCurrentG = MainWord(934);
  m_nCurrentB = MainWord(933);
  m_n3Dpara = MainWord(968);
}

uint32_t DecodeChainChip(const ChainChip& chip) {
  DecodeFieldMapHead();
  if (!SetSectionBases()) {
    m_nRefreshRateNum = 0;
    return LP_CANNOT_COMPUTE;
  }
  nSclk_mode = ImageBits(int64_t{IPREGADDR} + 2, 6, 6);
  DecodeChainIpFields();
  ReadLineFields();
  chip.parse();
  WriteRegFieldListing(*chip.text);
  DecodeFieldMapTail(chip.timing, kTimingFields, chip.summary);
  return FinishFieldMapDecode(chip.matches, chip.frameCount);
}

}  // namespace

uint32_t ExplainData9953() { return DecodeChainChip(kChip9953); }

uint32_t ExplainData9950() { return DecodeChainChip(kChip9950); }

uint32_t ExplainData6853() { return DecodeChainChip(kChip6853); }

}  // namespace lp
