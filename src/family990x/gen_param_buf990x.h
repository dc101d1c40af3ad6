// The parameter buffer of the 990X family (exports in ledparam/family990x.h): its part
// lengths, its generation and the override and dump files around it.
#pragma once

#include <cstdint>

#include "ledparam/family990x.h"

namespace lp {

// Word lengths of the parts pm, dm0, dm1, dm2, which lie back to back from word 0.
struct PartWords990X {
  int32_t words[4];
};

// 2048, 1024, 1024, 2048 words, or 2048, 2048, 2048, 2816 under the long layout (chip 32
// without the 9026 flag, control card id 0, 16-to-16 mode 1).
bool IsLongLayout990X();
PartWords990X DefaultPartWords990X();

}  // namespace lp
