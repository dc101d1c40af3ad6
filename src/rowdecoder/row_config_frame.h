// The frame the row-decoder serialisers share: configuration bit strings with saturating
// fields, their 16-bit slices, doubled strings, word-group placement and slot tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lp {

constexpr int32_t kRowSliceChars = 16;    // characters of one register word
constexpr int32_t kRowConfigChars = 144;  // the standard configuration string
constexpr int32_t kRowConfigSlots = 4;    // start-colour and start-scan slots of a string
constexpr int32_t kRowGroupWords = 4;     // words of one RowWordGroup
constexpr int32_t kRowGroupMaxRows = 16;  // rows a RowGroupRecord can hold
constexpr int32_t kRowSlotCount = 4;      // output slots of a row group
constexpr uint16_t kRowPlainFiller = 0x0000;
constexpr uint16_t kRowDoubledFiller = 0xFFFF;

// A string of '0' and '1' characters built field by field. Each field is written most
// significant bit first, left-padded with '0' and saturated to its width: a negative value
// gives all '0', a value above 2^width - 1 all '1' (never masked).
class RowBitString {
 public:
  void Append(int32_t value, int32_t width);
  // '0' characters up to the given length (nothing when already that long).
  void PadTo(int32_t length);
  // Every character twice: characters 2j and 2j + 1 are character j.
  RowBitString Doubled() const;

  int32_t Length() const { return static_cast<int32_t>(text_.size()); }
  // Whole 16-character slices.
  int32_t SliceCount() const { return Length() / kRowSliceChars; }
  // Characters 16i .. 16i + 15 as a word, the first being bit 15; characters past the end
  // read as '0'.
  uint16_t Slice(int32_t i) const;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// One start-colour and start-scan slot of a configuration string.
struct RowConfigSlot {
  int32_t separator;
  int32_t startColour;
  int32_t startScan;  // the field holds this minus 1
};

// The row settings of the string's colour.
struct RowColourSettings {
  int32_t bankingMode;
  int32_t pullVoltage;
  int32_t pullVoltageCut;
};

// Where a field of a configuration string takes its value from; kSlots stands for the four
// slots of separator (1 bit), start colour (2) and start scan minus 1 (6).
enum class RowFieldSource : uint8_t {
  kConstant,
  kBankingMode,
  kPullVoltage,
  kPullVoltageCut,
  kSlots,
  kScanCountMinusOne,
  kRowMode,
};

// One field of a configuration string form: its width and its source.
struct RowConfigField {
  int32_t width;
  RowFieldSource source;
  int32_t value;  // for kConstant
};

// The settings of colour 0 (red), 1 (green) or 2 (blue) from the parameter state.
RowColourSettings RowColourSettingsOf(int32_t colour);

// The 144-character RowConfigString of the given colour settings and slots, with the scan
// count and row mode of the parameter state.
RowBitString BuildRowConfigString(const RowColourSettings& colour,
                                  const RowConfigSlot (&slots)[kRowConfigSlots]);

// A configuration string of another form: the fields of the table in order.
RowBitString BuildRowConfigString(std::span<const RowConfigField> fields,
                                  const RowColourSettings& colour,
                                  const RowConfigSlot (&slots)[kRowConfigSlots]);

// Four consecutive words at ZQ9737ADDR + 4p: a filler, then (usually) red, green, blue.
struct RowWordGroup {
  uint16_t words[kRowGroupWords];
};

// Reversed: slice i at position N - 1 - i, so the last slice lies at ZQ9737ADDR.
enum class RowPlacement : uint8_t { kReversed, kForward };

// Group position of slice i among `groups` groups.
int32_t RowGroupPosition(int32_t slice, int32_t groups, RowPlacement placement);

// Writes the group's four words from ZQ9737ADDR + 4 * position (outside the image: dropped).
void WriteRowWordGroup(int32_t position, const RowWordGroup& group);

// One group per slice of the three strings (all of one length): the filler, then slice i of
// red, green and blue.
void PlaceColourStrings(const RowBitString& red, const RowBitString& green,
                        const RowBitString& blue, uint16_t filler, RowPlacement placement);

// Kinds of row group, by row-chip mode (written, never read).
constexpr uint32_t kRowKindFixed = 0;      // mode 8
constexpr uint32_t kRowKindEightRows = 1;  // modes 6 and 11
constexpr uint32_t kRowKindByRowMode = 2;  // modes 7 and 10

// One row group of the table modes.
struct RowGroupRecord {
  uint32_t kind;
  int32_t rowCount;                       // rows used, at most kRowGroupMaxRows
  int32_t rows[kRowGroupMaxRows];         // row numbers
  int32_t quarterTags[kRowGroupMaxRows];  // 0..3, one per row
  int32_t slots[kRowSlotCount];           // slot values
};

// Row `index` of the group, the index held inside the group's row list (below it the first
// row, past it the last); an empty group gives 0. Rules that look further back than a short
// group reaches thus read its first row.
int32_t RowGroupRow(const RowGroupRecord& record, int32_t index);

// 0x1880 | (slot << 8) | value, cut to 16 bits: a negative value keeps its own low bits.
uint16_t RowSlotWord(int32_t slot, int32_t value);

enum class RowRecordOrder : uint8_t { kForward, kReversed };

// A non-zero PCB version keeps the groups in forward order, 0 reverses them.
RowRecordOrder RowRecordOrderForPcb(uint32_t pcbVersion);

// The slot table: for c = 0..3 and q = 0..R-1 the slot word of slot c of the record at
// position q goes to ZQ9737ADDR + c * R + q (4R words, slot 0 of every record first).
void WriteRowSlotTable(const std::vector<RowGroupRecord>& records, RowRecordOrder order);

// ceil(m_nTotalLine / rowsPerGroup) row groups (the division in double precision), no fewer
// than 0 and no more than can put wordsPerGroup words each into the image from ZQ9737ADDR.
int32_t RowGroupCount(double rowsPerGroup, int32_t wordsPerGroup);

// The scan count that row numbers are taken modulo: m_nScanNum read as signed, at least 1.
int32_t RowScanCount();

}  // namespace lp
