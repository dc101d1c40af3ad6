// The calls that hand the exports caller's buffers of exactly the documented size: loads and
// hand-backs, the choice lists, the 990X image, the gamma tables and the port lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "calls.h"
#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"

namespace api_fuzz {
namespace {

bool Is990XSelected() {
  const uint32_t chip = lp::nchipID;
  return chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32;
}

// The caller's buffer for a 990X length: exactly the bytes the length names (at least one,
// at most one past the largest length the family takes).
size_t Buffer990XBytes(int32_t length) {
  return static_cast<size_t>(std::clamp<int32_t>(length, 1, kMaxImage990XBytes + 1));
}

// Entries of the caller's gamma table for this chip and zero count, as the header gives them.
size_t GammaTableEntries(int32_t zeroNum) {
  const uint32_t chip = lp::nchipID;
  if (chip == 14 || chip == 16 || chip == 26) return 768;
  if (chip == 15 || chip == 32) return 256;
  return zeroNum == -10 ? 1024 : zeroNum == -12 ? 4096 : 256;
}

// The chip-14 port lists, of exactly their documented 96 entries.
constexpr size_t kPortLowPowerEntries = 96;

}  // namespace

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

uint32_t CallShiftClockList(const CallArgs& c) {
  // A 990X chip hands over to its own list, which holds up to 504 clocks.
  std::vector<double> list(Is990XSelected() ? kShiftClockList990XEntries : kShiftClockListEntries);
  return GetShiftClockList6619(PtrOf(c, 0, 2, list.data()),
                               PtrOf(c, 1, 2, reinterpret_cast<int32_t*>(Out32(0))));
}

uint32_t CallDutyRatios(const CallArgs& c) {
  std::vector<double> list(kDutyRatioEntries);
  return GetDutyRation990X(PtrOf(c, 0, 2, list.data()), PtrOf(c, 1, 2, Out32(0)));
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

uint32_t CallIniDLL990X(const CallArgs& c) {
  constexpr uint32_t kIds[] = {14, 15, 16, 26, 32, 34, 35, 38, 0, 99};
  return iniDLL990X(c.Raw() ? c.a : kIds[c.a % (sizeof kIds / sizeof kIds[0])]);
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

uint32_t CallCreateGammaTable(const CallArgs& c) {
  constexpr int32_t kZeroNums[] = {-12, -11, -10, -1, 0, 1, 5, 254, 255};
  const int32_t zeroNum = c.Raw()
                              ? static_cast<int32_t>(c.a >> 24)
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

}  // namespace api_fuzz
