// Fuzzes the Set and Get exports of the timing and column interfaces as a host drives them: a
// chip and a stored image from the input, a load, then a bounded sequence of export calls. Each
// call must return one of the statuses its row allows (the library's named status codes unless
// the row narrows them); the sanitizers catch every access out of bounds.
//
// Input: byte 0 picks the chip (kChips), byte 1 the number of calls (at most kMaxCalls); then
// kCallBytes per call: the row of kSetterCalls, the flags (bit 0: one pointer argument is null,
// the one `b` picks; bit 1: the values of `a` and `b` pass as they are), `b` (u16) and `a` (u32),
// little endian; the rest is the image, of exactly that many bytes (at most kMaxImageBytes).
//
// To drive another export, append a row to kSetterCalls (never insert: the seeds name rows by
// their index) and its name to SETTER_CALLS in tools/gen_fuzz_seeds.py.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "platform/app_folder.h"

namespace {

// Every register chip and alias, the word chips, the 990X ids and ids of no group.
constexpr uint32_t kChips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 99, 128};
constexpr size_t kChipCount = sizeof kChips / sizeof kChips[0];

constexpr size_t kHeaderBytes = 2;
constexpr size_t kCallBytes = 8;
constexpr size_t kMaxCalls = 24;
constexpr size_t kMaxImageBytes = 65536;

// The caller's buffers as the headers give them.
constexpr size_t kChoiceListEntries = 100;
constexpr size_t kShiftClockListEntries = 248;
constexpr size_t kShiftClockList990XEntries = 504;
constexpr size_t kRangeEntries = 43;
constexpr size_t kMaxPointers = 7;

// Statuses as bit masks.
constexpr uint32_t Bit(uint32_t s) { return 1u << s; }
constexpr uint32_t kAnyStatus = Bit(LP_OK) | Bit(LP_NOT_FOR_CHIP) | Bit(LP_NOT_INITIALISED) |
                                Bit(LP_DIVIDER_ZERO) | Bit(LP_NOT_LOADED) | Bit(LP_OUT_OF_RANGE) |
                                Bit(LP_CANNOT_COMPUTE);
// A setter or getter of the 6619 chips that neither forwards nor computes.
constexpr uint32_t kPlain = Bit(LP_OK) | Bit(LP_NOT_LOADED) | Bit(LP_OUT_OF_RANGE);
// ... and one that hands over to a 990X twin, which may also answer that it is not initialised.
constexpr uint32_t kForwarding = kPlain | Bit(LP_NOT_INITIALISED) | Bit(LP_NOT_FOR_CHIP);

struct CallArgs {
  uint8_t flags;
  uint16_t b;
  uint32_t a;
  bool Null() const { return (flags & 1) != 0; }
  bool Raw() const { return (flags & 2) != 0; }
};

// Values at the edges of the ranges the setters test; raw: the words of `a` and `b`.
int32_t Value(const CallArgs& c, uint32_t k) {
  if (c.Raw()) {
    const uint32_t raw[] = {c.a, c.b, c.a >> 16, c.a ^ c.b};
    return static_cast<int32_t>(raw[k % 4]);
  }
  // clang-format off
  constexpr int32_t kValues[] = {
      -1,  0,   1,   2,   3,   4,   5,    6,    7,    8,     9,     10,    11,  12,
      15,  16,  17,  20,  21,  22,  24,   28,   29,   30,    31,    32,    33,  60,
      63,  64,  100, 101, 120, 128, 129,  240,  241,  255,   256,   2047,  2048, 4096,
      8191, 8192, 65535, 65536, std::numeric_limits<int32_t>::max(),
      std::numeric_limits<int32_t>::min()};
  // clang-format on
  return kValues[((c.a >> (8 * (k % 4))) & 0xFFu) % (sizeof kValues / sizeof kValues[0])];
}
uint32_t UValue(const CallArgs& c, uint32_t k) { return static_cast<uint32_t>(Value(c, k)); }

