// The 16-to-16 grey mapping tables of the 9929 group: the luminance curves of the selected
// PWM mode's step codes (or those of a "testdata" file, or "testrgb.dat"), handed to the
// table builders that write the register words from 1024 on.
#include "oe/calc_16t16_9929.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/image.h"
#include "core/numeric.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam/column.h"
#include "oe/calc_oe_table.h"
#include "oe/oe_test_file.h"
#include "oe/state.h"
#include "oe/test_data_file.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/token_reader.h"
#include "subframe/map16t16/core16t16.h"
#include "subframe/map16t16/grey_curve.h"
#include "subframe/map16t16/grey_step_select.h"
#include "subframe/map16t16/map16t16_params.h"
#include "subframe/map16t16/table_builders.h"
#include "subframe/pwm/pwm_mode_eval.h"
#include "subframe/pwm/pwm_prepare.h"
#include "subframe/state.h"

namespace lp {
namespace {

// Rebuilds the 16-to-16 lookup tables in the register image for the selected candidate. The entry
// takes either the test path, whose curves come from a file, or the normal path, which picks step
// codes, evaluates their luminance and hands the result on. The curves are shared globals that
// several steps write in turn, so the order of the steps decides which values reach the builders.
// BuildTables then works on local copies of the image words, and for version 3 the packed codes
// are written over the same ranges last.
constexpr size_t kMaxWordChars = 1023;
constexpr int32_t kMaxTableBits = 8;
constexpr int32_t kQuomNewBits = 7;
constexpr int32_t kQuomBits = 8;
constexpr int64_t kFineWord = 1024;
constexpr int64_t kMidWord = 2048;
constexpr int64_t kCoarseWord = 3072;
constexpr uint32_t kPackedEntries = 1024;
constexpr int64_t kWeightWordOffset = 16;  // from IPREGADDR

// A run of usMain words through a local copy, so that only the checked accessors touch the
// image.
template <size_t N>
struct MainWords {
  // Loads all N words up front, so a word that the builder leaves alone goes back unchanged.
  explicit MainWords(int64_t from) : at(from) {
    for (size_t i = 0; i < N; ++i) words[i] = MainWord(at + static_cast<int64_t>(i));
  }
  // The write-back happens here, at the end of the enclosing scope. Until then the image still
  // holds the old words, so nothing may read the new tables through MainWord inside that scope.
  ~MainWords() {
    for (size_t i = 0; i < N; ++i) SetMainWord(at + static_cast<int64_t>(i), words[i]);
  }
  // A copy would write the same range back a second time, possibly with older words, so copying is
  // ruled out.
  MainWords(const MainWords&) = delete;
  MainWords& operator=(const MainWords&) = delete;
  std::span<uint16_t, N> Span() { return std::span<uint16_t, N>(words); }
  int64_t at;
  std::array<uint16_t, N> words;
};

double* const kCurves[3] = {m_dLumCurveR, m_dLumCurveG, m_dLumCurveB};

// 768 values, red then green then blue; a short file leaves the rest as it was.
void ReadCurves(platform::TokenReader& in) {
  for (double* c : kCurves) {
    for (uint32_t i = 0; i < kLumCurveEntries; ++i) {
      if (!in.NextDouble(c[i])) return;
    }
  }
}

// Gives null outside 4 to 8 bits. The range is tested on the 64-bit value, before the narrowing
// cast could turn a large count into a small one.
const Map16t16Params* Params(int64_t bits) {
  return bits >= 4 && bits <= kMaxTableBits ? Map16t16ParamsForHighBits(static_cast<int32_t>(bits))
                                            : nullptr;
}

// Colour factors that reach only the plain builder: 1.0 each on the normal path, the first
// GetError value of each colour on the test path.
struct Gains {
  double r, g, b;
};

void BuildTables(const PwmModeRecord& rec, int32_t n, const Gains& a) {
  const GreyCurve r(m_dLumCurveR), g(m_dLumCurveG), b(m_dLumCurveB);
  // The three layouts start at the same words 1024, 2048 and 3072 but differ in length. Here the
  // middle table is 256 words, so words 2304 to 3071 stay as they were.
  if (m_nQuomMode == 1 && m_nQuomModePalu == 1) {
    MainWords<1024> fine(kFineWord);
    MainWords<256> flt(kMidWord);
    MainWords<1024> group(kCoarseWord);
    Build16t16TablesNew(Params(kQuomNewBits), n, r, g, b, rec.pStepsC, fine.Span(), flt.Span(),
                        group.Span(), rec.pStepsB2, rec.nStepsB2);
  } else if (m_nQuomMode == 1) {
    MainWords<1024> fine(kFineWord);
    MainWords<1024> mid(kMidWord);
    // This coarse table is twice as long as in the other two layouts and covers words 3072 to
    // 5119.
    MainWords<2048> coarse(kCoarseWord);
    Build16t16TablesQuom(Params(kQuomBits), n, r, g, b, rec.pStepsC, fine.Span(), mid.Span(),
                         coarse.Span(), rec.pStepsB2, rec.nStepsB2);
  } else {
    const Map16t16Params* params = Params(n);
    // Leaving before the MainWords objects exist means that an unsupported bit count touches no
    // image word.
    if (params == nullptr) return;
    MainWords<1024> fine1(kFineWord);
    MainWords<1024> fine2(kMidWord);
    MainWords<1024> coarse(kCoarseWord);
    MainWords<24> weights(int64_t{IPREGADDR} + kWeightWordOffset);
    Build16t16Tables(params, n, r, g, b, rec.pStepsA, fine1.Span(), fine2.Span(), coarse.Span(),
                     weights.Span(), a.r, a.g, a.b, rec.pStepsB1, rec.nStepsB1);
  }
}

void TestPath(const PwmModeRecord& rec) {
  {
    platform::TokenReader in(m_strTestFile);
    if (!in.IsOpen()) return;
    std::string word;
    // The leading word is read and dropped, so the curve values start at the second word of the
    // file.
    in.NextWord(word, kMaxWordChars);
    ReadCurves(in);
  }
  double a[3] = {};
  for (uint32_t k = 0; k < 3; ++k) {
    double b = 0, c = 0, gain = 0;
    GetError(k, &a[k], &b, &c, &gain);
  }
  // Counts above 8 stop here. Counts below 4 are turned away later by Params, and only in the
  // plain layout, because the quom layouts use fixed bit counts.
  if (rec.nPlanPulsesPerRow > kMaxTableBits) return;
  BuildTables(rec, static_cast<int32_t>(rec.nPlanPulsesPerRow), Gains{a[0], a[1], a[2]});
}

// The gamma start and step of the block's step statistics.
void GammaFromSteps() {
  const int64_t first = m_16t16Block.nGammaStartPlain;
  const int64_t largest = m_16t16Block.nGammaStepPlain;
  if (m_n65535Align == 0) {
    gammastart = static_cast<uint32_t>(first);
    gammastep = static_cast<uint32_t>(largest);
    return;
  }
  // Rounds the quotient up, so start 10 with step 4 gives (10 + 3) / 4 = 3. A step of 0 or less
  // keeps the start undivided and avoids dividing by zero.
  gammastart = static_cast<uint32_t>(largest > 0 ? (first + largest - 1) / largest : first);
  gammastep = 1;
}

// The inputs shared by the luminance and table runs of one pass. The pulse pointers refer into the
// stored pulse table, one block per colour, and own nothing.
struct Frame {
  int32_t total;
  uint32_t fixMode;
  double fixValue;
  const uint32_t* pulses[3];
};

void Luminance(PwmModeRecord* rec, const Frame& f, bool quom) {
  const double* gains[3] = {m_dErrorR, m_dErrorG, m_dErrorB};
  const auto* codes = reinterpret_cast<const int32_t*>(quom ? rec->pStepsC : rec->pStepsA);
  // Without a code list the three curves keep what an earlier step or build left in them.
  if (codes == nullptr) return;
  for (int32_t k = 0; k < 3; ++k) {
    const auto eval = quom ? EvalPwmModeCodesQuom : EvalPwmModeCodes;
    eval(rec, f.total, static_cast<int32_t>(m_nMinPulse), f.fixMode, f.fixValue, f.pulses[k],
         gains[k][0], gains[k][1], gains[k][2], m_dCurveGamma, m_nGammaStart, m_nGammaStep,
         m_nGammaMax, 0, codes, nullptr, kCurves[k]);
  }
}

// The full table run of red's pulses. Only the packed tables of 16-to-16 version 3 read its
// step codes; other versions read its gamma fields alone, which the gamma run gives without
// the level arrays.
void FullTable(PwmModeRecord* rec, const Frame& f, bool quom) {
  m_16t16Block.nAlign65535 = static_cast<int32_t>(m_n65535Align);
  const auto minPulse = static_cast<int32_t>(m_nMinPulse);
  if (m_n16to16Version == 3) {
    const auto calc = quom ? Calc16t16PwmModeQuom : Calc16t16PwmMode;
    calc(rec, f.total, minPulse, f.fixMode, f.fixValue, f.pulses[0], &m_16t16Block, m_dErrorR[0],
         m_dErrorR[1], m_dErrorR[2], m_nLevelCode, m_dLevelError, 0);
  } else {
    const auto gamma = quom ? Calc16t16PwmModeGammaQuom : Calc16t16PwmModeGamma;
    gamma(rec, f.total, minPulse, f.fixMode, f.fixValue, f.pulses[0], &m_16t16Block, m_dErrorR[0],
          0);
  }
  // Reads the statistics from the block that the calculation above was given, so it has to stay
  // after that call.
  GammaFromSteps();
}

void QuomCurves(PwmModeRecord* rec, const Frame& f) {
  if (m_nQuomModePalu == 1) {
    for (double* c : kCurves) {
      LoadGreyStepCurveDefault(rec, Params(kQuomNewBits), c, kLumCurveEntries);
    }
    // The file is read over the default curves, so a missing file keeps the defaults and a short
    // one replaces only the leading values.
    platform::TokenReader in(m_strAppFolder + "testrgb.dat");
    if (in.IsOpen()) ReadCurves(in);
  } else {
    for (double* c : kCurves) {
      LoadGreyStepCurveByGamma(rec, Params(kQuomBits), c, kLumCurveEntries, f.fixValue);
    }
  }
}

void PackedTables() {
  const Block16t16& blk = m_16t16Block;
  for (uint32_t i = 0; i < kPackedEntries; ++i) {
    SetMainWord(kFineWord + i, static_cast<uint16_t>(blk.nPackedCode1[i] & 0xFFFFu));
    SetMainWord(kMidWord + i, static_cast<uint16_t>(blk.nPackedCode2[i] & 0xFFFFu));
    // Each third code takes two words, low half first. Entry 5 with 0x00020001 puts 1 in word 3082
    // and 2 in word 3083.
    SetMainWord(kCoarseWord + 2 * i, static_cast<uint16_t>(blk.nPackedCode3[i] & 0xFFFFu));
    SetMainWord(kCoarseWord + 2 * i + 1, static_cast<uint16_t>(blk.nPackedCode3[i] >> 16));
  }
}

// Whether the luminance step rewrites every curve entry from the pass's own pulses (a code
// list and slots the evaluator takes): then nothing of an earlier build reaches the tables,
// and a trial pass of the solver may leave them to the final pass.
bool CurvesFromThisPass(const PwmModeRecord& rec, bool quom) {
  const uint32_t* codes = quom ? rec.pStepsC : rec.pStepsA;
  // The product is formed in 64 bits, so large row and pulse counts can't wrap to a small number
  // that passes the limit below.
  const uint64_t slots = uint64_t{rec.nSlotRows} * rec.nPulsesPerRow;
  return codes != nullptr && rec.pSlotMap != nullptr && slots > 0 && slots <= kPwmSlots;
}

void NormalPath(const RefreshRatePara& cand, PwmModeRecord* rec) {
  Frame f{};
  GetFixValue(&f.fixMode, &f.fixValue);
  f.total = TruncI32(cand.dLineClocks * m_dDeltaK);
  const uint32_t* stored = GetModePulseTable();
  const int64_t cells = int64_t{rec->nSlotRows} * rec->nPulsesPerRow;
  // The colours lie one after the other in the stored table. With 2 rows of 8 pulses they start at
  // offsets 0, 16 and 32.
  for (int64_t k = 0; k < 3; ++k) f.pulses[k] = stored + k * cells;
  const int64_t n = rec->nPlanPulsesPerRow;
  const bool quom = m_nQuomMode == 1;
  if (quom) {
    if (m_nQuomModePalu == 1) {
      SelectGreyStepsNew(rec, f.fixValue);
      if (bSetModeLoaded != 0) {
        // Runs after the selection so that the loaded test codes are what the builders see in both
        // step lists.
        rec->pStepsB1 = rec->pStepsB2 = m_nTestUseCodes;
        rec->nStepsB1 = rec->nStepsB2 = static_cast<int32_t>(m_nTestUseCodeCount);
      }
    } else {
      SelectGreyStepsQuom(rec, f.fixValue);
    }
  } else {
    SelectGreyStepsNormal(rec, f.fixValue);
  }
  // Stands after the step selection because CurvesFromThisPass looks at the record's code list. A
  // trial pass that leaves here changes neither the curves nor the tables.
  if (GreyTablesLeftToFinalPass() && CurvesFromThisPass(*rec, quom)) return;
  if (quom) {
    Luminance(rec, f, true);
    FullTable(rec, f, true);
    QuomCurves(rec, f);
  } else {
    Luminance(rec, f, false);
    // With a bit count outside 4 to 8 the curves stay as Luminance left them.
    if (const Map16t16Params* params = Params(n)) {
      for (double* c : kCurves) {
        LoadGreyStepCurveNormal(rec, params, c, kLumCurveEntries, f.fixValue);
      }
    }
  }
  if (n > kMaxTableBits) return;
  // Chip 5 in this mode gets a second full run with the plain calculators, which refills the block
  // and the gamma words, and no BuildTables call.
  if (quom && m_nQuomModePalu == 1 && nchipID == 5) {
    FullTable(rec, f, false);
  } else {
    BuildTables(*rec, static_cast<int32_t>(n), Gains{1.0, 1.0, 1.0});
  }
  // Has to come last: it covers words 1024 to 5119, the same area that BuildTables has just
  // written.
  if (m_n16to16Version == 3) PackedTables();
}

}  // namespace

// Does nothing when the 16-to-16 mode is 0 or no candidate is usable, so the tables of an earlier
// build remain in the image.
void calc_16t16_for_9929_9926_9961_9930() {
  if (m_n16to16Mode == 0) return;
  RefreshRatePara* cand = UsableCandidate9929();
  if (cand == nullptr) return;
  if (IsTestDataFile(m_strTestFile) == 1) {
    TestPath(cand->PwmMode);
  } else {
    NormalPath(*cand, &cand->PwmMode);
  }
}

}  // namespace lp
