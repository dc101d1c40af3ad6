// iniDLL990X and uniniDLL990X: chip selection of the 990X family with its aliases folded, and
// the end of its use.
#include "family990x/init990x.h"

#include <algorithm>
#include <iterator>

#include "core/trace.h"
#include "family990x/state.h"
#include "platform/app_folder.h"

namespace lp {
namespace {

struct AliasFold0x {
  uint32_t requested;
  uint32_t base;
  uint32_t* flag;
};

const AliasFold0x kAliasFolds0x[] = {
    {34, 14, &m_n9025_0x},
    {35, 14, &m_n9001b_0x},
    {38, 32, &m_n9026_0x},
};

}  // namespace

void GetAppFolder990X() { TempFilePath0x = platform::ExecutableFolder(); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t iniDLL990X(uint32_t chipId) {
  GetAppFolder990X();
  bInit0x = 1;
  nchipID0x = chipId;
  std::fill(std::begin(usMain0x), std::end(usMain0x), uint16_t{0});
  // Exactly one flag records the alias chosen; any other id clears all three.
  for (const AliasFold0x& fold : kAliasFolds0x) *fold.flag = 0;
  for (const AliasFold0x& fold : kAliasFolds0x) {
    if (chipId == fold.requested) {
      nchipID0x = fold.base;
      *fold.flag = 1;
    }
  }
  DebugTrace("990x chipID = %d 9001b = %d 9025 = %d 9026 = %d\n", chipId, m_n9001b_0x, m_n9025_0x,
             m_n9026_0x);
  return LP_OK;
}

extern "C" uint32_t uniniDLL990X(uint32_t chipId) {
  DebugTrace("uniniDLL990X chipID = %d\n", chipId);
  bInit0x = 0;
  return LP_OK;
}
