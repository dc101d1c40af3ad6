// The register fields of the 9958 family, one triple per line of "9958reg_out.txt"; field f
// of the chain stands on line f + 1. A triple is named by its label without the value range
// ("N0_INI_RW(0-3)" names N0_INI_RW). The 9937 uses IOP_AMP, IOP_F and ICLOSE too.
#pragma once

#include "regfields/reg_field_table.h"

namespace lp {

extern RegFieldTriple N0_INI_RW, NB, NHM, NIC, NS_58, N3_INI_D3, N5_INI_D3, NFL, P_OPEN58, NF_N5,
    N1_QF, N0_Q, N0_DIS, N0_DIS_STEP, P_ID0, P_ID1, N5_DISOFF_3D, CURRA58, CURRW0, CURRW_DELTA0,
    CURRW1, CURRW_DELTA1, CURRW2, CURRW_DELTA2, V1, V20, V40, V30, V21, V41, V31, V22, V42, V32,
    V_DET0, V_DET1, V_DET2, SEL_VDS_58, IOP_AMP, IOP_F, ICLOSE, QW_EN, PDN_A2_EN, NOE_L, NOE_H,
    NOE_C, SK2X;

}  // namespace lp
