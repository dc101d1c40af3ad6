// The per-colour column blanking flags: register fields that the driver register builders pack
// later on chips 22, 24, 33 and 36; one bit per colour of image word 959 on the 9931 (chip 20).
#include "api/column/col_blanking_flags.h"

#include <cstdint>

#include "core/reg_field.h"
#include "core/state.h"
#include "drivers/registers/ic_regs_9937.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "regfields/reg_fields_9832.h"
#include "regfields/reg_fields_9937.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

constexpr int32_t kFlagWord9931 = 959;
constexpr int32_t kFlagFirstBit9931 = 9;

// The three stored values of a chip that keeps them in register fields, or null.
struct FlagFields {
  uint32_t* r;
  uint32_t* g;
  uint32_t* b;
};

FlagFields StoredFlags(uint32_t chip) {
  switch (chip) {
    case 22: return {&reg9832::M_CUP_R, &reg9832::M_CUP_G, &reg9832::M_CUP_B};
    case 24: return {&M_CUP.v[0], &M_CUP.v[1], &M_CUP.v[2]};
    case 33:
    case 36: return {&MP_9953.v[0], &MP_9953.v[1], &MP_9953.v[2]};
    default: return {nullptr, nullptr, nullptr};
  }
}

// Chips 28, 30 and 31 have no blanking flags and report zeros.
constexpr bool ReportsZeroFlags(uint32_t chip) { return chip == 28 || chip == 30 || chip == 31; }

uint32_t SetFlags9931(uint32_t r, uint32_t g, uint32_t b) {
  const uint32_t* f = m_nColBlankingFlags;
  if (r == f[0] && g == f[1] && b == f[2]) return LP_OK;
  // One bit per colour: a larger value would run into the neighbouring fields.
  if (r > 1 || g > 1 || b > 1) return LP_OUT_OF_RANGE;
  bUnchangedSinceLoad = 0;
  SetRegField(kFlagWord9931, kFlagFirstBit9931, kFlagFirstBit9931 + 2,
              static_cast<uint16_t>(r + 2 * g + 4 * b), 0, 0);
  ReloadColBlankingFlags9931();
  return LP_OK;
}

}  // namespace

void ReloadColBlankingFlags9931() {
  for (int32_t i = 0; i < 3; ++i) {
    uint16_t bit = 0;
    GetRegField(kFlagWord9931, kFlagFirstBit9931 + i, kFlagFirstBit9931 + i, &bit, 0, 0);
    m_nColBlankingFlags[i] = bit;
  }
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetColBlankingStatusNew(uint32_t* r, uint32_t* g, uint32_t* b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (r == nullptr || g == nullptr || b == nullptr) return LP_OUT_OF_RANGE;
  const FlagFields f = StoredFlags(nchipID);
  if (nchipID == 24) {
    // In MPad mode the chip takes red's flag for every colour.
    const RegFieldTriple used = ValuesAsBuilt9937(M_CUP);
    *r = used.v[0];
    *g = used.v[1];
    *b = used.v[2];
  } else if (f.r != nullptr) {
    *r = *f.r;
    *g = *f.g;
    *b = *f.b;
  } else if (nchipID == 20) {
    *r = m_nColBlankingFlags[0];
    *g = m_nColBlankingFlags[1];
    *b = m_nColBlankingFlags[2];
  } else if (ReportsZeroFlags(nchipID)) {
    *r = *g = *b = 0;
  }
  return LP_OK;
}

extern "C" uint32_t SetColBlankingStatusNew(uint32_t r, uint32_t g, uint32_t b) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 20) return SetFlags9931(r, g, b);
  const FlagFields f = StoredFlags(nchipID);
  if (f.r == nullptr) return LP_OK;
  if (*f.r != r || *f.g != g || *f.b != b) bUnchangedSinceLoad = 0;
  *f.r = r;
  *f.g = g;
  *f.b = b;
  return LP_OK;
}
