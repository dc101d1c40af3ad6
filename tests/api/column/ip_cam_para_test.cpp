// The IP-camera values: their register fields, the override file "ipc_in.txt" and the range
// of the shared field in word 1009.
#include "api/column/ip_cam_para.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "api/column/column_setting_support.h"
#include "ledparam.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::RawBits;
using test::SelectChip;
using Values = std::array<uint32_t, kIPCamValues>;

class IpCamParaTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    m_strAppFolder = sandbox_.Dir().string() + "/";
    const uint32_t initial[kIPCamValues] = {0, 0, 0, 0, 0, 0, 1};
    std::copy(std::begin(initial), std::end(initial), m_nIPCamPara);
  }
  static uint32_t Set(const Values& v) {
    return SetIPCamPara(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
  }
  static Values Get() {
    Values v{};
    EXPECT_EQ(GetIPCamPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), LP_OK);
    return v;
  }
};

TEST_F(IpCamParaTest, WritesTheCountsAndTheCameraField) {
  SelectChip(8);
  SetMainWord(1009, 0xE3FF);  // the repeat offset above and the bits below stay
  SetMainWord(441, 7);
  ASSERT_EQ(Set({1, 10, 10, 10, 10, 10, 2}), LP_OK);
  for (int32_t w = 441; w <= 445; ++w) EXPECT_EQ(RawBits(w, 3, 15), 9u) << w;
  EXPECT_EQ(RawBits(441, 0, 2), 7u);
  EXPECT_EQ(RawBits(1009, 10, 12), 3u);
  EXPECT_EQ(MainWord(1009) & ~(7u << 10), 0xE3FFu & ~(7u << 10));
  EXPECT_EQ(Get(), (Values{1, 10, 10, 10, 10, 10, 2}));
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
}

TEST_F(IpCamParaTest, Chip5KeepsTheTimesInItsRowBlock) {
  SelectChip(5);
  ASSERT_EQ(Set({0, 11, 12, 13, 14, 15, 4}), LP_OK);
  for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(RawBits(820 - k, 3, 15), 10 + k) << k;
  EXPECT_EQ(RawBits(1009, 10, 12), 6u);
  EXPECT_EQ(MainWord(441), 0u);
  EXPECT_EQ(MainWord(445), 0u);
}

TEST_F(IpCamParaTest, CountsKeepTheirLow13Bits) {
  SelectChip(12);
  ASSERT_EQ(Set({0, 0, 8193, 8192, 1, 2, 1}), LP_OK);
  EXPECT_EQ(RawBits(445, 3, 15), 8191u);  // 0 - 1
  EXPECT_EQ(RawBits(444, 3, 15), 0u);
  EXPECT_EQ(RawBits(443, 3, 15), 8191u);
  EXPECT_EQ(RawBits(442, 3, 15), 0u);
  EXPECT_EQ(RawBits(441, 3, 15), 1u);
}

TEST_F(IpCamParaTest, TheSharedFieldMustHoldTheEnableAndTheCount) {
  SelectChip(8);
  struct Case {
    uint32_t c1, c7;
    uint32_t status;
  };
  const Case cases[] = {{0, 0, LP_OUT_OF_RANGE},
                        {1, 5, LP_OUT_OF_RANGE},
                        {8, 1, LP_OUT_OF_RANGE},
                        {0xFFFFFFFFu, 1, LP_OUT_OF_RANGE},
                        {1, 0x80000001u, LP_OUT_OF_RANGE},
                        {7, 1, LP_OK},
                        {1, 4, LP_OK}};
  for (const Case& c : cases) {
    std::fill(std::begin(usMain), std::end(usMain), uint16_t{0});
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(Set({c.c1, 5, 5, 5, 5, 5, c.c7}), c.status) << c.c1 << " " << c.c7;
    if (c.status == LP_OK) continue;
    EXPECT_EQ(MainWord(441), 0u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
    EXPECT_EQ(m_nIPCamPara[1], 0u);
  }
  EXPECT_EQ(RawBits(1009, 10, 12), 7u);  // 1 OR 6
}

TEST_F(IpCamParaTest, TheFileReplacesTheValuesItHolds) {
  SelectChip(8);
  struct Case {
    const char* file;
    Values expected;
  };
  const Values host{1, 10, 10, 10, 10, 10, 2};
  const Case cases[] = {
      {"0,21,22,23,24,25,3\n", {0, 21, 22, 23, 24, 25, 3}},
      {"1, 30,\r\n31", {1, 30, 31, 10, 10, 10, 2}},  // white space after a comma is skipped
      {"0 30,31", {0, 10, 10, 10, 10, 10, 2}},       // no comma: the read ends there
      {"x", host},
      {"", host},
  };
  for (const Case& c : cases) {
    sandbox_.WriteFile("ipc_in.txt", c.file);
    ASSERT_EQ(Set(host), LP_OK);
    EXPECT_EQ(Get(), c.expected) << c.file;
    EXPECT_EQ(RawBits(445, 3, 15), c.expected[1] - 1) << c.file;
  }
}

TEST_F(IpCamParaTest, FileValuesAreMaskedToTheSharedField) {
  SelectChip(8);
  SetMainWord(1009, 0xE000);
  sandbox_.WriteFile("ipc_in.txt", "9,1,1,1,1,1,0");
  ASSERT_EQ(Set({0, 5, 5, 5, 5, 5, 1}), LP_OK);
  EXPECT_EQ(Get(), (Values{9, 1, 1, 1, 1, 1, 0}));  // stored as read
  EXPECT_EQ(RawBits(1009, 13, 15), 7u);
  EXPECT_EQ(RawBits(1009, 10, 12), (9u | 0xFFFFFFFEu) & 7u);
}

TEST_F(IpCamParaTest, OnlyAChangeClearsTheUnchangedFlag) {
  SelectChip(8);
  ASSERT_EQ(Set({1, 10, 10, 10, 10, 10, 2}), LP_OK);
  bUnchangedSinceLoad = 1;
  ASSERT_EQ(Set({1, 10, 10, 10, 10, 10, 2}), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
  // Same values, but an image word that differs.
  SetMainWord(443, 0);
  ASSERT_EQ(Set({1, 10, 10, 10, 10, 10, 2}), LP_OK);
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // The generation's re-application writes the file's values and leaves the flag.
  bUnchangedSinceLoad = 1;
  sandbox_.WriteFile("ipc_in.txt", "0,4,4,4,4,4,1");
  const uint32_t stored[kIPCamValues] = {1, 10, 10, 10, 10, 10, 2};
  EXPECT_TRUE(ApplyIPCamPara(stored));
  EXPECT_EQ(RawBits(441, 3, 15), 3u);
  EXPECT_EQ(bUnchangedSinceLoad, 1u);
}

TEST_F(IpCamParaTest, LoadAndPointerChecks) {
  SelectChip(8);
  Values v{};
  EXPECT_EQ(GetIPCamPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(v, Values{});
  bLoad = 0;
  EXPECT_EQ(Set({1, 10, 10, 10, 10, 10, 2}), LP_NOT_LOADED);
  EXPECT_EQ(MainWord(441), 0u);
  EXPECT_EQ(GetIPCamPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), LP_NOT_LOADED);
  EXPECT_EQ(v, Values{});
}

}  // namespace
}  // namespace lp
