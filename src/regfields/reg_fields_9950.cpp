// The 9950's register field triples and its labelled listing: lines 1 to 7 come from the
// chain head, lines 8 to 63 are the chain fields 0 to 55 in order.
#include "regfields/reg_fields_9950.h"

#include <iterator>

namespace lp {

// Every field starts at zero.
RegFieldTriple ZQ9950_NOE_L, ZQ9950_NOE_H, ZQ9950_NC0, ZQ9950_NIC, ZQ9950_NS, ZQ9950_PDN_A0_EN,
    ZQ9950_NC1, ZQ9950_P_OPEN20, ZQ9950_PDN_A1_EN, ZQ9950_COL21030, ZQ9950_D3_N0_INI0,
    ZQ9950_D3_N0_INI1, ZQ9950_D3_N0_INI2, ZQ9950_D3_N0_INI3, ZQ9950_D3_N5_INI0, ZQ9950_D3_N5_INI1,
    ZQ9950_D3_N5_INI2, ZQ9950_D3_N5_INI3, ZQ9950_QW_OFN2, ZQ9950_QW_ONN2, ZQ9950_DIS_3DOFF,
    ZQ9950_QW_OFN1, ZQ9950_QW_ONN1, ZQ9950_QW_EDG, ZQ9950_C1, ZQ9950_C2, ZQ9950_C30, ZQ9950_C31,
    ZQ9950_C40, ZQ9950_C41, ZQ9950_C42, ZQ9950_C50, ZQ9950_C53, ZQ9950_D3_N1_INI0, ZQ9950_SHUT_OFN2,
    ZQ9950_P_OPEN43, ZQ9950_NC2, ZQ9950_NC3, ZQ9950_V2, ZQ9950_V3, ZQ9950_V4, ZQ9950_V5,
    ZQ9950_CURRA, ZQ9950_SEL_VDS, ZQ9950_IOP_AMP, ZQ9950_IOP_F, ZQ9950_ICLOSE, ZQ9950_VOP_MOS,
    ZQ9950_V_DET, ZQ9950_MV_QW, ZQ9950_MSV, ZQ9950_MEF, ZQ9950_NC4, ZQ9950_NC5, ZQ9950_CURR0,
    ZQ9950_CURR1, ZQ9950_CURR2, ZQ9950_CURR3, ZQ9950_CURRDELTA, ZQ9950_CURRDELTA_FS, ZQ9950_NC6,
    ZQ9950_ID, ZQ9950_NC7;

namespace {

// Shared by 62 of the 63 lines. Their labels run from 9 characters (ZQ9950_C1) to 20
// (ZQ9950_NC,D3_N5_INI3), all shorter than 27, so a new label has to stay below that width too.
constexpr LinePad kPad = FillTo(27);
constexpr LinePad kPadNc3 = FillTo(28);  // the listing has one blank more on this line

constexpr RegFieldLine kLines[] = {
    {"ZQ9950_NOE_L", kPad, ZQ9950_NOE_L.v, Head(24, 31)},
    {"ZQ9950_NOE_H", kPad, ZQ9950_NOE_H.v, Head(16, 23)},
    {"ZQ9950_NC0", kPad, ZQ9950_NC0.v, Head(15, 15)},
    {"ZQ9950_NIC", kPad, ZQ9950_NIC.v, Head(8, 14)},
    {"ZQ9950_NS", kPad, ZQ9950_NS.v, Head(2, 7)},
    {"ZQ9950_PDN_A0_EN", kPad, ZQ9950_PDN_A0_EN.v, Head(1, 1)},
    {"ZQ9950_NC1", kPad, ZQ9950_NC1.v, Head(0, 0)},
    {"ZQ9950_P_OPEN20", kPad, ZQ9950_P_OPEN20.v, Chain(0, 3)},
    {"ZQ9950_PDN_A1_EN", kPad, ZQ9950_PDN_A1_EN.v, Chain(1, 1)},
    {"ZQ9950_COL21030", kPad, ZQ9950_COL21030.v, Chain(2, 4)},
    {"ZQ9950_D3_N0_INI0", kPad, ZQ9950_D3_N0_INI0.v, Chain(3, 2)},
    {"ZQ9950_D3_N0_INI1", kPad, ZQ9950_D3_N0_INI1.v, Chain(4, 2)},
    {"ZQ9950_D3_N0_INI2", kPad, ZQ9950_D3_N0_INI2.v, Chain(5, 2)},
    {"ZQ9950_D3_N0_INI3", kPad, ZQ9950_D3_N0_INI3.v, Chain(6, 3)},
    {"ZQ9950_D3_N5_INI0", kPad, ZQ9950_D3_N5_INI0.v, Chain(7, 4)},
    {"ZQ9950_D3_N5_INI1", kPad, ZQ9950_D3_N5_INI1.v, Chain(8, 4)},
    {"ZQ9950_D3_N5_INI2", kPad, ZQ9950_D3_N5_INI2.v, Chain(9, 4)},
    {"ZQ9950_NC,D3_N5_INI3", kPad, ZQ9950_D3_N5_INI3.v, Chain(10, 5)},
    {"ZQ9950_QW_OFN2", kPad, ZQ9950_QW_OFN2.v, Chain(11, 2)},
    {"ZQ9950_QW_ONN2", kPad, ZQ9950_QW_ONN2.v, Chain(12, 2)},
    {"ZQ9950_DIS_3DOFF", kPad, ZQ9950_DIS_3DOFF.v, Chain(13, 1)},
    {"ZQ9950_QW_OFN1", kPad, ZQ9950_QW_OFN1.v, Chain(14, 2)},
    {"ZQ9950_QW_ONN1", kPad, ZQ9950_QW_ONN1.v, Chain(15, 2)},
    {"ZQ9950_QW_EDG", kPad, ZQ9950_QW_EDG.v, Chain(16, 2)},
    {"ZQ9950_C1", kPad, ZQ9950_C1.v, Chain(17, 5)},
    {"ZQ9950_C2", kPad, ZQ9950_C2.v, Chain(18, 4)},
    {"ZQ9950_C30", kPad, ZQ9950_C30.v, Chain(19, 2)},
    {"ZQ9950_C31", kPad, ZQ9950_C31.v, Chain(20, 4)},
    {"ZQ9950_C40", kPad, ZQ9950_C40.v, Chain(21, 3)},
    {"ZQ9950_C41", kPad, ZQ9950_C41.v, Chain(22, 3)},
    {"ZQ9950_C42", kPad, ZQ9950_C42.v, Chain(23, 3)},
    {"ZQ9950_C50", kPad, ZQ9950_C50.v, Chain(24, 3)},
    {"ZQ9950_C53", kPad, ZQ9950_C53.v, Chain(25, 3)},
    {"ZQ9950_D3_N1_INI0", kPad, ZQ9950_D3_N1_INI0.v, Chain(26, 5)},
    {"ZQ9950_SHUT_OFN2", kPad, ZQ9950_SHUT_OFN2.v, Chain(27, 3)},
    {"ZQ9950_P_OPEN43", kPad, ZQ9950_P_OPEN43.v, Chain(28, 2)},
    {"ZQ9950_NC2", kPad, ZQ9950_NC2.v, Chain(29, 3)},
    {"ZQ9950_NC3", kPadNc3, ZQ9950_NC3.v, Chain(30, 8)},
    {"ZQ9950_V2", kPad, ZQ9950_V2.v, Chain(31, 5)},
    {"ZQ9950_V3", kPad, ZQ9950_V3.v, Chain(32, 5)},
    {"ZQ9950_V4", kPad, ZQ9950_V4.v, Chain(33, 5)},
    {"ZQ9950_V5", kPad, ZQ9950_V5.v, Chain(34, 5)},
    {"ZQ9950_CURRA", kPad, ZQ9950_CURRA.v, Chain(35, 2)},
    {"ZQ9950_SEL_VDS", kPad, ZQ9950_SEL_VDS.v, Chain(36, 2)},
    {"ZQ9950_IOP_AMP", kPad, ZQ9950_IOP_AMP.v, Chain(37, 2)},
    {"ZQ9950_IOP_F", kPad, ZQ9950_IOP_F.v, Chain(38, 2)},
    {"ZQ9950_ICLOSE", kPad, ZQ9950_ICLOSE.v, Chain(39, 2)},
    {"ZQ9950_VOP_MOS", kPad, ZQ9950_VOP_MOS.v, Chain(40, 2)},
    {"ZQ9950_V_DET", kPad, ZQ9950_V_DET.v, Chain(41, 3)},
    {"ZQ9950_MV_QW", kPad, ZQ9950_MV_QW.v, Chain(42, 3)},
    {"ZQ9950_MSV", kPad, ZQ9950_MSV.v, Chain(43, 1)},
    {"ZQ9950_MEF", kPad, ZQ9950_MEF.v, Chain(44, 1)},
    {"ZQ9950_NC4", kPad, ZQ9950_NC4.v, Chain(45, 3)},
    {"ZQ9950_NC5", kPad, ZQ9950_NC5.v, Chain(46, 5)},
    {"ZQ9950_CURR0", kPad, ZQ9950_CURR0.v, Chain(47, 8)},
    {"ZQ9950_CURR1", kPad, ZQ9950_CURR1.v, Chain(48, 8)},
    {"ZQ9950_CURR2", kPad, ZQ9950_CURR2.v, Chain(49, 8)},
    {"ZQ9950_CURR3", kPad, ZQ9950_CURR3.v, Chain(50, 8)},
    {"ZQ9950_CURRDELTA", kPad, ZQ9950_CURRDELTA.v, Chain(51, 8)},
    {"ZQ9950_CURRDELTA_FS", kPad, ZQ9950_CURRDELTA_FS.v, Chain(52, 8)},
    {"ZQ9950_NC6", kPad, ZQ9950_NC6.v, Chain(53, 5)},
    {"ZQ9950_ID", kPad, ZQ9950_ID.v, Chain(54, 7)},
    {"ZQ9950_NC7", kPad, ZQ9950_NC7.v, Chain(55, 4)},
};
// 7 head entries and 56 chain entries make 63. A lost or extra line stops the build, but only the
// count is checked: two swapped entries or a repeated chain index still compile.
static_assert(std::size(kLines) == 63);

}  // namespace

// The form is kLabelled here, while the 9958 listing uses kPositional. The length is taken from
// kLines itself, so it follows the table when lines are added. kLines has static storage duration,
// so referring to it from this object stays valid for the whole run of the program.
const RegFieldText kRegFieldText9950 = {
    "9950reg_out.txt", "9950reg.txt", RegFieldForm::kLabelled, 3, kLines, std::size(kLines)};

}  // namespace lp
