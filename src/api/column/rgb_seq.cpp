// The panel's colour order, the colour order chosen by hub positions, and the columns per
// chip of the field-map chips. Each change reads every per-colour setting under the old
// arrangement and writes it again under the new one.
#include <cstdint>

#include "api/column/colour_settings.h"
#include "api/column/hub_order.h"
#include "api/column/oe_rebuild.h"
#include "api/column/open_detection.h"
#include "core/chip_groups.h"
#include "core/colour_order.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"
#include "regfields/reg_fields_9953.h"
#include "regfields/reg_fields_9958.h"

namespace lp {
namespace {

constexpr uint32_t kOrders = 6;
constexpr int32_t kOrderWord = 1020;  // bits 0..2
constexpr int32_t kOrderWord22 = 7;   // chip id 22: bits 12..15
constexpr int32_t kHubWord = 936;     // bits 0..2, 3..5, 6..8 positions, bit 9 board flag
constexpr int32_t kColsWord = 4;      // bits 0..3
constexpr uint32_t kColsWide = 18;
constexpr uint32_t kColsNarrow = 16;
constexpr uint16_t kColsCodeWide = 1;
constexpr uint16_t kColsCodeNarrow = 15;
// The 9953 and 9950 also store the count beside the shift length (word 1012 bits 11..15),
// where their image is read back from.
constexpr int32_t kStoredColsWord = 1012;
constexpr uint32_t kCardNone = 0;
constexpr uint32_t kCardInvertsHubFlag = 2;
// Set9832VC indices the field-map chips re-apply.
constexpr uint32_t kVcFieldMap = 3;
// Set9832VC index of the 9937's MPad switch.
constexpr uint32_t kVcMPadSwitch9937 = 11;
// SetStartColor's flag for a start colour that follows the colour order.
constexpr int32_t kStartColourByOrder = -1;

bool IsFieldMapChip(uint32_t chip) { return InChipSet(chip, {28, 30, 31, 33, 36}); }
bool RebuildsOe(uint32_t chip) { return chip == 33 || chip == 36; }
bool Is9937Alias() { return m_nAlias25 != 0 || m_nAlias29 != 0; }

uint16_t Field(int32_t word, int32_t lo, int32_t hi) {
  uint16_t v = 0;
  GetRegField(word, lo, hi, &v, 0, 0);
  return v;
}

// Writes a field, clearing the unchanged mark when its value differs.
void WriteField(int32_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (Field(word, lo, hi) != value) bUnchangedSinceLoad = 0;
  SetRegField(word, lo, hi, static_cast<uint16_t>(value), 0, 0);
}

void SetHubPosition(uint32_t colour, uint32_t position) {
  if (rgbHubRGBSeq[colour] != position) bUnchangedSinceLoad = 0;
  rgbHubRGBSeq[colour] = position;
}

bool HubWordEmpty() {
  return Field(kHubWord, 0, 2) == 0 && Field(kHubWord, 3, 5) == 0 && Field(kHubWord, 6, 8) == 0;
}

// While word 936 holds no hub order, the hub positions follow the colour order.
void FillHubFromOrder(uint32_t order) {
  if (!HubWordEmpty()) return;
  uint32_t p[3] = {rgbHubRGBSeq[0], rgbHubRGBSeq[1], rgbHubRGBSeq[2]};
  CalcHubRGBSeq9929(order, &p[0], &p[1], &p[2]);
  for (uint32_t c = 0; c < 3; ++c) SetHubPosition(c, p[c]);
}

// Store step: the order in m_nRGBSeq and word 1020, and the hub positions that go with it.
void StoreOrder(uint32_t order) {
  if (m_nRGBSeq != order) bUnchangedSinceLoad = 0;
  m_nRGBSeq = order;
  WriteField(kOrderWord, 0, 2, order);
  FillHubFromOrder(order);
}

uint32_t SecondMPad() {
  uint32_t r = 0, g = 0, b = 0;
  GetMPad(&r, &g, &b);
  return g;
}

// Card type 0: the order is stored only where the MPad setting or the chip needs it, and no
// setting is re-applied. Tells whether the order was stored.
bool StoreWithoutCard(uint32_t order) {
  if (nchipID == 24) {
    const uint32_t g = SecondMPad();
    const bool stored = g == 1 || g == 2 || Is9937Alias();
    if (g == 1 || g == 2) StoreOrder(order);
    if (Is9937Alias()) StoreOrder(order);
    return stored;
  }
  if (IsFieldMapChip(nchipID)) {
    uint32_t r = 0, g = 0, b = 0;
    GetMPad(&r, &g, &b);
    SetMPad(r, g, b);
    StoreOrder(order);
    return true;
  }
  return false;
}

void WriteBack9937(const ColourSettings& s) {
  if (!Is9937Alias()) return;
  WriteCurrentSettings9937(s);
  const uint32_t m = SecondMPad() & 1u;
  Set9832VC(kVcMPadSwitch9937, m, m, m);
  WriteOpenDetectionLevels(s);
}

// The field-map chips' group with the detection levels and the first line, which each of them
// keeps in colour order; chips 33 and 36 then rebuild their OE and scan tables.
void WriteBackFieldMap(const ColourSettings& s) {
  WriteFieldMapSettings(s, kVcFieldMap);
  StoreOpenDetectionLevels(s.openLevel.v[0], s.openLevel.v[1], s.openLevel.v[2]);
  WriteFirstLine(s);
  if (RebuildsOe(nchipID)) RebuildOeScanFieldMap();
}

void WriteBackOlder(const ColourSettings& s) {
  WriteAnalogSettings(s);
  if (InChipSet(nchipID, {8, 12, 17})) WriteOpenDetectionLevels(s);
}

// Any card type but 0: the order is stored and every per-colour setting written again.
void StoreAndReapply(uint32_t order, const ColourSettings& s) {
  StoreOrder(order);
  if (nchipID == 24) {
    WriteBack9937(s);
  } else if (IsFieldMapChip(nchipID)) {
    WriteBackFieldMap(s);
  } else {
    WriteBackOlder(s);
  }
}

// Row-decoder types 2, 10 and 11 start with the colour that the order puts first.
void FollowStartColour(uint32_t order) {
  if (m_n9739Mode != 2 && m_n9739Mode != 10 && m_n9739Mode != 11) return;
  uint16_t a = 0, b = 0, c = 0;
  ReorderRgb(static_cast<int32_t>(order), 1, 2, 3, &a, &b, &c);
  SetStartColor(a, b, c, kStartColourByOrder);
}

void SetColumnFlag(RegFieldTriple& t, uint32_t f) {
  for (uint32_t& v : t.v) v = f;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetRGBSeq9929(uint32_t order) {
  if (Is990XChip(nchipID)) return SetRGBSeq990X(order);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (order >= kOrders) return LP_OUT_OF_RANGE;
  if (nchipID == 22) {
    WriteField(kOrderWord22, 12, 15, order);
    return LP_OK;
  }
  const ColourSettings s = ReadColourSettings();
  bool stored = true;
  if (m_nControlCardID == kCardNone) {
    stored = StoreWithoutCard(order);
  } else {
    StoreAndReapply(order, s);
  }
  // The start colours follow an order the chip keeps; one it does not keep moves nothing.
  if (stored) FollowStartColour(order);
  return LP_OK;
}

extern "C" uint32_t GetRGBSeq9929(uint32_t* order) {
  if (Is990XChip(nchipID)) return GetRGBSeq990X(order);
  if (order == nullptr) return LP_OUT_OF_RANGE;
  *order = m_nRGBSeq;
  if (HubWordEmpty()) {
    CalcHubRGBSeq9929(m_nRGBSeq, &rgbHubRGBSeq[0], &rgbHubRGBSeq[1], &rgbHubRGBSeq[2]);
  }
  return LP_OK;
}

extern "C" uint32_t SetHubSeqRG(uint32_t red, uint32_t green) {
  if (!InChipSet(nchipID, {24, 28, 30, 31, 33, 36})) return LP_NOT_FOR_CHIP;
  uint32_t blue = 0, order = 0, flag = 0;
  if (MapHubRgbSeq(red, green, &blue, &order, &flag) != 0) return LP_NOT_FOR_CHIP;
  // This card wires the 9937's hub board the other way round.
  if (nchipID == 24 && m_nControlCardID == kCardInvertsHubFlag) flag ^= 1u;
  SetRGBSeq9929(order);
  if (m_nHubBoardFlag != flag) bUnchangedSinceLoad = 0;
  m_nHubBoardFlag = flag;
  SetHubPosition(0, red);
  SetHubPosition(1, green);
  SetHubPosition(2, blue);
  WriteField(kHubWord, 0, 2, red);
  WriteField(kHubWord, 3, 5, green);
  WriteField(kHubWord, 6, 8, blue);
  WriteField(kHubWord, 9, 9, flag);
  return LP_OK;
}

extern "C" uint32_t SetColsPerChip(uint32_t columns) {
  // The settings are read on every chip, loaded or not, before any test.
  const ColourSettings s = ReadColourSettings();
  if (!IsFieldMapChip(nchipID)) return LP_OK;
  if (bLoad == 0) return LP_NOT_LOADED;
  if (columns != kColsNarrow && columns != kColsWide) return LP_OUT_OF_RANGE;
  if (nchipID == 28) columns = kColsWide;  // the 9958 has 18 columns per chip only
  bUnchangedSinceLoad = 0;
  m_nColsPerChip = columns;
  const bool wide = columns == kColsWide;
  SetColumnFlag(RebuildsOe(nchipID) ? M16R18_9953 : NB, wide ? 1u : 0u);
  SetRegField(kColsWord, 0, 3, wide ? kColsCodeWide : kColsCodeNarrow, 0, 0);
  if (RebuildsOe(nchipID))
    SetRegField(kStoredColsWord, 11, 15, static_cast<uint16_t>(columns), 0, 0);
  WriteBackFieldMap(s);
  return LP_OK;
}

extern "C" uint32_t GetColsPerChip(uint32_t* columns) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (columns == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID == 28) {
    *columns = kColsWide;
  } else if (IsFieldMapChip(nchipID)) {
    *columns = m_nColsPerChip;
  } else {
    *columns = kColsNarrow;
  }
  return LP_OK;
}
