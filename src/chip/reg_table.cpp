// GetRegTable: the register table of the current timing plan as a packed bit stream (shift
// length, scan count, group layout, repeat count and the field codes of the sub-frame slot
// schedule); SetRegByName and GetRegByName, which act on the 990X register fields.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "core/trace.h"
#include "family990x/reg_by_name990x.h"
#include "ledparam/core.h"
#include "params/timing.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr uint32_t kRegTableBytes = 64;       // with the code block
constexpr uint32_t kShortRegTableBytes = 24;  // without it

// The chips whose timing the card takes from elsewhere: no register table for them.
constexpr uint32_t kChipsWithoutRegTable[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 20};

// A little-endian bit stream: stream bit p is bit p mod 8 of byte p / 8.
class BitStream {
 public:
  // The value, limited to 0 .. 2^width - 1, with its low bit at stream bit `bit`.
  void Put(uint32_t bit, uint32_t width, int64_t value) {
    const int64_t max = (int64_t{1} << width) - 1;
    const uint64_t v = static_cast<uint64_t>(value < 0 ? 0 : value > max ? max : value);
    for (uint32_t b = 0; b < width; ++b) {
      const uint32_t p = bit + b;
      if (((v >> b) & 1u) != 0 && p < kRegTableBytes * 8) {
        bytes_[p / 8] = static_cast<uint8_t>(bytes_[p / 8] | (1u << (p % 8)));
      }
    }
  }
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t bytes_[kRegTableBytes] = {};
};

struct StreamField {
  uint32_t bit;
  uint32_t width;
  int64_t value;
};

// Stream bits 0..112; bits 113..127 stay 0.
void PutHeader(BitStream& s) {
  const int64_t shiftLen = static_cast<int32_t>(m_nShiftLen);
  const int64_t scan = static_cast<int32_t>(m_nScanNum);
  const uint32_t h = m_DefaultPara.nShiftBits;
  const int64_t repeats = RaiseRepeatOffset(m_DefaultPara.nRepeatNum);
  const StreamField header[] = {
      {0, 2, 2},
      {2, 9, shiftLen - 1},
      {11, 3, 0},
      {14, 5, shiftLen / 16 - 1},
      {19, 7, (3 * shiftLen) / 16 - 1},
      {26, 5, 3},
      {31, 5, scan - 1},
      {36, 3, (h - 1) & 7u},
      {39, 5, (m_DefaultPara.nSubFrames - 1) & 31u},
      {44, 6, 0},
      {50, 7, 0},
      {57, 1, 1},
      {58, 1, 1},
      {59, 5, 0},
      {64, 5, 3},
      {69, 1, 0},
      {70, 1, ((h - 1) >> 3) & 1u},  // on 32 bits, so h = 0 gives 1
      {71, 7, 0},
      {78, 7, shiftLen / 16 - 1},
      {85, 5, repeats - 1},
      {90, 1, 0},
      {91, 8, 5},
      {99, 8, 202},
      {107, 6, 31},
  };
  for (const StreamField& f : header) s.Put(f.bit, f.width, f.value);
}

// The code block of a group size: its fixed prefix codes and the slot position within each
// group whose field code lists A and B carry.
constexpr int32_t kListAllUnused = -1;
struct CodeLayout {
  uint32_t h;
  uint8_t prefix[13];  // the first h are used
  int32_t slotA;
  int32_t slotB;  // kListAllUnused: every code of list B is 15
};
constexpr CodeLayout kCodeLayouts[] = {
    {2, {0, 1}, 0, 1},
    {3, {0, 1, 15}, 1, 0},
    {4, {0, 1, 14, 15}, 2, 1},
    {5, {13, 14, 1, 0, 15}, 0, 1},
    {6, {12, 13, 14, 1, 0, 15}, 0, 1},
    {7, {12, 13, 14, 11, 1, 0, 15}, 0, 1},
    {8, {12, 13, 11, 14, 10, 1, 0, 15}, 0, 1},
    {13, {11, 13, 12, 4, 0, 14, 10, 9, 8, 7, 6, 5, 15}, 7, kListAllUnused},
};

constexpr uint32_t kCodeBlockBit = 128;
constexpr uint32_t kListABit = 192;
constexpr uint32_t kListBBit = 320;
constexpr uint32_t kListCodes = 32;
constexpr uint32_t kUnusedCode = 15;
// The largest slot a list reads (h 13, code 31, position 7) lies inside the schedule.
static_assert(13 * (kListCodes - 1) + 7 < kFieldSlotCount);

const CodeLayout* CodeLayoutFor(uint32_t h) {
  for (const CodeLayout& layout : kCodeLayouts) {
    if (layout.h == h) return &layout;
  }
  return nullptr;
}

// Codes 0..31 of a list: the field code of slot h x i + position for the sub-frames of the plan,
// 15 beyond them.
void PutCodeList(BitStream& s, uint32_t bit, const CodeLayout& layout, int32_t position) {
  const int64_t subFrames = static_cast<int32_t>(m_DefaultPara.nSubFrames);
  for (uint32_t i = 0; i < kListCodes; ++i) {
    int64_t code = kUnusedCode;
    if (position != kListAllUnused && i < subFrames) {
      code = m_FieldSchedule.Slots[layout.h * i + static_cast<uint32_t>(position)].nNextBit;
    }
    s.Put(bit + 4 * i, 4, code);
  }
}

// Stream bits 128..447: prefix codes, "1" bits up to bit 191, list A, list B.
void PutCodeBlock(BitStream& s, const CodeLayout& layout) {
  for (uint32_t k = 0; k < layout.h; ++k) s.Put(kCodeBlockBit + 4 * k, 4, layout.prefix[k]);
  for (uint32_t p = kCodeBlockBit + 4 * layout.h; p < kListABit; ++p) s.Put(p, 1, 1);
  PutCodeList(s, kListABit, layout, layout.slotA);
  PutCodeList(s, kListBBit, layout, layout.slotB);
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetRegTable(uint8_t* out) {
  DebugTrace("GetRegTable nchipID = %d", nchipID);
  if (out == nullptr) return LP_OUT_OF_RANGE;
  if (std::ranges::find(kChipsWithoutRegTable, nchipID) != std::end(kChipsWithoutRegTable)) {
    return LP_OK;
  }
  BitStream s;
  PutHeader(s);
  const CodeLayout* layout = CodeLayoutFor(m_DefaultPara.nShiftBits);
  if (layout != nullptr) PutCodeBlock(s, *layout);
  // The 64 zero bits of the tail are already in place.
  std::memcpy(out, s.Bytes(), layout != nullptr ? kRegTableBytes : kShortRegTableBytes);
  return LP_OK;
}

extern "C" uint32_t SetRegByName(const char* name, uint32_t value) {
  return SetRegByName990X(name, value);
}

extern "C" uint32_t GetRegByName(const char* name, uint32_t* value) {
  return GetRegByName990X(name, value);
}
