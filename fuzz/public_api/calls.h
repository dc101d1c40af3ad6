// The calls that take more than a line: they hand the exports caller's buffers of exactly the
// documented size, pick the files and paths a call reads and writes, and remove what it appends.
#pragma once

#include <cstdint>
#include <vector>

#include "args.h"
#include "session.h"

namespace api_fuzz {

// Loads and hand-backs, the lists, the 990X image, the gamma tables and the port lists.
uint32_t CallHandBack(const CallArgs& c);
uint32_t CallLoadInput(const CallArgs& c);
uint32_t CallLoadHandBack(const CallArgs&);
uint32_t CallShiftClockList(const CallArgs& c);
uint32_t CallDutyRatios(const CallArgs& c);
uint32_t CallLoad990X(const CallArgs& c);
uint32_t CallHandBack990X(const CallArgs& c);
uint32_t CallIniDLL990X(const CallArgs& c);
uint32_t CallShiftClockList990X(const CallArgs& c);
uint32_t CallCreateGammaTable990X(const CallArgs& c);
uint32_t CallCreateGammaTable(const CallArgs& c);
uint32_t CallCustomGamma(const CallArgs& c);
uint32_t CallSetPortLowPower(const CallArgs& c);
uint32_t CallGetPortLowPower(const CallArgs& c);
uint32_t CallSetPortLowPower6619(const CallArgs& c);
uint32_t CallGetPortLowPower6619(const CallArgs& c);

// A list export's three outputs: the list of its documented size, the current value and the
// count; exactly sized, so that a write past the list is seen.
template <class Fn>
uint32_t CallList(const CallArgs& c, Fn fn) {
  std::vector<uint32_t> list(kChoiceListEntries);
  return fn(PtrOf(c, 0, 3, list.data()), PtrOf(c, 1, 3, Out32(0)), PtrOf(c, 2, 3, Out32(1)));
}

// Colour correction.
template <uint32_t (*Get)(float*, float*, float*, float*, float*, float*)>
uint32_t CallGetCCPara9004(const CallArgs& c) {
  float* v = reinterpret_cast<float*>(Out32(0));
  return Get(PtrOf(c, 0, 6, v), PtrOf(c, 1, 6, v + 1), PtrOf(c, 2, 6, v + 2), PtrOf(c, 3, 6, v + 3),
             PtrOf(c, 4, 6, v + 4), PtrOf(c, 5, 6, v + 5));
}

template <uint32_t (*Set)(float, float, float, float, float, float)>
uint32_t CallSetCCPara9004(const CallArgs& c) {
  return Set(CCValue9004(c, 0), CCValue9004(c, 1), CCValue9004(c, 2), CCValue9004(c, 3),
             CCValue9004(c, 4), CCValue9004(c, 5));
}

// A 9004 conversion (forward or reverse) on a picture of -1..3 x -1..3 pixels with buffers of
// exactly its size; the forward conversion's dumps go to the application folder, its appended ones are removed.
using Forward9004 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, const float*,
                                 uint16_t*, float, float, float, float, float, float, int32_t);
using Reverse9004 = uint32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t, float*,
                                 const uint16_t*, float, float, float, float, float, float,
                                 int32_t);
uint32_t CallTrans9004(const CallArgs& c, Forward9004 forward, Reverse9004 reverse);

// A 9937 conversion on a picture of -1..3 x -1..3 pixels with buffers of exactly its size (the
// table 45 bytes); the appended dumps are removed after the call.
enum class Trans9937 { kLinear, kLinearReverse, kGeometric, kGeometricSet, kReverse, kReverseV2 };
uint32_t CallTrans9937(const CallArgs& c, Trans9937 kind);

// The 9904 calibration tools.
const char* CaliInput(const CallArgs& c, uint32_t k);
const char* CaliOutput(const CallArgs& c, uint32_t k);
uint32_t CaliStatus(int32_t result);
uint32_t CallReadCCFile2Short(const CallArgs& c,
                              int32_t (*read)(const char*, uint16_t*, int32_t*, int32_t*));
uint32_t CallVu3toCali(const CallArgs& c, int32_t (*convert)(const uint16_t*, int32_t, int32_t,
                                                             int32_t, int32_t, int32_t, uint16_t*));
uint32_t CallCalitoData(const CallArgs& c, int32_t version, bool upper);
uint32_t CallGetPortCali(const CallArgs& c);
uint32_t CallCaliDataTrans(const CallArgs& c);

}  // namespace api_fuzz
