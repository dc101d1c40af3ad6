// Grey engine of chip 16 in the 9904-new mode: the variant rows of the chip-16 engine.
#include "family990x/engine_16_new.h"

#include "family990x/engine_15.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"

namespace lp {

// Describes two variants of the chip-16 engine mostly as data: a segment table feeds a split
// function, and an Engine16Variant row binds that function to the numbers the shared engine runs
// with. CalcGammaTable990X picks a row from m_nFixMode0x anew on each call and passes it to
// RunEngine16 with SetRegField16New, so that global has to be set before the call.
const int32_t StepTable16New[63] = {1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
                                    1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
                                    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                    17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

const int32_t StepTable16NewDbl[47] = {
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  2,  3,  4,  5,  6,  7, 8,
    9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

namespace {

constexpr int32_t kTail16New = 1280;

}  // namespace

int32_t SplitSegments16New(OePara990X* p) {
  return SplitFrame990X(p, StepTable16New, 63, kTail16New, true);
}

int32_t SplitSegments16NewDbl(OePara990X* p) {
  return SplitFrame990X(p, StepTable16NewDbl, 47, 0, true);
}

// In both rows the third value is one below the table length, 62 for 63 entries and 46 for 47. A
// table that changes length needs this value and the length in its split call changed with it.
const Engine16Variant kEngine16New = {SplitSegments16New, true, 62, 32, 0};
const Engine16Variant kEngine16NewDbl = {SplitSegments16NewDbl, true, 46, 16, 16};

void GenGrayTables16New(OePara990X* p, OeTables990X* t) { GenGrayTables16(p, t, kEngine16New); }
void GenGrayTables16NewDbl(OePara990X* p, OeTables990X* t) {
  GenGrayTables16(p, t, kEngine16NewDbl);
}

int32_t CalcGammaTable990X(uint16_t* image, int32_t frameLen, int32_t frames, double gamma,
                           double brightnessPercent, int32_t gammaStart, int32_t gammaStep) {
  const Engine16Variant& v = m_nFixMode0x != 0 ? kEngine16NewDbl : kEngine16New;
  return RunEngine16(image, frameLen, frames, gamma, brightnessPercent, gammaStart, gammaStep, v,
                     SetRegField16New);
}

}  // namespace lp
