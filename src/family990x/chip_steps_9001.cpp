// Buffer-generation steps of chip 14 (9001, 9025, 9001B): the grey engine, its timing fields
// in the register block, the fixed register values, the mirrored copies and their marking.
#include <cstdint>

#include "core/numeric.h"
#include "core/reg_field.h"
#include "core/trace.h"
#include "family990x/chip_steps990x.h"
#include "family990x/engine_9001.h"
#include "family990x/reg_field990x.h"
#include "family990x/register_blocks990x.h"
#include "family990x/state.h"
#include "platform/text_writer.h"

namespace lp {
namespace {

struct Variant9001 {
  MirroredBlocks990X blocks;
  int32_t splitHi;  // last bit of the split count in word b + 5
  uint16_t word19;
  uint16_t word2Mode;  // word 2 bits 0..3
  bool hasWord75;      // the 9025 keeps and marks word 75 and its copies too
};

constexpr Variant9001 k9001{kBlocks9001, 5, 0x800, 2, false};
constexpr Variant9001 k9025{kBlocks9025, 3, 0x400, 1, true};
constexpr Variant9001 k9001B{kBlocks9001B, 3, 0x400, 0, false};

// One engine run with the generator's arguments and divider `divider`; without `tables` only
// the timing record is computed.
void RunEngine9001(int32_t divider, bool tables = true) {
  const int32_t sysClockHz = TruncI32(static_cast<double>(Tsclk0x) * 1000000.0);
  const double fieldHz = static_cast<double>(m_nFieldFrequence0x);
  const int32_t minPulse = static_cast<int32_t>(m_nMinPulse0x);
  const double deltaK = m_dDeltaK0x + (static_cast<double>(m_nHighBitsNum0x) - 1.0) * 0.02;
  if (!tables) {
    CalcTimingPara9001(sysClockHz, divider, fieldHz, minPulse, &m_TimingPara9001, deltaK);
    return;
  }
  GenParamBuf9001(usMain0x, sysClockHz, divider, fieldHz, minPulse, m_dGammaPara0x, m_dFixValue0x,
                  static_cast<double>(m_nBrightBF0x) / 100.0, static_cast<int32_t>(m_nGammaStart0x),
                  static_cast<int32_t>(m_nGammaStep0x), deltaK,
                  static_cast<int32_t>(m_nHighBitsNum0x));
}

void DumpLevelCodes9001() {
  platform::TextWriter out(TempFilePath0x + "9001_16_12.dat");
  if (out.IsOpen()) DumpTable9001(&out);
}

// The timing record's fields into the register set whose first word is b.
void WriteTimingFields9001(int32_t b, int32_t splitHi) {
  const TimingPara9001& t = m_TimingPara9001;
  SetRegField990X(b + 3, 0, 2, CappedFieldBits(t.minPulseCode, 3));
  SetRegField990X(b + 3, 3, 4, CappedFieldBits(t.mulShift, 2));
  SetRegField990X(b + 3, 5, 8, CappedFieldBits(t.highUnits, 4));
  if (m_nVCMode0x != 1)
    SetRegField990X(b + 5, 2, splitHi, CappedFieldBits(t.splitCount, splitHi - 1));
  // fracCode: bits 0..11 in three fields of 4 bits.
  const uint16_t frac = CappedFieldBits(t.fracCode, 12);
  SetRegField990X(b, 6, 9, frac & 0xF);
  SetRegField990X(b + 1, 6, 9, (frac >> 4) & 0xF);
  SetRegField990X(b + 2, 6, 9, (frac >> 8) & 0xF);
}

void WriteFixedWords(const Variant9001& v) {
  constexpr uint16_t kWords14To17[4] = {0x800, 0xB00, 0xA00, 0xC00};
  for (int32_t k = 0; k < 4; ++k) SetRegField990X(14 + k, 0, 11, kWords14To17[k]);
  SetRegField990X(156, 0, 11, 0x900);
  SetRegField990X(19, 0, 11, v.word19);
}

// Clears bits 0..hi of a word and marks it by rule Z.
void ClearAndMark(int32_t word, int32_t hi) {
  SetRegField990X(word, 0, hi, 0);
  MarkRuleZ(word);
}

// Common tail: card word, timing fields, fixed words, marking, mode words, first copy.
void BlockAndFirstCopy(const Variant9001& v) {
  if (m_nControlCardID0x == 0) SetRegField990X(4, 12, 15, 4);
  WriteTimingFields9001(68, v.splitHi);
  WriteFixedWords(v);
  for (int32_t w = 68; w <= 70; ++w) MarkRuleZ(w);
  SetRegField990X(2, 0, 3, v.word2Mode);
  SetRegField990X(6, 8, 11, 0);
  SetRegField990X(6, 12, 15, static_cast<uint16_t>(v.blocks.n));
  CopyRegBlock990X(v.blocks, v.blocks.FirstCopy());
  const int32_t off = v.blocks.FirstOffset();
  for (int32_t w = 68; w <= 70; ++w) ClearAndMark(w + off, 5);
  if (v.hasWord75) {
    SetRegField990X(75 + off, 4, 9, 0);
    MarkRuleZ(75 + off);
  }
}

void WriteHighBits() {
  SetRegField990X(1029, 8, 15, CappedFieldBits(static_cast<int32_t>(m_nHighBitsNum0x) - 1, 8));
}

// A kept bit range of a word of the second copy.
struct KeptBits {
  int32_t word;  // offset from 68 + s
  int32_t lo;
  int32_t hi;
  uint16_t value;
};

// The 9025 and 9001B take a first run with the divider of word 2 into the second copy's place
// and keep those fields over the copy.
void StepsWithSecondRun(const Variant9001& v) {
  DebugTrace("GetGenParamToBuf990X_9001 frequence0x=%d,m_nFieldFrequence0x=%d", frequence0x,
             m_nFieldFrequence0x);
  const int32_t s = v.blocks.SecondOffset();
  // Set9832VC900x stores a divider of 256 as 0.
  int32_t d2 = static_cast<int32_t>(RegField990X(2, 8, 15));
  if (d2 == 0) d2 = 256;
  // The run with the card's divider rewrites every table and image word of this run, unless
  // it fails (a divider of 0): only then are this run's tables kept.
  RunEngine9001(d2, frequence0x == 0);
  WriteTimingFields9001(68 + s, v.splitHi);
  KeptBits kept[] = {{0, 0, 9, 0}, {1, 0, 9, 0}, {2, 0, 9, 0},
                     {3, 0, 8, 0}, {5, 2, 3, 0}, {7, 0, 9, 0}};
  const int32_t keptCount = v.hasWord75 ? 6 : 5;
  for (int32_t k = 0; k < keptCount; ++k) {
    kept[k].value =
        static_cast<uint16_t>(RegField990X(68 + s + kept[k].word, kept[k].lo, kept[k].hi));
  }
  RunEngine9001(static_cast<int32_t>(frequence0x));
  DumpLevelCodes9001();
  BlockAndFirstCopy(v);
  CopyRegBlock990X(v.blocks, v.blocks.SecondCopy());
  for (int32_t k = 0; k < keptCount; ++k) {
    SetRegField990X(68 + s + kept[k].word, kept[k].lo, kept[k].hi, kept[k].value);
  }
  for (int32_t w = 68; w <= 70; ++w) MarkRuleZ(w + s);
  if (v.hasWord75) MarkRuleZ(75 + s);
  WriteHighBits();
}

}  // namespace

void Steps9001() {
  DebugTrace("GetGenParamToBuf990X_9001 frequence0x=%d,m_nFieldFrequence0x=%d", frequence0x,
             m_nFieldFrequence0x);
  RunEngine9001(static_cast<int32_t>(frequence0x));
  DumpLevelCodes9001();
  BlockAndFirstCopy(k9001);
  CopyRegBlock990X(k9001.blocks, k9001.blocks.SecondCopy());
  WriteHighBits();
}

void Steps9025() { StepsWithSecondRun(k9025); }
void Steps9001B() { StepsWithSecondRun(k9001B); }

}  // namespace lp
