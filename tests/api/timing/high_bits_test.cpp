// The high-bits values: the encoding and order of the lists per chip family, the current value,
// the decoding back into the summary, the 9930 mode, and the fix-value rule with the 16-to-16
// mode it switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/timing/refresh_choice.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Each case fills the global candidate list through Add or AddPwm, calls List() or SetHighBitsNum,
// and compares the returned values with the global summary m_DefaultPara. A high-bits value packs
// shift bits, a mode flag and, for chip 6, a 9930 mode into one number, and the tests follow it
// both ways. Reading the list is not passive: it also applies the current value, so a second
// List() starts from what the first one left in nHighBitsMode and m_DefaultPara.
struct PwmCandidate {
  uint32_t p1, p2, flag;
  uint32_t permits9930 = 1;  // bit m: the candidate permits 9930 mode m
};

// Works directly on the library's globals. SetUp puts 3840 into the summary because candidates are
// listed under the selected refresh rate, and 3840 is also what Add gives a candidate by default.
class HighBitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bLoad = 1;
    bUnchangedSinceLoad = 1;
    m_DefaultPara.nRefreshRateHi = 3840;
  }
  // Clears the slot before use, so a list restarted with m_nRefreshRateNum = 0 carries nothing
  // over. Slots are reached by index, so a returned reference still points at its candidate after
  // later Add calls.
  RefreshRatePara& Add(uint32_t hi = 3840) {
    RefreshRatePara& c = m_RefreshRateList[m_nRefreshRateNum++];
    c = RefreshRatePara{};
    c.nRefreshRateHi = hi;
    c.nRefreshRateLo = 60;
    return c;
  }
  // The mode flag travels in nCol0Error. The permit mask is spread over four entries: 1u << 2
  // gives 0, 0, 1, 0, which permits mode 2 and no other.
  void AddPwm(const PwmCandidate& p) {
    RefreshRatePara& c = Add();
    c.PwmMode.nPulsesPerRow = p.p1;
    c.PwmMode.nPlanPulsesPerRow = p.p2;
    c.PwmMode.nCol0Error = static_cast<int32_t>(p.flag);
    for (uint32_t m = 0; m < 4; ++m) c.nModeFlags9930[m] = (p.permits9930 >> m) & 1u;
  }
  // Fills the buffer with 0xEEEE first, so an entry that is counted but not written shows up in
  // the comparison. The call also updates current_ and count_, which tests read afterwards.
  std::vector<uint32_t> List() {
    list_.assign(kChoiceListEntries, 0xEEEE);
    EXPECT_EQ(GetHighBitsNumList(list_.data(), &current_, &count_), LP_OK);
    return std::vector<uint32_t>(list_.begin(), list_.begin() + count_);
  }
  std::vector<uint32_t> list_;
  uint32_t current_ = 0, count_ = 0;
};

