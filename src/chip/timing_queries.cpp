// GetControlInfor, GetBitsSubFrameNum, GetParaTable and GetMaxShiftLen: how the selected
// refresh candidate cuts a frame, read back by the host for the control card.
#include "core/selected_candidate.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "core/trace.h"
#include "family990x/timing_queries990x.h"
#include "ledparam/core.h"
#include "params/column.h"
#include "params/timing.h"
#include "subframe/state.h"

namespace lp {
namespace {

// The timing families as the queries tell them apart.
enum class Family {
  kId22,
  kId24,
  k9950,
  k6853,
  k9953,
  k9958,        // 28, 30, 31
  k9931,        // 20
  kPwmB,        // 6; 4 and 10 at IP version 8
  k9935Repeat,  // 12, 17: the bit order shown twice when the mode repeats
  k9935,        // 8
  kSlot,        // 7, 9, 11
  kPwm5,        // 5
  kPwm4,        // 4 and 10 at other IP versions
  kGeneric,     // planned from field-mode records
};

enum class When { kAlways, kVersion8, kWith9950 };

struct FamilyRow {
  uint32_t chip;
  When when;
  Family family;
};

// Tested from the top; an id in no row is a generic chip.
constexpr FamilyRow kFamilyRows[] = {
    {22, When::kAlways, Family::kId22},       {24, When::kAlways, Family::kId24},
    {36, When::kWith9950, Family::k9950},     {36, When::kAlways, Family::k6853},
    {33, When::kAlways, Family::k9953},       {28, When::kAlways, Family::k9958},
    {30, When::kAlways, Family::k9958},       {31, When::kAlways, Family::k9958},
    {20, When::kAlways, Family::k9931},       {6, When::kAlways, Family::kPwmB},
    {4, When::kVersion8, Family::kPwmB},      {10, When::kVersion8, Family::kPwmB},
    {12, When::kAlways, Family::k9935Repeat}, {17, When::kAlways, Family::k9935Repeat},
    {8, When::kAlways, Family::k9935},        {7, When::kAlways, Family::kSlot},
    {9, When::kAlways, Family::kSlot},        {11, When::kAlways, Family::kSlot},
    {5, When::kAlways, Family::kPwm5},        {4, When::kAlways, Family::kPwm4},
    {10, When::kAlways, Family::kPwm4},
};

bool Holds(When when) {
  switch (when) {
    case When::kVersion8: return m_nVersionID == 8;
    case When::kWith9950: return m_n9950 != 0;
    default: return true;
  }
}

Family SelectedFamily() {
  for (const FamilyRow& row : kFamilyRows) {
    if (row.chip == nchipID && Holds(row.when)) return row.family;
  }
  return Family::kGeneric;
}

bool IsFieldMap(Family f) {
  return f == Family::k9950 || f == Family::k6853 || f == Family::k9953 || f == Family::k9958;
}

template <size_t N>
bool IsOneOf(uint32_t id, const uint32_t (&ids)[N]) {
  for (uint32_t v : ids) {
    if (v == id) return true;
  }
  return false;
}

// The 990X chips whose bit and table queries are answered by the 990X family (15 is not).
constexpr uint32_t kForwardedBitQueries[] = {14, 32, 16, 26};
constexpr uint32_t kForwardedShiftQuery[] = {14, 32, 15, 16, 26};

// Counts are u32 on the interface; sums of the records' signed fields wrap into them.
uint32_t Low32(int64_t v) { return static_cast<uint32_t>(v); }

// a x b x c of the records' counts, held within +-2^40 (far beyond any frame, and small
// enough that the sums around it stay defined whatever the record holds).
int64_t Product(int64_t a, int64_t b, int64_t c) {
  constexpr int64_t kLimit = int64_t{1} << 40;
  int64_t ab = 0, abc = 0;
  if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc)) {
    return ((a < 0) != (b < 0)) != (c < 0) ? -kLimit : kLimit;
  }
  return abc < -kLimit ? -kLimit : abc > kLimit ? kLimit : abc;
}

// The fixed sub-frame count and shift-length limit of the special refresh sets of chip ids 4
// and 10, by the refresh rate that selects them.
struct SpecialSet {
  uint32_t nRateHi;
  uint32_t nSubFrames;
  uint32_t nMaxShiftLen;
};
constexpr SpecialSet kSpecialSets[] = {{3000, 18, 256}, {3960, 21, 160}};

