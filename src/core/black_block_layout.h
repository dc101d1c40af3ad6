// Where the black-time block of an image does not hold the line times: chips 4 and 10 on
// control card 3 with row-decoder type 10 or 11 place the block among the words that the
// generation fills with the row-decoder and OE words.
#pragma once

#include <cstdint>

#include "core/image.h"
#include "core/state.h"
#include "params/timing.h"

namespace lp {

// The times, Shut levels and error begin of this layout are held in their globals: the
// setters still write the block words, but after a generation those words hold other content.
inline bool BlackBlockHoldsRowWords() {
  return (nchipID == 4 || nchipID == 10) && m_nControlCardID == 3 &&
         (m_n9739Mode == 10 || m_n9739Mode == 11);
}

}  // namespace lp
