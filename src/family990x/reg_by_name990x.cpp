// SetRegByName990X and GetRegByName990X: the chip-15 field table, whatever the chip.
#include "family990x/reg_by_name990x.h"

#include "family990x/fields_by_name.h"
#include "family990x/state.h"

using namespace lp;

// Guards the chip-15 field accessors: the load flag is tested before the pointers, so a null name
// still answers LP_NOT_LOADED before the first load, and the getter answers LP_OK whatever the
// lookup returned.
extern "C" uint32_t SetRegByName990X(const char* name, uint32_t value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (name == nullptr) return LP_OUT_OF_RANGE;
  return SetRegField15(name, value);
}

extern "C" uint32_t GetRegByName990X(const char* name, uint32_t* value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (name == nullptr || value == nullptr) return LP_OUT_OF_RANGE;
  *value = GetRegField15(name);
  return LP_OK;
}
