// Decoder of the 9958 family (chip ids 28, 30, 31). With word 0 set (the chain layout) the
// driver block is stored with its groups reversed and the 47 register fields sit in its
// configuration chain; with word 0 clear (the old layout) every field is an image word.
#include <cstdint>

#include "core/chain_fields.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/timing_state.h"
#include "drivers/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"
#include "readback/col_reverse.h"
#include "readback/decoders.h"
#include "readback/field_map_decode.h"
#include "readback/section_bases.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9958.h"
#include "regfields/tail_words.h"

namespace lp {
namespace {

constexpr int32_t kDriverBlock = 385;
constexpr int32_t kDriverGroups = 160;
constexpr int64_t kChainIpBase = 4;  // IPREGADDR of the chain layout

// Old layout: field k of slot c at word 1024 + 128c + k; register value k at word 1536 + k.
constexpr int64_t kOldFieldBase = 1024;
constexpr int64_t kOldSlotStride = 128;
constexpr int64_t kOldRegBase = 1536;
constexpr uint32_t kOldRegsUnstoredFirst = 35;
constexpr uint32_t kOldRegsUnstoredLast = 39;

constexpr uint32_t kColsNarrow = 16;
constexpr uint32_t kColsWide = 18;  // NB set

// Chain fields read in channel order while the second MPad value is set: the currents
// (CURRW0 .. CURRW_DELTA2), the voltages and detection levels (V20 .. V_DET2) and SK2X. The
// other fields always follow the panel's colour order.
struct FieldRange {
  int32_t first;
  int32_t last;
};
constexpr FieldRange kChannelOrderFields[] = {{18, 23}, {25, 36}, {46, 46}};

bool InChannelOrder(int32_t field) {
  for (const FieldRange& r : kChannelOrderFields) {
    if (field >= r.first && field <= r.last) return true;
  }
  return false;
}

uint32_t ColsPerChip(uint32_t nb) { return nb != 0 ? kColsWide : kColsNarrow; }

void ReadChainFields() {
  uint32_t padA = 0;
  uint32_t padB = 0;
  uint32_t padC = 0;
  GetMPad(&padA, &padB, &padC);
  // The colour order depends on the column count, so NB of channel 0 decides it first.
  m_nColsPerChip = ColsPerChip(GetChainField9958(1, 0));
  uint16_t mapA[3] = {0, 1, 2};
  ReorderRgbWords(0, 1, 2, &mapA[0], &mapA[1], &mapA[2]);
  constexpr uint16_t kChannels[3] = {0, 1, 2};
  const uint16_t* mapB = padB != 0 ? kChannels : mapA;

  const RegFieldText& text = kRegFieldText9958;
  for (int32_t c = 0; c < 3; ++c) {
    for (uint32_t i = 0; i < text.lineCount; ++i) {
      const RegFieldLine& line = text.lines[i];
      const int32_t field = line.span.first;
      const uint16_t* map = InChannelOrder(field) ? mapB : mapA;
      line.slots[c] = GetChainField9958(field, map[c]);
    }
  }
}

void ReadOldLayoutFields() {
  const RegFieldText& text = kRegFieldText9958;
  for (int64_t c = 0; c < 3; ++c) {
    for (uint32_t k = 0; k < text.lineCount; ++k) {
      text.lines[k].slots[c] = MainWord(kOldFieldBase + kOldSlotStride * c + k);
    }
  }
  for (uint32_t k = 0; k < kOldLayoutRegs9958; ++k) {
    if (k >= kOldRegsUnstoredFirst && k <= kOldRegsUnstoredLast) continue;
    m_nOldLayoutRegs9958[k] = MainWord(kOldRegBase + k);
  }
}

// Scan count, shift-clock divider and 16-to-16 mode of the old layout.
void ReadOldLayoutIpFields() {
  m_n16to16Mode = ImageBits(8, 12, 12);
  m_nScanNum = ImageBits(3, 8, 14) + 1;
  m_nShiftClockDiv = ImageBits(3, 0, 7);
  fre = m_nShiftClockDiv / 2.0;
}

}  // namespace

uint32_t ExplainData9958() {
  DecodeFieldMapHead();

  const bool chain = MainWord(0) != 0;
  if (chain) {
    if (!SetSectionBases()) {
      m_nRefreshRateNum = 0;
      return LP_CANNOT_COMPUTE;
    }
    // The stored block keeps its groups reversed; the working image takes them in order.
    ZQ9937ColReverse(kDriverBlock, kDriverGroups, 0);
    nSclk_mode = ImageBits(kChainIpBase + 2, 6, 6);
    DecodeChainIpFields();
    ReadChainFields();
  } else {
    nSclk_mode = ImageBits(int64_t{IPREGADDR} + 2, 6, 6);
    ReadOldLayoutIpFields();
    ReadOldLayoutFields();
  }

  m_nColsPerChip = ColsPerChip(NB.v[0]);
  const uint32_t lineChips = chain ? ImageBits(10, 0, 6) + 1 : NIC.v[0] + 1;
  m_nShiftLen = lineChips * m_nColsPerChip;

  WriteRegFieldListing(kRegFieldText9958);
  DecodeFieldMapTail(OePara9958.xiaoyin, 8, FieldMapSummary::kByte);

  // The old layout stores the divider as it is; a zero divider gives no shift clock.
  if (m_nShiftClockDiv == 0) {
    m_nRefreshRateNum = 0;
    return LP_CANNOT_COMPUTE;
  }
  return FinishFieldMapDecode(MatchesStoredMode<&RefreshRatePara::Oe9958, FieldMapSummary::kByte>,
                              FrameCountOf<&RefreshRatePara::Oe9958>);
}

}  // namespace lp
