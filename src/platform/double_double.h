// Double-double arithmetic: a value carried as the unevaluated sum hi + lo of two doubles,
// built only from IEEE +, -, * and exact (Veltkamp) splitting, so every build gives the same bits.
#pragma once

namespace lp::platform::dd {

struct DD {
  double hi;
  double lo;
};

// The two halves of a double, of at most 26 significant bits each (a == h + l exactly).
struct Halves {
  double h;
  double l;
};

// a + b exactly, for any a and b.
constexpr DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b exactly, when |a| >= |b| (or a is 0).
constexpr DD FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp split; exact for |a| < 2^995.
constexpr Halves Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double h = c - (c - a);
  return {h, a - h};
}

// a * b exactly (Dekker), with the halves of both factors given.
constexpr DD TwoProd(double a, Halves as, double b, Halves bs) {
  const double p = a * b;
  const double e = ((as.h * bs.h - p) + as.h * bs.l + as.l * bs.h) + as.l * bs.l;
  return {p, e};
}

constexpr DD TwoProd(double a, double b) { return TwoProd(a, Split(a), b, Split(b)); }

// a * b for a double-double a and a double-double constant b (given with its halves), to about
// 2^-104 relative: the hi product exact, the cross terms in double.
constexpr DD MulPair(DD a, double bhi, Halves bs, double blo) {
  DD p = TwoProd(a.hi, Split(a.hi), bhi, bs);
  p.lo += a.hi * blo + a.lo * bhi;
  return p;
}

// Product of two double-doubles, to about 2^-104 relative (the result is not renormalised).
constexpr DD Mul(DD a, DD b) {
  DD p = TwoProd(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return p;
}

}  // namespace lp::platform::dd
