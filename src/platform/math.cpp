// Power, logarithm, sine and cosine in double-double arithmetic (see math.h).
// Each function first evaluates a quick double-double approximation with a bounded error
// (2^-63 to 2^-67 relative, with a margin) and returns its rounding when no value within that
// bound rounds otherwise; in the remaining cases (well under 1 in 500) it evaluates again to
// about 2^-100 and rounds that. Either way the result is the correctly rounded value unless
// the exact one lies within about 2^-100 of a halfway point. Tables and split constants come
// from tools/gen_math_tables.py.
#include "platform/math.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/double_double.h"
#include "platform/math_tables.h"

namespace lp::platform {
namespace {

using dd::DD;
using dd::FastTwoSum;
using dd::Halves;
using dd::Split;
using dd::TwoProd;
using dd::TwoSum;
namespace tab = math_tables;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kExpMask = uint64_t{0x7FF} << 52;
constexpr uint64_t kFracMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kImplicitBit = uint64_t{1} << 52;
// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51 to an integer.
constexpr double kRoundShifter = 0x1.8p52;
// Up to here sin and cos reduce by multiples of pi/128 with at most 21 bits (exact products).
constexpr double kSinReduceLimit = 50000.0;

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }
double FromBits(uint64_t b) { return std::bit_cast<double>(b); }
double Abs(double x) { return FromBits(Bits(x) & ~kSignBit); }
// 2^e for a normal exponent e (-1022..1023).
double Pow2(int32_t e) { return FromBits(static_cast<uint64_t>(e + 1023) << 52); }

// True when every value within err of hi + lo rounds to hi ((hi, lo) normalised, hi normal):
// hi + lo must stay clear of the midpoints to both neighbours of hi.
[[gnu::always_inline]] inline bool RoundsSafely(double hi, double lo, double err) {
  const uint64_t b = Bits(hi) & ~kSignBit;
  const double ulp = FromBits(b & kExpMask) * 0x1p-52;  // 0 for 0 and subnormals: never safe
  // Towards the binade below a power of two the neighbour is half as far.
  const bool towardsLowerBinade = (b & kFracMask) == 0 && (lo < 0.0) == (hi > 0.0);
  const double half = towardsLowerBinade ? 0.25 * ulp : 0.5 * ulp;
  return Abs(lo) + err < half;
}

// A series coefficient carried as a double-double, with the halves of its high part.
struct Coef {
  double hi;
  Halves hs;
  double lo;
};
constexpr Coef MakeCoef(tab::Pair p) { return {p.hi, Split(p.hi), p.lo}; }
constexpr Coef kThird = MakeCoef(tab::kThird);
constexpr Coef kFifth = MakeCoef(tab::kFifth);
constexpr Coef kSixth = MakeCoef(tab::kSixth);
constexpr Coef k24th = MakeCoef(tab::k24th);
constexpr Coef k120th = MakeCoef(tab::k120th);
constexpr Coef k720th = MakeCoef(tab::k720th);

DD Times(DD a, const Coef& c) { return dd::MulPair(a, c.hi, c.hs, c.lo); }

// Powers of a small r for the accurate series: r^2 exact, r^3 and r^4 to about 2^-104.
struct Powers {
  Halves rs;
  DD p2;
  Halves p2s;
  DD p3;
  DD p4;
};

Powers PowersOf(double r) {
  Powers w;
  w.rs = Split(r);
  w.p2 = TwoProd(r, w.rs, r, w.rs);
  w.p2s = Split(w.p2.hi);
  w.p3 = TwoProd(w.p2.hi, w.p2s, r, w.rs);
  w.p3.lo += w.p2.lo * r;
  w.p4 = TwoProd(w.p2.hi, w.p2s, w.p2.hi, w.p2s);
  w.p4.lo += 2.0 * w.p2.hi * w.p2.lo;
  return w;
}

// ------------------------------------------------------------------------- logarithm

// x = 2^e m with m in [1, 2); m c = 1 + r with c from the table nearest 1/m, so that
// log(x) = e log 2 - log(c) + log(1 + r), |r| <= 2^-9.8. From sqrt(2) on the table holds
// -log(2c) and e grows by one, so that x just below 1 keeps a small e log 2 - log(c).
struct LogArgs {
  int32_t e;
  const tab::LogEntry* entry;
  double rh;  // r = rh + rl exactly
  double rl;
};

// For a finite x > 0.
[[gnu::always_inline]] inline LogArgs ReduceLog(double x) {
  uint64_t b = Bits(x);
  int32_t e = static_cast<int32_t>(b >> 52) - 1023;
  if ((b >> 52) == 0) {  // subnormal: scale into the normal range first
    b = Bits(x * 0x1p54);
    e = static_cast<int32_t>(b >> 52) - 1023 - 54;
  }
  const uint64_t frac = b & kFracMask;
  const int32_t i = static_cast<int32_t>((frac + (uint64_t{1} << 42)) >> 43);  // 0..512
  const tab::LogEntry* entry = &tab::kLogTable[i];
  if (i >= tab::kLogHalfFrom) ++e;
  const double m = FromBits(frac | 0x3FF0000000000000ull);
  // c has 12 significant bits: with m cut to 41 bits, m c is exact, and near 1, so that
  // m c - 1 is exact too; the 12 cut bits times c are exact as well.
  const double mh = FromBits(Bits(m) & ~uint64_t{0xFFF});
  const double ml = m - mh;
  const DD r = TwoSum(mh * entry->c - 1.0, ml * entry->c);
  return {e, entry, r.hi, r.lo};
}

// e log 2 - log(c) = head + the rest: e times the first part of log 2 and the first part of
// -log(c) are both multiples of 2^-42 below 2^10, so their sum (the head) is exact.
[[gnu::always_inline]] inline double LogHead(const LogArgs& a) {
  return static_cast<double>(a.e) * tab::kLn2Part1 + a.entry->logHi;
}

// e log 2 - log(c) to about 2^-104, normalised. The head is 0 or at least 2^-10 in magnitude,
// far above the rest.
DD LogBase(const LogArgs& a) {
  const double ed = a.e;
  DD s = FastTwoSum(LogHead(a), ed * tab::kLn2Part2);
  const DD t = FastTwoSum(s.hi, a.entry->logMid);
  return FastTwoSum(t.hi, t.lo + s.lo + (ed * tab::kLn2Part3 + a.entry->logLo));
}

// Quick logarithm, normalised: the series to r^8, with r^2 exact and the rest in double.
// Error below 2^-70.2 |r| + 2^-94 |log x|, and |r| <= 2 |log x|: below 2^-69 |log x|.
[[gnu::always_inline]] inline DD LogQuick(const LogArgs& a) {
  const double rh = a.rh;
  const DD z = TwoProd(rh, rh);
  const double z2 = z.hi * z.hi;  // Estrin's scheme keeps the chain of dependent steps short
  const double q =
      z.hi * rh *
      (((1.0 / 3 - 0.25 * rh) + z.hi * (0.2 - rh * (1.0 / 6))) + z2 * (1.0 / 7 - 0.125 * rh));
  const DD s1 = FastTwoSum(rh, -0.5 * z.hi);
  // rl enters through the derivative 1 / (1 + rh).
  const double lo = (s1.lo + q) + (a.rl - (0.5 * z.lo + a.rl * rh));
  DD u = TwoSum(LogHead(a), s1.hi);
  u.lo += (static_cast<double>(a.e) * tab::kLn2Part2 + a.entry->logMid) + lo;
  return FastTwoSum(u.hi, u.lo);
}
constexpr double kLogQuickError = 0x1p-67;  // relative, with a margin

// log(1 + r) for |rh| <= 2^-9.8, |rl| <= ulp(rh): the series to r^11, its terms down to r^5 in
// double-double, the rest in double; error below 2^-101 |r|. Not normalised.
DD Log1pAccurate(double rh, double rl) {
  const Powers w = PowersOf(rh);
  DD p5 = TwoProd(w.p4.hi, Split(w.p4.hi), rh, w.rs);
  p5.lo += w.p4.lo * rh;
  const DD t3 = Times(w.p3, kThird);
  const DD t5 = Times(p5, kFifth);
  const double p6 = w.p3.hi * w.p3.hi;
  const double tail =
      p6 *
      (-1.0 / 6 + rh * (1.0 / 7 + rh * (-1.0 / 8 + rh * (1.0 / 9 + rh * (-1.0 / 10 + rh / 11)))));
  double lo = tail + rl * (1.0 - rh + w.p2.hi) + t5.lo - 0.25 * w.p4.lo + t3.lo - 0.5 * w.p2.lo;
  DD s = FastTwoSum(-0.25 * w.p4.hi, t5.hi);
  lo += s.lo;
  s = FastTwoSum(t3.hi, s.hi);
  lo += s.lo;
  s = FastTwoSum(-0.5 * w.p2.hi, s.hi);
  lo += s.lo;
  s = FastTwoSum(rh, s.hi);
  return {s.hi, s.lo + lo};
}

// Accurate logarithm, normalised, to about 2^-101.
[[gnu::noinline]] DD LogAccurate(const LogArgs& a) {
  const DD p = Log1pAccurate(a.rh, a.rl);
  const DD base = LogBase(a);
  DD u = TwoSum(base.hi, p.hi);
  u.lo += base.lo + p.lo;
  return FastTwoSum(u.hi, u.lo);
}

// ------------------------------------------------------------------------ exponential

// th + tl = k log(2)/256 + r with |r| <= log(2)/512, so that e^(th + tl) = 2^(k/256) e^r, the
// table giving 2^(j/256) for j = k mod 256. For |th| <= 746 and |tl| <= 2^-52 |th|.
struct ExpArgs {
  int32_t k;
  double rh;  // r = rh + rl; rl is not normalised (it carries tl)
  double rl;
};

[[gnu::always_inline]] inline ExpArgs ReduceExp(double th, double tl) {
  const double kd = (th * tab::kInvLn2By256 + kRoundShifter) - kRoundShifter;
  // kd times the first part has at most 19 + 34 bits and is near th: that difference is exact.
  const DD r = TwoSum(th - kd * tab::kLn2By256Part1, -(kd * tab::kLn2By256Part2));
  return {static_cast<int32_t>(kd), r.hi, r.lo + (tl - kd * tab::kLn2By256Part3)};
}

// The value v 2^e, v normalised and in [0.998, 1.996].
struct Scaled {
  DD v;
  int32_t e;
};

// 2^(j/256) (1 + q), for q = e^r - 1 given as q.hi + q.lo.
[[gnu::always_inline]] inline Scaled TimesTableEntry(int32_t k, DD q) {
  const tab::Pair& t = tab::kExp2Table[k & 255];
  const DD pr = TwoProd(t.hi, q.hi);
  const DD v = FastTwoSum(t.hi, pr.hi);
  const double lo = v.lo + pr.lo + t.hi * q.lo + t.lo + t.lo * q.hi;
  return {FastTwoSum(v.hi, lo), k >> 8};
}

// Quick exponential: the series of e^rh - 1 to r^6 in double. Error below 2^-70.8 besides the
// error of th + tl.
[[gnu::always_inline]] inline Scaled ExpQuick(const ExpArgs& a) {
  const double rh = a.rh;
  const double z = rh * rh;
  const double p =
      z * (((0.5 + rh * (1.0 / 6)) + z * (1.0 / 24 + rh * (1.0 / 120))) + (z * z) * (1.0 / 720));
  DD q = FastTwoSum(rh, p);
  q.lo += a.rl + a.rl * q.hi;  // e^(rh + rl) - 1 = q + rl (1 + q)
  return TimesTableEntry(a.k, q);
}

// Accurate exponential: the series to r^9, its terms down to r^4 in double-double; about
// 2^-102 besides the error of th + tl.
[[gnu::noinline]] Scaled ExpAccurate(const ExpArgs& a) {
  const double rh = a.rh;
  const Powers w = PowersOf(rh);
  const DD t3 = Times(w.p3, kSixth);
  const DD t4 = Times(w.p4, k24th);
  const double p5 = w.p4.hi * rh;
  const double tail =
      p5 * (1.0 / 120 + rh * (1.0 / 720 + rh * (1.0 / 5040 + rh * (1.0 / 40320 + rh / 362880))));
  double lo = tail + t4.lo + t3.lo + 0.5 * w.p2.lo;
  DD s = FastTwoSum(t3.hi, t4.hi);
  lo += s.lo;
  s = FastTwoSum(0.5 * w.p2.hi, s.hi);
  lo += s.lo;
  s = FastTwoSum(rh, s.hi);
  lo += s.lo;
  lo += a.rl + a.rl * s.hi;
  return TimesTableEntry(a.k, {s.hi, lo});
}

// (h + l) 2^e rounded once into the subnormal range, for |l| <= ulp(h) / 2, e <= -1022 and
// (h + l) 2^e < 2^-1022.
[[gnu::noinline]] double RoundSubnormal(double h, double l, int32_t e) {
  const int32_t s = e + 1074;  // the value in units of 2^-1074 is (h + l) 2^s, below 2^52
  if (s < -1) return 0.0;      // at most half the smallest subnormal
  const double scale = Pow2(s);
  const double hs = h * scale;
  const double ls = l * scale;
  const double n0 = (hs + 0x1p52) - 0x1p52;  // hs rounded to an integer
  const double f = (hs - n0) + ls;           // what remains, in [-1, 1]
  const bool odd = (static_cast<uint64_t>(n0) & 1u) != 0;
  double n = n0;
  if (f > 0.5 || (f == 0.5 && odd)) {
    n += 1.0;
  } else if (f < -0.5 || (f == -0.5 && odd)) {
    n -= 1.0;
  }
  return n * 0x1p-52 * 0x1p-1022;  // exact: n is an integer of at most 52 bits (or 2^52)
}

// v 2^e rounded once (v.hi is already the rounding of v outside the subnormal range).
double Finish(const Scaled& s) {
  if (s.e > 1023) return s.v.hi * 0x1p1023 * Pow2(s.e - 1023);  // overflows when it must
  if (s.e > -1022 || (s.e == -1022 && s.v.hi >= 1.0)) return s.v.hi * Pow2(s.e);
  return RoundSubnormal(s.v.hi, s.v.lo, s.e);
}

// --------------------------------------------------------------------------- power

// 0 when y is not an integer, 1 for an odd integer, 2 for an even one (y finite, not 0).
int32_t IntegerKind(double y) {
  const uint64_t b = Bits(y);
  const int32_t ex = static_cast<int32_t>((b >> 52) & 0x7FF) - 1023;
  if (ex < 0) return 0;
  if (ex > 52) return 2;
  const int32_t fracBits = 52 - ex;
  const uint64_t mant = (b & kFracMask) | kImplicitBit;
  if ((mant & ((uint64_t{1} << fracBits) - 1)) != 0) return 0;
  return ((mant >> fracBits) & 1u) != 0 ? 1 : 2;
}

// ax^y for a finite ax > 0, ax != 1, and a finite y != 0.
double PowPositive(double ax, double y) {
  const LogArgs la = ReduceLog(ax);
  const DD lq = LogQuick(la);
  const double t0 = y * lq.hi;
  // |y| < 2^63 below 1000 (|log| >= 2^-53 for ax != 1): the split of y is exact.
  if (t0 >= 1000.0) return kInf;
  if (t0 <= -1000.0) return 0.0;
  DD t = TwoProd(y, lq.hi);
  t.lo += y * lq.lo;
  if (t.hi > 710.0) return kInf;  // e^709.79 is the largest double
  if (t.hi < -746.0) return 0.0;  // e^-745.14 is half the smallest subnormal
  const ExpArgs ea = ReduceExp(t.hi, t.lo);
  const Scaled quick = ExpQuick(ea);
  // The error of t carries over in full: |y log x| 2^-69, plus that of the series.
  const double err = (Abs(t.hi) * 0x1p-67 + 0x1p-68) * quick.v.hi;
  if (quick.e >= -1021 && RoundsSafely(quick.v.hi, quick.v.lo, err)) return Finish(quick);

  const DD l = LogAccurate(la);
  t = TwoProd(y, l.hi);
  t.lo += y * l.lo;
  if (t.hi > 710.0) return kInf;
  if (t.hi < -746.0) return 0.0;
  return Finish(ExpAccurate(ReduceExp(t.hi, t.lo)));
}

// ---------------------------------------------------------------------- sine, cosine

// sin(j pi/128) for any j, taken modulo 256, with the halves of its high part.
struct TableSine {
  DD v;
  Halves hs;
};

constexpr auto kSinHalves = [] {
  std::array<Halves, 65> h{};
  for (size_t i = 0; i < h.size(); ++i) h[i] = Split(tab::kSinTable[i].hi);
  return h;
}();

[[gnu::always_inline]] inline TableSine SinOfTableAngle(int32_t j) {
  const int32_t q = j & 127;
  const size_t i = static_cast<size_t>(q <= 64 ? q : 128 - q);
  const tab::Pair& p = tab::kSinTable[i];
  const Halves& h = kSinHalves[i];
  if ((j & 128) != 0) return {{-p.hi, -p.lo}, {-h.h, -h.l}};
  return {{p.hi, p.lo}, h};
}

// x modulo the double nearest 2 pi, exactly, keeping the sign of x (long division of the
// integer mantissas). Only for |x| above the reduction limit, whose sine is then sane but not
// accurate.
[[gnu::noinline]] double RemainderTwoPi(double x) {
  const uint64_t b = Bits(x);
  const int32_t ex = static_cast<int32_t>((b >> 52) & 0x7FF) - 1075;  // x = mx 2^ex
  const uint64_t mx = (b & kFracMask) | kImplicitBit;
  const uint64_t bd = Bits(tab::kTwoPi);
  const int32_t ed = static_cast<int32_t>((bd >> 52) & 0x7FF) - 1075;
  const uint64_t md = (bd & kFracMask) | kImplicitBit;
  uint64_t r = mx % md;
  for (int32_t n = ex - ed; n > 0;) {  // at most 108 steps
    const int32_t step = n < 10 ? n : 10;
    r = (r << step) % md;  // r < 2^53, so the shift stays below 2^63
    n -= step;
  }
  const double rem = static_cast<double>(r) * Pow2(ed);
  return (b >> 63) != 0 ? -rem : rem;
}

// sin(j pi/128 + r) = sin(j pi/128) (1 + (cos r - 1)) + cos(j pi/128) sin r, from the
// double-double sin r and cos r - 1; not normalised.
DD AddAngle(int32_t j, DD sinR, DD cosRm1) {
  const DD sj = SinOfTableAngle(j).v;
  const DD cj = SinOfTableAngle(j + 64).v;
  const DD pa = dd::Mul(cj, sinR);
  const DD pb = dd::Mul(sj, cosRm1);
  const DD h = TwoSum(sj.hi, pa.hi);
  const DD g = TwoSum(h.hi, pb.hi);
  return {g.hi, h.lo + g.lo + pa.lo + pb.lo + sj.lo};
}

// Quick sin r and cos r - 1: r^2 exact, the series in double (sin to r^9, cos to r^10), then
// sin(j pi/128 + r) as above with the smaller product, |sin(j pi/128) (cos r - 1)| <= 2^-13.7,
// in double. Error below 2^-65 of the result, besides that of r. Normalised.
[[gnu::always_inline]] inline DD SinQuick(int32_t j, double rh, double rl) {
  const DD z = TwoProd(rh, rh);
  const double zh = z.hi;
  const double z2 = zh * zh;
  DD sinR = FastTwoSum(
      rh, (rh * zh) * ((-1.0 / 6 + zh * (1.0 / 120)) + z2 * (-1.0 / 5040 + zh * (1.0 / 362880))));
  sinR.lo += rl * (1.0 - 0.5 * zh);  // rl cos(r)
  DD cosRm1 = FastTwoSum(
      -0.5 * zh, z2 * ((1.0 / 24 - zh * (1.0 / 720)) + z2 * (1.0 / 40320 - zh * (1.0 / 3628800))));
  cosRm1.lo += -0.5 * z.lo - rl * rh;  // - rl sin(r)

  const TableSine sj = SinOfTableAngle(j);
  const TableSine cj = SinOfTableAngle(j + 64);
  DD pa = TwoProd(cj.v.hi, cj.hs, sinR.hi, Split(sinR.hi));
  pa.lo += cj.v.hi * sinR.lo + cj.v.lo * sinR.hi;
  const double pb = sj.v.hi * cosRm1.hi;
  const DD h = TwoSum(sj.v.hi, pa.hi);
  const DD g = TwoSum(h.hi, pb);
  const double lo =
      (h.lo + g.lo) + (pa.lo + (sj.v.lo + (sj.v.hi * cosRm1.lo + sj.v.lo * cosRm1.hi)));
  return FastTwoSum(g.hi, lo);
}

// Accurate sin r and cos r - 1: sin to r^11, cos to r^12, the terms down to r^6 in
// double-double; about 2^-102 of the result besides the error of r.
[[gnu::noinline]] DD SinAccurate(int32_t j, double rh, double rl) {
  const Powers w = PowersOf(rh);
  const double z = w.p2.hi;
  const Halves p4s = Split(w.p4.hi);
  DD p5 = TwoProd(w.p4.hi, p4s, rh, w.rs);
  p5.lo += w.p4.lo * rh;
  DD p6 = TwoProd(w.p4.hi, p4s, z, w.p2s);
  p6.lo += w.p4.lo * z + w.p4.hi * w.p2.lo;

  const DD s3 = Times(w.p3, kSixth);
  const DD s5 = Times(p5, k120th);
  const double stail = p5.hi * z * (-1.0 / 5040 + z * (1.0 / 362880 - z * (1.0 / 39916800)));
  double slo = stail + s5.lo - s3.lo + rl * (1.0 - 0.5 * z);
  DD sa = FastTwoSum(-s3.hi, s5.hi);
  slo += sa.lo;
  sa = FastTwoSum(rh, sa.hi);

  const DD c4 = Times(w.p4, k24th);
  const DD c6 = Times(p6, k720th);
  const double ctail =
      w.p4.hi * w.p4.hi * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600)));
  double clo = ctail - c6.lo + c4.lo - 0.5 * w.p2.lo - rl * rh;
  DD ca = FastTwoSum(c4.hi, -c6.hi);
  clo += ca.lo;
  ca = FastTwoSum(-0.5 * z, ca.hi);
  return AddAngle(j, {sa.hi, sa.lo + slo}, {ca.hi, ca.lo + clo});
}