// A double: the values no range takes, or 0 .. 12500 in sixteenths; raw: the bits.
double Real(const CallArgs& c) {
  if (c.Raw()) {
    const uint64_t bits = (uint64_t{c.b} << 48) | (uint64_t{c.a} << 16) | c.b;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // clang-format off
  constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), -1.0, 0.0, 1e-300,
                                 1e300};
  // clang-format on
  const uint32_t k = c.a % 64;
  if (k < sizeof kSpecial / sizeof kSpecial[0]) return kSpecial[k];
  return static_cast<double>((c.a / 64) % 200000) / 16.0;
}

// Output k of a call with n pointer arguments, each of `entries` values, exactly sized so
// that a write past it is seen; null when the call passes a null and `b` picks this one.
template <class T>
class Outputs {
 public:
  explicit Outputs(const CallArgs& c, size_t n, size_t entries = 1)
      : c_(c), n_(n), data_(n * entries), entries_(entries) {}
  T* operator[](size_t k) {
    if (c_.Null() && c_.b % n_ == k) return nullptr;
    return data_.data() + k * entries_;
  }

 private:
  const CallArgs& c_;
  size_t n_;
  std::vector<T> data_;
  size_t entries_;
};
using Out32 = Outputs<uint32_t>;
using OutDouble = Outputs<double>;

// A rate the candidate table offers (high or start rate), or any rate.
uint32_t Rate(const CallArgs& c, bool start) {
  if (c.Raw()) return c.a;
  const uint32_t n = std::min<uint32_t>(lp::m_nRefreshRateNum, lp::kMaxRefreshCandidates);
  if (c.a % 4 != 0 || n == 0) return c.a % 20000;
  const lp::RefreshRatePara& r = lp::m_RefreshRateList[(c.a / 4) % n];
  return start ? r.nRefreshRateLo : r.nRefreshRateHi;
}

bool Is990XSelected() {
  const uint32_t chip = lp::nchipID;
  return chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32;
}

template <class Fn>
uint32_t CallList(const CallArgs& c, Fn fn) {
  Outputs<uint32_t> list(c, 3, kChoiceListEntries);
  return fn(list[0], list[1], list[2]);
}

uint32_t CallShiftClockList(const CallArgs& c) {
  std::vector<double> list(Is990XSelected() ? kShiftClockList990XEntries : kShiftClockListEntries);
  int32_t count = 0;
  const bool nullList = c.Null() && c.b % 2 == 0;
  const bool nullCount = c.Null() && c.b % 2 == 1;
  return GetShiftClockList6619(nullList ? nullptr : list.data(), nullCount ? nullptr : &count);
}

uint32_t CallRange(const CallArgs& c) {
  Out32 o(c, 2, kRangeEntries);
  return GetRange(o[0], o[1]);
}

// One row per export: how it is called and the statuses it may return.
struct SetterCall {
  const char* name;
  uint32_t (*run)(const CallArgs& c);
  uint32_t statuses;
};

// One getter of n uint32_t outputs.
// clang-format off
#define LP_GET1(fn) [](const CallArgs& c) { Out32 o(c, 1); return fn(o[0]); }
#define LP_GET3(fn) [](const CallArgs& c) { Out32 o(c, 3); return fn(o[0], o[1], o[2]); }
#define LP_GET4(fn) [](const CallArgs& c) { Out32 o(c, 4); return fn(o[0], o[1], o[2], o[3]); }
#define LP_GETD(fn) [](const CallArgs& c) { OutDouble o(c, 1); return fn(o[0]); }
// clang-format on
// One setter of n values.
#define LP_SET1(fn, T) [](const CallArgs& c) { return fn(static_cast<T>(Value(c, 0))); }
#define LP_SET3(fn)    [](const CallArgs& c) { return fn(UValue(c, 0), UValue(c, 1), UValue(c, 2)); }

