// The constant tables of chip 32 and the choice of a table set.
#include "family990x/dm_tables_9001h.h"

#include <algorithm>
#include <iterator>

namespace lp {
namespace {

#include "family990x/tables_9001h_data.inc"

constexpr DmTables9001H kBuiltIn11 = {kBuiltInDm0Mode11, kBuiltInDm1Mode11, kBuiltInDm2Mode11};
constexpr DmTables9001H kBuiltIn9 = {kBuiltInDm0Mode9, kBuiltInDm1Mode9, kBuiltInDm2Mode9};

constexpr int32_t kCountB = 2305;

// clang-format off
#define LP_SET9001H(cls, name, ratio, gammaMax)                                          \
  {cls, kGammaCodes##name, kCodesA##name, static_cast<int32_t>(std::size(kCodesA##name)), \
   kCodesB##name, kCountB, ratio, ratio, 65535.0, 1.0, 1.0, gammaMax}
// clang-format on

// Dm mode 9, classes 1..4.
constexpr DmTableSet9001H kSets9[4] = {
    LP_SET9001H(1, 9_1, 0.76588, 85568.0), LP_SET9001H(2, 9_2, 1.06, 61824.0),
    LP_SET9001H(3, 9_3, 1.312, 49952.0), LP_SET9001H(4, 9_4, 1.53, 42828.0)};
// Dm mode 11, classes 1..3; class 4 takes one of the four variants below.
constexpr DmTableSet9001H kSets11[3] = {LP_SET9001H(1, 11_1, 0.76588, 85568.0),
                                        LP_SET9001H(2, 11_2, 1.06, 61824.0),
                                        LP_SET9001H(3, 11_3, 1.312, 49952.0)};
constexpr DmTableSet9001H kClass4Variants11[4] = {
    LP_SET9001H(4, 11_4v0, 1.53, 42828.0), LP_SET9001H(4, 11_4v1, 1.53, 42828.0),
    LP_SET9001H(4, 11_4v2, 1.53, 42828.0), LP_SET9001H(4, 11_4v3, 1.53, 42828.0)};

#undef LP_SET9001H

static_assert(std::size(kCodesA9_1) == 2383 && std::size(kCodesA11_4v3) == 2122);
static_assert(std::size(kCodesB11_1) == kCountB && std::size(kGammaCodes9_1) == 256);

// Selectors 0, 1, 2 have variants of their own; 3..7 share the last.
constexpr int32_t kVariantOfSelector[8] = {0, 1, 2, 3, 3, 3, 3, 3};

}  // namespace

const DmTables9001H* BuiltInDmTables9001H(uint32_t dmMode) {
  if (dmMode == 11) return &kBuiltIn11;
  if (dmMode == 9) return &kBuiltIn9;
  return nullptr;
}

const DmTableSet9001H& SelectDmTableSet9001H(int32_t dmMode, int32_t fixClass, int32_t selector) {
  const int32_t cls = std::clamp(fixClass, 1, 4);
  const int32_t sel = std::clamp(selector, 0, 7);
  if (dmMode == 9) return kSets9[cls - 1];
  if (cls == 4) return kClass4Variants11[kVariantOfSelector[sel]];
  return kSets11[cls - 1];
}

}  // namespace lp
