// The bit sequences of the 17 slot layouts: the grey bit of every slot (r, c), row after row.
#pragma once

#include <array>
#include <cstdint>

namespace lp {

// Entries of every sequence: R x C are used, the rest are 0.
constexpr uint32_t kSlotBitSeqLen = 512;
using SlotBitSequence = std::array<int32_t, kSlotBitSeqLen>;

// Named by the layout's C x R.
extern const SlotBitSequence SlotBitSeq2x36;
extern const SlotBitSequence SlotBitSeq2x33;
extern const SlotBitSequence SlotBitSeq2x30;
extern const SlotBitSequence SlotBitSeq3x28;
extern const SlotBitSequence SlotBitSeq2x28;
extern const SlotBitSequence SlotBitSeq5x24;
extern const SlotBitSequence SlotBitSeq6x24;
extern const SlotBitSequence SlotBitSeq3x21;
extern const SlotBitSequence SlotBitSeq2x21;
extern const SlotBitSequence SlotBitSeq4x18;
extern const SlotBitSequence SlotBitSeq3x18;
extern const SlotBitSequence SlotBitSeq7x18;
extern const SlotBitSequence SlotBitSeq3x14;
extern const SlotBitSequence SlotBitSeq10x12;
extern const SlotBitSequence SlotBitSeq8x8;
extern const SlotBitSequence SlotBitSeq13x8;
extern const SlotBitSequence SlotBitSeq2x7;

}  // namespace lp
