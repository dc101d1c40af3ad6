// The 990X clock phase, double clock, fix value, sub-frame table and 16-to-16 exports.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam/column.h"
#include "ledparam/core.h"
#include "ledparam/family990x.h"
#include "support/image990x.h"

namespace lp {
namespace {

using test::Bits0x;
using test::SelectAndLoad990X;

// The ASSERT macros return from the enclosing function, so this helper has to return void. A
// failed load ends the helper but not the test that called it. Chip 15 gets an image of its own.
void Load(uint32_t chip) {
  if (chip == 15) {
    ASSERT_EQ(SelectAndLoad990X(15, test::Chip15Image()), LP_OK);
  } else {
    ASSERT_EQ(SelectAndLoad990X(chip), LP_OK);
  }
}

// Copies the first 2048 words, so that a test can show that a refused call changed none of them.
std::vector<uint16_t> Image() { return std::vector<uint16_t>(usMain0x, usMain0x + 2048); }

TEST(PhaseFix990X, EveryExportNeedsALoad) {
  iniDLL990X(15);
  // Every output starts at 7, so a getter that writes before it checks for a loaded image is
  // noticed.
  uint32_t a = 7, b = 7, c = 7;
  int32_t p = 7;
  double d = 7.0;
  uint8_t table[4] = {7, 7, 7, 7};
  // The lambdas capture by reference and run only in the loop below, so all calls share the same
  // outputs. A failure prints the index of the call in this list.
  const std::vector<std::function<uint32_t()>> calls = {
      [&] { return GetClockPhase990X(&a); },
      [&] { return SetClockPhase990X(1); },
      [&] { return GetDefaultPhase990X(&p); },
      [&] { return SetDoubleClk990X(1); },
      [&] { return GetDoubleClk990X(&a); },
      [&] { return SetFixValue990X(1, 2.0); },
      [&] { return GetFixValue990X(&a, &d); },
      [&] { return GetParaTable990X(table); },
      [&] { return GetBitsSubFrameNum990X(&a, &b, &c); },
      [&] { return Set16to16Mode990X(1); },
      [&] { return Get16to16Mode990X(&a); },
  };
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i](), LP_NOT_LOADED) << i;
  // Five outputs still at 7 add up to 35: a, b, c, p and the first table byte.
  EXPECT_EQ(a + b + c + static_cast<uint32_t>(p) + table[0], 35u);
  EXPECT_EQ(d, 7.0);
}

TEST(ClockPhase990X, Chip15LowersAStoredPhaseToTheDivider) {
  Load(15);
  // The divider is the upper limit of the phase. With divider 6 a stored 9 is too large, and the
  // getter does more than report 6: it also writes 6 back to the global and to CLK_PH.
  frequence0x = 6;
  m_nClkPhase0x = 9;
  uint32_t phase = 0;
  EXPECT_EQ(GetClockPhase990X(&phase), LP_OK);
  EXPECT_EQ(phase, 6u);
  EXPECT_EQ(m_nClkPhase0x, 6u);
  EXPECT_EQ(GetRegField15("CLK_PH"), 6u);
  EXPECT_EQ(SetClockPhase990X(7), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetClockPhase990X(-1), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetClockPhase990X(4), LP_OK);
  EXPECT_EQ(GetRegField15("CLK_PH"), 4u);
  // Reading the default is not a pure read either: it replaces the phase 4 set above by 0, in the
  // global and in the register.
  int32_t def = 9;
  EXPECT_EQ(GetDefaultPhase990X(&def), LP_OK);
  EXPECT_EQ(def, 0);
  EXPECT_EQ(m_nClkPhase0x, 0u);
  EXPECT_EQ(GetRegField15("CLK_PH"), 0u);
  EXPECT_EQ(GetClockPhase990X(nullptr), LP_OUT_OF_RANGE);
}

TEST(ClockPhase990X, OtherChipsReportZeroAndNotForChip) {
  // These getters refuse the chip but still write 0 to their output, which starts at 9 to make
  // that visible.
  for (uint32_t chip : {14u, 16u, 26u, 32u}) {
    Load(chip);
    uint32_t phase = 9;
    int32_t def = 9;
    EXPECT_EQ(GetClockPhase990X(&phase), LP_NOT_FOR_CHIP);
    EXPECT_EQ(GetDefaultPhase990X(&def), LP_NOT_FOR_CHIP);
    EXPECT_EQ(SetClockPhase990X(0), LP_NOT_FOR_CHIP);
    EXPECT_EQ(phase, 0u);
    EXPECT_EQ(def, 0);
  }
}

