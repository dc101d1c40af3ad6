// The call table's rows of column settings, the 990X generation, colour correction, row
// sections, the gamma tables, the calibration tools and the range query.
#include <cstdint>
#include <span>
#include <vector>

#include "args.h"
#include "call_table.h"
#include "calls.h"
#include "ledparam.h"

namespace api_fuzz {
namespace {

// Each row ties an export's name to a capture-free function that builds the arguments from one
// CallArgs and returns the export's status as a 32-bit word. Setters draw their values from the
// input through Level, Near, Clock or its words a and b. Most getters write to the session's
// shared output words, so a later getter overwrites what an earlier one left there. Calls that
// need their own buffers, files or paths go through the Call... helpers instead, and rows for two
// spellings of one export pass the same arguments. The rows leave this unit through ToolRows
// alone.
const ExportCall kRows[] = {
    // Column settings, data phase and the 990X generation.
    {"GetDataPhase",
     [](const CallArgs& c) {
       // PtrOf takes the position of the pointer among the call's pointers and then how many there
       // are, here 0 to 2 of 3. Both numbers have to follow the signature: a fourth output would
       // turn every 3 into a 4. Each output has a word of its own, so that no result overwrites
       // another within the call.
       return GetDataPhase(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                           PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetShut",
     [](const CallArgs& c) {
       // The second argument of Level numbers the value wanted, so the three parameters ask for
       // values 0, 1 and 2 instead of repeating one. The casts make the conversion to the export's
       // unsigned parameters explicit.
       return SetShut(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                      static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetShut",
     [](const CallArgs& c) {
       return GetShut(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetMCup",
     [](const CallArgs& c) {
       return SetMCup(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                      static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetMCup",
     [](const CallArgs& c) {
       return GetMCup(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetSelVds",
     [](const CallArgs& c) {
       return SetSelVds(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                        static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetSelVds",
     [](const CallArgs& c) {
       // These are the same three output words that the other three-value getters use. A result
       // has to be read before the next getter runs.
       return GetSelVds(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                        PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetBlSel",
     [](const CallArgs& c) {
       return SetBlSel(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                       static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetBlSel",
     [](const CallArgs& c) {
       return GetBlSel(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                       PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetIges",
     [](const CallArgs& c) {
       return SetIges(static_cast<uint32_t>(Level(c, 0)), static_cast<uint32_t>(Level(c, 1)),
                      static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetIges",
     [](const CallArgs& c) {
       return GetIges(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)), PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetLowPower", [](const CallArgs& c) { return SetLowPower(Near(c, 0, 1)); }, false},
    {"GetLowPower", [](const CallArgs& c) { return GetLowPower(Ptr(c, Out32(0))); }, false},
    {"SetErrorBegin9929", [](const CallArgs& c) { return SetErrorBegin9929(Level(c, 0)); }, false},
    {"GetErrorBegin9929", [](const CallArgs& c) { return GetErrorBegin9929(Ptr(c, Out32(0))); },
     false},
    {"SetLowFirstLine",
     [](const CallArgs& c) { return SetLowFirstLine(Level(c, 0), Level(c, 1), Level(c, 2)); },
     false},
    {"GetLowFirstLine",
     [](const CallArgs& c) {
       return GetLowFirstLine(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                              PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"GetGenParamToBuf990X",
     [](const CallArgs& c) {
       // The image goes into the session's long-lived output buffer, not one made for this call,
       // and Length(c) is the size the export is told. The size is chosen apart from the pointer,
       // so the two need not agree.
       return GetGenParamToBuf990X(Ptr(c, g_session.out.data()), Length(c));
     },
     false},
    {"GetGenParamBufLen990X",
     [](const CallArgs& c) {
       // The selector is reduced in every mode, without the Raw() choice that other rows make, so
       // it stays within 0 to 7: a = 13 gives 5. The second output starts at word 4, which leaves
       // words 1 to 3 between the two results.
       return GetGenParamBufLen990X(c.a % 8, PtrOf(c, 0, 2, Out32(0)), PtrOf(c, 1, 2, Out32(4)));
     },
     false},
    {"GetSimpleDriveParamBufLen900x",
     [](const CallArgs& c) { return GetSimpleDriveParamBufLen900x(Ptr(c, Out32(0)), c.b); }, false},
    {"GetSimpleDriveParamToBuf900x",
     [](const CallArgs& c) {
       // A raw input passes b whole, so that values outside the usual choices reach the export
       // too. Otherwise only the remainder by 3 goes in: b = 7 gives 1.
       return GetSimpleDriveParamToBuf900x(Ptr(c, g_session.out.data()), c.Raw() ? c.b : c.b % 3);
     },
     false},
    {"Get16to16VersionList",
     [](const CallArgs& c) { return Get16to16VersionList(Ptr(c, OutDouble(0)), Out32(8)); }, false},
    {"Get16to16Version", [](const CallArgs& c) { return Get16to16Version(Ptr(c, Out32(0))); },
     false},
    {"Set16to16Version",
     [](const CallArgs& c) { return Set16to16Version(c.Raw() ? c.a : c.a % 34); }, false},
    {"ZQ9004GetCCPara", CallGetCCPara9004<ZQ9004GetCCPara>, false},
    {"Zq9004GetCCPara", CallGetCCPara9004<Zq9004GetCCPara>, false},
    {"ZQ9004SetCCPara", CallSetCCPara9004<ZQ9004SetCCPara>, false},
    {"Zq9004SetCCPara", CallSetCCPara9004<Zq9004SetCCPara>, false},
    {"ZQ9004TransDataV2",
     [](const CallArgs& c) { return CallTrans9004(c, ZQ9004TransDataV2, nullptr); }, false},
    {"Zq9004TransDataV2",
     [](const CallArgs& c) { return CallTrans9004(c, Zq9004TransDataV2, nullptr); }, false},
    {"ZQ9004TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9004(c, nullptr, ZQ9004TransCccoefReverseV2); },
     false},
    {"Zq9004TransCccoefReverseV2",
     [](const CallArgs& c) { return CallTrans9004(c, nullptr, Zq9004TransCccoefReverseV2); },
     false},
    {"GetShiftClockList990X", CallShiftClockList990X, false},
    {"SetShiftClock990X", [](const CallArgs& c) { return SetShiftClock990X(Clock(c)); }, false},
    {"CreateGammaTable990X", CallCreateGammaTable990X, false},
    {"SetOEHiLevel", [](const CallArgs& c) { return SetOEHiLevel(Near(c, 3, 31)); }, false},
    {"GetOEHiLevel", [](const CallArgs& c) { return GetOEHiLevel(Ptr(c, Out32(0))); }, false},
    {"SetOELoLevel", [](const CallArgs& c) { return SetOELoLevel(Near(c, 3, 31)); }, false},
    {"GetOELoLevel", [](const CallArgs& c) { return GetOELoLevel(Ptr(c, Out32(0))); }, false},
    {"SetMinPulse", [](const CallArgs& c) { return SetMinPulse(Level(c, 0)); }, false},
    {"GetMinPulse", [](const CallArgs& c) { return GetMinPulse(Ptr(c, Out32(0))); }, false},
    {"SetDeltaK", [](const CallArgs& c) { return SetDeltaK(Clock(c) * 40.0); }, false},
    {"GetDeltaK", [](const CallArgs& c) { return GetDeltaK(Ptr(c, OutDouble(0))); }, false},
    {"SetDecodeMode",
     [](const CallArgs& c) { return SetDecodeMode(static_cast<int32_t>(Near(c, 0, 2))); }, false},
    {"GetDecodeMode", [](const CallArgs& c) { return GetDecodeMode(Ptr(c, Out32(0))); }, false},
    {"SetLevelEnable",
     [](const CallArgs& c) { return SetLevelEnable(static_cast<int32_t>(Near(c, 0, 1))); }, false},
    {"GetLevelEnable", [](const CallArgs& c) { return GetLevelEnable(Ptr(c, Out32(0))); }, false},
    {"SetRowBankingMode",
     [](const CallArgs& c) {
       return SetRowBankingMode(static_cast<uint32_t>(Level(c, 0)),
                                static_cast<uint32_t>(Level(c, 1)),
                                static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowBankingMode",
     [](const CallArgs& c) {
       return GetRowBankingMode(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowPullVoltage",
     [](const CallArgs& c) {
       return SetRowPullVoltage(static_cast<uint32_t>(Level(c, 0)),
                                static_cast<uint32_t>(Level(c, 1)),
                                static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowPullVoltage",
     [](const CallArgs& c) {
       return GetRowPullVoltage(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowBankVoltage",
     [](const CallArgs& c) {
       return SetRowBankVoltage(static_cast<uint32_t>(Level(c, 0)),
                                static_cast<uint32_t>(Level(c, 1)),
                                static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowBankVoltage",
     [](const CallArgs& c) {
       return GetRowBankVoltage(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetRowPullVoltageCut",
     [](const CallArgs& c) {
       return SetRowPullVoltageCut(static_cast<uint32_t>(Level(c, 0)),
                                   static_cast<uint32_t>(Level(c, 1)),
                                   static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"GetRowPullVoltageCut",
     [](const CallArgs& c) {
       return GetRowPullVoltageCut(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                                   PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetLineDecoderPara",
     [](const CallArgs& c) {
       // The first three parameters are levels 0 to 2, while the fourth takes b whole, with no
       // reduction in either mode. Only the second parameter is cast to unsigned here, unlike the
       // setters above that cast all three.
       return SetLineDecoderPara(Level(c, 0), static_cast<uint32_t>(Level(c, 1)), Level(c, 2), c.b);
     },
     false},
    {"GetLineDecoderPara",
     [](const CallArgs& c) {
       // With four outputs the count given to PtrOf is 4 throughout, and the fourth result takes
       // word 3, which the three-value getters leave alone.
       return GetLineDecoderPara(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                                 PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetStartColor",
     [](const CallArgs& c) {
       // One word feeds several parameters through shifts, and each shift keeps all the higher
       // bits. With a = 0x00090300, a >> 8 is 0x903 = 2307, whose remainder by 5 is 2, and a >> 16
       // is 9, whose remainder by 7 is 2, so the last parameter is 2 - 2 = 0. That remainder
       // becomes signed before 2 is taken off, so the last parameter runs from -2 to 4 and can be
       // negative.
       return SetStartColor(Near(c, 0, 3), static_cast<uint32_t>(c.b % 5), (c.a >> 8) % 5,
                            static_cast<int32_t>((c.a >> 16) % 7) - 2);
     },
     false},
    {"GetStartColor",
     [](const CallArgs& c) {
       return GetStartColor(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                            PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetStartScan",
     [](const CallArgs& c) {
       // The scan value comes first and uses Near with 0 and 128, so the level numbers trail the
       // parameter positions by one: parameter 1 takes level 0.
       return SetStartScan(static_cast<int32_t>(Near(c, 0, 128)), Level(c, 0), Level(c, 1),
                           Level(c, 2));
     },
     false},
    {"GetStartScan",
     [](const CallArgs& c) {
       return GetStartScan(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                           PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    // Row-section settings.
    {"Set9936BSVBL",
     [](const CallArgs& c) {
       // The leading value uses Near with 0 and 1. The three levels after it still count from 0,
       // so they do not match the parameter positions.
       return Set9936BSVBL(Near(c, 0, 1), static_cast<uint32_t>(Level(c, 0)),
                           static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)));
     },
     false},
    {"Get9936BSVBL",
     [](const CallArgs& c) {
       return Get9936BSVBL(PtrOf(c, 0, 4, Out32(0)), PtrOf(c, 1, 4, Out32(1)),
                           PtrOf(c, 2, 4, Out32(2)), PtrOf(c, 3, 4, Out32(3)));
     },
     false},
    {"SetRowOEPara",
     [](const CallArgs& c) { return SetRowOEPara(c.b % 3, Near(c, 0, 15), c.a >> 16); }, false},
    {"GetRowOEPara",
     [](const CallArgs& c) {
       return GetRowOEPara(PtrOf(c, 0, 3, Out32(0)), PtrOf(c, 1, 3, Out32(1)),
                           PtrOf(c, 2, 3, Out32(2)));
     },
     false},
    {"SetIPCamPara",
     [](const CallArgs& c) {
       // Outside raw mode the value is held to 0 to 8, one of nine choices. A raw input sends the
       // whole word.
       const uint32_t enable = c.Raw() ? c.a : c.a % 9;
       // The count is the remainder of b by 6 unless the input is raw, when b goes in unchanged.
       const uint32_t count = c.Raw() ? c.b : c.b % 6;
       // Both input words are used twice, so some parameters move together. With a = 260 and b =
       // 13 outside raw mode, enable is 260 % 9 = 8 and the sixth parameter 260 >> 8 = 1, while
       // the fifth is 13 and the count 13 % 6 = 1. Changing how one of them is derived does not
       // free it from its partner.
       return SetIPCamPara(enable, static_cast<uint32_t>(Level(c, 0)),
                           static_cast<uint32_t>(Level(c, 1)), static_cast<uint32_t>(Level(c, 2)),
                           c.b, c.a >> 8, count);
     },
     false},
    {"GetIPCamPara",
     [](const CallArgs& c) {
       // Seven outputs fill words 0 to 6, in the order of the parameters.
       return GetIPCamPara(PtrOf(c, 0, 7, Out32(0)), PtrOf(c, 1, 7, Out32(1)),
                           PtrOf(c, 2, 7, Out32(2)), PtrOf(c, 3, 7, Out32(3)),
                           PtrOf(c, 4, 7, Out32(4)), PtrOf(c, 5, 7, Out32(5)),
                           PtrOf(c, 6, 7, Out32(6)));
     },
     false},
    // The gamma table, into a table of exactly the documented size.
    {"CreateGammaTable6619", CallCreateGammaTable, false},
    {"GetCustomGamma", CallCustomGamma, false},
    {"ZQ9904MultiCccoef",
     [](const CallArgs& c) {
       // The paths are numbered across inputs and output together, so the output is 2 here and 1
       // in the calls with a single input. C++ does not fix the order in which arguments are
       // evaluated, so the path helpers must not rely on being called from left to right.
       // CaliStatus turns the tool's signed result into the unsigned status that a row returns.
       return CaliStatus(ZQ9904MultiCccoef(CaliInput(c, 0), CaliInput(c, 1), CaliOutput(c, 2)));
     },
     false},
    {"Zq9904multiccCoef",
     [](const CallArgs& c) {
       return CaliStatus(Zq9904multiccCoef(CaliInput(c, 0), CaliInput(c, 1), CaliOutput(c, 2)));
     },
     false},
    {"ZQ9904Uv3toCccoefV2",
     [](const CallArgs& c) {
       // Level 0 is passed as a plain number beside the two paths, and it does not affect which
       // files are picked.
       return CaliStatus(ZQ9904Uv3toCccoefV2(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0)));
     },
     false},
    {"Zq9904uv3tocccoefV2",
     [](const CallArgs& c) {
       return CaliStatus(Zq9904uv3tocccoefV2(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0)));
     },
     false},
    {"ZQ9904ScalerRgb",
     [](const CallArgs& c) {
       // Dividing by 16.0 and 256.0 keeps the fraction: a level of 24 gives 1.5, and so does 384
       // in the later parameter. The -1.5 and 7.0 are the same for every input, so only the other
       // values vary between calls.
       return CaliStatus(ZQ9904ScalerRgb(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0), Clock(c),
                                         Level(c, 1) / 16.0, -1.5, Level(c, 2) / 256.0, 7.0));
     },
     false},
    {"Zq9904scaler_rgb",
     [](const CallArgs& c) {
       // The arguments repeat those of the row above, so one input exercises both spellings with
       // the same values. A change to one row belongs in the other as well.
       return CaliStatus(Zq9904scaler_rgb(CaliInput(c, 0), CaliOutput(c, 1), Level(c, 0), Clock(c),
                                          Level(c, 1) / 16.0, -1.5, Level(c, 2) / 256.0, 7.0));
     },
     false},
    {"ZQ9904ReadCCFile2Short",
     [](const CallArgs& c) { return CallReadCCFile2Short(c, ZQ9904ReadCCFile2Short); }, false},
    {"Zq9904ReadCCFile2Short",
     [](const CallArgs& c) { return CallReadCCFile2Short(c, Zq9904ReadCCFile2Short); }, false},
    {"ZQ9904Vu3toCali", [](const CallArgs& c) { return CallVu3toCali(c, ZQ9904Vu3toCali); }, false},
    {"Zq9904Vu3toCali", [](const CallArgs& c) { return CallVu3toCali(c, Zq9904Vu3toCali); }, false},
    {"ZQ9904CalitoData", [](const CallArgs& c) { return CallCalitoData(c, 1, true); }, false},
    {"Zq9904CalitoData", [](const CallArgs& c) { return CallCalitoData(c, 1, false); }, false},
    {"ZQ9904CalitoData_v2", [](const CallArgs& c) { return CallCalitoData(c, 2, true); }, false},
    {"Zq9904CalitoData_v2", [](const CallArgs& c) { return CallCalitoData(c, 2, false); }, false},
    {"ZQ9904CalitoData_v3", [](const CallArgs& c) { return CallCalitoData(c, 3, true); }, false},
    {"Zq9904CalitoData_v3", [](const CallArgs& c) { return CallCalitoData(c, 3, false); }, false},
    {"ZQ9904CalitoData_v4", [](const CallArgs& c) { return CallCalitoData(c, 4, true); }, false},
    {"Zq9904CalitoData_v4", [](const CallArgs& c) { return CallCalitoData(c, 4, false); }, false},
    {"ZQ9904CalitoData_v5", [](const CallArgs& c) { return CallCalitoData(c, 5, true); }, false},
    {"Zq9904CalitoData_v5", [](const CallArgs& c) { return CallCalitoData(c, 5, false); }, false},
    {"Zq9904getportcalibyblk", CallGetPortCali, false},
    {"Zq9904calidatatrans", CallCaliDataTrans, false},
    // The range query, into two arrays of exactly 43 entries.
    {"GetRange",
     [](const CallArgs& c) {
       // Two separate heap blocks of 43 zeroed entries are made for each call. With no spare room
       // behind either one, a memory checker can see a write to entry 43, which a larger shared
       // buffer would hide.
       std::vector<uint32_t> mins(43), maxs(43);
       // The vectors live until the lambda returns, so both pointers hold for the whole call. Only
       // the status leaves; the ranges themselves are dropped.
       return GetRange(PtrOf(c, 0, 2, mins.data()), PtrOf(c, 1, 2, maxs.data()));
     },
     false},
};

}  // namespace

// The array has static storage, so the span stays valid after the return, and its length comes
// from the array type. A new row therefore needs no count to be updated.
std::span<const ExportCall> ToolRows() { return kRows; }

}  // namespace api_fuzz
