// How a call's argument bytes become the arguments of an export: pointers (or nulls), lengths,
// indices, values near the edges of their ranges, clocks, names and paths.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/timing_state.h"
#include "params/column.h"
#include "session.h"

namespace api_fuzz {

template <class T>
T* Ptr(const CallArgs& c, T* p) {
  return c.Null() ? nullptr : p;
}

// A byte length: as given, or one of the lengths the exports treat differently.
inline int32_t Length(const CallArgs& c) {
  if (c.Raw()) return static_cast<int32_t>(c.a);
  constexpr int32_t kLengths[] = {0, 1, 2, 4095, 4096, 8192, 16384, 32768, 32769, 65536, -2};
  return kLengths[c.a % (sizeof kLengths / sizeof kLengths[0])];
}

inline int32_t Index(const CallArgs& c) {
  return c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 2100) - 8;
}

inline const char* RegName(const CallArgs& c) {
  static const char* const kNames[] = {"", "GCLK_SEL", "DUMMY_REG", "x"};
  return c.Null() ? nullptr : kNames[c.a % (sizeof kNames / sizeof kNames[0])];
}

inline uint32_t* Out32(size_t k) { return reinterpret_cast<uint32_t*>(g_session.out.data()) + k; }
inline double* OutDouble(size_t k) { return reinterpret_cast<double*>(g_session.out.data()) + k; }

// One of a call's pointer arguments, null when the call passes nulls and `b` picks it.
template <class T>
T* PtrOf(const CallArgs& c, uint32_t k, uint32_t n, T* p) {
  return c.Null() && c.b % n == k ? nullptr : p;
}

// A value in lo - 1 .. hi + 1, or `a` as given.
inline uint32_t Near(const CallArgs& c, int64_t lo, int64_t hi) {
  if (c.Raw()) return c.a;
  return static_cast<uint32_t>(lo - 1 +
                               static_cast<int64_t>(c.a % static_cast<uint64_t>(hi - lo + 3)));
}

// Argument k (0..2) of a call taking several values: the edges of the current, code, level
// and resistance ranges, or the words of `a` and `b` as given.
inline int32_t Level(const CallArgs& c, uint32_t k) {
  if (c.Raw()) {
    const uint32_t raw[] = {c.a, c.b, c.a >> 16};
    return static_cast<int32_t>(raw[k % 3]);
  }
  constexpr int32_t kLevels[] = {-1, 0,  1,  2,   3,   4,   7,   8,   15,   16,   20,    31,
                                 32, 63, 64, 100, 101, 254, 255, 256, 1023, 1024, 65535, 65536};
  return kLevels[((c.a >> (8 * k)) & 0xFF) % (sizeof kLevels / sizeof kLevels[0])];
}

// A rate the candidate table offers (high or start rate), or any rate.
inline uint32_t Rate(const CallArgs& c, bool start) {
  if (c.Raw()) return c.a;
  const uint32_t n = std::min<uint32_t>(lp::m_nRefreshRateNum, lp::kMaxRefreshCandidates);
  if (c.a % 4 != 0 || n == 0) return c.a % 20000;
  const lp::RefreshRatePara& r = lp::m_RefreshRateList[(c.a / 4) % n];
  return start ? r.nRefreshRateLo : r.nRefreshRateHi;
}

// A clock in MHz: the values no divider fits, or 0 .. 250 MHz in sixteenths; raw: the bits.
inline double Clock(const CallArgs& c) {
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
  return static_cast<double>((c.a / 64) % 4000) / 16.0;
}

// A 9961 pad-table length: mostly the IC count in force, or any count.
inline uint32_t PadCount(const CallArgs& c) {
  if (c.Raw()) return c.a;
  return c.a % 4 != 0 ? lp::m_nICNum9961 : c.a % 40;
}

// Exactly the entries the count names (one when the count is beyond any IC count).
inline size_t PadBufferEntries(uint32_t count) { return count == 0 || count > 256 ? 1 : count; }

