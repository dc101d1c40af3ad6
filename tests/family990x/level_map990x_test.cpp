// The sparse level map against the dense map it stands for: every level filled with the first
// value placed there, empty levels taking the last one below them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "family990x/level_map990x.h"

namespace lp {
namespace {

struct Placement {
  int32_t level;
  int32_t value;
};

std::vector<int32_t> DenseMap(const std::vector<Placement>& placed, int32_t zero, int32_t below) {
  std::vector<int32_t> map(LevelMap990X::kLevels, -1);
  for (const Placement& p : placed) {
    if (map[p.level] < 0) map[p.level] = p.value;
  }
  map[0] = zero;
  int32_t last = below;
  for (int32_t v = 1; v < LevelMap990X::kLevels; ++v) {
    if (map[v] < 0) {
      map[v] = last;
    } else {
      last = map[v];
    }
  }
  return map;
}

TEST(LevelMap990X, ReadsAsTheDenseFilledMap) {
  struct Case {
    const char* name;
    std::vector<Placement> placed;
  };
  std::vector<Case> cases = {
      {"nothing placed", {}},
      {"only level 0", {{0, 9}}},
      {"the two ends", {{1, 4}, {65535, 8}}},
      {"a level placed twice keeps the first", {{300, 5}, {300, 6}, {64, 7}}},
      {"word and block edges", {{63, 1}, {64, 2}, {4095, 3}, {4096, 4}, {61439, 5}}},
  };
  // A run whose levels fall back now and then, and one that ends in one long gap.
  Case mixed{"falling levels", {}};
  Case gap{"a long gap", {}};
  uint32_t x = 12345;
  for (int32_t i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    mixed.placed.push_back({static_cast<int32_t>((x >> 8) % 65536), i});
    gap.placed.push_back({i < 2000 ? i * 3 : 65535, i});
  }
  cases.push_back(mixed);
  cases.push_back(gap);
  auto map = std::make_unique<LevelMap990X>();
  for (const Case& c : cases) {
    map->Start(0, 1);
    for (const Placement& p : c.placed) map->Place(p.level, p.value);
    const std::vector<int32_t> dense = DenseMap(c.placed, 0, 1);
    for (int32_t v = 0; v < LevelMap990X::kLevels; ++v) {
      ASSERT_EQ(map->At(v), dense[v]) << c.name << " at level " << v;
    }
  }
}

}  // namespace
}  // namespace lp
