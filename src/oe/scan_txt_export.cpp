// The scan-table text file in its two forms.
#include "oe/scan_txt_export.h"

#include "core/image.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

// Writes a field list, repeated as a whole, to the scan text file in the layout the control card
// selects. The entry point reduces an unusable list to zero entries, and both writers then take
// entry e from fields[e % count]. The tail goes only into the word list, and the scan line count
// of the named layout comes from a global.
constexpr int64_t kFieldSlots = 128;        // field entries the word-list section holds
constexpr int64_t kLinesPerEntry = 4;       // the value, then three zeros
constexpr int64_t kClosingZeroLines = 503;  // after the tail: 1024 lines in all
constexpr int32_t kNamedFormCard = 2;
constexpr int32_t kFieldTiming = 1224;  // constant of every "Field" line

void WordLine(platform::TextWriter& out, uint32_t value) {
  out.Hex(value, 4);
  out.Write(",\n");
}

void WriteWordList(platform::TextWriter& out, const uint32_t* fields, int64_t count,
                   int64_t entries, std::span<const uint32_t, kScanTxtTailWords> tail) {
  for (int64_t e = 0; e < entries; ++e) {
    // The modulo restarts the list for each repeat: count 3 and repeat 2 give fields 0, 1, 2, 0,
    // 1, 2. With no entries the loop does not run, so a zero count never divides.
    WordLine(out, fields[e % count]);
    for (int64_t z = 1; z < kLinesPerEntry; ++z) WordLine(out, 0);
  }
  // Up to 128 entries the tail starts after 128 x 4 = 512 lines, and 512 + 9 + 503 makes 1024.
  // More entries are not cut off; they push the tail down and lengthen the file.
  for (int64_t e = entries; e < kFieldSlots; ++e) {
    for (int64_t z = 0; z < kLinesPerEntry; ++z) WordLine(out, 0);
  }
  for (const uint32_t word : tail) WordLine(out, word);
  for (int64_t z = 0; z < kClosingZeroLines; ++z) WordLine(out, 0);
}

// Values print as the card's signed decimal.
void DecimalPair(platform::TextWriter& out, int64_t a, int64_t b) {
  out.Dec(a);
  out.Write(",");
  out.Dec(b);
  out.Newline();
}

void WriteNamed(platform::TextWriter& out, const uint32_t* fields, int64_t count, int64_t entries) {
  out.Write("Field\n");
  for (int64_t e = 0; e < entries; ++e) {
    // Without the cast, 0xFFFFFFFF would widen to 4294967295 instead of printing as -1.
    DecimalPair(out, static_cast<int32_t>(fields[e % count]), kFieldTiming);
  }
  out.Write("\nSwitch\n");
  out.Dec(entries);
  out.Newline();
  // The first pair spans the entries and the rest are zero: 6 entries give 0,5 and then five lines
  // of 0,0.
  DecimalPair(out, 0, entries - 1);
  for (int64_t e = 1; e < entries; ++e) DecimalPair(out, 0, 0);
  out.Write("\nScan\n");
  for (uint32_t j = 0; j < m_nScanNum; ++j) {
    out.Dec(j);
    out.Newline();
  }
}

}  // namespace

void ScanTxtExport(const uint32_t* fields, int32_t count, int32_t repeat,
                   std::span<const uint32_t, kScanTxtTailWords> tail) {
  if (m_strScanTxtPath.empty()) return;
  platform::TextWriter out(m_strScanTxtPath, "w");
  if (!out.IsOpen()) return;
  const bool listed = fields != nullptr && count > 0 && repeat > 0;
  const int64_t n = listed ? count : 0;
  // n is 64-bit, so the product cannot overflow as it could in 32 bits.
  const int64_t entries = listed ? n * repeat : 0;
  if (m_nControlCardID == kNamedFormCard) {
    WriteNamed(out, fields, n, entries);
  } else {
    WriteWordList(out, fields, n, entries, tail);
  }
  out.Close();
}

}  // namespace lp