// A 990X image length: as given, or one of the lengths the family treats differently.
inline int32_t Length990X(const CallArgs& c) {
  if (c.Raw()) return static_cast<int32_t>(c.a);
  constexpr int32_t kLengths[] = {0, 1, 2, 3, 4096, 8191, 16383, 16384, 16385, -2};
  return kLengths[c.a % (sizeof kLengths / sizeof kLengths[0])];
}

inline int32_t Index990X(const CallArgs& c) {
  return c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 2060) - 6;
}

inline const char* RegName990X(const char* const* names, size_t count, const CallArgs& c) {
  return c.Null() ? nullptr : names[c.a % count];
}

inline const char* Reg15Name(const CallArgs& c) {
  static const char* const kNames[] = {"", "EP_OE", "N0_INI", "N1_INI_MAX", "n0_ini", "x"};
  return RegName990X(kNames, sizeof kNames / sizeof kNames[0], c);
}

// The folder paths a host may give the 990X family: the application folder, a folder that
// does not exist (with and without the separator), a path too long to convert and one with a
// character the current locale cannot convert. All lie in the application folder, so that
// no file is written elsewhere.
inline const wchar_t* FolderPath(const CallArgs& c) {
  static std::vector<std::wstring> paths;
  if (paths.empty()) {
    const std::wstring folder(g_folder.begin(), g_folder.end());
    paths = {folder + L"/", folder + L"/none", folder + L"/none/",
             folder + L"/" + std::wstring(1100, L'd'), folder + L"/\u00e9/"};
  }
  return c.Null() ? nullptr : paths[c.a % paths.size()].c_str();
}

// The file paths a host may give the path setters: a new file, a fifo (which the readers must
// not block on), a file in a folder that does not exist and a path too long to convert, all in
// the application folder.
inline const wchar_t* FilePath(const CallArgs& c) {
  static std::vector<std::wstring> paths;
  if (paths.empty()) {
    const std::wstring folder(g_folder.begin(), g_folder.end());
    paths = {folder + L"/scan.txt", folder + L"/test.dat", folder + L"/none/scan.txt",
             folder + L"/" + std::wstring(1100, L'f')};
  }
  return c.Null() ? nullptr : paths[c.a % paths.size()].c_str();
}

// A 3D parameter: automatic, the edges of the 0..63 field, or a value near a planned maximum.
inline uint32_t Value3D(const CallArgs& c) {
  if (c.Raw()) return c.a;
  constexpr uint32_t kValues[] = {0xFFFFFFFFu, 0, 1, 63, 64, 100, 4500, 5001, 0x80000000u};
  return kValues[c.a % (sizeof kValues / sizeof kValues[0])];
}

// A 9004 colour-correction value k: the edges of the step and gain ranges, 0, negatives,
// NaN and infinity, or raw bits.
inline float CCValue9004(const CallArgs& c, uint32_t k) {
  if (c.Raw()) {
    const uint32_t bits = c.a ^ (k * 0x9E3779B9u);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // clang-format off
  constexpr float kValues[] = {0.0f,  -1.0f, 0.049f, 0.05f, 0.15f, 0.4f,  0.5f,
                               0.51f, 0.32f, 0.33f,  1.0f,  1.3f,  3.0f,  3.01f,
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()};
  // clang-format on
  return kValues[((c.a >> (4 * k)) & 0xF) % (sizeof kValues / sizeof kValues[0])];
}

// A gamma exponent: the edges of 1.0..4.0, NaN and infinity, or the bits of `a` and `b`.
inline double GammaExponent(const CallArgs& c) {
  if (c.Raw()) return Clock(c);
  // clang-format off
  constexpr double kValues[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -1.0, 0.0, 0.999, 1.0,
                                2.2, 2.8, 4.0, 4.001};
  // clang-format on
  return kValues[c.b % (sizeof kValues / sizeof kValues[0])];
}

}  // namespace api_fuzz
