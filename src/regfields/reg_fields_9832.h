// The register fields of the 9832 (chip id 22), one value per line of "9832reg_out.txt".
// They live in namespace reg9832, because several labels ("EP_OE_L", "VER", "VC4_R", ...)
// also name triples of the 9937.
#pragma once

#include <cstdint>

namespace lp::reg9832 {

extern uint32_t EP_OE_L, EP_OE_H, DISMODE, N0_INI0, N1_INI0_END, N20_INI0, N3_INI0, N4_INI0,
    N6_INI0, N7_INI0, NFLOOR, CURRW1_R, CURRW1_G, CURRW1_B, CURRW2_R, CURRW2_G, CURRW2_B, SEL_VDS_R,
    SEL_VDS_G, SEL_VDS_B, M_CUP_R, M_CUP_G, M_CUP_B, VC4_R, VC4_G, VC4_B, VC5_R, VC5_G, VC5_B,
    VC6_R, VC6_G, VC6_B, VC8_R, VC8_G, VC8_B, VC9_R, VC9_G, VC9_B, VR1_R, VR1_G, VR1_B, VR2_R,
    VR2_G, VR2_B, VR3_R, VR3_G, VR3_B, VR7_R, VR7_G, VR7_B, VR10_R, VR10_G, VR10_B, VR11_R, VR11_G,
    VR11_B, VR12_R, VR12_G, VR12_B, P_OPEN, N2_TOPEN_0, V_DET_OPEN_R, V_DET_OPEN_G, V_DET_OPEN_B,
    V_DET_SHOT_R, V_DET_SHOT_G, V_DET_SHOT_B, VSEL_OT, M_CDN_R, M_CDN_G, M_CDN_B, P_BLSHUT_C_R,
    P_BLSHUT_C_G, P_BLSHUT_C_B, N1_INI0_0, N1_INI0_2, N1_INI0_3, N1_INI0_4, N1_INI0_5, N_NOEDIS_0,
    P_BLSHUT_R_R, P_BLSHUT_R_G, P_BLSHUT_R_B, N2_TOPEN_1, EN_PWOFF, VER, EP_SCANINSIDE, NON;

}  // namespace lp::reg9832