// For chip 6 the flag adds 16 and 9930 mode 2 adds 32, so 5 shift bits become 5, 21 or 37. Plain
// values come first in descending order, then the mode 2 value, then the flagged one.
TEST_F(HighBitsTest, Chip6ValuesPerPermitted9930Mode) {
  nchipID = 6;
  // 5, 6, 7, 8 (mode 0, flag 0), 21 (flag 1), 37 (mode 2).
  for (uint32_t p : {5u, 6u, 7u, 8u}) AddPwm({p, p, 0});
  AddPwm({5, 5, 1});
  AddPwm({5, 5, 0, 1u << 2});
  AddPwm({6, 6, 0, 1u << 1});  // mode 1 gives no value
  EXPECT_EQ(List(), (std::vector<uint32_t>{8, 7, 6, 5, 37, 21}));
  EXPECT_EQ(current_, 8u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 8u);
  EXPECT_EQ(nHighBitsMode, 1u);
  // A value that can be decoded: the 9930 mode follows it.
  m_nDefaultIndex = 5;
  // Index 5 is the sixth candidate added, the one that permits mode 2. The first List() left
  // nHighBitsMode at 1, so the current value now comes from this candidate, 5 + 32 = 37, and not
  // from the head of the list.
  m_n9930Mode = 2;
  EXPECT_EQ(List().size(), 6u);
  EXPECT_EQ(current_, 37u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
  EXPECT_EQ(m_n9930Mode, 2u);
}

TEST_F(HighBitsTest, Chip6InMode1FallsBackToTheFirstEntry) {
  nchipID = 6;
  AddPwm({5, 5, 0});
  AddPwm({7, 7, 0});
  nHighBitsMode = 1;
  m_nDefaultIndex = 0;
  // Mode 1 has no high-bits value, so the selected candidate (5) cannot be reported. The first
  // entry, 7, is taken instead, and applying it moves the 9930 mode back to 0.
  m_n9930Mode = 1;
  EXPECT_EQ(List(), (std::vector<uint32_t>{7, 5}));
  EXPECT_EQ(current_, 7u);
  EXPECT_EQ(m_n9930Mode, 0u);
}

TEST_F(HighBitsTest, Chips4And10PreferTheFirstValueBelow10) {
  nchipID = 4;
  m_n9739Mode = 2;  // the tripled types list the mode-flag-1 values
  AddPwm({4, 4, 0});
  AddPwm({5, 5, 0});
  AddPwm({5, 5, 0});  // listed once
  AddPwm({6, 6, 0});
  AddPwm({11, 10, 0});  // 10 + 1
  AddPwm({5, 5, 1});    // 5 + 10
  EXPECT_EQ(List(), (std::vector<uint32_t>{15, 11, 6, 5, 4}));
  // The list runs downwards, so 15 and 11 are passed over and 6 is the first value below 10.
  EXPECT_EQ(current_, 6u);
  // Without a tripled type the mode-flag-1 candidate is not listed.
  m_n9739Mode = 0;
  // Back to the state without an applied value, since the previous List() has applied one.
  nHighBitsMode = 0;
  EXPECT_EQ(List(), (std::vector<uint32_t>{11, 6, 5, 4}));
  // With a high-bits value applied, the selected candidate's own value.
  m_n9739Mode = 2;
  nHighBitsMode = 1;
  // Index 5 is the flagged candidate {5, 5, 1}. Its value is 5 + 10 = 15, which decodes back to 5
  // shift bits and variant 1.
  m_nDefaultIndex = 5;
  List();
  EXPECT_EQ(current_, 15u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 1u);
}

TEST_F(HighBitsTest, Chip5ListsAscendingAndTakesTheLastWithoutASmallValue) {
  nchipID = 5;
  AddPwm({13, 12, 0});
  AddPwm({11, 10, 0});
  AddPwm({12, 11, 0});
  AddPwm({9, 9, 0});
  // Takes the 9 out of the list. With it there would be a value below 10, and the fallback to the
  // last entry would not be reached.
  m_RefreshRateList[3].nRefreshRateHi = 1920;  // under another refresh rate
  EXPECT_EQ(List(), (std::vector<uint32_t>{11, 12, 13}));
  EXPECT_EQ(current_, 13u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 12u);  // 13 decodes as 12 shift bits, flag 0
}

TEST_F(HighBitsTest, OtherFamiliesListTheirShiftBitField) {
  nchipID = 31;
  // 24 is added twice but listed once, and the order is ascending, so the current value is the
  // first and smallest.
  for (int32_t bits : {24, 16, 24, 20}) Add().Oe9958.shiftbits = bits;
  EXPECT_EQ(List(), (std::vector<uint32_t>{16, 20, 24}));
  EXPECT_EQ(current_, 16u);
  nchipID = 20;
  m_nRefreshRateNum = 0;
  RefreshRatePara& a = Add();
  a.Mode9931.nMode = 1;
  a.Mode9931.nSlots = 16;
  a.Mode9931.nVariant = 1;
  Add().Mode9931.nSlots = 8;
  // Mode 1 adds 100 and the variant is added to the slots: 100 + 16 + 1 = 117. The second
  // candidate has mode 0 and variant 0, leaving 8.
  EXPECT_EQ(List(), (std::vector<uint32_t>{8, 117}));
}

TEST_F(HighBitsTest, Chips22And24ListOne) {
  for (uint32_t chip : {22u, 24u}) {
    nchipID = chip;
    Add();
    EXPECT_EQ(List(), (std::vector<uint32_t>{1}));
    EXPECT_EQ(current_, 1u);
    m_DefaultPara.nShiftBits = 3;
    // The setter accepts 9 but changes nothing: the shift bits keep the 3 set just before, and the
    // session still counts as unchanged.
    EXPECT_EQ(SetHighBitsNum(9), LP_OK);
    EXPECT_EQ(m_DefaultPara.nShiftBits, 3u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
}

struct DecodeCase {
  const char* name;
  uint32_t chip;
  int32_t value;
  uint32_t shiftBits, modeFlag, extraBits;
};

class HighBitsDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// nSubVariant starts at 3 so that rows expecting 3 on chips 4, 5, 6, 8 and 10 show the field left
// alone, while 117 on chip 20 overwrites it with 1. A value set by the host also clears
// m_nStartRefreshSet.
TEST_P(HighBitsDecodeTest, SetHighBitsNumDecodesIntoTheSummary) {
  const DecodeCase& c = GetParam();
  nchipID = c.chip;
  bLoad = 1;
  m_nStartRefreshSet = 1;
  m_DefaultPara.nSubVariant = 3;
  EXPECT_EQ(SetHighBitsNum(c.value), LP_OK);
  EXPECT_EQ(m_DefaultPara.nShiftBits, c.shiftBits);
  EXPECT_EQ(m_DefaultPara.nModeVariant, c.modeFlag);
  EXPECT_EQ(m_DefaultPara.nSubVariant, c.extraBits);
  EXPECT_EQ(nHighBitsMode, 1u);
  EXPECT_EQ(m_nStartRefreshSet, 0u);
}

// Chip 20 splits 117 into 100 + 16 + 1 and 129 into 100 + 29. Chip 10 takes 13 as 12 shift bits,
// chip 8 keeps 11 as 11, and chip 6 reads 95 as 64 + 16 + 15.
INSTANTIATE_TEST_SUITE_P(Chips, HighBitsDecodeTest,
                         ::testing::Values(DecodeCase{"Chip20Value117", 20, 117, 16, 1, 1},
                                           DecodeCase{"Chip20Value129", 20, 129, 29, 1, 0},
                                           DecodeCase{"Chip20Value7", 20, 7, 4, 0, 3},
                                           DecodeCase{"Chip4Value15", 4, 15, 5, 1, 3},
                                           DecodeCase{"Chip10Value13", 10, 13, 12, 0, 3},
                                           DecodeCase{"Chip5Value9", 5, 9, 9, 0, 3},
                                           DecodeCase{"Chip6Value21", 6, 21, 5, 1, 3},
                                           DecodeCase{"Chip6Value95", 6, 95, 15, 1, 3},
                                           DecodeCase{"Chip8Value11", 8, 11, 11, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighBitsTest, Chip6ValueSelectsThe9930ModeOrIsIgnored) {
  nchipID = 6;
  EXPECT_EQ(SetHighBitsNum(37), LP_OK);
  EXPECT_EQ(m_n9930Mode, 2u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 0u);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
  EXPECT_EQ((MainWord(981) >> 4) & 3u, 2u);  // Set9930Mode ran
  EXPECT_EQ(bUnchangedSinceLoad, 0u);
  // 48, 0 and 96 are multiples of 16 and leave no shift bits, and -5 is negative. Each returns
  // LP_OK, so the proof that it was ignored is in the state. Both flags are reset on every pass to
  // expose a write.
  for (int32_t ignored : {48, 0, 96, -5}) {
    nHighBitsMode = 0;
    bUnchangedSinceLoad = 1;
    EXPECT_EQ(SetHighBitsNum(ignored), LP_OK);
    EXPECT_EQ(m_n9930Mode, 2u);
    EXPECT_EQ(m_DefaultPara.nShiftBits, 5u);
    EXPECT_EQ(nHighBitsMode, 0u);
    EXPECT_EQ(bUnchangedSinceLoad, 1u);
  }
}

// The image holds the fix value in hundredths, so 150 becomes 1.5. Value 12 switches the 16-to-16
// mode off and 8 switches it back on, which works because m_n16to16HostOff is still 0: the rule's
// own switching does not count as the host's.
TEST_F(HighBitsTest, Chip4ReleasesAndRestoresTheFixValue) {
  nchipID = 4;
  usMain[1015] = 150;  // fix value 1.5
  usMain[1019] = 2;    // fix mode 2
  m_n16to16Mode = 1;
  EXPECT_EQ(SetHighBitsNum(12), LP_OK);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 11u);
  EXPECT_EQ(m_nFixMode, 2u);
  EXPECT_EQ(m_dR0Scale, 1.5);
  EXPECT_EQ(m_n16to16Mode, 0u);  // switched off
  EXPECT_EQ(m_n16to16HostOff, 0u);
  EXPECT_EQ(SetHighBitsNum(8), LP_OK);
  EXPECT_EQ(m_DefaultPara.nShiftBits, 8u);
  EXPECT_EQ(m_n16to16Mode, 1u);  // on again
  EXPECT_EQ(m_nFixMode, 2u);
  EXPECT_EQ(m_dR0Scale, 1.5);
  // Switched off by the host: the rule no longer switches it on.
  EXPECT_EQ(Set16to16Mode(1), LP_OK);
  EXPECT_EQ(m_n16to16HostOff, 1u);
  EXPECT_EQ(SetHighBitsNum(8), LP_OK);
  EXPECT_EQ(m_n16to16Mode, 0u);
  EXPECT_EQ(SetHighBitsNum(16), LP_OK);
  EXPECT_EQ(m_n16to16Mode, 0u);
}

TEST_F(HighBitsTest, ModeZeroFixValueIsNotSaved) {
  nchipID = 10;
  m_nFixMode = 3;
  m_dR0Scale = 2.5;
  usMain[1015] = 100;  // mode 0, value 1.0: nothing to save
  usMain[1019] = 0;
  // The image holds fix mode 0, so the 3 and 2.5 already in the globals must survive the call.
  EXPECT_EQ(SetHighBitsNum(11), LP_OK);
  EXPECT_EQ(m_nFixMode, 3u);
  EXPECT_EQ(m_dR0Scale, 2.5);
}

TEST_F(HighBitsTest, TheListAppliesWithoutTheHostsChangeTracking) {
  nchipID = 4;
  m_nStartRefreshSet = 1;
  m_n16to16HostOff = 0;
  m_n16to16Mode = 0;
  AddPwm({15, 14, 1});
  m_n9739Mode = 10;
  EXPECT_EQ(List(), (std::vector<uint32_t>{25}));
  EXPECT_EQ(m_DefaultPara.nShiftBits, 15u);
  EXPECT_EQ(m_DefaultPara.nModeVariant, 1u);
  EXPECT_EQ(m_n16to16Mode, 0u);  // only the host's choice switches the mode on
  // SetHighBitsNum clears this flag, but applying a value while listing must leave it at 1.
  EXPECT_EQ(m_nStartRefreshSet, 1u);
}

}  // namespace
}  // namespace lp
