// Buffer-generation steps of chip 32 (9001H, 9026): the slot timing of the selected clock
// mode, the trim and test register files, the engine, the marking of bit 10 and the mirrored
// copies, and the test output file.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "core/bit_order.h"
#include "core/numeric.h"
#include "core/reg_field.h"
#include "family990x/chip_steps990x.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/engine_9001h.h"
#include "family990x/reg_field990x.h"
#include "family990x/register_blocks990x.h"
#include "family990x/state.h"
#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

struct Variant9001H {
  MirroredBlocks990X blocks;
  const char* trimFile;
  const char* testFile;
  const char* testOutFile;
  bool run208;          // a second timing run at divider 208 fills the second copy's fields
  bool padFlip;         // the pad bit flips the test words' nibbles
  bool decodedOutput;   // the test output lists the nibbles decoded (else the words as stored)
  int32_t lastMarked;   // rule E covers words 67..lastMarked
  bool clearCopy72;     // the first copy's word 72 gets bit 1 = 0
  bool markSecondCopy;  // the second copy gets the first copy's changes but word 75's
};

constexpr Variant9001H k9001H{
    kBlocks9001H, "9001hreg.txt", "9001htest.txt", "9001htest_out.txt", true, true, true, 78, true,
    true};
constexpr Variant9001H k9026{kBlocks9026, "9026reg.txt", "9026test.txt", "9026test_out.txt",
                             false,       false,         false,          79,
                             false,       false};

constexpr int32_t kTestFirstWord = 166;
constexpr int32_t kTestLastWord = 666;

uint16_t Rev(int32_t value, int32_t bits) {
  return static_cast<uint16_t>(ReverseBits(value, bits));
}

// The selected clock-mode row, or null when the index is outside the list.
const ClockModeRow9001H* SelectedClockMode9001H() {
  const int32_t i = m_nClockModeIndex9001H;
  if (i < 0 || i >= m_nClockModeCount9001H) return nullptr;
  return &ClockModeList9001H[i];
}

void RunTiming(double shiftClockHz) {
  CalcTiming9001H(SelectedClockMode9001H(), &m_TimingPara9001H, shiftClockHz,
                  static_cast<int32_t>(m_nFieldFrequence0x), m_dDeltaK0x,
                  static_cast<int32_t>(m_nShiftLen0x), TruncI32(m_dErrorSet2R0x),
                  TruncI32(m_dErrorSet2G0x), TruncI32(m_dErrorSet1R0x));
}

// The timing record's fields, bit-reversed, into the register set whose first word is b; the
// split rows go into b + 7 and b + 8.
void WriteTimingFields9001H(const TimingPara9001H& t, int32_t b, bool withSplit) {
  SetRegField990X(b, 3, 6, Rev(std::min(CappedFieldBits(t.adjustCode, 4), uint16_t{15}), 4));
  SetRegField990X(b, 7, 9, Rev(std::min(CappedFieldBits(t.slotClocks, 3), uint16_t{7}), 3));
  SetRegField990X(b, 1, 2, Rev(std::min(CappedFieldBits(t.frameCountCode, 2), uint16_t{3}), 2));
  if (!withSplit) return;
  // The split code's bits 0..3 and 4 go to b2 and b3.
  const uint32_t split = CappedFieldBits(t.frameSplitCode, 5);
  SetRegField990X(b + 7, 0, 3, Rev(static_cast<int32_t>(split & 0xF), 4));
  SetRegField990X(b + 8, 9, 9, (split >> 4) > 1 ? 1 : ((split >> 4) & 1));
}

// " NQWDC= %x" and " DTRIM11t10= %x": each value that is read goes into its field; a missing
// or unreadable one leaves it.
bool NextLabelledHex(platform::TokenReader& reader, const std::string& word, const char* label,
                     uint32_t& value) {
  const std::string l(label);
  if (word.compare(0, l.size(), l) != 0) return false;
  if (word.size() > l.size()) {
    const char* first = word.data() + l.size();
    return std::from_chars(first, word.data() + word.size(), value, 16).ec == std::errc();
  }
  return reader.NextHex(value, 8);
}

void ApplyTrimFile(const Variant9001H& v) {
  platform::TokenReader reader(TempFilePath0x + v.trimFile);
  if (!reader.IsOpen()) return;
  std::string word;
  uint32_t value = 0;
  while (reader.NextWord(word, 32)) {
    if (NextLabelledHex(reader, word, "NQWDC=", value)) {
      SetRegField990X(77, 0, 0, value >= 1 ? 1 : 0);
    } else if (NextLabelledHex(reader, word, "DTRIM11t10=", value)) {
      SetRegField990X(78, 7, 9, Rev(static_cast<int32_t>(std::min(value, 7u)), 3));
    }
  }
}

// The pad flip of the nibbles: bit 3 of word 1059.
uint32_t PadFlip(const Variant9001H& v) {
  return v.padFlip && RegField990X(1059, 3, 3) != 0 ? 3 : 0;
}

