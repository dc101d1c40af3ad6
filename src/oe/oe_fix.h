// Clearing of the two OE correction tables.
#pragma once

#include <cstdint>

namespace lp {

// Sets every entry of m_nOldOeFix and m_nCurOeFix to 0; returns 0.
uint32_t ClearOeFixTables();

}  // namespace lp
