// BuildIcRegs9950: the driver block of the 9950. Its head fields go out as a first frame of
// the 6853's form, the other fields into its configuration chain (most significant bit
// first). The override file "9950reg.txt" may first replace any field.
#include <cstdint>
#include <string>

#include "core/chain_fields.h"
#include "core/image.h"
#include "drivers/registers/field_map_frame.h"
#include "drivers/registers/ic_reg_builders.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9950.h"
#include "rowdecoder/row_config_frame.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;

struct HeadField {
  const RegFieldTriple* field;
  int32_t width;
};

// Most significant first; 32 bits.
constexpr HeadField kHeadFields[] = {
    {&ZQ9950_NC1, 1}, {&ZQ9950_PDN_A0_EN, 1}, {&ZQ9950_NS, 6},    {&ZQ9950_NIC, 7},
    {&ZQ9950_NC0, 1}, {&ZQ9950_NOE_H, 8},     {&ZQ9950_NOE_L, 8},
};

// The chain fields in index order. Where two chain bits share a register bit, the later
// field's bit stays.
const RegFieldTriple* const kChainFields[] = {
    &ZQ9950_P_OPEN20,     &ZQ9950_PDN_A1_EN,  &ZQ9950_COL21030,   &ZQ9950_D3_N0_INI0,
    &ZQ9950_D3_N0_INI1,   &ZQ9950_D3_N0_INI2, &ZQ9950_D3_N0_INI3, &ZQ9950_D3_N5_INI0,
    &ZQ9950_D3_N5_INI1,   &ZQ9950_D3_N5_INI2, &ZQ9950_D3_N5_INI3, &ZQ9950_QW_OFN2,
    &ZQ9950_QW_ONN2,      &ZQ9950_DIS_3DOFF,  &ZQ9950_QW_OFN1,    &ZQ9950_QW_ONN1,
    &ZQ9950_QW_EDG,       &ZQ9950_C1,         &ZQ9950_C2,         &ZQ9950_C30,
    &ZQ9950_C31,          &ZQ9950_C40,        &ZQ9950_C41,        &ZQ9950_C42,
    &ZQ9950_C50,          &ZQ9950_C53,        &ZQ9950_D3_N1_INI0, &ZQ9950_SHUT_OFN2,
    &ZQ9950_P_OPEN43,     &ZQ9950_NC2,        &ZQ9950_NC3,        &ZQ9950_V2,
    &ZQ9950_V3,           &ZQ9950_V4,         &ZQ9950_V5,         &ZQ9950_CURRA,
    &ZQ9950_SEL_VDS,      &ZQ9950_IOP_AMP,    &ZQ9950_IOP_F,      &ZQ9950_ICLOSE,
    &ZQ9950_VOP_MOS,      &ZQ9950_V_DET,      &ZQ9950_MV_QW,      &ZQ9950_MSV,
    &ZQ9950_MEF,          &ZQ9950_NC4,        &ZQ9950_NC5,        &ZQ9950_CURR0,
    &ZQ9950_CURR1,        &ZQ9950_CURR2,      &ZQ9950_CURR3,      &ZQ9950_CURRDELTA,
    &ZQ9950_CURRDELTA_FS, &ZQ9950_NC6,        &ZQ9950_ID,         &ZQ9950_NC7,
};
static_assert(sizeof kChainFields / sizeof kChainFields[0] == 56);

// Values above a field's width saturate; from bit 31 up (negative) they give zeros.
std::string HeadFields(int32_t colour) {
  RowBitString s;
  for (const HeadField& f : kHeadFields)
    s.Append(static_cast<int32_t>(f.field->v[colour]), f.width);
  return s.Text();
}

}  // namespace

void BuildIcRegs9950() {
  ReadRegFieldOverride(kRegFieldText9950);
  for (int32_t c = 0; c < kColours; ++c) {
    StoreFrameWords(FirstFrame(HeadFields(c), kFirstFrameChain), ICREGADDR, c);
  }
  for (int32_t c = 0; c < kColours; ++c) {
    int32_t index = 0;
    for (const RegFieldTriple* field : kChainFields) {
      SetChainField9950(0, index++, c, static_cast<uint16_t>(field->v[c]));
    }
  }
}

}  // namespace lp
