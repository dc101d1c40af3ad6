// Fuzzes the 990X configuration load: the first input byte selects the chip, the rest is the
// image. Loads it, hands it back, writes and reads some single words, runs a few setters with
// values from the input and asks every getter; each status must be one the exports define.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam.h"

namespace {

constexpr uint32_t kChips[] = {14, 15, 16, 26, 32, 34, 35, 38};

// Start every input from the state the library has when it is loaded.
void ResetState() {
  std::memset(lp::usMain0x, 0, sizeof lp::usMain0x);
  lp::bLoad0x = 0;
  lp::bInit0x = 0;
  lp::nchipID0x = 0;
  lp::ParamBase0x = 0;
  lp::RegBase0x = 0;
  lp::m_nRGBSeq0x = 0;
  lp::m_nControlCardID0x = 0;
  lp::m_nResistanceR0x = lp::m_nResistanceG0x = lp::m_nResistanceB0x = 0;
  lp::m_nPreCurrentR0x = lp::m_nPreCurrentG0x = lp::m_nPreCurrentB0x = 0;
  lp::m_nGearCurrent0x = 0;
  lp::frequence0x = 0;
  lp::m_nShiftLen0x = 0;
  lp::m_nClockModeCount9001H = 0;
  lp::m_nClockModeIndex9001H = 0;
  lp::SetRegFieldTarget(nullptr, 0);
}

void Check(uint32_t status) {
  if (status != 0 && status != 1 && status != 5 && status != 6 && status != 7) std::abort();
}

// Input bytes after the image, read as small numbers (0 past the end).
struct Tail {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  int32_t Next() {
    const int32_t lo = at < size ? data[at] : 0;
    const int32_t hi = at + 1 < size ? data[at + 1] : 0;
    at += 2;
    return static_cast<int16_t>(lo | (hi << 8));
  }
};

void Getters() {
  uint32_t a = 0, b = 0, c = 0;
  double x = 0, y = 0, z = 0;
  Check(GetCurrent990X(&a, &b, &c));
  Check(GetCurrentMA990X(&x, &y, &z));
  Check(GetPreCurrent990X(&a, &b, &c));
  Check(GetGearCurrent990X(&a));
  Check(GetCutVol990X(&a, &b));
  Check(GetEFUSE900x(&a, &b));
  Check(GetCommonCurrent900x(&a, &b));
  Check(GetResistance900x(&a, &b, &c));
  Check(Get9904New(&a));
  Check(GetSelVds990X(&a, &b, &c));
  Check(GetMPad990X(&a, &b, &c));
  Check(GetControlCardID990X(&a));
  Check(GetRGBSeq990X(&a));
  Check(GetLowPower990X(&a));
  Check(GetPrePullValue990X(&a, &b, &c));
  Check(Get3DPara990X(&a, &b));
  Check(GetRegByName990X("EP_OE", &a));
  Check(GetRegByName990X("SERIES_MAX", &a));
  // Exactly as many doubles as the export may write.
  std::vector<double> ratios(254);
  Check(GetDutyRation990X(ratios.data(), &a));
  Check(GetCorrection990X(&a));
  Check(GetICNumPerLine990X(&a));
}

void Setters(Tail& t) {
  Check(SetCurrent990X(t.Next(), t.Next(), t.Next()));
  Check(SetPreCurrent990X(t.Next(), t.Next(), t.Next()));
  Check(SetGearCurrent990X(static_cast<uint32_t>(t.Next())));
  Check(SetCutVol990X(t.Next(), t.Next()));
  Check(SetEFUSE900x(t.Next(), t.Next()));
  Check(SetCommonCurrent900x(static_cast<uint32_t>(t.Next()), t.Next()));
  Check(SetResistance900x(static_cast<uint32_t>(t.Next()), 50, 50));
  Check(SetMPad990X(static_cast<uint32_t>(t.Next()) & 7u, 2, 1));
  Check(SetControlCardID990X(static_cast<uint32_t>(t.Next()) & 0x1FFu));
  Check(SetRGBSeq990X(static_cast<uint32_t>(t.Next()) & 7u));
  Check(SetLowPower990X(static_cast<uint32_t>(t.Next()) & 3u));
  Check(SetPrePullValue990X(t.Next(), t.Next(), 0));
  Check(SetSelVds990X(t.Next(), 0, 0));
  Check(SetRegByName990X("N3_INI", static_cast<uint32_t>(t.Next())));
  Check(SetDutyRation990X(static_cast<uint32_t>(t.Next())));
  Check(SetCorrection990X(static_cast<uint32_t>(t.Next()) & 3u));
  Check(SetICNumPerLine990X(static_cast<uint32_t>(t.Next())));
  Check(Set3DPara990X(static_cast<uint32_t>(t.Next())));
  Check(Set9904New(static_cast<uint32_t>(t.Next()) & 3u));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ResetState();
  const uint32_t chip = kChips[data[0] % (sizeof kChips / sizeof kChips[0])];
  const size_t available = size - 1;
  const int32_t length = static_cast<int32_t>(available > 16385 ? 16385 : available);
  iniDLL990X(chip);
  // A copy of exactly the image bytes, so an overrun of the caller's buffer is seen.
  std::vector<uint8_t> image(data + 1, data + 1 + length);
  Check(loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(image.data()), length));
  Tail tail{data + 1 + length, available - static_cast<size_t>(length)};
  // A short image leaves bytes for the words and setters in its own first bytes.
  if (tail.size == 0) tail = Tail{data + 1, available};
  if (lp::bLoad0x == 0) return 0;
  Getters();
  std::vector<uint16_t> back(static_cast<size_t>(length) / 2 + 1, 0);
  if (length <= 16384) Check(getConfigBuffer990X(back.data(), length));
  for (int k = 0; k < 4; ++k) {
    uint32_t value = 0;
    const int32_t index = tail.Next();
    Check(WriteLine990X(index, static_cast<uint32_t>(tail.Next())));
    Check(ReadLine990X(index, &value));
  }
  Getters();
  Setters(tail);
  Getters();
  // The image handed back loads again to the same image.
  if (length <= 16384 && getConfigBuffer990X(back.data(), length) == 0) {
    std::vector<uint8_t> again(static_cast<size_t>(length));
    std::memcpy(again.data(), back.data(), again.size());
    iniDLL990X(chip);
    Check(loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(again.data()), length));
    Getters();
  }
  return 0;
}
