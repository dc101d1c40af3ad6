// BuildIcRegs9953: the driver block of the 9953, two framed bit streams per colour. The first
// frame carries the head fields, the second a 720-bit field string; colour c always goes to
// word c of each triple. The override file "9953reg.txt" may first replace any field.
#include "drivers/registers/ic_regs_9953.h"

#include <cstdint>
#include <string>

#include "core/image.h"
#include "drivers/registers/field_map_frame.h"
#include "drivers/registers/ic_reg_builders.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9953.h"
#include "rowdecoder/row_config_frame.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;
constexpr int32_t kBodyBits = 720;
constexpr int32_t kBodyFrameBits = 784;
constexpr int32_t kBodyTriple = 6;  // the second frame starts 6 triples below ICREGADDR
constexpr uint32_t kByteMask = 0xFF;
constexpr int32_t kByteBits = 8;

// A field of the body string, or a constant where field is null.
struct BodyField {
  const RegFieldTriple* field;
  int32_t width;
  uint32_t constant;
};
constexpr BodyField F(const RegFieldTriple& field, int32_t width) { return {&field, width, 0}; }
constexpr BodyField K(int32_t width, uint32_t value) { return {nullptr, width, value}; }

// Most significant first.
// clang-format off
constexpr BodyField kBodyFields[] = {
    K(10, 0),
    F(CURRDELTA_2FS_9953, 9), F(CURRDELTA_1FS_9953, 9), F(CURRDELTA_0FS_9953, 9),
    F(en_shut_9953, 1), F(V2_2_9953, 5), F(V2_1_9953, 5),
    F(ID_0_9953, 7), F(ID_H_9953, 7), F(ID_L_9953, 2),
    K(1, 0),
    F(V2_0_9953, 5), F(CON_NEG_9953, 1),
    F(CURRDEL_2, 9),
    F(CURR15_2, 9), F(CURR14_2, 9), F(CURR13_2, 9), F(CURR12_2, 9), F(CURR11_2, 9),
    F(CURR10_2, 9), F(CURR9_2, 9), F(CURR8_2, 9), F(CURR7_2, 9), F(CURR6_2, 9),
    F(CURR5_2, 9), F(CURR4_2, 9), F(CURR3_2, 9), F(CURR2_2, 9), F(CURR1_2, 9),
    F(CURR0_2, 9),
    F(CURRDEL_1, 9),
    F(CURR15_1, 9), F(CURR14_1, 9), F(CURR13_1, 9), F(CURR12_1, 9), F(CURR11_1, 9),
    F(CURR10_1, 9), F(CURR9_1, 9), F(CURR8_1, 9), F(CURR7_1, 9), F(CURR6_1, 9),
    F(CURR5_1, 9), F(CURR4_1, 9), F(CURR3_1, 9), F(CURR2_1, 9), F(CURR1_1, 9),
    F(CURR0_1, 9),
    F(CURRDEL_0, 9),
    F(CURR15_0, 9), F(CURR14_0, 9), F(CURR13_0, 9), F(CURR12_0, 9), F(CURR11_0, 9),
    F(CURR10_0, 9), F(CURR9_0, 9), F(CURR8_0, 9), F(CURR7_0, 9), F(CURR6_0, 9),
    F(CURR5_0, 9), F(CURR4_0, 9), F(CURR3_0, 9), F(CURR2_0, 9), F(CURR1_0, 9),
    F(CURR0_0, 9),
    F(MP_9953, 1), F(PDN_A1_EN_9953, 1), F(VOP_MOS_9953, 2), F(MV_QW_9953, 3),
    F(V_DET_2_9953, 3), F(V_DET_1_9953, 3), F(V_DET_0_9953, 3),
    F(ICLOSE_9953, 2), F(IOP_F_9953, 2), F(IOP_AMP_9953, 2), F(SEL_VDS_9953, 2),
    F(CURRA_9953, 2),
    K(9, 0),
    F(COL_RGB_9953, 6),
    F(V4_2_9953, 5), F(V3_2_9953, 5), F(V4_1_9953, 5), F(V3_1_9953, 5), F(V4_0_9953, 5),
    F(V3_0_9953, 5),
    F(P_OPEN_9953, 5), F(DIS_3DOFF_9953, 6), F(D3_OPEN_INI_9953, 5),
    K(3, 3),
    F(D3_QW_INI3_9953, 5), F(D3_QW_INI2_9953, 5), F(D3_QW_INI1_9953, 5), F(D3_QW_INI0_9953, 5),
    F(D3_N4_INI_3_9953, 3), F(D3_N4_INI_1_9953, 3), F(D3_N4_INI_0_9953, 3),
    F(D3_N1_INI_9953, 5), F(D3_N0_INI1_9953, 3), F(D3_N0_INI0_9953, 3),
    K(3, 0),
    F(dwfH16_9953, 5), F(dwfH15_9953, 5), F(dwfH14_9953, 5), F(dwfH13_9953, 5),
    F(dwfH12_9953, 5), F(dwfH11_9953, 5), F(dwfH10_9953, 5), F(dwfH9_9953, 5),
    F(MINUSR_9953, 1), F(C3_9953, 4), F(C2_9953, 4), F(C1_9953, 4), F(REMBIT_9953, 2),
    K(2, 0),
};
// clang-format on

constexpr int32_t BodyWidth() {
  int32_t bits = 0;
  for (const BodyField& f : kBodyFields) bits += f.width;
  return bits;
}
static_assert(BodyWidth() == kBodyBits);

// Field values enter the strings as signed 32-bit numbers: above the width they saturate to
// all ones, from bit 31 up (negative) to all zeros.
int32_t AsSigned(uint32_t value) { return static_cast<int32_t>(value); }

std::string BodyFields(int32_t colour) {
  RowBitString s;
  for (const BodyField& f : kBodyFields) {
    const uint32_t value = f.field != nullptr ? f.field->v[colour] : f.constant;
    s.Append(AsSigned(value), f.width);
  }
  return s.Text();
}

// The body payload (45 groups, 765 bits) padded with zeros to 49 words.
std::string BodyFrame(int32_t colour) {
  std::string frame = FramePayload(BodyFields(colour));
  frame.resize(kBodyFrameBits, '0');
  return frame;
}

}  // namespace

std::string HeadFields9953(int32_t colour) {
  const uint32_t noe = NOE_9953.v[colour];
  RowBitString s;
  s.Append(AsSigned(N0_INI_RW_9953.v[colour]), 2);
  s.Append(AsSigned(NS_9953.v[colour]), 6);
  s.Append(AsSigned(NIC_9953.v[colour]), 7);
  s.Append(AsSigned(M16R18_9953.v[colour]), 1);
  s.Append(static_cast<int32_t>(noe >> kByteBits), kByteBits);
  s.Append(static_cast<int32_t>(noe & kByteMask), kByteBits);
  return s.Text();
}

void BuildIcRegs9953() {
  ReadRegFieldOverride(kRegFieldText9953);
  for (int32_t c = 0; c < kColours; ++c) {
    StoreFrameWords(FirstFrame(HeadFields9953(c), kFirstFrame9953), ICREGADDR, c);
  }
  for (int32_t c = 0; c < kColours; ++c) {
    StoreFrameWords(BodyFrame(c), int64_t{ICREGADDR} - 3 * kBodyTriple, c);
  }
}

}  // namespace lp
