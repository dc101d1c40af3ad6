// Configuration bit strings, slices, doubling, word-group placement and slot tables of the
// row-decoder serialisers.
#include "rowdecoder/row_config_frame.h"

#include <algorithm>
#include <cmath>

#include "core/bit_string.h"
#include "core/image.h"
#include "core/numeric.h"
#include "params/timing.h"

namespace lp {
namespace {

// A state value as the signed number the serialisers compute with.
int32_t Signed(uint32_t v) { return static_cast<int32_t>(v); }

// v - 1 in 32-bit two's complement (the smallest value wraps, as the card's arithmetic does).
int32_t MinusOne(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) - 1u); }

// The fields of the 144-character string in order.
constexpr RowConfigField kConfigFields[] = {
    {9, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 1},
    {2, RowFieldSource::kConstant, 2},
    {2, RowFieldSource::kBankingMode, 0},
    {2, RowFieldSource::kPullVoltage, 0},
    {3, RowFieldSource::kPullVoltageCut, 0},
    {0, RowFieldSource::kSlots, 0},
    {36, RowFieldSource::kConstant, 0},
    {9, RowFieldSource::kConstant, 1},
    {3, RowFieldSource::kConstant, 6},
    {6, RowFieldSource::kScanCountMinusOne, 0},
    {4, RowFieldSource::kConstant, 8},
    {2, RowFieldSource::kRowMode, 0},
    {2, RowFieldSource::kConstant, 0},
    {1, RowFieldSource::kConstant, 0},
    {18, RowFieldSource::kConstant, 0},
};

// A slot takes 1 + 2 + 6 = 9 characters, so four slots add 36 to the 108 of the other fields in
// kConfigFields and give 144.
constexpr int32_t kSeparatorBits = 1;
constexpr int32_t kStartColourBits = 2;
constexpr int32_t kStartScanBits = 6;

constexpr int32_t kColours = 3;

}  // namespace

// A width below 1 leaves the string as it was. Otherwise the string grows by exactly the width, so
// fields follow each other without gaps.
void RowBitString::Append(int32_t value, int32_t width) {
  if (width < 1) return;
  const size_t at = text_.size();
  // Room for the field and the terminator that IntToBinStrZ writes behind it; the next
  // field starts on that terminator.
  text_.resize(at + static_cast<size_t>(width) + 1);
  IntToBinStrZ(text_.data() + at, value, width);
  // Cuts the terminator off again, so that Length and the slices count field characters only.
  text_.resize(at + static_cast<size_t>(width));
}

// Only ever lengthens: a string already at or beyond the length keeps all its characters.
void RowBitString::PadTo(int32_t length) {
  if (length > Length()) text_.resize(static_cast<size_t>(length), '0');
}

// Repeats each character in place, so "011" becomes "001111" and 144 characters become 288. The
// source string is unchanged.
RowBitString RowBitString::Doubled() const {
  RowBitString out;
  out.text_.reserve(text_.size() * 2);
  for (char c : text_) {
    out.text_.push_back(c);
    out.text_.push_back(c);
  }
  return out;
}

// Characters past the end read as '0', so a partly filled last slice is padded on its right and
// later slices are 0. With 108 characters, slice 6 holds characters 96 to 107 and four '0'.
// Callers can therefore ask for more slices than the string has.
uint16_t RowBitString::Slice(int32_t i) const {
  if (i < 0) return 0;
  char chars[kRowSliceChars];
  for (int32_t k = 0; k < kRowSliceChars; ++k) {
    const int64_t at = int64_t{i} * kRowSliceChars + k;
    chars[k] = at < Length() ? text_[static_cast<size_t>(at)] : '0';
  }
  return Bin16StrToU16(chars);
}

RowColourSettings RowColourSettingsOf(int32_t colour) {
  // An index outside 0..2 takes the nearest colour's settings: -1 reads entry 0 and 5 reads entry
  // 2.
  const size_t x = static_cast<size_t>(std::clamp(colour, 0, kColours - 1));
  return {Signed(m_nRowBankingMode[x]), Signed(m_nRowPullVoltage[x]),
          Signed(m_nRowPullVoltageCut[x])};
}

RowBitString BuildRowConfigString(const RowColourSettings& colour,
                                  const RowConfigSlot (&slots)[kRowConfigSlots]) {
  return BuildRowConfigString(kConfigFields, colour, slots);
}

