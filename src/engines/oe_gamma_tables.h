// The head values, OE table, code tables and packed dm images of the 9935-type engines (chip
// ids 8, 12 and 17), which their OE calculators copy into the image.
#pragma once

#include <cstdint>

namespace lp {

struct OeGammaTables {
  uint32_t gammamax;          // top value of the grey scale
  uint32_t start;             // gamma start
  uint32_t step;              // gamma step
  uint32_t minstart;          // smallest gamma start on the 16-bit level scale
  uint32_t minstep;           // smallest gamma step on the 16-bit level scale
  uint32_t rshift;            // right shift between frame units and levels
  uint32_t lshiftR0;          // always 0
  uint32_t minpuls;           // minimum pulse of the run
  uint32_t nt;                // entries per sub-frame of the OE table
  uint32_t nsub;              // sub-frames of the OE table
  uint32_t r0unit;            // pulse unit of the first entry
  uint32_t oetable[4096];     // nsub rows of nt entry widths
  uint32_t fieldtable[1024];  // level-to-field words
  uint32_t groupcode[1024];   // chip id 17: one code per group
  uint32_t segcode[1024];
  int32_t levelmap[1024];
  uint32_t graycode[3072];         // grey-to-code table over the 3072 level indices
  uint32_t dmCodeImage[3][1024];   // graycode packed for dm0, dm1, dm2
  uint32_t dmTableImage[3][1024];  // levelmap, segcode, fieldtable packed for dm0, dm1, dm2
  uint8_t tbl6to6[64];             // the kept 6-bit levels in order
  uint8_t tbl6to6Rank[64];
  uint8_t rowOrderRaw[64];
  uint8_t rowOrder[64];
  uint32_t gammacode[256];   // code of each gamma entry
  uint32_t gammalevel[256];  // achieved level of each gamma entry, 0..65535
};

}  // namespace lp
