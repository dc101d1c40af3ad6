// Fuzzes the public interface as a host drives it: the chip and a register image from the
// input, then a sequence of export calls decoded from it, the hand-back, a reload and a second
// hand-back. It checks that a call that fails leaves the image, the image as loaded and the
// image-unchanged flag as they were, that after one reload the handed-back image reloads
// unchanged, and (through its application folder) that no file access blocks.
//
// Input: byte 0 picks the chip (kChips), bytes 1..2 the image length in bytes (little endian;
// 0 gives 32768), byte 3 the number of calls (at most kMaxCalls); then kCallBytes per call:
// the call (a row of kCalls: its low 8 bits in the first byte, the higher bits in bits 2..7 of
// the flags byte that follows) and its argument bytes; the rest is the image, padded with zeros
// up to its length.
//
// To drive a new export, append a row to kCalls (never insert: the seeds name rows by their
// index) and its name to CALLS in tools/gen_fuzz_seeds.py.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "params/column.h"
#include "params/timing.h"
#include "calibration/cali_stream_9904.h"
#include "chip/chip_select.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "platform/app_folder.h"

namespace {

// Every register chip and alias, the word chips, the 990X ids and ids of no group.
constexpr uint32_t kChips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 99, 128};
constexpr size_t kChipCount = sizeof kChips / sizeof kChips[0];

constexpr size_t kHeaderBytes = 4;
constexpr size_t kCallBytes = 8;
constexpr size_t kMaxCalls = 24;
constexpr int32_t kDefaultLength = 32768;
constexpr size_t kBufferWords = 65536 / 2 + 8;  // the largest buffer any export fills, and some
// The caller's buffers as the headers give them: the refresh-choice lists, the shift-clock
// list, the 990X duty-ratio list, and the longest 990X image in bytes.
constexpr size_t kChoiceListEntries = 100;
constexpr size_t kShiftClockListEntries = 248;
constexpr size_t kShiftClockList990XEntries = 504;
constexpr size_t kDutyRatioEntries = 254;
constexpr size_t kDutyRatios6619 = 7;
constexpr int32_t kMaxImage990XBytes = 16384;

// The arguments of one call: flags bit 0 passes null pointers, bit 1 passes `a` unchanged
// as a length or index (else it is brought near the valid range); bits 2..7 belong to the row.
struct CallArgs {
  uint8_t flags;
  uint16_t b;
  uint32_t a;
  bool Null() const { return (flags & 1) != 0; }
  bool Raw() const { return (flags & 2) != 0; }
};

// What the calls share: the input image, its length, and scratch buffers for the outputs.
struct Session {
  std::vector<uint8_t> image;
  int32_t length = 0;
  std::vector<uint16_t> out = std::vector<uint16_t>(kBufferWords);
};

Session g_session;

// Generations write their dumps into a temporary application folder, made once for the run.
// It is hostile: FIFOs and a device stand under names the library reads and writes, so a file
// access that could block hangs the run at once.
std::string g_folder;

template <class T>
T* Ptr(const CallArgs& c, T* p) {
  return c.Null() ? nullptr : p;
}

// A byte length: as given, or one of the lengths the exports treat differently.
int32_t Length(const CallArgs& c) {
  if (c.Raw()) return static_cast<int32_t>(c.a);
  constexpr int32_t kLengths[] = {0, 1, 2, 4095, 4096, 8192, 16384, 32768, 32769, 65536, -2};
  return kLengths[c.a % (sizeof kLengths / sizeof kLengths[0])];
}

int32_t Index(const CallArgs& c) {
  return c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 2100) - 8;
}

const char* RegName(const CallArgs& c) {
  static const char* const kNames[] = {"", "GCLK_SEL", "DUMMY_REG", "x"};
  return c.Null() ? nullptr : kNames[c.a % (sizeof kNames / sizeof kNames[0])];
}

uint32_t* Out32(size_t k) { return reinterpret_cast<uint32_t*>(g_session.out.data()) + k; }
double* OutDouble(size_t k) { return reinterpret_cast<double*>(g_session.out.data()) + k; }

uint32_t CallHandBack(const CallArgs& c) {
  return getConfigBuffer6619(Ptr(c, g_session.out.data()), Length(c));
}

uint32_t CallLoadInput(const CallArgs& c) {
  return loadConfigBuffer6619(
      Ptr(c, g_session.image.data()),
      c.Raw() ? std::min<int32_t>(static_cast<int32_t>(c.a), g_session.length) : g_session.length);
}

// Loads what the hand-back gives (the host storing the image and loading it again).
uint32_t CallLoadHandBack(const CallArgs&) {
  static std::vector<uint16_t> words(kBufferWords);
  std::fill(words.begin(), words.end(), 0);
  if (getConfigBuffer6619(words.data(), g_session.length) != LP_OK) return LP_OK;
  return loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), g_session.length);
}

// One of a call's pointer arguments, null when the call passes nulls and `b` picks it.
template <class T>
T* PtrOf(const CallArgs& c, uint32_t k, uint32_t n, T* p) {
  return c.Null() && c.b % n == k ? nullptr : p;
}

// A value in lo - 1 .. hi + 1, or `a` as given.
uint32_t Near(const CallArgs& c, int64_t lo, int64_t hi) {
  if (c.Raw()) return c.a;
  return static_cast<uint32_t>(lo - 1 + static_cast<int64_t>(c.a % static_cast<uint64_t>(hi - lo + 3)));
}

// Argument k (0..2) of a call taking several values: the edges of the current, code, level
// and resistance ranges, or the words of `a` and `b` as given.
int32_t Level(const CallArgs& c, uint32_t k) {
  if (c.Raw()) {
    const uint32_t raw[] = {c.a, c.b, c.a >> 16};
    return static_cast<int32_t>(raw[k % 3]);
  }
  constexpr int32_t kLevels[] = {-1, 0,  1,  2,   3,   4,   7,   8,    15,   16,    20,   31,
                                 32, 63, 64, 100, 101, 254, 255, 256, 1023, 1024, 65535, 65536};
  return kLevels[((c.a >> (8 * k)) & 0xFF) % (sizeof kLevels / sizeof kLevels[0])];
}

// A rate the candidate table offers (high or start rate), or any rate.
uint32_t Rate(const CallArgs& c, bool start) {
  if (c.Raw()) return c.a;
  const uint32_t n = std::min<uint32_t>(lp::m_nRefreshRateNum, lp::kMaxRefreshCandidates);
  if (c.a % 4 != 0 || n == 0) return c.a % 20000;
  const lp::RefreshRatePara& r = lp::m_RefreshRateList[(c.a / 4) % n];
  return start ? r.nRefreshRateLo : r.nRefreshRateHi;
}

// A clock in MHz: the values no divider fits, or 0 .. 250 MHz in sixteenths; raw: the bits.
double Clock(const CallArgs& c) {
  if (c.Raw()) {
    const uint64_t bits = (uint64_t{c.b} << 48) | (uint64_t{c.a} << 16) | c.b;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), -1.0, 0.0, 1e-300,
                                 1e300};
  const uint32_t k = c.a % 64;
  if (k < sizeof kSpecial / sizeof kSpecial[0]) return kSpecial[k];
  return static_cast<double>((c.a / 64) % 4000) / 16.0;
}

// A list export's three outputs: the list of its documented size, the current value and the
// count; exactly sized, so that a write past the list is seen.
template <class Fn>
uint32_t CallList(const CallArgs& c, Fn fn) {
  std::vector<uint32_t> list(kChoiceListEntries);
  return fn(PtrOf(c, 0, 3, list.data()), PtrOf(c, 1, 3, Out32(0)), PtrOf(c, 2, 3, Out32(1)));
}

bool Is990XSelected() {
  const uint32_t chip = lp::nchipID;
  return chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32;
}

uint32_t CallShiftClockList(const CallArgs& c) {
  // A 990X chip hands over to its own list, which holds up to 504 clocks.
  std::vector<double> list(Is990XSelected() ? kShiftClockList990XEntries : kShiftClockListEntries);
  return GetShiftClockList6619(PtrOf(c, 0, 2, list.data()),
                               PtrOf(c, 1, 2, reinterpret_cast<int32_t*>(Out32(0))));
}

// A 9961 pad-table length: mostly the IC count in force, or any count.
uint32_t PadCount(const CallArgs& c) {
  if (c.Raw()) return c.a;
  return c.a % 4 != 0 ? lp::m_nICNum9961 : c.a % 40;
}

// Exactly the entries the count names (one when the count is beyond any IC count).
size_t PadBufferEntries(uint32_t count) { return count == 0 || count > 256 ? 1 : count; }

uint32_t CallDutyRatios(const CallArgs& c) {
  std::vector<double> list(kDutyRatioEntries);
  return GetDutyRation990X(PtrOf(c, 0, 2, list.data()), PtrOf(c, 1, 2, Out32(0)));
}

// A 990X image length: as given, or one of the lengths the family treats differently.
int32_t Length990X(const CallArgs& c) {
  if (c.Raw()) return static_cast<int32_t>(c.a);
  constexpr int32_t kLengths[] = {0, 1, 2, 3, 4096, 8191, 16383, 16384, 16385, -2};
  return kLengths[c.a % (sizeof kLengths / sizeof kLengths[0])];
}

// The caller's buffer for a 990X length: exactly the bytes the length names (at least one,
// at most one past the largest length the family takes).
size_t Buffer990XBytes(int32_t length) {
  return static_cast<size_t>(std::clamp<int32_t>(length, 1, kMaxImage990XBytes + 1));
}

// Loads the input image through the 990X family, from a buffer of exactly its length; flag
// bit 2 puts it at an odd address (the family reads it bytewise).
uint32_t CallLoad990X(const CallArgs& c) {
  const int32_t length = Length990X(c);
  const size_t bytes = Buffer990XBytes(length);
  const size_t shift = (c.flags & 4) != 0 ? 1 : 0;
  std::vector<uint8_t> buffer(bytes + shift);
  std::memcpy(buffer.data() + shift, g_session.image.data(),
              std::min(bytes, g_session.image.size()));
  const uint8_t* start = Ptr(c, buffer.data() + shift);
  return loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(start), length);
}

uint32_t CallHandBack990X(const CallArgs& c) {
  const int32_t length = Length990X(c);
  std::vector<uint16_t> buffer((Buffer990XBytes(length) + 1) / 2);
  return getConfigBuffer990X(Ptr(c, buffer.data()), length);
}

int32_t Index990X(const CallArgs& c) {
  return c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 2060) - 6;
}

uint32_t CallIniDLL990X(const CallArgs& c) {
  constexpr uint32_t kIds[] = {14, 15, 16, 26, 32, 34, 35, 38, 0, 99};
  return iniDLL990X(c.Raw() ? c.a : kIds[c.a % (sizeof kIds / sizeof kIds[0])]);
}

const char* RegName990X(const char* const* names, size_t count, const CallArgs& c) {
  return c.Null() ? nullptr : names[c.a % count];
}

const char* Reg15Name(const CallArgs& c) {
  static const char* const kNames[] = {"", "EP_OE", "N0_INI", "N1_INI_MAX", "n0_ini", "x"};
  return RegName990X(kNames, sizeof kNames / sizeof kNames[0], c);
}

// The folder paths a host may give the 990X family: the application folder, a folder that
// does not exist (with and without the separator), a path too long to convert and one with a
// character the current locale cannot convert. All lie in the application folder, so that
// no file is written elsewhere.
const wchar_t* FolderPath(const CallArgs& c) {
  static std::vector<std::wstring> paths;
  if (paths.empty()) {
    const std::wstring folder(g_folder.begin(), g_folder.end());
    paths = {folder + L"/", folder + L"/none", folder + L"/none/", folder + L"/" + std::wstring(1100, L'd'),
             folder + L"/\u00e9/"};
  }
  return c.Null() ? nullptr : paths[c.a % paths.size()].c_str();
}

// The file paths a host may give the path setters: a new file, a fifo (which the readers must
// not block on), a file in a folder that does not exist and a path too long to convert, all in
// the application folder.
const wchar_t* FilePath(const CallArgs& c) {
  static std::vector<std::wstring> paths;
  if (paths.empty()) {
    const std::wstring folder(g_folder.begin(), g_folder.end());
    paths = {folder + L"/scan.txt", folder + L"/test.dat", folder + L"/none/scan.txt",
             folder + L"/" + std::wstring(1100, L'f')};
  }
  return c.Null() ? nullptr : paths[c.a % paths.size()].c_str();
}

// A 3D parameter: automatic, the edges of the 0..63 field, or a value near a planned maximum.
uint32_t Value3D(const CallArgs& c) {
  if (c.Raw()) return c.a;
  constexpr uint32_t kValues[] = {0xFFFFFFFFu, 0, 1, 63, 64, 100, 4500, 5001, 0x80000000u};
  return kValues[c.a % (sizeof kValues / sizeof kValues[0])];
}

