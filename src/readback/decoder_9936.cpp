// Decoder of the 9936 (chip id 17): the 9935-type decode with the Kb values, the scan-program
// transfer counts and the 3D gap; the image's row mode is the chip's 481 mode.
#include "readback/decode_9935_family.h"
#include "readback/decoders.h"

namespace lp {

uint32_t Explain9936() {
  static constexpr Decoder9935Variant k9936 = {
      .readsIpCamera = false,
      .tailShift = -1,
      .version16to16First = false,
      .readsKb = true,
      .readsScanXferCounts = true,
      .reads3D = true,
      .totalLineDefault = 64,
      .readsFixValue = true,
      .version16to16 = Version16to16::kTwo,
      .rowModeFromImage = false,
      .adjustsModeTable = true,
      .quomFromTwoFields = false,
      .rowTypeRules = CommonRowTypeRules,
      .reloadsResistance = true,
      .rowModeAlso481 = false,
  };
  return Explain9935Family(k9936);
}

}  // namespace lp
