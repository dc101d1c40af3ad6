// The call table's first rows: the host session (initialisation, loads, hand-backs, the
// generation, words and registers), the timing and column settings, the 990X family's settings.
#include <cstdint>
#include <span>
#include <vector>

#include "args.h"
#include "call_table.h"
#include "calls.h"
#include "ledparam.h"

namespace api_fuzz {
namespace {

// Maps generic fuzz arguments onto the exports that start, load, read and change a session, then
// onto the timing, column and 990X settings. A lambda typically shapes c.a, c.b or a helper's
// value into the export's parameters and returns the call's result. Where c.Raw() is tested, a raw
// call passes the operand whole, and otherwise it is folded into a small range or a table, as
// iniDLL6619 does with kChips. Several rows write into the one buffer g_session.out, so its
// contents last only until the next such call. Longer sequences are left to named functions such
// as CallLoadInput, and SessionRows exposes the private array.
const ExportCall kRows[] = {
    {"iniDLL6619",
     [](const CallArgs& c) { return iniDLL6619(c.Raw() ? c.a : kChips[c.a % kChipCount]); }, true},
    {"uniniDLL6619", [](const CallArgs& c) { return uniniDLL6619(c.a); }, false},
    {"loadConfigBuffer6619 input", CallLoadInput, true},
    {"loadConfigBuffer6619 hand-back", CallLoadHandBack, true},
    {"getConfigBuffer6619", CallHandBack, false},
    {"GetGenParamBufLen6619",
     [](const CallArgs& c) {
       // The selector is folded to 0 to 7 whether or not c.Raw() holds, so 13 becomes 5 and no
       // larger value gets through this row. Both outputs go through Ptr, which, unlike PtrOf, is
       // not told which of the pointers it is handling. They use slots 0 and 4, not neighbouring
       // ones.
       return GetGenParamBufLen6619(c.a % 8, Ptr(c, Out32(0)), Ptr(c, Out32(4)));
     },
     false},
    {"GetGenParamToBuf6619",
     [](const CallArgs& c) {
       // The destination is the session's shared buffer, which GetParaTable and GetRegTable below
       // also write to. The length passed comes from Length(c), not from the buffer's size here,
       // so a change to the size of g_session.out has to be checked against Length.
       return GetGenParamToBuf6619(Ptr(c, g_session.out.data()), Length(c));
     },
     false},
    {"ReadLine", [](const CallArgs& c) { return ReadLine(Index(c), Ptr(c, Out32(0))); }, false},
    {"WriteLine", [](const CallArgs& c) { return WriteLine(Index(c), c.b); }, false},
    {"GetControlInfor",
     [](const CallArgs& c) {
       // Just the first pointer goes through Ptr. The other three are plain slots, so whatever Ptr
       // does with its pointer affects one argument of this call. GetBitsSubFrameNum does the same
       // with its second pointer, GetMPad with its third.
       return GetControlInfor(Ptr(c, Out32(0)), Out32(1), Out32(2), Out32(3));
     },
     false},
    {"GetBitsSubFrameNum",
     [](const CallArgs& c) { return GetBitsSubFrameNum(Out32(0), Ptr(c, Out32(1)), Out32(2)); },
     false},
    {"GetParaTable", [](const CallArgs& c) { return GetParaTable(Ptr(c, g_session.out.data())); },
     false},
    {"GetMaxShiftLen", [](const CallArgs& c) { return GetMaxShiftLen(Ptr(c, Out32(0))); }, false},
    {"GetRegTable",
     [](const CallArgs& c) {
       // The export writes bytes, while the shared buffer has another element type, hence the
       // cast. Access through a byte pointer is allowed for any object, so the same storage can
       // serve both this row and those that use its own element type.
       return GetRegTable(Ptr(c, reinterpret_cast<uint8_t*>(g_session.out.data())));
     },
     false},
    {"SetRegByName", [](const CallArgs& c) { return SetRegByName(RegName(c), c.b); }, false},
    {"GetRegByName", [](const CallArgs& c) { return GetRegByName(RegName(c), Out32(0)); }, false},
    {"GetFixValue", [](const CallArgs& c) { return GetFixValue(Ptr(c, Out32(0)), OutDouble(1)); },
     false},
    {"Set9930Mode", [](const CallArgs& c) { return Set9930Mode(c.Raw() ? c.a : c.a % 6); }, false},
    {"Get9930Mode", [](const CallArgs& c) { return Get9930Mode(Ptr(c, Out32(0))); }, false},
    {"GetError",
     [](const CallArgs& c) {
       // Folding by 5 gives selectors 0 to 4, so 7 becomes 2, while a raw call passes c.a whole.
       // Of the four outputs, the second is the one that goes through Ptr.
       return GetError(c.Raw() ? c.a : c.a % 5, OutDouble(0), Ptr(c, OutDouble(1)), OutDouble(2),
                       OutDouble(3));
     },
     false},
    {"GetMPad", [](const CallArgs& c) { return GetMPad(Out32(0), Out32(1), Ptr(c, Out32(2))); },
     false},
    {"SetTotalLine", [](const CallArgs& c) { return SetTotalLine(c.Raw() ? c.a : c.a % 600); },
     false},
    {"SetQuomMode",
     [](const CallArgs& c) {
       // The folded mode runs from -1 to 2: c.a of 4 gives -1 and 7 gives 2. Casting before the
       // subtraction keeps the step below zero in signed arithmetic. A raw call casts all of c.a,
       // so its large values become negative.
       return SetQuomMode(c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 4) - 1);
     },
     false},
    {"GetQuomMode", [](const CallArgs& c) { return GetQuomMode(Ptr(c, Out32(0))); }, false},
    {"GetColReleaseTime", [](const CallArgs& c) { return GetColReleaseTime(Ptr(c, Out32(0))); },
     false},
    {"GetRowDownTime", [](const CallArgs& c) { return GetRowDownTime(Ptr(c, Out32(0))); }, false},
    // Timing.
    {"GetSystemClock6619", [](const CallArgs& c) { return GetSystemClock6619(Ptr(c, Out32(0))); },
     false},
    {"SetSystemClock6619", [](const CallArgs& c) { return SetSystemClock6619(Near(c, 1, 255)); },
     false},
    {"GetShiftClock6619", [](const CallArgs& c) { return GetShiftClock6619(Ptr(c, OutDouble(0))); },
     false},
    {"GetShiftClockList6619", CallShiftClockList, false},
    {"SetShiftClock6619", [](const CallArgs& c) { return SetShiftClock6619(Clock(c)); }, false},
    {"GetClockPhase6619", [](const CallArgs& c) { return GetClockPhase6619(Ptr(c, Out32(0))); },
     false},
    {"SetClockPhase6619",
     [](const CallArgs& c) { return SetClockPhase6619(static_cast<int32_t>(Near(c, 0, 63))); },
     false},
    {"GetRefreshRateList6619",
     [](const CallArgs& c) { return CallList(c, GetRefreshRateList6619); }, false},
    {"SetRefreshRate6619", [](const CallArgs& c) { return SetRefreshRate6619(Rate(c, false)); },
     false},
    {"GetHighBitsNumList", [](const CallArgs& c) { return CallList(c, GetHighBitsNumList); },
     false},
    {"SetHighBitsNum", [](const CallArgs& c) { return SetHighBitsNum(Level(c, 0)); }, false},
    {"GetStartRefreshRateList",
     [](const CallArgs& c) { return CallList(c, GetStartRefreshRateList); }, false},
    {"SetStartRefreshRate", [](const CallArgs& c) { return SetStartRefreshRate(Rate(c, true)); },
     false},
    {"GetShiftLen6619", [](const CallArgs& c) { return GetShiftLen6619(Ptr(c, Out32(0))); }, false},
    {"SetShiftLen6619", [](const CallArgs& c) { return SetShiftLen6619(Near(c, 0, 4112)); }, false},
    {"Set16to16Mode",
     [](const CallArgs& c) { return Set16to16Mode(static_cast<int32_t>(Near(c, 0, 2))); }, false},
    {"Get16to16Mode", [](const CallArgs& c) { return Get16to16Mode(Ptr(c, Out32(0))); }, false},
    // Column: the IP version (version byte, then sub-version and re-apply mark when `a` asks),
    // gamma bits, little-error mode and the exports that hand over to the 990X family.
    {"SetIPVersion",
     [](const CallArgs& c) {
       // Starts from the whole operand, which is what a raw call passes on. Otherwise it is
       // rebuilt below from separate fields of c.a. For example, 0x10305 gives the byte 0x05, then
       // 0x105 because bit 8 is set and bits 9 to 15 hold 1, then 0x8105 because bit 16 is set.
       uint32_t v = c.a;
       // The rebuilt value fits in 16 bits, so anything above bit 15 reaches the export through a
       // raw call alone.
       if (!c.Raw()) {
         // Drops all but the version byte. The fields added next must read from c.a, not from v,
         // as their bits are gone from v by now.
         v = c.a & 0xFFu;
         // Bit 8 decides whether there is a sub-version at all; when it is clear, bits 9 to 15 are
         // ignored. The mask of seven bits keeps the shifted value within bits 8 to 14, clear of
         // the mark in bit 15.
         if ((c.a & 0x100u) != 0) v |= ((c.a >> 9) & 0x7Fu) << 8;
         // Bit 16 sets the mark independently of bit 8, so a mark can come with or without a
         // sub-version: 0x10005 gives 0x8005.
         if ((c.a & 0x10000u) != 0) v |= 0x8000u;
       }
       // The export takes the value and also a pointer, for which the first 32-bit slot is used.
       return SetIPVersion(v, Ptr(c, Out32(0)));
     },
     false},
    {"GetIPVersion", [](const CallArgs& c) { return GetIPVersion(Ptr(c, Out32(0))); }, false},
    {"SetGammaBits",
     [](const CallArgs& c) { return SetGammaBits(static_cast<int32_t>(Near(c, 16, 29))); }, false},
    {"GetGammaBits", [](const CallArgs& c) { return GetGammaBits(Ptr(c, Out32(0))); }, false},
    {"SetLittleErrorMode", [](const CallArgs& c) { return SetLittleErrorMode(Near(c, 0, 1)); },
     false},
    {"GetLittleErrorMode", [](const CallArgs& c) { return GetLittleErrorMode(Ptr(c, Out32(0))); },
     false},
    {"SetDoubleClk",
     [](const CallArgs& c) { return SetDoubleClk(static_cast<uint32_t>(Level(c, 0))); }, false},
    {"GetDoubleClk", [](const CallArgs& c) { return GetDoubleClk(Ptr(c, Out32(0))); }, false},
    {"SetCorrection", [](const CallArgs& c) { return SetCorrection(Near(c, 0, 1)); }, false},
    {"GetCorrection", [](const CallArgs& c) { return GetCorrection(Ptr(c, Out32(0))); }, false},
    {"SetICNumPerLine", [](const CallArgs& c) { return SetICNumPerLine(Near(c, 1, 255)); }, false},
    {"GetICNumPerLine", [](const CallArgs& c) { return GetICNumPerLine(Ptr(c, Out32(0))); }, false},
    // The 990X family.
    {"iniDLL990X", CallIniDLL990X, false},
    {"uniniDLL990X", [](const CallArgs& c) { return uniniDLL990X(c.a); }, false},
    {"loadConfigBuffe990X", CallLoad990X, false},
    {"getConfigBuffer990X", CallHandBack990X, false},
    {"WriteLine990X", [](const CallArgs& c) { return WriteLine990X(Index990X(c), c.b); }, false},
    {"ReadLine990X", [](const CallArgs& c) { return ReadLine990X(Index990X(c), Ptr(c, Out32(0))); },
     false},
    {"SetCurrent990X",
     [](const CallArgs& c) { return SetCurrent990X(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetCurrent990X",
     [](const CallArgs& c) {
       // Places 0 to 2 of three pointers, with a slot each, in the order in which SetCurrent990X
       // passes its levels.
       return GetCurrent990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                             PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetCurrentMA990X",
     [](const CallArgs& c) {
       // The same three places as GetCurrent990X, but this export reports doubles, so the slots
       // have to come from OutDouble.
       return GetCurrentMA990X(PtrOf(c, 0, 3, OutDouble(0)), PtrOf(c, 1, 3, OutDouble(1)),
                               PtrOf(c, 2, 3, OutDouble(2)));
     },
     false},
    {"SetPreCurrent990X",
     [](const CallArgs& c) { return SetPreCurrent990X(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetPreCurrent990X",
     [](const CallArgs& c) {
       // Follows the argument order of SetPreCurrent990X, one slot to each level.
       return GetPreCurrent990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetGearCurrent990X", [](const CallArgs& c) { return SetGearCurrent990X(Near(c, 0, 15)); },
     false},
    {"GetGearCurrent990X", [](const CallArgs& c) { return GetGearCurrent990X(Ptr(c, Out32(0))); },
     false},
    {"SetCutVol990X", [](const CallArgs& c) { return SetCutVol990X(Level(c, 0), Level(c, 1)); },
     false},
    {"GetCutVol990X",
     [](const CallArgs& c) {
       // Two outputs for the two levels of SetCutVol990X, so the count is 2.
       return GetCutVol990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetEFUSE900x", [](const CallArgs& c) { return SetEFUSE900x(Level(c, 0), Level(c, 1)); },
     false},
    {"GetEFUSE900x",
     [](const CallArgs& c) {
       // The count is 2 here as well, one output for each level set.
       return GetEFUSE900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetCommonCurrent900x",
     [](const CallArgs& c) {
       // The first parameter is unsigned and the second is not, so just one level is cast. A first
       // level of -1 would arrive as 4294967295, while a second one keeps its sign.
       return SetCommonCurrent900x(static_cast<uint32_t>(Level(c, 0)), Level(c, 1));
     },
     false},
    {"GetCommonCurrent900x",
     [](const CallArgs& c) {
       // Both outputs use plain 32-bit slots, although the setter casts one of its two values.
       return GetCommonCurrent900x(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetResistance900x",
     [](const CallArgs& c) {
       // All three parameters are unsigned, so each level is cast, and a negative one would become
       // a very large number.
       return SetResistance900x(static_cast<uint32_t>(Level(c, 0)),
                                static_cast<uint32_t>(Level(c, 1)),
                                static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetResistance900x",
     [](const CallArgs& c) {
       // One output for each of the three values that SetResistance900x passes.
       return GetResistance900x(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"Set9904New", [](const CallArgs& c) { return Set9904New(Near(c, 0, 1)); }, false},
    {"Get9904New", [](const CallArgs& c) { return Get9904New(Ptr(c, Out32(0))); }, false},
    {"GetSelVds990X",
     [](const CallArgs& c) {
       // Unlike the setter below, which picks a target with its first argument, this call has
       // three outputs and no selector.
       return GetSelVds990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                            PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetSelVds990X",
     [](const CallArgs& c) {
       // The two values come from different operands, so they can vary separately. Shifting c.a
       // right by 16 keeps its upper half: 0x00030007 gives 3, and anything below 65536 gives 0.
       return SetSelVds990X(static_cast<int32_t>(Near(c, 1, 3)), c.b, c.a >> 16);
     },
     false},
    {"GetMPad990X",
     [](const CallArgs& c) {
       // All three pointers go through PtrOf here, whereas GetMPad in the rows above passes two of
       // its three slots directly.
       return GetMPad990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                          PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetMPad990X",
     [](const CallArgs& c) {
       // The three levels are cast for unsigned parameters and use separate indexes, so they need
       // not be equal.
       return SetMPad990X(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                          static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"SetControlCardID990X",
     [](const CallArgs& c) { return SetControlCardID990X(Near(c, 0, 255)); }, false},
    {"GetControlCardID990X",
     [](const CallArgs& c) { return GetControlCardID990X(Ptr(c, Out32(0))); }, false},
    {"SetRGBSeq990X", [](const CallArgs& c) { return SetRGBSeq990X(Near(c, 0, 5)); }, false},
    {"GetRGBSeq990X", [](const CallArgs& c) { return GetRGBSeq990X(Ptr(c, Out32(0))); }, false},
    {"SetLowPower990X", [](const CallArgs& c) { return SetLowPower990X(Near(c, 0, 1)); }, false},
    {"GetLowPower990X", [](const CallArgs& c) { return GetLowPower990X(Ptr(c, Out32(0))); }, false},
    {"SetPrePullValue990X",
     [](const CallArgs& c) {
       // Here it is the third parameter that is unsigned, so the cast is on the last level and the
       // first two keep their sign.
       return SetPrePullValue990X(Level(c, 0), Level(c, 1), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetPrePullValue990X",
     [](const CallArgs& c) {
       // Three outputs in the setter's order, all read as 32-bit slots.
       return GetPrePullValue990X(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                  PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetTempFilePath990X", [](const CallArgs& c) { return SetTempFilePath990X(FolderPath(c)); },
     false},
    {"Set3DPara990X", [](const CallArgs& c) { return Set3DPara990X(Near(c, 0, 65535)); }, false},
    {"Get3DPara990X",
     [](const CallArgs& c) {
       // The getter has two outputs although Set3DPara990X passes a single value, so the count of
       // pointers must follow this signature and not the setter's.
       return Get3DPara990X(PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(1)));
     },
     false},
    {"SetRegByName990X", [](const CallArgs& c) { return SetRegByName990X(Reg15Name(c), c.b); },
     false},
    {"GetRegByName990X", [](const CallArgs& c) { return GetRegByName990X(Reg15Name(c), Out32(0)); },
     false},
    {"SetDutyRation990X", [](const CallArgs& c) { return SetDutyRation990X(Near(c, 0, 254)); },
     false},
    {"GetDutyRation990X", CallDutyRatios, false},
    {"SetCorrection990X", [](const CallArgs& c) { return SetCorrection990X(Near(c, 0, 1)); },
     false},
    {"GetCorrection990X", [](const CallArgs& c) { return GetCorrection990X(Ptr(c, Out32(0))); },
     false},
    {"SetICNumPerLine990X", [](const CallArgs& c) { return SetICNumPerLine990X(Near(c, 1, 255)); },
     false},
    {"GetICNumPerLine990X", [](const CallArgs& c) { return GetICNumPerLine990X(Ptr(c, Out32(0))); },
     false},
    {"GetPCBVersion", [](const CallArgs& c) { return GetPCBVersion(Ptr(c, Out32(0))); }, false},
};

}  // namespace

// Returns a view of the static array without copying it, so the span stays valid while the program
// runs. Each source file has its own kRows in an unnamed namespace, which lets the same name be
// used in both tables without a clash.
std::span<const ExportCall> SessionRows() { return kRows; }

}  // namespace api_fuzz
