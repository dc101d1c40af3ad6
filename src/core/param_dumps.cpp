// Test buffers and parameter dumps of the four buffer parts; the driver block of the 9958
// family and of IP version 15 is listed in its stored group order.
#include "core/param_dumps.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/image.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "ledparam/output.h"
#include "platform/input_file.h"
#include "platform/text_file.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr uint32_t kPartCount = 4;  // pm, dm0, dm1, dm2

// Where the parts lie in usMain, in words.
struct ParamParts {
  int64_t firstWord[kPartCount];
  int64_t words[kPartCount];
};

// Each part is cut at the end of the image.
ParamParts PartsOf(const ParamPartLengths& lengths) {
  ParamParts parts{};
  int64_t offset = 0;
  for (uint32_t k = 0; k < kPartCount; ++k) {
    parts.firstWord[k] = offset / 2;
    const int64_t room = std::max<int64_t>(0, int64_t{kMainWords} - parts.firstWord[k]);
    parts.words[k] = std::min<int64_t>(lengths.bytes[k] / 2, room);
    offset += lengths.bytes[k];
  }
  return parts;
}

// The lengths the host is told; without a layout (no configuration loaded) every part is
// empty.
ParamPartLengths ReportedLengths() {
  ParamPartLengths lengths{{0, 0, 0, 0}};
  uint32_t count = 0;
  if (GetGenParamBufLen6619(kPartCount, lengths.bytes, &count) != LP_OK) lengths = {{0, 0, 0, 0}};
  return lengths;
}

// The driver block's 160 groups of three words, stored last group first.
constexpr int64_t kDriverBlockWords = 480;
constexpr int64_t kLastGroup = 159;

// The usMain word that line i of a listing in stored group order shows (and the word that
// line i of such a test file fills): the groups of the driver block reversed, each group's
// three words in their order.
int64_t StoredOrderWord(int64_t i) {
  const int64_t block = ICREGADDR;
  if (i < block || i >= block + kDriverBlockWords) return i;
  const int64_t k = i - block;
  return block + k % 3 + 3 * (kLastGroup - k / 3);
}

bool IsChip9958Family(uint32_t chip) { return chip == 28 || chip == 30 || chip == 31; }

// Test files: "%04X," tokens, at most four characters each and the comma that follows.
constexpr int32_t kTestWordWidth = 4;

bool NextTestWord(platform::TokenReader& reader, uint16_t& value) {
  uint32_t v = 0;
  if (!reader.NextHex(v, kTestWordWidth, ',')) return false;
  value = static_cast<uint16_t>(v & 0xFFFFu);
  return true;
}

// "test.dat": the pm part. The 9958 family and chip 24 mark a test file in stored group order
// by a word 0 other than 0, as their images are stored.
void LoadTestPm(const ParamParts& parts) {
  platform::TokenReader reader(m_strAppFolder + "test.dat");
  if (!reader.IsOpen()) return;
  const bool mayBeStoredOrder = IsChip9958Family(nchipID) || nchipID == 24;
  bool storedOrder = false;
  uint16_t value = 0;
  for (int64_t i = 0; i < parts.words[0] && NextTestWord(reader, value); ++i) {
    if (i == 0) storedOrder = mayBeStoredOrder && value != 0;
    SetMainWord(storedOrder ? StoredOrderWord(i) : i, value);
  }
}

void LoadTestDm(const char* name, int64_t firstWord, int64_t words) {
  platform::TokenReader reader(m_strAppFolder + name);
  if (!reader.IsOpen()) return;
  uint16_t value = 0;
  for (int64_t i = 0; i < words && NextTestWord(reader, value); ++i)
    SetMainWord(firstWord + i, value);
}

constexpr const char* kTestDmFiles[kPartCount - 1] = {"test_dm0.dat", "test_dm1.dat",
                                                      "test_dm2.dat"};
constexpr const char* kDumpFiles[kPartCount] = {"pm_read_9929.dat", "dm0_read_9929.dat",
                                                "dm1_read_9929.dat", "dm2_read_9929.dat"};

// One "%04X," line per word; line i shows usMain word wordOf(first + i). A 16-bit word
// takes exactly four digits, so the whole file is formatted into room reserved once.
template <typename WordOf>
void DumpWords(const char* name, int64_t first, int64_t words, WordOf wordOf) {
  platform::TextWriter out(m_strAppFolder + name);
  if (!out.IsOpen()) return;
  constexpr size_t kLineChars = 7;  // four digits, the comma, CR LF
  // Each line goes as one eight-character store, the eighth overwritten by the next line.
  char* o = out.Reserve(static_cast<size_t>(std::max<int64_t>(words, 0)) * kLineChars + 1);
  char line[8] = {'0', '0', '0', '0', ',', '\r', '\n', '\0'};
  for (int64_t i = 0; i < words; ++i) {
    platform::PutHex4(line, MainWord(wordOf(first + i)));
    std::memcpy(o, line, sizeof line);
    o += kLineChars;
  }
  out.Commit(o);
}

