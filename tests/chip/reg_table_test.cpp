// The register table of the timing plan (header fields, prefix codes, the two field-code lists
// of the sub-frame schedule) and the register access by name.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/loaded_layout.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/reg_by_name990x.h"
#include "ledparam/core.h"
#include "params/timing.h"
#include "subframe/field/field_schedule_build.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Checks the packed bit stream that GetRegTable builds from the global timing plan. The RegTable
// fixture resets that plan before each test; a test then changes a few globals, calls GetRegTable
// on a buffer filled with 0xEE and reads fields back by bit position through StreamField and
// ListCodes. Bytes still at 0xEE show where the output ended. The last test compares the register
// access by name with its 990X counterpart and needs only a chip id.
constexpr uint8_t kUntouched = 0xEE;
using Buffer = std::array<uint8_t, 80>;

// Shift length 256, scan 16, 4 bits per group, 8 sub-frames, repeat 1, offset 0; chip 24.
void SetUpPlan() {
  nchipID = 24;
  m_nShiftLen = 256;
  m_nScanNum = 16;
  m_DefaultPara = {};
  m_DefaultPara.nShiftBits = 4;
  m_DefaultPara.nSubFrames = 8;
  m_DefaultPara.nRepeatNum = 1;
  // GetRegTable can write this offset back, so it must be reset along with the plan or one test
  // would change the repeat count of the next.
  m_nRepeatOffset = 0;
  m_FieldSchedule = {};
}

Buffer FreshBuffer() {
  Buffer b;
  b.fill(kUntouched);
  return b;
}

// Stream bits bit .. bit + width - 1 (stream bit p is bit p mod 8 of byte p / 8).
uint32_t StreamField(const Buffer& b, uint32_t bit, uint32_t width) {
  // The lowest stream bit becomes bit 0 of the result, also across bytes. Scan 16 is stored as 15
  // in the 5 bits from 31: bit 7 of byte 3 (0x8D) gives 1 and the low four bits of byte 4 (0xB7)
  // give 7 << 1, together 15. The width may be at most 32.
  uint32_t v = 0;
  for (uint32_t i = 0; i < width; ++i) {
    const uint32_t p = bit + i;
    v |= static_cast<uint32_t>((b[p / 8] >> (p % 8)) & 1u) << i;
  }
  return v;
}

// Codes 0..31 of the list at stream bit `bit`.
std::vector<uint32_t> ListCodes(const Buffer& b, uint32_t bit) {
  std::vector<uint32_t> codes;
  // 32 codes of 4 bits take 16 bytes, so the list at bit 192 fills bytes 24..39 and the one at bit
  // 320 bytes 40..55.
  for (uint32_t i = 0; i < 32; ++i) codes.push_back(StreamField(b, bit + 4 * i, 4));
  return codes;
}

std::vector<uint32_t> Repeated(uint32_t code, size_t n) { return std::vector<uint32_t>(n, code); }

// The first list is taken by value, so the caller's copy stays as it was; either part may be
// empty.
std::vector<uint32_t> Concat(std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class RegTable : public ::testing::Test {
 protected:
  void SetUp() override { SetUpPlan(); }
};

TEST_F(RegTable, FourBitsPerGroupGive64BytesWithTheCodeBlock) {
  // No schedule built yet: the codes of the plan's eight sub-frames are 0, the rest 15.
  const std::vector<uint8_t> expected = {
      0xFE, 0xC3, 0x7B, 0x8D, 0xB7, 0x03, 0x00, 0x06,  // 0
      0x03, 0xC0, 0x03, 0x28, 0x50, 0xFE, 0x00, 0x00,  // 8
      0x10, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 16
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // 24
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 32
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // 40
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 48
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 56
  };
  // In the expected bytes the prefix codes start at byte 16, low nibble first: 0x10, 0xFE is 0, 1,
  // 14, 15. The four zero bytes at 24 and at 40 are the eight sub-frame codes of each list.
  Buffer b = FreshBuffer();
  ASSERT_EQ(GetRegTable(b.data()), LP_OK);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 64), expected);
  for (size_t i = 64; i < b.size(); ++i) EXPECT_EQ(b[i], kUntouched) << i;
}

TEST_F(RegTable, OtherGroupSizesGive24BytesWithoutCodes) {
  const std::vector<uint8_t> expected = {
      0xFE, 0xC3, 0x7B, 0x8D, 0xF7, 0x03, 0x00, 0x06, 0x43, 0xC0, 0x03, 0x28,
      0x50, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  };
  for (uint32_t h : {0u, 9u, 16u}) {
    m_DefaultPara.nShiftBits = h;
    Buffer b = FreshBuffer();
    ASSERT_EQ(GetRegTable(b.data()), LP_OK);
    // Only the group-size fields 8 and 17 depend on h.
    std::vector<uint8_t> got(b.begin(), b.begin() + 24);
    // Forcing stream bits 36..38 and 70 to 1 makes the comparison independent of the group size;
    // the expected bytes 0xF7 and 0x43 have them set too.
    got[4] |= 0x70;
    got[8] |= 0x40;
    EXPECT_EQ(got, expected) << h;
    for (size_t i = 24; i < b.size(); ++i) ASSERT_EQ(b[i], kUntouched) << h << " " << i;
  }
}