// The special set the rate selects, or null when no special set is in force.
const SpecialSet* SpecialSetFor(uint32_t rateHi) {
  if (m_nSpecialRefreshMode == 0) return nullptr;
  for (const SpecialSet& set : kSpecialSets) {
    if (set.nRateHi == rateHi) return &set;
  }
  return nullptr;
}

// Sub-frames of the summary, or of the special set when one is selected.
uint32_t SummarySubFrames() {
  const SpecialSet* set = SpecialSetFor(m_DefaultPara.nRefreshRateHi);
  return set != nullptr ? set->nSubFrames : m_DefaultPara.nSubFrames;
}

// ---- Views of the mode copies in the candidate

// The OE mode descriptor of a field-map chip, as the queries read it.
struct DescriptorView {
  int64_t nControls;      // sum of the two control counts
  const uint32_t* pList;  // bit index of each sub-frame
  int64_t nListLen;       // sum of the two sub-frame counts
  int64_t nShows;         // times the list is shown per frame (the 6853's repeat count, else 1)
};

template <typename D>
DescriptorView ViewOf(const D& d, int64_t shows) {
  return {int64_t{d.ctrlnum1} + d.ctrlnum2, d.fieldtab, int64_t{d.fieldnum1} + d.fieldnum2, shows};
}

DescriptorView Descriptor(Family f, const RefreshRatePara& c) {
  switch (f) {
    case Family::k9950: return ViewOf(c.Oe9950, 1);
    case Family::k6853: return ViewOf(c.Oe6853, c.Oe6853.repeat);
    case Family::k9953: return ViewOf(c.Oe9953, 1);
    default: return ViewOf(c.Oe9958, 1);
  }
}

// Head planes plus the repeated rest groups of a PWM-B mode.
int64_t PwmBSubFrames(const PwmModeRecord& p) {
  return int64_t{p.nPrefixBits} + p.nGroupBits + Product(p.nGroups, p.nRowBits, p.nRepeat);
}

// Entries of the 9931 slot-bit list that the queries walk: the high bits and the half frames.
int64_t SlotBitEntries9931(const ModeRecord9931& m) {
  return int64_t{m.nHalfSubFrames} + m.nHighBits;
}

// Entries of the 9931 slot-bit list walked that are not empty slots.
uint32_t FilledSlots9931(const ModeRecord9931& m) {
  if (m.pBitOrder == nullptr) return 0;
  uint32_t filled = 0;
  for (int64_t i = 0; i < SlotBitEntries9931(m); ++i) filled += m.pBitOrder[i] >= 0 ? 1 : 0;
  return filled;
}

// Times a 9935-family mode shows its bit order per frame: 12 and 17 twice when it repeats.
int64_t Shows9935(Family f, const ModeRecord9935& m) {
  return f == Family::k9935Repeat && m.nRepeat > 1 ? 2 : 1;
}

int64_t BitCount9935(Family f, const ModeRecord9935& m) {
  return int64_t{m.nBitCount} * Shows9935(f, m);
}

// ---- GetControlInfor

using Counts4 = std::array<uint32_t, 4>;

// The four counts of the bit-plane layout; nullopt when no candidate is selected.
std::optional<Counts4> ControlCounts(Family f) {
  if (f == Family::kId22 || f == Family::kId24) return Counts4{1, 0, 0, 1};
  const RefreshRatePara* c = SelectedCandidate();
  if (c == nullptr) return std::nullopt;
  const PwmModeRecord& p = c->PwmMode;
  const uint32_t headA = Low32(p.nPrefixBits);
  const uint32_t headB = Low32(p.nGroupBits);
  const uint32_t rest = Low32(p.nRowBits);
  const uint32_t groups = Low32(p.nGroups);
  if (IsFieldMap(f)) return Counts4{Low32(Descriptor(f, *c).nControls), 0, 0, 1};
  switch (f) {
    case Family::kPwmB:
      return Counts4{headA, headB, Low32(Product(p.nRowBits, p.nGroups, p.nRepeat)), 1};
    case Family::k9931: return Counts4{Low32(SlotBitEntries9931(c->Mode9931)), 0, 0, 1};
    case Family::k9935Repeat:
    case Family::k9935: return Counts4{Low32(BitCount9935(f, c->Mode9935)), 0, 0, 1};
    case Family::kSlot:
      return Counts4{c->SlotMode.nCtrl1, c->SlotMode.nCtrl2, 0, c->SlotMode.nCtrl4};
    case Family::kPwm5: return Counts4{headA, headB, m_nControlCardID != 0 ? rest : 0, groups};
    case Family::kPwm4:
      // The special sets show every rest group in one run.
      if (SpecialSetFor(c->nRefreshRateHi) != nullptr) {
        return Counts4{headA, headB, Low32(int64_t{p.nRowBits} * p.nGroups), 1};
      }
      return Counts4{headA, headB, rest, groups};
    default:
      // A field-mode frame has no head planes: its groups of h bits are the rest groups.
      return Counts4{0, 0, c->nGroupBits, c->nGroups};
  }
}