RowBitString BuildRowConfigString(std::span<const RowConfigField> fields,
                                  const RowColourSettings& colour,
                                  const RowConfigSlot (&slots)[kRowConfigSlots]) {
  RowBitString s;
  for (const RowConfigField& f : fields) {
    switch (f.source) {
      case RowFieldSource::kConstant: s.Append(f.value, f.width); break;
      case RowFieldSource::kBankingMode: s.Append(colour.bankingMode, f.width); break;
      case RowFieldSource::kPullVoltage: s.Append(colour.pullVoltage, f.width); break;
      case RowFieldSource::kPullVoltageCut: s.Append(colour.pullVoltageCut, f.width); break;
      case RowFieldSource::kScanCountMinusOne:
        s.Append(MinusOne(Signed(m_nScanNum)), f.width);
        break;
      case RowFieldSource::kRowMode: s.Append(Signed(m_nRowMode), f.width); break;
      // The table's width is not used here; each slot expands to its three fields, in array order.
      case RowFieldSource::kSlots:
        for (const RowConfigSlot& slot : slots) {
          s.Append(slot.separator, kSeparatorBits);
          s.Append(slot.startColour, kStartColourBits);
          // Start scans are stored less one, like the scan count: start scan 1 is written as 0.
          s.Append(MinusOne(slot.startScan), kStartScanBits);
        }
        break;
    }
  }
  return s;
}

// Reversed placement mirrors the index: of 9 groups, slice 0 goes to position 8 and slice 8 to
// position 0.
int32_t RowGroupPosition(int32_t slice, int32_t groups, RowPlacement placement) {
  return placement == RowPlacement::kReversed ? groups - 1 - slice : slice;
}

// Positions count whole groups from ZQ9737ADDR, so position 2 begins 8 words after it.
void WriteRowWordGroup(int32_t position, const RowWordGroup& group) {
  const int64_t first = int64_t{ZQ9737ADDR} + int64_t{kRowGroupWords} * position;
  for (int32_t w = 0; w < kRowGroupWords; ++w) SetMainWord(first + w, group.words[w]);
}

void PlaceColourStrings(const RowBitString& red, const RowBitString& green,
                        const RowBitString& blue, uint16_t filler, RowPlacement placement) {
  // Red alone sets the group count. A shorter green or blue string supplies zeros, and a longer
  // one loses its tail.
  const int32_t groups = red.SliceCount();
  for (int32_t i = 0; i < groups; ++i) {
    WriteRowWordGroup(RowGroupPosition(i, groups, placement),
                      {{filler, red.Slice(i), green.Slice(i), blue.Slice(i)}});
  }
}

// An index past the last row repeats that row: with 3 rows, index 5 gives rows[2]. A record
// without rows gives 0.
int32_t RowGroupRow(const RowGroupRecord& record, int32_t index) {
  const int32_t n = std::clamp(record.rowCount, 0, kRowGroupMaxRows);
  if (n == 0) return 0;
  return record.rows[std::clamp(index, 0, n - 1)];
}

uint16_t RowSlotWord(int32_t slot, int32_t value) {
  // Slot 2 with value 5 gives 0x1880 | 0x200 | 5 = 0x1A85. The parts are ORed, not added: bit 7 is
  // already set in the constant, so only values 0 to 127 stay distinct and clear of the slot bits.
  const uint32_t word = 0x1880u | (static_cast<uint32_t>(slot) << 8) | static_cast<uint32_t>(value);
  return static_cast<uint16_t>(word & 0xFFFFu);
}

RowRecordOrder RowRecordOrderForPcb(uint32_t pcbVersion) {
  return pcbVersion != 0 ? RowRecordOrder::kForward : RowRecordOrder::kReversed;
}

// The table is slot-major: slot 0 of all records, then slot 1 and so on. With 8 records, slot 2 at
// output position 3 lands at offset 2 * 8 + 3 = 19. Reversed order changes which record is read,
// not the order of the slots.
void WriteRowSlotTable(const std::vector<RowGroupRecord>& records, RowRecordOrder order) {
  const int64_t r = static_cast<int64_t>(records.size());
  for (int32_t c = 0; c < kRowSlotCount; ++c) {
    for (int64_t q = 0; q < r; ++q) {
      const RowGroupRecord& rec =
          records[static_cast<size_t>(order == RowRecordOrder::kForward ? q : r - 1 - q)];
      SetMainWord(int64_t{ZQ9737ADDR} + c * r + q, RowSlotWord(c, rec.slots[c]));
    }
  }
}

int32_t RowGroupCount(double rowsPerGroup, int32_t wordsPerGroup) {
  // Written as a negated comparison so that a NaN is rejected along with zero and negative values,
  // before the division.
  if (!(rowsPerGroup > 0.0) || wordsPerGroup < 1) return 0;
  const int32_t wanted =
      TruncI32(std::ceil(static_cast<double>(Signed(m_nTotalLine)) / rowsPerGroup));
  // A section base at or past the end of the image leaves no room, and the count becomes 0.
  const int64_t room = std::max<int64_t>(int64_t{kMainWords} - int64_t{ZQ9737ADDR}, 0);
  const int64_t fit = room / wordsPerGroup;
  // A part group counts as a whole one: 100 lines at 16 rows each need 7 groups. The count is then
  // cut to the whole groups that fit the image, which is why wordsPerGroup must match what the
  // caller writes per record.
  return static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, fit));
}

// Gives at least 1, even for a stored count of 0 or below; the configuration string's scan field
// reads m_nScanNum directly instead.
int32_t RowScanCount() { return std::max(Signed(m_nScanNum), 1); }

}  // namespace lp