TEST_F(RegTable, ListsTakeTheFieldCodeOfTheirSlotInEachGroup) {
  for (uint32_t k = 0; k < kFieldSlotCount; ++k) {
    // The modulo keeps the codes within 0..14, so a real code can't be taken for the filler 15.
    m_FieldSchedule.Slots[k].nNextBit = static_cast<int32_t>(k % 15);
  }
  NoteFieldSlotsWritten(kFieldSlotCount);
  // Three bits per group: list A reads position 1, list B position 0.
  m_DefaultPara.nShiftBits = 3;
  m_DefaultPara.nSubFrames = 3;
  Buffer b = FreshBuffer();
  ASSERT_EQ(GetRegTable(b.data()), LP_OK);
  // Read low nibble first, 0xF10 is the codes 0, 1, 15; the loop below finds the other 13 prefix
  // codes all ones.
  EXPECT_EQ(StreamField(b, 128, 12), 0xF10u);  // prefix codes 0, 1, 15
  for (uint32_t p = 140; p < 192; ++p) ASSERT_EQ(StreamField(b, p, 1), 1u) << p;
  // Sub-frame s takes slot 3s + 1 for list A and 3s for list B, hence 1, 4, 7 and 0, 3, 6; the 29
  // codes after the three sub-frames are filler.
  EXPECT_EQ(ListCodes(b, 192), Concat({1, 4, 7}, Repeated(15, 29)));
  EXPECT_EQ(ListCodes(b, 320), Concat({0, 3, 6}, Repeated(15, 29)));

  // Thirteen bits per group: list A reads position 7, list B is unused.
  m_DefaultPara.nShiftBits = 13;
  m_DefaultPara.nSubFrames = 2;
  // A new buffer keeps the codes of the first call from satisfying the checks of the second.
  b = FreshBuffer();
  ASSERT_EQ(GetRegTable(b.data()), LP_OK);
  const std::vector<uint32_t> prefix = {11, 13, 12, 4, 0, 14, 10, 9, 8, 7, 6, 5, 15};
  for (uint32_t k = 0; k < prefix.size(); ++k) {
    EXPECT_EQ(StreamField(b, 128 + 4 * k, 4), prefix[k]) << k;
  }
  EXPECT_EQ(StreamField(b, 180, 12), 0xFFFu);
  EXPECT_EQ(ListCodes(b, 192), Concat({7, 5}, Repeated(15, 30)));  // slots 7 and 20
  EXPECT_EQ(ListCodes(b, 320), Repeated(15, 32));
  // Bytes 56..63 are written as zero, not left at 0xEE: the table is 64 bytes long even when list
  // B is unused.
  EXPECT_EQ(StreamField(b, 448, 32), 0u);
  EXPECT_EQ(StreamField(b, 480, 32), 0u);
}

TEST_F(RegTable, CodesBeyondThePlansSubFramesAre15) {
  // With the same code in each slot, the number of fives in a list is the number of sub-frames
  // taken, whatever position the list reads.
  for (FieldSlot& slot : m_FieldSchedule.Slots) slot.nNextBit = 5;
  const struct {
    uint32_t subFrames;
    size_t taken;
  } kCases[] = {{0, 0}, {8, 8}, {40, 32}, {0x80000000u, 0}};  // the last is negative as signed
  for (const auto& c : kCases) {
    m_DefaultPara.nSubFrames = c.subFrames;
    Buffer b = FreshBuffer();
    ASSERT_EQ(GetRegTable(b.data()), LP_OK);
    const std::vector<uint32_t> expected = Concat(Repeated(5, c.taken), Repeated(15, 32 - c.taken));
    EXPECT_EQ(ListCodes(b, 192), expected) << c.subFrames;
    EXPECT_EQ(ListCodes(b, 320), expected) << c.subFrames;
  }
}

