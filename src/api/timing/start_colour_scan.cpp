// The start colour (the colour phase 0..3 each of red, green and blue starts the row scan with,
// and a flag whose bit 0 reverses the row or pad order) and the four start-scan lines. The
// tail words keep both for the read-back; the start-scan codes of the chips are built from the
// stored values at generation.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "api/column/pad_infor_9961.h"
#include "api/timing/start_scan.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/column.h"
#include "params/timing.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr uint32_t kFlag = 3;              // index of the flag in m_nStartColor
constexpr int32_t kStartColourWord = 998;  // bits 6..13
constexpr int32_t kStartScan01Word = 997;
constexpr int32_t kStartScan23Word = 996;
constexpr int32_t kStartScanCodeWord = 11;  // bits 13..15, row-decoder type 7
constexpr int32_t kStartScanMax = 128;
constexpr int32_t kRowLayoutWord9937 = 44;  // bits 12..13

constexpr bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value, uint8_t doubleBits = 0) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, doubleBits);
}

uint32_t StoredFlagBit0() { return m_nStartColor[kFlag] & 1u; }

// ---- Start colour

// Chip 5: the pads sit in the order the flag's bit 0 selects; a change of that bit places them
// again, and the row-start fields of the three row drivers follow it.
struct PadReorder {
  bool needed = false;
  std::vector<uint32_t> pads;
};

PadReorder ReadPadsIfReordered(int32_t flag) {
  PadReorder r;
  if (nchipID != 5) return r;
  const uint32_t argBit0 = static_cast<uint32_t>(flag) & 1u;  // -1 has bit 0 set
  r.needed = argBit0 != StoredFlagBit0();
  if (r.needed && m_nICNum9961 != 0) {
    r.pads.assign(m_nICNum9961, 0);
    GetPadInfor9961(r.pads.data(), m_nICNum9961);
  }
  return r;
}

void WritePads9961(PadReorder& r) {
  if (!r.needed) return;
  if (!r.pads.empty()) SetPadInfor9961(r.pads.data(), static_cast<uint32_t>(r.pads.size()));
  const bool reversed = StoredFlagBit0() != 0;
  for (int64_t k = 0; k < 3; ++k) {
    Field(int64_t{ICREGADDR} + 68 + k, 0, 5, reversed ? 27 : 36);
    Field(int64_t{ICREGADDR} + 72 + k, 0, 1, reversed ? 0 : 3);
  }
}

// The start colours in the driver block (row-decoder types 10 and 11 only).
struct ColourFieldRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  int32_t first;  // words ICREGADDR + first .. + first + 2 take r, g, b
  uint8_t doubleBits;
};

bool Layout9930v5(uint32_t c, uint32_t v) {
  return (c == 6 && v == 5) || ((c == 4 || c == 10) && v == 8);
}

// Tested from the top.
const ColourFieldRow kColourFieldRows[] = {
    {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, 97, 0},
    {[](uint32_t c, uint32_t v) { return c == 8 && v == 10 && m_nExtRegLayout != 0; }, 97, 0},
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 10 || v == 9); }, 65, 0},
    {[](uint32_t c, uint32_t v) { return Layout9930v5(c, v) && m_nExtRegLayout != 0; }, 197, 1},
    {[](uint32_t c, uint32_t v) { return Layout9930v5(c, v); }, 125, 1},
    {[](uint32_t c, uint32_t) { return c == 4; }, 213, 1},
};

void WriteColourFields() {
  if (m_n9739Mode != 10 && m_n9739Mode != 11) return;
  for (const ColourFieldRow& row : kColourFieldRows) {
    if (!row.matches(nchipID, m_nVersionID)) continue;
    for (int64_t k = 0; k < 3; ++k) {
      Field(int64_t{ICREGADDR} + row.first + k, 0, 1, m_nStartColor[k] & 3u, row.doubleBits);
    }
    return;
  }
}

void WriteFlagFields() {
  if (m_n9739Mode == 0) {
    const bool reversed = StoredFlagBit0() != 0;
    Field(int64_t{IPREGADDR} + 7, 13, 15, reversed ? 3 : 0);
    Field(int64_t{IPREGADDR} + 14, 9, 9, reversed ? 1 : 0);
  }
  if (In(nchipID, {24, 28, 30, 31, 33, 36})) {
    Field(kRowLayoutWord9937, 12, 13, m_n9739Mode == 8 ? 2 + (1 - StoredFlagBit0()) : 0);
  }
}

