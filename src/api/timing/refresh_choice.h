// The refresh choice in three levels: the refresh rate, the high-bits value (the chip's
// shift-bit and mode encoding) and the start refresh rate, each listed among the candidates
// that match the levels above it.
#pragma once

#include <cstdint>

#include "ledparam/timing.h"

namespace lp {

// Entries of the caller's lists (one per possible candidate).
constexpr uint32_t kChoiceListEntries = 100;

// Selects the candidate of a start refresh rate under the current refresh rate and high-bits
// value and runs the chip's follow-up steps; the list export's form of SetStartRefreshRate.
uint32_t SelectStartRefreshRate(uint32_t rate);

// Decodes a high-bits value into m_DefaultPara (and the 9930 mode, 16-to-16 mode and fix value
// it needs), without the change tracking of SetHighBitsNum.
uint32_t ApplyHighBitsNum(int32_t value);

// The scan program and register block of one blanking solve, kept between its trial passes.
// Within a solve a trial pass changes only the deltaK and what the OE calculator writes, and
// the rebuild that follows the library's own selection of the start refresh rate reads
// neither: so a trial pass whose selection gives the candidate index, the candidate and the
// summary that the last rebuild of the solve started from leaves the rebuild out (it would
// write every word as it stands). The record starts empty with this object and is dropped
// with it (one solve; a load or iniDLL6619 cannot fall inside), and every follow-up run outside
// a trial pass drops it.
class KeptScanBuild {
 public:
  KeptScanBuild();
  ~KeptScanBuild();
  KeptScanBuild(const KeptScanBuild&) = delete;
  KeptScanBuild& operator=(const KeptScanBuild&) = delete;

  // Open around one trial pass of the solve that holds the KeptScanBuild.
  class TrialPass {
   public:
    TrialPass();
    ~TrialPass();
    TrialPass(const TrialPass&) = delete;
    TrialPass& operator=(const TrialPass&) = delete;

   private:
    bool outer_;
  };

 private:
  bool outerInTrial_;
};

// The fix-value rule keyed by a bit count n: below 9 the 16-to-16 mode goes on (unless the host
// switched it off) and the saved fix value comes back; from 9 on the fix value is saved and
// released to mode 0 / 1.0 and the 16-to-16 mode goes off.
void ApplyFixValueRule(uint32_t n);

}  // namespace lp
