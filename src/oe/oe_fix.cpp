// Clearing of the two OE correction tables: a new chip or a new image starts uncorrected.
#include "oe/oe_fix.h"

#include <algorithm>
#include <iterator>

#include "oe/state.h"

namespace lp {

uint32_t ClearOeFixTables() {
  std::fill(std::begin(m_nOldOeFix), std::end(m_nOldOeFix), 0u);
  std::fill(std::begin(m_nCurOeFix), std::end(m_nCurOeFix), 0u);
  return 0;
}

}  // namespace lp
