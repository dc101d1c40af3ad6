// The register fields that the 6853 and the 9953 share: one set of triples named by the
// labels of both listings, "9953reg_out.txt" and "6853reg_out.txt". A field of only one of
// the two chips is left unchanged by the other chip's decoder.
#pragma once

#include "regfields/reg_field_table.h"

namespace lp {

// Chain head (both chips).
extern RegFieldTriple NOE_9953, M16R18_9953, NIC_9953, NS_9953, N0_INI_RW_9953;
// Listed by the 9953 but taken from no chain bits.
extern RegFieldTriple TEDD_9953, NON_9953;
// Chain body, in the order of the 9953 listing.
extern RegFieldTriple REMBIT_9953, C1_9953, C2_9953, C3_9953, MINUSR_9953, dwfH9_9953, dwfH10_9953,
    dwfH11_9953, dwfH12_9953, dwfH13_9953, dwfH14_9953, dwfH15_9953, dwfH16_9953, D3_N0_INI0_9953,
    D3_N0_INI1_9953, D3_N1_INI_9953, D3_N4_INI_0_9953, D3_N4_INI_1_9953, D3_N4_INI_3_9953,
    D3_QW_INI0_9953, D3_QW_INI1_9953, D3_QW_INI2_9953, D3_QW_INI3_9953, D3_OPEN_INI_9953,
    DIS_3DOFF_9953, P_OPEN_9953, V3_0_9953, V3_1_9953, V3_2_9953, V4_0_9953, V4_1_9953, V4_2_9953,
    COL_RGB_9953, CURRA_9953, SEL_VDS_9953, IOP_AMP_9953, IOP_F_9953, ICLOSE_9953, V_DET_0_9953,
    V_DET_1_9953, V_DET_2_9953, MV_QW_9953, VOP_MOS_9953, PDN_A1_EN_9953, MP_9953, CURR0_0, CURR1_0,
    CURR2_0, CURR3_0, CURR4_0, CURR5_0, CURR6_0, CURR7_0, CURR8_0, CURR9_0, CURR10_0, CURR11_0,
    CURR12_0, CURR13_0, CURR14_0, CURR15_0, CURR0_1, CURR1_1, CURR2_1, CURR3_1, CURR4_1, CURR5_1,
    CURR6_1, CURR7_1, CURR8_1, CURR9_1, CURR10_1, CURR11_1, CURR12_1, CURR13_1, CURR14_1, CURR15_1,
    CURR0_2, CURR1_2, CURR2_2, CURR3_2, CURR4_2, CURR5_2, CURR6_2, CURR7_2, CURR8_2, CURR9_2,
    CURR10_2, CURR11_2, CURR12_2, CURR13_2, CURR14_2, CURR15_2, CURRDEL_0, CURRDEL_1, CURRDEL_2,
    CON_NEG_9953, V2_0_9953, ID_L_9953, ID_H_9953, ID_0_9953, V2_1_9953, V2_2_9953, en_shut_9953,
    CURRDELTA_0FS_9953, CURRDELTA_1FS_9953, CURRDELTA_2FS_9953;
// Fields of the 6853 only.
extern RegFieldTriple D3_N0_INI2_9953, QW_FN00_9953, QW_ON00_9953, QW_EDG_9953, NONH_9953;

}  // namespace lp