// A 9004 colour-correction value k: the edges of the step and gain ranges, 0, negatives,
// NaN and infinity, or raw bits.
float CCValue9004(const CallArgs& c, uint32_t k) {
  if (c.Raw()) {
    const uint32_t bits = c.a ^ (k * 0x9E3779B9u);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  constexpr float kValues[] = {0.0f,  -1.0f, 0.049f, 0.05f, 0.15f, 0.4f,  0.5f,
                               0.51f, 0.32f, 0.33f,  1.0f,  1.3f,  3.0f,  3.01f,
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()};
  return kValues[((c.a >> (4 * k)) & 0xF) % (sizeof kValues / sizeof kValues[0])];
}

template <uint32_t (*Get)(float*, float*, float*, float*, float*, float*)>
uint32_t CallGetCCPara9004(const CallArgs& c) {
  float* v = reinterpret_cast<float*>(Out32(0));
  return Get(PtrOf(c, 0, 6, v), PtrOf(c, 1, 6, v + 1), PtrOf(c, 2, 6, v + 2),
                         PtrOf(c, 3, 6, v + 3), PtrOf(c, 4, 6, v + 4), PtrOf(c, 5, 6, v + 5));
}

template <uint32_t (*Set)(float, float, float, float, float, float)>
uint32_t CallSetCCPara9004(const CallArgs& c) {
  return Set(CCValue9004(c, 0), CCValue9004(c, 1), CCValue9004(c, 2), CCValue9004(c, 3),
             CCValue9004(c, 4), CCValue9004(c, 5));
}

// A 9004 conversion (forward or reverse) on a picture of -1..3 x -1..3 pixels with buffers of
// exactly its size; the forward conversion's dumps go to the application folder, its appended ones are removed.
using Forward9004 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, const float*,
                                 uint16_t*, float, float, float, float, float, float, int32_t);
using Reverse9004 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, float*,
                                 const uint16_t*, float, float, float, float, float, float, int32_t);

uint32_t CallTrans9004(const CallArgs& c, Forward9004 forward, Reverse9004 reverse) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const int32_t mode = static_cast<int32_t>((c.b / 25) % 3);
  const size_t values = 3 * static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<float> coef(values);
  std::vector<uint16_t> codes(values);
  for (size_t i = 0; i < values; ++i) {
    coef[i] = CCValue9004(c, static_cast<uint32_t>(i % 8));  // 8 nibbles in a
    codes[i] = static_cast<uint16_t>(c.a >> (i % 17));
  }
  if (reverse != nullptr) {
    return reverse(width, height, Level(c, 0), Level(c, 1), Level(c, 2),
                   PtrOf(c, 0, 2, coef.data()), PtrOf(c, 1, 2, codes.data()), CCValue9004(c, 3),
                   CCValue9004(c, 4), CCValue9004(c, 5), CCValue9004(c, 0), CCValue9004(c, 1),
                   CCValue9004(c, 2), mode);
  }
  if (lp::TempFilePath0x.empty()) lp::TempFilePath0x = g_folder + "/";
  const uint32_t status = forward(
      width, height, Level(c, 0), Level(c, 1), Level(c, 2), PtrOf(c, 0, 2, coef.data()),
      PtrOf(c, 1, 2, codes.data()), CCValue9004(c, 3), CCValue9004(c, 4), CCValue9004(c, 5),
      CCValue9004(c, 0), CCValue9004(c, 1), CCValue9004(c, 2), mode);
  for (const char* name : {"9004_cc_r.dat", "9004__cc_g.dat", "9004__cc_b.dat", "9004_12bitR.dat",
                           "9004_12bitG.dat", "9004_12bitB.dat"}) {
    std::error_code ec;
    std::filesystem::remove(lp::TempFilePath0x + name, ec);
  }
  return status;
}

// A 9937 conversion on a picture of -1..3 x -1..3 pixels with buffers of exactly its size (the
// table 45 bytes); the appended dumps are removed after the call.
enum class Trans9937 { kLinear, kLinearReverse, kGeometric, kGeometricSet, kReverse, kReverseV2 };

uint32_t CallTrans9937(const CallArgs& c, Trans9937 kind) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const int32_t mode = static_cast<int32_t>((c.b / 25) % 3);
  const size_t values = 3 * static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<float> coef(values);
  std::vector<uint8_t> codes(values);
  std::vector<int8_t> table(45);
  for (size_t i = 0; i < values; ++i) {
    coef[i] = CCValue9004(c, static_cast<uint32_t>(i % 8));
    codes[i] = static_cast<uint8_t>(c.a >> (i % 25));
  }
  float* f = PtrOf(c, 0, 3, coef.data());
  uint8_t* u = PtrOf(c, 1, 3, codes.data());
  int8_t* t = PtrOf(c, 2, 3, table.data());
  int8_t* s = PtrOf(c, 1, 3, reinterpret_cast<int8_t*>(codes.data()));
  const float v0 = CCValue9004(c, 3), v1 = CCValue9004(c, 4), v2 = CCValue9004(c, 5);
  uint32_t status = 0;
  switch (kind) {
    case Trans9937::kLinear: status = ZQ9937TransCccoef(width, height, f, u, t, v0, v1, v2); break;
    case Trans9937::kLinearReverse:
      status = ZQ9937TransDataReverse(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u,
                                      v0, v1, v2, mode);
      break;
    case Trans9937::kGeometric:
      status = ZQ9937TransDataV2(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u, t,
                                 v0, v1, v2, CCValue9004(c, 0), CCValue9004(c, 1),
                                 CCValue9004(c, 2), mode);
      break;
    case Trans9937::kGeometricSet:
      status = ZQ9937TransData(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u, t, v0,
                               v1, v2, mode);
      break;
    case Trans9937::kReverse: status = ZQ9937TransCccoefReverse(width, height, f, s, v0, v1, v2); break;
    case Trans9937::kReverseV2:
      status = ZQ9937TransCccoefReverseV2(width, height, f, s, v0, v1, v2);
      break;
  }
  for (const char* name : {"9937_cc_r.dat", "9937_cc_g.dat", "9937_cc_b.dat", "9937_4bitR.dat",
                           "9937_4bitG.dat", "9937_4bitB.dat"}) {
    std::error_code ec;
    std::filesystem::remove(lp::m_strAppFolder + name, ec);
  }
  return status;
}

uint32_t CallShiftClockList990X(const CallArgs& c) {
  std::vector<double> list(kShiftClockList990XEntries);
  return GetShiftClockList990X(PtrOf(c, 0, 2, list.data()), PtrOf(c, 1, 2, Out32(0)));
}

// The 990X gamma table in a table of exactly the chip's entries; gamma, start and step near
// their edges, NaN among them. Its files go to the application folder.
uint32_t CallCreateGammaTable990X(const CallArgs& c) {
  const uint32_t chip = lp::nchipID0x;
  std::vector<uint32_t> table(chip == 14 || chip == 16 || chip == 26 ? 768 : 256);
  constexpr double kGammas[] = {2.2, 1.0, 0.0, -1.0, 8.0, std::numeric_limits<double>::quiet_NaN()};
  if (lp::TempFilePath0x.empty()) lp::TempFilePath0x = g_folder + "/";
  return CreateGammaTable990X(kGammas[c.b % 6], Level(c, 0), Level(c, 1), Level(c, 2), 0,
                              Ptr(c, table.data()));
}

// A gamma exponent: the edges of 1.0..4.0, NaN and infinity, or the bits of `a` and `b`.
double GammaExponent(const CallArgs& c) {
  if (c.Raw()) return Clock(c);
  constexpr double kValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -1.0, 0.0, 0.999, 1.0,
                                2.2, 2.8, 4.0, 4.001};
  return kValues[c.b % (sizeof kValues / sizeof kValues[0])];
}
// Entries of the caller's gamma table for this chip and zero count, as the header gives them.
size_t GammaTableEntries(int32_t zeroNum) {
  const uint32_t chip = lp::nchipID;
  if (chip == 14 || chip == 16 || chip == 26) return 768;
  if (chip == 15 || chip == 32) return 256;
  return zeroNum == -10 ? 1024 : zeroNum == -12 ? 4096 : 256;
}
uint32_t CallCreateGammaTable(const CallArgs& c) {
  constexpr int32_t kZeroNums[] = {-12, -11, -10, -1, 0, 1, 5, 254, 255};
  const int32_t zeroNum = c.Raw() ? static_cast<int32_t>(c.a >> 24)
                                  : kZeroNums[(c.a >> 24) % (sizeof kZeroNums / sizeof kZeroNums[0])];
  std::vector<uint32_t> table(GammaTableEntries(zeroNum));
  return CreateGammaTable6619(GammaExponent(c), Level(c, 0), Level(c, 1), Level(c, 2), zeroNum,
                              Ptr(c, table.data()));
}
// A list of 0..3 levels of exactly that size.
uint32_t CallCustomGamma(const CallArgs& c) {
  std::vector<uint32_t> levels(3);
  for (uint32_t k = 0; k < 3; ++k) levels[k] = static_cast<uint32_t>(Level(c, k));
  const uint32_t count = c.Raw() ? (c.b & 3u) : (c.a >> 24) % 4;
  levels.resize(std::max<uint32_t>(count, 1));
  std::vector<uint32_t> table(GammaTableEntries(0));
  return GetCustomGamma(GammaExponent(c), PtrOf(c, 0, 2, levels.data()), count,
                        c.Raw() ? c.a : (c.a >> 16) % 33, PtrOf(c, 1, 2, table.data()));
}
// The 9904 calibration tools: their files in the application folder (written at first use),
// the inputs a call takes (coefficient files of both kinds, a layout, a template, a missing
// file, a FIFO, a device, or null when the call passes nulls and `b` picks it) and outputs.
const char* CaliInput(const CallArgs& c, uint32_t k) {
  static std::vector<std::string> paths;
  if (paths.empty()) {
    const std::pair<const char*, const char*> files[] = {
        {"cal_a.cc",
         "[T9COEF20]\r\nwidth=2\r\nheight=2\r\n    0,     0, 0.9, 0, 0, 0, 1.1, 0, 0, 0, 0.5\r\n"
         "    1,     0, 1, 0, 0, 0, 1, 0, 0, 0, 1\r\n    0,     1, 2, 0, 0, 0, 0, 0, 0, 0, -1\r\n"
         "    1,     1, 0.25, 0, 0, 0, 0.75, 0, 0, 0, 0.125\r\n"},
        {"cal_b.uv3", "[VU30]\r\n0,0,1,2,3.5,4,5,6,7,8,-4\r\n1,0,0.5,0,0,0,0.5,0,0,0,0.5\r\n"},
        {"cal_layout.txt",
         "[PORTLAYOUT]\r\nblkwidth=2\r\nblkheight=2\r\nportnum=2\r\n(0,\t0)\r\n(1,\t0)\r\n"},
        {"cal_tmpl.txt", "1,\r\n2,\r\n1f05,\r\n"},
    };
    for (const auto& [name, text] : files) {
      std::FILE* f = std::fopen((g_folder + "/" + name).c_str(), "wb");
      if (f == nullptr) std::abort();
      std::fputs(text, f);
      std::fclose(f);
      paths.push_back(g_folder + "/" + name);
    }
    for (const char* name : {"cal_none", "test.dat", "black.txt"}) paths.push_back(g_folder + "/" + name);
  }
  if (c.Null() && c.b % 3 == k) return nullptr;
  return paths[((c.a >> (4 * k)) & 0xF) % paths.size()].c_str();
}

// An output path: a file, one in a missing folder, a FIFO, or null.
const char* CaliOutput(const CallArgs& c, uint32_t k) {
  static std::vector<std::string> paths;
  if (paths.empty()) paths = {g_folder + "/cal_out.dat", g_folder + "/none/cal_out.dat", g_folder + "/colb.txt"};
  if (c.Null() && c.b % 3 == k) return nullptr;
  return paths[((c.a >> (4 * k + 16)) & 0xF) % paths.size()].c_str();
}

// The tools return -1 for a failure, else 0 or a byte count.
uint32_t CaliStatus(int32_t result) { return result < 0 ? LP_CANNOT_COMPUTE : LP_OK; }

uint32_t CallReadCCFile2Short(const CallArgs& c,
                              int32_t (*read)(const char*, uint16_t*, int32_t*, int32_t*)) {
  // The buffer of the largest input file (2 x 2 pixels), exactly.
  std::vector<uint16_t> buffer(9 * 4);
  int32_t* size = reinterpret_cast<int32_t*>(Out32(0));
  return CaliStatus(read(CaliInput(c, 0), PtrOf(c, 1, 3, buffer.data()), PtrOf(c, 2, 3, size),
                         size + 1));
}

uint32_t CallVu3toCali(const CallArgs& c,
                       int32_t (*convert)(const uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, uint16_t*)) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const size_t pixels = static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<uint16_t> coef(9 * pixels);
  for (size_t i = 0; i < coef.size(); ++i) coef[i] = static_cast<uint16_t>(c.a >> (i % 16));
  std::vector<uint16_t> codes(3 * pixels);
  return CaliStatus(convert(PtrOf(c, 0, 2, coef.data()), width, height, Level(c, 0), Level(c, 1),
                            Level(c, 2), PtrOf(c, 1, 2, codes.data())));
}

