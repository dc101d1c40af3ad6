// OE mode descriptors of the field-map chips (9953, 9950, 6853, 9958): the record of each
// chip's rows, the bit-plan rows they point to, the fit tests and the tables the planner walks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lp {

// The field-map chips; each lays its descriptor rows and bit plans out in its own way.
enum class OeChip : uint32_t { k9953, k9950, k6853, k9958 };

// Values per bit-plan row of each chip.
constexpr size_t OeBitPlanWidth(OeChip chip) {
  switch (chip) {
    case OeChip::k9950: return 23;
    case OeChip::k9958: return 24;
    default: return 17;  // 9953, 6853
  }
}

// The bit plan of a mode: signed values the engines read by position.
template <OeChip C>
struct OeBitPlan {
  int32_t v[OeBitPlanWidth(C)];
};

template <OeChip C>
struct OeModeDesc;

// Fit test of a row: 1 when the mode fits the clock, frame rate, scan count and shift length.
template <OeChip C>
using OeFitTest = uint32_t (*)(const OeModeDesc<C>* desc, int32_t clock, int32_t framerate,
                               int32_t scan, int32_t shiftlen, int32_t minclocks, int32_t alt);

struct OeEngineBlock9958;
// OE operation a 9958 row holds; the 9958 generation step runs it on its engine block.
using OeModeOp9958 = OeEngineBlock9958* (*)(OeEngineBlock9958* para);

// Fields that hold a fixed value and that no code reads are named spare*; ctrlnum1 and
// ctrlnum2 are the two control counts whose sum the result query reports.
template <>
struct OeModeDesc<OeChip::k9953> {
  int32_t mode;              // mode number; the table walk ends at the first mode >= the end value
  int32_t oemode;            // mode kind
  int32_t ctrlnum1;          // 5
  int32_t ctrlnum2;          // 0
  int32_t shiftbits;         // shift-clock slots per scan line
  int32_t lossbits;          // slots per scan line that carry fixed timing values
  int32_t shiftmul;          // multiple in the fit test's width bound
  int32_t refreshmul;        // refresh multiple: refresh rate = refreshmul x frame rate
  int32_t subfrgs;           // sub-frames per frame
  int32_t repeat;            // repeat count
  int32_t spareA;            // 16
  const uint32_t* fieldtab;  // sub-frame bit numbers in display order
  int32_t fieldnum1;         // fieldnum1 + fieldnum2 entries of fieldtab
  int32_t fieldnum2;
  int32_t spareB;  // 40
  int32_t maxscan;
  int32_t maxscanalt;  // scan limit when the fit test's alternative flag is set
  int32_t regval[4];   // register values the engine copies into its block
  int32_t spareC;      // 63
  OeFitTest<OeChip::k9953> fittest;
  const void* spareptr[3];
  const OeBitPlan<OeChip::k9953>* plantab;
  int32_t planidx;
  // Packed OE words, three u16 to two 24-bit words: [0] for a base pulse of 6 clocks or more,
  // [1] below 6 (both may point to one list); lengths in u16.
  const uint16_t* oehitab[2];
  int32_t oehinum;
  const uint16_t* oelotab[2];  // one word per sub-frame
  int32_t oelonum;
  const void* spareptr2;
  const uint16_t* lowtab;  // OE codes of the lowest grey positions, ascending
  int32_t lownum;
  const uint16_t* subtab;  // OE code of each step inside a sub-frame
  int32_t subnum;
  int32_t graymax;  // grey-scale total
  int32_t graystart;
  double startalign;
  double alignscale;
};

