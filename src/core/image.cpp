// Definitions of the register images and section bases, with their load-time values.
#include "core/image.h"

namespace lp {

uint16_t usMain[kMainWords] = {};
uint16_t usMainBak[kMainWords] = {};
uint32_t ulMainWords[kLongImageWords] = {};

uint32_t m_nControlCardID = 1;
uint32_t m_nVersionID = 0;

uint32_t IPREGADDR = 4;
uint32_t SCANPRGADDR = 68;
uint32_t STREAMADDR = 103;
uint32_t ICREGADDR = 126;
uint32_t BLACKADDR = 262;
uint32_t ZQ9737ADDR = 198;
uint32_t FLEXOEADDR = 308;
uint32_t SCANADDR = 225;
uint32_t CURTABADDR = 0;

uint32_t m_nBlockLen1 = 4;
uint32_t m_nBlockLen2 = 16;
uint32_t m_nBlockLen3 = 16;
uint32_t m_nBlockLen4 = 5;
uint32_t m_nBlockLen5 = 5;
uint32_t m_nBlockLen6 = 16;
uint32_t m_nBlockLen7 = 16;
uint32_t m_nBlockLen8 = 5;
uint32_t m_nBlockLen9 = 5;

}  // namespace lp