TEST(DoubleClk990X, FieldsAndRangePerChip) {
  // Chip 14 keeps the mode in two places, bit 13 of word 8 and the whole of word 1038. The single
  // bit sets the limit, so 2 is refused. Chip 32 accepts anything that fits the 16 bits of word
  // 1038.
  Load(14);
  EXPECT_EQ(SetDoubleClk990X(1), LP_OK);
  EXPECT_EQ(Bits0x(8, 13, 13), 1u);
  EXPECT_EQ(usMain0x[1038], 1);
  EXPECT_EQ(SetDoubleClk990X(2), LP_OUT_OF_RANGE) << "one bit of word 8";
  Load(32);
  EXPECT_EQ(SetDoubleClk990X(65535), LP_OK);
  EXPECT_EQ(usMain0x[1038], 65535);
  EXPECT_EQ(SetDoubleClk990X(65536), LP_OUT_OF_RANGE);
  uint32_t mode = 0;
  EXPECT_EQ(GetDoubleClk990X(&mode), LP_OK);
  EXPECT_EQ(mode, 65535u);
  Load(15);
  // Set to an arbitrary 4 to show that the double clock of chip 15 leaves the fix mode alone. Its
  // field has four bits, so 16 is the first value refused.
  m_nFixMode0x = 4;
  EXPECT_EQ(SetDoubleClk990X(16), LP_OUT_OF_RANGE);
  EXPECT_EQ(SetDoubleClk990X(13), LP_OK);
  EXPECT_EQ(Bits0x(209, 0, 3), 13u);
  EXPECT_EQ(Bits0x(324, 0, 0), 1u);
  EXPECT_EQ(m_nFixMode0x, 4u);
  EXPECT_EQ(GetDoubleClk990X(&mode), LP_OK);
  EXPECT_EQ(mode, 13u);
}

TEST(FixValue990X, HundredfoldOnChips14And26And32AndAsIsOn15And16) {
  struct Case {
    uint32_t chip;
    double value;
    uint16_t stored;
  };
  // The hundredfold chips round to the nearest integer: 1.234 gives 123 and 0.996 gives 100. Chip
  // 16 cuts the fraction off instead, 8.9 giving 8. An oversized value wraps rather than being
  // refused: 66000 - 65536 = 464.
  const Case cases[] = {
      {14, 1.234, 123}, {26, 2.5, 250}, {32, 0.996, 100},
      {16, 8.9, 8},     {15, 12.0, 12}, {32, 660.0, 464},  // 66000 kept to 16 bits
  };
  for (const Case& c : cases) {
    Load(c.chip);
    EXPECT_EQ(SetFixValue990X(3, c.value), LP_OK);
    // The value sits at offset 13 and the mode at offset 14 from a base that is 200 on chip 15 and
    // 1024 on the others.
    const int32_t p = c.chip == 15 ? 200 : 1024;
    EXPECT_EQ(usMain0x[p + 13], c.stored) << c.chip << " " << c.value;
    EXPECT_EQ(usMain0x[p + 14], 3);
    uint32_t mode = 0;
    double value = 0;
    EXPECT_EQ(GetFixValue990X(&mode, &value), LP_OK);
    EXPECT_EQ(mode, 3u);
    // The value comes back exactly as it was passed in, for example 8.9 although the word holds 8,
    // so it cannot have been rebuilt from the image.
    EXPECT_EQ(value, c.value);
  }
  const std::vector<uint16_t> before = Image();
  // The mode has to fit 16 bits. Unlike an oversized value it is refused, and nothing is written.
  EXPECT_EQ(SetFixValue990X(65536, 1.0), LP_OUT_OF_RANGE);
  EXPECT_EQ(Image(), before);
  uint32_t mode = 0;
  EXPECT_EQ(GetFixValue990X(&mode, nullptr), LP_OUT_OF_RANGE);
}

