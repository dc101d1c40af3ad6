// The call table's rows of the 990X clock, refresh, phase, gamma, brightness, pulse and
// error exports and the 900x settings.
#include <cstdint>
#include <span>
#include <vector>

#include "args.h"
#include "call_table.h"
#include "calls.h"
#include "ledparam.h"

namespace api_fuzz {
namespace {

// Turns one generic CallArgs value into typed arguments for a whole family of exports. A row pairs
// an export's name with a callable, mostly a lambda that captures nothing, which builds the
// arguments from c, makes the call and hands back its result, and ends with a flag. Inputs come
// from helpers such as Near, Level, Clock and Rate, while outputs go to the numbered slots of
// Out32 and OutDouble, through Ptr for a lone pointer and PtrOf where there are several. Rows that
// need more work pass a named function or CallList instead. The array is private to this source
// file, and Rows990X exposes it to the rest of the program.
const ExportCall kRows[] = {
    // The 990X clock, shift length and refresh exports.
    {"GetSystemClock990X", [](const CallArgs& c) { return GetSystemClock990X(Ptr(c, Out32(0))); },
     false},
    {"SetSystemClock990X", [](const CallArgs& c) { return SetSystemClock990X(Near(c, 0, 255)); },
     false},
    {"GetShiftClock990X", [](const CallArgs& c) { return GetShiftClock990X(Ptr(c, OutDouble(0))); },
     false},
    {"GetMaxShiftLen990X", [](const CallArgs& c) { return GetMaxShiftLen990X(Ptr(c, Out32(0))); },
     false},
    {"SetShiftLen990X", [](const CallArgs& c) { return SetShiftLen990X(Near(c, 1, 2048)); }, false},
    {"GetShiftLen990X", [](const CallArgs& c) { return GetShiftLen990X(Ptr(c, Out32(0))); }, false},
    {"SetFieldFrequence990X",
     [](const CallArgs& c) { return SetFieldFrequence990X(Near(c, 0, 255)); }, false},
    {"GetFieldFrequence990X",
     [](const CallArgs& c) { return GetFieldFrequence990X(Ptr(c, Out32(0))); }, false},
    {"SetRefreshRate990X",
     [](const CallArgs& c) { return SetRefreshRate990X(static_cast<int32_t>(Rate(c, false))); },
     false},
    {"GetRefreshRateList990X",
     [](const CallArgs& c) { return CallList(c, GetRefreshRateList990X); }, false},
    {"SetStartRefreshRate990X",
     [](const CallArgs& c) { return SetStartRefreshRate990X(Rate(c, true)); }, false},
    {"GetStartRefreshRateList990X",
     [](const CallArgs& c) { return CallList(c, GetStartRefreshRateList990X); }, false},
    {"SetHighBitsNum990X", [](const CallArgs& c) { return SetHighBitsNum990X(Near(c, 1, 2)); },
     false},
    {"GetHighBitsNumList990X",
     [](const CallArgs& c) { return CallList(c, GetHighBitsNumList990X); }, false},
    {"GetBitsSubFrameNum990X",
     [](const CallArgs& c) {
       // The second argument of PtrOf is the pointer's place among the call's pointers, counted
       // from 0, and the third is how many there are. Both have to follow the export's signature:
       // a fourth output would need place 3, and 4 as the count in all of them. Each output also
       // gets its own slot number.
       return GetBitsSubFrameNum990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                     PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetParaTable990X",
     [](const CallArgs& c) {
       // Exactly the most the export writes, so that a write past it is seen.
       std::vector<uint8_t> table(256);
       // The vector is made anew for each call, starts as 256 zero bytes and is freed when the
       // lambda returns. The call has finished by then, so the pointer is good for its whole
       // length, but an export that kept it would hold a dangling one. The bytes written are
       // dropped and just the return value goes back.
       return GetParaTable990X(Ptr(c, table.data()));
     },
     false},
    // The 990X phase, double clock, fix value and 16-to-16 exports.
    {"GetClockPhase990X", [](const CallArgs& c) { return GetClockPhase990X(Ptr(c, Out32(0))); },
     false},
    {"SetClockPhase990X",
     [](const CallArgs& c) { return SetClockPhase990X(static_cast<int32_t>(Near(c, 0, 512))); },
     false},
    {"GetDefaultPhase990X",
     [](const CallArgs& c) {
       // This export wants a pointer to a signed value, so the slot's pointer is cast. No value is
       // converted: a signed -1 written here leaves the bits 0xFFFFFFFF in the slot, which an
       // unsigned read sees as 4294967295.
       return GetDefaultPhase990X(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    {"SetDoubleClk990X",
     [](const CallArgs& c) { return SetDoubleClk990X(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetDoubleClk990X", [](const CallArgs& c) { return GetDoubleClk990X(Ptr(c, Out32(0))); },
     false},
    {"SetFixValue990X",
     [](const CallArgs& c) {
       // The cast keeps a level's bits when it goes to an unsigned parameter, so a level of -1
       // would arrive as 4294967295. The second argument comes from Clock instead, since this
       // export pairs a whole number with a fractional one.
       return SetFixValue990X(static_cast<uint32_t>(Level(c, 0)), Clock(c));
     },
     false},
    {"GetFixValue990X",
     [](const CallArgs& c) {
       // The two outputs differ in type, so the first takes a 32-bit slot and the second a double
       // slot. The slot numbers still run on, 0 and then 1, instead of both starting at 0. A wrong
       // helper here would not match the parameter's pointer type.
       return GetFixValue990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, OutDouble(1)));
     },
     false},
    {"Set16to16Mode990X", [](const CallArgs& c) { return Set16to16Mode990X(Near(c, 0, 1)); },
     false},
    {"Get16to16Mode990X", [](const CallArgs& c) { return Get16to16Mode990X(Ptr(c, Out32(0))); },
     false},
    // The 990X gamma, brightness, deltaK, pulse, error and version exports.
    {"SetGammaStart990X",
     [](const CallArgs& c) { return SetGammaStart990X(static_cast<uint32_t>(Level(c, 0))); },
     false},
    {"GetGammaStart990X", [](const CallArgs& c) { return GetGammaStart990X(Ptr(c, Out32(0))); },
     false},
    {"SetGammaStep990X", [](const CallArgs& c) { return SetGammaStep990X(Level(c, 0)); }, false},
    {"GetGammaStep990X", [](const CallArgs& c) { return GetGammaStep990X(Ptr(c, Out32(0))); },
     false},
    {"SetGammaPara990X", [](const CallArgs& c) { return SetGammaPara990X(Clock(c) / 8); }, false},
    {"GetGammaPara990X", [](const CallArgs& c) { return GetGammaPara990X(Ptr(c, OutDouble(0))); },
     false},
    {"SetCustomGammaFlag990X",
     [](const CallArgs& c) { return SetCustomGammaFlag990X(Near(c, 0, 1)); }, false},
    {"GetCustomGammaFlag990X",
     [](const CallArgs& c) { return GetCustomGammaFlag990X(Ptr(c, Out32(0))); }, false},
    {"GetGammaMax990X", [](const CallArgs& c) { return GetGammaMax990X(Ptr(c, Out32(0))); }, false},
    {"GetContrastness990X", [](const CallArgs& c) { return GetContrastness990X(Ptr(c, Out32(0))); },
     false},
    {"GetDefaultGammaPara990X",
     [](const CallArgs& c) {
       // Two pointers, so places 0 and 1 with a count of 2.
       return GetDefaultGammaPara990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetGammaMode990X", [](const CallArgs& c) { return SetGammaMode990X(c.a); }, false},
    {"SetZorvPortPhase990X", [](const CallArgs& c) { return SetZorvPortPhase990X(c.a); }, false},
    {"GetGammaMode990X", [](const CallArgs& c) { return GetGammaMode990X(Ptr(c, Out32(0))); },
     false},
    {"GetGammaStartDefault990X",
     [](const CallArgs& c) { return GetGammaStartDefault990X(Ptr(c, Out32(0))); }, false},
    {"SetBrightBF990X",
     [](const CallArgs& c) { return SetBrightBF990X(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetBrightBF990X", [](const CallArgs& c) { return GetBrightBF990X(Ptr(c, Out32(0))); }, false},
    {"SetBrightBFNew990x",
     [](const CallArgs& c) {
       // Each argument asks Level for a different index, so the three are not tied to one value.
       // Repeating an index would ask for the same level again and lose the mixed cases.
       return SetBrightBFNew990x(static_cast<uint32_t>(Level(c, 0)),
                                 static_cast<uint32_t>(Level(c, 1)),
                                 static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBrightBFNew990x",
     [](const CallArgs& c) {
       // Places and slots follow the argument order of the setter above, three of each.
       return GetBrightBFNew990x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                 PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetBrightUtilization990X",
     [](const CallArgs& c) {
       // Cast for the same reason as in GetDefaultPhase990X: the parameter is signed and the bits
       // are left as written.
       return GetBrightUtilization990X(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    {"SetDeltaK990X", [](const CallArgs& c) { return SetDeltaK990X(Clock(c) * 64); }, false},
    {"GetDeltaK990X", [](const CallArgs& c) { return GetDeltaK990X(Ptr(c, OutDouble(0))); }, false},
    {"GetDefaultDeltaK990X",
     [](const CallArgs& c) { return GetDefaultDeltaK990X(Ptr(c, OutDouble(0))); }, false},
    {"SetMinPulse990X", [](const CallArgs& c) { return SetMinPulse990X(Near(c, 0, 255)); }, false},
    {"GetMinPulse990X", [](const CallArgs& c) { return GetMinPulse990X(Ptr(c, Out32(0))); }, false},
    {"SetError990X",
     [](const CallArgs& c) {
       // The three values after the selector are shaped differently. Dividing by 7.0 is
       // floating-point, so a level of 10 gives about 1.4286, where an integer division would give
       // 1. The last argument is the negated clock, so a clock of 12.5 is passed once as 12.5 and
       // once as -12.5, which brings in the opposite sign.
       return SetError990X(static_cast<int32_t>(Near(c, 0, 2)), Clock(c), Level(c, 1) / 7.0,
                           -Clock(c));
     },
     false},
    {"GetError990X",
     [](const CallArgs& c) {
       // The selector uses the same bounds as in SetError990X, 0 and 2. It is no pointer, so
       // PtrOf's places start at 0 with the argument after it and the count is 3, not 4.
       return GetError990X(static_cast<int32_t>(Near(c, 0, 2)), PtrOf(c, 0, 3, OutDouble(0)),
                           PtrOf(c, 1, 3, OutDouble(1)), PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    {"GetVersion990X", [](const CallArgs& c) { return GetVersion990X(Ptr(c, Out32(0))); }, false},
    {"SetIPVersion990X", [](const CallArgs& c) { return SetIPVersion990X(c.a, Ptr(c, Out32(0))); },
     false},
    {"GetIPVersion990X", [](const CallArgs& c) { return GetIPVersion990X(Ptr(c, Out32(0))); },
     false},
    {"SetOutCon900x", [](const CallArgs& c) { return SetOutCon900x(Near(c, 0, 1), c.b); }, false},
    {"GetOutCon900x",
     [](const CallArgs& c) {
       // The matching setter passes c.b whole as its second value, with no reduction, so it can be
       // any value c.b holds.
       return GetOutCon900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"Set9646Para900x", [](const CallArgs& c) { return Set9646Para900x(Near(c, 0, 1), c.b); },
     false},
    {"Get9646Para900x",
     [](const CallArgs& c) {
       // Same shape as GetOutCon900x, including a setter whose second value is the unreduced c.b.
       return Get9646Para900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetSendMode900x", [](const CallArgs& c) { return SetSendMode900x(Near(c, 0, 1)); }, false},
    {"GetSendMode900x", [](const CallArgs& c) { return GetSendMode900x(Ptr(c, Out32(0))); }, false},
    {"Set65535Align900x", [](const CallArgs& c) { return Set65535Align900x(Near(c, 0, 1)); },
     false},
    {"Get65535Align900x", [](const CallArgs& c) { return Get65535Align900x(Ptr(c, Out32(0))); },
     false},
    // Chip 14 keeps a raised first time and reports it with 7.
    {"SetPowerOnTime900x",
     [](const CallArgs& c) { return SetPowerOnTime900x(Level(c, 0), Level(c, 1), Level(c, 2)); },
     true},
    {"GetPowerOnTime900x",
     [](const CallArgs& c) {
       // Three outputs, one for each of the levels that SetPowerOnTime900x passes.
       return GetPowerOnTime900x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                 PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetPowerOnCycle900x", [](const CallArgs& c) { return SetPowerOnCycle900x(Level(c, 0)); },
     false},
    {"GetPowerOnCycle900x", [](const CallArgs& c) { return GetPowerOnCycle900x(Ptr(c, Out32(0))); },
     false},
    {"SetPowerOnDelay900x",
     [](const CallArgs& c) { return SetPowerOnDelay900x(Near(c, 0, 4), Near(c, 0, 8)); }, false},
    {"GetPowerOnDelay900x",
     [](const CallArgs& c) {
       // Two outputs for the setter's two values, which are asked for with different upper bounds,
       // 4 and 8.
       return GetPowerOnDelay900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetPortLowPower900x", CallSetPortLowPower, false},
    {"GetPortLowPower900x", CallGetPortLowPower, false},
    {"GetDryJoint900x",
     [](const CallArgs& c) {
       // Two outputs, matching the setter's flag and level.
       return GetDryJoint900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetDryJoint900x",
     [](const CallArgs& c) {
       // The flag is the lowest bit of c.b, so it is 0 or 1 even when c.Raw() holds: 6 gives 0 and
       // 7 gives 1. Other on/off settings in this table go through Near(c, 0, 1) instead.
       return SetDryJoint900x(c.b & 1u, static_cast<uint32_t>(Level(c, 0)));
     },
     false},
    {"GetDryJointNum900x", [](const CallArgs& c) { return GetDryJointNum900x(Ptr(c, Out32(0))); },
     false},
    {"SetDryJointNum900x", [](const CallArgs& c) { return SetDryJointNum900x(Near(c, 0, 65535)); },
     false},
    {"Set9832VC900x",
     [](const CallArgs& c) {
       // Without Raw the index runs from -1 to 8, which includes a negative one: c.b of 20 gives
       // -1, 23 gives 2 and 29 gives 8. The cast comes before the subtraction so that 0 - 1 is
       // worked out in signed arithmetic. With Raw the whole of c.b is used, and values above
       // 2147483647 turn negative.
       const int32_t index =
           c.Raw() ? static_cast<int32_t>(c.b) : static_cast<int32_t>(c.b % 10) - 1;
       return Set9832VC900x(index, Level(c, 0), Level(c, 1), Level(c, 2));
     },
     false},
    {"Get9832VC900x",
     [](const CallArgs& c) {
       // The same reduction as in Set9832VC900x, but taken from c.a, so one CallArgs can name
       // different indexes for the setter and the getter. For example, c.a of 17 gives 6.
       const int32_t index =
           c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 10) - 1;
       // The index is not counted among the pointers, so the places run from 0 to 2.
       return Get9832VC900x(index, PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9001HBitMode900x", [](const CallArgs& c) { return Set9001HBitMode900x(Near(c, 0, 1)); },
     false},
    {"Get9001HBitMode900x", [](const CallArgs& c) { return Get9001HBitMode900x(Ptr(c, Out32(0))); },
     false},
};

}  // namespace

// The span is a view of the array and copies no row. It stays valid for the life of the program
// because the array has static storage. Its length comes from the array's type, so a new row needs
// no count changed, but inserting one in the middle moves the position of those after it.
std::span<const ExportCall> Rows990X() { return kRows; }

}  // namespace api_fuzz
