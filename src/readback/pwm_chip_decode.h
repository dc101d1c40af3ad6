// The decode that chip ids 4, 6 and 10 share (their candidates carry a PwmModeRecord copy);
// each decoder is a profile of what differs between them.
#pragma once

#include <cstdint>

#include "readback/older_chip_fields.h"

namespace lp {

// How a decoder derives the 16-to-16 version and handles the Quom mode and word 11 bit 12.
enum class QuomRule : uint8_t {
  kNone,
  kP1,  // pending IP version: Quom rewrite and fix-value correction; else version
  kP2,  // version and word 11 bit 12 unless pending, then the Quom rewrite
  kP3,  // version unless pending, then the Quom rewrite
  kP4,  // version when not pending or when the IP version flag is set
};

struct PwmDecoderProfile {
  OlderChipRules fields;
  QuomRule quom;
  VersionForm versionForm;
  bool card3Layout;         // word 981 selects control card 3, which has its own layout
  bool reads9930Mode;       // the 9930 mode and the pre-pull values
  RowGroup totalLineGroup;  // row types after whose bases the total line count is placed
  // Column blanking code lookup: the code sits at ICREGADDR + step x (8 for the group, else 4).
  RowGroup lookupGroup;
  RowGroup lookupGroupCard3;
  uint32_t lookupStepCard3;
  bool readsWaitingTime;
  bool matches9930Mode;        // the candidate must run in the stored 9930 mode
  bool consultsFixValue;       // a fix value of 1.90 keeps the last matching candidate
  void (*afterReselection)();  // null: nothing
};

// Decodes the loaded image by the profile; 0, or 7 when the plan keeps no candidate (or a
// section base would leave the image).
uint32_t DecodePwmChip(const PwmDecoderProfile& profile);

}  // namespace lp