// Append only: the seeds name rows by their index.
// clang-format off
const SetterCall kSetterCalls[] = {
    // Clocks, refresh choice and shift length.
    {"GetSystemClock6619", LP_GET1(GetSystemClock6619), kAnyStatus},
    {"SetSystemClock6619", LP_SET1(SetSystemClock6619, uint32_t), kAnyStatus},
    {"GetShiftClock6619", LP_GETD(GetShiftClock6619), kAnyStatus},
    {"GetShiftClockList6619", CallShiftClockList, kAnyStatus},
    {"SetShiftClock6619", [](const CallArgs& c) { return SetShiftClock6619(Real(c)); },
     kAnyStatus},
    {"GetClockPhase6619", LP_GET1(GetClockPhase6619), kAnyStatus},
    {"SetClockPhase6619", LP_SET1(SetClockPhase6619, int32_t), kAnyStatus},
    {"GetRefreshRateList6619", [](const CallArgs& c) { return CallList(c, GetRefreshRateList6619); },
     kAnyStatus},
    {"SetRefreshRate6619", [](const CallArgs& c) { return SetRefreshRate6619(Rate(c, false)); },
     kAnyStatus},
    {"GetHighBitsNumList", [](const CallArgs& c) { return CallList(c, GetHighBitsNumList); },
     kAnyStatus},
    {"SetHighBitsNum", LP_SET1(SetHighBitsNum, int32_t), kAnyStatus},
    {"GetStartRefreshRateList",
     [](const CallArgs& c) { return CallList(c, GetStartRefreshRateList); }, kAnyStatus},
    {"SetStartRefreshRate", [](const CallArgs& c) { return SetStartRefreshRate(Rate(c, true)); },
     kAnyStatus},
    {"GetShiftLen6619", LP_GET1(GetShiftLen6619), kAnyStatus},
    {"SetShiftLen6619", LP_SET1(SetShiftLen6619, uint32_t), kAnyStatus},
    // Field frequency, brightness, gamma start and maximum, derived queries.
    {"GetFieldFrequence6619", LP_GET1(GetFieldFrequence6619), kAnyStatus},
    {"SetFieldFrequence6619", LP_SET1(SetFieldFrequence6619, int32_t), kAnyStatus},
    {"GetBrightness6619", LP_GET1(GetBrightness6619), kAnyStatus},
    {"SetBrightness6619", LP_SET1(SetBrightness6619, uint32_t), kAnyStatus},
    {"GetVersion6619", LP_GET1(GetVersion6619), kAnyStatus},
    {"GetGammaStart6619", LP_GET1(GetGammaStart6619), kAnyStatus},
    {"SetGammaStart6619", LP_SET1(SetGammaStart6619, int32_t), kAnyStatus},
    {"GetGammaStartDefault6619", LP_GET1(GetGammaStartDefault6619), kAnyStatus},
    {"GetGammaMax6619", LP_GET1(GetGammaMax6619), kAnyStatus},
    {"GetContrastness6619", LP_GET1(GetContrastness6619), kAnyStatus},
    {"GetBrightUtilization6619", LP_GET1(GetBrightUtilization6619), kAnyStatus},
    // Scan count, row-decoder type, total line and row mode.
    {"SetScanNum6619", LP_SET1(SetScanNum6619, uint32_t), kAnyStatus},
    {"GetScanNum6619", LP_GET1(GetScanNum6619), kAnyStatus},
    {"Set9739Mode", LP_SET1(Set9739Mode, uint32_t), kAnyStatus},
    {"Get9739Mode", LP_GET1(Get9739Mode), kAnyStatus},
    {"SetTotalLine", LP_SET1(SetTotalLine, uint32_t), kAnyStatus},
    {"GetTotalLine", LP_GET1(GetTotalLine), kAnyStatus},
    {"SetRowMode", LP_SET1(SetRowMode, uint32_t), kAnyStatus},
    {"GetRowMode", LP_GET1(GetRowMode), kAnyStatus},
    // OE levels, minimum pulse, deltaK, decode mode and level enable.
    {"SetOEHiLevel", LP_SET1(SetOEHiLevel, uint32_t), kAnyStatus},
    {"GetOEHiLevel", LP_GET1(GetOEHiLevel), kAnyStatus},
    {"SetOELoLevel", LP_SET1(SetOELoLevel, uint32_t), kAnyStatus},
    {"GetOELoLevel", LP_GET1(GetOELoLevel), kAnyStatus},
    {"SetMinPulse", LP_SET1(SetMinPulse, int32_t), kAnyStatus},
    {"GetMinPulse", LP_GET1(GetMinPulse), kAnyStatus},
    {"SetDeltaK", [](const CallArgs& c) { return SetDeltaK(Real(c)); }, kAnyStatus},
    {"GetDeltaK", LP_GETD(GetDeltaK), kAnyStatus},
    {"SetDecodeMode", LP_SET1(SetDecodeMode, int32_t), kAnyStatus},
    {"GetDecodeMode", LP_GET1(GetDecodeMode), kAnyStatus},
    {"SetLevelEnable", LP_SET1(SetLevelEnable, int32_t), kAnyStatus},
    {"GetLevelEnable", LP_GET1(GetLevelEnable), kAnyStatus},
    // Row drivers, line decoder, start colour and start scan.
    {"SetRowBankingMode", LP_SET3(SetRowBankingMode), kAnyStatus},
    {"GetRowBankingMode", LP_GET3(GetRowBankingMode), kAnyStatus},
    {"SetRowPullVoltage", LP_SET3(SetRowPullVoltage), kAnyStatus},
    {"GetRowPullVoltage", LP_GET3(GetRowPullVoltage), kAnyStatus},
    {"SetRowBankVoltage", LP_SET3(SetRowBankVoltage), kAnyStatus},
    {"GetRowBankVoltage", LP_GET3(GetRowBankVoltage), kAnyStatus},
    {"SetRowPullVoltageCut", LP_SET3(SetRowPullVoltageCut), kAnyStatus},
    {"GetRowPullVoltageCut", LP_GET3(GetRowPullVoltageCut), kAnyStatus},
    {"SetLineDecoderPara",
     [](const CallArgs& c) {
       return SetLineDecoderPara(Value(c, 0), UValue(c, 1), Value(c, 2), UValue(c, 3));
     },
     kAnyStatus},
    {"GetLineDecoderPara", LP_GET4(GetLineDecoderPara), kAnyStatus},
    {"SetStartColor",
     [](const CallArgs& c) {
       return SetStartColor(UValue(c, 0), UValue(c, 1), UValue(c, 2), Value(c, 3));
     },
     kAnyStatus},
    {"GetStartColor", LP_GET4(GetStartColor), kAnyStatus},
    {"SetStartScan",
     [](const CallArgs& c) {
       return SetStartScan(Value(c, 0), Value(c, 1), Value(c, 2), Value(c, 3));
     },
     kAnyStatus},
    {"GetStartScan", LP_GET4(GetStartScan), kAnyStatus},
    // Column and row line timings.
    {"SetColBankingTime", LP_SET1(SetColBankingTime, int32_t), kAnyStatus},
    {"GetColBankingTime", LP_GET1(GetColBankingTime), kAnyStatus},
    {"SetColBankingWaitingTime", LP_SET1(SetColBankingWaitingTime, int32_t), kAnyStatus},
    {"GetColBankingWaitingTime", LP_GET1(GetColBankingWaitingTime), kAnyStatus},
    {"SetColReleaseTime", LP_SET1(SetColReleaseTime, int32_t), kAnyStatus},
    {"GetColReleaseTime", LP_GET1(GetColReleaseTime), kAnyStatus},
    {"SetRowDownTime", LP_SET1(SetRowDownTime, int32_t), kAnyStatus},
    {"GetRowDownTime", LP_GET1(GetRowDownTime), kAnyStatus},
    {"GetOEEndTime", LP_GET1(GetOEEndTime), kAnyStatus},
    // Column blanking mode and flags, add-bright mode.
    {"SetColBlankingStatus6619", LP_SET1(SetColBlankingStatus6619, int32_t),
     Bit(LP_OK) | Bit(LP_NOT_LOADED) | Bit(LP_CANNOT_COMPUTE)},
    {"GetColBlankingStatus6619", LP_GET1(GetColBlankingStatus6619), kPlain},
    {"SetColBlankingStatusNew", LP_SET3(SetColBlankingStatusNew), kPlain},
    {"GetColBlankingStatusNew", LP_GET3(GetColBlankingStatusNew), kPlain},
    {"Set9931AddBrightMode", LP_SET1(Set9931AddBrightMode, uint32_t),
     kPlain | Bit(LP_NOT_FOR_CHIP)},
    {"Get9931AddBrightMode", LP_GET1(Get9931AddBrightMode), kPlain},
    // Quom mode, New16to16, 65535 alignment and default deltaK.
    {"SetQuomMode", LP_SET1(SetQuomMode, int32_t), kForwarding},
    {"GetQuomMode", LP_GET1(GetQuomMode), kForwarding},
    {"SetNew16to16", LP_SET1(SetNew16to16, uint32_t), kPlain},
    {"GetNew16to16", LP_GET1(GetNew16to16), kPlain},
    {"GetDefaultDeltaK9929", LP_GETD(GetDefaultDeltaK9929), kForwarding},
    {"Set65535Align", LP_SET1(Set65535Align, int32_t), kForwarding},
    {"Get65535Align", LP_GET1(Get65535Align), kForwarding},
    {"Set16to16Mode", LP_SET1(Set16to16Mode, int32_t), kAnyStatus},
    {"Get16to16Mode", LP_GET1(Get16to16Mode), kAnyStatus},
    // Gamma parameters.
    {"SetGammaPara", [](const CallArgs& c) { return SetGammaPara(Real(c) / 1000.0); },
     kAnyStatus},
    {"GetGammaPara", LP_GETD(GetGammaPara), kAnyStatus},
    {"SetGammaStep6619", LP_SET1(SetGammaStep6619, int32_t), kAnyStatus},
    {"GetGammaStep6619", LP_GET1(GetGammaStep6619), kAnyStatus},
    {"SetBrightBF", LP_SET1(SetBrightBF, int32_t), kAnyStatus},
    {"GetBrightBF", LP_GET1(GetBrightBF), kAnyStatus},
    {"SetBrightBFNew", LP_SET3(SetBrightBFNew), kAnyStatus},
    {"GetBrightBFNew", LP_GET3(GetBrightBFNew), kAnyStatus},
    {"SetGammaMode6619", LP_SET1(SetGammaMode6619, uint32_t), kAnyStatus},
    {"GetGammaMode6619", LP_GET1(GetGammaMode6619), kAnyStatus},
    {"SetCustomGammaFlag", LP_SET1(SetCustomGammaFlag, uint32_t), kAnyStatus},
    {"GetCustomGammaFlag", LP_GET1(GetCustomGammaFlag), kAnyStatus},
    {"GetDefaultGammaPara",
     [](const CallArgs& c) { Out32 o(c, 2); return GetDefaultGammaPara(o[0], o[1]); },
     kAnyStatus},
    // IP version, little-error mode, gamma bits and the exports forwarded to the 990X family.
    {"SetIPVersion",
     [](const CallArgs& c) { Out32 o(c, 1); return SetIPVersion(UValue(c, 0), o[0]); },
     kAnyStatus},
    {"GetIPVersion", LP_GET1(GetIPVersion), kAnyStatus},
    {"SetGammaBits", LP_SET1(SetGammaBits, int32_t), kAnyStatus},
    {"GetGammaBits", LP_GET1(GetGammaBits), kAnyStatus},
    {"SetLittleErrorMode", LP_SET1(SetLittleErrorMode, uint32_t), kAnyStatus},
    {"GetLittleErrorMode", LP_GET1(GetLittleErrorMode), kAnyStatus},
    {"SetDoubleClk", LP_SET1(SetDoubleClk, uint32_t), kAnyStatus},
    {"GetDoubleClk", LP_GET1(GetDoubleClk), kAnyStatus},
    {"SetCorrection", LP_SET1(SetCorrection, uint32_t), kAnyStatus},
    {"GetCorrection", LP_GET1(GetCorrection), kAnyStatus},
    {"SetICNumPerLine", LP_SET1(SetICNumPerLine, uint32_t), kAnyStatus},
    {"GetICNumPerLine", LP_GET1(GetICNumPerLine), kAnyStatus},
    // Colour gain getter and range query.
    {"GetError",
     [](const CallArgs& c) {
       OutDouble o(c, 4);
       return GetError(UValue(c, 0), o[0], o[1], o[2], o[3]);
     },
     kAnyStatus},
    {"GetRange", CallRange, kAnyStatus},
    // Field-map VC and VR tables.
    {"Set9832VC",
     [](const CallArgs& c) {
       return Set9832VC(UValue(c, 0), UValue(c, 1), UValue(c, 2), UValue(c, 3));
     },
     kAnyStatus},
    {"Get9832VC",
     [](const CallArgs& c) { Out32 o(c, 3); return Get9832VC(UValue(c, 0), o[0], o[1], o[2]); },
     kAnyStatus},
    {"Set9832VR",
     [](const CallArgs& c) {
       return Set9832VR(Value(c, 0), UValue(c, 1), UValue(c, 2), UValue(c, 3));
     },
     kAnyStatus},
    {"Get9832VR",
     [](const CallArgs& c) { Out32 o(c, 3); return Get9832VR(Value(c, 0), o[0], o[1], o[2]); },
     kAnyStatus},
    // Row-section settings.
    {"Set9936BSVBL",
     [](const CallArgs& c) {
       return Set9936BSVBL(UValue(c, 0), UValue(c, 1), UValue(c, 2), UValue(c, 3));
     },
     kAnyStatus},
    {"Get9936BSVBL", LP_GET4(Get9936BSVBL), kAnyStatus},
    {"SetRowOEPara", LP_SET3(SetRowOEPara), kAnyStatus},
    {"GetRowOEPara", LP_GET3(GetRowOEPara), kAnyStatus},
    {"SetIPCamPara",
     [](const CallArgs& c) {
       return SetIPCamPara(UValue(c, 0), UValue(c, 1), UValue(c, 2), UValue(c, 3),
                           UValue(c, 0) ^ UValue(c, 1), UValue(c, 2) + 1, UValue(c, 3) % 6);
     },
     kAnyStatus},
    {"GetIPCamPara",
     [](const CallArgs& c) {
       Out32 o(c, kMaxPointers);
       return GetIPCamPara(o[0], o[1], o[2], o[3], o[4], o[5], o[6]);
     },
     kAnyStatus},
    // Colour gains, drive currents and row timing.
    {"SetError",
     [](const CallArgs& c) {
       return SetError(c.b, UValue(c, 0), Real(c), Value(c, 2) / 4.0, Value(c, 3) / 8.0,
                       static_cast<double>(Value(c, 1)));
     },
     kAnyStatus},
    {"GetDefaultRowPhase9929", LP_GET1(GetDefaultRowPhase9929), kPlain},
    {"SetRowPhase", LP_SET1(SetRowPhase, uint32_t), kPlain},
    {"GetRowPhase", LP_GET1(GetRowPhase), kPlain},
    {"SetRowDutyRation", LP_SET1(SetRowDutyRation, uint32_t), kPlain | Bit(LP_CANNOT_COMPUTE)},
    {"GetRowDutyRation",
     [](const CallArgs& c) {
       OutDouble ratios(c, 2, 7);
       Out32 step(c, 2);
       return GetRowDutyRation(ratios[0], step[1]);
     },
     kPlain | Bit(LP_CANNOT_COMPUTE)},
    {"SetRowOEDelay", LP_SET1(SetRowOEDelay, uint32_t), kPlain},
    {"GetRowOEDelay", LP_GET1(GetRowOEDelay), kPlain},
    {"SetRowDurbel", LP_SET1(SetRowDurbel, uint32_t),
     kPlain | Bit(LP_NOT_FOR_CHIP) | Bit(LP_CANNOT_COMPUTE)},
    {"GetRowDurbel", LP_GET1(GetRowDurbel),
     kPlain | Bit(LP_NOT_FOR_CHIP) | Bit(LP_CANNOT_COMPUTE)},
    {"GetRowReverseFlag", LP_GET1(GetRowReverseFlag), kPlain},
    {"SetCurrent6619", LP_SET3(SetCurrent6619), kAnyStatus},
    {"GetCurrent6619", LP_GET3(GetCurrent6619), kAnyStatus},
    {"GetCurrentMA",
     [](const CallArgs& c) { OutDouble o(c, 3); return GetCurrentMA(o[0], o[1], o[2]); },
     kAnyStatus},
};
// clang-format on
constexpr size_t kCallCount = sizeof kSetterCalls / sizeof kSetterCalls[0];

