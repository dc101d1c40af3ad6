// The generation branch of the older column drivers: the fixed order of the generators (the
// mirror copies and check bits need every other driver field in place), the optional files of
// the application folder, and the choice of the image handed out.
#include "output/older_chip_sequence.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "api/column/add_bright_mode_9931.h"
#include "api/column/ip_cam_para.h"
#include "api/column/pre_pull_mode.h"
#include "api/timing/total_line.h"
#include "core/black_time.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/param_dumps.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "drivers/oe/build_row_settings_9931.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/registers/start_scan_regs.h"
#include "engines/state.h"
#include "ledparam/export.h"
#include "oe/calc_oe_table.h"
#include "output/check_bits.h"
#include "output/gen_param_buf.h"
#include "output/mirror_regs.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/text_file.h"
#include "platform/token_reader.h"
#include "rowdecoder/row_chip_regs.h"
#include "scanprog/build_scan_prog.h"

namespace lp {
namespace {

constexpr uint32_t FieldMask(int32_t lo, int32_t hi) {
  return hi - lo + 1 >= 32 ? 0xFFFFFFFFu : (1u << (hi - lo + 1)) - 1u;
}

// ---- Steps before the generators

// Chips 8 and 12 write their IP-camera registers again from the stored values.
void ReapplyIpCamPara() {
  if (nchipID != 8 && nchipID != 12) return;
  uint32_t c[kIPCamValues];
  GetIPCamPara(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6]);
  ApplyIPCamPara(c);
}

// ---- The generators, when the plan kept a candidate

// The PWM-B chips take their pre-pull mode from the selected mode row.
void ApplyPrePullOfMode() {
  const bool pwmB = nchipID == 6 || ((nchipID == 4 || nchipID == 10) && m_nVersionID == 8);
  const RefreshRatePara* candidate = SelectedCandidate();
  if (!pwmB || candidate == nullptr) return;
  SetPrePullMode(static_cast<uint32_t>(candidate->PwmMode.nCol0Error));
}

bool IsRowType(std::initializer_list<uint32_t> types) {
  for (uint32_t t : types) {
    if (m_n9739Mode == t) return true;
  }
  return false;
}

// Chip 20: bit 1 of three consecutive words tells whether the mode's first slot count exceeds
// 2, 3 and 4. Rows tested from the top; a first word of 0 writes nothing.
struct SlotBitsRow {
  bool (*matches)();
  int32_t firstWord;
};

constexpr SlotBitsRow kSlotBitsRows[] = {
    {[] { return m_nAlias13 != 0; }, 512},
    {[] {
       return IsRowType({6, 7, 8});
     },
     516},
    {[] {
       return IsRowType({21, 22, 24, 25});
     },
     0},
    {[] { return true; }, 512},
};

constexpr int32_t kSlotCountThresholds[] = {2, 3, 4};

void WriteSlotCountBits9931() {
  const RefreshRatePara* candidate = SelectedCandidate();
  if (nchipID != 20 || candidate == nullptr) return;
  int32_t first = 0;
  for (const SlotBitsRow& row : kSlotBitsRows) {
    if (row.matches()) {
      first = row.firstWord;
      break;
    }
  }
  if (first == 0) return;
  const int32_t slots = candidate->Mode9931.nHighBits;
  for (int32_t i = 0; i < 3; ++i) {
    SetRegFieldRaw(first + i, 1, 1, slots > kSlotCountThresholds[i] ? 1u : 0u);
  }
}

void WriteScanModeBits() {
  SetRegField(12, 9, 9, 0, 0, 0);
  if (nchipID != 5) SetRegField(44, 10, 10, 1, 0, 0);
  const bool longScan = m_n9739Mode == 8 && m_nScanNum >= 8;
  SetRegField(44, 12, 13, longScan ? 3 : 0, 0, 0);
}

// Chip 8 in the New16to16 mode keeps the smallest gamma start of its engine in word 986.
void WriteMinGammaStart9935() {
  if (nchipID != 8 || m_nQuomModePalu == 0) return;
  SetRegField(986, 0, 11, static_cast<uint16_t>(m_OeGammaTables.minstart & 0xFFFu), 0, 0);
}

// "colb.txt": 21 "%x," values into words 20 to 40 of chips 8, 12 and 17.
constexpr int32_t kColbFirstWord = 20;
constexpr int32_t kColbWords = 21;

void ReadColumnFile() {
  if (nchipID != 8 && nchipID != 12 && nchipID != 17) return;
  platform::TokenReader in(m_strAppFolder + "colb.txt");
  for (int32_t i = 0; i < kColbWords; ++i) {
    uint32_t value = 0;
    if (!in.NextHex(value, 0, ',')) return;
    SetMainWord(kColbFirstWord + i, static_cast<uint16_t>(value & 0xFFFFu));
  }
}

void BuildChipRegisters() {
  BuildScanProgram();
  BuildIcRegisters();
  BuildRowChipRegs6619();
  ApplyPrePullOfMode();
  Set9931AddBrightMode(m_n9931AddBrightMode);
  WriteSlotCountBits9931();
  WriteScanModeBits();
  BuildRowSettings9931();
  CalcBlackTime();
  SetStartScanRegs6619();
  CopyMirrorRegs6619();
  FillRegCheckBits6619();
  WriteMinGammaStart9935();
  ReadColumnFile();
}

// ---- The override files of chip 20, applied whether or not a candidate was kept

// "9931reg.txt": one line of three values per field; each value is written into its word and
// again four words on. Values are masked to their field.
struct RegFileLine {
  int32_t word;
  int32_t lo;
  int32_t hi;
  bool onlyWhenSet;  // skipped when all three values are 0
};

constexpr RegFileLine kRegFileLines9931[] = {
    {360, 0, 2, false}, {360, 3, 3, false}, {368, 0, 6, true},
    {376, 0, 0, false}, {376, 1, 1, false}, {376, 2, 5, false},
};
constexpr int32_t kRegFileCopyOffset = 4;

void ApplyRegFile9931() {
  platform::TokenReader in(m_strAppFolder + "9931reg.txt");
  for (const RegFileLine& line : kRegFileLines9931) {
    int32_t v[3] = {0, 0, 0};
    if (!in.NextDecimal(v[0]) || !in.NextDecimal(v[1]) || !in.NextDecimal(v[2])) return;
    if (line.onlyWhenSet && v[0] == 0 && v[1] == 0 && v[2] == 0) continue;
    const uint32_t mask = FieldMask(line.lo, line.hi);
    for (int32_t i = 0; i < 3; ++i) {
      const uint32_t value = static_cast<uint32_t>(v[i]) & mask;
      SetRegFieldRaw(line.word + i, line.lo, line.hi, value);
      SetRegFieldRaw(line.word + kRegFileCopyOffset + i, line.lo, line.hi, value);
    }
  }
}

// "9931.txt": a value v, then twelve flags f0..f11. Bit 1 of word 509 + k takes bit 0 of fk;
// v (13 bits) goes into bits 3..15 of the word of the first odd flag among f1..f11, or of
// word 509 when none is odd. A short file applies the flags it holds.
constexpr int32_t kRowFileWord = 509;
constexpr int32_t kRowFileFlags = 12;

void ApplyRowFile9931() {
  platform::TokenReader in(m_strAppFolder + "9931.txt");
  int32_t v = 0;
  if (!in.NextDecimal(v)) return;
  int32_t firstOdd = 0;
  for (int32_t k = 0; k < kRowFileFlags; ++k) {
    int32_t f = 0;
    if (!in.NextDecimal(f)) break;
    const uint32_t bit = static_cast<uint32_t>(f) & 1u;
    SetRegFieldRaw(kRowFileWord + k, 1, 1, bit);
    if (k > 0 && bit != 0 && firstOdd == 0) firstOdd = k;
  }
  SetRegFieldRaw(kRowFileWord + firstOdd, 3, 15, static_cast<uint32_t>(v) & FieldMask(3, 15));
}

// ---- The image handed out

constexpr uint32_t kBakIpVersionMin = 160;
constexpr uint32_t kBakIpVersionMax = 214;

// Chip 6 selected as 21 with the row OE block: the card reads words 20..42 and 23 again at
// the end of the tail area, when the flexible OE block leaves them free.
constexpr int32_t kAlias21Source = 20;
constexpr int32_t kAlias21Target = 964;
constexpr int32_t kAlias21Words = 23;
constexpr int32_t kAlias21ExtraSource = 23;
constexpr int32_t kAlias21ExtraTarget = 963;
constexpr int64_t kOeWordsPerSubFrame = 4;

void CopyRowOeWordsAlias21() {
  if (m_nAlias21 == 0 || m_nRowOeEnable == 0) return;
  const int64_t oeEnd = int64_t{FLEXOEADDR} + kOeWordsPerSubFrame * m_DefaultPara.nSubFrames;
  if (oeEnd >= kAlias21Target) return;
  for (int32_t i = 0; i < kAlias21Words; ++i) {
    SetMainWord(kAlias21Target + i, MainWord(kAlias21Source + i));
  }
  SetMainWord(kAlias21ExtraTarget, MainWord(kAlias21ExtraSource));
}

void CopyOutput(uint16_t* buffer, int32_t lengthBytes) {
  if (buffer == nullptr) return;
  if (bLongBufLoaded == 1 && bUnchangedSinceLoad == 1 && m_nIPVersion >= kBakIpVersionMin &&
      m_nIPVersion <= kBakIpVersionMax) {
    CopyBakToHost(buffer, lengthBytes);
    return;
  }
  CopyRowOeWordsAlias21();
  CopyMainToHost(buffer, lengthBytes, false);
}

}  // namespace

uint32_t GenerateOlderChipBuffer(uint16_t* buffer, int32_t lengthBytes) {
  SettleFixValue12And17();
  ReapplyIpCamPara();
  const uint32_t candidates = RunGenerationPlan(GenerationPlanInput());
  SetTotalLineInternal(m_nTotalLine);
  uint32_t slotCount = 0;
  CalcOeTable6619(static_cast<int32_t>(m_nDefaultIndex), nullptr, &slotCount, nullptr, nullptr,
                  nullptr);
  if (candidates != 0) BuildChipRegisters();
  if (nchipID == 20) {
    ApplyRegFile9931();
    ApplyRowFile9931();
  }
  LoadTestParamBuffers();
  DumpParamBuffers();
  CopyOutput(buffer, lengthBytes);
  return LP_OK;
}

}  // namespace lp
