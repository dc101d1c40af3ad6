// The 16-to-16 grey mapping tables of the 9929 group (chip ids 4, 5, 6, 10 and 13).
#pragma once

namespace lp {

// Builds the grey-to-code tables from the selected candidate's PWM mode and the stored OE
// pulse table, or from the curves of a "testdata" file, into the register image.
void calc_16t16_for_9929_9926_9961_9930();

}  // namespace lp
