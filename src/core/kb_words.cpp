// The blanking split of chip ids 12 and 17 and its register field.
#include "core/kb_words.h"

#include "core/reg_field.h"
#include "core/timing_state.h"

namespace lp {
namespace {

constexpr int32_t kKbWord = 967;
constexpr int32_t kKbLo = 1;
constexpr int32_t kKbHi = 15;
constexpr uint32_t kKbWholeMax = 255;
constexpr uint32_t kKbRestMax = 127;

}  // namespace

void CalcKb(uint32_t /*rowChipCode*/, double /*idleNs*/) {
  m_nKbWhole = 0;
  m_nKbRest = 0;
  const uint32_t whole = m_nKbWhole > kKbWholeMax ? kKbWholeMax : m_nKbWhole;
  const uint32_t rest = m_nKbRest > kKbRestMax ? kKbRestMax : m_nKbRest;
  SetRegField(kKbWord, kKbLo, kKbHi, static_cast<uint16_t>((whole << 8) | rest), 0, 0);
}

}  // namespace lp
