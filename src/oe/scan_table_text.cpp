// The scan-table text file of the slot and field calculators in its two forms.
#include "oe/scan_table_text.h"

#include <vector>

#include "core/image.h"
#include "params/column.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

// Lays out one calculator's slot table as text, with the control card choosing the layout. The
// named layout prints the values as they come, while the packed one first copies them into a
// zeroed grid, so short rows and missing values read as 0. Path and card are globals; all else
// comes from the passed table.
constexpr uint32_t kNamedFormCard = 2;
constexpr int32_t kFieldTiming = 1224;  // constant of every "Field" line
constexpr int64_t kEntriesPerRow = 16;
constexpr int64_t kEntriesPerLine = 4;

void WordLine(platform::TextWriter& out, uint32_t value) {
  out.Hex(value & 0xFFFFu, 4);
  out.Write(",\n");
}

void Pair(platform::TextWriter& out, int64_t a, int64_t b) {
  out.Dec(a);
  out.Write(",");
  out.Dec(b);
  out.Newline();
}

void WriteNamed(platform::TextWriter& out, const ScanTableText& t) {
  out.Write("Field\n");
  for (const int32_t v : t.values) Pair(out, v, kFieldTiming);
  out.Write("\nSwitch\n");
  out.Dec(t.rows);
  out.Newline();
  for (const auto& [a, b] : t.switches) Pair(out, a, b);
  out.Write("\nScan\n");
  for (uint32_t j = 0; j < t.scanLines; ++j) {
    out.Dec(j);
    out.Newline();
  }
}

void WriteWordList(platform::TextWriter& out, const ScanTableText& t) {
  const int64_t rows = t.rows > 0 ? t.rows : 0;
  std::vector<uint32_t> entries(static_cast<size_t>(rows * kEntriesPerRow), 0);
  const int64_t width = t.width < 0 ? 0 : (t.width > kEntriesPerRow ? kEntriesPerRow : t.width);
  for (int64_t r = 0; r < rows; ++r) {
    for (int64_t k = 0; k < width; ++k) {
      // The source keeps t.width as its stride while the grid uses 16: at width 12, row 1 starts
      // at values[12] and lands at entries[16], leaving entries 12 to 15 zero.
      const size_t from = static_cast<size_t>(r * t.width + k);
      if (from < t.values.size()) {
        entries[static_cast<size_t>(r * kEntriesPerRow + k)] =
            static_cast<uint32_t>(t.values[from]);
      }
    }
  }
  uint32_t lines = 0;
  for (size_t m = 0; m + kEntriesPerLine <= entries.size(); m += kEntriesPerLine) {
    // The first entry takes the lowest four bits, so 1, 2, 3, 4 print as 4321. Entries must lie in
    // 0..15 or they overlap their neighbours.
    WordLine(out, entries[m] | entries[m + 1] << 4 | entries[m + 2] << 8 | entries[m + 3] << 12);
    ++lines;
  }
  // Keeps the tail's position independent of rows up to rowBlocks: 20 rows of 32 give 80 + 48 =
  // 128 lines before it.
  for (int64_t r = rows; r < t.rowBlocks; ++r) {
    for (int64_t z = 0; z < kEntriesPerRow / kEntriesPerLine; ++z, ++lines) WordLine(out, 0);
  }
  for (const uint32_t w : t.tail) {
    WordLine(out, w);
    ++lines;
  }
  if (!t.fillToTableEnd) return;
  for (; lines < kScanTableLines; ++lines) WordLine(out, 0);
}

}  // namespace

void WriteScanTableText(const ScanTableText& table) {
  if (m_strScanTxtPath.empty()) return;
  platform::TextWriter out(m_strScanTxtPath, "w");
  if (!out.IsOpen()) return;
  if (m_nControlCardID == kNamedFormCard) {
    WriteNamed(out, table);
  } else {
    WriteWordList(out, table);
  }
  out.Close();
}

}  // namespace lp