TEST(ParaTable990X, TwelveSubFramesOrChip16sFixValue) {
  Load(14);
  // The 0xEE filling marks bytes the export has not touched, which shows where the table ends.
  std::vector<uint8_t> table(512, 0xEE);
  EXPECT_EQ(GetParaTable990X(table.data()), LP_OK);
  // Multiples of 16 counting down from 11 x 16 = 176 to 0, one for each sub-frame.
  const std::vector<uint8_t> twelve = {176, 160, 144, 128, 112, 96, 80, 64, 48, 32, 16, 0};
  EXPECT_EQ(std::vector<uint8_t>(table.begin(), table.begin() + 12), twelve);
  EXPECT_EQ(table[12], 0xEE);
  uint32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(GetBitsSubFrameNum990X(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 12u);
  EXPECT_EQ(b, 64u);
  EXPECT_EQ(c, 1u);

  Load(16);
  // On chip 16 the fix value is the number of entries: 8.0 gives eight bytes, from 7 x 16 = 112
  // down to 0.
  ASSERT_EQ(SetFixValue990X(0, 8.0), LP_OK);
  table.assign(512, 0xEE);
  EXPECT_EQ(GetParaTable990X(table.data()), LP_OK);
  EXPECT_EQ(std::vector<uint8_t>(table.begin(), table.begin() + 9),
            (std::vector<uint8_t>{112, 96, 80, 64, 48, 32, 16, 0, 0xEE}));
  EXPECT_EQ(GetBitsSubFrameNum990X(&a, &b, &c), LP_OK);
  EXPECT_EQ(a, 8u);
  // The caller's 6619 table holds 512 bytes: no more than 256 are written, none for n <= 0.
  m_dFixValue0x = 1e9;
  table.assign(512, 0xEE);
  EXPECT_EQ(GetParaTable990X(table.data()), LP_OK);
  // With 256 entries the first is 255 x 16 = 4080, which a byte keeps as 240.
  EXPECT_EQ(table[0], static_cast<uint8_t>(255 * 16));
  EXPECT_EQ(table[255], 0);
  EXPECT_EQ(table[256], 0xEE);
  // The global is set directly because the table length follows from it. A negative count must
  // leave the buffer alone.
  m_dFixValue0x = -3.0;
  table.assign(512, 0xEE);
  EXPECT_EQ(GetParaTable990X(table.data()), LP_OK);
  EXPECT_EQ(table[0], 0xEE);
  EXPECT_EQ(GetParaTable990X(nullptr), LP_OUT_OF_RANGE);
}

TEST(Mode16to16990X, TheRegisterHoldsTheInverse) {
  Load(32);
  // Bit 12 starts set, so mode 1 has to clear it. The global holds the inverse as well; only the
  // exports speak in the caller's sense.
  usMain0x[8] = 1 << 12;
  EXPECT_EQ(Set16to16Mode990X(1), LP_OK);
  EXPECT_EQ(m_n16to16Mode0x, 0u);
  EXPECT_EQ(Bits0x(8, 12, 12), 0u);
  uint32_t mode = 9;
  EXPECT_EQ(Get16to16Mode990X(&mode), LP_OK);
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(Set16to16Mode990X(0), LP_OK);
  EXPECT_EQ(Bits0x(8, 12, 12), 1u);
  EXPECT_EQ(Set16to16Mode990X(2), LP_OUT_OF_RANGE);
  // Still the inverse of mode 0 from the last accepted call, so the refused 2 changed nothing.
  EXPECT_EQ(m_n16to16Mode0x, 1u);
}

// The 6619 exports hand over to the 990X exports when a 990X chip is selected.
TEST(PhaseFix990X, The6619TwinsReachThe990XExports) {
  // Chip 15 is selected on the 6619 side as well, before the 990X image is loaded. The calls below
  // use only the 6619 names.
  ASSERT_EQ(iniDLL6619(15), 0u);
  Load(15);
  frequence0x = 6;
  EXPECT_EQ(SetDoubleClk(3), LP_OK);
  uint32_t mode = 0;
  EXPECT_EQ(GetDoubleClk(&mode), LP_OK);
  EXPECT_EQ(mode, 3u);
}

}  // namespace
}  // namespace lp
