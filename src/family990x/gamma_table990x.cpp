// The 990X gamma table for the host: the chip's grey engine runs as a generation would, its
// gamma codes (or levels) go into the host's table, which "gm.dat" can replace and which is
// otherwise listed in "gm_o.dat".
#include <cstdint>
#include <string>

#include "core/numeric.h"
#include "core/trace.h"
#include "family990x/chip_steps990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/engine_15.h"
#include "family990x/engine_16.h"
#include "family990x/engine_16_new.h"
#include "family990x/engine_9001.h"
#include "family990x/engine_9001h.h"
#include "family990x/engine_9905.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

constexpr int32_t kGammaCodeWord = 5376;
constexpr int32_t kGammaLevelWord = 5120;
constexpr int32_t kColourEntries = 256;

// The host's gamma arguments; chips 15 and 16 take the first three, the others use the stored
// ones; the last two are only traced.
struct GammaArgs {
  double gamma;
  int32_t start;
  int32_t step;
  int32_t maxVal;
  int32_t zeroNum;
};

void RunEngine15(const GammaArgs& g) {
  int32_t frameLen = 0;
  if (!FrameLength15(&frameLen)) return;
  GenParamBuf15(usMain0x, frameLen, static_cast<int32_t>(m_nFrameNum), g.gamma,
                static_cast<double>(m_nBrightBF0x), g.start, g.step);
}

void RunEngine16(const GammaArgs& g) {
  int32_t frameLen = 0;
  if (!FrameLength16(&frameLen)) return;
  const int32_t frames = static_cast<int32_t>(m_nFrameNum);
  const double bright = static_cast<double>(m_nBrightBF0x);
  if (m_n9904New0x != 0) {
    CalcGammaTable990X(usMain0x, frameLen, frames, g.gamma, bright, g.start, g.step);
  } else {
    GenParamBuf16(usMain0x, frameLen, frames, g.gamma, bright);
  }
}

void RunEngine32() {
  GenParamBuf9001H(usMain0x, &m_GrayWork9001H, TruncI32(m_dFixValue0x), m_dGammaPara0x,
                   static_cast<double>(m_nBrightBF0x) / 100.0,
                   static_cast<int32_t>(m_nGammaStart0x), static_cast<int32_t>(m_nGammaStep0x),
                   static_cast<int32_t>(m_nGammaMax0x), static_cast<int32_t>(DmMode9001H),
                   TruncI32(m_dErrorSet2B0x));
}

// The gamma codes, or in 16-to-16 mode the gamma levels, that the engine left in the image.
int32_t GammaWord() { return m_n16to16Mode0x == 0 ? kGammaCodeWord : kGammaLevelWord; }

void CopyGammaWords(uint32_t* out) {
  const int32_t w = GammaWord();
  for (int32_t i = 0; i < kColourEntries; ++i) out[i] = usMain0x[w + i];
}

// Chip 14: one engine run per colour with its brightness, in panel order.
void Table9001(uint32_t* table) {
  uint16_t f[3] = {};
  ReorderRgbWords990X(static_cast<uint16_t>(m_nBrightBF0x), static_cast<uint16_t>(m_nBrightBFG0x),
                      static_cast<uint16_t>(m_nBrightBFB0x), &f[0], &f[1], &f[2]);
  for (int32_t k = 0; k < 3; ++k) {
    GenParamBuf9001(usMain0x, TruncI32(static_cast<double>(Tsclk0x) * 1000000.0),
                    static_cast<int32_t>(frequence0x), static_cast<double>(m_nFieldFrequence0x),
                    static_cast<int32_t>(m_nMinPulse0x), m_dGammaPara0x, 1.0, f[k] / 100.0,
                    static_cast<int32_t>(m_nGammaStart0x), static_cast<int32_t>(m_nGammaStep0x),
                    m_dDeltaK0x + (static_cast<double>(m_nHighBitsNum0x) - 1.0) * 0.01,
                    static_cast<int32_t>(m_nHighBitsNum0x));
    CopyGammaWords(table + kColourEntries * k);
  }
}

// Fills the table by chip; returns its entry count.
int32_t FillTable(const GammaArgs& g, uint32_t* table) {
  switch (nchipID0x) {
    case 14: Table9001(table); return 3 * kColourEntries;
    case 16:
      DebugTrace(
          "CreateGammaTable990X nchipID0x = %d dGammaPara = %lf nStart = %d  nStep = %d nMaxVal "
          "= %d nZeroNum = %d\n",
          nchipID0x, g.gamma, g.start, g.step, g.maxVal, g.zeroNum);
      RunEngine16(g);
      GetGammaTable16(table, m_n16to16Mode0x, m_dErrorSet0R0x, m_dErrorSet0G0x, m_dErrorSet0B0x);
      return 3 * kColourEntries;
    case 26:
      RunEngine9905(static_cast<double>(m_nFieldFrequence0x));
      CopyGammaTable9905(table, m_n16to16Mode0x, m_dErrorSet0R0x, m_dErrorSet0G0x, m_dErrorSet0B0x);
      return 3 * kColourEntries;
    case 32: RunEngine32(); break;
    case 15: RunEngine15(g); break;
    default: break;  // no engine: the table is what the image holds
  }
  CopyGammaWords(table);
  return kColourEntries;
}

// "gm.dat": up to n "%d" values replace the entries in order; reading stops at the end of the
// file or at a value that does not read, the later entries keeping theirs. False when the file
// cannot be opened.
bool ReadGammaFile(uint32_t* table, int32_t n) {
  platform::TokenReader reader(TempFilePath0x + "gm.dat");
  if (!reader.IsOpen()) return false;
  int32_t v = 0;
  for (int32_t i = 0; i < n && reader.NextDecimal(v); ++i) table[i] = static_cast<uint32_t>(v);
  return true;
}

void WriteGammaFile(const uint32_t* table, int32_t n) {
  platform::TextWriter out(TempFilePath0x + "gm_o.dat");
  if (!out.IsOpen()) return;
  for (int32_t i = 0; i < n; ++i) {
    out.Dec(static_cast<int32_t>(table[i]));
    out.Write("\n");
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t CreateGammaTable990X(double dGammaPara, int32_t nStart, int32_t nStep,
                                         int32_t nMaxVal, int32_t nZeroNum, uint32_t* table) {
  if (frequence0x == 0) return LP_DIVIDER_ZERO;
  if (table == nullptr) return LP_OUT_OF_RANGE;
  const int32_t n = FillTable(GammaArgs{dGammaPara, nStart, nStep, nMaxVal, nZeroNum}, table);
  if (!ReadGammaFile(table, n)) WriteGammaFile(table, n);
  return LP_OK;
}
