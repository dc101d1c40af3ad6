// The codes by which several 5-bit register fields hold a time value 0..31.
#include "regfields/blank_code_table.h"

namespace lp {

const uint32_t m_nBlankCodeTable[kBlankCodeCount] = {
    0,  16, 24, 12, 6, 19, 9, 20, 26, 13, 22, 27, 29, 30, 15, 23,
    11, 21, 10, 5,  2, 17, 8, 4,  18, 25, 28, 14, 7,  3,  1,  31,
};

uint32_t BlankTimeOfCode(uint32_t code) {
  for (uint32_t n = 0; n < kBlankCodeCount; ++n) {
    if (m_nBlankCodeTable[n] == code) return n;
  }
  return 0;
}

}  // namespace lp
