// Timing result queries of the 990X family: the sub-frame counts, the sub-frame bit table and
// the largest shift length.
#include "family990x/timing_queries990x.h"

#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

// Chip 16 runs as many sub-frames as its fix value; the others run 12.
constexpr int32_t kSubFrames = 12;
constexpr uint32_t kSecondCount = 64;
// The table is written into the caller's 6619 table, which holds more than this.
constexpr int32_t kMaxTableBytes = 256;
constexpr uint32_t kMaxShiftLen = 4096;

int32_t SubFrames() { return Chip0x() == 16 ? TruncI32(m_dFixValue0x) : kSubFrames; }

}  // namespace

uint32_t GetBitsSubFrameNum990X(uint32_t* bits, uint32_t* subFrames, uint32_t* repeats) {
  return ::GetBitsSubFrameNum990X(bits, subFrames, repeats);
}
uint32_t GetParaTable990X(void* table) { return ::GetParaTable990X(static_cast<uint8_t*>(table)); }
uint32_t GetMaxShiftLen990X(uint32_t* shiftLen) { return ::GetMaxShiftLen990X(shiftLen); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetBitsSubFrameNum990X(uint32_t* subFrames, uint32_t* second, uint32_t* third) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (subFrames == nullptr || second == nullptr || third == nullptr) return LP_OUT_OF_RANGE;
  *subFrames = static_cast<uint32_t>(SubFrames());
  *second = kSecondCount;
  *third = 1;
  return LP_OK;
}

extern "C" uint32_t GetParaTable990X(uint8_t* table) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (table == nullptr) return LP_OUT_OF_RANGE;
  // Sub-frame i carries bit n - 1 - i, sixteen times its number.
  int32_t n = SubFrames();
  if (n > kMaxTableBytes) n = kMaxTableBytes;
  for (int32_t i = 0; i < n; ++i) table[i] = static_cast<uint8_t>((n - 1 - i) * 16);
  return LP_OK;
}

extern "C" uint32_t GetMaxShiftLen990X(uint32_t* len) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (len == nullptr) return LP_OUT_OF_RANGE;
  *len = kMaxShiftLen;
  return LP_OK;
}
