// The gamma run gives the bit luminances and the six gamma fields that the full table run gives
// from the same inputs: computed afresh, from a kept full run, and from a kept gamma run, with
// other inputs run in between.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "subframe/pwm/pwm_mode_eval.h"
#include "subframe/state.h"

namespace lp {
namespace {

struct Inputs {
  const char* name;
  uint32_t perRow;
  std::vector<uint32_t> map, widths;
  double a;
  int32_t lowBits;
  bool quom;
};

// What the gamma run writes; the bit luminances as bits (a NaN a gives NaN luminances).
struct Gamma {
  std::array<uint64_t, 16> bitLuminance;
  std::array<int32_t, 6> fields;
  bool operator==(const Gamma&) const = default;
};

Gamma Read() {
  const Block16t16& b = m_16t16Block;
  Gamma g{};
  for (size_t k = 0; k < 16; ++k) g.bitLuminance[k] = std::bit_cast<uint64_t>(b.dBitLuminance[k]);
  g.fields = {b.nGammaStartPlain,   b.nGammaStepPlain,   b.nGammaMaxPlain,
              b.nGammaStartAligned, b.nGammaStepAligned, b.nGammaMaxAligned};
  return g;
}

PwmModeRecord Record(Inputs& in) {
  PwmModeRecord record{};
  record.nPulsesPerRow = in.perRow;
  record.nSlotRows = static_cast<uint32_t>(in.map.size()) / in.perRow;
  record.pSlotMap = in.map.data();
  return record;
}

Gamma FullRun(Inputs in) {
  PwmModeRecord record = Record(in);
  const auto calc = in.quom ? Calc16t16PwmModeQuom : Calc16t16PwmMode;
  calc(&record, 0, 0, 0, 1.0, in.widths.data(), &m_16t16Block, in.a, 0.0, 0.0, m_nLevelCode,
       m_dLevelError, in.lowBits);
  return Read();
}

Gamma GammaRun(Inputs in) {
  PwmModeRecord record = Record(in);
  const auto calc = in.quom ? Calc16t16PwmModeGammaQuom : Calc16t16PwmModeGamma;
  calc(&record, 0, 0, 0, 1.0, in.widths.data(), &m_16t16Block, in.a, in.lowBits);
  return Read();
}

// Sixteen slots, one per bit; width w(s) for the slot of bit 15 - s.
Inputs Slots(const char* name, uint32_t (*width)(uint32_t)) {
  Inputs in{name, 2, std::vector<uint32_t>(16), std::vector<uint32_t>(16), 3.0, 0, false};
  for (uint32_t s = 0; s < 16; ++s) {
    in.map[s] = 15 - s;
    in.widths[s] = width(s);
  }
  return in;
}

std::vector<Inputs> Cases() {
  std::vector<Inputs> cases;
  auto add = [&](Inputs in, auto change) {
    change(in);
    cases.push_back(in);
  };
  const auto binary = [](uint32_t s) { return (1u << (15 - s)) + s; };
  // Widths that leave most low levels unclaimed: the gamma steps come from far apart levels.
  const auto sparse = [](uint32_t s) { return s < 8 ? (1u << (15 - s)) * 3u : 1u + s % 3u; };
  add(Slots("binary", binary), [](Inputs&) {});
  add(Slots("sparse", sparse), [](Inputs&) {});
  add(Slots("quom", binary), [](Inputs& in) { in.quom = true; });
  add(Slots("low bits", sparse), [](Inputs& in) { in.lowBits = 3; });
  // A negative a puts codes below level 0 and above 65535: they claim nothing.
  add(Slots("negative a", sparse), [](Inputs& in) { in.a = -700.0; });
  add(Slots("row length", binary), [](Inputs& in) { in.perRow = 4; });
  // No usable luminance of code 65535: no level is claimed.
  add(Slots("dark", binary), [](Inputs& in) {
    in.widths.assign(16, 0);
    in.a = 0.0;
  });
  add(Slots("not finite", binary),
      [](Inputs& in) { in.a = std::numeric_limits<double>::quiet_NaN(); });
  return cases;
}

Inputs Other(double a) {
  Inputs in = Slots("other", [](uint32_t s) { return (1u << (15 - s)) + 7u * s; });
  in.a = a;
  return in;
}

// Two other full runs and two other gamma runs leave nothing of the inputs kept.
void RunOthers() {
  FullRun(Other(100.0));
  FullRun(Other(200.0));
  GammaRun(Other(300.0));
  GammaRun(Other(400.0));
}

TEST(PwmGammaRun, GivesTheFullRunsGammaFields) {
  for (const Inputs& in : Cases()) {
    SCOPED_TRACE(in.name);
    RunOthers();
    const Gamma full = FullRun(in);
    RunOthers();
    EXPECT_EQ(GammaRun(in), full) << "computed afresh";
    EXPECT_EQ(GammaRun(in), full) << "from the kept gamma run";
    FullRun(in);
    GammaRun(Other(500.0));
    EXPECT_EQ(GammaRun(in), full) << "from the kept full run";
  }
}

TEST(PwmGammaRun, EachInputGivesItsOwnGammaFields) {
  const std::vector<Inputs> cases = Cases();
  std::vector<Gamma> fresh;
  for (const Inputs& in : cases) {
    RunOthers();
    fresh.push_back(GammaRun(in));
  }
  // One input after another, then the first again: each gives what it gives afresh.
  for (size_t i = 1; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    GammaRun(cases[0]);
    EXPECT_EQ(GammaRun(cases[i]), fresh[i]);
    EXPECT_EQ(GammaRun(cases[0]), fresh[0]);
  }
  // The cases differ where the gamma fields can tell them apart.
  EXPECT_NE(fresh[0].fields, fresh[1].fields);
  EXPECT_NE(fresh[1].fields, fresh[3].fields);
}

}  // namespace
}  // namespace lp