TEST_F(RegTable, ValuesAreLimitedToTheirFields) {
  // Four bits per group put list A at position 2 and list B at position 1, so these are the slots
  // of sub-frame 0. The values lie above and below the 4-bit range and come out as 15 and 0.
  m_FieldSchedule.Slots[2].nNextBit = 20;  // list A, code 0
  m_FieldSchedule.Slots[1].nNextBit = -4;  // list B, code 0
  m_nScanNum = 40;
  m_nShiftLen = 600;
  Buffer b = FreshBuffer();
  ASSERT_EQ(GetRegTable(b.data()), LP_OK);
  EXPECT_EQ(StreamField(b, 192, 4), 15u);
  EXPECT_EQ(StreamField(b, 320, 4), 0u);
  EXPECT_EQ(StreamField(b, 31, 5), 31u);   // scan count - 1
  EXPECT_EQ(StreamField(b, 2, 9), 511u);   // shift length - 1
  EXPECT_EQ(StreamField(b, 14, 5), 31u);   // 600 / 16 - 1 = 36
  // Three times the shift length, 1800 / 16 = 112 in whole numbers, less 1; 111 fits the 7-bit
  // field, so nothing is cut here.
  EXPECT_EQ(StreamField(b, 19, 7), 111u);  // 1800 / 16 - 1

  m_nShiftLen = 0;
  m_nScanNum = 0;
  b = FreshBuffer();
  ASSERT_EQ(GetRegTable(b.data()), LP_OK);
  // Plain masking of -1 would leave 511 here and 31 in the scan field.
  EXPECT_EQ(StreamField(b, 2, 9), 0u);  // -1 gives 0
  EXPECT_EQ(StreamField(b, 31, 5), 0u);
}

TEST_F(RegTable, RepeatCountIsRaisedToOneByTheStoredOffset) {
  const struct {
    uint32_t repeatNum;
    int32_t offset;
    uint32_t field;  // repeat count - 1
    int32_t offsetAfter;
  } kCases[] = {{1, -3, 0, 0}, {0, 0, 0, 1}, {3, 2, 4, 2}, {40, 0, 31, 0}};
  for (const auto& c : kCases) {
    m_DefaultPara.nRepeatNum = c.repeatNum;
    // The count used is nRepeatNum plus this offset. 1 - 3 = -2 is below 1, so the offset becomes
    // 0 to make the sum 1; 40 + 0 is only cut to 31 in the field and leaves the offset alone.
    m_nRepeatOffset = c.offset;
    Buffer b = FreshBuffer();
    ASSERT_EQ(GetRegTable(b.data()), LP_OK);
    EXPECT_EQ(StreamField(b, 85, 5), c.field) << c.repeatNum << " " << c.offset;
    EXPECT_EQ(m_nRepeatOffset, c.offsetAfter) << c.repeatNum << " " << c.offset;
  }
}

TEST_F(RegTable, ChipsWithoutARegisterTableGetNothing) {
  // The plan's repeat count is 1, so building the header would raise this offset to 0; finding -3
  // at the end shows that these chips return before that step.
  m_nRepeatOffset = -3;
  for (uint32_t chip : {4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 17u, 20u}) {
    nchipID = chip;
    Buffer b = FreshBuffer();
    EXPECT_EQ(GetRegTable(b.data()), LP_OK) << chip;
    EXPECT_EQ(b, FreshBuffer()) << chip;
  }
  EXPECT_EQ(m_nRepeatOffset, -3);
}

TEST_F(RegTable, NeedsNoInitialisationOrLoadAndWorksFor990XIds) {
  // Guards the premise of the test: neither a chip selection nor a load has run before the calls.
  ASSERT_EQ(bIniDLL, 0);
  ASSERT_EQ(bLoad, 0);
  for (uint32_t chip : {0u, 14u, 22u, 36u}) {
    nchipID = chip;
    Buffer b = FreshBuffer();
    ASSERT_EQ(GetRegTable(b.data()), LP_OK) << chip;
    EXPECT_EQ(b[0], 0xFE) << chip;
    // The last byte of the long form is 0 rather than 0xEE, so the full 64 bytes were written.
    EXPECT_EQ(b[63], 0) << chip;
  }
}

TEST_F(RegTable, NullOutputGives6AndChangesNothing) {
  m_nRepeatOffset = -3;
  EXPECT_EQ(GetRegTable(nullptr), LP_OUT_OF_RANGE);
  EXPECT_EQ(m_nRepeatOffset, -3);
}

TEST(RegByName, AnswersAsThe990XFamilyWhateverChipIsSelected) {
  for (uint32_t chip : {24u, 4u, 14u}) {
    nchipID = chip;
    // Both outputs start with the same value, so they also agree when neither call writes.
    uint32_t value = 0xEEEE, twinValue = 0xEEEE;
    EXPECT_EQ(GetRegByName("CLK_DIV", &value), GetRegByName990X("CLK_DIV", &twinValue)) << chip;
    EXPECT_EQ(value, twinValue) << chip;
    EXPECT_EQ(SetRegByName("NO_SUCH_FIELD", 3), SetRegByName990X("NO_SUCH_FIELD", 3)) << chip;
  }
}

}  // namespace
}  // namespace lp
