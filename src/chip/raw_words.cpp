// ReadLine and WriteLine: one raw word of the image, without field remapping; a write
// decodes the whole image again, as after a load.
#include "core/image.h"
#include "core/state.h"
#include "family990x/config990x.h"
#include "ledparam/core.h"
#include "readback/explain_data.h"

namespace lp {
namespace {

bool Is990X(uint32_t id) { return id == 14 || id == 32 || id == 15 || id == 16 || id == 26; }
bool UsesLongWords(uint32_t id) { return id == 0 || id == 1 || id == 3; }

// Highest word index a chip exposes.
int32_t LastIndex(uint32_t id) {
  switch (id) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11: return 1023;
    case 0:
    case 1:
    case 3: return 511;
    default: return 2047;
  }
}

bool InRange(int32_t index) { return index >= 0 && index <= LastIndex(nchipID); }

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t ReadLine(int32_t index, uint32_t* value) {
  if (Is990X(nchipID)) return ReadLine990X(index, value);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (value == nullptr) return LP_OUT_OF_RANGE;
  if (!InRange(index)) return LP_CANNOT_COMPUTE;
  *value = UsesLongWords(nchipID) ? ulMainWords[index] : usMain[index];
  return LP_OK;
}

extern "C" uint32_t WriteLine(int32_t index, uint32_t value) {
  if (Is990X(nchipID)) return WriteLine990X(index, value);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!InRange(index)) return LP_CANNOT_COMPUTE;
  bool changed;
  if (UsesLongWords(nchipID)) {
    changed = ulMainWords[index] != value;
    ulMainWords[index] = value;
  } else {
    const uint16_t word = static_cast<uint16_t>(value & 0xFFFFu);
    changed = usMain[index] != word;
    usMain[index] = word;
  }
  if (changed) bUnchangedSinceLoad = 0;
  ExplainData();
  return LP_OK;
}