// A code stream of a version on a picture of 1..4 x 1..4 pixels with up to three ports from
// the bytes of `a`, into a buffer of exactly the stated length.
uint32_t CallCalitoData(const CallArgs& c, int32_t version, bool upper) {
  const int32_t width = 1 + c.b % 4;
  const int32_t height = 1 + (c.b / 4) % 4;
  const int32_t portCount = (c.b / 16) % 4;
  const int32_t cells = static_cast<int32_t>((c.b / 64) % 6) - 1;
  const int32_t steps = static_cast<int32_t>((c.b / 384) % 10) - 1;
  const int32_t splitsX = static_cast<int32_t>((c.a >> 24) % 3);
  const int32_t splitsY = static_cast<int32_t>((c.a >> 26) % 3);
  const int32_t reverse = static_cast<int32_t>((c.a >> 28) & 1);
  std::vector<int16_t> ports;
  for (int32_t q = 0; q < portCount; ++q) {
    const uint32_t b = (c.a >> (8 * q)) & 0xFF;
    ports.insert(ports.end(), {static_cast<int16_t>((b & 3) - 1), static_cast<int16_t>(((b >> 2) & 3) - 1),
                               static_cast<int16_t>((b >> 4) & 7), static_cast<int16_t>(((b >> 4) + q) % 6)});
  }
  std::vector<uint16_t> codes(2 * 3 * static_cast<size_t>(width * height));
  for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<uint16_t>(c.a * (i + 1));
  const lp::CaliStreamArgs args{codes.data(), width,   height,  ports.data(), portCount, steps,
                                splitsX,      splitsY, reverse, cells,        nullptr};
  const int64_t bits = std::max<int64_t>(lp::CaliStreamBits9904(lp::CaliStreamVersion9904(version), args), 0);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[static_cast<size_t>((bits + 7) / 8)]);
  const uint16_t* in = PtrOf(c, 0, 3, codes.data());
  const int16_t* table = PtrOf(c, 1, 3, static_cast<const int16_t*>(ports.data()));
  uint8_t* stream = PtrOf(c, 2, 3, buffer.get());
  int32_t r = 0;
  switch (version) {
    case 1:
      r = (upper ? ZQ9904CalitoData : Zq9904CalitoData)(in, width, height, table, portCount, cells, stream);
      break;
    case 2:
      r = (upper ? ZQ9904CalitoData_v2 : Zq9904CalitoData_v2)(in, width, height, table, portCount,
                                                               splitsX, cells, stream);
      break;
    case 3:
      r = (upper ? ZQ9904CalitoData_v3 : Zq9904CalitoData_v3)(in, width, height, table, portCount,
                                                               steps, splitsX, splitsY, cells, stream);
      break;
    case 4:
      r = (upper ? ZQ9904CalitoData_v4 : Zq9904CalitoData_v4)(in, width, height, table, portCount,
                                                               steps, splitsX, splitsY, cells, stream);
      break;
    default:
      r = (upper ? ZQ9904CalitoData_v5 : Zq9904CalitoData_v5)(
          in, width, height, table, portCount, steps, splitsX, splitsY, reverse, cells, stream);
      break;
  }
  return CaliStatus(r);
}

// A prefix of the port tools: the port or stream files in the application folder (most
// often), a missing folder, one too long, or null.
const char* CaliPrefix(const CallArgs& c, uint32_t k, bool stream) {
  static std::vector<std::string> prefixes;
  if (prefixes.empty()) {
    prefixes = {g_folder + "/calport", g_folder + "/calstream", g_folder + "/none/cal",
                g_folder + "/" + std::string(1100, 'p')};
  }
  if (c.Null() && c.b % 3 == k) return nullptr;
  const uint32_t pick = (c.a >> (2 * k + 28)) & 3;
  return prefixes[pick < 2 ? (stream ? 1 : 0) : pick].c_str();
}

uint32_t CallGetPortCali(const CallArgs& c) {
  constexpr int32_t kWordCounts[] = {0, 1, 26, 100, 16383, 16384};
  constexpr int32_t kPhaseLengths[] = {-1, 0, 1, 2, 3, 8};
  constexpr double kClips[] = {0.5, 2.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()};
  return CaliStatus(Zq9904getportcalibyblk(
      CaliInput(c, 0), CaliInput(c, 1), CaliInput(c, 2), Level(c, 0), Level(c, 1), Level(c, 2),
      kWordCounts[c.b % 6], kPhaseLengths[(c.b / 6) % 6], static_cast<int32_t>((c.b / 36) % 4),
      CaliPrefix(c, 0, false), kClips[(c.b / 144) % 5]));
}

uint32_t CallCaliDataTrans(const CallArgs& c) {
  constexpr int32_t kFiles[] = {-1, 0, 1, 2, 4, 32, 33};
  constexpr int32_t kGroups[] = {0, 1, 2, 5};
  constexpr int32_t kRows[] = {-1, 0, 1, 2, 4, 7};
  return CaliStatus(Zq9904calidatatrans(kFiles[c.b % 7], kGroups[(c.b / 7) % 4],
                                        CaliPrefix(c, 0, false), kRows[(c.b / 28) % 6],
                                        CaliPrefix(c, 1, true)));
}

// The chip-14 port lists, of exactly their documented 96 entries.
constexpr size_t kPortLowPowerEntries = 96;

uint32_t CallSetPortLowPower(const CallArgs& c) {
  std::vector<uint32_t> ports(kPortLowPowerEntries);
  for (size_t i = 0; i < ports.size(); ++i) ports[i] = (c.a >> (i % 32)) & (c.Raw() ? 0xFFu : 1u);
  return SetPortLowPower900x(c.b, Ptr(c, ports.data()));
}

uint32_t CallGetPortLowPower(const CallArgs& c) {
  std::vector<uint32_t> ports(kPortLowPowerEntries);
  return GetPortLowPower900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, ports.data()));
}

// The port lists of the 6619 exports: 32 entries, 96 where chip 14 hands over to its twin.
uint32_t CallSetPortLowPower6619(const CallArgs& c) {
  std::vector<uint32_t> ports(lp::nchipID == 14 ? kPortLowPowerEntries : 32);
  for (size_t i = 0; i < ports.size(); ++i) ports[i] = (c.a >> (i % 32)) & (c.Raw() ? 0xFFu : 1u);
  return SetPortLowPower(c.b, Ptr(c, ports.data()));
}

uint32_t CallGetPortLowPower6619(const CallArgs& c) {
  std::vector<uint32_t> ports(lp::nchipID == 14 ? kPortLowPowerEntries : 32);
  return GetPortLowPower(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, ports.data()));
}

struct ExportCall {
  const char* name;
  uint32_t (*run)(const CallArgs& c);
  // A failure status that by design keeps a change (a load whose decode finds no candidate
  // keeps the new image) exempts the call from the failed-call check.
  bool failureMayChange;
};

