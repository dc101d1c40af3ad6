// The 9004 and 9937 colour-correction conversions on small pictures, with buffers of exactly
// the picture's size; the files they append to are removed after each call.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "calls.h"
#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"

namespace api_fuzz {

// A non-null reverse wins and forward is then ignored, so the forward conversion needs a null
// reverse. Width and height each span -1 to 3, which brings in empty and negative sizes: b = 38
// gives width 38 % 5 - 1 = 2, height 7 % 5 - 1 = 1, mode 1 and buffers of 6 values.
uint32_t CallTrans9004(const CallArgs& c, Forward9004 forward, Reverse9004 reverse) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const int32_t mode = static_cast<int32_t>((c.b / 25) % 3);
  // Sizes below 1 count as 1, so a negative size can't wrap to a huge size_t and the buffers are
  // not empty: -1 by 3 gives 9 values.
  const size_t values = 3 * static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<float> coef(values);
  std::vector<uint16_t> codes(values);
  for (size_t i = 0; i < values; ++i) {
    coef[i] = CCValue9004(c, static_cast<uint32_t>(i % 8));  // 8 nibbles in a
    // Shifts of 0 to 16 slide a 16-bit window over a, ending on its upper half.
    codes[i] = static_cast<uint16_t>(c.a >> (i % 17));
  }
  if (reverse != nullptr) {
    return reverse(width, height, Level(c, 0), Level(c, 1), Level(c, 2),
                   PtrOf(c, 0, 2, coef.data()), PtrOf(c, 1, 2, codes.data()), CCValue9004(c, 3),
                   CCValue9004(c, 4), CCValue9004(c, 5), CCValue9004(c, 0), CCValue9004(c, 1),
                   CCValue9004(c, 2), mode);
  }
  // File names are appended to this prefix as they stand, so it needs the closing slash. A prefix
  // that is already set is kept; otherwise UseTemporaryAppFolder must have filled g_folder before.
  if (lp::TempFilePath0x.empty()) lp::TempFilePath0x = g_folder + "/";
  const uint32_t status =
      forward(width, height, Level(c, 0), Level(c, 1), Level(c, 2), PtrOf(c, 0, 2, coef.data()),
              PtrOf(c, 1, 2, codes.data()), CCValue9004(c, 3), CCValue9004(c, 4), CCValue9004(c, 5),
              CCValue9004(c, 0), CCValue9004(c, 1), CCValue9004(c, 2), mode);
  for (const char* name : {"9004_cc_r.dat", "9004__cc_g.dat", "9004__cc_b.dat", "9004_12bitR.dat",
                           "9004_12bitG.dat", "9004_12bitB.dat"}) {
    // With an error code, remove reports a failure here instead of throwing, and a file that was
    // not written is no error.
    std::error_code ec;
    std::filesystem::remove(lp::TempFilePath0x + name, ec);
  }
  return status;
}

// Decodes size and mode as CallTrans9004 does, but prepares one set of arguments from which each
// kind takes its share, and removes the files after the reverse kinds too.
uint32_t CallTrans9937(const CallArgs& c, Trans9937 kind) {
  const int32_t width = static_cast<int32_t>(c.b % 5) - 1;
  const int32_t height = static_cast<int32_t>((c.b / 5) % 5) - 1;
  const int32_t mode = static_cast<int32_t>((c.b / 25) % 3);
  const size_t values = 3 * static_cast<size_t>(std::max(width, 1)) * std::max(height, 1);
  std::vector<float> coef(values);
  std::vector<uint8_t> codes(values);
  // Stays at 45 zeros whatever the picture's size.
  std::vector<int8_t> table(45);
  for (size_t i = 0; i < values; ++i) {
    coef[i] = CCValue9004(c, static_cast<uint32_t>(i % 8));
    codes[i] = static_cast<uint8_t>(c.a >> (i % 25));
  }
  float* f = PtrOf(c, 0, 3, coef.data());
  uint8_t* u = PtrOf(c, 1, 3, codes.data());
  int8_t* t = PtrOf(c, 2, 3, table.data());
  // Views the bytes of codes as signed and uses the same PtrOf position as u, since a call takes
  // either u or s.
  int8_t* s = PtrOf(c, 1, 3, reinterpret_cast<int8_t*>(codes.data()));
  const float v0 = CCValue9004(c, 3), v1 = CCValue9004(c, 4), v2 = CCValue9004(c, 5);
  // Remains the result if kind matches no case, as the switch has no default.
  uint32_t status = 0;
  switch (kind) {
    case Trans9937::kLinear: status = ZQ9937TransCccoef(width, height, f, u, t, v0, v1, v2); break;
    case Trans9937::kLinearReverse:
      status = ZQ9937TransDataReverse(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u,
                                      v0, v1, v2, mode);
      break;
    case Trans9937::kGeometric:
      status =
          ZQ9937TransDataV2(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u, t, v0, v1,
                            v2, CCValue9004(c, 0), CCValue9004(c, 1), CCValue9004(c, 2), mode);
      break;
    case Trans9937::kGeometricSet:
      status = ZQ9937TransData(width, height, Level(c, 0), Level(c, 1), Level(c, 2), f, u, t, v0,
                               v1, v2, mode);
      break;
    case Trans9937::kReverse:
      status = ZQ9937TransCccoefReverse(width, height, f, s, v0, v1, v2);
      break;
    case Trans9937::kReverseV2:
      status = ZQ9937TransCccoefReverseV2(width, height, f, s, v0, v1, v2);
      break;
  }
  for (const char* name : {"9937_cc_r.dat", "9937_cc_g.dat", "9937_cc_b.dat", "9937_4bitR.dat",
                           "9937_4bitG.dat", "9937_4bitB.dat"}) {
    std::error_code ec;
    // No separator is added, so m_strAppFolder must already end in a slash.
    std::filesystem::remove(lp::m_strAppFolder + name, ec);
  }
  return status;
}

}  // namespace api_fuzz
