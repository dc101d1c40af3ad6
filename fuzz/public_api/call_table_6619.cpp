// The call table's last rows: the 6619 row, column, gamma, card, pad, open-detection,
// current and colour settings, the paths, 3D and sun, and the exports that hand 990X chips
// to their twins.
#include <cstdint>
#include <span>
#include <vector>

#include "args.h"
#include "call_table.h"
#include "calls.h"
#include "ledparam.h"

namespace api_fuzz {
namespace {

// Turns one CallArgs into a real call of an export, row by row, and returns the export's status as
// it comes. The lambdas capture nothing, so each converts to the plain function pointer in `run`,
// and what passes between calls lives in the library and in the shared output slots and
// `g_session`. Setters draw their values from `a` and `b` through the argument helpers; getters
// write to output slots, to `g_session.out` or to a local buffer sized for the call. The last
// field is true where a failing status may still leave a change behind. Calls() appends these rows
// after the other three parts, so inserting or removing a row here shifts the index of those below
// it.
const ExportCall kRows[] = {
    {"GetTotalLine", [](const CallArgs& c) { return GetTotalLine(PtrOf(c, 0, 1, Out32(0))); },
     false},
    // A row mode whose block no longer fits has already reset the total line count.
    {"SetRowMode", [](const CallArgs& c) { return SetRowMode(Near(c, 0, 3)); }, true},
    {"GetRowMode", [](const CallArgs& c) { return GetRowMode(PtrOf(c, 0, 1, Out32(0))); }, false},
    {"SetScanNum6619", [](const CallArgs& c) { return SetScanNum6619(Near(c, 1, 86)); }, false},
    {"GetScanNum6619", [](const CallArgs& c) { return GetScanNum6619(PtrOf(c, 0, 1, Out32(0))); },
     false},
    {"Set9832VC",
     [](const CallArgs& c) {
       // The first argument selects an entry and the three levels are its values. The casts make
       // the levels unsigned, so a level of -1 would reach the export as 4294967295 instead of
       // being clipped.
       return Set9832VC(Near(c, 0, 14), static_cast<uint32_t>(Level(c, 0)),
                        static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9832VC",
     [](const CallArgs& c) {
       // The selector has the setter's bounds, so both rows can address the same entry. In PtrOf
       // the second argument numbers the pointer and the third gives how many pointers the call
       // has: 0, 1 and 2 of 3 here. Each result has its own slot, so none overwrites another.
       return Get9832VC(Near(c, 0, 14), PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                        PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9832VR",
     [](const CallArgs& c) {
       // The selector goes in as a signed number here, unlike in Set9832VC, while the three levels
       // are made unsigned as they are there.
       return Set9832VR(static_cast<int32_t>(Near(c, 0, 6)), static_cast<uint32_t>(Level(c, 0)),
                        static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9832VR",
     [](const CallArgs& c) {
       // Uses the same bounds and the same signed cast as Set9832VR, so the same arguments select
       // the same entry for writing and for reading.
       return Get9832VR(static_cast<int32_t>(Near(c, 0, 6)), PtrOf(c, 0, 3, Out32(0)),
                        PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetColBankingTime",
     [](const CallArgs& c) { return SetColBankingTime(static_cast<int32_t>(Near(c, 0, 31))); },
     false},
    {"GetColBankingTime",
     [](const CallArgs& c) { return GetColBankingTime(PtrOf(c, 0, 1, Out32(0))); }, false},
    {"SetColBankingWaitingTime",
     [](const CallArgs& c) {
       // The bounds are those of SetColBankingTime, so one set of arguments drives both times with
       // the same value.
       return SetColBankingWaitingTime(static_cast<int32_t>(Near(c, 0, 31)));
     },
     false},
    {"GetColBankingWaitingTime",
     [](const CallArgs& c) { return GetColBankingWaitingTime(PtrOf(c, 0, 1, Out32(0))); }, false},
    {"SetColReleaseTime",
     [](const CallArgs& c) { return SetColReleaseTime(static_cast<int32_t>(Near(c, 0, 29))); },
     false},
    {"SetRowDownTime",
     [](const CallArgs& c) { return SetRowDownTime(static_cast<int32_t>(Near(c, 0, 31))); }, false},
    {"GetOEEndTime", [](const CallArgs& c) { return GetOEEndTime(PtrOf(c, 0, 1, Out32(0))); },
     false},
    {"Set9739Mode", [](const CallArgs& c) { return Set9739Mode(Near(c, 0, 31)); }, false},
    {"Get9739Mode", [](const CallArgs& c) { return Get9739Mode(PtrOf(c, 0, 1, Out32(0))); }, false},
    // Field frequency, brightness, version, gamma start and maximum, contrast, utilisation.
    {"GetFieldFrequence6619",
     [](const CallArgs& c) { return GetFieldFrequence6619(Ptr(c, Out32(0))); }, false},
    {"SetFieldFrequence6619",
     [](const CallArgs& c) {
       // The lower bound is 24, not 0 as in the neighbouring setters, so the value is drawn around
       // a range of 24 to 2047.
       return SetFieldFrequence6619(static_cast<int32_t>(Near(c, 24, 2047)));
     },
     false},
    {"GetBrightness6619", [](const CallArgs& c) { return GetBrightness6619(Ptr(c, Out32(0))); },
     false},
    {"SetBrightness6619", [](const CallArgs& c) { return SetBrightness6619(c.a); }, false},
    {"GetVersion6619", [](const CallArgs& c) { return GetVersion6619(Ptr(c, Out32(0))); }, false},
    {"GetGammaStart6619", [](const CallArgs& c) { return GetGammaStart6619(Ptr(c, Out32(0))); },
     false},
    {"GetGammaStartDefault6619",
     [](const CallArgs& c) { return GetGammaStartDefault6619(Ptr(c, Out32(0))); }, false},
    {"SetGammaStart6619", [](const CallArgs& c) { return SetGammaStart6619(Level(c, 0)); }, false},
    {"GetGammaMax6619", [](const CallArgs& c) { return GetGammaMax6619(Ptr(c, Out32(0))); }, false},
    {"GetContrastness6619", [](const CallArgs& c) { return GetContrastness6619(Ptr(c, Out32(0))); },
     false},
    {"GetBrightUtilization6619",
     [](const CallArgs& c) { return GetBrightUtilization6619(Ptr(c, Out32(0))); }, false},
    // Gamma parameters.
    {"SetGammaPara", [](const CallArgs& c) { return SetGammaPara(GammaExponent(c)); }, false},
    {"GetGammaPara", [](const CallArgs& c) { return GetGammaPara(Ptr(c, OutDouble(0))); }, false},
    {"SetGammaStep6619", [](const CallArgs& c) { return SetGammaStep6619(Level(c, 0)); }, false},
    {"GetGammaStep6619", [](const CallArgs& c) { return GetGammaStep6619(Ptr(c, Out32(0))); },
     false},
    {"SetBrightBF", [](const CallArgs& c) { return SetBrightBF(Level(c, 0)); }, false},
    {"GetBrightBF", [](const CallArgs& c) { return GetBrightBF(Ptr(c, Out32(0))); }, false},
    {"SetBrightBFNew",
     [](const CallArgs& c) {
       // Three separate levels, made unsigned; SetBrightBF above passes a single level without a
       // cast.
       return SetBrightBFNew(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBrightBFNew",
     [](const CallArgs& c) {
       // Reads three values into slots 0 to 2, where GetBrightBF needs a single pointer and so
       // goes through Ptr.
       return GetBrightBFNew(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGammaMode6619", [](const CallArgs& c) { return SetGammaMode6619(Near(c, 0, 1)); }, false},
    {"GetGammaMode6619", [](const CallArgs& c) { return GetGammaMode6619(Ptr(c, Out32(0))); },
     false},
    {"SetCustomGammaFlag", [](const CallArgs& c) { return SetCustomGammaFlag(Near(c, 0, 1)); },
     false},
    {"GetCustomGammaFlag", [](const CallArgs& c) { return GetCustomGammaFlag(Ptr(c, Out32(0))); },
     false},
    {"GetDefaultGammaPara",
     [](const CallArgs& c) {
       // Two outputs, so the pointers are numbered 0 and 1 of 2; a wrong count here would no
       // longer match the pointers the call really has.
       return GetDefaultGammaPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},  // Colour gains and row timing.
    {"SetError",
     [](const CallArgs& c) {
       // The divisors are powers of two, so the fractions they make from the levels are exact: a
       // level of 3 gives 0.75 for the fourth argument, and a level of 5 gives 0.625 for the
       // fifth. `b` goes in whole as the first argument, also when the call isn't raw. The last
       // argument is the clock value in a raw call and level 0 otherwise; the cast gives both
       // branches a double.
       return SetError(c.b, Near(c, 0, 2), Clock(c) / 64.0, Level(c, 1) / 4.0, Level(c, 2) / 8.0,
                       c.Raw() ? Clock(c) : static_cast<double>(Level(c, 0)));
     },
     false},
    {"GetDefaultRowPhase9929",
     [](const CallArgs& c) { return GetDefaultRowPhase9929(Ptr(c, Out32(0))); }, false},
    {"SetRowPhase", [](const CallArgs& c) { return SetRowPhase(Near(c, 0, 63)); }, false},
    {"GetRowPhase", [](const CallArgs& c) { return GetRowPhase(Ptr(c, Out32(0))); }, false},
    {"SetRowDutyRation", [](const CallArgs& c) { return SetRowDutyRation(Near(c, 0, 6)); }, false},
    {"GetRowDutyRation",
     [](const CallArgs& c) {
       // The first output is of doubles and the second is a 32-bit value. The second goes to slot
       // 16 rather than slot 1, as in GetHubOpen, which keeps a gap between the two results; keep
       // that gap if the slots are renumbered.
       return GetRowDutyRation(PtrOf(c, 0, 2, OutDouble(0)), PtrOf(c, 1, 2, Out32(16)));
     },
     false},
    {"SetRowOEDelay", [](const CallArgs& c) { return SetRowOEDelay(Near(c, 0, 63)); }, false},
    {"GetRowOEDelay", [](const CallArgs& c) { return GetRowOEDelay(Ptr(c, Out32(0))); }, false},
    {"SetRowDurbel", [](const CallArgs& c) { return SetRowDurbel(Near(c, 0, 1)); }, false},
    {"GetRowDurbel", [](const CallArgs& c) { return GetRowDurbel(Ptr(c, Out32(0))); }, false},
    {"GetRowReverseFlag", [](const CallArgs& c) { return GetRowReverseFlag(Ptr(c, Out32(0))); },
     false},
    {"SetCurrent6619",
     [](const CallArgs& c) {
       // The three levels become unsigned, so a negative level arrives as a very large current
       // value and tests the upper limit.
       return SetCurrent6619(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetCurrent6619",
     [](const CallArgs& c) {
       // Reads back as 32-bit values the three currents, in the order in which SetCurrent6619
       // takes them.
       return GetCurrent6619(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetCurrentMA",
     [](const CallArgs& c) {
       // The results are doubles here, so the slots come from OutDouble; Out32 would give pointers
       // of the wrong type.
       return GetCurrentMA(PtrOf(c, 0, 3, OutDouble(0)), PtrOf(c, 1, 3, OutDouble(1)),
                           PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    // Column blanking mode and flags, add-bright mode, New16to16, 65535 alignment, default
    // deltaK. A 32-bit-word chip's refused mode has already counted as a change; the field-map
    // chips apply their default deltaK before the load test.
    {"SetColBlankingStatus6619",
     [](const CallArgs& c) {
       // Fails with the change kept in some cases, so the row's last field is true; with false,
       // such a refusal would be held to the failed-call check.
       return SetColBlankingStatus6619(static_cast<int32_t>(Near(c, 0, 9)));
     },
     true},
    {"GetColBlankingStatus6619",
     [](const CallArgs& c) { return GetColBlankingStatus6619(Ptr(c, Out32(0))); }, false},
    {"SetColBlankingStatusNew",
     [](const CallArgs& c) {
       // The third argument is the top two bits of `a`, so it stays within 0 to 3: an `a` of
       // 0x80000000 gives 2. No separate raw case is needed, as the shift alone bounds it.
       return SetColBlankingStatusNew(Near(c, 0, 1), Near(c, 0, 1), c.a >> 30);
     },
     false},
    {"GetColBlankingStatusNew",
     [](const CallArgs& c) {
       // Gives back three values, one for each argument of the setter, through three separately
       // numbered pointers.
       return GetColBlankingStatusNew(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                      PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9931AddBrightMode", [](const CallArgs& c) { return Set9931AddBrightMode(Near(c, 0, 15)); },
     false},
    {"Get9931AddBrightMode",
     [](const CallArgs& c) { return Get9931AddBrightMode(Ptr(c, Out32(0))); }, false},
    {"SetNew16to16", [](const CallArgs& c) { return SetNew16to16(Near(c, 0, 1)); }, false},
    {"GetNew16to16", [](const CallArgs& c) { return GetNew16to16(Ptr(c, Out32(0))); }, false},
    {"GetDefaultDeltaK9929",
     [](const CallArgs& c) { return GetDefaultDeltaK9929(Ptr(c, OutDouble(0))); }, true},
    {"Set65535Align",
     [](const CallArgs& c) { return Set65535Align(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"Get65535Align", [](const CallArgs& c) { return Get65535Align(Ptr(c, Out32(0))); }, false},
    // Card and interface settings.
    {"SetControlCardID",
     [](const CallArgs& c) { return SetControlCardID(static_cast<int32_t>(Near(c, 0, 3))); },
     false},
    {"GetControlCardID", [](const CallArgs& c) { return GetControlCardID(Ptr(c, Out32(0))); },
     false},
    {"Set32Port", [](const CallArgs& c) { return Set32Port(Near(c, 0, 1)); }, false},
    {"Get32Port", [](const CallArgs& c) { return Get32Port(Ptr(c, Out32(0))); }, false},
    {"SetZorvPortPhase",
     [](const CallArgs& c) { return SetZorvPortPhase(static_cast<int32_t>(Near(c, 0, 65))); },
     false},
    {"SetPCBVersion", [](const CallArgs& c) { return SetPCBVersion(Near(c, 0, 1)); }, false},
    {"SetBackMode",
     [](const CallArgs& c) { return SetBackMode(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"GetBackMode", [](const CallArgs& c) { return GetBackMode(Ptr(c, Out32(0))); }, false},
    {"SetHighFrequenceStatus",
     [](const CallArgs& c) { return SetHighFrequenceStatus(Near(c, 0, 1)); }, false},
    {"GetHighFrequenceStatus",
     [](const CallArgs& c) { return GetHighFrequenceStatus(Ptr(c, Out32(0))); }, false},
    {"SetDutyRation", [](const CallArgs& c) { return SetDutyRation(Near(c, 0, 6)); }, false},
    {"GetDutyRation",
     [](const CallArgs& c) {
       // A buffer of its own, rather than the shared slots, puts the end of the list at the end of
       // an allocation, so a write of one entry too many leaves the buffer instead of landing in a
       // neighbouring slot.
       std::vector<double> ratios(kDutyRatios6619);  // exactly the header's size
       // The list and its count are pointers 0 and 1 of 2. The buffer lives until the export
       // returns, and only the status leaves the lambda.
       return GetDutyRation(PtrOf(c, 0, 2, ratios.data()), PtrOf(c, 1, 2, Out32(0)));
     },
     false},
    {"GetDefaultPhase9929",
     [](const CallArgs& c) {
       // The cast changes only the signedness of the pointed-to type. C++ lets a 32-bit object be
       // accessed through its signed or unsigned counterpart, so the write to the slot is well
       // defined.
       return GetDefaultPhase9929(Ptr(c, reinterpret_cast<int32_t*>(Out32(0))));
     },
     false},
    // The 9961 driver count and pad table.
    {"SetUnitNum9961",
     [](const CallArgs& c) { return SetUnitNum9961(static_cast<int32_t>(Near(c, 1, 128))); },
     true},  // a count without a refresh rate answers 7 after re-planning
    {"GetUnitNum9961", [](const CallArgs& c) { return GetUnitNum9961(Ptr(c, Out32(0))); }, false},
    {"SetICNum9961",
     [](const CallArgs& c) { return SetICNum9961(static_cast<int32_t>(Near(c, 1, 32))); }, true},
    {"GetICNum9961", [](const CallArgs& c) { return GetICNum9961(Ptr(c, Out32(0))); }, false},
    {"SetPadInfor9961",
     [](const CallArgs& c) {
       // The count is kept in a variable because it is needed twice: to size the buffer and as the
       // export's own argument. Drawing both from one value keeps them in step.
       const uint32_t count = PadCount(c);
       // PadBufferEntries turns the count into a number of entries, so the size of the allocation
       // can differ from the count passed on.
       std::vector<uint32_t> pads(PadBufferEntries(count));
       // Runs over the entries allocated, not over `count`, so the loop stays inside the buffer
       // whatever count was drawn.
       for (size_t i = 0; i < pads.size(); ++i) {
         // Takes three bits of `b` and subtracts one, giving -1 to 6, where -1 is stored as
         // 0xFFFFFFFF. For a `b` of 10 the first five entries are 1, 4, 1, 0 and -1. The windows
         // move by one bit, so neighbours share two bits, and the pattern repeats after 14
         // entries; the highest window ends at bit 15, so the upper half of `b` has no effect on
         // the pads.
         pads[i] = static_cast<uint32_t>(static_cast<int32_t>((c.b >> (i % 14)) & 7u) - 1);
       }
       // Passes the drawn count, not `pads.size()`, so the export judges the count itself.
       return SetPadInfor9961(Ptr(c, pads.data()), count);
     },
     false},
    {"GetPadInfor9961",
     [](const CallArgs& c) {
       // Draws the count with the helper that SetPadInfor9961 uses, so the same arguments ask for
       // as many pads as they set.
       const uint32_t count = PadCount(c);
       // Sized by the same rule as the setter's buffer. The vector starts zeroed, so an entry the
       // export leaves alone reads as 0.
       std::vector<uint32_t> pads(PadBufferEntries(count));
       // The table is dropped on return; the row reports the status, not the pads read.
       return GetPadInfor9961(Ptr(c, pads.data()), count);
     },
     false},
    {"SetCustomShiftLenMode",
     [](const CallArgs& c) { return SetCustomShiftLenMode(Near(c, 0, 1)); }, false},
    {"GetCustomShiftLenMode",
     [](const CallArgs& c) { return GetCustomShiftLenMode(Ptr(c, Out32(0))); }, false},
    {"SetPortLowPower", CallSetPortLowPower6619, false},
    {"GetPortLowPower", CallGetPortLowPower6619, false},
    {"SetShowFlicker", [](const CallArgs& c) { return SetShowFlicker(Near(c, 0, 8)); }, false},
    {"GetShowFlicker", [](const CallArgs& c) { return GetShowFlicker(Ptr(c, Out32(0))); }, false},
    {"GetChipMode", [](const CallArgs& c) { return GetChipMode(Ptr(c, Out32(0))); }, false},
    {"SetTestMode6619", [](const CallArgs& c) { return SetTestMode6619(Near(c, 0, 3)); }, false},
    {"GetTestMode6619", [](const CallArgs& c) { return GetTestMode6619(Ptr(c, Out32(0))); }, false},
    {"SetSeniorReg",
     [](const CallArgs& c) {
       // Unless the call is raw, the second argument is reduced to 0 to 2059: a `b` of 5000 gives
       // 880. The third is `a` without its low byte, so it fits in 24 bits and 0xFFFFFF is its
       // largest value, in raw calls too.
       return SetSeniorReg(Near(c, 0, 7), c.Raw() ? c.b : c.b % 2060, c.a >> 8);
     },
     false},
    {"GetSeniorReg",
     [](const CallArgs& c) {
       // Only the selector is an input, with the setter's bounds. The second and third arguments,
       // which are numbers in SetSeniorReg, are output pointers here and are numbered 0 and 1 of
       // 2, leaving the selector out of the count.
       return GetSeniorReg(Near(c, 0, 7), PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"GetLibVerion",
     [](const CallArgs& c) {
       // Needs no value from `a` or `b` for its arguments other than what the pointer helper uses;
       // the three parts go to three slots.
       return GetLibVerion(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                           PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetHubSeqR", [](const CallArgs& c) { return SetHubSeqR(Near(c, 0, 7)); }, false},
    {"GetHubSeq",
     [](const CallArgs& c) {
       // Returns three values although SetHubSeqR above sets one, so three slots are needed.
       return GetHubSeq(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                        PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetHubOpen", [](const CallArgs& c) { return SetHubOpen(c.a & 3u, c.b & 3u); }, false},
    {"GetHubOpen",
     [](const CallArgs& c) {
       // Reads the pair that SetHubOpen sets from the low two bits of `a` and of `b`, each 0 to 3.
       return GetHubOpen(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetDataPhase",
     [](const CallArgs& c) {
       // Each argument has its own level, so the three phases can differ within one call.
       return SetDataPhase(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                           static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"SetFirstLine9929",
     [](const CallArgs& c) {
       // Takes three levels, while SetFirstLine further down takes one signed value; the two rows
       // drive different exports and aren't interchangeable.
       return SetFirstLine9929(static_cast<uint32_t>(Level(c, 0)),
                               static_cast<uint32_t>(Level(c, 1)),
                               static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetFirstLine9929",
     [](const CallArgs& c) {
       // The three outputs match the three arguments of SetFirstLine9929, in the same order.
       return GetFirstLine9929(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                               PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetFirstLine",
     [](const CallArgs& c) { return SetFirstLine(static_cast<int32_t>(Near(c, 0, 15))); }, false},
    {"GetFirstLine", [](const CallArgs& c) { return GetFirstLine(Ptr(c, Out32(0))); }, false},
    {"SetFixValue",
     [](const CallArgs& c) {
       // The first argument is 0 to 39 unless the call is raw, so a `b` of 47 gives 7. The second
       // comes from Clock, which can supply values a plain level can't.
       return SetFixValue(static_cast<uint32_t>(c.Raw() ? c.b : c.b % 40), Clock(c));
     },
     false},
    {"Set9930SetValue",
     [](const CallArgs& c) { return Set9930SetValue(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"Get9930SetValue",
     [](const CallArgs& c) {
       // Three outputs for the three levels of the setter, which passes them without a cast.
       return Get9930SetValue(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                              PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    // Open detection. The setters mark the image changed also when chip 20 refuses them, and
    // a switch-on that leaves no timing has re-planned.
    {"GetOpenDetectionSupport",
     [](const CallArgs& c) {
       // Reads two values and sets nothing, so the row's last field is false, unlike those of the
       // setters below.
       return GetOpenDetectionSupport(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetOpenDetectionNew",
     [](const CallArgs& c) {
       // `b` goes in whole as a signed number, so the upper half of its range arrives negative:
       // 0xFFFFFFFF becomes -1. The three levels are passed uncast.
       return SetOpenDetectionNew(static_cast<int32_t>(Near(c, 0, 1)), Level(c, 0), Level(c, 1),
                                  Level(c, 2), static_cast<int32_t>(c.b));
     },
     true},
    {"GetOpenDetectionNew",
     [](const CallArgs& c) {
       // Five outputs, the widest getter in this table: the pointers are numbered 0 to 4 of 5 and
       // each has its own slot.
       return GetOpenDetectionNew(PtrOf(c, 0, 5, Out32(0)), PtrOf(c, 1, 5, Out32(1)),
                                  PtrOf(c, 2, 5, Out32(2)), PtrOf(c, 3, 5, Out32(3)),
                                  PtrOf(c, 4, 5, Out32(4)));
     },
     false},
    {"SetOpenDetection",
     [](const CallArgs& c) {
       // The shorter form takes two levels and no final value from `b`; the switch comes from the
       // same bounds as in SetOpenDetectionNew.
       return SetOpenDetection(static_cast<int32_t>(Near(c, 0, 1)), Level(c, 0), Level(c, 1));
     },
     true},
    {"GetOpenDetection",
     [](const CallArgs& c) {
       // Three outputs, matching the switch and the two levels that SetOpenDetection takes.
       return GetOpenDetection(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                               PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    // Pre-current, resistance and gear current.
    {"SetPreCurrent",
     [](const CallArgs& c) { return SetPreCurrent(Level(c, 0), Level(c, 1), Level(c, 2)); }, false},
    {"GetPreCurrent",
     [](const CallArgs& c) {
       // One slot for each of the three levels that SetPreCurrent takes.
       return GetPreCurrent(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetResistance",
     [](const CallArgs& c) { return SetResistance(Level(c, 0), Level(c, 1), Level(c, 2)); }, false},
    {"GetResistance",
     [](const CallArgs& c) {
       // Same shape as GetPreCurrent and the same slots, so a later getter overwrites what an
       // earlier one left there.
       return GetResistance(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGearCurrent", [](const CallArgs& c) { return SetGearCurrent(Near(c, 0, 15)); }, false},
    {"GetGearCurrent", [](const CallArgs& c) { return GetGearCurrent(Ptr(c, Out32(0))); }, false},
    // 9937 colour correction.
    {"ZQ9937TransCccoef", [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kLinear); },
     false},
    {"ZQ9937TransDataReverse",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kLinearReverse); }, false},
    {"ZQ9937TransDataV2", [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kGeometric); },
     false},
    {"ZQ9937TransData",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kGeometricSet); }, false},
    {"ZQ9937TransCccoefReverse",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kReverse); }, false},
    {"ZQ9937TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9937(c, Trans9937::kReverseV2); }, false},
    {"ZQ9937GetCCPara", CallGetCCPara9004<ZQ9937GetCCPara>, false},
    {"ZQ9937SetCCPara", CallSetCCPara9004<ZQ9937SetCCPara>, false},
    {"SetMPad",
     [](const CallArgs& c) {
       // The table holds no getter row to go with this setter.
       return SetMPad(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                      static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    // Colour order, hub order and columns per chip.
    {"SetRGBSeq9929", [](const CallArgs& c) { return SetRGBSeq9929(Near(c, 0, 5)); }, false},
    {"GetRGBSeq9929", [](const CallArgs& c) { return GetRGBSeq9929(Ptr(c, Out32(0))); }, false},
    {"SetHubSeqRG",
     [](const CallArgs& c) { return SetHubSeqRG(Near(c, 0, 5), c.Raw() ? c.b : c.b % 7); }, false},
    {"SetColsPerChip",
     [](const CallArgs& c) { return SetColsPerChip(c.Raw() ? c.a : 15 + c.a % 5); }, false},
    {"GetColsPerChip", [](const CallArgs& c) { return GetColsPerChip(Ptr(c, Out32(0))); }, false},
    {"SetPreSet9929", [](const CallArgs& c) { return SetPreSet9929(c.b, Near(c, 0, 6)); }, false},
    {"GetPreSet9929", [](const CallArgs& c) { return GetPreSet9929(Ptr(c, Out32(0))); }, false},
    {"GetPreSetList9929",
     [](const CallArgs& c) {
       // `out` holds 16-bit words, so the number of bytes is twice its size; the export below
       // takes the buffer as characters.
       const uint32_t bytes = static_cast<uint32_t>(g_session.out.size() * 2);
       // The remainder by `bytes + 1` gives every length from 0 to the full buffer, both ends
       // included, and nothing beyond: with 2000 bytes, an `a` of 2000 asks for all of them and
       // 2001 wraps to 0. It applies to raw calls too, so the stated length can't exceed the
       // buffer.
       return GetPreSetList9929(PtrOf(c, 0, 2, reinterpret_cast<char*>(g_session.out.data())),
                                c.a % (bytes + 1), PtrOf(c, 1, 2, Out32(0)));
     },
     false},
    {"GetFlashIndex",
     [](const CallArgs& c) {
       // Two outputs for an index that its setter takes as one value.
       return GetFlashIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetFlashIndex", [](const CallArgs& c) { return SetFlashIndex(Near(c, 0, 24)); }, false},
    {"GetLeakageIndex",
     [](const CallArgs& c) {
       // Same layout as GetFlashIndex; the setter's bounds, 0 and 24, are the same as well.
       return GetLeakageIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetLeakageIndex", [](const CallArgs& c) { return SetLeakageIndex(Near(c, 0, 24)); }, false},
    {"GetGrayIndex",
     [](const CallArgs& c) {
       // Same layout again, but SetGrayIndex draws its value around 0 to 4 instead of 0 to 24.
       return GetGrayIndex(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetGrayIndex", [](const CallArgs& c) { return SetGrayIndex(Near(c, 0, 4)); }, false},
    {"SetScanTxtPath", [](const CallArgs& c) { return SetScanTxtPath(FilePath(c)); }, false},
    {"SetTestData", [](const CallArgs& c) { return SetTestData(FilePath(c)); }, false},
    {"SetTempFilePath", [](const CallArgs& c) { return SetTempFilePath(FolderPath(c)); }, false},
    // A refused value on chips 33 and 36 still counts as a change.
    {"Set3DPara", [](const CallArgs& c) { return Set3DPara(Value3D(c)); }, true},
    {"Get3DPara",
     [](const CallArgs& c) {
       // Gives back two values, although the setter takes a single one from Value3D.
       return Get3DPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetSunPara", [](const CallArgs& c) { return SetSunPara(c.b % 3, Clock(c)); }, false},
    {"GetSunPara",
     [](const CallArgs& c) {
       // The outputs differ in type: a 32-bit value in slot 0 and a double in slot 1. Swapping the
       // slot helpers would not match the export's parameters.
       return GetSunPara(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, OutDouble(1)));
     },
     false},
    // The exports that hand 990X chips to their twins.
    {"SetOutCon", [](const CallArgs& c) { return SetOutCon(c.a & 3u, c.b & 3u); }, false},
    {"GetOutCon",
     [](const CallArgs& c) {
       // Reads the pair that SetOutCon sets, each masked there to 0 to 3.
       return GetOutCon(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetEFUSE",
     [](const CallArgs& c) {
       // Two levels made unsigned, so negative ones become large values rather than being refused
       // as negative.
       return SetEFUSE(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)));
     },
     false},
    {"GetEFUSE",
     [](const CallArgs& c) { return GetEFUSE(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1))); },
     false},
    {"Set9646Para", [](const CallArgs& c) { return Set9646Para(c.a & 1u, c.b); }, false},
    {"Get9646Para",
     [](const CallArgs& c) {
       // Two outputs for the setter's pair, of which the first is a single bit of `a` and the
       // second is the whole of `b`.
       return Get9646Para(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetSendMode", [](const CallArgs& c) { return SetSendMode(Near(c, 0, 1)); }, false},
    {"GetSendMode", [](const CallArgs& c) { return GetSendMode(Ptr(c, Out32(0))); }, false},
    {"SetCommonCurrent",
     [](const CallArgs& c) { return SetCommonCurrent(c.b % 3, Near(c, 0, 15)); }, false},
    {"GetCommonCurrent",
     [](const CallArgs& c) {
       // The setter picks one of 0 to 2 by `b % 3`; this getter takes no selector and has two
       // outputs.
       return GetCommonCurrent(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"GetSimpleDriveParamBufLen6619",
     [](const CallArgs& c) { return GetSimpleDriveParamBufLen6619(Ptr(c, Out32(0)), c.b); }, false},
    {"GetSimpleDriveParamToBuf6619",
     [](const CallArgs& c) {
       // Writes to `g_session.out`, which the hand-back calls also use, so it overwrites what they
       // left there. The second argument is reduced to 0 to 2, so a `b` of 5 gives 2; the length
       // query above passes `b` whole.
       return GetSimpleDriveParamToBuf6619(Ptr(c, g_session.out.data()), c.b % 3);
     },
     false},
    {"SetPowerOnDelay", [](const CallArgs& c) { return SetPowerOnDelay(Near(c, 0, 4), c.b % 10); },
     false},
    {"GetPowerOnDelay",
     [](const CallArgs& c) {
       // Two outputs for the two settings of SetPowerOnDelay, the second of which is `b % 10`, so
       // 0 to 9.
       return GetPowerOnDelay(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetPowerOnTime",
     [](const CallArgs& c) {
       // Because a refused call can leave the first time stored, the values in force after a
       // failure may be a mix of old and new.
       return SetPowerOnTime(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                             static_cast<uint32_t>(Level(c, 2)));
     },
     true},  // chip 14 stores a raised first time and answers 7
    {"GetPowerOnTime",
     [](const CallArgs& c) {
       // Reads the three times in the setter's order, which also shows a first time kept by a
       // refused call.
       return GetPowerOnTime(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetPowerOnCycle",
     [](const CallArgs& c) { return SetPowerOnCycle(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetPowerOnCycle", [](const CallArgs& c) { return GetPowerOnCycle(Ptr(c, Out32(0))); }, false},
    {"GetDryJoint",
     [](const CallArgs& c) {
       // Two outputs and no selector, while SetDryJoint picks one of 0 to 2 by `b % 3` and sets
       // one value.
       return GetDryJoint(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetDryJoint", [](const CallArgs& c) { return SetDryJoint(c.b % 3, Near(c, 0, 6)); }, false},
    {"GetDryJointNum", [](const CallArgs& c) { return GetDryJointNum(Ptr(c, Out32(0))); }, false},
    {"SetDryJointNum",
     [](const CallArgs& c) { return SetDryJointNum(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"Set9001HBitMode", [](const CallArgs& c) { return Set9001HBitMode(Near(c, 0, 1)); }, false},
    {"Get9001HBitMode", [](const CallArgs& c) { return Get9001HBitMode(Ptr(c, Out32(0))); }, false},
    {"SetCutVol", [](const CallArgs& c) { return SetCutVol(c.b % 3, Near(c, 0, 15)); }, false},
    {"GetCutVol",
     [](const CallArgs& c) {
       // Same shape as GetDryJoint: the setter selects by `b % 3`, the getter has two outputs.
       return GetCutVol(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
};

}  // namespace

// The array converts to a span that carries its length, so a new row needs no count updated.
// `kRows` has static storage, so the span stays valid after the return; Calls() copies the rows
// from it once, on its first call.
std::span<const ExportCall> Rows6619() { return kRows; }

}  // namespace api_fuzz
