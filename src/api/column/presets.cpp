// Presets: named sets of blanking and analog settings kept in the optional profile file
// "preset.ini" of the application folder, applied through the ordinary setters; the chosen
// number is kept in image word 985.
#include <cstdint>
#include <cstdio>
#include <string>

#include "api/timing/black_block.h"
#include "core/image.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/timing.h"
#include "params/timing.h"
#include "platform/profile_file.h"
#include "timingplan/blanking_solver.h"

namespace lp {
namespace {

constexpr char kPresetFile[] = "preset.ini";
constexpr int64_t kPresetWord = 985;

// Chips that keep the number but take no preset.
constexpr uint32_t kNoPresetChips[] = {7, 8, 9, 11, 12, 17, 20, 22, 24, 28, 30, 31, 33, 36};

// The column blanking status and its default.
constexpr char kStatusKey[] = "LieXiaoYingMoShi";
constexpr int32_t kStatusDefault = 2;

// The eight timing values t0..t7 and their defaults.
struct TimingKey {
  const char* key;
  int32_t fallback;
};
constexpr TimingKey kTimingKeys[8] = {
    {"KaiLieShangLa0", 31},    {"KaiLieShangLa1", 10},   {"XiaoDianLiangHang", 11},
    {"XiaoSuoYouHang", 20},    {"GuanHangXiaoYing", 13}, {"KaiLieShangLa2", 15},
    {"LieShangLaFangKai", 15}, {"KaiHang", 9},
};

// A per-colour setting: its keys (red, green, blue), read back and written through its
// getter and setter. A key's -1 (also its default) keeps that colour's current value.
using TripleGetter = uint32_t (*)(uint32_t*, uint32_t*, uint32_t*);
using TripleSetter = uint32_t (*)(uint32_t, uint32_t, uint32_t);
struct ColourGroup {
  const char* keys[3];
  TripleGetter get;
  TripleSetter set;
};
// clang-format off
constexpr ColourGroup kColourGroups[] = {
    {{"LieXiaoYingShangLaDianR", "LieXiaoYingShangLaDianG", "LieXiaoYingShangLaDianB"}, GetMCup,
     SetMCup},
    {{"LieXiaoYingDianYaR", "LieXiaoYingDianYaG", "LieXiaoYingDianYaB"}, GetBlSel, SetBlSel},
    {{"LieXiaoYingQuDongR", "LieXiaoYingQuDongG", "LieXiaoYingQuDongB"}, GetIges, SetIges},
    {{"ShutR", "ShutG", "ShutB"}, GetShut, SetShut},
    {{"HangXiaoYingMoShiR", "HangXiaoYingMoShiG", "HangXiaoYingMoShiB"}, GetRowBankingMode,
     SetRowBankingMode},
    {{"HangXiaoYingDianYaR", "HangXiaoYingDianYaG", "HangXiaoYingDianYaB"}, GetRowBankVoltage,
     SetRowBankVoltage},
    {{"HangXiaLaDianYaDianR", "HangXiaLaDianYaDianG", "HangXiaLaDianYaDianB"}, GetRowPullVoltage,
     SetRowPullVoltage},
    {{"HangXiaLaDianYaQianWeiDianR", "HangXiaLaDianYaQianWeiDianG",
      "HangXiaLaDianYaQianWeiDianB"},
     GetRowPullVoltageCut, SetRowPullVoltageCut},
    {{"HengLiuYuZhiDianYaR", "HengLiuYuZhiDianYaG", "HengLiuYuZhiDianYaB"}, GetSelVds, SetSelVds},
};
// clang-format on
constexpr int32_t kKeepCurrent = -1;

// Where the blanking block keeps t0..t7: each listed offset o holds ti at BLACKADDR + o + i.
bool IsChip4Or10() { return nchipID == 4 || nchipID == 10; }
bool HasOneTimingCopy() {
  return nchipID == 5 || nchipID == 6 || nchipID == 13 || (IsChip4Or10() && m_nVersionID == 8);
}
bool IsRowType2() { return m_n9739Mode == 2; }
bool IsRowType10Or11() { return m_n9739Mode == 10 || m_n9739Mode == 11; }
bool AnyRowType() { return true; }

struct TimingRow {
  bool (*chip)();
  bool (*rowType)();
  int32_t offsets[3];
  int32_t copies;
};
// Tested from the top; chips without a row take no timing values.
constexpr TimingRow kTimingRows[] = {
    {HasOneTimingCopy, AnyRowType, {4}, 1},
    {IsChip4Or10, IsRowType2, {4, 25, 46}, 3},
    {IsChip4Or10, IsRowType10Or11, {4, 33, 62}, 3},
    {IsChip4Or10, AnyRowType, {4, 20}, 2},
};

const TimingRow* FindTimingRow() {
  for (const TimingRow& row : kTimingRows) {
    if (row.chip() && row.rowType()) return &row;
  }
  return nullptr;
}

bool TakesPreset(uint32_t n) {
  for (uint32_t id : kNoPresetChips) {
    if (nchipID == id) return false;
  }
  return n != 0 && static_cast<int32_t>(n) < 6;
}

// The timing values, each raised to the OE floor (twice the sum of the OE levels) and written
// into bits 3..15 of its words; a file value wider than the field is cut to its 13 bits.
void ApplyTimingValues(const std::string& file, const std::string& section) {
  const int64_t floor = 2 * (int64_t{m_nOEHiLevel} + m_nOELoLevel);
  const TimingRow* row = FindTimingRow();
  for (int32_t i = 0; i < 8; ++i) {
    int64_t t =
        platform::ProfileInt(file, section.c_str(), kTimingKeys[i].key, kTimingKeys[i].fallback);
    if (t < floor) t = floor;
    if (row == nullptr) continue;
    const uint32_t field = static_cast<uint32_t>(t) & 0x1FFFu;
    for (int32_t c = 0; c < row->copies; ++c) blackrow::WriteBlackCount(row->offsets[c] + i, field);
  }
}

void ApplyColourGroups(const std::string& file, const std::string& section) {
  for (const ColourGroup& group : kColourGroups) {
    int32_t wanted[3];
    for (int32_t k = 0; k < 3; ++k) {
      wanted[k] = platform::ProfileInt(file, section.c_str(), group.keys[k], kKeepCurrent);
    }
    uint32_t now[3] = {0, 0, 0};
    group.get(&now[0], &now[1], &now[2]);
    uint32_t v[3];
    for (int32_t k = 0; k < 3; ++k) {
      v[k] = wanted[k] == kKeepCurrent ? now[k] : static_cast<uint32_t>(wanted[k]);
    }
    group.set(v[0], v[1], v[2]);
  }
}

void ApplyPreset(uint32_t n) {
  char section[24];
  // n - 1 in 64 bits, named as its low 32 bits: the lowest n names the highest section.
  const int64_t previous = int64_t{static_cast<int32_t>(n)} - 1;
  std::snprintf(section, sizeof section, "preset%d", static_cast<int32_t>(previous));
  const std::string file = m_strAppFolder + kPresetFile;
  SetColBlankingStatus6619(platform::ProfileInt(file, section, kStatusKey, kStatusDefault));
  ApplyTimingValues(file, section);
  ApplyColourGroups(file, section);
  // The line-time getters read their values back into the timing state before the solve.
  uint32_t discarded = 0;
  GetColBankingTime(&discarded);
  GetRowDownTime(&discarded);
  GetColReleaseTime(&discarded);
  GetColBankingWaitingTime(&discarded);
  calcBlack();
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetPreSet9929(uint64_t /*reserved*/, uint32_t n) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (m_n9739Mode == 9) return LP_OK;
  if (TakesPreset(n)) ApplyPreset(n);
  if (n != MainWord(kPresetWord)) bUnchangedSinceLoad = 0;
  SetMainWord(kPresetWord, static_cast<uint16_t>(n));
  return LP_OK;
}

extern "C" uint32_t GetPreSet9929(uint32_t* n) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (n == nullptr) return LP_OUT_OF_RANGE;
  *n = MainWord(kPresetWord);
  return LP_OK;
}

extern "C" uint32_t GetPreSetList9929(char* buffer, uint32_t size, uint32_t* length) {
  if (length == nullptr) return LP_OUT_OF_RANGE;
  const uint32_t count = platform::ProfileSectionNames(buffer, size, m_strAppFolder + kPresetFile);
  for (uint32_t i = 0; i < count; ++i) {
    if (buffer[i] == '\0') buffer[i] = '$';
  }
  *length = count;
  return LP_OK;
}
