// The register builders of the 9935-type chips (ids 8, 12 and 17): the shift length, the
// selected mode's segment and shift-bit counts and the scan count; the 9936 (id 17) also
// takes its optional override file "9936reg.txt".
#include <cstdint>
#include <string>

#include "api/timing/start_scan.h"
#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/older_chip_vocab.h"
#include "platform/text_file.h"
#include "regfields/field_at.h"

namespace lp {
namespace {

struct Inputs9935 {
  uint32_t segCount;   // nSegCount of the mode row
  uint32_t shiftBits;  // nShiftBits: 10, 11 or 12
};

bool SelectedInputs(Inputs9935* out) {
  const RefreshRatePara* cand = SelectedCandidate();
  if (cand == nullptr) return false;
  *out = {cand->Mode9935.nParamC, cand->Mode9935.nBitCount};
  return true;
}

void Block(int64_t n, int32_t lo, int32_t hi, uint16_t v, uint8_t doubled = 0) {
  SetFieldAt(int64_t{ICREGADDR} + n, lo, hi, v, doubled);
}
void Image(int64_t word, int32_t lo, int32_t hi, uint16_t v) { SetFieldAt(word, lo, hi, v, 0); }

uint16_t Sl() { return static_cast<uint16_t>(ShiftLenValue()); }
uint16_t Seg(const Inputs9935& in) { return static_cast<uint16_t>(in.segCount - 1); }
uint16_t Sb0(const Inputs9935& in) { return static_cast<uint16_t>(in.shiftBits & 1u); }
uint16_t Sb1(const Inputs9935& in) { return ((in.shiftBits - 10u) & 2u) != 0 ? 1 : 0; }
uint16_t Scan() { return CountField(ScanValue(), kScanFieldBits); }
uint16_t Scan3() { return CountField(Scan3Value(), kScanFieldBits); }
uint16_t Scan7() { return CountField(Scan7Value(), kScanFieldBits); }

// The first pass runs for lane 0 only with row types 2, 10 and 11.
uint32_t LaneCount() {
  return (m_n9739Mode == 2 || m_n9739Mode == 10 || m_n9739Mode == 11) ? 1 : 3;
}

// Where a member keeps its first-pass fields.
struct FirstPassLayout {
  uint16_t slWord;
  uint16_t sb0Words[2];  // with words i, 4 + i and image words 900 + i, 920 + i
  uint16_t sb1Word;
};

void FirstPass(const Inputs9935& in, const FirstPassLayout& l, bool splitSl) {
  for (uint32_t i = 0; i < LaneCount(); ++i) {
    if (splitSl) {
      const int32_t sl = ShiftLenValue();
      Block(l.slWord + i, 0, 5, static_cast<uint16_t>(sl & 63));
      Block(24 + i, 7, 7, (sl & 64) != 0 ? 1 : 0);
    } else {
      // The whole value, unsplit: a shift of 64 or more spills over bits 0..5 as stored.
      Block(l.slWord + i, 0, 5, Sl());
    }
    Block(28 + i, 0, 5, Seg(in));
    for (int64_t w : {int64_t{l.sb0Words[0]}, int64_t{l.sb0Words[1]}, int64_t{0}, int64_t{4}}) {
      Block(w + i, 5, 5, Sb0(in));
    }
    Image(900 + i, 5, 5, Sb0(in));
    Image(920 + i, 5, 5, Sb0(in));
    Block(l.sb1Word + i, 0, 0, Sb1(in));
  }
}

void StartScanRule() {
  if (m_nVersionID < 1) return;
  const int32_t s = static_cast<int32_t>(m_nScanNum);
  if (m_nScanNum <= 16) SetStartScan(s, s, s, s);
  else SetStartScan(16, s, s, s);
}

// Second pass, groups C and O, shared by every member but the plain 9935.
void ScanPassC() {
  const uint16_t scanH = static_cast<uint16_t>(static_cast<uint32_t>(ScanValue()) >> 5);
  const uint16_t scanL = static_cast<uint16_t>(ScanValue() & 31);
  for (int64_t k = 0; k < 3; ++k) {
    Image(909 + k, 0, 0, scanH);
    Image(905 + k, 11, 15, scanL);
  }
  // Kept as the card reads it: 3 x scan - 1 unmasked (119 for 40 lines).
  Block(12, 0, 5, Scan3());
  StartScanRule();
}
void ScanPassO() {
  Image(911, 0, 0, static_cast<uint16_t>(static_cast<uint32_t>(ScanValue()) >> 5));
  Image(907, 11, 15, static_cast<uint16_t>(ScanValue() & 31));
  for (int64_t k = 12; k <= 14; ++k) Block(k, 0, 5, Scan());
}

// Second-pass words of groups A and B.
struct ScanLayout {
  uint16_t scan7Word;    // group A
  uint16_t groupBFirst;  // group B: three SCAN words from here
};

void ScanPass(const ScanLayout& l) {
  switch (CurrentRowChipGroup()) {
    case RowChipGroup::kC: ScanPassC(); break;
    case RowChipGroup::kO: ScanPassO(); break;
    case RowChipGroup::kB:
      Block(12, 0, 5, Scan3());
      for (int64_t k = 0; k < 3; ++k) Block(l.groupBFirst + k, 0, 5, Scan());
      break;
    case RowChipGroup::kA:
      for (int64_t k = 12; k <= 14; ++k) Block(k, 0, 5, Scan());
      Block(l.scan7Word, 0, 5, Scan7());
      break;
  }
}

// "9936reg.txt": VER, EN_SVBL, three v_bl values and OE_DELAY, masked to their fields.
struct Override9936 {
  int32_t ver = 0;
  int32_t enSvbl = 0;
  int32_t vbl[3] = {0, 0, 0};
  int32_t oeDelay = 0;
};

// Reads up to `count` decimals after `label` at the start of the line; false when the label
// does not match or no value follows it.
bool ScanLine(const std::string& line, const char* label, int32_t* values, int count) {
  const std::string l(label);
  if (line.compare(0, l.size(), l) != 0) return false;
  size_t p = l.size();
  for (int n = 0; n < count; ++n) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    bool neg = false;
    if (p < line.size() && (line[p] == '-' || line[p] == '+')) neg = line[p++] == '-';
    if (p >= line.size() || line[p] < '0' || line[p] > '9') return n > 0 || count == 0;
    int64_t v = 0;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') {
      if (v < (int64_t{1} << 32)) v = v * 10 + (line[p] - '0');
      ++p;
    }
    v = neg ? -v : v;
    values[n] = v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
  }
  return true;
}

