// The scan-table file: the word-list form (field section, filler, tail, closing zeros), the
// named form of control card 2, a list longer than 128 entries and an empty path.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/image.h"
#include "oe/scan_txt_export.h"
#include "params/column.h"
#include "params/timing.h"
#include "support/sandbox.h"

namespace lp {
namespace {

constexpr std::array<uint32_t, kScanTxtTailWords> kTail = {4, 1, 3, 6, 2, 6, 0x1A2B, 6, 0};

class ScanTxtExportTest : public test::SandboxTest {
 protected:
  void SetUp() override {
    m_strScanTxtPath = sandbox_.File("scan.txt").string();
    m_nScanNum = 3;
    m_nControlCardID = 0;
  }
  std::string Written() const { return sandbox_.ReadFile("scan.txt"); }
};

std::string Repeat(const std::string& line, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += line;
  return s;
}

// Three fields twice over: six entries of four lines, 122 filler entries, the tail as given.
TEST_F(ScanTxtExportTest, WordListFormFillsTo1024Lines) {
  const uint32_t fields[] = {0x11, 0xABCDE, 7};
  ScanTxtExport(fields, 3, 2, kTail);
  const std::string zero = "0000,\r\n";
  std::string want;
  for (int r = 0; r < 2; ++r) {
    want += "0011,\r\n" + Repeat(zero, 3) + "ABCDE,\r\n" + Repeat(zero, 3) + "0007,\r\n" +
            Repeat(zero, 3);
  }
  want += Repeat(zero, 4 * 122);
  want += "0004,\r\n0001,\r\n0003,\r\n0006,\r\n0002,\r\n0006,\r\n1A2B,\r\n0006,\r\n0000,\r\n";
  want += Repeat(zero, 503);
  EXPECT_EQ(Written(), want);
}

TEST_F(ScanTxtExportTest, NamedFormForControlCard2) {
  m_nControlCardID = 2;
  const uint32_t fields[] = {5, 0xFFFFFFFF, 12};
  ScanTxtExport(fields, 3, 2, kTail);
  EXPECT_EQ(Written(),
            "Field\r\n5,1224\r\n-1,1224\r\n12,1224\r\n5,1224\r\n-1,1224\r\n12,1224\r\n"
            "\r\nSwitch\r\n6\r\n0,5\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n0,0\r\n"
            "\r\nScan\r\n0\r\n1\r\n2\r\n");
}

TEST_F(ScanTxtExportTest, MoreThan128EntriesWriteNoFiller) {
  std::array<uint32_t, 130> fields{};
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<uint32_t>(i + 1);
  ScanTxtExport(fields.data(), 130, 1, kTail);
  const std::string text = Written();
  size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 4 * 130 + 9 + 503u);
  // The tail follows the last field entry directly.
  const size_t tailAt = text.find("0082,\r\n0000,\r\n0000,\r\n0000,\r\n0004,\r\n0001,\r\n");
  EXPECT_NE(tailAt, std::string::npos);
}

TEST_F(ScanTxtExportTest, EmptyPathOrUnopenablePathWritesNothing) {
  const uint32_t fields[] = {1};
  m_strScanTxtPath.clear();
  ScanTxtExport(fields, 1, 1, kTail);
  m_strScanTxtPath = sandbox_.File("missing/scan.txt").string();
  ScanTxtExport(fields, 1, 1, kTail);
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("scan.txt")));
  EXPECT_FALSE(std::filesystem::exists(sandbox_.File("missing")));
}

// A missing list, or a count or repeat below 1, lists no entry but keeps the frame.
TEST_F(ScanTxtExportTest, NoListGivesOnlyFillerAndTail) {
  const uint32_t fields[] = {9};
  for (const auto& [list, count, repeat] :
       {std::tuple<const uint32_t*, int32_t, int32_t>{nullptr, 4, 1},
        {fields, 0, 1},
        {fields, -2, 1},
        {fields, 1, 0}}) {
    ScanTxtExport(list, count, repeat, kTail);
    const std::string text = Written();
    EXPECT_EQ(text.substr(0, 512 * 7), Repeat("0000,\r\n", 512));
    EXPECT_EQ(text.size(), 1024 * 7u);
  }
}

}  // namespace
}  // namespace lp
