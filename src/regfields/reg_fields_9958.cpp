// The 9958 family's register field triples and its positional listing: 47 lines, one per
// chain field, each label followed by its own run of blanks and tabs.
#include "regfields/reg_fields_9958.h"

#include <iterator>

namespace lp {

// Every field starts at zero.
RegFieldTriple N0_INI_RW, NB, NHM, NIC, NS_58, N3_INI_D3, N5_INI_D3, NFL, P_OPEN58, NF_N5, N1_QF,
    N0_Q, N0_DIS, N0_DIS_STEP, P_ID0, P_ID1, N5_DISOFF_3D, CURRA58, CURRW0, CURRW_DELTA0, CURRW1,
    CURRW_DELTA1, CURRW2, CURRW_DELTA2, V1, V20, V40, V30, V21, V41, V31, V22, V42, V32, V_DET0,
    V_DET1, V_DET2, SEL_VDS_58, IOP_AMP, IOP_F, ICLOSE, QW_EN, PDN_A2_EN, NOE_L, NOE_H, NOE_C, SK2X;

namespace {

// Gap takes blanks, then tabs. On the lines with three tabs the blanks fill the label up to 17
// characters: NB(0-1) has 7 and gets 10, N5_DISOFF_3D(0-f) has 17 and gets none. The other lines
// have no blanks and four to seven tabs, so a renamed label may need a new gap. The second Chain
// argument is the width in bits and agrees with the range in the label where there is one: (0-3)
// is 2 bits, (0-3f) is 6 and (0-ff) is 8.
constexpr RegFieldLine kLines[] = {
    {"N0_INI_RW(0-3)", Gap(3, 3), N0_INI_RW.v, Chain(0, 2)},
    {"NB(0-1)", Gap(10, 3), NB.v, Chain(1, 1)},
    {"NHM", Gap(0, 6), NHM.v, Chain(2, 2)},
    {"NIC", Gap(0, 6), NIC.v, Chain(3, 7)},
    {"NS_58", Gap(0, 6), NS_58.v, Chain(4, 7)},
    {"N3_INI_D3", Gap(0, 5), N3_INI_D3.v, Chain(5, 4)},
    {"N5_INI_D3", Gap(0, 5), N5_INI_D3.v, Chain(6, 6)},
    {"NFL", Gap(0, 6), NFL.v, Chain(7, 1)},
    {"P_OPEN58", Gap(0, 5), P_OPEN58.v, Chain(8, 3)},
    {"NF_N5", Gap(0, 6), NF_N5.v, Chain(9, 6)},
    {"N1_QF(0-f)", Gap(7, 3), N1_QF.v, Chain(10, 4)},
    {"N0_Q(0-1)", Gap(8, 3), N0_Q.v, Chain(11, 1)},
    {"N0_DIS", Gap(0, 6), N0_DIS.v, Chain(12, 6)},
    {"N0_DIS_STEP", Gap(0, 4), N0_DIS_STEP.v, Chain(13, 4)},
    {"P_ID0(0-f)", Gap(7, 3), P_ID0.v, Chain(14, 4)},
    {"P_ID1(0-3f)", Gap(6, 3), P_ID1.v, Chain(15, 6)},
    {"N5_DISOFF_3D(0-f)", Gap(0, 3), N5_DISOFF_3D.v, Chain(16, 4)},
    {"CURRA58(0-3)", Gap(5, 3), CURRA58.v, Chain(17, 2)},
    {"CURRW0", Gap(0, 6), CURRW0.v, Chain(18, 7)},
    {"CURRW_DELTA0", Gap(0, 4), CURRW_DELTA0.v, Chain(19, 7)},
    {"CURRW1", Gap(0, 6), CURRW1.v, Chain(20, 7)},
    {"CURRW_DELTA1", Gap(0, 4), CURRW_DELTA1.v, Chain(21, 7)},
    {"CURRW2", Gap(0, 6), CURRW2.v, Chain(22, 7)},
    {"CURRW_DELTA2", Gap(0, 4), CURRW_DELTA2.v, Chain(23, 7)},
    {"V1", Gap(0, 7), V1.v, Chain(24, 5)},
    {"V20", Gap(0, 6), V20.v, Chain(25, 5)},
    {"V40", Gap(0, 6), V40.v, Chain(26, 5)},
    {"V30", Gap(0, 6), V30.v, Chain(27, 5)},
    {"V21", Gap(0, 6), V21.v, Chain(28, 5)},
    {"V41", Gap(0, 6), V41.v, Chain(29, 5)},
    {"V31", Gap(0, 6), V31.v, Chain(30, 5)},
    {"V22", Gap(0, 6), V22.v, Chain(31, 5)},
    {"V42", Gap(0, 6), V42.v, Chain(32, 5)},
    {"V32", Gap(0, 6), V32.v, Chain(33, 5)},
    {"V_DET0", Gap(0, 6), V_DET0.v, Chain(34, 3)},
    {"V_DET1", Gap(0, 6), V_DET1.v, Chain(35, 3)},
    {"V_DET2", Gap(0, 6), V_DET2.v, Chain(36, 3)},
    {"SEL_VDS_58", Gap(0, 5), SEL_VDS_58.v, Chain(37, 2)},
    {"IOP_AMP(0-3)", Gap(5, 3), IOP_AMP.v, Chain(38, 2)},
    {"IOP_F(0-3)", Gap(7, 3), IOP_F.v, Chain(39, 2)},
    {"ICLOSE(0-3)", Gap(6, 3), ICLOSE.v, Chain(40, 2)},
    {"QW_EN(0-1)", Gap(7, 3), QW_EN.v, Chain(41, 1)},
    {"PDN_A2_EN(0-1)", Gap(0, 4), PDN_A2_EN.v, Chain(42, 1)},
    {"NOE_L(0-ff)", Gap(0, 4), NOE_L.v, Chain(43, 8)},
    {"NOE_H(0-ff)", Gap(0, 4), NOE_H.v, Chain(44, 8)},
    {"NOE_C(0-1)", Gap(0, 5), NOE_C.v, Chain(45, 1)},
    {"SK2X(0-3f)", Gap(0, 5), SK2X.v, Chain(46, 6)},
};
// One entry for each chain field, 0 to 46, with no head entries as in the 9950 table. The check
// catches a missing or added line but not a wrong order, which would put a value on the line of
// another field.
static_assert(std::size(kLines) == 47);

}  // namespace

// The form is kPositional, so the place of a line carries meaning and entries must stay in chain
// order. The count comes from kLines, so the two cannot drift apart when the table is edited.
const RegFieldText kRegFieldText9958 = {
    "9958reg_out.txt", "9958reg.txt", RegFieldForm::kPositional, 3, kLines, std::size(kLines)};

}  // namespace lp
