// Decoders of the 9935 (chip id 8): IP versions 9 and 10, version 7, and the older versions,
// whose section bases and stored-shape defaults depend on the row-decoder type.
#include <cstdint>
#include <initializer_list>

#include "readback/decode_9935_family.h"
#include "readback/decoders.h"

namespace lp {
namespace {

// Picks, by IP version, the set of switches and defaults that Explain9935Family runs with; the
// decoding itself is done there. Versions 9 and 7 share CommonRowTypeRules, while the older
// versions look their rules up by row-decoder type in a table searched from the top. The variants
// are constants passed by reference, so no state is kept here between calls.
bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

struct RowTypeRow {
  bool (*matches)(uint32_t rowType);
  RowTypeRules rules;
};

// Tested from the top. Only the grouped types apply the stored line count again.
const RowTypeRow kOlderVersionRules[] = {
    {[](uint32_t t) { return t == 2; }, {8, 39, false}},
    {[](uint32_t t) {
       return In(t, {6, 7, 8, 21, 22, 24, 25});
     },
     {13, 64, true}},
    {[](uint32_t) { return true; }, {4, 8, false}},
};

// Type 2 gives 8 shift bits and 39 sub-frames, type 7 gives 13 and 64, and type 3 falls through to
// the last row with 4 and 8.
RowTypeRules OlderVersionRules(uint32_t rowType) {
  for (const RowTypeRow& row : kOlderVersionRules) {
    if (row.matches(rowType)) return row.rules;
  }
  return kOlderVersionRules[2].rules;
}

}  // namespace

uint32_t ExplainData9935_v9() {
  static constexpr Decoder9935Variant kVersion9 = {
      .readsIpCamera = true,
      .tailShift = -1,
      .version16to16First = false,
      .readsKb = true,
      .readsScanXferCounts = true,
      .reads3D = true,
      .totalLineDefault = 64,
      .readsFixValue = false,
      .version16to16 = Version16to16::kPaluTwoElse1,
      .rowModeFromImage = true,
      .adjustsModeTable = true,
      .quomFromTwoFields = false,
      .rowTypeRules = CommonRowTypeRules,
      .reloadsResistance = false,
      .rowModeAlso481 = false,
  };
  return Explain9935Family(kVersion9);
}

// With kNotRead the 16-to-16 version and m_nQuomModePalu keep what they held before the decode.
uint32_t ExplainData9935_v7() {
  static constexpr Decoder9935Variant kVersion7 = {
      .readsIpCamera = false,
      .tailShift = -1,
      .version16to16First = false,
      .readsKb = false,
      .readsScanXferCounts = true,
      .reads3D = true,
      .totalLineDefault = 64,
      .readsFixValue = false,
      .version16to16 = Version16to16::kNotRead,
      .rowModeFromImage = true,
      .adjustsModeTable = true,
      .quomFromTwoFields = false,
      .rowTypeRules = CommonRowTypeRules,
      .reloadsResistance = false,
      .rowModeAlso481 = false,
  };
  return Explain9935Family(kVersion7);
}

// The 16-to-16 version is derived before DecodeVersionAndDataPhases here, and the start colours
// are not read ahead because the mode table is not adjusted.
uint32_t ExplainData9935() {
  static constexpr Decoder9935Variant kOlderVersions = {
      .readsIpCamera = false,
      .tailShift = 24,
      .version16to16First = true,
      .readsKb = false,
      .readsScanXferCounts = false,
      .reads3D = false,
      .totalLineDefault = 40,
      .readsFixValue = false,
      .version16to16 = Version16to16::kPaluTwoElse1,
      .rowModeFromImage = true,
      .adjustsModeTable = false,
      .quomFromTwoFields = true,
      .rowTypeRules = OlderVersionRules,
      .reloadsResistance = false,
      .rowModeAlso481 = false,
  };
  return Explain9935Family(kOlderVersions);
}

}  // namespace lp
