// iniDLL6619 and uniniDLL6619: chip selection by id, with the aliases folded into their
// base ids and a flag left behind that records which alias the host asked for.
#include "chip/chip_select.h"

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/state.h"
#include "core/trace.h"
#include "family990x/init990x.h"
#include "family990x/state.h"
#include "ledparam/core.h"
#include "oe/oe_fix.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/app_folder.h"
#include "readback/load_state.h"

namespace lp {
namespace {

struct AliasFold {
  uint32_t requested;
  uint32_t base;
  uint32_t* flag;
};

// Tested in this order against the working id; each test sets or clears its own flag.
const AliasFold kAliasFolds[] = {
    {27, 24, &m_nAlias27}, {37, 36, &m_n9950},   {29, 24, &m_nAlias29},
    {18, 5, &m_nAlias18},  {19, 5, &m_nAlias19}, {13, 20, &m_nAlias13},
    {21, 6, &m_nAlias21},  {23, 6, &m_nAlias23}, {25, 24, &m_nAlias25},
};

// The 990X aliases; exactly one flag records the alias chosen, none for a plain id.
const AliasFold kAliasFolds990X[] = {
    {34, 14, &m_n9025},
    {35, 14, &m_n9001b},
    {38, 32, &m_n9026},
};

uint32_t Select990X(uint32_t id) {
  const uint32_t result = iniDLL990X(id);
  uint32_t base = id;
  for (const AliasFold& fold : kAliasFolds990X) {
    const bool chosen = id == fold.requested;
    *fold.flag = chosen ? 1 : 0;
    if (chosen) base = fold.base;
  }
  nchipID = base;
  return result;
}

}  // namespace

void GetAppFolder() { m_strAppFolder = platform::ExecutableFolder(); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t iniDLL6619(uint32_t id) {
  DebugTrace("iniDLL6619 id = %d", id);
  GetAppFolder();
  bIniDLL = 1;
  uint32_t working = id;
  for (const AliasFold& fold : kAliasFolds) {
    if (working == fold.requested) {
      working = fold.base;
      *fold.flag = 1;
    } else {
      *fold.flag = 0;
    }
  }
  nchipID = working;
  // The host's settings that belong to a chip go back to their load-time values; the next
  // load puts everything an image sets back to them too (ResetLoadState), so nothing of the
  // chip before reaches its buffers. A loaded image stays loaded for the register and
  // 32-bit-word chips; a 990X chip does not work on it (its exports hand over to their 990X
  // twins while one is loaded), so there its use ends with the parameters and tables.
  ResetHostTimingSettings();
  ResetHostColumnSettings();
  if (Is990XRequest(working)) {
    bLoad = 0;
    bUnchangedSinceLoad = 0;
    bLongBufLoaded = 0;
    ResetLoadState();
    return Select990X(working);
  }
  for (const AliasFold& fold : kAliasFolds990X) *fold.flag = 0;
  m_nBrightness = 100;
  if (IsRegisterChip(working)) {
    ClearOeFixTables();
    return LP_OK;
  }
  // The 32-bit-word chips keep their id in bits 0..2 of word 64; the id is masked to them, so
  // a larger id leaves the shift length in bits 3..9 of a loaded image alone.
  ulMainWords[64] = (ulMainWords[64] & ~7u) | (working & 7u);
  return LP_OK;
}

extern "C" uint32_t uniniDLL6619(uint32_t /*id*/) {
  if (Is990XChip(nchipID)) return uniniDLL990X(nchipID);
  bIniDLL = 0;
  return LP_OK;
}
