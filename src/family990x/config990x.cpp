// loadConfigBuffe990X, getConfigBuffer990X, ReadLine990X and WriteLine990X: the stored 990X
// image in and out, and single words of it; each change decodes the image again.
#include "family990x/config990x.h"

#include <algorithm>
#include <iterator>

#include "family990x/decode990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"

namespace lp {
namespace {

constexpr int32_t kMaxImageBytes = 16384;
constexpr int32_t kLastLine = 2047;
// The low byte of word 9 holds the chip id of a chip-15 image.
constexpr int32_t kChipIdByte = 18;

// The caller's bytes; those past its length read as 0 (the image is zero beyond the copy).
struct CallerImage {
  const uint8_t* bytes;
  int32_t length;

  uint8_t Byte(int64_t i) const { return i >= 0 && i < length ? bytes[i] : 0; }
  uint32_t Word(int64_t n) const { return Byte(2 * n) | (uint32_t{Byte(2 * n + 1)} << 8); }
};

bool InRange(int32_t index) { return index >= 0 && index <= kLastLine; }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t loadConfigBuffe990X(const uint16_t* buffer, int32_t lengthBytes) {
  if (buffer == nullptr) return LP_OUT_OF_RANGE;
  if (lengthBytes < 1 || lengthBytes > kMaxImageBytes) return LP_CANNOT_COMPUTE;
  // Read bytewise: the host's buffer need not be aligned for 16-bit words.
  const CallerImage image{reinterpret_cast<const uint8_t*>(buffer), lengthBytes};
  if (!HasFixedLayout0x(nchipID0x)) {
    if (image.Byte(kChipIdByte) != nchipID0x) return LP_NOT_FOR_CHIP;
    const uint32_t p = image.Word(12);
    if (!Chip15BasesFit(p, image.Word(p))) return LP_CANNOT_COMPUTE;
  }
  std::fill(std::begin(usMain0x), std::end(usMain0x), uint16_t{0});
  const int32_t words = lengthBytes / 2;
  for (int32_t w = 0; w < words; ++w) usMain0x[w] = static_cast<uint16_t>(image.Word(w));
  bLoad0x = 1;
  LoadParamsFromImage990X();
  return LP_OK;
}

extern "C" uint32_t getConfigBuffer990X(uint16_t* buffer, int32_t lengthBytes) {
  if (bInit0x == 0) return LP_NOT_INITIALISED;
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (buffer == nullptr) return LP_OUT_OF_RANGE;
  if (lengthBytes < 1 || lengthBytes > kMaxImageBytes) return LP_CANNOT_COMPUTE;
  std::copy(usMain0x, usMain0x + lengthBytes / 2, buffer);
  return LP_OK;
}

extern "C" uint32_t WriteLine990X(int32_t index, uint32_t value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!InRange(index)) return LP_CANNOT_COMPUTE;
  const uint16_t previous = usMain0x[index];
  usMain0x[index] = static_cast<uint16_t>(value & 0xFFFFu);
  if (!HasFixedLayout0x(nchipID0x)) {
    const uint32_t p = usMain0x[12];
    if (!Chip15BasesFit(p, ImageWord0x(static_cast<int32_t>(p)))) {
      usMain0x[index] = previous;
      return LP_CANNOT_COMPUTE;
    }
  }
  LoadParamsFromImage990X();
  return LP_OK;
}

extern "C" uint32_t ReadLine990X(int32_t index, uint32_t* value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  if (!InRange(index)) return LP_CANNOT_COMPUTE;
  *value = usMain0x[index];
  return LP_OK;
}