// A field of the IP register words; a field that runs on into the next word takes
// nextBits more bits from that word's bits 0.., above its own.
struct IpRegField {
  uint8_t word;
  uint8_t lo;
  uint8_t hi;
  const char* name;
  uint8_t nextBits = 0;
  bool tabbed = false;  // the label is followed by a tab and ten blanks, not padded to 24
};

// clang-format off
constexpr IpRegField kIpRegFields[] = {
    {4, 0, 3, "WB_COM"}, {4, 4, 8, "R_DIV_T"}, {4, 9, 9, "DO_MODE"}, {4, 10, 10, "DO_MODE_L"},
    {4, 11, 13, "R_N0H"}, {4, 14, 15, "W_SCLK_PHASE", 3},
    {5, 3, 3, "W_NPL"}, {5, 4, 9, "DELTA_1"}, {5, 10, 15, "DELTA_3"},
    {6, 0, 5, "DELTA_2"}, {6, 6, 6, "SCLK_MODE"}, {6, 7, 8, "W_NPH"}, {6, 9, 12, "N_TX_LD"},
    {6, 13, 14, "W_SCLK_PHASE_1"},
    {7, 0, 4, "SEL_FLG"}, {7, 5, 7, "SCAN_START_38"}, {7, 8, 8, "TM_FM0"},
    {7, 9, 9, "OE_L_INI"}, {7, 10, 10, "OE_C_INI"}, {7, 11, 11, "OE_LATCH_INI"},
    {7, 12, 12, "P_S6T"}, {7, 13, 13, "P_EP_CUP"}, {7, 14, 15, "P_CUP_OFF", 3},
    {8, 3, 3, "M_6619_GY"}, {8, 4, 4, "M_LATCH"}, {8, 5, 8, "RST_MODE"},
    {8, 9, 13, "W_N_VESA"}, {8, 14, 15, "P_N1_0", 1},
    {9, 1, 2, "P_N1_1"}, {9, 3, 4, "P_N1_2"}, {9, 5, 6, "P_N2"}, {9, 7, 7, "P_S3T"},
    {9, 8, 13, "N_SCAN"}, {9, 14, 15, "W_NBIT"},
    {10, 0, 6, "W_NLD"}, {10, 7, 8, "M_DSP"}, {10, 9, 9, "M_FS_DELTA"},
    {10, 10, 13, "DELTA_FS_1"}, {10, 14, 15, "DELTA_FS_3", 2},
    {11, 2, 5, "DELTA_FS_2"}, {11, 6, 6, "EP_LATCH"}, {11, 7, 10, "ID_IC"},
    {11, 11, 11, "EP_HIK"}, {11, 12, 12, "non"}, {11, 13, 15, "W_LD_SEL"},
    {12, 0, 1, "W_MODE_16T16"}, {12, 2, 4, "InterFaceMode"}, {12, 5, 8, "W_MODE_QIANWEI"},
    {12, 9, 9, "BlackShelt"}, {12, 10, 10, "t16_set_ep"}, {12, 11, 14, "t16_set_start"},
    {12, 15, 15, "t16_set_max", 2},
    {13, 2, 4, "wn_ckp_zorv_pt32"}, {13, 5, 8, "R_NOEH_ROW"}, {13, 9, 13, "RN_XY2018"},
    {13, 14, 15, "W_SCLK_PHASE_32t16", 2},
    {14, 2, 3, "MODE_LATCH_SHUT"}, {14, 4, 5, "W_MODE_16T16_H"}, {14, 6, 6, "W_ZORV_PORT32"},
    {14, 7, 7, "M_FS_DELTA_2"}, {14, 8, 15, "P_N1_1_FT"},
    {15, 0, 7, "DRGB_9928E_L"}, {15, 8, 15, "DRGB_9928E_H"},
    {16, 0, 2, "ord_delta"}, {16, 3, 6, "P_N3_0_9928E"}, {16, 7, 7, "P_N3_1_9928E"},
    {16, 8, 10, "SOE_RGB"}, {16, 11, 11, "W_SEL_9929_LD3"}, {16, 12, 13, "W_N5_FS"},
    {16, 14, 15, "S_FR_NP", 1},
    {17, 1, 1, "R_DIV_H"}, {17, 2, 2, "W_SCLK_PHASE_H"}, {17, 3, 3, "EN_OE3"},
    {17, 4, 5, "W_DELAY_38_H"}, {17, 6, 6, "R_NOH_H"}, {17, 7, 7, "EP_WAITOE"},
    {17, 8, 11, "N7_INI"}, {17, 12, 15, "W_SCLK_L_PHASE", 2},
    {18, 2, 4, "W_SCLK_L_PHASE1"}, {18, 5, 6, "DELAY_OE_L"}, {18, 7, 7, "W_N_VESA_H"},
    {18, 8, 8, "EP_SCLK_PRA"}, {18, 9, 9, "W_LD_SEL_H"}, {18, 10, 10, "EN_LATCH"},
    {18, 11, 14, "N_LATCH_GYQW"}, {18, 15, 15, "DELAY_LAT_DELTA", 1},
    {19, 1, 1, "EN_LATCH_H"}, {19, 2, 2, "EN1803231"}, {19, 3, 4, "MODE_9929B"},
    {19, 5, 7, "MODE_NLATCH"}, {19, 8, 8, "MODE_50HZ"}, {19, 9, 12, "N7_INI_50HZ"},
    {19, 13, 14, "W_DELAY_38_L"}, {19, 15, 15, "DET_OC_9935"},
    {20, 0, 15, "P_RQ_000"}, {21, 0, 15, "P_RQ_001"}, {22, 0, 15, "P_RQ_002"},
    {23, 0, 15, "P_RQ_003"}, {24, 0, 15, "P_RQ_010"}, {25, 0, 15, "P_RQ_011"},
    {26, 0, 15, "P_RQ_012"}, {27, 0, 15, "P_RQ_013"}, {28, 0, 15, "P_RQ_020"},
    {29, 0, 15, "P_RQ_021"}, {30, 0, 15, "P_RQ_022"}, {31, 0, 15, "P_RQ_023"},
    {32, 0, 15, "P_RQ_100"}, {33, 0, 15, "P_RQ_101"}, {34, 0, 15, "P_RQ_102"},
    {35, 0, 15, "P_RQ_103"}, {36, 0, 15, "P_RQ_110"}, {37, 0, 15, "P_RQ_111"},
    {38, 0, 15, "P_RQ_112"}, {39, 0, 15, "P_RQ_113"}, {40, 0, 15, "P_RQ_120"},
    {41, 0, 15, "P_RQ_121"}, {42, 0, 15, "P_RQ_122"}, {43, 0, 15, "P_RQ_123"},
    {44, 0, 5, "5958 blk-rck", 0, true}, {44, 6, 9, "DELTA_FS_R0"}, {44, 10, 10, "MODE_N0H"},
    {44, 11, 11, "ZKB_SCLK"}, {44, 12, 12, "non"}, {44, 13, 15, "non"},
    {45, 0, 9, "RNT_BLOCK"}, {45, 10, 15, "WN_FRAME"},
    {46, 0, 3, "DELTA_R_FS_9935"}, {46, 4, 7, "DELTA_G_FS_9935"},
    {46, 8, 11, "DELTA_B_FS_9935"}, {46, 12, 14, "MODE_FS_DELTA_9935"},
    {46, 15, 15, "ACTIVE_DELTA_FS_9935"},
    {47, 0, 0, "EP_DETOC_9935_ACT"}, {47, 1, 1, "non"}, {47, 2, 2, "W_N_VESA_H2"},
};
// clang-format on
static_assert(std::size(kIpRegFields) == 134);

