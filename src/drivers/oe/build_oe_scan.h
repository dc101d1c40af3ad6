// The OE and scan generation steps of the field-map chips: OE and scan tables, the driver
// block, the test buffers and the dumps.
#pragma once

#include <cstdint>
#include <span>

namespace lp {

// Each step fills its chip's engine block from the parameter state, runs the engine and
// distributes the results into usMain, the register fields, m_DefaultPara,
// m_nBrightUtilization, the OEL_SET output file and the scan-table file. Nothing happens
// while no refresh candidate is selected.
void BuildOeScan9950();  // chip id 36 with m_n9950
void BuildOeScan6853();  // chip id 36 without it
void BuildOeScan9953();  // chip id 33
void BuildOeScan9958();  // chip ids 28, 30 and 31

// Unpacks groups of three source words (the first holding the top bits of a 48-bit value)
// into four 12-bit values each, least significant first. Takes count / 3 groups (a remainder
// of one or two words is ignored), at most as many as src and dst hold; returns the number of
// values written.
int32_t Unpack12BitQuads(std::span<const uint16_t> src, int32_t count, std::span<uint16_t> dst);

}  // namespace lp