bool ReadOverride9936(Override9936* o) {
  platform::LineReader in(m_strAppFolder + "9936reg.txt");
  if (!in.IsOpen()) return false;
  struct Item {
    const char* label;
    int32_t* values;
    int count;
  };
  const Item items[] = {{"VER=", &o->ver, 1},
                        {"EN_SVBL=", &o->enSvbl, 1},
                        {"v_bl=", o->vbl, 3},
                        {"OE_DELAY=", &o->oeDelay, 1}};
  // A scan that does not match consumes nothing: the next label is tried on the same line.
  std::string line;
  bool pending = in.Next(line);
  for (const Item& item : items) {
    if (!pending) break;
    if (ScanLine(line, item.label, item.values, item.count)) pending = in.Next(line);
  }
  return true;
}

// A 4-bit file value split over bits 14..15 (high half) and 6..7 (low half) of a word.
void SplitNibble(int64_t word, int32_t v) {
  const uint32_t m = static_cast<uint32_t>(v) & 0xFu;
  Block(word, 14, 15, static_cast<uint16_t>(m >> 2));
  Block(word, 6, 7, static_cast<uint16_t>(m & 3u));
}

void ApplyOverride9936(const Override9936& o) {
  for (uint32_t i = 0; i < LaneCount(); ++i) {
    Block(16 + i, 4, 5, 3);
    SplitNibble(28 + i, o.ver);
    Block(24 + i, 6, 6, static_cast<uint16_t>(o.enSvbl & 1));
    for (int64_t k = 1; k <= 3; ++k) SplitNibble(8 + 4 * k + i, o.vbl[k - 1]);
    Block(24 + i, 14, 15, static_cast<uint16_t>(o.oeDelay & 3));
  }
}

}  // namespace

void BuildIcRegs9936() {
  Inputs9935 in{};
  if (!SelectedInputs(&in)) return;
  Override9936 o;
  const bool overridden = ReadOverride9936(&o);
  FirstPass(in, {72, {120, 124}, 96}, true);
  if (overridden) ApplyOverride9936(o);
  ScanPass({51, 49});
}

void BuildIcRegsId12() {
  Inputs9935 in{};
  if (!SelectedInputs(&in)) return;
  FirstPass(in, {72, {120, 124}, 96}, false);
  ScanPass({51, 49});
}

void BuildIcRegs9935v10() {
  Inputs9935 in{};
  if (!SelectedInputs(&in)) return;
  FirstPass(in, {72, {104, 108}, 96}, false);
  const uint16_t alt = m_nExtRegLayout != 0 ? 40 : 0;
  ScanPass({static_cast<uint16_t>(11 + alt), static_cast<uint16_t>(9 + alt)});
}

void BuildIcRegs9935v9() {
  Inputs9935 in{};
  if (!SelectedInputs(&in)) return;
  FirstPass(in, {80, {136, 140}, 104}, false);
  ScanPass({11, 9});
}

void BuildIcRegs9935() {
  Inputs9935 in{};
  if (!SelectedInputs(&in)) return;
  switch (CurrentRowChipGroup()) {
    case RowChipGroup::kC:
      Block(80, 0, 5, Sl());
      Block(28, 0, 5, Seg(in));
      for (int64_t w : {136, 140, 0, 4}) Block(w, 5, 5, Sb0(in));
      Block(104, 0, 0, Sb1(in));
      break;
    case RowChipGroup::kA:
    case RowChipGroup::kO:
      for (int64_t i = 0; i < 3; ++i) {
        Block(72 + i, 0, 5, Sl());
        Block(20 + i, 0, 5, Seg(in));
        Block(96 + i, 5, 5, Sb0(in));
        Block(100 + i, 0, 0, Sb1(in));
      }
      break;
    case RowChipGroup::kB: break;
  }
  switch (CurrentRowChipGroup()) {
    case RowChipGroup::kC:
      Block(4, 0, 5, Scan3());
      StartScanRule();
      break;
    case RowChipGroup::kO:
      for (int64_t k = 4; k <= 6; ++k) Block(k, 0, 5, Scan());
      break;
    case RowChipGroup::kB:
      Block(8, 0, 5, Scan3());
      Block(12, 0, 5, Scan3());
      for (int64_t k = 13; k <= 15; ++k) Block(k, 0, 5, Scan(), 1);
      break;
    case RowChipGroup::kA:
      for (int64_t k = 4; k <= 7; ++k) Block(k, 0, 5, Scan());
      Block(7, 0, 5, Scan7());
      break;
  }
}

}  // namespace lp