// As the 9953 with five register values.
template <>
struct OeModeDesc<OeChip::k9950> {
  int32_t mode;
  int32_t oemode;
  int32_t ctrlnum1;  // 5
  int32_t ctrlnum2;  // 0
  int32_t shiftbits;
  int32_t lossbits;
  int32_t shiftmul;
  int32_t refreshmul;
  int32_t subfrgs;
  int32_t repeat;
  int32_t spareA;  // 16
  const uint32_t* fieldtab;
  int32_t fieldnum1;
  int32_t fieldnum2;
  int32_t spareB;  // 13 or 16
  int32_t maxscan;
  int32_t maxscanalt;
  int32_t regval[5];
  int32_t spareC;  // 63
  OeFitTest<OeChip::k9950> fittest;
  const void* spareptr[3];
  const OeBitPlan<OeChip::k9950>* plantab;
  int32_t planidx;
  const uint16_t* oehitab[2];
  int32_t oehinum;
  const uint16_t* oelotab[2];
  int32_t oelonum;
  const void* spareptr2;
  const uint16_t* lowtab;
  int32_t lownum;
  const uint16_t* subtab;
  int32_t subnum;
  int32_t graymax;  // the grey-scale fields of the 9950 come from its engine block, not here
  int32_t graystart;
  double startalign;
  double alignscale;
};

// The 6853 carries the N0 count after the mode and one more spare after the repeat count.
template <>
struct OeModeDesc<OeChip::k6853> {
  int32_t mode;
  int32_t n0num;  // N0 count of the OE/scan step (0 or 1)
  int32_t oemode;
  int32_t ctrlnum1;  // 5
  int32_t ctrlnum2;  // 0
  int32_t shiftbits;
  int32_t lossbits;
  int32_t shiftmul;
  int32_t refreshmul;
  int32_t subfrgs;  // sub-frames of all repeats together
  int32_t repeat;   // 1 or 2; the field list is shown repeat times per frame
  int32_t spareA;   // 1
  int32_t spareB;   // 10, 13 or 16
  const uint32_t* fieldtab;
  int32_t fieldnum1;
  int32_t fieldnum2;
  int32_t spareC;  // 4 or 40
  int32_t maxscan;
  int32_t maxscanalt;
  int32_t regval[4];
  int32_t spareD;  // 63
  OeFitTest<OeChip::k6853> fittest;
  const void* spareptr[3];
  const OeBitPlan<OeChip::k6853>* plantab;
  int32_t planidx;
  const uint16_t* oehitab[2];
  int32_t oehinum;
  const uint16_t* oelotab[2];
  int32_t oelonum;
  const void* spareptr2;
  const uint16_t* lowtab;
  int32_t lownum;
  const uint16_t* subtab;
  int32_t subnum;
  int32_t graymax;  // taken from the engine block for this chip, not from here
  int32_t graystart;
  double startalign;
  double alignscale;
};

// The 9958 rows hold ready-made code tables and the OE operation of their generation step.
template <>
struct OeModeDesc<OeChip::k9958> {
  int32_t mode;
  int32_t oemode;    // mode kind 0..3; also the NHM count of the OE/scan step
  int32_t ctrlnum1;  // 2, 3 or 4
  int32_t ctrlnum2;  // 2 or 3
  int32_t shiftbits;
  int32_t lossbits;
  int32_t shiftmul;  // also the NFL count
  int32_t refreshmul;
  int32_t subfrgs;
  int32_t repeat;
  int32_t n5num;  // N5 count
  const uint32_t* fieldtab;
  int32_t fieldnum1;
  int32_t fieldnum2;
  int32_t spareA;  // 4, 8 or 16
  int32_t maxscan;
  int32_t maxscanalt;
  int32_t nfnum;  // NF count, 63
  OeModeOp9958 calcoe;
  OeFitTest<OeChip::k9958> fittest;
  const void* spareptr[2];
  int32_t spareB;                           // 1 in modes 0 and 3, else 0
  const OeBitPlan<OeChip::k9958>* plantab;  // the bit-plan table of the row's oemode
  int32_t planidx;
  const uint16_t* oehitab;  // packed high-bit OE words
  int32_t oehinum;
  const uint16_t* r0tab;  // packed OE words the R0 correction adjusts, one per sub-frame
  int32_t r0num;
  const uint16_t* graytab256;  // 256 grey codes
  const uint16_t* taba;
  int32_t tabanum;
  const uint16_t* tabb;
  int32_t tabbnum;
  int32_t graymax;
  int32_t graystart;
  double startalign;
  double alignscale;
};

