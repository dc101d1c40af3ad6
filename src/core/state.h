// Library status and chip selection state: the selected chip, the alias flags and the
// status flags that every export tests.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// Current chip id after alias folding.
extern uint32_t nchipID;

// Alias flags: exactly the flag of the requested 6619 alias is 1 after iniDLL6619.
extern uint32_t m_nAlias27;
extern uint32_t m_n9950;  // 37: the chip is the 9950, not the 6853
extern uint32_t m_nAlias29;
extern uint32_t m_nAlias18;
extern uint32_t m_nAlias19;
extern uint32_t m_nAlias13;
extern uint32_t m_nAlias21;
extern uint32_t m_nAlias23;
extern uint32_t m_nAlias25;

// Status flags.
extern uint8_t bIniDLL;
extern uint8_t bLoad;
extern uint32_t bUnchangedSinceLoad;
extern uint32_t bLongBufLoaded;

// Brightness in percent.
extern uint32_t m_nBrightness;

// Folder of the host executable, with its trailing separator; optional files open here.
extern std::string m_strAppFolder;

}  // namespace lp
