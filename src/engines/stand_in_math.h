// STAND-IN: x raised to y for the engines until the platform mathematics layer provides
// lp::platform::Pow (platform/math.h); then the callers switch to it and this file goes.
#pragma once

namespace lp::stand_in {

// x^y with the special values of the C99 pow (pow(x, 0) = 1, pow(1, y) = 1, 0^y, infinities,
// NaN for a negative base with a non-integer exponent); y = 1 gives x exactly.
double Pow(double x, double y);

}  // namespace lp::stand_in
