// GetGenParamBufLen6619 and GetGenParamToBuf6619: the layout of the parameter buffer, the
// generation frame (re-entry guard, statuses, packet counter), the branches of the field-map
// chips, the 9937, chip id 22 and the 32-bit-word chips, and the copy to the host.
#include "output/gen_param_buf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "api/column/open_detection.h"
#include "api/timing/delta_k.h"
#include "core/chip_groups.h"
#include "core/generation_state.h"
#include "core/image.h"
#include "core/numeric.h"
#include "core/param_dumps.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "core/trace.h"
#include "drivers/engines/gen_param_buf_id22.h"
#include "drivers/engines/oe_table_dump_id22.h"
#include "drivers/oe/build_clock_oe_9937.h"
#include "drivers/oe/build_oe_scan.h"
#include "drivers/registers/build_ic_registers.h"
#include "drivers/state.h"
#include "family990x/gen_param_buf990x.h"
#include "ledparam/output.h"
#include "oe/calc_oe_table.h"
#include "output/older_chip_sequence.h"
#include "params/timing.h"
#include "platform/text_file.h"
#include "regfields/reg_fields_9832.h"
#include "rowdecoder/row_chip_regs.h"
#include "subframe/state.h"
#include "timingplan/refresh_plan.h"

namespace lp {
namespace {

constexpr uint32_t kPartCount = 4;  // pm, dm0, dm1, dm2

// ---- Part lengths

constexpr ParamPartLengths kEqualParts = {{2048, 2048, 2048, 2048}};
constexpr ParamPartLengths kLongDm2 = {{2048, 2048, 2048, 4096}};
constexpr ParamPartLengths kLongPmAndDm2 = {{4096, 2048, 2048, 4096}};

constexpr bool IsFieldMapChip(uint32_t c) {
  return c == 28 || c == 30 || c == 31 || c == 33 || c == 36;
}

struct PartLengthRow {
  bool (*matches)();
  ParamPartLengths lengths;
};

// Tested from the top.
constexpr PartLengthRow kPartLengthRows[] = {
    {[] { return IsFieldMapChip(nchipID) || nchipID == 22 || nchipID == 24; }, kLongPmAndDm2},
    {[] { return nchipID == 7 || nchipID == 9 || nchipID == 11; }, kLongDm2},
    {[] {
       return nchipID == 20 || nchipID == 12 || nchipID == 17 ||
              (nchipID == 8 && (m_nVersionID == 7 || m_nVersionID == 9 || m_nVersionID == 10));
     },
     kLongPmAndDm2},
    {[] { return nchipID != 4 && nchipID != 5 && nchipID != 6 && nchipID != 8 && nchipID != 10; },
     kEqualParts},
    // Chip ids 4, 5, 6, 10 and 8 at the other versions: the 16-to-16 tables need a long dm2.
    {[] { return m_n16to16Version == 3 || m_nQuomMode == 1; }, kLongDm2},
    {[] { return true; }, kEqualParts},
};

// ---- Packet counter

constexpr int32_t kCounterLowWord = 28;   // bits 12..13: counter bits 0..1
constexpr int32_t kCounterHighWord = 12;  // bits 12..15: counter bits 2..5
constexpr uint32_t kCounterModulus = 64;

// ---- Copy to the host

constexpr int64_t kDriverBlockWords = 480;
constexpr int64_t kLastDriverGroup = 159;

int64_t HostWords(int32_t lengthBytes, int64_t wordBytes, int64_t imageWords) {
  if (lengthBytes <= 0) return 0;
  return std::min<int64_t>(lengthBytes / wordBytes, imageWords);
}

// The usMain word that output word i holds when the driver block leaves in stored order.
int64_t StoredOrderSource(int64_t i) {
  const int64_t block = ICREGADDR;
  if (i < block || i >= block + kDriverBlockWords) return i;
  const int64_t k = i - block;
  return block + k % 3 + 3 * (kLastDriverGroup - k / 3);
}

// ---- Field-map chips and the 9937

uint32_t Generate9950Or6853(uint16_t* buffer, int32_t lengthBytes) {
  if (m_n9950 != 0) BuildOeScan9950();
  else BuildOeScan6853();
  CopyMainToHost(buffer, lengthBytes, false);
  return LP_OK;
}

uint32_t Generate9953(uint16_t* buffer, int32_t lengthBytes) {
  BuildOeScan9953();
  CopyMainToHost(buffer, lengthBytes, false);
  return LP_OK;
}

// The chain layout (word 0 set) keeps the driver block in stored group order.
uint32_t Generate9958(uint16_t* buffer, int32_t lengthBytes) {
  BuildOeScan9958();
  CopyMainToHost(buffer, lengthBytes, MainWord(0) != 0);
  return LP_OK;
}

// Chip 24 selected as 29 with the module's open detection on: one extra run at deltaK 0.5,
// whose registers the card reads from the snapshot while it tests the outputs.
constexpr double kOpenDetectionDeltaK = 5000.0;  // deltaK x 10000
constexpr double kDeltaKScale = 10000.0;

void RunOpenDetectionPass9937() {
  if (m_nAlias29 == 0) return;
  uint32_t detect = 0;
  uint32_t moduleSwitch = 0;
  uint32_t levelR = 0;
  uint32_t levelG = 0;
  uint32_t levelB = 0;
  GetOpenDetectionNew(&detect, &moduleSwitch, &levelR, &levelG, &levelB);
  if (moduleSwitch == 0) return;
  const double kept = m_dDeltaK;
  SetDeltaK(kOpenDetectionDeltaK);
  BuildClockOe9937();
  SnapshotOpenDetection9937();
  SetDeltaK(kept * kDeltaKScale);
}

// Only the table layout (word 0 set) of IP version 15 stores the driver block reversed.
uint32_t Generate9937(uint16_t* buffer, int32_t lengthBytes) {
  RunOpenDetectionPass9937();
  BuildClockOe9937();
  CopyMainToHost(buffer, lengthBytes, m_nVersionID == 15 && MainWord(0) != 0);
  return LP_OK;
}

// ---- Chip id 22

constexpr uint64_t kSysClockFactor = 4000000;
constexpr double kClocksPerDividerStep = 350.0;

struct DividerRow {
  double maxSteps;  // ceil(x / 350) at most
  int32_t divider;
  uint32_t n0Ini;
};

constexpr DividerRow kDividerRows[] = {
    {1.0, 1, 0},
    {2.0, 2, 1},
    {std::numeric_limits<double>::infinity(), 4, 2},
};

uint32_t GenerateId22(uint16_t* buffer, int32_t lengthBytes) {
  ClockPlanId22 plan{};
  if (!PlanClockId22(plan)) return LP_CANNOT_COMPUTE;
  reg9832::N0_INI0 = plan.n0Ini;
  OeParaId22.div = plan.divider;
  GenParamBufId22(usMain, plan.frameLength, static_cast<int32_t>(m_DefaultPara.nSubFrames),
                  dGammaPara, static_cast<double>(m_nBrightBF), static_cast<int32_t>(m_nGammaStart),
                  static_cast<int32_t>(m_nGammaStep));
  {
    platform::TextWriter dump(m_strAppFolder + "Oetable.txt");
    if (dump.IsOpen()) DumpOeTableId22(&dump);
  }
  BuildIcRegisters();
  BuildRowChipRegs6619();
  LoadTestParamBuffers();
  DumpParamBuffers();
  CopyMainToHost(buffer, lengthBytes, false);
  return LP_OK;
}

// ---- The 32-bit-word chips

constexpr uint32_t kColourWord = 97;  // red, green and blue gains x 100 in words 97..99
constexpr uint32_t kColourScale = 100;
constexpr uint32_t kWordDumpWords = 512;

// Scratch outputs of the generic OE calculation (its 16-to-16 tables).
constexpr uint32_t kOeOut3Entries = 128;
constexpr uint32_t kOeOut4Entries = 256;
constexpr uint32_t kOeOut5Entries = 128;

void DumpWordImage() {
  platform::TextWriter out(m_strAppFolder + "pm_read_9918.dat");
  if (!out.IsOpen()) return;
  for (uint32_t i = 0; i < kWordDumpWords; ++i) {
    out.Hex(LongWord(i), 8);
    out.Write(",\n");
  }
}

uint32_t GenerateWordChip(uint16_t* buffer, int32_t lengthBytes) {
  RefreshCalcInput input = GenerationPlanInput();
  for (uint32_t k = 0; k < 3; ++k) {
    const int32_t gain = static_cast<int32_t>(LongWord(kColourWord + k));
    input.nColour[k] = static_cast<uint32_t>(gain / static_cast<int32_t>(kColourScale));
  }
  if (RunGenerationPlan(input) == 0) return LP_CANNOT_COMPUTE;

  uint32_t slotCount = 0;
  uint32_t out3[kOeOut3Entries] = {};
  uint16_t out4[kOeOut4Entries] = {};
  uint32_t out5[kOeOut5Entries] = {};
  const int32_t planIndex = buffer != nullptr ? static_cast<int32_t>(m_nDefaultIndex) : -1;
  CalcOeTable6619(planIndex, nullptr, &slotCount, out3, out4, out5);

  const int64_t words = HostWords(lengthBytes, 4, kLongImageWords);
  if (buffer != nullptr && words > 0) {
    std::memcpy(buffer, ulMainWords, static_cast<size_t>(words) * 4);
  }
  DumpWordImage();
  return LP_OK;
}

// ---- Dispatch

using ChipBranch = uint32_t (*)(uint16_t* buffer, int32_t lengthBytes);

struct BranchRow {
  bool (*matches)(uint32_t chip);
  ChipBranch run;
  // Tested before the packet counter steps, so a branch that cannot run leaves the image as
  // it was (null: the branch always runs).
  bool (*canRun)();
};

bool CanPlanClockId22() {
  ClockPlanId22 plan{};
  return PlanClockId22(plan);
}

// Tested from the top; every id that is no register chip is a 32-bit-word chip (those keep
// no packet counter, so their plan is tested in the branch).
constexpr BranchRow kBranchRows[] = {
    {[](uint32_t c) { return c == 36; }, Generate9950Or6853, nullptr},
    {[](uint32_t c) { return c == 33; }, Generate9953, nullptr},
    {[](uint32_t c) { return c == 28 || c == 30 || c == 31; }, Generate9958, nullptr},
    {[](uint32_t c) { return c == 24; }, Generate9937, nullptr},
    {[](uint32_t c) { return (c >= 4 && c <= 12) || c == 17 || c == 20; }, GenerateOlderChipBuffer,
     nullptr},
    {[](uint32_t c) { return c == 22; }, GenerateId22, CanPlanClockId22},
    {[](uint32_t) { return true; }, GenerateWordChip, nullptr},
};

const BranchRow& SelectBranch(uint32_t chip) {
  for (const BranchRow& row : kBranchRows) {
    if (row.matches(chip)) return row;
  }
  return kBranchRows[std::size(kBranchRows) - 1];
}

// Sets the generation flag for the life of one outer call.
class GenerationFlag {
 public:
  GenerationFlag() { bGenerating = 1; }
  ~GenerationFlag() { bGenerating = 0; }
  GenerationFlag(const GenerationFlag&) = delete;
  GenerationFlag& operator=(const GenerationFlag&) = delete;
};

}  // namespace

ParamPartLengths GenParamPartLengths() {
  for (const PartLengthRow& row : kPartLengthRows) {
    if (row.matches()) return row.lengths;
  }
  return kEqualParts;
}

void StepPacketCounter() {
  uint16_t low = 0;  // a chip without access leaves both parts 0 and keeps no counter
  uint16_t high = 0;
  GetRegField(kCounterLowWord, 12, 13, &low, 0, 0);
  GetRegField(kCounterHighWord, 12, 15, &high, 0, 0);
  const uint32_t counter = ((uint32_t{high} << 2 | low) + 1) % kCounterModulus;
  SetRegField(kCounterLowWord, 12, 13, static_cast<uint16_t>(counter & 3u), 0, 0);
  SetRegField(kCounterHighWord, 12, 15, static_cast<uint16_t>(counter >> 2), 0, 0);
}

void CopyMainToHost(uint16_t* buffer, int32_t lengthBytes, bool reversedDriverBlock) {
  if (buffer == nullptr) return;
  const int64_t words = HostWords(lengthBytes, 2, kMainWords);
  for (int64_t i = 0; i < words; ++i) {
    buffer[i] = MainWord(reversedDriverBlock ? StoredOrderSource(i) : i);
  }
}

void CopyBakToHost(uint16_t* buffer, int32_t lengthBytes) {
  if (buffer == nullptr) return;
  const int64_t words = HostWords(lengthBytes, 2, kMainWords);
  for (int64_t i = 0; i < words; ++i) buffer[i] = BakWord(i);
}

RefreshCalcInput GenerationPlanInput() {
  RefreshCalcInput input{};
  input.nFieldFrequence = m_nFieldFrequence;
  input.nSysClock = static_cast<int32_t>(m_nSysClock);
  input.nShiftLen = m_nShiftLen;
  input.nScanNum = m_nScanNum;
  input.dFre = fre;
  input.dOffsetA = 12.0;
  input.dOffsetB = 0.0;
  return input;
}

uint32_t RunGenerationPlan(const RefreshCalcInput& input) {
  static DefaultPara summaries[kMaxRefreshCandidates];
  uint32_t count = 0;
  CalcRefreshRateList(&input, nullptr, summaries, &count);
  return count;
}

bool PlanClockId22(ClockPlanId22& plan) {
  const uint32_t subFrames = m_DefaultPara.nSubFrames;
  if (m_nScanNum == 0 || m_nFieldFrequence == 0 || subFrames == 0 || m_nShiftClockDiv == 0) {
    return false;
  }
  // In 64 bits: a 32-bit product would wrap for clocks above 536.
  const double clocks = static_cast<double>(uint64_t{m_nSysClock} * kSysClockFactor);
  plan.x = clocks / static_cast<double>(m_nScanNum) / static_cast<double>(m_nFieldFrequence) /
           static_cast<double>(subFrames) / static_cast<double>(m_nShiftClockDiv);
  const double steps = std::ceil(plan.x / kClocksPerDividerStep);
  const DividerRow* row = &kDividerRows[std::size(kDividerRows) - 1];
  for (const DividerRow& r : kDividerRows) {
    if (steps <= r.maxSteps) {
      row = &r;
      break;
    }
  }
  plan.divider = row->divider;
  plan.n0Ini = row->n0Ini;
  plan.frameLength = TruncI32(plan.x / static_cast<double>(plan.divider) * m_dDeltaK);
  return true;
}

// Words 22, 27, 28 and 243, then three runs of colour groups, each run with its groups in
// reverse order (a group's three words keep theirs).
struct SnapshotWord {
  int32_t target;
  int32_t source;
};

struct SnapshotRun {
  int32_t source;
  int32_t target;
  int32_t groups;
};

constexpr SnapshotWord kSnapshotWords[] = {{1920, 22}, {1921, 27}, {1922, 28}, {1923, 243}};
constexpr SnapshotRun kSnapshotRuns[] = {{484, 1924, 4}, {424, 1936, 5}, {409, 1951, 4}};

void SnapshotOpenDetection9937() {
  for (const SnapshotWord& w : kSnapshotWords) SetMainWord(w.target, MainWord(w.source));
  for (const SnapshotRun& run : kSnapshotRuns) {
    for (int32_t k = 0; k < run.groups; ++k) {
      const int32_t to = run.target + 3 * (run.groups - 1 - k);
      for (int32_t j = 0; j < 3; ++j) SetMainWord(to + j, MainWord(run.source + 3 * k + j));
    }
  }
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetGenParamBufLen6619(uint32_t count, uint32_t* lengths, uint32_t* partCount) {
  if (Is990XChip(nchipID)) return GetGenParamBufLen990X(count, lengths, partCount);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (lengths == nullptr || partCount == nullptr) return LP_OUT_OF_RANGE;
  if (count != kPartCount) return LP_CANNOT_COMPUTE;
  const ParamPartLengths parts = GenParamPartLengths();
  *partCount = kPartCount;
  for (uint32_t k = 0; k < kPartCount; ++k) lengths[k] = parts.bytes[k];
  return LP_OK;
}

extern "C" uint32_t GetGenParamToBuf6619(uint16_t* buffer, int32_t lengthBytes) {
  DebugTrace("GetGenParamToBuf6619 len = %d", lengthBytes);
  // A setter that a generator calls may generate again: that nested call does nothing.
  if (bGenerating != 0) return LP_OK;
  const GenerationFlag flag;
  if (Is990XChip(nchipID)) return GetGenParamToBuf990X(buffer, lengthBytes);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (m_nRefreshRateNum == 0) return LP_CANNOT_COMPUTE;
  if (lengthBytes < 0) return LP_CANNOT_COMPUTE;
  if (buffer != nullptr && (lengthBytes == 0 || lengthBytes > kMaxParamBufBytes)) {
    return LP_CANNOT_COMPUTE;
  }
  const BranchRow& branch = SelectBranch(nchipID);
  if (branch.canRun != nullptr && !branch.canRun()) return LP_CANNOT_COMPUTE;
  if (lengthBytes != 0) StepPacketCounter();
  return branch.run(buffer, lengthBytes);
}
