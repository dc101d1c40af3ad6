// Fuzzes the configuration load: the first input byte selects the chip, the rest is the
// image. Loads it, hands it back, asks the result queries, then loads the handed-back image
// and checks that it is handed back unchanged; then builds the scan program and the
// row-decoder words of that state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "params/timing.h"
#include "rowdecoder/row_chip_regs.h"
#include "scanprog/build_scan_prog.h"

namespace {

// Chips worth trying: every register chip, the word chips and an id of no group.
constexpr uint32_t kChips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 17, 18,
                               19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 33, 36, 37, 99};

// Start every input from the same state the library has when it is loaded.
void ResetState() {
  std::memset(lp::usMain, 0, sizeof lp::usMain);
  std::memset(lp::usMainBak, 0, sizeof lp::usMainBak);
  std::memset(lp::ulMainWords, 0, sizeof lp::ulMainWords);
  lp::bLoad = 0;
  lp::bIniDLL = 0;
  lp::m_nRefreshRateNum = 0;
  lp::m_nDefaultIndex = 0;
  lp::IPREGADDR = 4;
  lp::SCANPRGADDR = 68;
  lp::STREAMADDR = 103;
  lp::ICREGADDR = 126;
  lp::BLACKADDR = 262;
  lp::ZQ9737ADDR = 198;
  lp::FLEXOEADDR = 308;
  lp::SCANADDR = 225;
}

void Query() {
  uint32_t a = 0, b = 0, c = 0, d = 0;
  GetControlInfor(&a, &b, &c, &d);
  GetBitsSubFrameNum(&a, &b, &c);
  uint16_t table[256];
  GetParaTable(table);
  GetMaxShiftLen(&a);
  uint8_t regTable[64];
  GetRegTable(regTable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ResetState();
  const uint32_t chip = kChips[data[0] % (sizeof kChips / sizeof kChips[0])];
  const int32_t length = static_cast<int32_t>(size - 1 > 65536 ? 65536 : size - 1);
  iniDLL6619(chip);
  // A copy of exactly the image bytes, so an overrun of the caller's buffer is seen.
  std::vector<uint8_t> image(data + 1, data + 1 + length);
  const uint32_t status = loadConfigBuffer6619(image.data(), length);
  if (lp::bLoad == 0) return 0;
  Query();
  if (status != 0 && status != 7) return 0;
  const int32_t words = (length + 1) / 2;
  std::vector<uint16_t> first(static_cast<size_t>(words) + 1, 0);
  if (getConfigBuffer6619(first.data(), length) != 0) return 0;
  std::vector<uint8_t> again(static_cast<size_t>(length));
  std::memcpy(again.data(), first.data(), again.size());
  if (loadConfigBuffer6619(again.data(), length) > 7) std::abort();
  Query();
  std::vector<uint16_t> second(first.size(), 0);
  if (getConfigBuffer6619(second.data(), length) != 0) return 0;
  // The decoders write some words by design; after one round the image is stable.
  std::vector<uint8_t> third(static_cast<size_t>(length));
  std::memcpy(third.data(), second.data(), third.size());
  loadConfigBuffer6619(third.data(), length);
  std::vector<uint16_t> fourth(first.size(), 0);
  getConfigBuffer6619(fourth.data(), length);
  if (std::memcmp(second.data(), fourth.data(), static_cast<size_t>(length / 2) * 2) != 0)
    std::abort();
  // The scan program of the decoded state, with the inputs every caller passes.
  const lp::DefaultPara& d = lp::m_DefaultPara;
  const uint32_t frames = d.nSubFrames * d.nRepeatNum;
  const uint32_t blocks =
      lp::m_nBlockLen1 + lp::m_nBlockLen2 + lp::m_nBlockLen3 + lp::m_nBlockLen4 + lp::m_nBlockLen5;
  lp::BuildScanProg6619(d.nShiftBits, frames, 1, lp::m_nScanNum, lp::m_nBlockLen1, lp::m_nBlockLen2,
                        lp::m_nBlockLen3, lp::m_nBlockLen4, lp::m_nBlockLen5, blocks, frames);
  // The row-decoder words from whatever state and section base the image decoded to.
  lp::BuildRowChipRegs6619();
  return 0;
}
