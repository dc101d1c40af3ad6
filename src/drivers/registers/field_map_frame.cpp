// Framing of the field-map chips' serial register streams.
#include "drivers/registers/field_map_frame.h"

#include "core/bit_order.h"
#include "core/bit_string.h"
#include "core/image.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

// Turns field strings of '0' and '1' into serial frames and stores them in the main image. The
// payload step reorders the bits and adds start bits, the first-frame step pads that payload to a
// fixed length with a tail that depends on the chips per line, and the store step cuts a finished
// frame into words.
constexpr int32_t kWordBits = 16;
constexpr int32_t kFrameBits = 96;
constexpr int32_t kHeadBits = 32;
constexpr int32_t kPayloadGroupBits = kWordBits + 1;
constexpr char kPreamble[] = "101010101010101010101010";
constexpr int32_t kPreambleBits = sizeof kPreamble - 1;
constexpr int32_t kTailCycle = 8;
constexpr uint32_t kStartBit = 0x10000;

}  // namespace

std::string FramePayload(const std::string& fields) {
  const int32_t groups = static_cast<int32_t>(fields.size()) / kWordBits;
  std::string payload;
  payload.reserve(static_cast<size_t>(groups * kPayloadGroupBits));
  for (int32_t g = groups - 1; g >= 0; --g) {
    const uint16_t word = BinStrToU16(fields.data() + kWordBits * g, kWordBits);
    // Bit 16 lies above the 16 reversed bits, so it becomes the leading '1' of the 17 digits.
    const uint32_t sent = static_cast<uint32_t>(ReverseBits(word, kWordBits)) + kStartBit;
    payload += IntToBinCString(static_cast<int32_t>(sent), kPayloadGroupBits);
  }
  return payload;
}

int32_t FirstFrameTail(const FirstFrameForm& form) {
  if (m_nColsPerChip == 0) return 0;
  const int64_t beyondTwo = int64_t{m_nShiftLen / m_nColsPerChip} - 2;
  if (beyondTwo <= 0) return 0;
  // Five chips per line are 3 beyond two, so the 9953 form gives 2 * 2 + 3 = 7; eleven chips wrap
  // round to 3 again.
  return static_cast<int32_t>((beyondTwo - 1) % kTailCycle) * 2 + form.tailAtThreeChips;
}

std::string FirstFrame(const std::string& head, const FirstFrameForm& form) {
  const std::string payload = FramePayload(head.substr(0, kHeadBits));
  const int32_t tail = FirstFrameTail(form);
  // The lead absorbs the varying tail so that the frame stays 96 bits: gap 16, a 34-bit payload
  // and tail 3 leave 19 zeros.
  const int32_t lead =
      kFrameBits - kPreambleBits - form.gapZeros - static_cast<int32_t>(payload.size()) - tail;
  std::string frame(static_cast<size_t>(lead > 0 ? lead : 0), '0');
  frame += kPreamble;
  frame.append(static_cast<size_t>(form.gapZeros), '0');
  frame += payload;
  frame.append(static_cast<size_t>(tail), '0');
  return frame;
}

void StoreFrameWords(const std::string& frame, int64_t base, int32_t colour) {
  const int64_t words = static_cast<int64_t>(frame.size()) / kWordBits;
  for (int64_t k = 0; k < words; ++k) {
    // Words run downwards from base: a 96-bit frame ends at base - 15 + colour, and the step of 3
    // keeps the colours interleaved.
    SetMainWord(base - 3 * k + colour,
                Bin16StrToU16(frame.data() + static_cast<size_t>(kWordBits * k)));
  }
}

}  // namespace lp
