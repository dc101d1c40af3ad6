// The serial frames of the field-map chips' driver blocks: the payload of a field string,
// the 96-bit first frame of the 9953, 6853 and 9950, and storing a frame as words.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// The payload of a field string whose length is a multiple of 16: its 16-bit groups from the
// last one back, each sent as a '1' start bit followed by its 16 bits in reverse order, so
// the whole string goes out least significant bit of the last field first.
std::string FramePayload(const std::string& fields);

// The two forms of the first frame: zeros between the preamble and the payload, and the
// tail length at three chips per line (the tail then steps by 2 over each run of 8 chips).
struct FirstFrameForm {
  int32_t gapZeros;
  int32_t tailAtThreeChips;
};
constexpr FirstFrameForm kFirstFrame9953 = {16, 3};
constexpr FirstFrameForm kFirstFrameChain = {17, 2};  // the 6853 and the 9950

// Zeros behind the first frame's payload: 0 with two chips per line or fewer (also with no
// column count), else ((n - 1) mod 8) * 2 + tailAtThreeChips, n being the chips beyond two.
int32_t FirstFrameTail(const FirstFrameForm& form);

// The 96-bit first frame of a 32-bit head string: leading zeros, the preamble "1010" six
// times, the gap, the payload and the tail.
std::string FirstFrame(const std::string& head, const FirstFrameForm& form);

// Stores the frame's 16-bit words, word k (first character = bit 15) at usMain[base - 3k +
// colour]; characters past a whole word are not stored.
void StoreFrameWords(const std::string& frame, int64_t base, int32_t colour);

}  // namespace lp
