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

// Back to the values above, except the images themselves, which the load replaces word by
// word (the 32-bit-word chips keep the words a shorter image does not hold).
void ResetSectionBases() {
  m_nControlCardID = 1;
  m_nVersionID = 0;
  IPREGADDR = 4;
  SCANPRGADDR = 68;
  STREAMADDR = 103;
  ICREGADDR = 126;
  BLACKADDR = 262;
  ZQ9737ADDR = 198;
  FLEXOEADDR = 308;
  SCANADDR = 225;
  CURTABADDR = 0;
  m_nBlockLen1 = 4;
  m_nBlockLen2 = 16;
  m_nBlockLen3 = 16;
  m_nBlockLen4 = 5;
  m_nBlockLen5 = 5;
  m_nBlockLen6 = 16;
  m_nBlockLen7 = 16;
  m_nBlockLen8 = 5;
  m_nBlockLen9 = 5;
}

}  // namespace lp
