// The dm tables of an OE step into words 2048..6143.
#include "drivers/oe/dm_tables.h"

#include "core/image.h"

namespace lp {
namespace {

constexpr int64_t kDm0Word = 2048;
constexpr int64_t kDm1Word = 3072;
constexpr int64_t kDm2Word = 4096;  // two words per entry, low half first

}  // namespace

void StoreDmTables(const uint32_t (&dm0)[kDmTableEntries], const uint32_t (&dm1)[kDmTableEntries],
                   const uint32_t (&dm2)[kDmTableEntries]) {
  for (int64_t k = 0; k < kDmTableEntries; ++k) {
    SetMainWord(kDm0Word + k, static_cast<uint16_t>(dm0[k]));
    SetMainWord(kDm1Word + k, static_cast<uint16_t>(dm1[k]));
    SetMainWord(kDm2Word + 2 * k, static_cast<uint16_t>(dm2[k]));
    SetMainWord(kDm2Word + 2 * k + 1, static_cast<uint16_t>(dm2[k] >> 16));
  }
}

}  // namespace lp