using OeModeDesc9953 = OeModeDesc<OeChip::k9953>;
using OeModeDesc9950 = OeModeDesc<OeChip::k9950>;
using OeModeDesc6853 = OeModeDesc<OeChip::k6853>;
using OeModeDesc9958 = OeModeDesc<OeChip::k9958>;
using OeBitPlan9953 = OeBitPlan<OeChip::k9953>;
using OeBitPlan9950 = OeBitPlan<OeChip::k9950>;
using OeBitPlan6853 = OeBitPlan<OeChip::k6853>;
using OeBitPlan9958 = OeBitPlan<OeChip::k9958>;

// ---- Fit tests. A null row, or a frame rate, scan count, sub-frame count or shift-bit count
// of 0, does not fit.

// The test of the 9953, 9950 and 9958 rows; shift length bound (shiftlen x 33) / 32.
uint32_t IsModeValid9953(const OeModeDesc9953* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt);
uint32_t IsModeValid9953(const OeModeDesc9950* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt);
uint32_t IsModeValid9953(const OeModeDesc9958* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt);
// The test of the 6853 rows; shift length bound (shiftlen x 32) / 31.
uint32_t IsModeValid6853(const OeModeDesc6853* desc, int32_t clock, int32_t framerate, int32_t scan,
                         int32_t shiftlen, int32_t minclocks, int32_t alt);

// ---- Descriptor tables: the modes in table order, then one end row whose mode is the end value.

constexpr size_t kOeModeRows9953 = 6;
constexpr int32_t kOeModeEnd9953 = 6;
constexpr size_t kOeModeRows9950 = 3;
constexpr int32_t kOeModeEnd9950 = 3;
constexpr size_t kOeModeRows6853 = 18;
constexpr int32_t kOeModeEnd6853 = 21;
constexpr size_t kOeModeRows9958 = 38;
constexpr int32_t kOeModeEnd9958 = 41;

extern const std::array<OeModeDesc9953, kOeModeRows9953 + 1> OeModeTable9953;
extern const std::array<OeModeDesc9950, kOeModeRows9950 + 1> OeModeTable9950;
extern const std::array<OeModeDesc6853, kOeModeRows6853 + 1> OeModeTable6853;
extern const std::array<OeModeDesc9958, kOeModeRows9958 + 1> OeModeTable9958;

// ---- Bit-plan tables.

extern const std::array<OeBitPlan9953, 6> kOeBitPlans9953;
extern const std::array<OeBitPlan9950, 1> kOeBitPlans9950;
extern const std::array<OeBitPlan6853, 6> kOeBitPlans6853;
// One 9958 table per oemode.
extern const std::array<OeBitPlan9958, 77> kOeBitPlans9958Oemode0;
extern const std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode1;
extern const std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode2;
extern const std::array<OeBitPlan9958, 179> kOeBitPlans9958Oemode3;

// Row index of a bit-plan table when plantab is that table and index lies inside it, else null.
template <typename Plan, size_t N>
const Plan* PlanRowOf(const std::array<Plan, N>& table, const Plan* plantab, int32_t index) {
  if (plantab != table.data() || index < 0 || static_cast<size_t>(index) >= N) return nullptr;
  return &table[static_cast<size_t>(index)];
}

// Row planidx of the row's plantab; null when plantab is not one of the chip's bit-plan
// tables or planidx lies outside it.
const OeBitPlan9953* FindOeBitPlan(const OeModeDesc9953& desc);
const OeBitPlan9950* FindOeBitPlan(const OeModeDesc9950& desc);
const OeBitPlan6853* FindOeBitPlan(const OeModeDesc6853& desc);
const OeBitPlan9958* FindOeBitPlan(const OeModeDesc9958& desc);

}  // namespace lp
