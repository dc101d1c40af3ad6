// The library's own power, logarithm, sine and cosine: evaluated in double-double arithmetic and
// rounded once, so they give the correctly rounded result (but in astronomically rare cases) and
// the same bits on every build. The library calls these, never the C runtime's.
#pragma once

namespace lp::platform {

// x raised to y. Special values as the C standard's pow: Pow(x, 0) = 1 and Pow(1, y) = 1 for
// any x, y (NaN too); a negative x with a non-integer y gives NaN; Pow(0, y) is 0 for y > 0 and
// +inf for y < 0 (signed for odd integers y); infinities as the C standard gives them.
double Pow(double x, double y);

// Natural logarithm: -inf at 0, NaN below 0 and for NaN, +inf at +inf.
double Log(double x);

// Sine and cosine of x in radians. Accurate for |x| up to 50000; beyond, x is first reduced
// exactly modulo the double nearest 2 pi (finite results in [-1, 1], not accurate). NaN for
// infinities and NaN.
double Sin(double x);
double Cos(double x);

}  // namespace lp::platform