uint32_t IpRegValue(const IpRegField& f) {
  const uint32_t width = uint32_t{f.hi} - f.lo + 1;
  const uint32_t own = (uint32_t{MainWord(f.word)} >> f.lo) & ((1u << width) - 1u);
  const uint32_t next = uint32_t{MainWord(f.word + 1)} & ((1u << f.nextBits) - 1u);
  return own | (next << width);
}

void DumpIpRegs() {
  platform::TextWriter out(m_strAppFolder + "IPReg.txt");
  if (!out.IsOpen()) return;
  for (const IpRegField& f : kIpRegFields) {
    const int value = static_cast<int>(IpRegValue(f));
    if (f.tabbed) {
      out.Write(f.name);
      out.Write("\t          = ");
    } else {
      out.PadRight(f.name, 24);
      out.Write("= ");
    }
    out.Dec(value);
    out.Write("\n");
  }
}

}  // namespace

void LoadTestParamBuffers() { LoadTestParamBuffers(ReportedLengths()); }

void LoadTestParamBuffers(const ParamPartLengths& lengths) {
  const ParamParts parts = PartsOf(lengths);
  LoadTestPm(parts);
  for (uint32_t k = 1; k < kPartCount; ++k) {
    LoadTestDm(kTestDmFiles[k - 1], parts.firstWord[k], parts.words[k]);
  }
}

void DumpParamBuffers() { DumpParamBuffers(ReportedLengths()); }

void DumpParamBuffers(const ParamPartLengths& lengths) {
  const ParamParts parts = PartsOf(lengths);
  const bool storedOrder = m_nVersionID == 15 || IsChip9958Family(nchipID);
  DumpWords(kDumpFiles[0], parts.firstWord[0], parts.words[0],
            [storedOrder](int64_t i) { return storedOrder ? StoredOrderWord(i) : i; });
  for (uint32_t k = 1; k < kPartCount; ++k) {
    DumpWords(kDumpFiles[k], parts.firstWord[k], parts.words[k], [](int64_t i) { return i; });
  }
  DumpIpRegs();
}

}  // namespace lp
