// The 990X clock phase (chip 15), double clock and 16-to-16 mode exports.
#include <cstdint>

#include "family990x/chip990x.h"
#include "family990x/fields_by_name.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

constexpr uint32_t kWordMax = 0xFFFFu;
// Chip 15 holds its double-clock mode in four bits.
constexpr uint32_t kDoubleClkMax15 = 15;

// Keeps m_nClkPhase0x and the CLK_PH field in step. GetClockPhase990X reports the variable alone,
// so a phase written to the field by another way would not be seen there.
void WritePhase(uint32_t phase) {
  m_nClkPhase0x = phase;
  SetRegField15("CLK_PH", phase);
}

}  // namespace

// The leading :: picks the global export. Without it the name would resolve to this very function
// in lp, which would call itself without end. The same holds for the five forwarders below.
uint32_t GetClockPhase990X(uint32_t* phase) { return ::GetClockPhase990X(phase); }
uint32_t SetClockPhase990X(int32_t phase) { return ::SetClockPhase990X(phase); }
uint32_t Set16to16Mode990X(uint32_t mode) { return ::Set16to16Mode990X(mode); }
uint32_t Get16to16Mode990X(uint32_t* mode) { return ::Get16to16Mode990X(mode); }
uint32_t SetDoubleClk990X(uint32_t value) { return ::SetDoubleClk990X(value); }
uint32_t GetDoubleClk990X(uint32_t* value) { return ::GetDoubleClk990X(value); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetClockPhase990X(uint32_t* phase) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 15) {
    *phase = 0;
    return LP_NOT_FOR_CHIP;
  }
  // A phase past the current divider is lowered to it.
  if (static_cast<int32_t>(m_nClkPhase0x) > static_cast<int32_t>(frequence0x)) {
    // This getter can therefore change the image: with a stored phase of 5 and a divider of 3, it
    // writes 3 to both places and then reports 3.
    WritePhase(frequence0x);
  }
  *phase = m_nClkPhase0x;
  return LP_OK;
}

extern "C" uint32_t SetClockPhase990X(int32_t phase) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 15) return LP_NOT_FOR_CHIP;
  // Both ends are allowed: with a divider of 3 the phases 0, 1, 2 and 3 pass.
  if (phase < 0 || phase > static_cast<int32_t>(frequence0x)) return LP_OUT_OF_RANGE;
  WritePhase(static_cast<uint32_t>(phase));
  return LP_OK;
}

extern "C" uint32_t GetDefaultPhase990X(int32_t* phase) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (phase == nullptr) return LP_OUT_OF_RANGE;
  *phase = 0;
  if (Chip0x() != 15) return LP_NOT_FOR_CHIP;
  // Asking for the default also applies it, so a phase set earlier is replaced by 0.
  WritePhase(0);
  return LP_OK;
}

extern "C" uint32_t SetDoubleClk990X(uint32_t mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() == 15) {
    if (mode > kDoubleClkMax15) return LP_OUT_OF_RANGE;
    // The parameter word takes the whole mode and register word 24 its lowest bit: mode 6 stores 6
    // and 0, mode 5 stores 5 and 1. m_nFixMode0x is left alone, which is why GetDoubleClk990X
    // reads chip 15 from the parameter word.
    SetRegField990X(ParamWord0x(9), 0, 3, static_cast<uint16_t>(mode));
    SetRegField990X(RegWord0x(24), 0, 0, static_cast<uint16_t>(mode & 1u));
    return LP_OK;
  }
  // Chip 14 also holds the mode in one bit of word 8.
  if (mode > (Chip0x() == 14 ? 1u : kWordMax)) return LP_OUT_OF_RANGE;
  // The check above holds mode to 16 bits, so the casts below lose nothing.
  m_nFixMode0x = mode;
  SetRegField990X(ParamWord0x(14), 0, 15, static_cast<uint16_t>(mode));
  if (Chip0x() == 14) SetRegField990X(8, 13, 13, static_cast<uint16_t>(mode));
  return LP_OK;
}

extern "C" uint32_t GetDoubleClk990X(uint32_t* mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = Chip0x() == 15 ? RegField990X(ParamWord0x(9), 0, 3) : m_nFixMode0x;
  return LP_OK;
}

extern "C" uint32_t Set16to16Mode990X(uint32_t mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  // Needed before the subtraction: in unsigned arithmetic 1 - mode would wrap for a mode of 2 or
  // more.
  if (mode > 1) return LP_OUT_OF_RANGE;
  // The register holds the inverse of the mode.
  m_n16to16Mode0x = 1 - mode;
  SetRegField990X(RegWord0x(8), 12, 12, static_cast<uint16_t>(1 - mode));
  return LP_OK;
}

extern "C" uint32_t Get16to16Mode990X(uint32_t* mode) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  *mode = 1 - m_n16to16Mode0x;
  return LP_OK;
}
