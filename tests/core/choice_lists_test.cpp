// The sort and search of the choice lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/choice_lists.h"
#include "core/state.h"

namespace lp {
namespace {

TEST(SortTest, ExchangeSortsAndContains) {
  uint32_t a[] = {3, 0xFFFFFFFFu, 2, 7};
  // Read as signed, 0xFFFFFFFF is -1, so it sorts before 2.
  SortAscending(a, 4);  // as signed values
  EXPECT_EQ(std::vector<uint32_t>(a, a + 4), (std::vector<uint32_t>{0xFFFFFFFFu, 2, 3, 7}));
  EXPECT_EQ(ListContains(a, 4, 7), 1u);
  // The count bounds the search: after the sort 7 sits at index 3, out of reach of a count of 3.
  EXPECT_EQ(ListContains(a, 3, 7), 0u);
  EXPECT_EQ(ListContains(nullptr, 3, 7), 0u);
  nchipID = 4;
  uint32_t h[] = {5, 6, 7, 8, 21, 37};
  SortHighBitsList(h, 6);
  // On chip 4 the order is not by plain value, as 37 and 21 come after 5; chip 24 below sorts from
  // largest to smallest.
  EXPECT_EQ(std::vector<uint32_t>(h, h + 6), (std::vector<uint32_t>{8, 7, 6, 5, 37, 21}));
  nchipID = 24;
  uint32_t d[] = {60, 240, 120};
  SortHighBitsList(d, 3);
  EXPECT_EQ(std::vector<uint32_t>(d, d + 3), (std::vector<uint32_t>{240, 120, 60}));
}

}  // namespace
}  // namespace lp
