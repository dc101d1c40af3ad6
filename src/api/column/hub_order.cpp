// The hub positions of the six colour orders, under both hub board wirings, and the inverse
// lookup from a red and green position.
#include "api/column/hub_order.h"

#include <cstdint>

#include "params/column.h"

namespace lp {
namespace {

struct HubPositions {
  uint32_t red, green, blue;
};

constexpr uint32_t kOrders = 6;

// By colour order, for m_nHubBoardFlag 0 and 1.
constexpr HubPositions kHubByOrder[kOrders][2] = {
    {{2, 3, 1}, {2, 1, 3}}, {{5, 4, 0}, {5, 0, 4}}, {{0, 5, 4}, {0, 4, 5}},
    {{4, 0, 5}, {4, 5, 0}}, {{3, 1, 2}, {3, 2, 1}}, {{1, 2, 3}, {1, 3, 2}},
};

struct HubPair {
  uint32_t red, green, blue, order, flag;
};

// The possible red and green positions and what they select.
constexpr HubPair kHubPairs[] = {
    {0, 5, 4, 2, 0}, {0, 4, 5, 2, 1}, {1, 2, 3, 5, 0}, {1, 3, 2, 5, 1},
    {2, 3, 1, 0, 0}, {2, 1, 3, 0, 1}, {3, 1, 2, 4, 0}, {3, 2, 1, 4, 1},
    {4, 0, 5, 3, 0}, {4, 5, 0, 3, 1}, {5, 4, 0, 1, 0}, {5, 0, 4, 1, 1},
};

}  // namespace

void CalcHubRGBSeq9929(uint32_t order, uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (order >= kOrders) return;
  const HubPositions& p = kHubByOrder[order][m_nHubBoardFlag != 0 ? 1 : 0];
  *red = p.red;
  *green = p.green;
  *blue = p.blue;
}

uint32_t MapHubRgbSeq(uint32_t red, uint32_t green, uint32_t* blue, uint32_t* order,
                      uint32_t* flag) {
  for (const HubPair& p : kHubPairs) {
    if (p.red != red || p.green != green) continue;
    *blue = p.blue;
    *order = p.order;
    *flag = p.flag;
    return 0;
  }
  return 1;
}

}  // namespace lp