// ---- GetBitsSubFrameNum

using Counts3 = std::array<uint32_t, 3>;

// Bits per sub-frame, sub-frames and repeats; nullopt when the family reads the candidate and
// none is selected. The generic rule may raise m_nRepeatOffset.
std::optional<Counts3> BitsSubFrames(Family f) {
  switch (f) {
    case Family::kId22: return Counts3{m_nScanNum > 8 ? 10u : 20u, m_DefaultPara.nSubFrames, 1};
    case Family::kId24: return Counts3{11, 1, 1};
    case Family::kSlot:
      return Counts3{m_DefaultPara.nShiftBits, m_DefaultPara.nSubFrames, m_DefaultPara.nRepeatNum};
    case Family::kPwm5:
    case Family::kPwm4: return Counts3{1, SummarySubFrames(), m_DefaultPara.nRepeatNum};
    case Family::kGeneric:
      return Counts3{m_DefaultPara.nShiftBits, m_DefaultPara.nSubFrames,
                     Low32(RaiseRepeatOffset(m_DefaultPara.nRepeatNum))};
    default: break;
  }
  const RefreshRatePara* c = SelectedCandidate();
  if (c == nullptr) return std::nullopt;
  if (IsFieldMap(f)) {
    const DescriptorView d = Descriptor(f, *c);
    return Counts3{1, Low32(Product(d.nShows, d.nListLen, 1)), 1};
  }
  switch (f) {
    case Family::kPwmB: return Counts3{1, Low32(PwmBSubFrames(c->PwmMode)), 1};
    case Family::k9931: return Counts3{1, FilledSlots9931(c->Mode9931), 1};
    default: return Counts3{1, Low32(BitCount9935(f, c->Mode9935)), 1};  // 8, 12, 17
  }
}

// ---- GetParaTable

// The PWM-mode tables are read no further than the table is written.
static_assert(kParaTableEntries <= kBitOrderEntries);

// Appends u16 entries (bit index x 16) to the caller's table, at most kParaTableEntries; the
// caller's buffer need not be aligned.
class TableWriter {
 public:
  explicit TableWriter(void* table) : out_(static_cast<uint8_t*>(table)) {}
  bool Full() const { return count_ >= kParaTableEntries; }
  void Put(uint32_t bit) {
    if (Full()) return;
    const uint16_t entry = static_cast<uint16_t>(bit * 16u);
    std::memcpy(out_ + 2 * size_t{count_}, &entry, sizeof entry);
    ++count_;
  }

 private:
  uint8_t* out_;
  uint32_t count_ = 0;
};

// Entries 0 .. n - 1 of a list; a null list has none.
template <typename T>
void PutList(TableWriter& w, const T* list, int64_t n) {
  if (list == nullptr) return;
  for (int64_t i = 0; i < n && !w.Full(); ++i) w.Put(static_cast<uint32_t>(list[i]));
}

// Slot rows from the last to the first; in each row the bit of its last slot, then those of
// slots 0 .. s - 2. bitOf(k) gives the bit of slot k.
template <typename BitOf>
void PutSlotRows(TableWriter& w, uint32_t rows, uint32_t s, BitOf bitOf) {
  if (s == 0) return;
  // Every row appends at least one entry, so the walk ends once the table is full.
  for (uint64_t row = rows; row-- > 0 && !w.Full();) {
    const uint64_t first = row * s;
    w.Put(bitOf(first + s - 1));
    for (uint64_t k = 0; k + 1 < s && !w.Full(); ++k) w.Put(bitOf(first + k));
  }
}