// Append only: the seeds name rows by their index.
const ExportCall kCalls[] = {
    {"iniDLL6619",
     [](const CallArgs& c) { return iniDLL6619(c.Raw() ? c.a : kChips[c.a % kChipCount]); }, true},
    {"uniniDLL6619", [](const CallArgs& c) { return uniniDLL6619(c.a); }, false},
    {"loadConfigBuffer6619 input", CallLoadInput, true},
    {"loadConfigBuffer6619 hand-back", CallLoadHandBack, true},
    {"getConfigBuffer6619", CallHandBack, false},
    {"GetGenParamBufLen6619",
     [](const CallArgs& c) {
       return GetGenParamBufLen6619(c.a % 8, Ptr(c, Out32(0)), Ptr(c, Out32(4)));
     },
     false},
    {"GetGenParamToBuf6619",
     [](const CallArgs& c) {
       return GetGenParamToBuf6619(Ptr(c, g_session.out.data()), Length(c));
     },
     false},
    {"ReadLine", [](const CallArgs& c) { return ReadLine(Index(c), Ptr(c, Out32(0))); }, false},
    {"WriteLine", [](const CallArgs& c) { return WriteLine(Index(c), c.b); }, false},
    {"GetControlInfor",
     [](const CallArgs& c) {
       return GetControlInfor(Ptr(c, Out32(0)), Out32(1), Out32(2), Out32(3));
     },
     false},
    {"GetBitsSubFrameNum",
     [](const CallArgs& c) { return GetBitsSubFrameNum(Out32(0), Ptr(c, Out32(1)), Out32(2)); },
     false},
    {"GetParaTable", [](const CallArgs& c) { return GetParaTable(Ptr(c, g_session.out.data())); },
     false},
    {"GetMaxShiftLen", [](const CallArgs& c) { return GetMaxShiftLen(Ptr(c, Out32(0))); }, false},
    {"GetRegTable",
     [](const CallArgs& c) {
       return GetRegTable(Ptr(c, reinterpret_cast<uint8_t*>(g_session.out.data())));
     },
     false},
    {"SetRegByName", [](const CallArgs& c) { return SetRegByName(RegName(c), c.b); }, false},
    {"GetRegByName", [](const CallArgs& c) { return GetRegByName(RegName(c), Out32(0)); }, false},
    {"GetFixValue", [](const CallArgs& c) { return GetFixValue(Ptr(c, Out32(0)), OutDouble(1)); },
     false},
    {"Set9930Mode", [](const CallArgs& c) { return Set9930Mode(c.Raw() ? c.a : c.a % 6); }, false},
    {"Get9930Mode", [](const CallArgs& c) { return Get9930Mode(Ptr(c, Out32(0))); }, false},
    {"GetError",
     [](const CallArgs& c) {
       return GetError(c.Raw() ? c.a : c.a % 5, OutDouble(0), Ptr(c, OutDouble(1)), OutDouble(2),
                       OutDouble(3));
     },
     false},
    {"GetMPad", [](const CallArgs& c) { return GetMPad(Out32(0), Out32(1), Ptr(c, Out32(2))); },
     false},
    {"SetTotalLine", [](const CallArgs& c) { return SetTotalLine(c.Raw() ? c.a : c.a % 600); },
     false},
    {"SetQuomMode",
     [](const CallArgs& c) {
       return SetQuomMode(c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 4) - 1);
     },
     false},
    {"GetQuomMode", [](const CallArgs& c) { return GetQuomMode(Ptr(c, Out32(0))); }, false},
    {"GetColReleaseTime", [](const CallArgs& c) { return GetColReleaseTime(Ptr(c, Out32(0))); },
     false},
    {"GetRowDownTime", [](const CallArgs& c) { return GetRowDownTime(Ptr(c, Out32(0))); }, false},
    // Timing.
    {"GetSystemClock6619",
     [](const CallArgs& c) { return GetSystemClock6619(Ptr(c, Out32(0))); }, false},
    {"SetSystemClock6619", [](const CallArgs& c) { return SetSystemClock6619(Near(c, 1, 255)); },
     false},
    {"GetShiftClock6619", [](const CallArgs& c) { return GetShiftClock6619(Ptr(c, OutDouble(0))); },
     false},
    {"GetShiftClockList6619", CallShiftClockList, false},
    {"SetShiftClock6619", [](const CallArgs& c) { return SetShiftClock6619(Clock(c)); }, false},
    {"GetClockPhase6619", [](const CallArgs& c) { return GetClockPhase6619(Ptr(c, Out32(0))); },
     false},
    {"SetClockPhase6619",
     [](const CallArgs& c) { return SetClockPhase6619(static_cast<int32_t>(Near(c, 0, 63))); },
     false},
    {"GetRefreshRateList6619",
     [](const CallArgs& c) { return CallList(c, GetRefreshRateList6619); }, false},
    {"SetRefreshRate6619", [](const CallArgs& c) { return SetRefreshRate6619(Rate(c, false)); },
     false},
    {"GetHighBitsNumList", [](const CallArgs& c) { return CallList(c, GetHighBitsNumList); },
     false},
    {"SetHighBitsNum", [](const CallArgs& c) { return SetHighBitsNum(Level(c, 0)); }, false},
    {"GetStartRefreshRateList",
     [](const CallArgs& c) { return CallList(c, GetStartRefreshRateList); }, false},
    {"SetStartRefreshRate", [](const CallArgs& c) { return SetStartRefreshRate(Rate(c, true)); },
     false},
    {"GetShiftLen6619", [](const CallArgs& c) { return GetShiftLen6619(Ptr(c, Out32(0))); },
     false},
    {"SetShiftLen6619", [](const CallArgs& c) { return SetShiftLen6619(Near(c, 0, 4112)); },
     false},
    {"Set16to16Mode",
     [](const CallArgs& c) { return Set16to16Mode(static_cast<int32_t>(Near(c, 0, 2))); }, false},
    {"Get16to16Mode", [](const CallArgs& c) { return Get16to16Mode(Ptr(c, Out32(0))); }, false},
    // Column: the IP version (version byte, then sub-version and re-apply mark when `a` asks),
    // gamma bits, little-error mode and the exports that hand over to the 990X family.
    {"SetIPVersion",
     [](const CallArgs& c) {
       uint32_t v = c.a;
       if (!c.Raw()) {
         v = c.a & 0xFFu;
         if ((c.a & 0x100u) != 0) v |= ((c.a >> 9) & 0x7Fu) << 8;
         if ((c.a & 0x10000u) != 0) v |= 0x8000u;
       }
       return SetIPVersion(v, Ptr(c, Out32(0)));
     },
     false},
    {"GetIPVersion", [](const CallArgs& c) { return GetIPVersion(Ptr(c, Out32(0))); }, false},
    {"SetGammaBits",
     [](const CallArgs& c) { return SetGammaBits(static_cast<int32_t>(Near(c, 16, 29))); }, false},
    {"GetGammaBits", [](const CallArgs& c) { return GetGammaBits(Ptr(c, Out32(0))); }, false},
    {"SetLittleErrorMode", [](const CallArgs& c) { return SetLittleErrorMode(Near(c, 0, 1)); },
     false},
    {"GetLittleErrorMode", [](const CallArgs& c) { return GetLittleErrorMode(Ptr(c, Out32(0))); },
     false},
    {"SetDoubleClk",
     [](const CallArgs& c) { return SetDoubleClk(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetDoubleClk", [](const CallArgs& c) { return GetDoubleClk(Ptr(c, Out32(0))); }, false},
    {"SetCorrection", [](const CallArgs& c) { return SetCorrection(Near(c, 0, 1)); }, false},
    {"GetCorrection", [](const CallArgs& c) { return GetCorrection(Ptr(c, Out32(0))); }, false},
    {"SetICNumPerLine", [](const CallArgs& c) { return SetICNumPerLine(Near(c, 1, 255)); },
     false},
    {"GetICNumPerLine", [](const CallArgs& c) { return GetICNumPerLine(Ptr(c, Out32(0))); },
     false},
    // The 990X family.
    {"iniDLL990X", CallIniDLL990X, false},
    {"uniniDLL990X", [](const CallArgs& c) { return uniniDLL990X(c.a); }, false},
    {"loadConfigBuffe990X", CallLoad990X, false},
    {"getConfigBuffer990X", CallHandBack990X, false},
    {"WriteLine990X", [](const CallArgs& c) { return WriteLine990X(Index990X(c), c.b); }, false},
    {"ReadLine990X",
     [](const CallArgs& c) { return ReadLine990X(Index990X(c), Ptr(c, Out32(0))); }, false},
    {"SetCurrent990X",
     [](const CallArgs& c) { return SetCurrent990X(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetCurrent990X",
     [](const CallArgs& c) {
       return GetCurrent990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetCurrentMA990X",
     [](const CallArgs& c) {
       return GetCurrentMA990X(PtrOf(c, 0, 3, OutDouble(0)), PtrOf(c, 1, 3, OutDouble(1)),
                               PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    {"SetPreCurrent990X",
     [](const CallArgs& c) { return SetPreCurrent990X(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetPreCurrent990X",
     [](const CallArgs& c) {
       return GetPreCurrent990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGearCurrent990X", [](const CallArgs& c) { return SetGearCurrent990X(Near(c, 0, 15)); },
     false},
    {"GetGearCurrent990X",
     [](const CallArgs& c) { return GetGearCurrent990X(Ptr(c, Out32(0))); }, false},
    {"SetCutVol990X",
     [](const CallArgs& c) { return SetCutVol990X(Level(c, 0), Level(c, 1)); }, false},
    {"GetCutVol990X",
     [](const CallArgs& c) {
       return GetCutVol990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetEFUSE900x", [](const CallArgs& c) { return SetEFUSE900x(Level(c, 0), Level(c, 1)); },
     false},
    {"GetEFUSE900x",
     [](const CallArgs& c) {
       return GetEFUSE900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetCommonCurrent900x",
     [](const CallArgs& c) {
       return SetCommonCurrent900x(static_cast<uint32_t>(Level(c, 0)), Level(c, 1));
     },
     false},
    {"GetCommonCurrent900x",
     [](const CallArgs& c) {
       return GetCommonCurrent900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetResistance900x",
     [](const CallArgs& c) {
       return SetResistance900x(static_cast<uint32_t>(Level(c, 0)),
                                static_cast<uint32_t>(Level(c, 1)),
                                static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetResistance900x",
     [](const CallArgs& c) {
       return GetResistance900x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9904New", [](const CallArgs& c) { return Set9904New(Near(c, 0, 1)); }, false},
    {"Get9904New", [](const CallArgs& c) { return Get9904New(Ptr(c, Out32(0))); }, false},
    {"GetSelVds990X",
     [](const CallArgs& c) {
       return GetSelVds990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetSelVds990X",
     [](const CallArgs& c) {
       return SetSelVds990X(static_cast<int32_t>(Near(c, 1, 3)), c.b, c.a >> 16);
     },
     false},
    {"GetMPad990X",
     [](const CallArgs& c) {
       return GetMPad990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                          PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetMPad990X",
     [](const CallArgs& c) {
       return SetMPad990X(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                          static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"SetControlCardID990X",
     [](const CallArgs& c) { return SetControlCardID990X(Near(c, 0, 255)); }, false},
    {"GetControlCardID990X",
     [](const CallArgs& c) { return GetControlCardID990X(Ptr(c, Out32(0))); }, false},
    {"SetRGBSeq990X", [](const CallArgs& c) { return SetRGBSeq990X(Near(c, 0, 5)); }, false},
    {"GetRGBSeq990X", [](const CallArgs& c) { return GetRGBSeq990X(Ptr(c, Out32(0))); }, false},
    {"SetLowPower990X", [](const CallArgs& c) { return SetLowPower990X(Near(c, 0, 1)); }, false},
    {"GetLowPower990X", [](const CallArgs& c) { return GetLowPower990X(Ptr(c, Out32(0))); },
     false},
    {"SetPrePullValue990X",
     [](const CallArgs& c) {
       return SetPrePullValue990X(Level(c, 0), Level(c, 1), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetPrePullValue990X",
     [](const CallArgs& c) {
       return GetPrePullValue990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                  PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetTempFilePath990X", [](const CallArgs& c) { return SetTempFilePath990X(FolderPath(c)); },
     false},
    {"Set3DPara990X", [](const CallArgs& c) { return Set3DPara990X(Near(c, 0, 65535)); }, false},
    {"Get3DPara990X",
     [](const CallArgs& c) {
       return Get3DPara990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetRegByName990X",
     [](const CallArgs& c) { return SetRegByName990X(Reg15Name(c), c.b); }, false},
    {"GetRegByName990X",
     [](const CallArgs& c) { return GetRegByName990X(Reg15Name(c), Out32(0)); }, false},
    {"SetDutyRation990X", [](const CallArgs& c) { return SetDutyRation990X(Near(c, 0, 254)); },
     false},
    {"GetDutyRation990X", CallDutyRatios, false},
    {"SetCorrection990X", [](const CallArgs& c) { return SetCorrection990X(Near(c, 0, 1)); },
     false},
    {"GetCorrection990X", [](const CallArgs& c) { return GetCorrection990X(Ptr(c, Out32(0))); },
     false},
    {"SetICNumPerLine990X",
     [](const CallArgs& c) { return SetICNumPerLine990X(Near(c, 1, 255)); }, false},
    {"GetICNumPerLine990X",
     [](const CallArgs& c) { return GetICNumPerLine990X(Ptr(c, Out32(0))); }, false},
    {"GetPCBVersion", [](const CallArgs& c) { return GetPCBVersion(Ptr(c, Out32(0))); }, false},
    // Column settings, data phase and the 990X generation.
    {"GetDataPhase",
     [](const CallArgs& c) {
       return GetDataPhase(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetShut",
     [](const CallArgs& c) {
       return SetShut(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                     static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetShut",
     [](const CallArgs& c) {
       return GetShut(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetMCup",
     [](const CallArgs& c) {
       return SetMCup(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                     static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetMCup",
     [](const CallArgs& c) {
       return GetMCup(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetSelVds",
     [](const CallArgs& c) {
       return SetSelVds(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                     static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetSelVds",
     [](const CallArgs& c) {
       return GetSelVds(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetBlSel",
     [](const CallArgs& c) {
       return SetBlSel(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                     static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBlSel",
     [](const CallArgs& c) {
       return GetBlSel(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetIges",
     [](const CallArgs& c) {
       return SetIges(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                     static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetIges",
     [](const CallArgs& c) {
       return GetIges(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetLowPower", [](const CallArgs& c) { return SetLowPower(Near(c, 0, 1)); }, false},
    {"GetLowPower", [](const CallArgs& c) { return GetLowPower(Ptr(c, Out32(0))); }, false},
    {"SetErrorBegin9929", [](const CallArgs& c) { return SetErrorBegin9929(Level(c, 0)); }, false},
    {"GetErrorBegin9929", [](const CallArgs& c) { return GetErrorBegin9929(Ptr(c, Out32(0))); },
     false},
    {"SetLowFirstLine",
     [](const CallArgs& c) { return SetLowFirstLine(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetLowFirstLine",
     [](const CallArgs& c) {
       return GetLowFirstLine(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetGenParamToBuf990X",
     [](const CallArgs& c) { return GetGenParamToBuf990X(Ptr(c, g_session.out.data()), Length(c)); },
     false},
    {"GetGenParamBufLen990X",
     [](const CallArgs& c) {
       return GetGenParamBufLen990X(c.a % 8, PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(4)));
     },
     false},
    {"GetSimpleDriveParamBufLen900x",
     [](const CallArgs& c) { return GetSimpleDriveParamBufLen900x(Ptr(c, Out32(0)), c.b); },
     false},
    {"GetSimpleDriveParamToBuf900x",
     [](const CallArgs& c) {
       return GetSimpleDriveParamToBuf900x(Ptr(c, g_session.out.data()), c.Raw() ? c.b : c.b % 3);
     },
     false},
    {"Get16to16VersionList",
     [](const CallArgs& c) { return Get16to16VersionList(Ptr(c, OutDouble(0)), Out32(8)); },
     false},
    {"Get16to16Version", [](const CallArgs& c) { return Get16to16Version(Ptr(c, Out32(0))); },
     false},
    {"Set16to16Version",
     [](const CallArgs& c) { return Set16to16Version(c.Raw() ? c.a : c.a % 34); }, false},
    {"ZQ9004GetCCPara", CallGetCCPara9004<ZQ9004GetCCPara>, false},
    {"Zq9004GetCCPara", CallGetCCPara9004<Zq9004GetCCPara>, false},
    {"ZQ9004SetCCPara", CallSetCCPara9004<ZQ9004SetCCPara>, false},
    {"Zq9004SetCCPara", CallSetCCPara9004<Zq9004SetCCPara>, false},
    {"ZQ9004TransDataV2",
     [](const CallArgs& c) { return CallTrans9004(c, ZQ9004TransDataV2, nullptr); }, false},
    {"Zq9004TransDataV2",
     [](const CallArgs& c) { return CallTrans9004(c, Zq9004TransDataV2, nullptr); }, false},
    {"ZQ9004TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9004(c, nullptr, ZQ9004TransCccoefReverseV2); },
     false},
    {"Zq9004TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9004(c, nullptr, Zq9004TransCccoefReverseV2); },
     false},
    {"GetShiftClockList990X", CallShiftClockList990X, false},
    {"SetShiftClock990X", [](const CallArgs& c) { return SetShiftClock990X(Clock(c)); }, false},
    {"CreateGammaTable990X", CallCreateGammaTable990X, false},
    {"SetOEHiLevel", [](const CallArgs& c) { return SetOEHiLevel(Near(c, 3, 31)); }, false},
    {"GetOEHiLevel", [](const CallArgs& c) { return GetOEHiLevel(Ptr(c, Out32(0))); }, false},
    {"SetOELoLevel", [](const CallArgs& c) { return SetOELoLevel(Near(c, 3, 31)); }, false},
    {"GetOELoLevel", [](const CallArgs& c) { return GetOELoLevel(Ptr(c, Out32(0))); }, false},
    {"SetMinPulse", [](const CallArgs& c) { return SetMinPulse(Level(c, 0)); }, false},
    {"GetMinPulse", [](const CallArgs& c) { return GetMinPulse(Ptr(c, Out32(0))); }, false},
    {"SetDeltaK", [](const CallArgs& c) { return SetDeltaK(Clock(c) * 40.0); }, false},
    {"GetDeltaK", [](const CallArgs& c) { return GetDeltaK(Ptr(c, OutDouble(0))); }, false},
    {"SetDecodeMode",
     [](const CallArgs& c) { return SetDecodeMode(static_cast<int32_t>(Near(c, 0, 2))); }, false},
    {"GetDecodeMode", [](const CallArgs& c) { return GetDecodeMode(Ptr(c, Out32(0))); }, false},
    {"SetLevelEnable",
     [](const CallArgs& c) { return SetLevelEnable(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"GetLevelEnable", [](const CallArgs& c) { return GetLevelEnable(Ptr(c, Out32(0))); }, false},
    {"SetRowBankingMode",
     [](const CallArgs& c) {
       return SetRowBankingMode(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowBankingMode",
     [](const CallArgs& c) {
       return GetRowBankingMode(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowPullVoltage",
     [](const CallArgs& c) {
       return SetRowPullVoltage(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowPullVoltage",
     [](const CallArgs& c) {
       return GetRowPullVoltage(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowBankVoltage",
     [](const CallArgs& c) {
       return SetRowBankVoltage(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowBankVoltage",
     [](const CallArgs& c) {
       return GetRowBankVoltage(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowPullVoltageCut",
     [](const CallArgs& c) {
       return SetRowPullVoltageCut(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowPullVoltageCut",
     [](const CallArgs& c) {
       return GetRowPullVoltageCut(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetLineDecoderPara",
     [](const CallArgs& c) {
       return SetLineDecoderPara(Level(c, 0), static_cast<uint32_t>(Level(c, 1)), Level(c, 2), c.b);
     },
     false},
    {"GetLineDecoderPara",
     [](const CallArgs& c) {
       return GetLineDecoderPara(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                                 PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetStartColor",
     [](const CallArgs& c) {
       return SetStartColor(Near(c, 0, 3), static_cast<uint32_t>(c.b % 5), (c.a >> 8) % 5,
                            static_cast<int32_t>((c.a >> 16) % 7) - 2);
     },
     false},
    {"GetStartColor",
     [](const CallArgs& c) {
       return GetStartColor(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                            PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetStartScan",
     [](const CallArgs& c) {
       return SetStartScan(static_cast<int32_t>(Near(c, 0, 128)), Level(c, 0), Level(c, 1),
                           Level(c, 2));
     },
     false},
    {"GetStartScan",
     [](const CallArgs& c) {
       return GetStartScan(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                           PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    // Row-section settings.
    {"Set9936BSVBL",
     [](const CallArgs& c) {
       return Set9936BSVBL(Near(c, 0, 1), static_cast<uint32_t>(Level(c, 0)),
                           static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9936BSVBL",
     [](const CallArgs& c) {
       return Get9936BSVBL(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                           PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetRowOEPara",
     [](const CallArgs& c) { return SetRowOEPara(c.b % 3, Near(c, 0, 15), c.a >> 16); }, false},
    {"GetRowOEPara",
     [](const CallArgs& c) {
       return GetRowOEPara(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                           PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetIPCamPara",
     [](const CallArgs& c) {
       const uint32_t enable = c.Raw() ? c.a : c.a % 9;
       const uint32_t count = c.Raw() ? c.b : c.b % 6;
       return SetIPCamPara(enable, static_cast<uint32_t>(Level(c, 0)),
                           static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)),
                           c.b, c.a >> 8, count);
     },
     false},
    {"GetIPCamPara",
     [](const CallArgs& c) {
       return GetIPCamPara(PtrOf(c, 0, 7, Out32(0)), PtrOf(c, 1, 7, Out32(1)),
                           PtrOf(c, 2, 7, Out32(2)), PtrOf(c, 3, 7, Out32(3)),
                           PtrOf(c, 4, 7, Out32(4)), PtrOf(c, 5, 7, Out32(5)),
                           PtrOf(c, 6, 7, Out32(6)));
     },
     false},
    // The gamma table, into a table of exactly the documented size.
    {"CreateGammaTable6619", CallCreateGammaTable, false},
    {"GetCustomGamma", CallCustomGamma, false},
    {"ZQ9904MultiCccoef",
     [](const CallArgs& c) {
       return CaliStatus(ZQ9904MultiCccoef(CaliInput(c, 0), CaliInput(c, 1), CaliOutput(c, 2)));
     },
     false},
    {"Zq9904multiccCoef",
     [](const CallArgs& c) {
       return CaliStatus(Zq9904multiccCoef(CaliInput(c, 0), CaliInput(c, 1), CaliOutput(c, 2)));
     },
     false},
    {"ZQ9904Uv3toCccoefV2",
     [](const CallArgs& c) {
       return CaliStatus(ZQ9904Uv3toCccoefV2(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0)));
     },
     false},
    {"Zq9904uv3tocccoefV2",
     [](const CallArgs& c) {
       return CaliStatus(Zq9904uv3tocccoefV2(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0)));
     },
     false},
    {"ZQ9904ScalerRgb",
     [](const CallArgs& c) {
       return CaliStatus(ZQ9904ScalerRgb(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0), Clock(c),
                                         Level(c, 1) / 16.0, -1.5, Level(c, 2) / 256.0, 7.0));
     },
     false},
    {"Zq9904scaler_rgb",
     [](const CallArgs& c) {
       return CaliStatus(Zq9904scaler_rgb(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0), Clock(c),
                                          Level(c, 1) / 16.0, -1.5, Level(c, 2) / 256.0, 7.0));
     },
     false},
    {"ZQ9904ReadCCFile2Short",
     [](const CallArgs& c) { return CallReadCCFile2Short(c, ZQ9904ReadCCFile2Short); }, false},
    {"Zq9904ReadCCFile2Short",
     [](const CallArgs& c) { return CallReadCCFile2Short(c, Zq9904ReadCCFile2Short); }, false},
    {"ZQ9904Vu3toCali", [](const CallArgs& c) { return CallVu3toCali(c, ZQ9904Vu3toCali); },
     false},
    {"Zq9904Vu3toCali", [](const CallArgs& c) { return CallVu3toCali(c, Zq9904Vu3toCali); },
     false},
    {"ZQ9904CalitoData", [](const CallArgs& c) { return CallCalitoData(c, 1, true); }, false},
    {"Zq9904CalitoData", [](const CallArgs& c) { return CallCalitoData(c, 1, false); }, false},
    {"ZQ9904CalitoData_v2", [](const CallArgs& c) { return CallCalitoData(c, 2, true); }, false},
    {"Zq9904CalitoData_v2", [](const CallArgs& c) { return CallCalitoData(c, 2, false); }, false},
    {"ZQ9904CalitoData_v3", [](const CallArgs& c) { return CallCalitoData(c, 3, true); }, false},
    {"Zq9904CalitoData_v3", [](const CallArgs& c) { return CallCalitoData(c, 3, false); }, false},
    {"ZQ9904CalitoData_v4", [](const CallArgs& c) { return CallCalitoData(c, 4, true); }, false},
    {"Zq9904CalitoData_v4", [](const CallArgs& c) { return CallCalitoData(c, 4, false); }, false},
    {"ZQ9904CalitoData_v5", [](const CallArgs& c) { return CallCalitoData(c, 5, true); }, false},
    {"Zq9904CalitoData_v5", [](const CallArgs& c) { return CallCalitoData(c, 5, false); }, false},
    {"Zq9904getportcalibyblk", CallGetPortCali, false},
    {"Zq9904calidatatrans", CallCaliDataTrans, false},
    // The range query, into two arrays of exactly 43 entries.
    {"GetRange",
     [](const CallArgs& c) {
       std::vector<uint32_t> mins(43), maxs(43);
       return GetRange(PtrOf(c, 0, 2, mins.data()), PtrOf(c, 1, 2, maxs.data()));
     },
     false},
    // The 990X clock, shift length and refresh exports.
    {"GetSystemClock990X",
     [](const CallArgs& c) { return GetSystemClock990X(Ptr(c, Out32(0))); }, false},
    {"SetSystemClock990X",
     [](const CallArgs& c) { return SetSystemClock990X(Near(c, 0, 255)); }, false},
    {"GetShiftClock990X",
     [](const CallArgs& c) { return GetShiftClock990X(Ptr(c, OutDouble(0))); }, false},
    {"GetMaxShiftLen990X",
     [](const CallArgs& c) { return GetMaxShiftLen990X(Ptr(c, Out32(0))); }, false},
    {"SetShiftLen990X",
     [](const CallArgs& c) { return SetShiftLen990X(Near(c, 1, 2048)); }, false},
    {"GetShiftLen990X",
     [](const CallArgs& c) { return GetShiftLen990X(Ptr(c, Out32(0))); }, false},
    {"SetFieldFrequence990X",
     [](const CallArgs& c) { return SetFieldFrequence990X(Near(c, 0, 255)); }, false},
    {"GetFieldFrequence990X",
     [](const CallArgs& c) { return GetFieldFrequence990X(Ptr(c, Out32(0))); }, false},
    {"SetRefreshRate990X",
     [](const CallArgs& c) { return SetRefreshRate990X(static_cast<int32_t>(Rate(c, false))); },
     false},
    {"GetRefreshRateList990X",
     [](const CallArgs& c) { return CallList(c, GetRefreshRateList990X); }, false},
    {"SetStartRefreshRate990X",
     [](const CallArgs& c) { return SetStartRefreshRate990X(Rate(c, true)); }, false},
    {"GetStartRefreshRateList990X",
     [](const CallArgs& c) { return CallList(c, GetStartRefreshRateList990X); }, false},
    {"SetHighBitsNum990X", [](const CallArgs& c) { return SetHighBitsNum990X(Near(c, 1, 2)); },
     false},
    {"GetHighBitsNumList990X",
     [](const CallArgs& c) { return CallList(c, GetHighBitsNumList990X); }, false},
    {"GetBitsSubFrameNum990X",
     [](const CallArgs& c) {
       return GetBitsSubFrameNum990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                     PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetParaTable990X",
     [](const CallArgs& c) {
       // Exactly the most the export writes, so that a write past it is seen.
       std::vector<uint8_t> table(256);
       return GetParaTable990X(Ptr(c, table.data()));
     },
     false},
    // The 990X phase, double clock, fix value and 16-to-16 exports.
    {"GetClockPhase990X",
     [](const CallArgs& c) { return GetClockPhase990X(Ptr(c, Out32(0))); }, false},
    {"SetClockPhase990X",
     [](const CallArgs& c) { return SetClockPhase990X(static_cast<int32_t>(Near(c, 0, 512))); },
     false},
    {"GetDefaultPhase990X",
     [](const CallArgs& c) {
       return GetDefaultPhase990X(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    {"SetDoubleClk990X",
     [](const CallArgs& c) { return SetDoubleClk990X(static_cast<uint32_t>(Level(c, 0))); },
     false},
    {"GetDoubleClk990X",
     [](const CallArgs& c) { return GetDoubleClk990X(Ptr(c, Out32(0))); }, false},
    {"SetFixValue990X",
     [](const CallArgs& c) {
       return SetFixValue990X(static_cast<uint32_t>(Level(c, 0)), Clock(c));
     },
     false},
    {"GetFixValue990X",
     [](const CallArgs& c) {
       return GetFixValue990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, OutDouble(1)));
     },
     false},
    {"Set16to16Mode990X",
     [](const CallArgs& c) { return Set16to16Mode990X(Near(c, 0, 1)); }, false},
    {"Get16to16Mode990X",
     [](const CallArgs& c) { return Get16to16Mode990X(Ptr(c, Out32(0))); }, false},
    // The 990X gamma, brightness, deltaK, pulse, error and version exports.
    {"SetGammaStart990X",
     [](const CallArgs& c) { return SetGammaStart990X(static_cast<uint32_t>(Level(c, 0))); },
     false},
    {"GetGammaStart990X",
     [](const CallArgs& c) { return GetGammaStart990X(Ptr(c, Out32(0))); }, false},
    {"SetGammaStep990X", [](const CallArgs& c) { return SetGammaStep990X(Level(c, 0)); }, false},
    {"GetGammaStep990X",
     [](const CallArgs& c) { return GetGammaStep990X(Ptr(c, Out32(0))); }, false},
    {"SetGammaPara990X", [](const CallArgs& c) { return SetGammaPara990X(Clock(c) / 8); },
     false},
    {"GetGammaPara990X",
     [](const CallArgs& c) { return GetGammaPara990X(Ptr(c, OutDouble(0))); }, false},
    {"SetCustomGammaFlag990X",
     [](const CallArgs& c) { return SetCustomGammaFlag990X(Near(c, 0, 1)); }, false},
    {"GetCustomGammaFlag990X",
     [](const CallArgs& c) { return GetCustomGammaFlag990X(Ptr(c, Out32(0))); }, false},
    {"GetGammaMax990X", [](const CallArgs& c) { return GetGammaMax990X(Ptr(c, Out32(0))); },
     false},
    {"GetContrastness990X",
     [](const CallArgs& c) { return GetContrastness990X(Ptr(c, Out32(0))); }, false},
    {"GetDefaultGammaPara990X",
     [](const CallArgs& c) {
       return GetDefaultGammaPara990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetGammaMode990X", [](const CallArgs& c) { return SetGammaMode990X(c.a); }, false},
    {"SetZorvPortPhase990X", [](const CallArgs& c) { return SetZorvPortPhase990X(c.a); }, false},
    {"GetGammaMode990X", [](const CallArgs& c) { return GetGammaMode990X(Ptr(c, Out32(0))); },
     false},
    {"GetGammaStartDefault990X",
     [](const CallArgs& c) { return GetGammaStartDefault990X(Ptr(c, Out32(0))); }, false},
    {"SetBrightBF990X",
     [](const CallArgs& c) { return SetBrightBF990X(static_cast<uint32_t>(Level(c, 0))); },
     false},
    {"GetBrightBF990X", [](const CallArgs& c) { return GetBrightBF990X(Ptr(c, Out32(0))); },
     false},
    {"SetBrightBFNew990x",
     [](const CallArgs& c) {
       return SetBrightBFNew990x(static_cast<uint32_t>(Level(c, 0)),
                                 static_cast<uint32_t>(Level(c, 1)),
                                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBrightBFNew990x",
     [](const CallArgs& c) {
       return GetBrightBFNew990x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                 PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetBrightUtilization990X",
     [](const CallArgs& c) {
       return GetBrightUtilization990X(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    {"SetDeltaK990X", [](const CallArgs& c) { return SetDeltaK990X(Clock(c) * 64); }, false},
    {"GetDeltaK990X", [](const CallArgs& c) { return GetDeltaK990X(Ptr(c, OutDouble(0))); },
     false},
    {"GetDefaultDeltaK990X",
     [](const CallArgs& c) { return GetDefaultDeltaK990X(Ptr(c, OutDouble(0))); }, false},
    {"SetMinPulse990X", [](const CallArgs& c) { return SetMinPulse990X(Near(c, 0, 255)); },
     false},
    {"GetMinPulse990X", [](const CallArgs& c) { return GetMinPulse990X(Ptr(c, Out32(0))); },
     false},
    {"SetError990X",
     [](const CallArgs& c) {
       return SetError990X(static_cast<int32_t>(Near(c, 0, 2)), Clock(c), Level(c, 1) / 7.0,
                           -Clock(c));
     },
     false},
    {"GetError990X",
     [](const CallArgs& c) {
       return GetError990X(static_cast<int32_t>(Near(c, 0, 2)), PtrOf(c, 0, 3, OutDouble(0)),
                           PtrOf(c, 1, 3, OutDouble(1)), PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    {"GetVersion990X", [](const CallArgs& c) { return GetVersion990X(Ptr(c, Out32(0))); },
     false},
    {"SetIPVersion990X",
     [](const CallArgs& c) { return SetIPVersion990X(c.a, Ptr(c, Out32(0))); }, false},
    {"GetIPVersion990X", [](const CallArgs& c) { return GetIPVersion990X(Ptr(c, Out32(0))); },
     false},
    {"SetOutCon900x", [](const CallArgs& c) { return SetOutCon900x(Near(c, 0, 1), c.b); }, false},
    {"GetOutCon900x",
     [](const CallArgs& c) { return GetOutCon900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"Set9646Para900x", [](const CallArgs& c) { return Set9646Para900x(Near(c, 0, 1), c.b); }, false},
    {"Get9646Para900x",
     [](const CallArgs& c) { return Get9646Para900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"SetSendMode900x", [](const CallArgs& c) { return SetSendMode900x(Near(c, 0, 1)); }, false},
    {"GetSendMode900x", [](const CallArgs& c) { return GetSendMode900x(Ptr(c, Out32(0))); }, false},
    {"Set65535Align900x", [](const CallArgs& c) { return Set65535Align900x(Near(c, 0, 1)); }, false},
    {"Get65535Align900x", [](const CallArgs& c) { return Get65535Align900x(Ptr(c, Out32(0))); },
     false},
    // Chip 14 keeps a raised first time and reports it with 7.
    {"SetPowerOnTime900x",
     [](const CallArgs& c) { return SetPowerOnTime900x(Level(c, 0), Level(c, 1), Level(c, 2)); },
     true},
    {"GetPowerOnTime900x",
     [](const CallArgs& c) {
       return GetPowerOnTime900x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetPowerOnCycle900x", [](const CallArgs& c) { return SetPowerOnCycle900x(Level(c, 0)); }, false},
    {"GetPowerOnCycle900x", [](const CallArgs& c) { return GetPowerOnCycle900x(Ptr(c, Out32(0))); },
     false},
    {"SetPowerOnDelay900x",
     [](const CallArgs& c) { return SetPowerOnDelay900x(Near(c, 0, 4), Near(c, 0, 8)); }, false},
    {"GetPowerOnDelay900x",
     [](const CallArgs& c) { return GetPowerOnDelay900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"SetPortLowPower900x", CallSetPortLowPower, false},
    {"GetPortLowPower900x", CallGetPortLowPower, false},
    {"GetDryJoint900x",
     [](const CallArgs& c) { return GetDryJoint900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"SetDryJoint900x",
     [](const CallArgs& c) { return SetDryJoint900x(c.b & 1u, static_cast<uint32_t>(Level(c, 0))); },
     false},
    {"GetDryJointNum900x", [](const CallArgs& c) { return GetDryJointNum900x(Ptr(c, Out32(0))); },
     false},
    {"SetDryJointNum900x", [](const CallArgs& c) { return SetDryJointNum900x(Near(c, 0, 65535)); },
     false},
    {"Set9832VC900x",
     [](const CallArgs& c) {
       const int32_t index = c.Raw() ? static_cast<int32_t>(c.b) : static_cast<int32_t>(c.b % 10) - 1;
       return Set9832VC900x(index, Level(c, 0), Level(c, 1), Level(c, 2));
     },
     false},
    {"Get9832VC900x",
     [](const CallArgs& c) {
       const int32_t index = c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 10) - 1;
       return Get9832VC900x(index, PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9001HBitMode900x", [](const CallArgs& c) { return Set9001HBitMode900x(Near(c, 0, 1)); },
     false},
    {"Get9001HBitMode900x", [](const CallArgs& c) { return Get9001HBitMode900x(Ptr(c, Out32(0))); },
     false},
    {"GetTotalLine", [](const CallArgs& c) { return GetTotalLine(PtrOf(c, 0, 1, Out32(0))); },
     false},
    // A row mode whose block no longer fits has already reset the total line count.
    {"SetRowMode", [](const CallArgs& c) { return SetRowMode(Near(c, 0, 3)); }, true},
    {"GetRowMode", [](const CallArgs& c) { return GetRowMode(PtrOf(c, 0, 1, Out32(0))); }, false},
    {"SetScanNum6619", [](const CallArgs& c) { return SetScanNum6619(Near(c, 1, 86)); }, false},
    {"GetScanNum6619", [](const CallArgs& c) { return GetScanNum6619(PtrOf(c, 0, 1, Out32(0))); },
     false},
    {"Set9832VC",
     [](const CallArgs& c) {
       return Set9832VC(Near(c, 0, 14), static_cast<uint32_t>(Level(c, 0)),
                        static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9832VC",
     [](const CallArgs& c) {
       return Get9832VC(Near(c, 0, 14), PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                        PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9832VR",
     [](const CallArgs& c) {
       return Set9832VR(static_cast<int32_t>(Near(c, 0, 6)), static_cast<uint32_t>(Level(c, 0)),
                        static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9832VR",
     [](const CallArgs& c) {
       return Get9832VR(static_cast<int32_t>(Near(c, 0, 6)), PtrOf(c, 0, 3, Out32(0)),
                        PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetColBankingTime",
     [](const CallArgs& c) { return SetColBankingTime(static_cast<int32_t>(Near(c, 0, 31))); },
     false},
    {"GetColBankingTime",
     [](const CallArgs& c) { return GetColBankingTime(PtrOf(c, 0, 1, Out32(0))); }, false},
    {"SetColBankingWaitingTime",
     [](const CallArgs& c) {
       return SetColBankingWaitingTime(static_cast<int32_t>(Near(c, 0, 31)));
     },
     false},
    {"GetColBankingWaitingTime",
     [](const CallArgs& c) { return GetColBankingWaitingTime(PtrOf(c, 0, 1, Out32(0))); },
     false},
    {"SetColReleaseTime",
     [](const CallArgs& c) { return SetColReleaseTime(static_cast<int32_t>(Near(c, 0, 29))); },
     false},
    {"SetRowDownTime",
     [](const CallArgs& c) { return SetRowDownTime(static_cast<int32_t>(Near(c, 0, 31))); },
     false},
    {"GetOEEndTime", [](const CallArgs& c) { return GetOEEndTime(PtrOf(c, 0, 1, Out32(0))); },
     false},
    {"Set9739Mode", [](const CallArgs& c) { return Set9739Mode(Near(c, 0, 31)); }, false},
    {"Get9739Mode", [](const CallArgs& c) { return Get9739Mode(PtrOf(c, 0, 1, Out32(0))); },
     false},
    // Field frequency, brightness, version, gamma start and maximum, contrast, utilisation.
    {"GetFieldFrequence6619",
     [](const CallArgs& c) { return GetFieldFrequence6619(Ptr(c, Out32(0))); }, false},
    {"SetFieldFrequence6619",
     [](const CallArgs& c) { return SetFieldFrequence6619(static_cast<int32_t>(Near(c, 24, 2047))); },
     false},
    {"GetBrightness6619", [](const CallArgs& c) { return GetBrightness6619(Ptr(c, Out32(0))); },
     false},
    {"SetBrightness6619", [](const CallArgs& c) { return SetBrightness6619(c.a); }, false},
    {"GetVersion6619", [](const CallArgs& c) { return GetVersion6619(Ptr(c, Out32(0))); }, false},
    {"GetGammaStart6619", [](const CallArgs& c) { return GetGammaStart6619(Ptr(c, Out32(0))); },
     false},
    {"GetGammaStartDefault6619",
     [](const CallArgs& c) { return GetGammaStartDefault6619(Ptr(c, Out32(0))); }, false},
    {"SetGammaStart6619", [](const CallArgs& c) { return SetGammaStart6619(Level(c, 0)); }, false},
    {"GetGammaMax6619", [](const CallArgs& c) { return GetGammaMax6619(Ptr(c, Out32(0))); }, false},
    {"GetContrastness6619",
     [](const CallArgs& c) { return GetContrastness6619(Ptr(c, Out32(0))); }, false},
    {"GetBrightUtilization6619",
     [](const CallArgs& c) { return GetBrightUtilization6619(Ptr(c, Out32(0))); }, false},
    // Gamma parameters.
    {"SetGammaPara", [](const CallArgs& c) { return SetGammaPara(GammaExponent(c)); }, false},
    {"GetGammaPara", [](const CallArgs& c) { return GetGammaPara(Ptr(c, OutDouble(0))); }, false},
    {"SetGammaStep6619", [](const CallArgs& c) { return SetGammaStep6619(Level(c, 0)); }, false},
    {"GetGammaStep6619", [](const CallArgs& c) { return GetGammaStep6619(Ptr(c, Out32(0))); },
     false},
    {"SetBrightBF", [](const CallArgs& c) { return SetBrightBF(Level(c, 0)); }, false},
    {"GetBrightBF", [](const CallArgs& c) { return GetBrightBF(Ptr(c, Out32(0))); }, false},
    {"SetBrightBFNew",
     [](const CallArgs& c) {
       return SetBrightBFNew(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBrightBFNew",
     [](const CallArgs& c) {
       return GetBrightBFNew(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGammaMode6619", [](const CallArgs& c) { return SetGammaMode6619(Near(c, 0, 1)); }, false},
    {"GetGammaMode6619", [](const CallArgs& c) { return GetGammaMode6619(Ptr(c, Out32(0))); },
     false},
    {"SetCustomGammaFlag", [](const CallArgs& c) { return SetCustomGammaFlag(Near(c, 0, 1)); },
     false},
    {"GetCustomGammaFlag", [](const CallArgs& c) { return GetCustomGammaFlag(Ptr(c, Out32(0))); },
     false},
    {"GetDefaultGammaPara",
     [](const CallArgs& c) {
       return GetDefaultGammaPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},    // Colour gains and row timing.
    {"SetError",
     [](const CallArgs& c) {
       return SetError(c.b, Near(c, 0, 2), Clock(c) / 64.0, Level(c, 1) / 4.0, Level(c, 2) / 8.0,
                       c.Raw() ? Clock(c) : static_cast<double>(Level(c, 0)));
     },
     false},
    {"GetDefaultRowPhase9929",
     [](const CallArgs& c) { return GetDefaultRowPhase9929(Ptr(c, Out32(0))); }, false},
    {"SetRowPhase", [](const CallArgs& c) { return SetRowPhase(Near(c, 0, 63)); }, false},
    {"GetRowPhase", [](const CallArgs& c) { return GetRowPhase(Ptr(c, Out32(0))); }, false},
    {"SetRowDutyRation", [](const CallArgs& c) { return SetRowDutyRation(Near(c, 0, 6)); }, false},
    {"GetRowDutyRation",
     [](const CallArgs& c) {
       return GetRowDutyRation(PtrOf(c, 0, 2, OutDouble(0)), PtrOf(c, 1, 2, Out32(16)));
     },
     false},
    {"SetRowOEDelay", [](const CallArgs& c) { return SetRowOEDelay(Near(c, 0, 63)); }, false},
    {"GetRowOEDelay", [](const CallArgs& c) { return GetRowOEDelay(Ptr(c, Out32(0))); }, false},
    {"SetRowDurbel", [](const CallArgs& c) { return SetRowDurbel(Near(c, 0, 1)); }, false},
    {"GetRowDurbel", [](const CallArgs& c) { return GetRowDurbel(Ptr(c, Out32(0))); }, false},
    {"GetRowReverseFlag", [](const CallArgs& c) { return GetRowReverseFlag(Ptr(c, Out32(0))); },
     false},
    {"SetCurrent6619",
     [](const CallArgs& c) {
       return SetCurrent6619(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetCurrent6619",
     [](const CallArgs& c) {
       return GetCurrent6619(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetCurrentMA",
     [](const CallArgs& c) {
       return GetCurrentMA(PtrOf(c, 0, 3, OutDouble(0)), PtrOf(c, 1, 3, OutDouble(1)),
                           PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    // Column blanking mode and flags, add-bright mode, New16to16, 65535 alignment, default
    // deltaK. A 32-bit-word chip's refused mode has already counted as a change; the field-map
    // chips apply their default deltaK before the load test.
    {"SetColBlankingStatus6619",
     [](const CallArgs& c) { return SetColBlankingStatus6619(static_cast<int32_t>(Near(c, 0, 9))); },
     true},
    {"GetColBlankingStatus6619",
     [](const CallArgs& c) { return GetColBlankingStatus6619(Ptr(c, Out32(0))); }, false},
    {"SetColBlankingStatusNew",
     [](const CallArgs& c) {
       return SetColBlankingStatusNew(Near(c, 0, 1), Near(c, 0, 1), c.a >> 30);
     },
     false},
    {"GetColBlankingStatusNew",
     [](const CallArgs& c) {
       return GetColBlankingStatusNew(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                      PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9931AddBrightMode", [](const CallArgs& c) { return Set9931AddBrightMode(Near(c, 0, 15)); },
     false},
    {"Get9931AddBrightMode",
     [](const CallArgs& c) { return Get9931AddBrightMode(Ptr(c, Out32(0))); }, false},
    {"SetNew16to16", [](const CallArgs& c) { return SetNew16to16(Near(c, 0, 1)); }, false},
    {"GetNew16to16", [](const CallArgs& c) { return GetNew16to16(Ptr(c, Out32(0))); }, false},
    {"GetDefaultDeltaK9929",
     [](const CallArgs& c) { return GetDefaultDeltaK9929(Ptr(c, OutDouble(0))); }, true},
    {"Set65535Align",
     [](const CallArgs& c) { return Set65535Align(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"Get65535Align", [](const CallArgs& c) { return Get65535Align(Ptr(c, Out32(0))); }, false},
    // Card and interface settings.
    {"SetControlCardID",
     [](const CallArgs& c) { return SetControlCardID(static_cast<int32_t>(Near(c, 0, 3))); },
     false},
    {"GetControlCardID", [](const CallArgs& c) { return GetControlCardID(Ptr(c, Out32(0))); },
     false},
    {"Set32Port", [](const CallArgs& c) { return Set32Port(Near(c, 0, 1)); }, false},
    {"Get32Port", [](const CallArgs& c) { return Get32Port(Ptr(c, Out32(0))); }, false},
    {"SetZorvPortPhase",
     [](const CallArgs& c) { return SetZorvPortPhase(static_cast<int32_t>(Near(c, 0, 65))); },
     false},
    {"SetPCBVersion", [](const CallArgs& c) { return SetPCBVersion(Near(c, 0, 1)); }, false},
    {"SetBackMode",
     [](const CallArgs& c) { return SetBackMode(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"GetBackMode", [](const CallArgs& c) { return GetBackMode(Ptr(c, Out32(0))); }, false},
    {"SetHighFrequenceStatus",
     [](const CallArgs& c) { return SetHighFrequenceStatus(Near(c, 0, 1)); }, false},
    {"GetHighFrequenceStatus",
     [](const CallArgs& c) { return GetHighFrequenceStatus(Ptr(c, Out32(0))); }, false},
    {"SetDutyRation", [](const CallArgs& c) { return SetDutyRation(Near(c, 0, 6)); }, false},
    {"GetDutyRation",
     [](const CallArgs& c) {
       std::vector<double> ratios(kDutyRatios6619);  // exactly the header's size
       return GetDutyRation(PtrOf(c, 0, 2, ratios.data()), PtrOf(c, 1, 2, Out32(0)));
     },
     false},
    {"GetDefaultPhase9929",
     [](const CallArgs& c) {
       return GetDefaultPhase9929(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    // The 9961 driver count and pad table.
    {"SetUnitNum9961",
     [](const CallArgs& c) { return SetUnitNum9961(static_cast<int32_t>(Near(c, 1, 128))); },
     true},  // a count without a refresh rate answers 7 after re-planning
    {"GetUnitNum9961", [](const CallArgs& c) { return GetUnitNum9961(Ptr(c, Out32(0))); }, false},
    {"SetICNum9961",
     [](const CallArgs& c) { return SetICNum9961(static_cast<int32_t>(Near(c, 1, 32))); }, true},
    {"GetICNum9961", [](const CallArgs& c) { return GetICNum9961(Ptr(c, Out32(0))); }, false},
    {"SetPadInfor9961",
     [](const CallArgs& c) {
       const uint32_t count = PadCount(c);
       std::vector<uint32_t> pads(PadBufferEntries(count));
       for (size_t i = 0; i < pads.size(); ++i) {
         pads[i] = static_cast<uint32_t>(static_cast<int32_t>((c.b >> (i % 14)) & 7u) - 1);
       }
       return SetPadInfor9961(Ptr(c, pads.data()), count);
     },
     false},
    {"GetPadInfor9961",
     [](const CallArgs& c) {
       const uint32_t count = PadCount(c);
       std::vector<uint32_t> pads(PadBufferEntries(count));
       return GetPadInfor9961(Ptr(c, pads.data()), count);
     },
     false},
    {"SetCustomShiftLenMode", [](const CallArgs& c) { return SetCustomShiftLenMode(Near(c, 0, 1)); },
     false},
    {"GetCustomShiftLenMode",
     [](const CallArgs& c) { return GetCustomShiftLenMode(Ptr(c, Out32(0))); }, false},
    {"SetPortLowPower", CallSetPortLowPower6619, false},
    {"GetPortLowPower", CallGetPortLowPower6619, false},
    {"SetShowFlicker", [](const CallArgs& c) { return SetShowFlicker(Near(c, 0, 8)); }, false},
    {"GetShowFlicker", [](const CallArgs& c) { return GetShowFlicker(Ptr(c, Out32(0))); }, false},
    {"GetChipMode", [](const CallArgs& c) { return GetChipMode(Ptr(c, Out32(0))); }, false},
    {"SetTestMode6619", [](const CallArgs& c) { return SetTestMode6619(Near(c, 0, 3)); }, false},
    {"GetTestMode6619", [](const CallArgs& c) { return GetTestMode6619(Ptr(c, Out32(0))); },
     false},
    {"SetSeniorReg",
     [](const CallArgs& c) {
       return SetSeniorReg(Near(c, 0, 7), c.Raw() ? c.b : c.b % 2060, c.a >> 8);
     },
     false},
    {"GetSeniorReg",
     [](const CallArgs& c) {
       return GetSeniorReg(Near(c, 0, 7), PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"GetLibVerion",
     [](const CallArgs& c) {
       return GetLibVerion(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                           PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetHubSeqR", [](const CallArgs& c) { return SetHubSeqR(Near(c, 0, 7)); }, false},
    {"GetHubSeq",
     [](const CallArgs& c) {
       return GetHubSeq(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                        PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetHubOpen", [](const CallArgs& c) { return SetHubOpen(c.a & 3u, c.b & 3u); }, false},
    {"GetHubOpen",
     [](const CallArgs& c) {
       return GetHubOpen(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetDataPhase",
     [](const CallArgs& c) {
       return SetDataPhase(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                           static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"SetFirstLine9929",
     [](const CallArgs& c) {
       return SetFirstLine9929(static_cast<uint32_t>(Level(c, 0)),
                               static_cast<uint32_t>(Level(c, 1)),
                               static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetFirstLine9929",
     [](const CallArgs& c) {
       return GetFirstLine9929(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                               PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetFirstLine",
     [](const CallArgs& c) { return SetFirstLine(static_cast<int32_t>(Near(c, 0, 15))); }, false},
    {"GetFirstLine", [](const CallArgs& c) { return GetFirstLine(Ptr(c, Out32(0))); }, false},
    {"SetFixValue",
     [](const CallArgs& c) {
       return SetFixValue(static_cast<uint32_t>(c.Raw() ? c.b : c.b % 40), Clock(c));
     },
     false},
    {"Set9930SetValue",
     [](const CallArgs& c) { return Set9930SetValue(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"Get9930SetValue",
     [](const CallArgs& c) {
       return Get9930SetValue(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                              PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    // Open detection. The setters mark the image changed also when chip 20 refuses them, and
    // a switch-on that leaves no timing has re-planned.
    {"GetOpenDetectionSupport",
     [](const CallArgs& c) {
       return GetOpenDetectionSupport(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetOpenDetectionNew",
     [](const CallArgs& c) {
       return SetOpenDetectionNew(static_cast<int32_t>(Near(c, 0, 1)), Level(c, 0), Level(c, 1),
                                  Level(c, 2), static_cast<int32_t>(c.b));
     },
     true},
    {"GetOpenDetectionNew",
     [](const CallArgs& c) {
       return GetOpenDetectionNew(PtrOf(c, 0, 5, Out32(0)), PtrOf(c, 1, 5, Out32(1)),
                                  PtrOf(c, 2, 5, Out32(2)), PtrOf(c, 3, 5, Out32(3)),
                                  PtrOf(c, 4, 5, Out32(4)));
     },
     false},
    {"SetOpenDetection",
     [](const CallArgs& c) {
       return SetOpenDetection(static_cast<int32_t>(Near(c, 0, 1)), Level(c, 0), Level(c, 1));
     },
     true},
    {"GetOpenDetection",
     [](const CallArgs& c) {
       return GetOpenDetection(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                               PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    // Pre-current, resistance and gear current.
    {"SetPreCurrent",
     [](const CallArgs& c) { return SetPreCurrent(Level(c, 0), Level(c, 1), Level(c, 2)); }, false},
    {"GetPreCurrent",
     [](const CallArgs& c) {
       return GetPreCurrent(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetResistance",
     [](const CallArgs& c) { return SetResistance(Level(c, 0), Level(c, 1), Level(c, 2)); }, false},
    {"GetResistance",
     [](const CallArgs& c) {
       return GetResistance(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGearCurrent", [](const CallArgs& c) { return SetGearCurrent(Near(c, 0, 15)); }, false},
    {"GetGearCurrent", [](const CallArgs& c) { return GetGearCurrent(Ptr(c, Out32(0))); }, false},
    // 9937 colour correction.
    {"ZQ9937TransCccoef",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kLinear); }, false},
    {"ZQ9937TransDataReverse",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kLinearReverse); }, false},
    {"ZQ9937TransDataV2",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kGeometric); }, false},
    {"ZQ9937TransData",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kGeometricSet); }, false},
    {"ZQ9937TransCccoefReverse",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kReverse); }, false},
    {"ZQ9937TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kReverseV2); }, false},
    {"ZQ9937GetCCPara", CallGetCCPara9004<ZQ9937GetCCPara>, false},
    {"ZQ9937SetCCPara", CallSetCCPara9004<ZQ9937SetCCPara>, false},
    {"SetMPad",
     [](const CallArgs& c) {
       return SetMPad(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                      static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    // Colour order, hub order and columns per chip.
    {"SetRGBSeq9929", [](const CallArgs& c) { return SetRGBSeq9929(Near(c, 0, 5)); }, false},
    {"GetRGBSeq9929", [](const CallArgs& c) { return GetRGBSeq9929(Ptr(c, Out32(0))); }, false},
    {"SetHubSeqRG",
     [](const CallArgs& c) { return SetHubSeqRG(Near(c, 0, 5), c.Raw() ? c.b : c.b % 7); },
     false},
    {"SetColsPerChip",
     [](const CallArgs& c) { return SetColsPerChip(c.Raw() ? c.a : 15 + c.a % 5); }, false},
    {"GetColsPerChip", [](const CallArgs& c) { return GetColsPerChip(Ptr(c, Out32(0))); }, false},
    {"SetPreSet9929",
     [](const CallArgs& c) { return SetPreSet9929(c.b, Near(c, 0, 6)); }, false},
    {"GetPreSet9929", [](const CallArgs& c) { return GetPreSet9929(Ptr(c, Out32(0))); }, false},
    {"GetPreSetList9929",
     [](const CallArgs& c) {
       const uint32_t bytes = static_cast<uint32_t>(g_session.out.size() * 2);
       return GetPreSetList9929(PtrOf(c, 0, 2, reinterpret_cast<char*>(g_session.out.data())),
                                c.a % (bytes + 1), PtrOf(c, 1, 2, Out32(0)));
     },
     false},
    {"GetFlashIndex",
     [](const CallArgs& c) {
       return GetFlashIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetFlashIndex", [](const CallArgs& c) { return SetFlashIndex(Near(c, 0, 24)); }, false},
    {"GetLeakageIndex",
     [](const CallArgs& c) {
       return GetLeakageIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetLeakageIndex", [](const CallArgs& c) { return SetLeakageIndex(Near(c, 0, 24)); }, false},
    {"GetGrayIndex",
     [](const CallArgs& c) {
       return GetGrayIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetGrayIndex", [](const CallArgs& c) { return SetGrayIndex(Near(c, 0, 4)); }, false},
    {"SetScanTxtPath", [](const CallArgs& c) { return SetScanTxtPath(FilePath(c)); }, false},
    {"SetTestData", [](const CallArgs& c) { return SetTestData(FilePath(c)); }, false},
    {"SetTempFilePath", [](const CallArgs& c) { return SetTempFilePath(FolderPath(c)); }, false},
    // A refused value on chips 33 and 36 still counts as a change.
    {"Set3DPara", [](const CallArgs& c) { return Set3DPara(Value3D(c)); }, true},
    {"Get3DPara",
     [](const CallArgs& c) {
       return Get3DPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetSunPara", [](const CallArgs& c) { return SetSunPara(c.b % 3, Clock(c)); }, false},
    {"GetSunPara",
     [](const CallArgs& c) {
       return GetSunPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, OutDouble(1)));
     },
     false},
    // The exports that hand 990X chips to their twins.
    {"SetOutCon", [](const CallArgs& c) { return SetOutCon(c.a & 3u, c.b & 3u); }, false},
    {"GetOutCon",
     [](const CallArgs& c) { return GetOutCon(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"SetEFUSE",
     [](const CallArgs& c) {
       return SetEFUSE(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)));
     },
     false},
    {"GetEFUSE",
     [](const CallArgs& c) { return GetEFUSE(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"Set9646Para", [](const CallArgs& c) { return Set9646Para(c.a & 1u, c.b); }, false},
    {"Get9646Para",
     [](const CallArgs& c) {
       return Get9646Para(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetSendMode", [](const CallArgs& c) { return SetSendMode(Near(c, 0, 1)); }, false},
    {"GetSendMode", [](const CallArgs& c) { return GetSendMode(Ptr(c, Out32(0))); }, false},
    {"SetCommonCurrent",
     [](const CallArgs& c) { return SetCommonCurrent(c.b % 3, Near(c, 0, 15)); }, false},
    {"GetCommonCurrent",
     [](const CallArgs& c) {
       return GetCommonCurrent(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"GetSimpleDriveParamBufLen6619",
     [](const CallArgs& c) { return GetSimpleDriveParamBufLen6619(Ptr(c, Out32(0)), c.b); }, false},
    {"GetSimpleDriveParamToBuf6619",
     [](const CallArgs& c) {
       return GetSimpleDriveParamToBuf6619(Ptr(c, g_session.out.data()), c.b % 3);
     },
     false},
    {"SetPowerOnDelay", [](const CallArgs& c) { return SetPowerOnDelay(Near(c, 0, 4), c.b % 10); },
     false},
    {"GetPowerOnDelay",
     [](const CallArgs& c) {
       return GetPowerOnDelay(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetPowerOnTime",
     [](const CallArgs& c) {
       return SetPowerOnTime(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     true},  // chip 14 stores a raised first time and answers 7
    {"GetPowerOnTime",
     [](const CallArgs& c) {
       return GetPowerOnTime(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetPowerOnCycle",
     [](const CallArgs& c) { return SetPowerOnCycle(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetPowerOnCycle", [](const CallArgs& c) { return GetPowerOnCycle(Ptr(c, Out32(0))); },
     false},
    {"GetDryJoint",
     [](const CallArgs& c) {
       return GetDryJoint(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetDryJoint", [](const CallArgs& c) { return SetDryJoint(c.b % 3, Near(c, 0, 6)); }, false},
    {"GetDryJointNum", [](const CallArgs& c) { return GetDryJointNum(Ptr(c, Out32(0))); }, false},
    {"SetDryJointNum",
     [](const CallArgs& c) { return SetDryJointNum(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"Set9001HBitMode", [](const CallArgs& c) { return Set9001HBitMode(Near(c, 0, 1)); }, false},
    {"Get9001HBitMode", [](const CallArgs& c) { return Get9001HBitMode(Ptr(c, Out32(0))); },
     false},
    {"SetCutVol", [](const CallArgs& c) { return SetCutVol(c.b % 3, Near(c, 0, 15)); }, false},
    {"GetCutVol",
     [](const CallArgs& c) { return GetCutVol(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
};
constexpr size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

// FNV-1a of a path, so that the snapshot stays one block of plain words.
uint64_t PathHash(const std::string& path) {
  uint64_t h = 14695981039346656037ull;
  for (const char ch : path) h = (h ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
  return h;
}

// What a host can see of the library between calls: the images, the flag that chooses which
// of them the generation hands out, and what else decides the hand-back (the 990X family
// keeps its own image: its hand-back is taken whole); the timing settings the refresh plan
// starts from, the chip-32 clock-mode list with its count and selection, and the host's
// paths. (Not the candidate list: a generation that answers 7 empties it by design.)
struct Visible {
  uint16_t main[lp::kMainWords];
  uint16_t bak[lp::kMainWords];
  uint32_t words[lp::kLongImageWords];
  uint16_t handBack[kBufferWords];
  uint32_t scalars[8];
  // The 990X family's own image and flags, which its exports reach whatever chip is selected.
  uint16_t image0x[lp::kImageWords0x];
  uint32_t scalars0x[3];
  uint32_t plan[6];
  uint32_t plan0x[5];
  // Field by field (the rows hold padding): rate, start rate, index, frame count, split.
  uint32_t clockModes[lp::kClockModeRows9001H][5];
  int32_t clockModeCount;
  int32_t clockModeIndex;
  uint32_t clockModeChoice[2];
  uint64_t paths[4];

  void TakeClockModes() {
    for (int32_t i = 0; i < lp::kClockModeRows9001H; ++i) {
      const lp::ClockModeRow9001H& row = lp::ClockModeList9001H[i];
      const uint32_t fields[5] = {row.refreshRate, row.startRefreshRate,
                                  static_cast<uint32_t>(row.mode.index), row.mode.frameCount,
                                  row.mode.frameSplit};
      std::memcpy(clockModes[i], fields, sizeof fields);
    }
    clockModeCount = lp::m_nClockModeCount9001H;
    clockModeIndex = lp::m_nClockModeIndex9001H;
    clockModeChoice[0] = lp::m_nStartRateChosen9001H;
    clockModeChoice[1] = lp::DmMode9001H;
  }

  void Take() {
    std::memcpy(main, lp::usMain, sizeof main);
    std::memcpy(bak, lp::usMainBak, sizeof bak);
    std::memcpy(words, lp::ulMainWords, sizeof words);
    const uint32_t chip = lp::nchipID;
    std::memset(handBack, 0, sizeof handBack);
    uint32_t status = 0;
    if (chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32) {
      status = getConfigBuffer6619(handBack, g_session.length);
    }
    const uint32_t values[8] = {lp::bUnchangedSinceLoad, chip,        lp::ICREGADDR,
                                lp::m_nVersionID,        lp::bIniDLL, lp::bLoad,
                                lp::bLongBufLoaded,      status};
    std::memcpy(scalars, values, sizeof scalars);
    std::memcpy(image0x, lp::usMain0x, sizeof image0x);
    const uint32_t values0x[3] = {lp::nchipID0x, lp::bInit0x, lp::bLoad0x};
    std::memcpy(scalars0x, values0x, sizeof scalars0x);
    const uint32_t planValues[6] = {lp::m_nScanNum,  lp::m_nShiftLen,       lp::m_nShiftClockDiv,
                                    lp::m_nSysClock, lp::m_nFieldFrequence, lp::m_nClockPhase};
    std::memcpy(plan, planValues, sizeof plan);
    const uint32_t planValues0x[5] = {static_cast<uint32_t>(lp::ParamBase0x),
                                      static_cast<uint32_t>(lp::RegBase0x), lp::frequence0x,
                                      lp::m_nShiftLen0x, lp::m_nFieldFrequence0x};
    std::memcpy(plan0x, planValues0x, sizeof plan0x);
    TakeClockModes();
    const uint64_t pathValues[4] = {PathHash(lp::m_strAppFolder), PathHash(lp::TempFilePath0x),
                                    PathHash(lp::m_strScanTxtPath), PathHash(lp::m_strTestFile)};
    std::memcpy(paths, pathValues, sizeof paths);
  }
  bool Same(const Visible& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
  // The first part that differs from o, for the failure message.
  const char* Differs(const Visible& o) const {
#define LP_DIFFERS(member) \
    if (std::memcmp(&member, &o.member, sizeof member) != 0) return #member
    LP_DIFFERS(main);
    LP_DIFFERS(bak);
    LP_DIFFERS(words);
    LP_DIFFERS(handBack);
    LP_DIFFERS(scalars);
    LP_DIFFERS(image0x);
    LP_DIFFERS(scalars0x);
    LP_DIFFERS(plan);
    LP_DIFFERS(plan0x);
    LP_DIFFERS(clockModes);
    LP_DIFFERS(clockModeCount);
    LP_DIFFERS(clockModeIndex);
    LP_DIFFERS(clockModeChoice);
    LP_DIFFERS(paths);
#undef LP_DIFFERS
    return "nothing";
  }
};

Visible g_before;
Visible g_after;


void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  for (const char* name : {"test.dat", "colb.txt", "IPReg.txt", "gm.dat", "ipc_in.txt"}) {
    if (mkfifo((g_folder + "/" + name).c_str(), 0600) != 0) std::abort();
  }
  for (const char* name : {"9832reg.txt", "black.txt", "test_dm0.dat"}) {
    if (symlink("/dev/zero", (g_folder + "/" + name).c_str()) != 0) std::abort();
  }
  // Preset and index tables with rows that reach every setter they call, out-of-range
  // values among them.
  const std::pair<const char*, const char*> kTables[] = {
      {"preset.ini", "[preset0]\nLieXiaoYingMoShi=1\nKaiHang=99999\nShutR=40\nShutG=3\n"
                     "HangXiaoYingMoShiB=-7\n[preset1]\nKaiLieShangLa0=-5\n"},
      {"def.dat", "header\n0 2 1 1 1 80 0 0 0 0\n0 -70 40 -9 0 -50 99 7 0 0\n"},
      {"del.dat", "header\n0 9 0 4 1 2 3 1 1\n0 -20 -3 9 9 9 -1 -1 -1\n"},
      {"gray.dat", "header\n1 2 3 4\n-1 99999 -5 0\n"},
  };
  for (const auto& [name, text] : kTables) {
    std::FILE* f = std::fopen((g_folder + "/" + name).c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fputs(text, f);
    std::fclose(f);
  }
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
  // The calibration tools report failures on standard output; libFuzzer reports on stderr.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

// Every input starts from the state the library has when it is loaded, as far as the images,
// the flags and the section bases go.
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
  // A host's IP version outlives loads; the 990X family keeps its image and settings apart.
  lp::m_nSetIPFlag = 0;
  lp::m_nIPVersionFlag = 0;
  std::memset(lp::usMain0x, 0, sizeof lp::usMain0x);
  lp::nchipID0x = 0;
  lp::bInit0x = 0;
  lp::bLoad0x = 0;
  // The 990X file folder that iniDLL990X sets: the temporary one.
  lp::TempFilePath0x = g_folder + "/";
  // The host's paths: none, and the application folder that every initialisation sets.
  lp::m_strAppFolder = g_folder + "/";
  lp::m_strScanTxtPath.clear();
  lp::m_strTestFile.clear();
  lp::ParamBase0x = 0;
  lp::RegBase0x = 0;
  lp::m_nRGBSeq0x = 0;
  lp::m_nControlCardID0x = 0;
  lp::m_nResistanceR0x = lp::m_nResistanceG0x = lp::m_nResistanceB0x = 0;
  lp::m_nPreCurrentR0x = lp::m_nPreCurrentG0x = lp::m_nPreCurrentB0x = 0;
  lp::m_nGearCurrent0x = 0;
  lp::frequence0x = 0;
  lp::m_nShiftLen0x = 0;
  lp::m_n9904New0x = 0;
  lp::m_nClockModeCount9001H = 0;
  lp::m_nClockModeIndex9001H = 0;
  lp::SetRegFieldTarget(nullptr, 0);
}

// Says which check failed, then aborts.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::string CallText(size_t k, const ExportCall& call, uint32_t status) {
  return "call " + std::to_string(k) + " (" + call.name + ") returned " + std::to_string(status);
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (uint32_t{U16(p + 2)} << 16); }

// Hands back, reloads and hands back; true with the second hand-back in `out`.
bool Reload(std::vector<uint16_t>& out) {
  static std::vector<uint16_t> stored(kBufferWords);
  std::fill(stored.begin(), stored.end(), 0);
  if (getConfigBuffer6619(stored.data(), g_session.length) != LP_OK) return false;
  const uint32_t status =
      loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(stored.data()), g_session.length);
  if (status != LP_OK && status != LP_CANNOT_COMPUTE) return false;
  std::fill(out.begin(), out.end(), 0);
  return getConfigBuffer6619(out.data(), g_session.length) == LP_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  UseTemporaryAppFolder();
  ResetState();
  const uint16_t lengthField = U16(data + 1);
  g_session.length = lengthField == 0 ? kDefaultLength : lengthField;
  const size_t calls = std::min<size_t>(data[3], kMaxCalls);
  size_t pos = kHeaderBytes;
  std::vector<CallArgs> sequence;
  std::vector<uint32_t> ops;
  for (size_t k = 0; k < calls && pos + kCallBytes <= size; ++k, pos += kCallBytes) {
    ops.push_back(data[pos] | (uint32_t{data[pos + 1]} >> 2) << 8);
    sequence.push_back({data[pos + 1], U16(data + pos + 2), U32(data + pos + 4)});
  }
  // Exactly the image bytes, so that a read past the host's buffer is seen.
  g_session.image.assign(static_cast<size_t>(g_session.length), 0);
  std::memcpy(g_session.image.data(), data + pos, std::min(size - pos, g_session.image.size()));

  iniDLL6619(kChips[data[0] % kChipCount]);
  loadConfigBuffer6619(g_session.image.data(), g_session.length);

  for (size_t k = 0; k < sequence.size(); ++k) {
    const ExportCall& call = kCalls[ops[k] % kCallCount];
    // A 990X file folder the host emptied goes back to the temporary one before the call (the
    // calls that write 990X files would do it themselves, inside the failed-call check).
    if (lp::TempFilePath0x.empty()) lp::TempFilePath0x = g_folder + "/";
    if (!call.failureMayChange) g_before.Take();
    const uint32_t status = call.run(sequence[k]);
    if (status > 7) Fail(CallText(k, call, status));
    if (status == LP_OK || call.failureMayChange) continue;
    g_after.Take();
    if (!g_before.Same(g_after)) {
      Fail(CallText(k, call, status) + " and changed what the host sees (" +
           g_after.Differs(g_before) + ")");

    }
  }

  if (lp::bIniDLL == 0 || lp::bLoad == 0) return 0;
  // The decoders write some words by design; after one reload the image is stable.
  static std::vector<uint16_t> second(kBufferWords);
  static std::vector<uint16_t> third(kBufferWords);
  // An IP version the host set applies to the next load only, which writes its flags into
  // the registers; the load after it decodes them from the image again. That load comes
  // first.
  if (lp::m_nSetIPFlag != 0 && !Reload(second)) return 0;
  if (!Reload(second) || !Reload(third)) return 0;
  const auto drift = std::mismatch(second.begin(), second.end(), third.begin());
  if (drift.first != second.end()) {
    Fail("the image drifts from reload to reload: word " +
         std::to_string(drift.first - second.begin()) + " " + std::to_string(*drift.first) +
         " then " + std::to_string(*drift.second));
  }
  return 0;
}
