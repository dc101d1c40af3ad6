// Field-mode records: the frame shapes of the generic chips' bit-plane schedule (slots per
// group, groups per frame, the bit plane of every group entry) and the table the planner walks.
#pragma once

#include <cstdint>

namespace lp {

// Entries of every bit sequence: G x h entries are used, the rest are 0.
constexpr uint32_t kFieldBitSeqLen = 512;
// Records with ids 0..40 in id order; a record with id 41 ends the table.
constexpr uint32_t kFieldModeCount = 41;
constexpr uint32_t kFieldModeEndId = 41;

struct FieldModeRecord {
  uint32_t nModeId;        // equals the record's row in m_FieldModeTable
  uint32_t nBitsPerGroup;  // h: slots (entries) per group, 2..16
  uint32_t nGroups;        // G: groups per frame
  // kFieldBitSeqLen entries: bit plane (0..15) of entry k of group g at g x h + k; null in
  // the end record.
  const int32_t* pBitSeq;
};
static_assert(sizeof(FieldModeRecord) == 24);

extern const FieldModeRecord m_FieldModeTable[kFieldModeCount + 1];

}  // namespace lp
