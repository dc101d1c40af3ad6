// The register block of chips 14 and 32 in usMain0x, its two mirrored copies and the bit-10
// marking rules of their words.
#pragma once

#include <cstdint>

namespace lp {

constexpr int32_t kRegBlockFirst990X = 66;

// Mirrored blocks by the value n of word 6 bits 12..15: the block is words 66 .. 74 + n, its
// first copy starts 10 + n words after it and its second 20 + 2n words after it.
struct MirroredBlocks990X {
  int32_t n;
  constexpr int32_t Words() const { return 9 + n; }
  constexpr int32_t FirstCopy() const { return kRegBlockFirst990X + 10 + n; }
  constexpr int32_t SecondCopy() const { return kRegBlockFirst990X + 20 + 2 * n; }
  // Offsets of the copies from the block.
  constexpr int32_t FirstOffset() const { return 10 + n; }
  constexpr int32_t SecondOffset() const { return 20 + 2 * n; }
};

// The variants' blocks.
constexpr MirroredBlocks990X kBlocks9001{0};
constexpr MirroredBlocks990X kBlocks9025{2};
constexpr MirroredBlocks990X kBlocks9001B{0};
constexpr MirroredBlocks990X kBlocks9001H{4};
constexpr MirroredBlocks990X kBlocks9026{5};

// Copies the block's words to the copy starting at `first`.
void CopyRegBlock990X(const MirroredBlocks990X& blocks, int32_t first);

// Rule Z: bit 10 is 1 exactly when every other bit of the word is 0.
void MarkRuleZ(int32_t word);
// Rule E: bit 10 is 1 exactly when bits 2..9 are 0.
void MarkRuleE(int32_t word);
// Rule E+: bit 10 is set when bits 2..9 are 0, else kept.
void MarkRuleEPlus(int32_t word);

}  // namespace lp
