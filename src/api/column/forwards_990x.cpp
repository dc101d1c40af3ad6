// The exports whose settings only the 990X chips have. Each hands its arguments, unchanged, to
// its 990X twin for the chip ids of its row and answers the row's fixed status for the other
// chips, so that a host uses one set of names for every chip.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/chip_groups.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"

namespace lp {
namespace {

// Chip choices a row can name. kAll means no chip test is made here: the twin runs for whatever id
// nchipID holds. With the narrower sets the twin is not called at all for a chip outside them.
enum class ChipSet : uint8_t {
  kAll,
  k14,
  k32,
  k14And32,
  k990X,  // 14, 15, 16, 26, 32
};

// There is no default case, so a ChipSet value without a case of its own falls through to false
// and its rows would answer their fixed status on every chip. For k990X the answer comes from
// Is990XChip, not from the ids listed beside the enumerator.
bool Reaches(ChipSet set, uint32_t chip) {
  switch (set) {
    case ChipSet::kAll: return true;
    case ChipSet::k14: return chip == 14;
    case ChipSet::k32: return chip == 32;
    case ChipSet::k14And32: return chip == 14 || chip == 32;
    case ChipSet::k990X: return Is990XChip(chip);
  }
  return false;
}

// The numeric value of an enumerator is the index of its row in kForwardRows, so inserting or
// moving one here means doing the same in the table. The two dry joint pairs list Get before Set,
// unlike the others.
enum class Fwd : uint8_t {
  kSetOutCon,
  kGetOutCon,
  kSetEFUSE,
  kGetEFUSE,
  kSet9646Para,
  kGet9646Para,
  kSetSendMode,
  kGetSendMode,
  kSetCommonCurrent,
  kGetCommonCurrent,
  kGetSimpleDriveParamBufLen6619,
  kGetSimpleDriveParamToBuf6619,
  kSetPowerOnDelay,
  kGetPowerOnDelay,
  kSetPowerOnTime,
  kGetPowerOnTime,
  kSetPowerOnCycle,
  kGetPowerOnCycle,
  kGetDryJoint,
  kSetDryJoint,
  kGetDryJointNum,
  kSetDryJointNum,
  kSet9001HBitMode,
  kGet9001HBitMode,
  kSetCutVol,
  kGetCutVol,
};

// other and twinStatus act on opposite paths: other is answered when the twin is not called,
// twinStatus matters only after it has run.
struct ForwardRow {
  Fwd id;
  ChipSet chips;    // the chip ids that reach the twin
  uint32_t other;   // the status of every other chip
  bool twinStatus;  // false: the twin's status is not passed on (0 instead)
};

// One row per export, in the order of Fwd.
constexpr ForwardRow kForwardRows[] = {
    {Fwd::kSetOutCon, ChipSet::kAll, LP_OK, true},
    {Fwd::kGetOutCon, ChipSet::kAll, LP_OK, true},
    {Fwd::kSetEFUSE, ChipSet::kAll, LP_OK, true},
    {Fwd::kGetEFUSE, ChipSet::kAll, LP_OK, true},
    {Fwd::kSet9646Para, ChipSet::kAll, LP_OK, true},
    {Fwd::kGet9646Para, ChipSet::kAll, LP_OK, true},
    {Fwd::kSetSendMode, ChipSet::k14, LP_OK, true},
    {Fwd::kGetSendMode, ChipSet::k14, LP_OK, true},
    {Fwd::kSetCommonCurrent, ChipSet::k32, LP_OK, true},
    {Fwd::kGetCommonCurrent, ChipSet::k32, LP_OK, true},
    {Fwd::kGetSimpleDriveParamBufLen6619, ChipSet::k990X, LP_OK, true},
    {Fwd::kGetSimpleDriveParamToBuf6619, ChipSet::k990X, LP_OK, true},
    {Fwd::kSetPowerOnDelay, ChipSet::k14And32, LP_OK, true},
    {Fwd::kGetPowerOnDelay, ChipSet::k14And32, LP_OK, true},
    {Fwd::kSetPowerOnTime, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kGetPowerOnTime, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kSetPowerOnCycle, ChipSet::k14, LP_OK, true},
    {Fwd::kGetPowerOnCycle, ChipSet::k14, LP_OK, true},
    {Fwd::kGetDryJoint, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kSetDryJoint, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kGetDryJointNum, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kSetDryJointNum, ChipSet::k14And32, LP_NOT_FOR_CHIP, true},
    {Fwd::kSet9001HBitMode, ChipSet::k32, LP_NOT_FOR_CHIP, true},
    {Fwd::kGet9001HBitMode, ChipSet::k32, LP_NOT_FOR_CHIP, false},
    {Fwd::kSetCutVol, ChipSet::k32, LP_NOT_FOR_CHIP, true},
    {Fwd::kGetCutVol, ChipSet::k32, LP_NOT_FOR_CHIP, true},
};

// Checks at compile time that each row sits at the index of its id, for example kSetSendMode,
// value 6, in row 6. A swapped pair of rows would otherwise give an export another one's chip set
// and status.
constexpr bool RowsInOrder() {
  for (size_t i = 0; i < std::size(kForwardRows); ++i) {
    if (static_cast<size_t>(kForwardRows[i].id) != i) return false;
  }
  return true;
}
// The count is tested as well because RowsInOrder would accept a table whose last rows are absent.
// A new export needs its enumerator, its row at the same position and this number raised together.
static_assert(RowsInOrder() && std::size(kForwardRows) == 26);

// Indexes the table by id without a range test, relying on the assertion above. Pointers among
// args are passed by value, so a twin writes straight into the host's variables.
template <typename Twin, typename... Args>
uint32_t Forward(Fwd id, Twin twin, Args... args) {
  const ForwardRow& row = kForwardRows[static_cast<size_t>(id)];
  // Returns before the twin runs, so a getter's outputs keep what the host had in them. With chip
  // 15, GetPowerOnTime gives LP_NOT_FOR_CHIP, but GetSendMode gives LP_OK with mode unwritten.
  if (!Reaches(row.chips, nchipID)) return row.other;
  const uint32_t status = twin(args...);
  return row.twinStatus ? status : LP_OK;
}

// For twins that take signed arguments: the bits stay the same, so 0xFFFFFFFF from the host
// arrives as -1.
int32_t Signed(uint32_t v) { return static_cast<int32_t>(v); }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetOutCon(uint32_t a, uint32_t b) {
  return Forward(Fwd::kSetOutCon, SetOutCon900x, a, b);
}

extern "C" uint32_t GetOutCon(uint32_t* a, uint32_t* b) {
  return Forward(Fwd::kGetOutCon, GetOutCon900x, a, b);
}

extern "C" uint32_t SetEFUSE(uint32_t flag, uint32_t value) {
  return Forward(Fwd::kSetEFUSE, SetEFUSE900x, Signed(flag), Signed(value));
}

extern "C" uint32_t GetEFUSE(uint32_t* flag, uint32_t* value) {
  return Forward(Fwd::kGetEFUSE, GetEFUSE900x, flag, value);
}

extern "C" uint32_t Set9646Para(uint32_t on, uint32_t second) {
  return Forward(Fwd::kSet9646Para, Set9646Para900x, on, second);
}

extern "C" uint32_t Get9646Para(uint32_t* on, uint32_t* divisor) {
  return Forward(Fwd::kGet9646Para, Get9646Para900x, on, divisor);
}

extern "C" uint32_t SetSendMode(uint32_t mode) {
  return Forward(Fwd::kSetSendMode, SetSendMode900x, mode);
}

extern "C" uint32_t GetSendMode(uint32_t* mode) {
  return Forward(Fwd::kGetSendMode, GetSendMode900x, mode);
}

extern "C" uint32_t SetCommonCurrent(uint32_t flag, uint32_t index) {
  return Forward(Fwd::kSetCommonCurrent, SetCommonCurrent900x, flag, Signed(index));
}

extern "C" uint32_t GetCommonCurrent(uint32_t* flag, uint32_t* index) {
  return Forward(Fwd::kGetCommonCurrent, GetCommonCurrent900x, flag, index);
}

// A host that asks on a chip outside k990X gets LP_OK and an unwritten length, so the status alone
// does not tell that a length was given.
extern "C" uint32_t GetSimpleDriveParamBufLen6619(uint32_t* length, uint32_t second) {
  return Forward(Fwd::kGetSimpleDriveParamBufLen6619, GetSimpleDriveParamBufLen900x, length,
                 second);
}

extern "C" uint32_t GetSimpleDriveParamToBuf6619(uint16_t* buffer, uint32_t second) {
  // Refuses a nested call only; the library has one caller thread.
  if (bSimpleDriveBusy != 0) return LP_OK;
  // Raised before the chip test in Forward, so it is held briefly on every chip. While it is up, a
  // nested call returns LP_OK and leaves its buffer alone.
  bSimpleDriveBusy = 1;
  const uint32_t status =
      Forward(Fwd::kGetSimpleDriveParamToBuf6619, GetSimpleDriveParamToBuf900x, buffer, second);
  // The status is held in a local so that the flag drops before the return. A return added between
  // the two assignments would leave it raised, and each later call would answer LP_OK without
  // filling a buffer.
  bSimpleDriveBusy = 0;
  return status;
}

extern "C" uint32_t SetPowerOnDelay(uint32_t a, uint32_t b) {
  return Forward(Fwd::kSetPowerOnDelay, SetPowerOnDelay900x, a, b);
}

extern "C" uint32_t GetPowerOnDelay(uint32_t* a, uint32_t* b) {
  return Forward(Fwd::kGetPowerOnDelay, GetPowerOnDelay900x, a, b);
}

// Reaches the same chips as SetPowerOnDelay, but other chips answer LP_NOT_FOR_CHIP here and LP_OK
// there.
extern "C" uint32_t SetPowerOnTime(uint32_t a, uint32_t b, uint32_t c) {
  return Forward(Fwd::kSetPowerOnTime, SetPowerOnTime900x, Signed(a), Signed(b), Signed(c));
}

extern "C" uint32_t GetPowerOnTime(uint32_t* a, uint32_t* b, uint32_t* c) {
  return Forward(Fwd::kGetPowerOnTime, GetPowerOnTime900x, a, b, c);
}

// Chip 14 only: chip 32, which takes the delay and time settings, gets LP_OK here and nothing is
// set.
extern "C" uint32_t SetPowerOnCycle(uint32_t cycle) {
  return Forward(Fwd::kSetPowerOnCycle, SetPowerOnCycle900x, Signed(cycle));
}

extern "C" uint32_t GetPowerOnCycle(uint32_t* cycle) {
  return Forward(Fwd::kGetPowerOnCycle, GetPowerOnCycle900x, cycle);
}

extern "C" uint32_t GetDryJoint(uint32_t* on, uint32_t* level) {
  return Forward(Fwd::kGetDryJoint, GetDryJoint900x, on, level);
}

extern "C" uint32_t SetDryJoint(uint32_t on, uint32_t level) {
  return Forward(Fwd::kSetDryJoint, SetDryJoint900x, on, level);
}

extern "C" uint32_t GetDryJointNum(uint32_t* count) {
  return Forward(Fwd::kGetDryJointNum, GetDryJointNum900x, count);
}

extern "C" uint32_t SetDryJointNum(uint32_t count) {
  return Forward(Fwd::kSetDryJointNum, SetDryJointNum900x, count);
}

extern "C" uint32_t Set9001HBitMode(uint32_t mode) {
  return Forward(Fwd::kSet9001HBitMode, Set9001HBitMode900x, mode);
}

// The one row with twinStatus false: on chip 32 the host sees LP_OK whatever the twin returned,
// while other chips still answer LP_NOT_FOR_CHIP.
extern "C" uint32_t Get9001HBitMode(uint32_t* mode) {
  return Forward(Fwd::kGet9001HBitMode, Get9001HBitMode900x, mode);
}

// Both values are reinterpreted as signed for the twin, whereas GetCutVol hands over the host's
// unsigned pointers as they are.
extern "C" uint32_t SetCutVol(uint32_t mode, uint32_t level) {
  return Forward(Fwd::kSetCutVol, SetCutVol990X, Signed(mode), Signed(level));
}

extern "C" uint32_t GetCutVol(uint32_t* mode, uint32_t* level) {
  return Forward(Fwd::kGetCutVol, GetCutVol990X, mode, level);
}
