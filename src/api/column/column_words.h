// The per-colour driver-block settings of the older register chips (MCup, SelVds, BlSel, Iges,
// Shut, low power): the chip and row-decoder type groups, and one table form of where each
// setting lives (words from ICREGADDR), read by one writer and one reader.
#pragma once

#include <cstdint>
#include <span>

namespace lp {

// Row-decoder types that keep one value for all colours, and the grouped types that move the
// three words to twice the offset with a second copy four words further on.
bool IsSecondRowGroup(uint32_t rowType);  // 2, 10, 11
bool IsGroupedRowType(uint32_t rowType);  // 6, 7, 8, 21, 22, 24, 25
bool IsRowType2(uint32_t rowType);
bool IsRowType10Or11(uint32_t rowType);
bool AnyRowType(uint32_t rowType);

// Chip groups of the selected chip (nchipID, m_nVersionID).
bool Is9935WithVersion9();       // chip 8 at IP version 9
bool Is9935Group();              // chip 8 at IP version 10, chips 12 and 17
bool Is9935GroupWithVersion9();  // both of the above
bool IsChip8();                  // plain 8: any version, in rows below the 9935 rows
bool IsWideGroup();              // chip 6, chips 4 and 10 at IP version 8, chip 13
bool IsChip5();
bool AnyChip();

// The field-map chips (24, 28, 30, 31, 33, 36), whose driver block holds packed register frames:
// MCup, BlSel, Iges and Shut are held in their m_nHeld triples instead of driver-block words.
bool HoldsFramesInDriverBlock();
// Stores (r, g, b) into a held triple; reports a held triple.
void Hold(uint32_t (&held)[3], uint32_t r, uint32_t g, uint32_t b);
void ReportHeld(const uint32_t (&held)[3], uint32_t* r, uint32_t* g, uint32_t* b);

// Red, green and blue values of a setting, or the three channel values in colour order.
struct Rgb {
  uint16_t r = 0, g = 0, b = 0;
};

// Which value a field takes: each channel's own (o[k] at word +k), one channel's, red, or 0.
enum class Src : uint8_t { kEach, kO0, kO1, kO2, kRed, kZero };
// Which bits of the value: all, the low two, or bits 2..3 moved down.
enum class Part : uint8_t { kWhole, kLow2, kHigh2 };

// count words from offset take bits lo..hi of the source value, through SetRegField.
struct FieldWrite {
  int16_t offset;
  uint8_t count;
  uint8_t lo;
  uint8_t hi;
  Src src;
  Part part = Part::kWhole;
};

// How the getter reads the setting back: three channel values read directly from the words and
// restored to red, green, blue (then, with kRestoreSame, green and blue set to red), or one
// field into all three, read through GetRegField (kFieldToAll) or directly (kDirectToAll).
enum class ReadKind : uint8_t { kRestore, kRestoreSame, kFieldToAll, kDirectToAll };

struct WordBits {
  int16_t offset;
  uint8_t lo;
  uint8_t hi;
};

struct ColumnRow {
  bool (*chip)();
  bool (*rowType)(uint32_t);
  FieldWrite writes[4];
  uint8_t writeCount;
  bool twice;  // the writes again four words further on
  ReadKind read;
  WordBits from[3];  // the channel values; the *ToAll forms read from[0]
  // Replaces the reading of from[] where a channel value spans two words.
  Rgb (*readChannels)() = nullptr;
};

// The first row whose chip and row-decoder type predicates hold, or null.
const ColumnRow* FindColumnRow(std::span<const ColumnRow> rows);

// Writes (r, g, b), put into colour order, as the row places it. True when a field read back
// differently before its write: the image changed even where the getter, which reads fewer
// words than the row writes, reports the same values.
bool WriteColumnRow(const ColumnRow& row, Rgb value);

// Reads the setting back as the row says.
Rgb ReadColumnRow(const ColumnRow& row);

// Bits lo..hi of ICREGADDR + offset, directly from the image (no remapping).
uint16_t DriverWordBits(int32_t offset, uint32_t lo, uint32_t hi);

// Bits lo..hi of word, through GetRegField (0 when the chip has no access).
uint16_t RegFieldValue(int64_t word, int32_t lo, int32_t hi);

// Word ICREGADDR + offset as a SetRegField index.
int32_t DriverWord(int32_t offset);

}  // namespace lp

namespace lp {

// True when a value the host passes (taken as signed) lies in lo..hi.
constexpr bool InSignedRange(uint32_t v, int32_t lo, int32_t hi) {
  const int32_t s = static_cast<int32_t>(v);
  return s >= lo && s <= hi;
}

// True when the stored triple differs from (r, g, b).
constexpr bool Differs(const uint32_t stored[3], uint32_t r, uint32_t g, uint32_t b) {
  return stored[0] != r || stored[1] != g || stored[2] != b;
}

}  // namespace lp
