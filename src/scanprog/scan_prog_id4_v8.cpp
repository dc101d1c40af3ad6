// The scan program of the version-8 group (chip 6 at version 5, chips 4 and 10 at version 8,
// chip 13): 97 words in four shapes by row-decoder type, sharing the head, the pad stream in
// transfers of 15 and the data block at word 80.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "core/numeric.h"
#include "core/timing_state.h"
#include "params/timing.h"
#include "scanprog/scan_generators.h"
#include "scanprog/scan_inputs.h"
#include "scanprog/scan_layout_store.h"
#include "scanprog/scan_row_groups.h"

namespace lp {
namespace {

// Values the layouts read (kNone is the constant term's letter).
enum LetterV8 : uint8_t {
  // Its slot stays 0: LettersV8 zeroes the whole array and assigns no value here.
  kNone,
  kK,   // BLACKADDR
  kO2,  // BLACKADDR + B1
  // Start of the third block, BLACKADDR + B1 + B2. With BLACKADDR = 100, B1 = 16 and B2 = 8, kO2
  // is 116 and kO3 is 124.
  kO3,  // ... + B2
  kO,   // FLEXOEADDR
  kI,   // ICREGADDR
  kZq,  // ZQ9737ADDR
  kST,  // STREAMADDR
  kIp,  // IPREGADDR
  kR,   // nRepeatNum
  kS,   // scan count
  kB1,
  kA,     // a: nPrefixBits of the candidate's PWM mode
  // The factor 6 belongs to the type 2 and type 10/11 shapes, 4 to the other two. With P / R = 4
  // the value is 18 or 12.
  kW2,    // argument of word 2: 4 (P / R) - 4, or 6 (P / R) - 6
  // K is the row group count that LettersV8 works out. This value and the four after it are read
  // by the group and type 10/11 layouts only.
  kX,     // max(L16 / 2, K)
  kOm2K,  // FLEXOEADDR - 2K
  kXK8,   // 8 (X - K) + 4
  kGm1,   // 2K - 1
  kK64,   // 64K + 1
  // Read only by the type 2 layout, at word 41.
  kW41,   // L16 - 17, at least 0
  // V is the larger of L16 and Z, raised further for type 15 when ScanType15RowWords() is larger,
  // so the difference is never negative.
  kVZ,    // V - Z
  kZc,    // Z: row-decoder clocks, 17 with the fast shift clock, else 8
  // M is the number of pads to stream. Word two of the pad stream takes J - 1 as its argument.
  kJ,     // trunc(M / 15.0)
  kRest,  // M - 15 J
  kW80,   // the first data word
  kL16,   // m_nShiftLen / 16
  // Sizes the Letters array, so it has to stay last. The layouts index that array by these
  // enumerators, so a new value goes above this line and needs an assignment in LettersV8.
  kLettersV8
};

using Letters = std::array<int32_t, kLettersV8>;

// The shape picks the words between the head and the pad stream, and also the factor in word 2,
// the pad multiplier and the formula of word 80. The type 10 and type 2 shapes share kType10Front
// and differ in their back halves.
enum class ShapeV8 : uint8_t { kGroup, kType10, kType2, kOther };

using namespace scanword;

// clang-format off
constexpr ScanLayoutRow<1> kHead[] = {
  {1, {Tw(Ltr(kB1, -1), Ltr(kK))}},             // 0
  {1, {Cw(6, Ltr(kR, -1))}},
  {1, {Cw(4, Ltr(kW2))}},
  {1, {Cw(2, Ltr(kS, -1))}},
  {1, {Tw(Ltr(kA, 8), Ltr(kO2))}},
  {1, {Cw(0, Ltr(kO))}},                        // 5
  {1, {Cw(3, 72)}},
  {1, {Tw(1, Ltr(kO3))}},
};

// Words 8 to 62; types 6, 7 and 8, and types 21, 22, 24 and 25.
constexpr ScanLayoutRow<2> kGroup[] = {
  {1, {Cw(0, Ltr(kO, 1)),        Cw(0, Ltr(kO, 1))}},           // 8
  {1, {Cw(3, 200),               Cw(3, 200)}},
  {1, {Tw(1, Ltr(kO3, 4)),       Tw(1, Ltr(kO3, 4))}},          // 10
  {1, {Cw(5, 46),                Cw(5, 46)}},
  {1, {Cw(9, 146),               Cw(9, 146)}},
  {1, {Cw(13, 54),               Cw(13, 54)}},
  {1, {Tw(1, Ltr(kO2, 2)),       Tw(1, Ltr(kO2, 2))}},
  {1, {Tw(6, Ltr(kO2, 1)),       Tw(4, Ltr(kO2, 1))}},          // 15
  {2, {kFill,                    Tw(1, Ltr(kO2, 7))}},          // 16, 17
  {1, {kFill,                    Cw(4, 9)}},
  {1, {kFill,                    Tw(1, 408)}},                  // absolute word 408
  {1, {kFill,                    Cw(9, 34)}},                   // 20
  {10, {kFill,                   kFill}},                       // 21 to 30
  {1, {Cw(8, Ltr(kI)),           Cw(8, Ltr(kI))}},
  {1, {Cw(12, 224),              Cw(12, 224)}},
  {1, {Cw(10, Ltr(kX)),          Cw(10, Ltr(kX))}},
  {1, {Cw(3, 538),               Cw(3, 538)}},
  {1, {Cw(5, 35),                Cw(5, 35)}},                   // 35
  {1, {Cw(9, 263),               Cw(9, 263)}},
  {1, {Cw(12, Ltr(kOm2K)),       Cw(12, Ltr(kOm2K))}},
  {1, {Cw(10, 4),                Cw(10, 4)}},
  {1, {Cw(8, Ltr(kXK8)),         Cw(8, Ltr(kXK8))}},
  {1, {Tw(4, Ltr(kK, -4)),       Tw(4, Ltr(kK, -4))}},          // 40
  {1, {Cw(1, 131),               Cw(1, 131)}},
  {1, {Cw(8, Ltr(kGm1)),         Cw(8, Ltr(kGm1))}},
  {1, {Tw(3, Ltr(kK, -4)),       Tw(3, Ltr(kK, -4))}},
  {1, {Cw(3, 90),                Cw(3, 90)}},
  {1, {Cw(1, 37),                Cw(1, 37)}},                   // 45
  {1, {Cw(9, Ltr(kK64)),         Cw(9, Ltr(kK64))}},
  {1, {Cw(5, 49),                Cw(5, 49)}},
  {1, {Tw(4, Ltr(kK, -4)),       Tw(4, Ltr(kK, -4))}},
  {1, {Cw(7, 2),                 Cw(7, 2)}},
  {13, {kFill,                   kFill}},                       // 50 to 62
};

// Words 8 to 39 of the type 10/11 and type 2 shapes.
constexpr ScanLayoutRow<1> kType10Front[] = {
  {1, {Cw(0, Ltr(kO, 3))}},                     // 8
  {1, {Cw(3, 72)}},
  {1, {Tw(3, Ltr(kO3, 2))}},                    // 10
  {1, {Tw(8, Ltr(kO2))}},
  {1, {Tw(Ltr(kA), Ltr(kO3, -32))}},
  {1, {Cw(0, Ltr(kO, 1))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(1, Ltr(kO3))}},                       // 15
  {1, {Cw(7, 24)}},
  {3, {Cw(7, 46)}},                             // 17 to 19
  {1, {Cw(0, Ltr(kO, 4))}},                     // 20
  {1, {Cw(3, 72)}},
  {1, {Tw(3, Ltr(kO3, 2))}},
  {1, {Tw(8, Ltr(kO2))}},
  {1, {Tw(Ltr(kA), Ltr(kO3, -48))}},
  {1, {Cw(0, Ltr(kO, 2))}},                     // 25
  {1, {Cw(3, 72)}},
  {1, {Tw(1, Ltr(kO3))}},
  {1, {Cw(0, Ltr(kO, 5))}},
  {1, {Cw(3, 72)}},
  {1, {Tw(3, Ltr(kO3, 2))}},                    // 30
  {1, {Cw(7, 22)}},
  {2, {Cw(7, 46)}},                             // 32, 33
  {1, {Cw(5, 62)}},
  {1, {Cw(9, 196)}},                            // 35
  {1, {Cw(13, 40)}},
  {1, {Tw(1, Ltr(kO2, 2))}},
  {1, {Tw(6, Ltr(kO2, 1))}},
  {1, {kFill}},
};

// Words 40 to 62 of the type 10/11 shape.
constexpr ScanLayoutRow<1> kType10Back[] = {
  {1, {Cw(8, Ltr(kI))}},                        // 40
  {1, {Cw(12, 224)}},
  {1, {Cw(10, Ltr(kX))}},
  {1, {Cw(3, 538)}},
  {1, {Cw(5, 35)}},
  {1, {Cw(9, 263)}},                            // 45
  {1, {Cw(12, Ltr(kOm2K))}},
  {1, {Cw(10, 4)}},
  {1, {Cw(8, Ltr(kXK8))}},
  {1, {Tw(4, Ltr(kK, -4))}},
  {1, {Cw(1, 131)}},                            // 50
  {1, {Cw(8, Ltr(kGm1))}},
  {1, {Tw(1, Ltr(kK, -4))}},
  {3, {Cw(3, 90)}},                             // 53 to 55
  {1, {Cw(1, 41)}},
  {1, {Cw(9, Ltr(kK64))}},
  {1, {Cw(5, 53)}},
  {1, {Tw(4, Ltr(kK, -4))}},
  {1, {Cw(7, 2)}},                              // 60
  {2, {kFill}},                                 // 61, 62
};

// Words 40 to 62 of the type 2 shape.
constexpr ScanLayoutRow<1> kType2Back[] = {
  {1, {Cw(12, 224)}},                           // 40
  {1, {Cw(10, Ltr(kW41))}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(3, 275)}},
  {1, {Cw(5, 35)}},
  {1, {Cw(10, 16)}},                            // 45
  {1, {Cw(3, 83)}},
  {1, {Cw(8, Ltr(kZq))}},
  {1, {Cw(11, 82)}},
  {1, {Cw(8, Ltr(kZq, 20))}},
  {1, {Cw(11, 82)}},                            // 50
  {1, {Cw(8, Ltr(kZq, 40))}},
  {1, {Cw(11, 82)}},
  {1, {Cw(8, Ltr(kI))}},
  {1, {Cw(5, 49)}},
  {1, {Cw(9, 285)}},                            // 55
  {1, {Cw(12, 224)}},
  {1, {Cw(7, 4)}},
  {5, {kFill}},                                 // 58 to 62
};

// Words 8 to 55 of the other shape; other types, and type 1.
constexpr ScanLayoutRow<2> kOther[] = {
  {1, {Cw(0, Ltr(kO, 1)),        Cw(0, Ltr(kO, 1))}},           // 8
  {1, {Cw(3, 200),               Cw(3, 200)}},
  {1, {Tw(1, Ltr(kO3, 4)),       Tw(1, Ltr(kO3, 4))}},          // 10
  {1, {Cw(5, 46),                Cw(5, 46)}},
  {1, {Cw(9, 146),               Cw(9, 146)}},
  {1, {Cw(13, 54),               Cw(13, 54)}},
  {1, {Tw(4, 413),               Tw(1, Ltr(kO2, 2))}},          // absolute word 413
  {1, {Tw(3, 413),               Tw(6, Ltr(kO2, 1))}},          // 15
  {15, {kFill,                   kFill}},                       // 16 to 30
  {1, {Cw(12, 116),              Cw(12, 116)}},
  {1, {Cw(8, Ltr(kI)),           Cw(8, Ltr(kI))}},
  {1, {Cw(10, Ltr(kVZ)),         Cw(10, Ltr(kVZ))}},
  {1, {Cw(3, 282),               Cw(3, 282)}},
  {1, {Cw(5, 35),                Cw(5, 35)}},                   // 35
  {1, {Cw(10, Ltr(kZc, -1)),     Cw(10, Ltr(kZc, -1))}},
  {1, {Cw(3, 218),               Cw(3, 218)}},
  {1, {Cw(8, Ltr(kZq)),          Cw(8, Ltr(kZq))}},
  {1, {Cw(3, 86),                Cw(3, 86)}},
  {1, {Cw(8, Ltr(kI)),           Cw(8, Ltr(kI))}},              // 40
  {1, {Cw(5, 41),                Cw(5, 41)}},
  {1, {Cw(9, 147),               Cw(9, 147)}},
  {1, {Cw(7, 40),                Cw(7, 40)}},
  {12, {kFill,                   kFill}},                       // 44 to 55
};

// The pads: J transfers of 15 and one of the remainder.
constexpr ScanLayoutRow<1> kPadStream[] = {
  {1, {Tw(1, Ltr(kST))}},
  {1, {Cw(14, Ltr(kJ, -1))}},
  {1, {Tw(15, Ltr(kST, 1))}},
  {1, {Cw(13, 35)}},
  {1, {Tw(Ltr(kRest), Ltr(kST, 1))}},
};

// Words 76 to 96: the IP register block and the data block.
constexpr ScanLayoutRow<1> kTail[] = {
  {1, {Tw(31, Ltr(kIp))}},                      // 76
  {1, {Tw(17, Ltr(kIp, 31))}},
  {2, {kFill}},
  {1, {Dw(Ltr(kW80))}},                         // 80
  {16, {Dw(Ltr(kL16, -2, 8))}},                 // 81 to 96
};

// One filler word, appended as often as needed to bring each shape up to the fixed start of the
// tail.
constexpr ScanLayoutRow<1> kFiller[] = {{1, {kFill}}};
// clang-format on

static_assert(ScanLayoutWords(kHead) == 8);
// The asserts count words, not rows: a row with repeat 10 counts as ten. Head and group rows end
// at word 62 (8 + 55 = 63 words), so the pad stream starts at 63.
static_assert(ScanLayoutWords(kGroup) == 55);
static_assert(ScanLayoutWords(kType10Front) == 32);
// 8 + 32 + 23 = 63, so the type 10/11 shape, and type 2 with its own 23 back words, start the pad
// stream at the same word as the group shape.
static_assert(ScanLayoutWords(kType10Back) == 23);
static_assert(ScanLayoutWords(kType2Back) == 23);
// This shape is shorter: 8 + 48 = 56, so its pad stream starts at word 56 and more filler follows
// it.
static_assert(ScanLayoutWords(kOther) == 48);
static_assert(ScanLayoutWords(kTail) == 21);

// The longest shapes reach word 67 with their pad stream, which leaves 8 filler words before the
// tail; the other shape ends at 60 and takes 15. A layout that grew past this index would push the
// tail and its data block off their places.
constexpr size_t kTailStart = 76;
constexpr size_t kProgramWords = 97;

// Types 1 and 15 have no shape of their own and fall through to kOther; type 1 then takes the
// second column there, and type 15 changes only the value of V.
ShapeV8 SelectShapeV8() {
  if (IsGroupedScanRowType(m_n9739Mode)) return ShapeV8::kGroup;
  if (m_n9739Mode == 10 || m_n9739Mode == 11) return ShapeV8::kType10;
  if (m_n9739Mode == 2) return ShapeV8::kType2;
  return ShapeV8::kOther;
}

// Fills the values for every shape, including those the chosen layout does not read. Besides its
// arguments it reads the global timing state and m_n9739Mode, so that mode must be the one `shape`
// was selected from.
Letters LettersV8(uint32_t frames, uint32_t scanNum, uint32_t len1, uint32_t len2, ShapeV8 shape) {
  const PwmModeRecord& mode = ScanCandidate().PwmMode;
  Letters v{};
  const int32_t s = I32(scanNum);
  v[kK] = I32(BLACKADDR);
  v[kO2] = Add32(v[kK], I32(len1));
  v[kO3] = Add32(v[kO2], I32(len2));
  v[kO] = I32(FLEXOEADDR);
  v[kI] = I32(ICREGADDR);
  v[kZq] = I32(ZQ9737ADDR);
  v[kST] = I32(STREAMADDR);
  v[kIp] = I32(IPREGADDR);
  v[kR] = I32(m_DefaultPara.nRepeatNum);
  v[kS] = s;
  v[kB1] = I32(len1);
  v[kA] = mode.nPrefixBits;
  // Whole units of 16 only: a shift length of 200 gives 12.
  v[kL16] = I32(m_nShiftLen) / 16;
  const int32_t l16 = v[kL16];

  // These two shapes multiply the pad count by 3 and use 6 instead of 4 in word 2, so the two
  // choices must change together.
  const bool triple = shape == ShapeV8::kType10 || shape == ShapeV8::kType2;
  const int32_t perRep = SafeDivI32(I32(frames), v[kR]);
  v[kW2] = triple ? Wrap32(int64_t{6} * perRep - 6) : Wrap32(int64_t{4} * perRep - 4);

  // The group shape takes 16 / 2^m_nRowMode truncated for type 7; type 10 takes it unrounded.
  const int32_t k =
      shape == ShapeV8::kType10 ? ScanRowGroupsExact(m_n9739Mode == 10) : ScanRowGroups();
  // With L16 = 20 and K = 4, X is 10, and the values below become FLEXOEADDR - 8, 8 x 6 + 4 = 52,
  // 7 and 257. As X is at least K, the difference X - K cannot go below zero.
  v[kX] = std::max(l16 / 2, k);
  // These sums are formed in 64 bits and then brought back to 32, so an extreme address or count
  // does not overflow a signed int on the way.
  v[kOm2K] = Wrap32(int64_t{v[kO]} - int64_t{2} * k);
  v[kXK8] = Wrap32(int64_t{8} * (int64_t{v[kX]} - k) + 4);
  v[kGm1] = Wrap32(int64_t{2} * k - 1);
  v[kK64] = Wrap32(int64_t{64} * k + 1);
  // The clamp keeps short shift lengths from giving a negative argument: L16 = 20 gives 3, and 17
  // or less gives 0.
  v[kW41] = l16 > 17 ? l16 - 17 : 0;
  const int32_t z = nSclk_mode != 0 ? 17 : 8;
  v[kZc] = z;
  // This is V. Starting from the larger of L16 and Z keeps V - Z at zero or more; with the fast
  // clock and L16 = 20 it is 20 - 17 = 3.
  int32_t wide = std::max(l16, z);
  if (m_n9739Mode == 15) wide = std::max(wide, ScanType15RowWords());
  v[kVZ] = Wrap32(int64_t{wide} - z);

  // Word 80 follows the width that the shape works with. For L16 = 20 and K = 4 the group and type
  // 10/11 shapes give 16 x 10 + 13 = 173. Type 2 gives 8 x 18 - 3 = 141, its minimum until L16
  // reaches 36. The other shape with Z = 17 gives 8 x 20 + 5 = 165.
  switch (shape) {
    case ShapeV8::kGroup:
    case ShapeV8::kType10: v[kW80] = Wrap32(int64_t{16} * v[kX] + 13); break;
    case ShapeV8::kType2: v[kW80] = Wrap32(int64_t{8} * std::max(l16 / 2 + 1, 18) - 3); break;
    case ShapeV8::kOther: v[kW80] = Wrap32(int64_t{8} * wide + 5); break;
  }

  // Every grouped slot counted with its repeat: M = N3 x S, three times that in the type 2
  // and type 10/11 shapes.
  const int32_t n3 = Add32(Add32(mode.nPrefixBits, mode.nGroupBits),
                           Mul32(Mul32(mode.nRowBits, mode.nGroups), mode.nRepeat));
  const int32_t pads = Mul32(Mul32(n3, s), triple ? 3 : 1);
  // 100 pads give J = 6 and a remainder of 10; 90 pads give 6 and 0. The remainder stays below 15,
  // unlike the version 3 program, whose last transfer takes 15 to 29 because its loop runs one
  // transfer fewer.
  v[kJ] = TruncI32(static_cast<double>(pads) / 15.0);
  v[kRest] = Wrap32(int64_t{pads} - int64_t{15} * v[kJ]);
  return v;
}

// Expands one column of a layout with the values in `v` and adds it at the end. A word's index is
// therefore set purely by the order of the calls, and nothing here checks it against the indexes
// noted in the tables.
template <size_t Columns, size_t Rows>
void Append(std::vector<uint16_t>& words, const ScanLayoutRow<Columns> (&rows)[Rows], size_t column,
            const Letters& v) {
  const std::vector<uint16_t> part = ScanLayoutColumn(rows, column, v.data());
  words.insert(words.end(), part.begin(), part.end());
}

}  // namespace

