// BuildIcRegsId22: the register block of chip id 22. Per colour one 216-bit register value is
// packed from the field globals (first field in the lowest bits) and cut into 24 registers of
// 9 bits; the override file "9832reg.txt" may first replace some of the fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/bit_string.h"
#include "core/image.h"
#include "core/state.h"
#include "drivers/registers/ic_reg_builders.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9832.h"

namespace lp {
namespace {

using namespace reg9832;

constexpr size_t kColours = 3;
constexpr int32_t kValueBits = 216;
constexpr int32_t kRegisterBits = 9;
constexpr int32_t kRegisters = kValueBits / kRegisterBits;  // 24
// A register of value 0 is sent with bit 9 set.
constexpr uint16_t kZeroRegister = 0x200;
// The parameter summary in the image's tail starts here; the block never reaches it.
constexpr int64_t kTailSummaryWord = 933;

// A field of the register value: one global for all colours, or red, green and blue.
struct PackedField {
  uint32_t* colour[kColours];
  int32_t width;
};
constexpr PackedField Common(uint32_t* v, int32_t width) { return {{v, v, v}, width}; }
constexpr PackedField PerColour(uint32_t* r, uint32_t* g, uint32_t* b, int32_t width) {
  return {{r, g, b}, width};
}

// From the least significant end.
constexpr PackedField kPackedFields[] = {
    Common(&EP_OE_L, 8),
    Common(&EP_OE_H, 8),
    Common(&DISMODE, 2),
    Common(&N0_INI0, 3),
    Common(&N1_INI0_END, 10),
    Common(&N20_INI0, 6),
    Common(&N3_INI0, 1),
    Common(&N4_INI0, 4),
    Common(&N6_INI0, 10),
    Common(&N7_INI0, 1),
    Common(&NFLOOR, 6),
    PerColour(&CURRW1_R, &CURRW1_G, &CURRW1_B, 9),
    PerColour(&CURRW2_R, &CURRW2_G, &CURRW2_B, 9),
    PerColour(&SEL_VDS_R, &SEL_VDS_G, &SEL_VDS_B, 2),
    PerColour(&M_CUP_R, &M_CUP_G, &M_CUP_B, 1),
    PerColour(&VC4_R, &VC4_G, &VC4_B, 6),
    PerColour(&VC5_R, &VC5_G, &VC5_B, 6),
    PerColour(&VC6_R, &VC6_G, &VC6_B, 6),
    PerColour(&VC8_R, &VC8_G, &VC8_B, 6),
    PerColour(&VC9_R, &VC9_G, &VC9_B, 6),
    PerColour(&VR1_R, &VR1_G, &VR1_B, 6),
    PerColour(&VR2_R, &VR2_G, &VR2_B, 6),
    PerColour(&VR3_R, &VR3_G, &VR3_B, 6),
    PerColour(&VR7_R, &VR7_G, &VR7_B, 6),
    PerColour(&VR10_R, &VR10_G, &VR10_B, 6),
    PerColour(&VR11_R, &VR11_G, &VR11_B, 6),
    PerColour(&VR12_R, &VR12_G, &VR12_B, 6),
    Common(&P_OPEN, 1),
    Common(&N2_TOPEN_0, 1),
    PerColour(&V_DET_OPEN_R, &V_DET_OPEN_G, &V_DET_OPEN_B, 3),
    PerColour(&V_DET_SHOT_R, &V_DET_SHOT_G, &V_DET_SHOT_B, 3),
    Common(&VSEL_OT, 2),
    PerColour(&M_CDN_R, &M_CDN_G, &M_CDN_B, 1),
    PerColour(&P_BLSHUT_C_R, &P_BLSHUT_C_G, &P_BLSHUT_C_B, 7),
    Common(&N1_INI0_0, 4),
    Common(&N1_INI0_2, 4),
    Common(&N1_INI0_3, 4),
    Common(&N1_INI0_4, 4),
    Common(&N1_INI0_5, 4),
    Common(&N_NOEDIS_0, 6),
    PerColour(&P_BLSHUT_R_R, &P_BLSHUT_R_G, &P_BLSHUT_R_B, 7),
    Common(&N2_TOPEN_1, 1),
    Common(&EN_PWOFF, 1),
    Common(&VER, 2),
    Common(&EP_SCANINSIDE, 1),
    Common(&NON, 8),
};

constexpr int32_t PackedWidth() {
  int32_t bits = 0;
  for (const PackedField& f : kPackedFields) bits += f.width;
  return bits;
}
static_assert(PackedWidth() == kValueBits);

// Lines of the override file whose values are taken; the others are read and ignored.
constexpr uint32_t kOverrideLines[] = {2,  4,  5,  6,  8,  9,  10, 60, 64, 65, 66, 67, 71, 72, 73,
                                       74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87};
static_assert(std::size(kOverrideLines) == 29);

// Lines without "=" and lines past the end of a short file leave their fields as they are.
void ApplyOverrideFile() {
  RegFieldRead read{};
  if (!ReadRegFieldFile(kRegFieldText9832, m_strAppFolder + kRegFieldText9832.overrideName, read)) {
    return;
  }
  for (uint32_t line : kOverrideLines) ApplyRegFieldLine(kRegFieldText9832, line, read[line]);
}

// The register value of a colour as text, most significant bit first: bit n is character
// 215 - n. Each field is saturated to its width.
std::array<char, kValueBits> RegisterValueText(size_t colour) {
  std::array<char, kValueBits> text{};
  int32_t low = 0;
  for (const PackedField& f : kPackedFields) {
    IntToBinStr(text.data() + (kValueBits - low - f.width), static_cast<int32_t>(*f.colour[colour]),
                f.width);
    low += f.width;
  }
  return text;
}

}  // namespace

void BuildIcRegsId22() {
  ApplyOverrideFile();
  for (size_t c = 0; c < kColours; ++c) {
    const std::array<char, kValueBits> text = RegisterValueText(c);
    for (int32_t k = 0; k < kRegisters; ++k) {
      const uint16_t r =
          BinStrToU16(text.data() + (kValueBits - kRegisterBits * (k + 1)), kRegisterBits);
      const int64_t word = int64_t{ICREGADDR} + 3 * int64_t{k} + static_cast<int64_t>(c);
      if (word < kTailSummaryWord) SetMainWord(word, r != 0 ? r : kZeroRegister);
    }
  }
}

}  // namespace lp