// "%x," values for words 166..666; reading stops at the end of the file or at a value that
// does not parse, the later words keeping theirs.
void ApplyTestRegisterFile(const Variant9001H& v) {
  platform::TokenReader reader(TempFilePath0x + v.testFile);
  if (!reader.IsOpen()) return;
  const uint32_t flip = PadFlip(v);
  uint32_t value = 0;
  for (int32_t k = kTestFirstWord; k <= kTestLastWord && reader.NextHex(value, 0, ','); ++k) {
    if (k == kTestFirstWord) {
      SetRegField990X(k, 0, 15, static_cast<uint16_t>(value));
      continue;
    }
    const int32_t lo = static_cast<int32_t>((value & 0xF) ^ flip);
    const int32_t hi = static_cast<int32_t>(((value >> 4) & 0xF) ^ flip);
    SetRegField990X(k, 10, 10, 1);
    SetRegField990X(k, 5, 5, 0);
    SetRegField990X(k, 0, 0, 0);
    SetRegField990X(k, 1, 4, Rev(lo, 4));
    SetRegField990X(k, 6, 9, Rev(hi, 4));
  }
}

void WriteTestOutput(const Variant9001H& v) {
  platform::TextWriter out(TempFilePath0x + v.testOutFile);
  if (!out.IsOpen()) return;
  const uint32_t flip = PadFlip(v);
  for (int32_t k = kTestFirstWord; k <= kTestLastWord; ++k) {
    uint32_t value = ImageWord0x(k);
    if (k != kTestFirstWord && v.decodedOutput) {
      const int32_t lo = static_cast<int32_t>(RegField990X(k, 1, 4) ^ flip);
      const int32_t hi = static_cast<int32_t>(RegField990X(k, 6, 9) ^ flip);
      value = Rev(lo, 4) | (uint32_t{Rev(hi, 4)} << 4);
    }
    out.Hex(value, 4);
    out.Write(",\n");
  }
}

// The changes a mirrored copy's words get; word 75's only in the first copy.
void AdjustCopy(const Variant9001H& v, int32_t offset, bool first) {
  if (first && v.clearCopy72) SetRegField990X(72 + offset, 1, 1, 0);
  for (const int32_t w : {70, 71, 76}) {
    SetRegField990X(w + offset, 4, 9, 0);
    MarkRuleEPlus(w + offset);
  }
  if (first) SetRegField990X(75 + offset, 2, 3, 3);
  SetRegField990X(77 + offset, 5, 5, 0);
  MarkRuleEPlus(77 + offset);
}

void Steps(const Variant9001H& v) {
  const MirroredBlocks990X& blocks = v.blocks;
  SetRegField990X(6, 12, 15, static_cast<uint16_t>(blocks.n));
  SetRegField990X(19, 0, 11, 1024);
  SetRegField990X(4, 12, 15, m_nControlCardID0x == 0 ? 4 : 1);
  const int32_t icSpan = 2047 - 2 * static_cast<int32_t>(std::min(m_nICNumPerLine0x, 1023u));
  SetRegField990X(18, 0, 10, Rev(icSpan, 11));
  SetRegField990X(15, 0, 10, DmMode9001H == 11 ? 1152 : 288);
  TimingPara9001H at208 = m_TimingPara9001H;
  if (v.run208) {
    RunTiming(static_cast<double>(Tsclk0x) * 1000000.0 / 208.0);
    at208 = m_TimingPara9001H;
  }
  RunTiming(static_cast<double>(Tsclk0x) * 1000000.0 / static_cast<double>(frequence0x));
  WriteTimingFields9001H(m_TimingPara9001H, 69, m_nVCMode0x == 0);
  SetRegField990X(75, 0, 1,
                  Rev(std::min(CappedFieldBits(m_TimingPara9001H.modeCode, 2), uint16_t{3}), 2));
  SetRegField990X(157, 0, 10, Rev(CappedFieldBits(m_TimingPara9001H.D5_N1_C, 11), 11));
  ApplyTrimFile(v);
  ApplyTestRegisterFile(v);
  SetRegField990X(71, 0, 3, Rev(static_cast<int32_t>(std::min(m_nFixMode0x, 15u)), 4));
  SetRegField990X(77, 6, 6, DmMode9001H != 11 ? 1 : 0);
  GenParamBuf9001H(usMain0x, &m_GrayWork9001H, TruncI32(m_dFixValue0x), m_dGammaPara0x,
                   static_cast<double>(m_nBrightBF0x) / 100.0,
                   static_cast<int32_t>(m_nGammaStart0x), static_cast<int32_t>(m_nGammaStep0x),
                   static_cast<int32_t>(m_nGammaMax0x), static_cast<int32_t>(DmMode9001H),
                   TruncI32(m_dErrorSet2B0x));
  for (int32_t w = 67; w <= v.lastMarked; ++w) MarkRuleE(w);
  CopyRegBlock990X(blocks, blocks.FirstCopy());
  AdjustCopy(v, blocks.FirstOffset(), true);
  CopyRegBlock990X(blocks, blocks.SecondCopy());
  if (v.markSecondCopy) AdjustCopy(v, blocks.SecondOffset(), false);
  if (v.run208) WriteTimingFields9001H(at208, 69 + blocks.SecondOffset(), true);
  if (const ClockModeRow9001H* row = SelectedClockMode9001H()) {
    SetRegField990X(1029, 0, 7, static_cast<uint16_t>(row->mode.frameSplit));
    SetRegField990X(1030, 0, 15, static_cast<uint16_t>(row->mode.frameCount));
  }
  WriteTestOutput(v);
}

}  // namespace

void Steps9001H() { Steps(k9001H); }
void Steps9026() { Steps(k9026); }

}  // namespace lp
