// The 9832's register field values and its positional listing of 88 lines, one value each,
// the label filled to 17 characters.
#include "regfields/reg_fields_9832.h"

#include <iterator>

#include "regfields/reg_field_table.h"

namespace lp {

namespace reg9832 {

// Every field starts at zero.
uint32_t EP_OE_L, EP_OE_H, DISMODE, N0_INI0, N1_INI0_END, N20_INI0, N3_INI0, N4_INI0, N6_INI0,
    N7_INI0, NFLOOR, CURRW1_R, CURRW1_G, CURRW1_B, CURRW2_R, CURRW2_G, CURRW2_B, SEL_VDS_R,
    SEL_VDS_G, SEL_VDS_B, M_CUP_R, M_CUP_G, M_CUP_B, VC4_R, VC4_G, VC4_B, VC5_R, VC5_G, VC5_B,
    VC6_R, VC6_G, VC6_B, VC8_R, VC8_G, VC8_B, VC9_R, VC9_G, VC9_B, VR1_R, VR1_G, VR1_B, VR2_R,
    VR2_G, VR2_B, VR3_R, VR3_G, VR3_B, VR7_R, VR7_G, VR7_B, VR10_R, VR10_G, VR10_B, VR11_R, VR11_G,
    VR11_B, VR12_R, VR12_G, VR12_B, P_OPEN, N2_TOPEN_0, V_DET_OPEN_R, V_DET_OPEN_G, V_DET_OPEN_B,
    V_DET_SHOT_R, V_DET_SHOT_G, V_DET_SHOT_B, VSEL_OT, M_CDN_R, M_CDN_G, M_CDN_B, P_BLSHUT_C_R,
    P_BLSHUT_C_G, P_BLSHUT_C_B, N1_INI0_0, N1_INI0_2, N1_INI0_3, N1_INI0_4, N1_INI0_5, N_NOEDIS_0,
    P_BLSHUT_R_R, P_BLSHUT_R_G, P_BLSHUT_R_B, N2_TOPEN_1, EN_PWOFF, VER, EP_SCANINSIDE, NON;

}  // namespace reg9832

namespace {

// The width counts label and blanks together, so "=" follows as the 18th character: "EP_OE_L" (7
// characters) gets 10 blanks, and "EP_SCANINSIDE", the longest label here with 13, gets 4.
// WritePad adds nothing to a label that already reaches the width, so one of 17 characters or more
// would run straight into its "=".
constexpr LinePad kPad = FillTo(17);
// With fillTo 0, WritePad writes the run as given and ignores the label's length. The 5 characters
// of the label plus 9 blanks, a tab and 2 blanks still make 17, but the tab makes the column of
// "=" depend on the viewer's tab stops. Only the written listing is affected, since the positional
// reader starts after the "=".
constexpr LinePad kPadVc4R = Gap(9, 1, 2);  // the listing's line of "VC4_R"

// Row order is the file format: ReadPositional gives line i of the override file to row i and
// ignores its label, so inserting or swapping rows sends values of existing files to other fields.
// The 11th line sets NFLOOR whatever its label says, and "=1f" there stores 31. A line without "="
// still uses up its row and leaves the field as it was, while "=" without digits stores 0. Rows
// beyond the end of a short file keep their values. With kNotDecoded in each row, no chain parser
// sets these fields.
constexpr RegFieldLine kLines[] = {
    {"EP_OE_L", kPad, &reg9832::EP_OE_L, kNotDecoded},
    {"EP_OE_H", kPad, &reg9832::EP_OE_H, kNotDecoded},
    {"DISMODE", kPad, &reg9832::DISMODE, kNotDecoded},
    {"N0_INI0", kPad, &reg9832::N0_INI0, kNotDecoded},
    {"N1_INI0_END", kPad, &reg9832::N1_INI0_END, kNotDecoded},
    {"N20_INI0", kPad, &reg9832::N20_INI0, kNotDecoded},
    {"N3_INI0", kPad, &reg9832::N3_INI0, kNotDecoded},
    {"N4_INI0", kPad, &reg9832::N4_INI0, kNotDecoded},
    {"N6_INI0", kPad, &reg9832::N6_INI0, kNotDecoded},
    {"N7_INI0", kPad, &reg9832::N7_INI0, kNotDecoded},
    {"NFLOOR", kPad, &reg9832::NFLOOR, kNotDecoded},
    {"CURRW1_R", kPad, &reg9832::CURRW1_R, kNotDecoded},
    {"CURRW1_G", kPad, &reg9832::CURRW1_G, kNotDecoded},
    {"CURRW1_B", kPad, &reg9832::CURRW1_B, kNotDecoded},
    {"CURRW2_R", kPad, &reg9832::CURRW2_R, kNotDecoded},
    {"CURRW2_G", kPad, &reg9832::CURRW2_G, kNotDecoded},
    {"CURRW2_B", kPad, &reg9832::CURRW2_B, kNotDecoded},
    {"SEL_VDS_R", kPad, &reg9832::SEL_VDS_R, kNotDecoded},
    {"SEL_VDS_G", kPad, &reg9832::SEL_VDS_G, kNotDecoded},
    {"SEL_VDS_B", kPad, &reg9832::SEL_VDS_B, kNotDecoded},
    {"M_CUP_R", kPad, &reg9832::M_CUP_R, kNotDecoded},
    {"M_CUP_G", kPad, &reg9832::M_CUP_G, kNotDecoded},
    {"M_CUP_B", kPad, &reg9832::M_CUP_B, kNotDecoded},
    {"VC4_R", kPadVc4R, &reg9832::VC4_R, kNotDecoded},
    {"VC4_G", kPad, &reg9832::VC4_G, kNotDecoded},
    {"VC4_B", kPad, &reg9832::VC4_B, kNotDecoded},
    {"VC5_R", kPad, &reg9832::VC5_R, kNotDecoded},
    {"VC5_G", kPad, &reg9832::VC5_G, kNotDecoded},
    {"VC5_B", kPad, &reg9832::VC5_B, kNotDecoded},
    {"VC6_R", kPad, &reg9832::VC6_R, kNotDecoded},
    {"VC6_G", kPad, &reg9832::VC6_G, kNotDecoded},
    {"VC6_B", kPad, &reg9832::VC6_B, kNotDecoded},
    {"VC8_R", kPad, &reg9832::VC8_R, kNotDecoded},
    {"VC8_G", kPad, &reg9832::VC8_G, kNotDecoded},
    {"VC8_B", kPad, &reg9832::VC8_B, kNotDecoded},
    {"VC9_R", kPad, &reg9832::VC9_R, kNotDecoded},
    {"VC9_G", kPad, &reg9832::VC9_G, kNotDecoded},
    {"VC9_B", kPad, &reg9832::VC9_B, kNotDecoded},
    {"VR1_R", kPad, &reg9832::VR1_R, kNotDecoded},
    {"VR1_G", kPad, &reg9832::VR1_G, kNotDecoded},
    {"VR1_B", kPad, &reg9832::VR1_B, kNotDecoded},
    {"VR2_R", kPad, &reg9832::VR2_R, kNotDecoded},
    {"VR2_G", kPad, &reg9832::VR2_G, kNotDecoded},
    {"VR2_B", kPad, &reg9832::VR2_B, kNotDecoded},
    {"VR3_R", kPad, &reg9832::VR3_R, kNotDecoded},
    {"VR3_G", kPad, &reg9832::VR3_G, kNotDecoded},
    {"VR3_B", kPad, &reg9832::VR3_B, kNotDecoded},
    {"VR7_R", kPad, &reg9832::VR7_R, kNotDecoded},
    {"VR7_G", kPad, &reg9832::VR7_G, kNotDecoded},
    {"VR7_B", kPad, &reg9832::VR7_B, kNotDecoded},
    {"VR10_R", kPad, &reg9832::VR10_R, kNotDecoded},
    {"VR10_G", kPad, &reg9832::VR10_G, kNotDecoded},
    {"VR10_B", kPad, &reg9832::VR10_B, kNotDecoded},
    {"VR11_R", kPad, &reg9832::VR11_R, kNotDecoded},
    {"VR11_G", kPad, &reg9832::VR11_G, kNotDecoded},
    {"VR11_B", kPad, &reg9832::VR11_B, kNotDecoded},
    {"VR12_R", kPad, &reg9832::VR12_R, kNotDecoded},
    {"VR12_G", kPad, &reg9832::VR12_G, kNotDecoded},
    {"VR12_B", kPad, &reg9832::VR12_B, kNotDecoded},
    {"P_OPEN", kPad, &reg9832::P_OPEN, kNotDecoded},
    {"N2_TOPEN_0", kPad, &reg9832::N2_TOPEN_0, kNotDecoded},
    {"V_DET_OPEN_R", kPad, &reg9832::V_DET_OPEN_R, kNotDecoded},
    {"V_DET_OPEN_G", kPad, &reg9832::V_DET_OPEN_G, kNotDecoded},
    {"V_DET_OPEN_B", kPad, &reg9832::V_DET_OPEN_B, kNotDecoded},
    {"V_DET_SHOT_R", kPad, &reg9832::V_DET_SHOT_R, kNotDecoded},
    {"V_DET_SHOT_G", kPad, &reg9832::V_DET_SHOT_G, kNotDecoded},
    {"V_DET_SHOT_B", kPad, &reg9832::V_DET_SHOT_B, kNotDecoded},
    {"VSEL_OT", kPad, &reg9832::VSEL_OT, kNotDecoded},
    {"M_CDN_R", kPad, &reg9832::M_CDN_R, kNotDecoded},
    {"M_CDN_G", kPad, &reg9832::M_CDN_G, kNotDecoded},
    {"M_CDN_B", kPad, &reg9832::M_CDN_B, kNotDecoded},
    {"P_BLSHUT_C_R", kPad, &reg9832::P_BLSHUT_C_R, kNotDecoded},
    {"P_BLSHUT_C_G", kPad, &reg9832::P_BLSHUT_C_G, kNotDecoded},
    {"P_BLSHUT_C_B", kPad, &reg9832::P_BLSHUT_C_B, kNotDecoded},
    {"N1_INI0_0", kPad, &reg9832::N1_INI0_0, kNotDecoded},
    {"N1_INI0_2", kPad, &reg9832::N1_INI0_2, kNotDecoded},
    {"N1_INI0_3", kPad, &reg9832::N1_INI0_3, kNotDecoded},
    {"N1_INI0_4", kPad, &reg9832::N1_INI0_4, kNotDecoded},
    {"N1_INI0_5", kPad, &reg9832::N1_INI0_5, kNotDecoded},
    {"N_NOEDIS_0", kPad, &reg9832::N_NOEDIS_0, kNotDecoded},
    {"P_BLSHUT_R_R", kPad, &reg9832::P_BLSHUT_R_R, kNotDecoded},
    {"P_BLSHUT_R_G", kPad, &reg9832::P_BLSHUT_R_G, kNotDecoded},
    {"P_BLSHUT_R_B", kPad, &reg9832::P_BLSHUT_R_B, kNotDecoded},
    {"N2_TOPEN_1", kPad, &reg9832::N2_TOPEN_1, kNotDecoded},
    {"EN_PWOFF", kPad, &reg9832::EN_PWOFF, kNotDecoded},
    {"VER", kPad, &reg9832::VER, kNotDecoded},
    {"EP_SCANINSIDE", kPad, &reg9832::EP_SCANINSIDE, kNotDecoded},
    {"NON", kPad, &reg9832::NON, kNotDecoded},
};
// An added or dropped row stops the build instead of silently shifting the lines after it; two
// swapped rows still pass. The count must also stay within kMaxRegFieldLines (129), because the
// readers stop there while the listing writer goes on to lineCount.
static_assert(std::size(kLines) == 88);

}  // namespace

// One value per line has to match the rows, whose slots each point to a single variable: with 3,
// the reset, the listing and the override would reach slots[1] and slots[2] beyond it. The
// positional form writes no leading blank and a bare "=". Listing and override have different
// names, so writing the listing leaves the override file alone. The extern declaration in
// reg_field_table.h gives this const object external linkage; without that include it would be
// local to this source file.
const RegFieldText kRegFieldText9832 = {
    "9832reg_out.txt", "9832reg.txt", RegFieldForm::kPositional, 1, kLines, std::size(kLines)};

}  // namespace lp
