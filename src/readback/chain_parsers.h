// The chain parsers of the 9950, the 6853 and the 9953: they cut the configuration chain
// below ICREGADDR out of usMain into the chip's triples, slot c from word c of each triple.
#pragma once

namespace lp {

// Each reads usMain, ICREGADDR, m_nShiftLen and m_nColsPerChip and writes the triples of its
// chip's table: first the head of all three slots, then the body.
void ParseChainFields9950();
void ParseChainFields6853();
void ParseChainFields9953();

}  // namespace lp