#undef LP_GET1
#undef LP_GET3
#undef LP_GET4
#undef LP_GETD
#undef LP_SET1
#undef LP_SET3

// Generations and file readers use an empty temporary application folder, made once.
std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-setters-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
}

// Every input starts from the images, flags and section bases the library has when loaded.
void ResetState() {
  std::memset(lp::usMain, 0, sizeof lp::usMain);
  std::memset(lp::usMainBak, 0, sizeof lp::usMainBak);
  std::memset(lp::ulMainWords, 0, sizeof lp::ulMainWords);
  lp::bLoad = 0;
  lp::bIniDLL = 0;
  lp::bUnchangedSinceLoad = 0;
  lp::bLongBufLoaded = 0;
  lp::m_nRefreshRateNum = 0;
  lp::m_nDefaultIndex = 0;
  lp::IPREGADDR = 4;
  lp::SCANPRGADDR = 68;
  lp::STREAMADDR = 103;
  lp::ICREGADDR = 126;
  lp::BLACKADDR = 262;
  lp::ZQ9737ADDR = 198;
  lp::FLEXOEADDR = 308;
  lp::SCANADDR = 225;
}

[[noreturn]] void Fail(size_t k, const SetterCall& call, uint32_t status) {
  std::fprintf(stderr, "call %zu (%s) returned %u, outside its statuses\n", k, call.name, status);
  std::abort();
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (uint32_t{U16(p + 2)} << 16); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  UseTemporaryAppFolder();
  ResetState();
  const size_t calls = std::min<size_t>(data[1], kMaxCalls);
  size_t pos = kHeaderBytes;
  std::vector<CallArgs> sequence;
  std::vector<uint8_t> rows;
  for (size_t k = 0; k < calls && pos + kCallBytes <= size; ++k, pos += kCallBytes) {
    rows.push_back(data[pos]);
    sequence.push_back({data[pos + 1], U16(data + pos + 2), U32(data + pos + 4)});
  }
  // Exactly the image bytes, so that a read past the host's buffer is seen.
  const std::vector<uint8_t> image(data + pos, data + std::min(size, pos + kMaxImageBytes));

  iniDLL6619(kChips[data[0] % kChipCount]);
  if (!image.empty()) loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size()));

  for (size_t k = 0; k < sequence.size(); ++k) {
    const SetterCall& call = kSetterCalls[rows[k] % kCallCount];
    const uint32_t status = call.run(sequence[k]);
    if (status >= 32 || (call.statuses & Bit(status)) == 0) Fail(k, call, status);
  }
  return 0;
}
