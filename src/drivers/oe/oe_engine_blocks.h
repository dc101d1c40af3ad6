// The engine blocks of the field-map chips: the OE/scan step writes their inputs, the chip's
// OE engine reads them and leaves its results there for the step and the queries.
#pragma once

#include <cstdint>

#include "core/oe_mode_desc.h"

namespace lp {

constexpr uint32_t kOeHiWords = 96;      // u16 of adjusted high-bit OE words
constexpr uint32_t kOeLoWords = 384;     // u16 of per-sub-frame OE words
constexpr uint32_t kOeCodeCount = 3072;  // compressed grey indices
constexpr uint32_t kOeDmCount = 1024;    // entries of one dm table
constexpr uint32_t kOeGreyLevels = 256;
constexpr uint32_t kOeLevelSlots = 16;  // current ladder slots per colour

// The 9953 block (inputs, then outputs, as the engine uses them).
struct OeEngineBlock9953 {
  int32_t sysclk;     // system clock in Hz
  int32_t framerate;  // frame rate in Hz
  int32_t scannum;
  int32_t shiftlen;  // shift length in clocks; not read by the engine
  int32_t fixcount;  // 5; not read by the engine
  // System clocks: column blanking, blanking wait, column release, row-down, a fifth value, 0s.
  int32_t xiaoyin[8];
  int32_t cur[3];              // drive currents of red, green, blue
  double r0scale;              // ratio of the top to the bottom of the current ladder, 1.0 or more
  double hiscale;              // scale of the high sub-frame widths
  double angle[2];             // red and green correction angles in degrees
  const OeModeDesc9953* desc;  // the selected candidate's descriptor copy
  uint16_t oehi[kOeHiWords];
  int32_t oehinum;  // in u16
  uint16_t oelo[kOeLoWords];
  int32_t oelonum;                     // in u16
  int32_t hiplus;                      // base pulse width in system clocks
  uint32_t oetbl[kOeCodeCount];        // OE code per compressed grey index (grey units)
  uint32_t oetblscaled[kOeCodeCount];  // the same with positions scaled to 0..65535
  uint32_t dm2[kOeDmCount];
  uint32_t dm1[kOeDmCount];
  uint32_t dm0[kOeDmCount];
  uint32_t dm2s[kOeDmCount];
  uint32_t dm1s[kOeDmCount];
  uint32_t dm0s[kOeDmCount];
  float gamma;
  float ideal[kOeGreyLevels];
  uint32_t curve[kOeGreyLevels];
  uint16_t graytab[kOeGreyLevels];  // OE code of each grey level
  int32_t graymax;
  int32_t graystart;
  int32_t graystep;   // 1
  int32_t fullscale;  // 65535
  double startalign;
  double alignscale;
  double deltak;                        // black-field coefficient
  uint32_t levelcur[3][kOeLevelSlots];  // 15 levels per colour
  uint32_t basecur[3];
  int32_t planval[4];  // bit plan [5..8]
  int32_t plansum[8];  // cumulative sub-frame counts
  int32_t regval[4];
};

// The 9950 block: the 9953 layout with ten plan values and five register values.
struct OeEngineBlock9950 {
  int32_t sysclk;
  int32_t framerate;
  int32_t scannum;
  int32_t shiftlen;
  int32_t fixcount;
  int32_t xiaoyin[8];
  int32_t cur[3];
  double r0scale;
  double hiscale;
  double angle[2];
  const OeModeDesc9950* desc;
  uint16_t oehi[kOeHiWords];
  int32_t oehinum;
  uint16_t oelo[kOeLoWords];
  int32_t oelonum;
  int32_t hiplus;
  uint32_t oetbl[kOeCodeCount];
  uint32_t oetblscaled[kOeCodeCount];
  uint32_t dm2[kOeDmCount];
  uint32_t dm1[kOeDmCount];
  uint32_t dm0[kOeDmCount];
  uint32_t dm2s[kOeDmCount];
  uint32_t dm1s[kOeDmCount];
  uint32_t dm0s[kOeDmCount];
  float gamma;
  float ideal[kOeGreyLevels];
  uint32_t curve[kOeGreyLevels];
  uint16_t graytab[kOeGreyLevels];
  int32_t graymax;  // read by the grey-scale queries for this chip
  int32_t graystart;
  int32_t graystep;
  int32_t fullscale;
  double startalign;
  double alignscale;
  double deltak;
  uint32_t levelcur[3][kOeLevelSlots];  // 3 levels per colour
  uint32_t basecur[3];
  int32_t planval[10];  // bit plan [5..14]
  int32_t plansum[8];
  int32_t regval[5];
};

// The 6853 block: the data phases stand between the timing values and the currents, and the
// reserve selector comes last.
struct OeEngineBlock6853 {
  int32_t sysclk;
  int32_t framerate;
  int32_t scannum;
  int32_t shiftlen;
  int32_t fixcount;
  int32_t xiaoyin[8];
  int32_t dataphase[3];  // data phases of red, green, blue (0..2): level selectors
  int32_t cur[3];
  double r0scale;
  double hiscale;
  double angle[2];
  OeModeDesc6853* desc;  // the engine may correct the copy's repeat count
  uint16_t oehi[kOeHiWords];
  int32_t oehinum;
  uint16_t oelo[kOeLoWords];
  int32_t oelonum;
  int32_t hiplus;
  uint32_t oetbl[kOeCodeCount];
  uint32_t oetblscaled[kOeCodeCount];
  uint32_t dm2[kOeDmCount];
  uint32_t dm1[kOeDmCount];
  uint32_t dm0[kOeDmCount];
  uint32_t dm2s[kOeDmCount];
  uint32_t dm1s[kOeDmCount];
  uint32_t dm0s[kOeDmCount];
  float gamma;
  float ideal[kOeGreyLevels];
  uint32_t curve[kOeGreyLevels];
  uint16_t graytab[kOeGreyLevels];
  int32_t graymax;
  int32_t graystart;
  int32_t graystep;
  int32_t fullscale;
  double startalign;
  double alignscale;
  double deltak;
  uint32_t levelcur[3][kOeLevelSlots];  // 5 levels per colour
  uint32_t basecur[3];
  int32_t planval[4];
  int32_t plansum[8];
  int32_t regval[4];
  int32_t reserve8k;  // 1: reserve 8000 system clocks per repeat instead of 5000
};

// The 9958 block: the engine adapts the row's ready-made tables to the current timing.
struct OeEngineBlock9958 {
  int32_t sysclk;
  int32_t framerate;
  int32_t scannum;
  int32_t shiftlen;
  // Column blanking, blanking wait and column release time, then five further timing values.
  int32_t xiaoyin[8];
  const OeModeDesc9958* desc;
  uint16_t oehi[kOeHiWords];
  int32_t oehinum;
  uint16_t r0tab[kOeLoWords];
  int32_t r0num;
  int32_t hiplus;
  const OeBitPlan9958* plan;  // the selected bit-plan row
  uint32_t oetbl[kOeCodeCount];
  uint32_t oetblsrc[kOeCodeCount];
  uint32_t oetblout[kOeCodeCount];
  uint32_t oetblout2[kOeCodeCount];
  uint32_t dm2[kOeDmCount];  // dm2, dm1, dm0 from oetblout
  uint32_t dm1[kOeDmCount];
  uint32_t dm0[kOeDmCount];
  uint32_t dm2s[kOeDmCount];  // dm2s, dm1s, dm0s from oetblout2
  uint32_t dm1s[kOeDmCount];
  uint32_t dm0s[kOeDmCount];
  uint16_t graytab[kOeGreyLevels];
  int32_t graymax;
  int32_t graystart;
  int32_t graystep;
  int32_t fullscale;
  double startalign;
  double alignscale;
  double deltak;
  double r0scale;
  int32_t flicker;
};

}  // namespace lp