// Builds the program front to back in one vector: head, shape words, pad stream, filler, tail. The
// unnamed parameters are not used; the third block length is among them, since these layouts need
// only where that block starts.
void BuildScanProgId4_v8(uint32_t, uint32_t nFrameCount, uint32_t, uint32_t nScanNum,
                         uint32_t nBlockLen1, uint32_t nBlockLen2, uint32_t, uint32_t, uint32_t,
                         uint32_t, uint32_t) {
  const ShapeV8 shape = SelectShapeV8();
  const Letters v = LettersV8(nFrameCount, nScanNum, nBlockLen1, nBlockLen2, shape);
  std::vector<uint16_t> words;
  words.reserve(kProgramWords);
  Append(words, kHead, 0, v);
  switch (shape) {
    case ShapeV8::kGroup:
      // Column 1 serves types 21, 22, 24 and 25, which have extra words at 16 to 20 where types 6,
      // 7 and 8 have filler.
      Append(words, kGroup, IsShiftedScanRowType(m_n9739Mode) ? 1 : 0, v);
      break;
    case ShapeV8::kType10:
      Append(words, kType10Front, 0, v);
      Append(words, kType10Back, 0, v);
      break;
    case ShapeV8::kType2:
      // Type 2 reuses the type 10/11 front, so an edit to that table changes both programs.
      Append(words, kType10Front, 0, v);
      Append(words, kType2Back, 0, v);
      break;
    case ShapeV8::kOther: Append(words, kOther, m_n9739Mode == 1 ? 1 : 0, v); break;
  }
  // Follows straight on the shape words, so its position differs by shape: word 63, or word 56 for
  // the other shape.
  Append(words, kPadStream, 0, v);
  while (words.size() < kTailStart) Append(words, kFiller, 0, v);
  // Must come after the filler loop, which ends with exactly 76 words and so puts the data block
  // at word 80 for every shape.
  Append(words, kTail, 0, v);
  static_assert(kTailStart + ScanLayoutWords(kTail) == kProgramWords);
  // Runs once, after all 97 words are in place.
  StoreScanWords(words);
}

}  // namespace lp
