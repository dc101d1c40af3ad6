// The mirrored register blocks of chips 14 and 32 and the marking of bit 10 of their words.
#include "family990x/register_blocks990x.h"

#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {

void CopyRegBlock990X(const MirroredBlocks990X& blocks, int32_t first) {
  for (int32_t i = 0; i < blocks.Words(); ++i) {
    SetRegField990X(first + i, 0, 15, ImageWord0x(kRegBlockFirst990X + i));
  }
}

void MarkRuleZ(int32_t word) {
  const bool othersZero = (ImageWord0x(word) & ~uint16_t{0x400}) == 0;
  SetRegField990X(word, 10, 10, othersZero ? 1 : 0);
}

void MarkRuleE(int32_t word) {
  SetRegField990X(word, 10, 10, RegField990X(word, 2, 9) == 0 ? 1 : 0);
}

void MarkRuleEPlus(int32_t word) {
  if (RegField990X(word, 2, 9) == 0) SetRegField990X(word, 10, 10, 1);
}

}  // namespace lp