bool ColourInRange(uint32_t c) { return c <= 3; }

// ---- Start scan

void WriteStartScanWords() {
  SetMainWord(kStartScan01Word, static_cast<uint16_t>(m_nStartScan1 << 8 | m_nStartScan0));
  SetMainWord(kStartScan23Word, static_cast<uint16_t>(m_nStartScan3 << 8 | m_nStartScan2));
}

bool StartScanInRange(int32_t s) { return s >= 0 && s <= kStartScanMax; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetStartColor(uint32_t r, uint32_t g, uint32_t b, int32_t flag) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!ColourInRange(r) || !ColourInRange(g) || !ColourInRange(b) || flag < -1 || flag > 3) {
    return LP_OUT_OF_RANGE;
  }
  if (r == m_nStartColor[0] && g == m_nStartColor[1] && b == m_nStartColor[2] &&
      flag == static_cast<int32_t>(m_nStartColor[kFlag])) {
    return LP_OK;
  }
  bUnchangedSinceLoad = 0;
  PadReorder pads = ReadPadsIfReordered(flag);
  m_nStartColor[0] = r;
  m_nStartColor[1] = g;
  m_nStartColor[2] = b;
  if (flag != -1) {
    const uint32_t f = static_cast<uint32_t>(flag);
    m_nStartColor[kFlag] = m_n9935Bipcam != 0 ? (f & 1u) : f;
  }
  WritePads9961(pads);
  const uint32_t packed = (m_nStartColor[kFlag] & 3u) << 6 | b << 4 | g << 2 | r;
  Field(kStartColourWord, 6, 13, packed);
  WriteColourFields();
  if (In(nchipID, {12, 17, 20})) calcBlack();
  WriteFlagFields();
  uint32_t pr = 0, pg = 0, pb = 0;
  GetRowPullVoltage(&pr, &pg, &pb);
  SetRowPullVoltage(pr, pg, pb);
  return LP_OK;
}

extern "C" uint32_t GetStartColor(uint32_t* r, uint32_t* g, uint32_t* b, uint32_t* flag) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr || flag == nullptr) return LP_OUT_OF_RANGE;
  *r = m_nStartColor[0];
  *g = m_nStartColor[1];
  *b = m_nStartColor[2];
  *flag = m_nStartColor[kFlag];
  return LP_OK;
}

// Returns 5, 6 or 0; never re-plans and writes only the tail words and the type-7 code, so the
// register builders may call it while they build.
extern "C" uint32_t SetStartScan(int32_t s0, int32_t s1, int32_t s2, int32_t s3) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!StartScanInRange(s0) || !StartScanInRange(s1) || !StartScanInRange(s2) ||
      !StartScanInRange(s3)) {
    return LP_OUT_OF_RANGE;
  }
  const uint32_t v[4] = {static_cast<uint32_t>(s0), static_cast<uint32_t>(s1),
                         static_cast<uint32_t>(s2), static_cast<uint32_t>(s3)};
  if (v[0] != m_nStartScan0 || v[1] != m_nStartScan1 || v[2] != m_nStartScan2 ||
      v[3] != m_nStartScan3) {
    bUnchangedSinceLoad = 0;
  }
  m_nStartScan0 = v[0];
  m_nStartScan1 = v[1];
  m_nStartScan2 = v[2];
  m_nStartScan3 = v[3];
  WriteStartScanWords();
  if (In(nchipID, {22, 24, 28, 30, 31, 33, 36})) return LP_OK;
  if (m_n9739Mode == 7 && m_n9739Flag != 1) {
    Field(kStartScanCodeWord, 13, 15, (m_nStartScan3 & 1u) != 0 ? 6 : 7);
  }
  return LP_OK;
}

extern "C" uint32_t GetStartScan(uint32_t* s0, uint32_t* s1, uint32_t* s2, uint32_t* s3) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (s0 == nullptr || s1 == nullptr || s2 == nullptr || s3 == nullptr) return LP_OUT_OF_RANGE;
  *s0 = m_nStartScan0;
  *s1 = m_nStartScan1;
  *s2 = m_nStartScan2;
  *s3 = m_nStartScan3;
  return LP_OK;
}
