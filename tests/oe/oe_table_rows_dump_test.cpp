// The OE table rows of "OETable.txt": the cells formatted straight into the writer give the
// text of one field at a time, for every cell end, in text and binary mode, and over the
// table's last cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "oe/oe_table_dump.h"
#include "platform/text_writer.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using test::SandboxTest;

// The rows as the dump has always written them: one field at a time.
void ReferenceRows(platform::TextWriter& w, const uint32_t* t, int32_t nsub, int32_t nt,
                   const char* cellEnd, const char* sumHead) {
  for (int32_t r = 0; r < nsub; ++r) {
    uint32_t sum = 0;
    for (int32_t k = 0; k < nt; ++k) {
      const uint32_t v = t[std::clamp(r * nt + k, 0, 4095)];
      w.Dec(static_cast<int32_t>(v), 4);
      w.Write(cellEnd);
      sum += v;
    }
    w.Write(sumHead);
    w.Dec(static_cast<int32_t>(sum));
    w.Newline();
  }
}

struct RowsCase {
  const char* name;
  const char* mode;
  const char* cellEnd;
  int32_t nsub;
  int32_t nt;
};

TEST_F(SandboxTest, OeTableRowsGiveTheTextOfOneFieldAtATime) {
  std::vector<uint32_t> table(4096);
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = static_cast<uint32_t>((i * 2654435761u) >> (i % 29));
  table[5] = 0xFFFFFFFFu;  // negative as a field
  table[6] = 123456789u;   // wider than the field
  const RowsCase cases[] = {
      {"Tab", "w", "\t", 64, 63},
      {"LineEndText", "w", "\n", 8, 12},
      {"LineEndBinary", "wb", "\n", 8, 12},
      {"LongEnd", "w", " ;\n\t", 3, 5},
      {"EmptyEnd", "w", "", 4, 4},
      {"NoCells", "w", "\t", 4, 0},
      {"PastTheLastCell", "w", "\t", 64, 70},
  };
  for (const RowsCase& c : cases) {
    const std::string a = std::string(c.name) + "_a.txt";
    const std::string b = std::string(c.name) + "_b.txt";
    {
      platform::TextWriter w(sandbox_.File(a).string(), c.mode);
      DumpOeRows(w, table.data(), c.nsub, c.nt, c.cellEnd, "\tsum = ");
    }
    {
      platform::TextWriter w(sandbox_.File(b).string(), c.mode);
      ReferenceRows(w, table.data(), c.nsub, c.nt, c.cellEnd, "\tsum = ");
    }
    EXPECT_EQ(sandbox_.ReadFile(a), sandbox_.ReadFile(b)) << c.name;
  }
}

}  // namespace
}  // namespace lp
