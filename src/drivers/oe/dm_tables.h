// The three dm tables of an OE step into the image: dm0 and dm1 one word per entry, dm2 as
// low and high word pairs.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kDmTableEntries = 1024;

void StoreDmTables(const uint32_t (&dm0)[kDmTableEntries], const uint32_t (&dm1)[kDmTableEntries],
                   const uint32_t (&dm2)[kDmTableEntries]);

}  // namespace lp
