// The error compensation values of the 990X family: three values (a, b, c) per colour, stored
// a hundred times each in P+18 .. P+26.
#include "family990x/error_990x.h"

#include "core/numeric.h"
#include "family990x/chip990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "ledparam/family990x.h"

namespace lp {
namespace {

constexpr int32_t kFirstErrorWord = 18;

// Values 0, 1, 2 of red, green and blue.
double* const kErrorSets[3][3] = {
    {&m_dErrorSet0R0x, &m_dErrorSet1R0x, &m_dErrorSet2R0x},
    {&m_dErrorSet0G0x, &m_dErrorSet1G0x, &m_dErrorSet2G0x},
    {&m_dErrorSet0B0x, &m_dErrorSet1B0x, &m_dErrorSet2B0x},
};

bool IsColour(int32_t colour) { return colour >= 0 && colour <= 2; }

}  // namespace

uint32_t GetError990X(int32_t colour, double* e0, double* e1, double* e2) {
  return ::GetError990X(colour, e0, e1, e2);
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetError990X(int32_t colour, double e0, double e1, double e2) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (!IsColour(colour)) return LP_OK;
  const double values[3] = {e0, e1, e2};
  for (int32_t k = 0; k < 3; ++k) {
    *kErrorSets[colour][k] = values[k];
    SetRegField990X(ParamWord0x(kFirstErrorWord + 3 * colour + k), 0, 15,
                    TruncLow16(values[k] * 100));
  }
  return LP_OK;
}

extern "C" uint32_t GetError990X(int32_t colour, double* e0, double* e1, double* e2) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (e0 == nullptr || e1 == nullptr || e2 == nullptr) return LP_OUT_OF_RANGE;
  if (!IsColour(colour)) return LP_OK;
  *e0 = *kErrorSets[colour][0];
  *e1 = *kErrorSets[colour][1];
  *e2 = *kErrorSets[colour][2];
  return LP_OK;
}
