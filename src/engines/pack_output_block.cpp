// One packer for the 9935 family; the chips differ only in how dm1 carries segcode.
#include "engines/pack_output_block.h"

#include <algorithm>

namespace lp {
namespace {

void Pack(OeGammaTables* tables, bool segcodeThrice) {
  if (tables == nullptr) return;
  OeGammaTables& t = *tables;
  for (uint32_t i = 0; i < 512; ++i) {
    const uint32_t lo = static_cast<uint32_t>(t.levelmap[i]);
    const uint32_t hi = static_cast<uint32_t>(t.levelmap[i + 512]);
    // The second half of levelmap is split over two words: with lo 0x123 and hi 0xABC the even
    // word is 0xC123, and the odd word carries 0xAB in its low byte.
    t.dmTableImage[0][2 * i] = ((hi & 15u) << 12) + (lo & 0xFFFu);
    // tbl6to6 has 64 entries, so its last one repeats from i 63 on.
    t.dmTableImage[0][2 * i + 1] =
        (static_cast<uint32_t>(t.tbl6to6[std::min(i, 63u)]) << 8) + ((hi >> 4) & 255u);
    t.dmTableImage[2][2 * i] = t.fieldtable[i] & 0xFFFFu;
    t.dmTableImage[2][2 * i + 1] = (t.fieldtable[i] >> 16) & 3u;
    // The first 1024 codes are interleaved by halves, entry i beside entry i + 512.
    t.dmCodeImage[0][2 * i] = t.graycode[i];
    t.dmCodeImage[0][2 * i + 1] = t.graycode[i + 512];
  }
  if (segcodeThrice) {
    // Fills words 0 to 191; the rest of dm1 keeps what it held.
    for (uint32_t c = 0; c < 64; ++c) {
      t.dmTableImage[1][c] = t.segcode[c];
      t.dmTableImage[1][c + 64] = t.segcode[c];
      t.dmTableImage[1][c + 128] = t.segcode[c];
    }
  } else {
    std::copy(t.segcode, t.segcode + 512, t.dmTableImage[1]);
  }
  std::copy(t.graycode + 1024, t.graycode + 2048, t.dmCodeImage[1]);
  std::copy(t.graycode + 2048, t.graycode + 3072, t.dmCodeImage[2]);
}

}  // namespace

void PackOutputBlock9935(OeGammaTables* tables) { Pack(tables, true); }
void PackOutputBlock9936(OeGammaTables* tables) { Pack(tables, false); }

}  // namespace lp
