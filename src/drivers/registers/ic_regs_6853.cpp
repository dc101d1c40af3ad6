// BuildIcRegs6853: the driver block of the 6853. The head fields go out as the 9953's first
// frame (one gap zero more, a tail one shorter), the other fields into the configuration
// chain; three words of the block are then mirrored with bit 13 inverted. The override file
// "6853reg.txt" may first replace any field.
#include <cstdint>

#include "core/chain_fields.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "drivers/registers/field_map_frame.h"
#include "drivers/registers/ic_reg_builders.h"
#include "drivers/registers/ic_regs_9953.h"
#include "regfields/reg_field_text.h"
#include "regfields/reg_fields_9953.h"

namespace lp {
namespace {

constexpr int32_t kColours = 3;

// The chain fields in index order; fields 72 and 73 have width 0 and carry nothing.
const RegFieldTriple* const kChainFields[] = {
    &REMBIT_9953,     &P_OPEN_9953,      &PDN_A1_EN_9953,   &COL_RGB_9953,
    &MP_9953,         &D3_N0_INI0_9953,  &D3_N0_INI1_9953,  &D3_N0_INI2_9953,
    &D3_N1_INI_9953,  &D3_N4_INI_0_9953, &D3_N4_INI_1_9953, &D3_N4_INI_3_9953,
    &D3_QW_INI1_9953, &D3_QW_INI3_9953,  &D3_OPEN_INI_9953, &DIS_3DOFF_9953,
    &QW_FN00_9953,    &QW_ON00_9953,     &QW_EDG_9953,      &V2_0_9953,
    &V3_0_9953,       &V4_0_9953,        &V2_1_9953,        &V3_1_9953,
    &V4_1_9953,       &V2_2_9953,        &V3_2_9953,        &V4_2_9953,
    &CURRA_9953,      &SEL_VDS_9953,     &IOP_AMP_9953,     &IOP_F_9953,
    &ICLOSE_9953,     &VOP_MOS_9953,     &V_DET_0_9953,     &V_DET_1_9953,
    &V_DET_2_9953,    &MV_QW_9953,       &C1_9953,          &C2_9953,
    &C3_9953,         &MINUSR_9953,      &dwfH9_9953,       &dwfH10_9953,
    &dwfH11_9953,     &dwfH12_9953,      &dwfH13_9953,      &dwfH14_9953,
    &CURR0_0,         &CURR1_0,          &CURR2_0,          &CURR3_0,
    &CURR4_0,         &CURR5_0,          &CURRDEL_0,        &CURRDELTA_0FS_9953,
    &CURR0_1,         &CURR1_1,          &CURR2_1,          &CURR3_1,
    &CURR4_1,         &CURR5_1,          &CURRDEL_1,        &CURRDELTA_1FS_9953,
    &CURR0_2,         &CURR1_2,          &CURR2_2,          &CURR3_2,
    &CURR4_2,         &CURR5_2,          &CURRDEL_2,        &CURRDELTA_2FS_9953,
    &NONH_9953,       &NONH_9953,        &ID_L_9953,
};
static_assert(sizeof kChainFields / sizeof kChainFields[0] == 75);

// Words 865..867 repeat 835..837 with bit 13 inverted (absolute word numbers).
constexpr int32_t kMirrorFrom = 835;
constexpr int32_t kMirrorTo = 865;
constexpr int32_t kMirrorWords = 3;
constexpr int32_t kMirrorBit = 13;

void MirrorWords() {
  for (int32_t k = 0; k < kMirrorWords; ++k) SetMainWord(kMirrorTo + k, MainWord(kMirrorFrom + k));
  for (int32_t k = 0; k < kMirrorWords; ++k) {
    uint16_t bit = 0;
    GetRegField(kMirrorFrom + k, kMirrorBit, kMirrorBit, &bit, 0, 0);
    SetRegField(kMirrorTo + k, kMirrorBit, kMirrorBit, static_cast<uint16_t>(1 - (bit & 1)), 0, 0);
  }
}

}  // namespace

void BuildIcRegs6853() {
  ReadRegFieldOverride(kRegFieldText6853);
  for (int32_t c = 0; c < kColours; ++c) {
    StoreFrameWords(FirstFrame(HeadFields9953(c), kFirstFrameChain), ICREGADDR, c);
  }
  for (int32_t c = 0; c < kColours; ++c) {
    int32_t index = 0;
    for (const RegFieldTriple* field : kChainFields) {
      SetChainField6853(0, index++, c, static_cast<uint16_t>(field->v[c]));
    }
  }
  MirrorWords();
}

}  // namespace lp