// The neighbour bit of a slot-mode slot; a slot outside the pulse records reads as 0.
uint32_t NeighbourBit(uint64_t slot) {
  return slot < kSlotPulseSlots ? static_cast<uint32_t>(m_SlotPulses[slot].nNextBit) : 0;
}

// The first-pulse bit of a field-schedule slot; a slot outside the schedule reads as 0.
uint32_t FirstPulseBit(uint64_t slot) {
  return slot < kFieldSlotCount ? static_cast<uint32_t>(m_FieldSchedule.Slots[slot].nBitA) : 0;
}

// Plain bit indices count - 1 down to 0, one byte each (chip ids 22 and 24).
void PutDescendingBytes(void* table, uint8_t count) {
  uint8_t* out = static_cast<uint8_t*>(table);
  for (uint8_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(count - 1 - i);
}

// Writes the sub-frame bit table; false (nothing written) when the family reads the candidate
// and none is selected.
bool WriteParaTable(Family f, void* table) {
  TableWriter w(table);
  switch (f) {
    case Family::kId22: PutDescendingBytes(table, m_nScanNum > 8 ? 10 : 20); return true;
    case Family::kId24: PutDescendingBytes(table, 11); return true;
    case Family::kPwm5:
    case Family::kPwm4: PutList(w, m_nBitOrder, SummarySubFrames()); return true;
    case Family::kSlot:
      PutSlotRows(w, m_DefaultPara.nSubFrames, m_DefaultPara.nShiftBits, NeighbourBit);
      return true;
    case Family::kGeneric:
      PutSlotRows(w, SummarySubFrames(), m_DefaultPara.nShiftBits, FirstPulseBit);
      return true;
    default: break;
  }
  const RefreshRatePara* c = SelectedCandidate();
  if (c == nullptr) return false;
  if (IsFieldMap(f)) {
    const DescriptorView d = Descriptor(f, *c);
    if (d.nListLen <= 0) return true;
    for (int64_t g = 0; g < d.nShows && !w.Full(); ++g) PutList(w, d.pList, d.nListLen);
    return true;
  }
  switch (f) {
    case Family::kPwmB: PutList(w, m_nBitOrder, PwmBSubFrames(c->PwmMode)); return true;
    case Family::k9931: {
      const ModeRecord9931& m = c->Mode9931;
      if (m.pBitOrder == nullptr) return true;
      // Negative entries are empty slots and are left out.
      for (int64_t i = 0; i < SlotBitEntries9931(m) && !w.Full(); ++i) {
        if (m.pBitOrder[i] >= 0) w.Put(static_cast<uint32_t>(m.pBitOrder[i]));
      }
      return true;
    }
    default: {  // 8, 12, 17
      const ModeRecord9935& m = c->Mode9935;
      for (int64_t g = 0; g < Shows9935(f, m); ++g) PutList(w, m.pBitOrder, m.nBitCount);
      return true;
    }
  }
}

// ---- GetMaxShiftLen

struct ShiftLimit {
  uint32_t nStatus;
  bool bWrite;  // false: the chip reports no limit (status 0, output untouched)
  uint32_t nValue;
};

constexpr ShiftLimit kNoLimit{LP_OK, false, 0};
constexpr ShiftLimit kCannotCompute{LP_CANNOT_COMPUTE, false, 0};
constexpr ShiftLimit Limit(uint32_t value) { return {LP_OK, true, value}; }

// The row-decoder types that scan three rows per scan line.
constexpr uint32_t kTripledScanTypes[] = {2, 10, 11};

double TripledScan() {
  const double scan = m_nScanNum;
  return IsOneOf(m_n9739Mode, kTripledScanTypes) ? scan * 3 : scan;
}

int32_t SaturateI32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// L = trunc(B x 0.95 / fre) with B = clock / (scan x field frequency x sub-frames x repeats),
// then factor x L rounded down to a multiple of 16; 7 when a divisor is 0.
ShiftLimit CommonLimit(double scan, double subFrames, double repeats, int64_t factor) {
  const double den = scan * static_cast<double>(m_nFieldFrequence) * subFrames * repeats;
  if (den == 0.0 || fre == 0.0) return kCannotCompute;
  const double b = static_cast<double>(m_nSysClock) * 1000000.0 / den;
  const int32_t l = SaturateI32(int64_t{TruncI32(b * 0.95 / fre)} * factor);
  return Limit(static_cast<uint32_t>(l / 16 * 16));
}

ShiftLimit MaxShiftLen(Family f) {
  switch (f) {
    case Family::kId24: return Limit(512);
    case Family::k9950:
    case Family::k6853:
    case Family::k9953:
    case Family::k9958:
      if (nchipID == 30) return Limit(512);
      return Limit(m_nColsPerChip == 18 ? 576 : 512);
    case Family::kPwm5:
    case Family::kId22:
    case Family::kGeneric: return kNoLimit;
    case Family::kPwm4: {
      const SpecialSet* set = SpecialSetFor(m_DefaultPara.nRefreshRateHi);
      if (set != nullptr) return Limit(set->nMaxShiftLen);
      break;
    }
    default: break;
  }
  const RefreshRatePara* c = SelectedCandidate();
  if (c == nullptr) return kCannotCompute;
  const double scan = m_nScanNum;
  switch (f) {
    case Family::kPwmB:
      return CommonLimit(TripledScan(), c->PwmMode.nSlotRows, c->PwmMode.nRepeat,
                         m_n9930Mode != 0 ? m_n9930Mode : 1);
    case Family::k9931: return CommonLimit(scan, c->Mode9931.nSubFrames, c->nRepeatNum, 2);
    case Family::k9935Repeat:
    case Family::k9935:
      return CommonLimit(TripledScan(), c->Mode9935.nBitCount, c->Mode9935.nRepeat, 1);
    case Family::kSlot: return CommonLimit(scan, c->SlotMode.nRows, c->SlotMode.nRepeat, 1);
    default:  // 4 and 10 outside the special sets
      return CommonLimit(TripledScan(), c->PwmMode.nSlotRows, c->PwmMode.nRepeat, 1);
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetControlInfor(uint32_t* first, uint32_t* second, uint32_t* restBits,
                                    uint32_t* fourth) {
  DebugTrace("GetControlInfor nchipID = %d", nchipID);
  if (!bLoad) return LP_NOT_LOADED;
  if (first == nullptr || second == nullptr || restBits == nullptr || fourth == nullptr) {
    return LP_OUT_OF_RANGE;
  }
  const std::optional<Counts4> v = ControlCounts(SelectedFamily());
  if (!v) return LP_CANNOT_COMPUTE;
  *first = (*v)[0];
  *second = (*v)[1];
  *restBits = (*v)[2];
  *fourth = (*v)[3];
  return LP_OK;
}

extern "C" uint32_t GetBitsSubFrameNum(uint32_t* bits, uint32_t* subFrames, uint32_t* repeats) {
  DebugTrace("GetBitsSubFrameNum nchipID = %d", nchipID);
  if (IsOneOf(nchipID, kForwardedBitQueries)) {
    return GetBitsSubFrameNum990X(bits, subFrames, repeats);
  }
  if (!bLoad) return LP_NOT_LOADED;
  if (bits == nullptr || subFrames == nullptr || repeats == nullptr) return LP_OUT_OF_RANGE;
  const std::optional<Counts3> v = BitsSubFrames(SelectedFamily());
  if (!v) return LP_CANNOT_COMPUTE;
  *bits = (*v)[0];
  *subFrames = (*v)[1];
  *repeats = (*v)[2];
  return LP_OK;
}

extern "C" uint32_t GetParaTable(void* table) {
  DebugTrace("GetParaTable nchipID = %d", nchipID);
  if (IsOneOf(nchipID, kForwardedBitQueries)) return GetParaTable990X(table);
  if (!bLoad) return LP_NOT_LOADED;
  if (table == nullptr) return LP_OUT_OF_RANGE;
  return WriteParaTable(SelectedFamily(), table) ? LP_OK : LP_CANNOT_COMPUTE;
}

extern "C" uint32_t GetMaxShiftLen(uint32_t* shiftLen) {
  DebugTrace("GetMaxShiftLen nchipID = %d", nchipID);
  if (IsOneOf(nchipID, kForwardedShiftQuery)) return GetMaxShiftLen990X(shiftLen);
  if (!bLoad) return LP_NOT_LOADED;
  if (shiftLen == nullptr) return LP_OUT_OF_RANGE;
  const ShiftLimit limit = MaxShiftLen(SelectedFamily());
  if (limit.bWrite) *shiftLen = limit.nValue;
  return limit.nStatus;
}
