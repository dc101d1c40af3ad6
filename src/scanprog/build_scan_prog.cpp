// The scan program of the selected chip and the timing fields that go with it: one table of
// routes tested from the top chooses the generator and the fields written after it.
#include "scanprog/build_scan_prog.h"

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/trace.h"
#include "params/column.h"
#include "params/timing.h"
#include "scanprog/scan_dispatch.h"
#include "scanprog/scan_timing_fields.h"

namespace lp {
namespace {

// The PWM-B chips: chip 6 at version 5, chips 4 and 10 at version 8, chip 13.
constexpr bool IsVersion8Group(uint32_t c, uint32_t v) {
  // Chip 13 belongs at any version, the other three only at the version paired with them: (10, 8)
  // is true, while (10, 4) is false and goes on to the chip 4 and 10 rows. The row using this test
  // has to stand above the general rows for chips 6, 4 and 10, or chip 6 at version 5 would get
  // BuildScanProg9930. Chip 13 has no other row, so dropping it here would leave it without a
  // program.
  return (c == 6 && v == 5) || (c == 4 && v == 8) || c == 13 || (c == 10 && v == 8);
}

using W = ScanWrites;
using Q = QuomTest;

// clang-format off
constexpr ScanRoute kScanRoutes[] = {
  // test (chip, version, m_n9950, m_n9935Bipcam)
  //   fixed program, generator, writes, quom test, Bipcam writes, IP flag, block-length offset
  {[](uint32_t c, uint32_t, uint32_t f, uint32_t) { return c == 36 && f != 0; },
   BuildScanProg9950, nullptr, W::kNone, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 36; },
   BuildScanProg6853, nullptr, W::kNone, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 33; },
   BuildScanProg9953, nullptr, W::kNone, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 28 || c == 30 || c == 31; },
   BuildScanProg9958, nullptr, W::kWaitBit, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return c == 24 && v == 15; },
   BuildScanProg9937_v15, nullptr, W::k9937, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 24; },
   BuildScanProg9937, nullptr, W::k9937, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return IsVersion8Group(c, v); },
   nullptr, BuildScanProgId4_v8, W::kPwm, Q::kQ1, false, true, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 6; },
   nullptr, BuildScanProg9930, W::kPwm, Q::kQ1, false, true, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 20; },
   nullptr, BuildScanProg9931, W::k9931, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 17; },
   nullptr, BuildScanProg9936, W::k9936, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t b) { return c == 12 && b != 0; },
   nullptr, BuildScanProgId12Bipcam, W::k9936, Q::kNone, true, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 12; },
   nullptr, BuildScanProg9936, W::k9936, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t b) { return c == 8 && v == 10 && b != 0; },
   nullptr, BuildScanProg9935_v10Bipcam, W::k9935v10, Q::kNone, true, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return c == 8 && v == 10; },
   nullptr, BuildScanProg9935_v10, W::k9935v10, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return c == 8 && v == 9; },
   nullptr, BuildScanProg9935_v9, W::k9935v9, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return c == 8 && v == 7; },
   nullptr, BuildScanProg9935_v7, W::k9935v7, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 8; },
   nullptr, BuildScanProg9935, W::kNone, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 9; },
   nullptr, BuildScanProgId9, W::kSlot, Q::kNone, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 7 || c == 11; },
   nullptr, BuildScanProgId7, W::kSlot, Q::kQ2, false, false, true},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t b) { return c == 5 && v == 6 && b != 0; },
   nullptr, BuildScanProg9961_v6Bipcam, W::kPwm, Q::kQ1, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return c == 5 && v == 6; },
   nullptr, BuildScanProg9961_v6, W::kPwm, Q::kQ1, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 5; },
   nullptr, BuildScanProg9961, W::kPwm, Q::kQ1, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return (c == 4 || c == 10) && v == 3; },
   nullptr, BuildScanProgId4_v3, W::kPwm, Q::kQ3, false, false, false},
  {[](uint32_t c, uint32_t v, uint32_t, uint32_t) { return (c == 4 || c == 10) && v == 4; },
   nullptr, BuildScanProgId4_v4, W::kPwm, Q::kQ3, false, false, false},
  {[](uint32_t c, uint32_t, uint32_t, uint32_t) { return c == 4 || c == 10; },
   nullptr, BuildScanProgId4, W::kPwm, Q::kQ3, false, false, false},
};
// clang-format on

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it. Special rows rely on standing above general ones: chip 8 at version 10 with
// bipcam 1 takes the Bipcam row, with bipcam 0 the row below it, and chip 8 at version 8 falls
// through to plain BuildScanProg9935.
const ScanRoute* SelectScanGenerator(uint32_t chip, uint32_t version, uint32_t is9950,
                                     uint32_t bipcam) {
  // Several rows can match one chip, and the order alone decides: chip 24 at version 15 satisfies
  // both chip 24 rows and takes the upper one.
  for (const ScanRoute& route : kScanRoutes) {
    if (route.matches(chip, version, is9950, bipcam)) return &route;
  }
  // No row accepted the chip, 22 for example; BuildScanProg6619 takes the null as its signal to
  // stop.
  return nullptr;
}

// The arguments are only handed on to the generator; the route is chosen from global state, so
// chip id, version, m_n9950 and m_n9935Bipcam must be set before the call. The fixed layouts
// receive none of the arguments.
uint32_t BuildScanProg6619(uint32_t nShiftBits, uint32_t nFrameCount, uint32_t nOne,
                           uint32_t nScanNum, uint32_t nBlockLen1, uint32_t nBlockLen2,
                           uint32_t nBlockLen3, uint32_t nBlockLen4, uint32_t nBlockLen5,
                           uint32_t nBlockLenSum, uint32_t nFrameCount2) {
  // MODE_50HZ follows bit 1 of the start-colour flag on every chip the field accessor serves.
  const ScanField& f = scanfield::MODE_50HZ;
  // Done before the route is looked up, so chips without a scan program get this write too. A flag
  // of 2 or 3 gives 1, a flag of 0, 1 or 5 gives 0.
  SetRegField(f.word, f.lo, f.hi, static_cast<uint16_t>((m_nStartColor[3] >> 1) & 1u), 0, 0);
  const ScanRoute* route = SelectScanGenerator(nchipID, m_nVersionID, m_n9950, m_n9935Bipcam);
  // Neither program words nor timing fields are written for such a chip.
  if (route == nullptr) return 0;
  // Trace only; for this chip and version the traced value picks between the two 9961_v6
  // generators.
  if (nchipID == 5 && m_nVersionID == 6) DebugTrace("m_n9935Bipcam = %d\n", m_n9935Bipcam);
  // Each row of the table fills either fixedProgram or generator and leaves the other null, so
  // just one of the two calls runs.
  if (route->fixedProgram != nullptr) route->fixedProgram();
  if (route->generator != nullptr) {
    // All eleven arguments have the same type, so the compiler would not notice two of them
    // swapped; keep the order of ScanGenerator.
    route->generator(nShiftBits, nFrameCount, nOne, nScanNum, nBlockLen1, nBlockLen2, nBlockLen3,
                     nBlockLen4, nBlockLen5, nBlockLenSum, nFrameCount2);
  }
  // The whole route is passed because the fields depend on its write set, its quom test and its
  // three flags together.
  WriteScanTimingFields(*route);
  // The same value as for a chip without a route, so a caller can't tell the two cases apart by
  // it.
  return 0;
}

}  // namespace lp
