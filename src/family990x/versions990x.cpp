// The 990X version word (decoded from the image) and the IP version the host sets.
#include "family990x/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/family990x.h"

namespace lp {

uint32_t SetIPVersion990X(uint32_t version, uint32_t* old) {
  return ::SetIPVersion990X(version, old);
}
uint32_t GetIPVersion990X(uint32_t* version) { return ::GetIPVersion990X(version); }

}  // namespace lp

using namespace lp;

extern "C" uint32_t GetVersion990X(uint32_t* version) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (version == nullptr) return LP_OUT_OF_RANGE;
  *version = m_nVersion0x;
  return LP_OK;
}

// The second argument is not used; it keeps the form of the 6619 setter.
extern "C" uint32_t SetIPVersion990X(uint32_t version, uint32_t* /*unused*/) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  m_nIPVersion0x = version;
  return LP_OK;
}

extern "C" uint32_t GetIPVersion990X(uint32_t* version) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (version == nullptr) return LP_OUT_OF_RANGE;
  *version = m_nIPVersion0x;
  return LP_OK;
}
