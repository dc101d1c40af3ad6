// Runtime state of the colour calibration.
#include "calibration/state.h"

namespace lp {

double CCPara9937[6] = {0.15, 0.15, 0.15, 1.0, 1.3, 1.2};
double CCPara9004[6] = {0.15, 0.15, 0.15, 1.0, 1.3, 1.2};

CcCoefPixelRec CcCoefRecTable[kCcCoefRecords] = {};

}  // namespace lp
