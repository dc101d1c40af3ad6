// Row-decoder words of chip id 4 (IP versions other than 3 and 8): the 9930's colour strings,
// the shared string in forward groups or, at IP version 4, as one reversed block, and slot
// streams whose every slot word is doubled into two slices, high half first, one group each.
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/reg_field.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "rowdecoder/row_chip_regs_9930.h"
#include "rowdecoder/row_chip_regs_9936.h"

namespace lp {
namespace {

constexpr uint32_t kBlockVersion = 4;  // the IP version whose shared string is one block
constexpr int32_t kSharedGroups = 16;  // 256 characters, the string padded with '0'
constexpr int32_t kBlockPlain = 9;     // slices of the 135-character string
constexpr int32_t kBlockDoubled = 17;  // slices of it doubled (270 characters and 2 '0')
constexpr int32_t kStreamPasses = 5;   // slots 0, 1, 2, 3 and 3 again
constexpr int32_t kSlicesPerWord = 2;  // a doubled slot word fills two slices
// Words of a row group in the stream: five passes of two slices in a four-word group each.
constexpr int32_t kStreamWordsPerGroup = kStreamPasses * kSlicesPerWord * kRowGroupWords;

bool Doubled() { return nSclk_mode != 0; }

bool Descending7(const RowGroupInputs& in) { return in.flagBit0 || in.startScan3One; }
bool FlagSet(const RowGroupInputs& in) { return in.flagBit0; }
bool Never(const RowGroupInputs&) { return false; }

// Rows descend while flag bit 0 is set; slots from the quarters' first rows then, their
// second rows otherwise; no shift, no walk.
constexpr EightRowVariant kEightRowsId4 = {1, RowLastGroupsShift::kNone, false};

// Mode 7: descending with the flag or a start scan 3 of 1, and only then are slots 0 and 1
// exchanged by a start scan 3 of 1 or the 9739 flag; the spare rows always spread.
constexpr ByRowModeVariant kByRowModeId4Mode7 = {
    Descending7,
    Never,
    RowBaseRule::kFourthFromEndPlusQ,
    RowBaseRule::kLastMinusQ,
    [](const RowGroupInputs& in) { return Descending7(in) && (in.startScan3One || in.flag9739); },
};

// Mode 10: by the flag alone, no exchange.
constexpr ByRowModeVariant kByRowModeId4Mode10 = {
    FlagSet, Never, RowBaseRule::kFourthFromEndPlusQ, RowBaseRule::kLastMinusQ, Never,
};

// The shared string's slots: red, green, blue and red with start scans 0..3, separator 0.
void SharedSlots(RowConfigSlot (&slots)[kRowConfigSlots]) {
  const auto colour = [](int32_t x) { return static_cast<int32_t>(m_nStartColor[x]); };
  slots[0] = {0, colour(0), static_cast<int32_t>(m_nStartScan0)};
  slots[1] = {0, colour(1), static_cast<int32_t>(m_nStartScan1)};
  slots[2] = {0, colour(2), static_cast<int32_t>(m_nStartScan2)};
  slots[3] = {0, colour(0), static_cast<int32_t>(m_nStartScan3)};
}

// IP version 4: the 144-character string's first 135 characters (its tail is zeros, so the
// whole string's slices serve), doubled or plain, its last slice at ZQ9737ADDR.
void WriteSharedBlock(const RowConfigSlot (&slots)[kRowConfigSlots]) {
  RowBitString s = BuildRowConfigString(RowColourSettingsOf(0), slots);
  int32_t count = kBlockPlain;
  if (Doubled()) {
    s = s.Doubled();
    count = kBlockDoubled;
  }
  for (int32_t i = 0; i < count; ++i) {
    SetMainWord(int64_t{ZQ9737ADDR} + (count - 1 - i), s.Slice(i));
  }
}

// Every mode without a table of its own.
void WriteSharedString() {
  RowConfigSlot slots[kRowConfigSlots];
  SharedSlots(slots);
  if (m_nVersionID == kBlockVersion) {
    WriteSharedBlock(slots);
    return;
  }
  RowBitString s = BuildLongString9930(0, slots);
  uint16_t filler = kRowPlainFiller;
  if (Doubled()) {
    s = s.Doubled();
    filler = kRowDoubledFiller;
  }
  for (int32_t p = 0; p < kSharedGroups; ++p) {
    WriteRowWordGroup(p, {{filler, filler, filler, s.Slice(p)}});
  }
}

enum class SliceGroup : uint8_t {
  kSingle,  // three fillers, then the slice
  kTriple,  // one filler, then the slice three times
};

// Five passes over the records in the given order; every slot word W becomes the slices
// D(W >> 8) and D(W & 0xFF), each in the word group after the last (40 words per record).
void WriteDoubledStream(const std::vector<RowGroupRecord>& records, RowRecordOrder order,
                        SliceGroup kind) {
  const int64_t n = static_cast<int64_t>(records.size());
  const auto place = [kind](int64_t u, uint16_t slice) {
    const uint16_t f = kRowDoubledFiller;
    const RowWordGroup g = kind == SliceGroup::kSingle ? RowWordGroup{{f, f, f, slice}}
                                                       : RowWordGroup{{f, slice, slice, slice}};
    WriteRowWordGroup(static_cast<int32_t>(u), g);
  };
  for (int32_t p = 0; p < kStreamPasses; ++p) {
    const int32_t c = p < kRowSlotCount ? p : kRowSlotCount - 1;
    for (int64_t t = 0; t < n; ++t) {
      const RowGroupRecord& rec =
          records[static_cast<size_t>(order == RowRecordOrder::kForward ? t : n - 1 - t)];
      const uint16_t w = RowSlotWord(c, rec.slots[c]);
      const int64_t m = p * n + t;
      place(kSlicesPerWord * m, ExpandDoubleBits(static_cast<uint16_t>(w >> 8)));
      place(kSlicesPerWord * m + 1, ExpandDoubleBits(static_cast<uint16_t>(w & 0xFFu)));
    }
  }
}

void WriteFixedStream() {
  WriteDoubledStream(BuildFixedRowGroups(RowGroupInputsOfState(), kStreamWordsPerGroup),
                     RowRecordOrder::kForward, SliceGroup::kSingle);
}

void WriteEightRowStream(SliceGroup kind) {
  WriteDoubledStream(
      BuildEightRowGroups(RowGroupInputsOfState(), kEightRowsId4, kStreamWordsPerGroup),
      RowRecordOrder::kForward, kind);
}

void WriteMode6Stream() { WriteEightRowStream(SliceGroup::kSingle); }
void WriteMode11Stream() { WriteEightRowStream(SliceGroup::kTriple); }

void WriteMode7Stream() {
  WriteDoubledStream(
      BuildByRowModeGroups(RowGroupInputsOfState(), kByRowModeId4Mode7, kStreamWordsPerGroup),
      RowRecordOrderOfBoard(), SliceGroup::kSingle);
}

void WriteMode10Stream() {
  WriteDoubledStream(
      BuildByRowModeGroups(RowGroupInputsOfState(), kByRowModeId4Mode10, kStreamWordsPerGroup),
      RowRecordOrderOfBoard(), SliceGroup::kTriple);
}

// clang-format off
constexpr RowModeRoute kModeRoutesId4[] = {
  {[](uint32_t m) { return m == 11; }, WriteMode11Stream},
  {[](uint32_t m) { return m == 21 || m == 22 || m == 24 || m == 25; }, nullptr},
  {[](uint32_t m) { return m == 10; }, WriteMode10Stream},
  {[](uint32_t m) { return m == 7; }, WriteMode7Stream},
  {[](uint32_t m) { return m == 8; }, WriteFixedStream},
  {[](uint32_t m) { return m == 6; }, WriteMode6Stream},
  {[](uint32_t m) { return m == 2; }, WriteColourStrings9930},
  {[](uint32_t) { return true; }, WriteSharedString},
};
// clang-format on

}  // namespace

void BuildRowChipRegsId4() { RunRowModeRoutes(kModeRoutesId4, m_n9739Mode); }

}  // namespace lp
