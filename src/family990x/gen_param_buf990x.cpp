// The 990X parameter buffer: the chip's steps, the built-in dm tables of the long layout, the
// hand-written test buffers, the dumps and the copy to the host.
#include "family990x/gen_param_buf990x.h"

#include <algorithm>
#include <string>

#include "core/trace.h"
#include "family990x/chip_steps990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/dm_tables_9001h.h"
#include "family990x/state.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {

bool IsLongLayout990X() {
  return m_nControlCardID0x == 0 && nchipID0x == 32 && m_n9026_0x == 0 && m_n16to16Mode0x == 1;
}

PartWords990X DefaultPartWords990X() {
  if (IsLongLayout990X()) return {{2048, 2048, 2048, 2816}};
  return {{2048, 1024, 1024, 2048}};
}

namespace {

constexpr int32_t kPmWords = 2048;
constexpr int32_t kDmFirstWord = 2048;

// A chip's steps, tried from the top: the first row whose chip and variant flags match runs.
struct ChipStepsRow {
  uint32_t chip;
  bool (*matches)();
  void (*run)();
};

bool Always() { return true; }
bool Not9026() { return m_n9026_0x == 0; }
bool Plain9001() { return m_n9025_0x == 0 && m_n9001b_0x == 0; }
bool Flag9025() { return m_n9025_0x != 0; }
bool Flag9001B() { return m_n9001b_0x != 0; }

constexpr ChipStepsRow kChipSteps[] = {
    {32, Not9026, Steps9001H}, {32, Always, Steps9026},     {14, Plain9001, Steps9001},
    {14, Flag9025, Steps9025}, {14, Flag9001B, Steps9001B}, {26, Always, Steps26},
    {15, Always, Steps15},     {16, Always, Steps16},
};

void RunChipSteps() {
  for (const ChipStepsRow& row : kChipSteps) {
    if (row.chip == nchipID0x && row.matches()) {
      row.run();
      return;
    }
  }
}

// The built-in tables of the current dm mode into dm0, dm1 and dm2 of the long layout.
void CopyBuiltInDmTables() {
  const DmTables9001H* tables = BuiltInDmTables9001H(DmMode9001H);
  if (tables == nullptr) return;
  int32_t word = kDmFirstWord;
  for (int32_t i = 0; i < kBuiltInDm0Entries; ++i) usMain0x[word++] = tables->dm0[i];
  for (int32_t i = 0; i < kBuiltInDm1Entries; ++i) usMain0x[word++] = tables->dm1[i];
  for (int32_t i = 0; i < kBuiltInDm2Entries; ++i) usMain0x[word++] = tables->dm2[i];
}

// Test files hold one "%04X," value per word.
bool NextTestValue(platform::TokenReader& reader, uint16_t& value) {
  uint32_t v = 0;
  if (!reader.NextHex(v, 4, ',')) return false;
  value = static_cast<uint16_t>(v);
  return true;
}

std::string FilePath0x(const char* name) { return TempFilePath0x + name; }

// "test.dat": words 0..2047; reading stops at the end of the file or at a value that does not
// parse, the later words keeping what was generated.
void LoadTestPm() {
  platform::TokenReader reader(FilePath0x("test.dat"));
  if (!reader.IsOpen()) return;
  uint16_t value = 0;
  for (int32_t i = 0; i < kPmWords && NextTestValue(reader, value); ++i) usMain0x[i] = value;
}

constexpr const char* kTestDmFiles[3] = {"test_dm0.dat", "test_dm1.dat", "test_dm2.dat"};
constexpr const char* kDumpFiles[4] = {"pm_read_9929.dat", "dm0_read_9929.dat", "dm1_read_9929.dat",
                                       "dm2_read_9929.dat"};

// A dm test file replaces its part from firstWord on; the part is as long as the values read
// (up to the end of the image).
void LoadTestDm(const char* name, int32_t firstWord, int32_t& words) {
  platform::TokenReader reader(FilePath0x(name));
  if (!reader.IsOpen()) return;
  words = 0;
  uint16_t value = 0;
  while (firstWord + words < kImageWords0x && NextTestValue(reader, value)) {
    usMain0x[firstWord + words] = value;
    ++words;
  }
}

void LoadTestDms(PartWords990X& parts) {
  int32_t first = kDmFirstWord;
  for (int32_t k = 0; k < 3; ++k) {
    LoadTestDm(kTestDmFiles[k], first, parts.words[k + 1]);
    first += parts.words[k + 1];
  }
}

// One "%04X," line per word; a part is cut at the end of the image.
void DumpPart(const char* name, int32_t first, int32_t words) {
  platform::TextWriter out(FilePath0x(name));
  if (!out.IsOpen()) return;
  const int32_t last = std::min<int64_t>(int64_t{first} + words, kImageWords0x);
  if (last > first) {
    out.HexLines(usMain0x + first, static_cast<size_t>(last - first), 0xFFFFu, 4, true, "", ",\n");
  }
}

void DumpParts(const PartWords990X& parts) {
  int32_t first = 0;
  for (int32_t k = 0; k < 4; ++k) {
    DumpPart(kDumpFiles[k], first, parts.words[k]);
    first = std::min(first + parts.words[k], kImageWords0x);
  }
}

// Values a dm test file holds, as the length query counts them.
int32_t CountTestValues(const char* name, int32_t words) {
  platform::TokenReader reader(FilePath0x(name));
  if (!reader.IsOpen()) return words;
  int32_t count = 0;
  uint16_t value = 0;
  while (count < kImageWords0x && NextTestValue(reader, value)) ++count;
  return count;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t GetGenParamToBuf990X(uint16_t* buffer, int32_t lengthBytes) {
  if (frequence0x == 0) return LP_DIVIDER_ZERO;
  if (lengthBytes < 0) return LP_CANNOT_COMPUTE;
  RunChipSteps();
  PartWords990X parts = DefaultPartWords990X();
  if (IsLongLayout990X()) CopyBuiltInDmTables();
  LoadTestPm();
  LoadTestDms(parts);
  DumpParts(parts);
  if (buffer != nullptr) {
    const int32_t words = std::min(lengthBytes / 2, kImageWords0x);
    std::copy(usMain0x, usMain0x + words, buffer);
  }
  return LP_OK;
}

extern "C" uint32_t GetGenParamBufLen990X(uint32_t count, uint32_t* lengths, uint32_t* partCount) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (static_cast<int32_t>(count) < 4) return LP_CANNOT_COMPUTE;
  if (lengths == nullptr || partCount == nullptr) return LP_OUT_OF_RANGE;
  PartWords990X parts = DefaultPartWords990X();
  for (int32_t k = 0; k < 3; ++k) {
    parts.words[k + 1] = CountTestValues(kTestDmFiles[k], parts.words[k + 1]);
  }
  for (int32_t k = 0; k < 4; ++k) lengths[k] = static_cast<uint32_t>(parts.words[k]) * 2;
  *partCount = 4;
  return LP_OK;
}
