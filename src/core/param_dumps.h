// Hand-written test buffers that replace generated buffer parts, and the text dumps of the
// four buffer parts and of the IP register fields, written at the end of every generation.
#pragma once

#include <cstdint>

namespace lp {

// Byte lengths of the buffer parts pm, dm0, dm1 and dm2, which lie back to back in usMain
// from word 0.
struct ParamPartLengths {
  uint32_t bytes[4];
};

// Loads "test.dat", "test_dm0.dat", "test_dm1.dat" and "test_dm2.dat" from the application
// folder into the pm, dm0, dm1 and dm2 parts of usMain, one word per "%04X," token. A missing
// file leaves its part as generated; a short or malformed file stops at its end or at its
// first unreadable token and leaves the rest of the part as generated. The part lengths are
// those GetGenParamBufLen6619 reports.
void LoadTestParamBuffers();
void LoadTestParamBuffers(const ParamPartLengths& lengths);

// Writes "pm_read_9929.dat", "dm0_read_9929.dat", "dm1_read_9929.dat", "dm2_read_9929.dat"
// (one "%04X," line per word of each part) and "IPReg.txt" (the fields of words 4..47) into
// the application folder; a file that cannot be created is skipped.
void DumpParamBuffers();
void DumpParamBuffers(const ParamPartLengths& lengths);

}  // namespace lp