// sin(x + quarter pi/2), quarter 0 or 1, for finite x. x = k pi/128 + r with |r| <= pi/256.
double SinShifted(double x, int32_t quarter) {
  if (Abs(x) < 0x1p-27) return quarter != 0 ? 1.0 : x;  // sin x rounds to x, cos x to 1
  if (Abs(x) > kSinReduceLimit) x = RemainderTwoPi(x);
  const double kd = (x * tab::k128ByPi + kRoundShifter) - kRoundShifter;
  const int32_t j = static_cast<int32_t>(kd) + 64 * quarter;
  // kd times each of the first four parts of pi/128 is exact, and the first difference is
  // exact as x is near kd pi/128.
  const DD a = TwoSum(x - kd * tab::kPiBy128Part1, -(kd * tab::kPiBy128Part2));
  // Quick: r to |kd| 2^-109 absolute.
  const DD rq = TwoSum(a.hi, a.lo - kd * tab::kPiBy128Part3);
  const DD fq = SinQuick(j, rq.hi, rq.lo);
  if (RoundsSafely(fq.hi, fq.lo, Abs(fq.hi) * 0x1p-63 + Abs(kd) * 0x1p-108)) return fq.hi;

  // Accurate: r to about 2^-165 absolute.
  const DD b = TwoSum(a.hi, -(kd * tab::kPiBy128Part3));
  const DD c = TwoSum(b.hi, -(kd * tab::kPiBy128Part4));
  const DD r = TwoSum(c.hi, a.lo + b.lo + c.lo - kd * tab::kPiBy128Part5);
  const DD acc = SinAccurate(j, r.hi, r.lo);
  return acc.hi + acc.lo;
}

}  // namespace

double Pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (x != x || y != y) return x + y;
  if (y == 2.0) return x * x;  // exact square rounded once (also its halfway cases)
  const double ax = Abs(x);
  const bool xNegative = (Bits(x) >> 63) != 0;
  if (y == kInf || y == -kInf) {
    if (ax == 1.0) return 1.0;
    return (ax < 1.0) == (y < 0.0) ? kInf : 0.0;
  }
  const int32_t kind = IntegerKind(y);
  if (ax == 0.0 || ax == kInf) {
    // 0 or infinite; signed like x for odd integers y.
    const double magnitude = (ax == 0.0) == (y < 0.0) ? kInf : 0.0;
    return kind == 1 && xNegative ? -magnitude : magnitude;
  }
  if (xNegative && kind == 0) return kNaN;
  const double r = PowPositive(ax, y);
  return xNegative && kind == 1 ? -r : r;
}

double Log(double x) {
  // One test for the rare arguments: 0, subnormals, negatives, infinities and NaN.
  if (Bits(x) - (uint64_t{1} << 52) >= kExpMask - (uint64_t{1} << 52)) {
    if (x != x) return x + x;
    if (x <= 0.0) return x == 0.0 ? -kInf : kNaN;
    if (x == kInf) return x;
  }
  const LogArgs a = ReduceLog(x);
  const DD quick = LogQuick(a);
  if (RoundsSafely(quick.hi, quick.lo, Abs(quick.hi) * kLogQuickError)) return quick.hi;
  return LogAccurate(a).hi;
}

double Sin(double x) {
  if (x - x != 0.0) return x - x;  // NaN for infinities and NaN
  return SinShifted(x, 0);
}

double Cos(double x) {
  if (x - x != 0.0) return x - x;
  return SinShifted(x, 1);
}

}  // namespace lp::platform
