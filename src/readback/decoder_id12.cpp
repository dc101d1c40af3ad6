// Decoder of chip id 12: the 9935-type decode with the IP-camera values; the image's row
// mode is the row mode itself and also the 481 mode that the OE limit registers read.
#include "readback/decode_9935_family.h"
#include "readback/decoders.h"

namespace lp {

uint32_t ExplainDataId12() {
  static constexpr Decoder9935Variant kId12 = {
      .readsIpCamera = true,
      .tailShift = -1,
      .version16to16First = false,
      .readsKb = true,
      .readsScanXferCounts = true,
      .reads3D = true,
      .totalLineDefault = 64,
      .readsFixValue = true,
      .version16to16 = Version16to16::kTwo,
      .rowModeFromImage = true,
      .adjustsModeTable = true,
      .quomFromTwoFields = false,
      .rowTypeRules = CommonRowTypeRules,
      .reloadsResistance = false,
      .rowModeAlso481 = true,
  };
  return Explain9935Family(kId12);
}

}  // namespace lp
