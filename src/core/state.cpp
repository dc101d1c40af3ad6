// Definitions of the library status and chip selection state, with their load-time values.
#include "core/state.h"

namespace lp {

uint32_t nchipID = 0;

uint32_t m_nAlias27 = 0;
uint32_t m_n9950 = 0;
uint32_t m_nAlias29 = 0;
uint32_t m_nAlias18 = 0;
uint32_t m_nAlias19 = 0;
uint32_t m_nAlias13 = 0;
uint32_t m_nAlias21 = 0;
uint32_t m_nAlias23 = 0;
uint32_t m_nAlias25 = 0;

uint8_t bIniDLL = 0;
uint8_t bLoad = 0;
uint32_t bUnchangedSinceLoad = 0;
uint32_t bLongBufLoaded = 0;

uint32_t m_nBrightness = 0;

std::string m_strAppFolder;

}  // namespace lp
