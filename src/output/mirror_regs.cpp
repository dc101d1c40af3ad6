// The mirror table: for each chip, which driver-register words the chip also reads at
// further positions. Whole words are copied, with no remapping.
#include "output/mirror_regs.h"

#include <cstdint>
#include <span>

#include "core/image.h"
#include "core/loaded_layout.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {
namespace {

// Every target receives the source word; positions are offsets from ICREGADDR.
struct MirrorCopy {
  int32_t source;
  int32_t targets[5];
  uint32_t targetCount;
};

// Row-chip modes 6, 7 and 8.
constexpr MirrorCopy kCopies711[] = {{27, {139}, 1}, {31, {143}, 1}};
constexpr MirrorCopy kCopies9[] = {{15, {71}, 1}};
constexpr MirrorCopy kCopies12[] = {{23, {107, 111, 119, 139, 143}, 5}};
constexpr MirrorCopy kCopies8v9[] = {{3, {75, 83, 87, 95, 99}, 5}};
constexpr MirrorCopy kCopies9930[] = {{27, {147, 155, 171, 179, 195}, 5},
                                      {31, {151, 159, 175, 183, 199}, 5}};
constexpr MirrorCopy kCopies4[] = {{43, {131, 227}, 2}, {47, {135, 231}, 2}};

// Row-chip modes 10 and 11: applied three times, every position + j for j = 0, 1, 2.
constexpr MirrorCopy kTripleCopies12[] = {{21, {105, 109, 117, 137, 141}, 5}};
constexpr MirrorCopy kTripleCopies8v9[] = {{1, {73, 81, 85, 93, 97}, 5}};
constexpr MirrorCopy kTripleCopies9930[] = {{25, {145, 153, 169, 177, 193}, 5},
                                            {29, {149, 157, 173, 181, 197}, 5}};
constexpr MirrorCopy kTripleCopies4[] = {{41, {73, 81, 89, 129, 225}, 5},
                                         {45, {77, 85, 93, 133, 229}, 5}};

struct MirrorRow {
  bool (*matches)(uint32_t chip, uint32_t version);
  std::span<const MirrorCopy> modes678;
  std::span<const MirrorCopy> modes1011;
};

// Tested from the top; chips without a row (5, 13, 17, 20, 8 at other versions) copy nothing.
constexpr MirrorRow kMirrorRows[] = {
    {[](uint32_t c, uint32_t) { return c == 7 || c == 11; }, kCopies711, {}},
    {[](uint32_t c, uint32_t) { return c == 9; }, kCopies9, {}},
    {[](uint32_t c, uint32_t) { return c == 12; }, kCopies12, kTripleCopies12},
    {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, kCopies8v9,
     kTripleCopies8v9},
    {[](uint32_t c, uint32_t v) {
       return c == 6 || (c == 4 && (v == 3 || v == 8)) || (c == 10 && v == 8);
     },
     kCopies9930, kTripleCopies9930},
    {[](uint32_t c, uint32_t) { return c == 4 || c == 10; }, kCopies4, kTripleCopies4},
};

void ApplyCopies(std::span<const MirrorCopy> copies, int64_t shift) {
  const int64_t base = int64_t{ICREGADDR} + shift;
  for (const MirrorCopy& copy : copies) {
    const uint16_t value = MainWord(base + copy.source);
    for (uint32_t t = 0; t < copy.targetCount; ++t) SetMainWord(base + copy.targets[t], value);
  }
}

}  // namespace

void CopyMirrorRegs6619() {
  if (m_nExtRegLayout == 1) return;
  const bool modes678 = m_n9739Mode == 6 || m_n9739Mode == 7 || m_n9739Mode == 8;
  const bool modes1011 = m_n9739Mode == 10 || m_n9739Mode == 11;
  if (!modes678 && !modes1011) return;
  for (const MirrorRow& row : kMirrorRows) {
    if (!row.matches(nchipID, m_nVersionID)) continue;
    if (modes678) {
      ApplyCopies(row.modes678, 0);
    } else {
      for (int64_t j = 0; j < 3; ++j) ApplyCopies(row.modes1011, j);
    }
    return;
  }
}

}  // namespace lp
