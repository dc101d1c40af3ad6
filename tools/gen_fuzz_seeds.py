#!/usr/bin/env python3
"""Writes the seeds of the configuration-load fuzz target (one small synthetic image per chip
family, and for the register chips the same in 32768 bytes, each prefixed with the byte that
selects the chip: its index in the target's chip list)
and of the public-interface fuzz target (the same images and the 990X images, long, behind a
sequence of calls)."""
import os
import struct

import gen_fuzz_seeds_990x

CHIPS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21,
         22, 23, 24, 25, 27, 28, 29, 30, 31, 33, 36, 37, 99]
OLDER = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21, 23}
OUT = os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus", "load_config")
OUT_API = os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus", "public_api")
OUT_SETTERS = os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus", "setters")

# The chip list (kChips, fuzz/public_api/session.h) and the call table (the parts listed in
# fuzz/public_api/call_table.h) of the public-interface target, in their order (rows are appended
# there, so their indices stay).
API_CHIPS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
             23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 99, 128]
CALLS = ["iniDLL6619", "uniniDLL6619", "loadConfigBuffer6619 input",
         "loadConfigBuffer6619 hand-back", "getConfigBuffer6619", "GetGenParamBufLen6619",
         "GetGenParamToBuf6619", "ReadLine", "WriteLine", "GetControlInfor",
         "GetBitsSubFrameNum", "GetParaTable", "GetMaxShiftLen", "GetRegTable", "SetRegByName",
         "GetRegByName", "GetFixValue", "Set9930Mode", "Get9930Mode", "GetError", "GetMPad",
         "SetTotalLine", "SetQuomMode", "GetQuomMode", "GetColReleaseTime", "GetRowDownTime",
         "GetSystemClock6619", "SetSystemClock6619", "GetShiftClock6619",
         "GetShiftClockList6619", "SetShiftClock6619", "GetClockPhase6619", "SetClockPhase6619",
         "GetRefreshRateList6619", "SetRefreshRate6619", "GetHighBitsNumList", "SetHighBitsNum",
         "GetStartRefreshRateList", "SetStartRefreshRate", "GetShiftLen6619", "SetShiftLen6619",
         "Set16to16Mode", "Get16to16Mode", "SetIPVersion", "GetIPVersion", "SetGammaBits",
         "GetGammaBits", "SetLittleErrorMode", "GetLittleErrorMode", "SetDoubleClk",
         "GetDoubleClk", "SetCorrection", "GetCorrection", "SetICNumPerLine", "GetICNumPerLine",
         "iniDLL990X", "uniniDLL990X", "loadConfigBuffe990X", "getConfigBuffer990X",
         "WriteLine990X", "ReadLine990X", "SetCurrent990X", "GetCurrent990X",
         "GetCurrentMA990X", "SetPreCurrent990X", "GetPreCurrent990X", "SetGearCurrent990X",
         "GetGearCurrent990X", "SetCutVol990X", "GetCutVol990X", "SetEFUSE900x", "GetEFUSE900x",
         "SetCommonCurrent900x", "GetCommonCurrent900x", "SetResistance900x",
         "GetResistance900x", "Set9904New", "Get9904New", "GetSelVds990X", "SetSelVds990X",
         "GetMPad990X", "SetMPad990X", "SetControlCardID990X", "GetControlCardID990X",
         "SetRGBSeq990X", "GetRGBSeq990X", "SetLowPower990X", "GetLowPower990X",
         "SetPrePullValue990X", "GetPrePullValue990X", "SetTempFilePath990X", "Set3DPara990X",
         "Get3DPara990X", "SetRegByName990X", "GetRegByName990X", "SetDutyRation990X",
         "GetDutyRation990X", "SetCorrection990X", "GetCorrection990X", "SetICNumPerLine990X",
         "GetICNumPerLine990X",
         "GetPCBVersion",
         "GetDataPhase",
         "SetShut",
         "GetShut",
         "SetMCup",
         "GetMCup",
         "SetSelVds",
         "GetSelVds",
         "SetBlSel",
         "GetBlSel",
         "SetIges",
         "GetIges",
         "SetLowPower",
         "GetLowPower",
         "SetErrorBegin9929",
         "GetErrorBegin9929",
         "SetLowFirstLine",
         "GetLowFirstLine",
         "GetGenParamToBuf990X",
         "GetGenParamBufLen990X",
         "GetSimpleDriveParamBufLen900x",
         "GetSimpleDriveParamToBuf900x", "Get16to16VersionList", "Get16to16Version",
         "Set16to16Version",
         "ZQ9004GetCCPara",
         "Zq9004GetCCPara",
         "ZQ9004SetCCPara",
         "Zq9004SetCCPara",
         "ZQ9004TransDataV2",
         "Zq9004TransDataV2",
         "ZQ9004TransCccoefReverseV2",
         "Zq9004TransCccoefReverseV2",
         "GetShiftClockList990X",
         "SetShiftClock990X",
         "CreateGammaTable990X",
         "SetOEHiLevel",
         "GetOEHiLevel",
         "SetOELoLevel",
         "GetOELoLevel",
         "SetMinPulse",
         "GetMinPulse",
         "SetDeltaK",
         "GetDeltaK",
         "SetDecodeMode",
         "GetDecodeMode",
         "SetLevelEnable",
         "GetLevelEnable",
         "SetRowBankingMode",
         "GetRowBankingMode",
         "SetRowPullVoltage",
         "GetRowPullVoltage",
         "SetRowBankVoltage",
         "GetRowBankVoltage",
         "SetRowPullVoltageCut",
         "GetRowPullVoltageCut",
         "SetLineDecoderPara",
         "GetLineDecoderPara",
         "SetStartColor",
         "GetStartColor",
         "SetStartScan",
         "GetStartScan",
         "Set9936BSVBL",
         "Get9936BSVBL",
         "SetRowOEPara",
         "GetRowOEPara",
         "SetIPCamPara",
         "GetIPCamPara",
         "CreateGammaTable6619",
         "GetCustomGamma",
         "ZQ9904MultiCccoef", "Zq9904multiccCoef", "ZQ9904Uv3toCccoefV2", "Zq9904uv3tocccoefV2",
         "ZQ9904ScalerRgb", "Zq9904scaler_rgb", "ZQ9904ReadCCFile2Short", "Zq9904ReadCCFile2Short",
         "ZQ9904Vu3toCali", "Zq9904Vu3toCali", "ZQ9904CalitoData", "Zq9904CalitoData",
         "ZQ9904CalitoData_v2", "Zq9904CalitoData_v2", "ZQ9904CalitoData_v3",
         "Zq9904CalitoData_v3", "ZQ9904CalitoData_v4", "Zq9904CalitoData_v4",
         "ZQ9904CalitoData_v5", "Zq9904CalitoData_v5", "Zq9904getportcalibyblk",
         "Zq9904calidatatrans",
         "GetRange",
         "GetSystemClock990X",
         "SetSystemClock990X",
         "GetShiftClock990X",
         "GetMaxShiftLen990X",
         "SetShiftLen990X",
         "GetShiftLen990X",
         "SetFieldFrequence990X",
         "GetFieldFrequence990X",
         "SetRefreshRate990X",
         "GetRefreshRateList990X",
         "SetStartRefreshRate990X",
         "GetStartRefreshRateList990X",
         "SetHighBitsNum990X",
         "GetHighBitsNumList990X",
         "GetBitsSubFrameNum990X",
         "GetParaTable990X",
         "GetClockPhase990X",
         "SetClockPhase990X",
         "GetDefaultPhase990X",
         "SetDoubleClk990X",
         "GetDoubleClk990X",
         "SetFixValue990X",
         "GetFixValue990X",
         "Set16to16Mode990X",
         "Get16to16Mode990X",
         "SetGammaStart990X",
         "GetGammaStart990X",
         "SetGammaStep990X",
         "GetGammaStep990X",
         "SetGammaPara990X",
         "GetGammaPara990X",
         "SetCustomGammaFlag990X",
         "GetCustomGammaFlag990X",
         "GetGammaMax990X",
         "GetContrastness990X",
         "GetDefaultGammaPara990X",
         "SetGammaMode990X",
         "SetZorvPortPhase990X",
         "GetGammaMode990X",
         "GetGammaStartDefault990X",
         "SetBrightBF990X",
         "GetBrightBF990X",
         "SetBrightBFNew990x",
         "GetBrightBFNew990x",
         "GetBrightUtilization990X",
         "SetDeltaK990X",
         "GetDeltaK990X",
         "GetDefaultDeltaK990X",
         "SetMinPulse990X",
         "GetMinPulse990X",
         "SetError990X",
         "GetError990X",
         "GetVersion990X",
         "SetIPVersion990X",
         "GetIPVersion990X",
         "SetOutCon900x",
         "GetOutCon900x",
         "Set9646Para900x",
         "Get9646Para900x",
         "SetSendMode900x",
         "GetSendMode900x",
         "Set65535Align900x",
         "Get65535Align900x",
         "SetPowerOnTime900x",
         "GetPowerOnTime900x",
         "SetPowerOnCycle900x",
         "GetPowerOnCycle900x",
         "SetPowerOnDelay900x",
         "GetPowerOnDelay900x",
         "SetPortLowPower900x",
         "GetPortLowPower900x",
         "GetDryJoint900x",
         "SetDryJoint900x",
         "GetDryJointNum900x",
         "SetDryJointNum900x",
         "Set9832VC900x",
         "Get9832VC900x",
         "Set9001HBitMode900x",
         "Get9001HBitMode900x",
         "GetTotalLine",
         "SetRowMode",
         "GetRowMode",
         "SetScanNum6619",
         "GetScanNum6619",
         "Set9832VC",
         "Get9832VC",
         "Set9832VR",
         "Get9832VR",
         "SetColBankingTime",
         "GetColBankingTime",
         "SetColBankingWaitingTime",
         "GetColBankingWaitingTime",
         "SetColReleaseTime",
         "SetRowDownTime",
         "GetOEEndTime",
         "Set9739Mode",
         "Get9739Mode",
         "GetFieldFrequence6619", "SetFieldFrequence6619",
         "GetBrightness6619", "SetBrightness6619", "GetVersion6619", "GetGammaStart6619",
         "GetGammaStartDefault6619", "SetGammaStart6619", "GetGammaMax6619",
         "GetContrastness6619", "GetBrightUtilization6619", "SetGammaPara", "GetGammaPara",
         "SetGammaStep6619", "GetGammaStep6619", "SetBrightBF", "GetBrightBF", "SetBrightBFNew",
         "GetBrightBFNew", "SetGammaMode6619", "GetGammaMode6619", "SetCustomGammaFlag",
         "GetCustomGammaFlag", "GetDefaultGammaPara", "SetError", "GetDefaultRowPhase9929",
         "SetRowPhase", "GetRowPhase", "SetRowDutyRation", "GetRowDutyRation", "SetRowOEDelay",
         "GetRowOEDelay", "SetRowDurbel", "GetRowDurbel", "GetRowReverseFlag", "SetCurrent6619", "GetCurrent6619",
         "GetCurrentMA",
         "SetColBlankingStatus6619", "GetColBlankingStatus6619", "SetColBlankingStatusNew",
         "GetColBlankingStatusNew", "Set9931AddBrightMode", "Get9931AddBrightMode",
         "SetNew16to16", "GetNew16to16", "GetDefaultDeltaK9929", "Set65535Align",
         "Get65535Align",
         "SetControlCardID", "GetControlCardID", "Set32Port", "Get32Port", "SetZorvPortPhase",
         "SetPCBVersion", "SetBackMode", "GetBackMode", "SetHighFrequenceStatus",
         "GetHighFrequenceStatus", "SetDutyRation", "GetDutyRation", "GetDefaultPhase9929",
         "SetUnitNum9961", "GetUnitNum9961", "SetICNum9961", "GetICNum9961", "SetPadInfor9961",
         "GetPadInfor9961",
         "SetCustomShiftLenMode", "GetCustomShiftLenMode", "SetPortLowPower", "GetPortLowPower",
         "SetShowFlicker", "GetShowFlicker", "GetChipMode", "SetTestMode6619", "GetTestMode6619",
         "SetSeniorReg", "GetSeniorReg", "GetLibVerion", "SetHubSeqR", "GetHubSeq", "SetHubOpen",
         "GetHubOpen", "SetDataPhase", "SetFirstLine9929", "GetFirstLine9929", "SetFirstLine",
         "GetFirstLine",
         "SetFixValue", "Set9930SetValue", "Get9930SetValue",
         "GetOpenDetectionSupport", "SetOpenDetectionNew", "GetOpenDetectionNew",
         "SetOpenDetection", "GetOpenDetection",
         "SetPreCurrent", "GetPreCurrent", "SetResistance", "GetResistance", "SetGearCurrent",
         "GetGearCurrent",
         "ZQ9937TransCccoef", "ZQ9937TransDataReverse", "ZQ9937TransDataV2", "ZQ9937TransData",
         "ZQ9937TransCccoefReverse", "ZQ9937TransCccoefReverseV2", "ZQ9937GetCCPara",
         "ZQ9937SetCCPara",
         "SetMPad",
         "SetRGBSeq9929", "GetRGBSeq9929", "SetHubSeqRG", "SetColsPerChip", "GetColsPerChip",
         "SetPreSet9929", "GetPreSet9929", "GetPreSetList9929",
         "GetFlashIndex", "SetFlashIndex", "GetLeakageIndex", "SetLeakageIndex",
         "GetGrayIndex", "SetGrayIndex",
         "SetScanTxtPath", "SetTestData", "SetTempFilePath", "Set3DPara", "Get3DPara",
         "SetSunPara", "GetSunPara",
         "SetOutCon", "GetOutCon", "SetEFUSE", "GetEFUSE", "Set9646Para", "Get9646Para",
         "SetSendMode", "GetSendMode", "SetCommonCurrent", "GetCommonCurrent",
         "GetSimpleDriveParamBufLen6619", "GetSimpleDriveParamToBuf6619", "SetPowerOnDelay",
         "GetPowerOnDelay", "SetPowerOnTime", "GetPowerOnTime", "SetPowerOnCycle",
         "GetPowerOnCycle", "GetDryJoint", "SetDryJoint", "GetDryJointNum", "SetDryJointNum",
         "Set9001HBitMode", "Get9001HBitMode", "SetCutVol", "GetCutVol"]
NULL, RAW = 1, 2

# One host session: the queries, a generation, setters that fail and that succeed, a raw word
# written, a reload of the hand-back, a generation without a buffer, the getters.
# (call, flags, b, a); lengths and indices as the target brings `a` near its range.
SESSION = [
    ("GetGenParamBufLen6619", 0, 0, 4), ("GetGenParamToBuf6619", 0, 0, 5),
    ("GetControlInfor", 0, 0, 0), ("GetBitsSubFrameNum", 0, 0, 0), ("GetParaTable", 0, 0, 0),
    ("GetMaxShiftLen", 0, 0, 0), ("GetRegTable", 0, 0, 0), ("SetTotalLine", 0, 0, 0),
    ("SetTotalLine", 0, 0, 64), ("Set9930Mode", 0, 0, 2), ("SetQuomMode", 0, 0, 2),
    ("WriteLine", 0, 6000, 1013 + 8), ("GetGenParamToBuf6619", 0, 0, 7),
    ("loadConfigBuffer6619 hand-back", 0, 0, 0), ("GetGenParamToBuf6619", NULL, 0, 4),
    ("GetFixValue", 0, 0, 0), ("GetError", 0, 0, 1), ("GetMPad", 0, 0, 0),
    ("GetQuomMode", 0, 0, 0), ("GetColReleaseTime", 0, 0, 0), ("GetRowDownTime", 0, 0, 0),
    ("ReadLine", 0, 0, 1020 + 8), ("Set9930Mode", RAW, 0, 7), ("getConfigBuffer6619", 0, 0, 4),
]

# The clocks, the refresh choice, the shift length and the column settings, each set to a
# value in range and (clock phase, gamma bits) just outside it. The target brings `a` near
# each range: the clock 100 MHz, the shift clock 25 MHz, phase 2 then -1, the second
# candidate's rate, high bits 2, the first candidate's start rate, shift length 256, 16-to-16
# mode 0, IP version 216, gamma bits 17 then 30, little-error mode 1.
SESSION_TIMING = [
    ("GetSystemClock6619", 0, 0, 0), ("SetSystemClock6619", 0, 0, 100),
    ("GetShiftClockList6619", 0, 0, 0), ("SetShiftClock6619", 0, 0, 400 * 64 + 7),
    ("GetShiftClock6619", 0, 0, 0), ("SetClockPhase6619", 0, 0, 3),
    ("SetClockPhase6619", 0, 0, 0), ("GetClockPhase6619", 0, 0, 0),
    ("GetRefreshRateList6619", 0, 0, 0), ("SetRefreshRate6619", 0, 0, 4),
    ("GetHighBitsNumList", 0, 0, 0), ("SetHighBitsNum", 0, 0, 3),
    ("GetStartRefreshRateList", 0, 0, 0), ("SetStartRefreshRate", 0, 0, 0),
    ("SetShiftLen6619", 0, 0, 257), ("GetShiftLen6619", 0, 0, 0),
    ("Set16to16Mode", 0, 0, 1), ("Get16to16Mode", 0, 0, 0),
    ("SetIPVersion", 0, 0, 216), ("GetIPVersion", 0, 0, 0), ("SetGammaBits", 0, 0, 2),
    ("SetGammaBits", 0, 0, 15), ("SetLittleErrorMode", 0, 0, 2), ("GetGammaBits", 0, 0, 0),
]

# The 990X settings: each setter with a value in range (currents 100, gear 3, cut voltage 1 /
# 15, EFUSE 1 / 31, common current 1 / 8, resistances 20, SelVds 2, MPad 1 / 2 / 3, card id
# 2, colour order 1, low power 1, pre-pull 16 / 1, 3D value 100, duty ratio 1, ICs per line
# 3), a word written and read back, a hand-back and the getters. Levels are indices into
# the target's level table.
SESSION_990X = [
    ("SetCurrent990X", 0, 0, 0x0F0F0F), ("GetCurrent990X", 0, 0, 0),
    ("GetCurrentMA990X", 0, 0, 0), ("SetPreCurrent990X", 0, 0, 0x0F0F0F),
    ("SetGearCurrent990X", 0, 0, 4), ("SetCutVol990X", 0, 0, 0x0802),
    ("SetEFUSE900x", 0, 0, 0x0B02), ("SetCommonCurrent900x", 0, 0, 0x0702),
    ("SetResistance900x", 0, 0, 0x0A0A0A), ("GetResistance900x", 0, 0, 0),
    ("SetSelVds990X", 0, 0, 2), ("SetMPad990X", 0, 0, 0x040302),
    ("SetControlCardID990X", 0, 0, 3), ("SetRGBSeq990X", 0, 0, 2),
    ("SetLowPower990X", 0, 0, 2), ("SetPrePullValue990X", 0, 0, 0x0209),
    ("Set3DPara990X", 0, 0, 101), ("SetDutyRation990X", 0, 0, 2),
    ("GetDutyRation990X", 0, 0, 0), ("SetICNumPerLine990X", 0, 0, 3),
    ("WriteLine990X", 0, 0x1234, 2000 + 6), ("ReadLine990X", 0, 0, 2000 + 6),
    ("getConfigBuffer990X", 0, 0, 4), ("GetPrePullValue990X", 0, 0, 0),
]

# The 990X shift clock and gamma table: the list (which may lower the divider), a clock of
# 4 MHz and one too slow for any divider field, the list again through the 6619 twin, the
# gamma table (gamma 2.2, start and step from the level table) and a generation.
SESSION_990X_CLOCK = [
    ("GetShiftClockList990X", 0, 0, 0), ("SetShiftClock990X", 0, 0, 64 * 64 + 7),
    ("SetShiftClock990X", 0, 0, 64 * 1 + 7), ("GetShiftClockList6619", 0, 0, 0),
    ("CreateGammaTable990X", 0, 0, 0x000A09), ("GetGenParamToBuf990X", 0, 0, 6),
    ("CreateGammaTable990X", 0, 1, 0x000A09), ("SetShiftClock6619", 0, 0, 64 * 800 + 9),
]

# The 990X timing, refresh and gamma exports: field frequency 60, shift length 101, the
# refresh list and rate 7680, the start list and rate 720, high bits 2, clock phase 3, double
# clock 0, fix mode 8 with value 8.0, the sub-frame table and counts, 16-to-16 mode 1, gamma
# 2.2, step and start from the level table, the gamma maximum, contrast and defaults,
# brightness 100, deltaK 8448 and its default, the green error values and minimum pulse 10.
SESSION_990X_TIMING = [
    ("SetFieldFrequence990X", 0, 0, 61), ("SetShiftLen990X", 0, 0, 101),
    ("GetRefreshRateList990X", 0, 0, 0), ("SetRefreshRate990X", 2, 0, 7680),
    ("GetStartRefreshRateList990X", 0, 0, 0), ("SetStartRefreshRate990X", 2, 0, 720),
    ("SetHighBitsNum990X", 0, 0, 2), ("SetClockPhase990X", 0, 0, 4),
    ("SetDoubleClk990X", 0, 0, 1), ("SetFixValue990X", 0, 0, 64 * 128 + 7),
    ("GetParaTable990X", 0, 0, 0), ("GetBitsSubFrameNum990X", 0, 0, 0),
    ("Set16to16Mode990X", 0, 0, 2), ("SetGammaPara990X", 0, 0, 64 * 282 + 7),
    ("SetGammaStep990X", 0, 0, 3), ("SetGammaStart990X", 0, 0, 9),
    ("GetGammaMax990X", 0, 0, 0), ("GetContrastness990X", 0, 0, 0),
    ("GetDefaultGammaPara990X", 0, 0, 0), ("SetBrightBFNew990x", 0, 0, 0x0F0F0F),
    ("SetDeltaK990X", 0, 0, 64 * 2 + 7), ("GetDefaultDeltaK990X", 0, 0, 0),
    ("SetError990X", 0, 0, 64 * 8 + 8), ("SetMinPulse990X", 0, 0, 11),
]

# The 900x settings: output configuration 1 / 1, power-on cycle 4 and times 100, 20, 7,
# delays 2 / 2, port low power 3, dry joint on at level 2 and count 100, the VC fields (chip 32
# index 5 = 7; chip 14 mode on with code 15, then the level 100 / 63), bit mode 1, the 9646
# mode, send mode and 65535-align on.
SESSION_900X = [
    ("SetOutCon900x", 0, 1, 2), ("SetPowerOnCycle900x", 0, 0, 5),
    ("SetPowerOnTime900x", 0, 0, 0x060A0F), ("GetPowerOnTime900x", 0, 0, 0),
    ("SetPowerOnDelay900x", 0, 0, 3), ("SetPortLowPower900x", 0, 3, 5),
    ("GetPortLowPower900x", 0, 0, 0), ("SetDryJoint900x", 0, 1, 3),
    ("GetDryJoint900x", 0, 0, 0), ("SetDryJointNum900x", 0, 0, 101),
    ("Set9832VC900x", 0, 6, 0x0406), ("Set9832VC900x", 0, 3, 0x0802),
    ("Get9832VC900x", 0, 0, 3), ("Set9832VC900x", 0, 4, 0x0D0F),
    ("Get9832VC900x", 0, 0, 4), ("Set9001HBitMode900x", 0, 0, 2),
    ("Get9001HBitMode900x", 0, 0, 0), ("Set9646Para900x", 0, 0, 2),
    ("Get9646Para900x", 0, 0, 0), ("SetSendMode900x", 0, 0, 2),
    ("Set65535Align900x", 0, 0, 2), ("Get65535Align900x", 0, 0, 0),
]

# The call table of fuzz/setters.cpp, in its order (rows are appended there, so their indices
# stay), and the edge values its Value() picks by the bytes of `a`.
SETTER_CALLS = ["GetSystemClock6619", "SetSystemClock6619", "GetShiftClock6619",
                "GetShiftClockList6619", "SetShiftClock6619", "GetClockPhase6619",
                "SetClockPhase6619", "GetRefreshRateList6619", "SetRefreshRate6619",
                "GetHighBitsNumList", "SetHighBitsNum", "GetStartRefreshRateList",
                "SetStartRefreshRate", "GetShiftLen6619", "SetShiftLen6619",
                "GetFieldFrequence6619", "SetFieldFrequence6619", "GetBrightness6619",
                "SetBrightness6619", "GetVersion6619", "GetGammaStart6619",
                "SetGammaStart6619", "GetGammaStartDefault6619", "GetGammaMax6619",
                "GetContrastness6619", "GetBrightUtilization6619", "SetScanNum6619",
                "GetScanNum6619", "Set9739Mode", "Get9739Mode", "SetTotalLine", "GetTotalLine",
                "SetRowMode", "GetRowMode", "SetOEHiLevel", "GetOEHiLevel", "SetOELoLevel",
                "GetOELoLevel", "SetMinPulse", "GetMinPulse", "SetDeltaK", "GetDeltaK",
                "SetDecodeMode", "GetDecodeMode", "SetLevelEnable", "GetLevelEnable",
                "SetRowBankingMode", "GetRowBankingMode", "SetRowPullVoltage",
                "GetRowPullVoltage", "SetRowBankVoltage", "GetRowBankVoltage",
                "SetRowPullVoltageCut", "GetRowPullVoltageCut", "SetLineDecoderPara",
                "GetLineDecoderPara", "SetStartColor", "GetStartColor", "SetStartScan",
                "GetStartScan", "SetColBankingTime", "GetColBankingTime",
                "SetColBankingWaitingTime", "GetColBankingWaitingTime", "SetColReleaseTime",
                "GetColReleaseTime", "SetRowDownTime", "GetRowDownTime", "GetOEEndTime",
                "SetColBlankingStatus6619", "GetColBlankingStatus6619",
                "SetColBlankingStatusNew", "GetColBlankingStatusNew", "Set9931AddBrightMode",
                "Get9931AddBrightMode", "SetQuomMode", "GetQuomMode", "SetNew16to16",
                "GetNew16to16", "GetDefaultDeltaK9929", "Set65535Align", "Get65535Align",
                "Set16to16Mode", "Get16to16Mode", "SetGammaPara", "GetGammaPara",
                "SetGammaStep6619", "GetGammaStep6619", "SetBrightBF", "GetBrightBF",
                "SetBrightBFNew", "GetBrightBFNew", "SetGammaMode6619", "GetGammaMode6619",
                "SetCustomGammaFlag", "GetCustomGammaFlag", "GetDefaultGammaPara",
                "SetIPVersion", "GetIPVersion", "SetGammaBits", "GetGammaBits",
                "SetLittleErrorMode", "GetLittleErrorMode", "SetDoubleClk", "GetDoubleClk",
                "SetCorrection", "GetCorrection", "SetICNumPerLine", "GetICNumPerLine",
                "GetError", "GetRange", "Set9832VC", "Get9832VC", "Set9832VR", "Get9832VR",
                "Set9936BSVBL", "Get9936BSVBL", "SetRowOEPara", "GetRowOEPara", "SetIPCamPara",
                "GetIPCamPara", "SetError", "GetDefaultRowPhase9929", "SetRowPhase",
                "GetRowPhase", "SetRowDutyRation", "GetRowDutyRation", "SetRowOEDelay",
                "GetRowOEDelay", "SetRowDurbel", "GetRowDurbel", "GetRowReverseFlag",
                "SetCurrent6619", "GetCurrent6619", "GetCurrentMA"]
SETTER_VALUES = [-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 20, 21, 22, 24, 28,
                 29, 30, 31, 32, 33, 60, 63, 64, 100, 101, 120, 128, 129, 240, 241, 255, 256,
                 2047, 2048, 4096, 8191, 8192, 65535, 65536, 2**31 - 1, -2**31]


def setter_values(*values):
    """The `a` whose bytes pick these values, first value in the low byte."""
    a = 0
    for k, v in enumerate(values):
        a |= SETTER_VALUES.index(v) << (8 * k)
    return a


# The column blanking mode and flags, the add-bright mode under three row-decoder types, the
# New16to16 flag, the default deltaK and the 65535 alignment; null pointers at the end.
SESSION_SETTERS = [
    ("Get9739Mode", 0, 0, 0), ("SetColBlankingStatus6619", 0, 0, setter_values(0)),
    ("GetColBlankingStatus6619", 0, 0, 0), ("SetColBlankingStatus6619", 0, 0, setter_values(2)),
    ("SetColBlankingStatus6619", 0, 0, setter_values(9)),
    ("SetColBlankingStatusNew", 0, 0, setter_values(1, 0, 1)),
    ("GetColBlankingStatusNew", 0, 0, 0), ("Set9931AddBrightMode", 0, 0, setter_values(5)),
    ("Set9739Mode", 0, 0, setter_values(6)), ("Set9931AddBrightMode", 0, 0, setter_values(5)),
    ("Set9739Mode", 0, 0, setter_values(21)), ("Set9931AddBrightMode", 0, 0, setter_values(16)),
    ("Get9931AddBrightMode", 0, 0, 0), ("SetNew16to16", 0, 0, setter_values(0)),
    ("GetNew16to16", 0, 0, 0), ("GetDefaultDeltaK9929", 0, 0, 0),
    ("Set65535Align", 0, 0, setter_values(1)), ("Get65535Align", 0, 0, 0),
    ("GetColBlankingStatusNew", 1, 1, 0), ("GetDefaultDeltaK9929", 1, 0, 0),
    ("SetColBlankingStatus6619", 0, 0, setter_values(4)),
]


def setter_seed(chip, image, session):
    out = bytes([API_CHIPS.index(chip), len(session)])
    for name, flags, b, a in session:
        out += struct.pack("<BBHI", SETTER_CALLS.index(name), flags, b, a)
    return out + image


# The families the sweeps of every setter run on.
SETTER_SWEEP_CHIPS = [1, 4, 12, 20, 24, 33]
SETTER_SWEEP_ROWS = 16


def write_setter_seeds(chip, image):
    with open(os.path.join(OUT_SETTERS, f"chip{chip:02d}_blanking.bin"), "wb") as f:
        f.write(setter_seed(chip, image, SESSION_SETTERS))
    if chip not in SETTER_SWEEP_CHIPS:
        return
    # Every row once, 16 to a seed, by turns with small values and with edge values and null
    # pointers (the turn moves with the chip).
    turn = SETTER_SWEEP_CHIPS.index(chip)
    for start in range(0, len(SETTER_CALLS), SETTER_SWEEP_ROWS):
        part = start // SETTER_SWEEP_ROWS
        rows = SETTER_CALLS[start:start + SETTER_SWEEP_ROWS]
        if (part + turn) % 2 == 0:
            session = [(n, 0, 0, setter_values(4, 3, 2, 1)) for n in rows]
        else:
            session = [(n, 1, k, setter_values(-1, 65536, 255, 0)) for k, n in enumerate(rows)]
        with open(os.path.join(OUT_SETTERS, f"chip{chip:02d}_sweep{part}.bin"), "wb") as f:
            f.write(setter_seed(chip, image, session))


def write_setter_seeds(chip, image):
    with open(os.path.join(OUT_SETTERS, f"chip{chip:02d}_blanking.bin"), "wb") as f:
        f.write(setter_seed(chip, image, SESSION_SETTERS))
    if chip not in SETTER_SWEEP_CHIPS:
        return
    # Every row once, 32 to a seed: small values, then edge values with null pointers.
    for start in range(0, len(SETTER_CALLS), 32):
        rows = SETTER_CALLS[start:start + 32]
        small = [(n, 0, 0, setter_values(4, 3, 2, 1)) for n in rows]
        edges = [(n, 1, k, setter_values(-1, 65536, 255, 0)) for k, n in enumerate(rows)]
        with open(os.path.join(OUT_SETTERS, f"chip{chip:02d}_sweep{start // 32}.bin"), "wb") as f:
            f.write(setter_seed(chip, image, small))
        with open(os.path.join(OUT_SETTERS, f"chip{chip:02d}_edges{start // 32}.bin"), "wb") as f:
            f.write(setter_seed(chip, image, edges))


# The column blanking mode (0, then 2) and flags (1, 1, 1), the add-bright mode 5, New16to16 0,
# the default deltaK and the 65535 alignment 1, around a generation.
SESSION_BLANKING = [
    ("SetColBlankingStatus6619", 0, 0, 1), ("GetColBlankingStatus6619", 0, 0, 0),
    ("SetColBlankingStatus6619", 0, 0, 3), ("SetColBlankingStatusNew", 0, 0, 2 | 1 << 30),
    ("GetColBlankingStatusNew", 0, 0, 0), ("Set9931AddBrightMode", 0, 0, 6),
    ("Get9931AddBrightMode", 0, 0, 0), ("SetNew16to16", 0, 0, 1), ("GetNew16to16", 0, 0, 0),
    ("GetDefaultDeltaK9929", 0, 0, 0), ("Set65535Align", 0, 0, 2), ("Get65535Align", 0, 0, 0),
    ("GetGenParamToBuf6619", 0, 0, 5),
]

# The row-section settings and the gamma table: BSVBL 1 / 7 / 3 / 15, row-OE width 4 enabled,
# IP-camera values 3, 20, 20, 20, .. with count 2, a table of 256 and one of 1024 levels
# (gamma 2.2, start 3, step 2, top 1024) around a generation, and a table from three levels.
SESSION_ROW = [
    ("Set9936BSVBL", 0, 0, 0x080406), ("Get9936BSVBL", 0, 0, 0),
    ("SetRowOEPara", 0, 1, 5), ("GetRowOEPara", 0, 0, 0),
    ("SetIPCamPara", 0, 2, 0x0A0A0A), ("GetIPCamPara", 0, 0, 0),
    ("CreateGammaTable6619", 0, 6, 0x04150304), ("GetGenParamToBuf6619", 0, 0, 5),
    ("CreateGammaTable6619", 0, 6, 0x02150304), ("GetCustomGamma", 0, 6, 0x03040506),
    ("GetRange", 0, 0, 0),
]

# The colour gains and the row timing: two gains with coefficients from the clock and level
# tables and a call that the target turns into colour 3; the default row phase, phase 31, duty
# steps 1 and 5, OE delay 3, the level-lowering switch on, the queries and a hand-back.
SESSION_GAIN_ROW = [
    ("SetError", 0, 0, 0x0201000A | (65 << 6)), ("SetError", 0, 0, 0x0201000D | (65 << 6)),
    ("GetError", 0, 0, 1), ("SetError", 0, 0, 0x04), ("GetDefaultRowPhase9929", 0, 0, 0),
    ("SetRowPhase", 0, 0, 32), ("GetRowPhase", 0, 0, 0), ("SetRowDutyRation", 0, 0, 2),
    ("SetRowDutyRation", 0, 0, 6), ("GetRowDutyRation", 0, 0, 0), ("SetRowOEDelay", 0, 0, 4),
    ("GetRowOEDelay", 0, 0, 0), ("SetRowDurbel", 0, 0, 2), ("GetRowDurbel", 0, 0, 0),
    ("GetRowReverseFlag", 0, 0, 0), ("getConfigBuffer6619", 0, 0, 4),
]

# The chip modes, override pairs, hub, data-phase and first-line settings, then a generation.
SESSION_MODES = [
    ("SetCustomShiftLenMode", 0, 0, 2), ("GetCustomShiftLenMode", 0, 0, 0),
    ("SetPortLowPower", 0, 3, 0x55555555), ("GetPortLowPower", 0, 0, 0),
    ("SetShowFlicker", 0, 0, 6), ("GetShowFlicker", 0, 0, 0), ("GetChipMode", 0, 0, 0),
    ("SetTestMode6619", 0, 0, 3), ("GetTestMode6619", 0, 0, 0),
    ("SetSeniorReg", 0, 100, 0x00FF0001), ("GetSeniorReg", 0, 0, 1), ("GetLibVerion", 0, 0, 0),
    ("SetHubSeqR", 0, 0, 4), ("GetHubSeq", 0, 0, 0), ("SetHubOpen", 0, 0, 1),
    ("GetHubOpen", 0, 0, 0), ("SetDataPhase", 0, 0, 0x040302),
    ("SetFirstLine9929", 0, 0, 0x080605), ("GetFirstLine9929", 0, 0, 0),
    ("SetFirstLine", 0, 0, 6), ("GetFirstLine", 0, 0, 0), ("GetGenParamToBuf6619", 0, 0, 5),
]

# The 9937 colour correction on a 2 x 2 picture (b 18, mode 0; b 43, mode 1): the set stored and
# read back, every conversion.
SESSION_CC9937 = [
    ("ZQ9937SetCCPara", 0, 0, 0xCBA444), ("ZQ9937GetCCPara", 0, 0, 0),
    ("ZQ9937TransCccoef", 0, 18, 0x456A9A), ("ZQ9937TransDataReverse", 0, 43, 0x576F0F),
    ("ZQ9937TransDataV2", 0, 18, 0x576F0F), ("ZQ9937TransData", 0, 43, 0x576F0F),
    ("ZQ9937TransCccoefReverse", 0, 18, 0x456A9A), ("ZQ9937TransCccoefReverseV2", 0, 18, 0x456A9A),
    ("getConfigBuffer6619", 0, 0, 4),
]

# The colour order without and with a control card, a hub pair, both column counts, the
# queries and a generation.
SESSION_COLOUR_ORDER = [
    ("SetRGBSeq9929", 0, 0, 5), ("GetRGBSeq9929", 0, 0, 0), ("SetControlCardID", 0, 0, 2),
    ("SetRGBSeq9929", 0, 0, 4), ("SetHubSeqRG", 0, 1, 4), ("GetHubSeq", 0, 0, 0),
    ("SetColsPerChip", 0, 0, 1), ("SetColsPerChip", 0, 0, 3), ("GetColsPerChip", 0, 0, 0),
    ("GetGenParamToBuf6619", 0, 0, 5),
]

# The paths, the 3D parameter planned, set by hand and refused, and the sun pair.
SESSION_PATHS_3D = [
    ("SetScanTxtPath", 0, 0, 0), ("SetTestData", 0, 0, 1), ("SetTempFilePath", 0, 0, 2),
    ("SetTempFilePath", 0, 0, 0), ("Set3DPara", 0, 0, 0), ("Get3DPara", 0, 0, 0),
    ("Set3DPara", 0, 0, 5), ("Set3DPara", 0, 0, 4), ("Set3DPara", 0, 0, 0),
    ("Set3DPara", 0, 0, 1), ("Get3DPara", NULL, 1, 0), ("SetSunPara", 0, 1, 72),
    ("SetSunPara", 0, 1, 136), ("SetSunPara", 0, 2, 72), ("GetSunPara", 0, 0, 0),
    ("GetGenParamToBuf6619", 0, 0, 5), ("SetTestData", 0, 0, 2), ("SetScanTxtPath", 0, 0, 3),
]

# The exports that hand 990X chips to their twins, set and read back.
SESSION_FORWARDS = [
    ("SetOutCon", 0, 1, 1), ("GetOutCon", 0, 0, 0), ("SetEFUSE", 0, 0, 0x0402),
    ("GetEFUSE", 0, 0, 0), ("Set9646Para", 0, 0, 1), ("Get9646Para", 0, 0, 0),
    ("SetSendMode", 0, 0, 2), ("GetSendMode", 0, 0, 0), ("SetCommonCurrent", 0, 1, 4),
    ("GetCommonCurrent", 0, 0, 0), ("GetSimpleDriveParamBufLen6619", 0, 0, 0),
    ("GetSimpleDriveParamToBuf6619", 0, 0, 0), ("SetPowerOnDelay", 0, 5, 3),
    ("GetPowerOnDelay", 0, 0, 0), ("SetPowerOnTime", 0, 0, 0x0F0A10),
    ("GetPowerOnTime", 0, 0, 0), ("SetPowerOnCycle", 0, 0, 4), ("GetPowerOnCycle", 0, 0, 0),
    ("SetDryJoint", 0, 1, 3), ("GetDryJoint", 0, 0, 0), ("SetDryJointNum", 0, 0, 9),
    ("GetDryJointNum", 0, 0, 0), ("Set9001HBitMode", 0, 0, 2), ("Get9001HBitMode", NULL, 0, 0),
]

# The 9904 calibration tools: a uv30 conversion, the coefficient tools, the codes and a stream
# of every version over two ports of a 4 x 4 picture, the port files and their streams.
SESSION_CALIBRATION = [
    ("ZQ9904Uv3toCccoefV2", 0, 0, 0x21), ("ZQ9904ReadCCFile2Short", 0, 0, 0),
    ("Zq9904multiccCoef", 0, 0, 0), ("ZQ9904ScalerRgb", 0, 0, 0x810),
    ("ZQ9904Vu3toCali", 0, 12, 0x0A0A0A), ("ZQ9904CalitoData", 0, 3759, 0x04002725),
    ("Zq9904CalitoData_v2", 0, 3759, 0x04002725), ("Zq9904CalitoData_v3", 0, 3759, 0x04002725),
    ("ZQ9904CalitoData_v4", 0, 3759, 0x04002725), ("Zq9904CalitoData_v5", 0, 3759, 0x14002725),
    ("Zq9904getportcalibyblk", 0, 236, 0x001002A0), ("Zq9904calidatatrans", 0, 121, 0),
]

# Words OR-ed into a chip's seed to steer its decoder down its own paths.
CHIP_WORDS = {
    # 9937 with its section table at IP version 15 (driver block stored reversed), divider 3,
    # 16 scan lines, shift length 256.
    24: {1020: 15 << 8, 118: 130, 122: 226, 123: 900, 124: 2042, 125: 382, 126: 870,
         127: 880, 4: 2 << 4, 9: 15 << 8, 10: 15, 862: 0x11, 863: 0x22, 864: 0x33},
    # Requested as 25 at IP version 3: the MPad current layout, the E group with an untouched
    # register word 52 and the wide N_DLY_CRAM bit.
    25: {0: 1, 1020: (3 << 8) | 1, 118: 130, 122: 226, 123: 900, 124: 2042, 125: 382,
         126: 870, 127: 880, 4: 2 << 4, 9: 15 << 8, 10: 15, 1003: 1 << 2, 541: 1024,
         538: 1 << 8, 472: 0xA << 6},
    # Requested as 27 with the fixed layout and layout code 50: divider 3 as stored.
    27: {6: 50, 3: (15 << 8) | 3, 4: 16, 1005: 64 << 8},
    # Requested as 29 at IP version 15, row-decoder type 6 (start-scan code fields).
    29: {0: 1, 1020: (15 << 8) | (6 << 3) | 2, 118: 130, 122: 226, 123: 900, 124: 2042,
         125: 382, 126: 870, 127: 880, 4: 2 << 4, 9: 15 << 8, 10: 15, 1003: 2 << 2},
    # Chip 22: 16 scan lines, divider 2, shift length 128, mode variant 1 with 12 shift bits,
    # fields across the 9-bit register words.
    22: {3: (15 << 8) | 2, 4: 128, 1005: 112, 64: 1 << 8, 67: 0x15, 57: 512},
    # 9961: 16 scan lines, divider 4, 8 x 2 drivers, blanking code behind the driver block.
    5: {9: 15 << 8, 4: 3 << 4, 1012: (2 << 8) | 8, 206: 16 << 4},
    18: {9: 15 << 8, 1014: 2, 223: 100 << 3},
    19: {9: 15 << 8, 1020: 6 << 8, 1009: 0x0C00, 820: 5 << 3},   # IP version 6
    # 9931: row-decoder type 6 (start-scan code fields, line count), half clock, factor 60.
    20: {9: 15 << 8, 1020: 6 << 3, 10: 7, 28: 1 << 15, 1009: 1 << 8},
    13: {9: 15 << 8, 1020: 15 << 3},
    # 9935 at an older IP version, row-decoder type 2: the black-time block out of reach.
    8: {9: 15 << 8, 10: 7, 1020: 2 << 3, 12: 1, 1014: 2, 284: 40 << 3},
    # Chip 12 at IP version 9, type 6: IP-camera values, blanking time behind the remapping.
    12: {9: 31 << 8, 10: 7, 1020: (9 << 8) | (6 << 3), 1009: 0x0C00, 445: 5 << 3,
         1014: 2, 424: 100 << 3},
    # 9936, type 8: Kb values, transfer counts (31 in word 126), a stored 16-to-16 version,
    # the 481 mode and the Shut codes of the driver block.
    17: {9: 31 << 8, 10: 7, 1020: 8 << 3, 967: (3 << 8) | (5 << 1), 126: 31 << 11,
         127: 3 << 11, 125: 2 << 11, 984: 1 << 15, 981: 2 << 6, 986: 2 << 12, 364: 16},
    # 9958 family, chain layout: divider 2, 32 scan lines, 8 chips; colour order 1 with the
    # MPad bit (28), row-decoder type 6 (30), a flicker level (31).
    28: {4: 1 << 4, 9: 31 << 8, 10: 7, 1003: 1 << 2, 1020: 1},
    30: {4: 1 << 4, 9: 31 << 8, 10: 3, 1020: 6 << 3},
    31: {4: 1 << 4, 9: 31 << 8, 10: 7, 33: 1 << 15, 16: 2 << 14},
    # 9953, 6853, 9950: divider 2, 32 scan lines, 8 chips of 16 or 18 columns; the 6853 with
    # a ten-bit refresh factor.
    33: {4: 1 << 4, 9: 31 << 8, 1012: (16 << 11) | 127},
    36: {4: 1 << 4, 9: 31 << 8, 1012: (16 << 11) | 127, 1006: 1 << 6},
    37: {4: 1 << 4, 9: 31 << 8, 1012: (18 << 11) | 143},
    # Chips with PWM-mode candidates: 16 scan lines, shift length 128, divider 5. Chip 4 at IP
    # version 8, type 6; chip 10 at version 4, type 10, control card 3; the 9930 in mode 2 at
    # 384 columns; 21 at version 5, type 11 (resistance fields); 23 with type 8 and blanking
    # status 2.
    4: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: (8 << 8) | (6 << 3)},
    10: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: (4 << 8) | (10 << 3), 981: 3},
    6: {9: 15 << 8, 10: 23, 4: 4 << 4, 981: 2 << 4},
    21: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: (5 << 8) | (11 << 3)},
    23: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: 8 << 3, 1014: 2},
    # Chips with slot-mode candidates: chip 7 with old 4-bit currents and the flag bits of word
    # 1016; chip 9 with type 6; chip 11 at IP version 12 with the doubled fifth block.
    7: {9: 15 << 8, 10: 7, 4: 4 << 4, 1016: 0x8080 | (1 << 8) | 8, 1017: 1},
    9: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: 6 << 3},
    11: {9: 15 << 8, 10: 7, 4: 4 << 4, 1020: 12 << 8, 11: 1 << 12, 924: 1500},
}


# Drive currents as a module stores them, for every chip whose decoder reads them from the
# tail: the older chips keep 7-bit codes in word 1016 (red bits 0..6, green bits 8..14) and
# word 1017 (blue bits 0..6), 51 being 40 %; chip 7 keeps its old 4-bit currents of CHIP_WORDS.
# Chips 33, 36 and 37 keep raw values in words 935 (red), 934 (green) and 933 (blue).
CURRENT_CODE_40 = 51
RAW_CURRENT = 40
RAW_CURRENT_CHIPS = (33, 36, 37)


def store_currents(chip, w):
    if chip in OLDER and chip != 7:
        w[1016] |= (CURRENT_CODE_40 << 8) | CURRENT_CODE_40
        w[1017] |= CURRENT_CODE_40
    elif chip in RAW_CURRENT_CHIPS:
        w[935] = w[934] = w[933] = RAW_CURRENT


def register_image(chip):
    w = [0] * 1024
    if chip in OLDER:
        w[0] = 0x8044
    w[1017] |= (chip & 31) << 8
    w[1020] |= ((chip >> 5) & 1) << 13
    w[1000] = (100 << 8) | 5      # system clock, minimum pulse
    w[1004] = 60                  # refresh rate low
    w[1005] = (48 << 8) | 7       # sub-frames, shift bits
    w[1008] = (60 << 8) | 1       # field frequency, gamma step
    w[982] = 32                   # total lines
    if chip in (28, 30, 31, 24):
        w[0] = 1
    store_currents(chip, w)
    for n, bits in CHIP_WORDS.get(chip, {}).items():
        w[n] |= bits
    return struct.pack("<1024H", *w)


def word_image(chip):
    w = [0] * 128
    w[64] = (chip & 7) | (15 << 3) | (1 << 11)
    w[67] = 15 << 10
    return struct.pack("<128I", *w)


def session_bytes(session=SESSION):
    out = b""
    for name, flags, b, a in session:
        # The row's low 8 bits, then the flags with the row's higher bits in bits 2..7.
        row = CALLS.index(name)
        out += struct.pack("<BBHI", row & 0xFF, flags | (row >> 8) << 2, b, a)
    return bytes([len(session)]) + out


def api_seed(chip, image, length, stored, session=SESSION):
    """The chip, the image length (0 stands for 32768), the session and `stored` image bytes
    (the target pads the rest with zeros)."""
    head = bytes([API_CHIPS.index(chip)]) + struct.pack("<H", length % 65536)
    return head + session_bytes(session) + image[:stored].ljust(stored, b"\0")


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(OUT_API, exist_ok=True)
    os.makedirs(OUT_SETTERS, exist_ok=True)
    for index, chip in enumerate(CHIPS):
        image = word_image(chip) if chip in (0, 1, 2, 3, 99) else register_image(chip)
        with open(os.path.join(OUT, f"chip{chip:02d}.bin"), "wb") as f:
            f.write(bytes([index]) + image)
        # The register chips also with the image in 32768 bytes, the longest they load: the
        # long-image path (the image as loaded handed out) from the first run on.
        if chip not in (0, 1, 2, 3, 99):
            with open(os.path.join(OUT, f"chip{chip:02d}_32768.bin"), "wb") as f:
                f.write(bytes([index]) + image.ljust(32768, b"\0"))
        # Every family with a long image of 8192 bytes held in the seed; the register chips
        # also with an image of 32768 bytes of which the seed holds the first 2048.
        with open(os.path.join(OUT_API, f"chip{chip:02d}_8192.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, 8192))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_timing.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, 8192, SESSION_TIMING))
        write_setter_seeds(chip, image)
        if chip not in (0, 1, 2, 3, 99):
            with open(os.path.join(OUT_API, f"chip{chip:02d}_32768.bin"), "wb") as f:
                f.write(api_seed(chip, image, 32768, len(image)))
    # Chip 22 with a shift-clock divider of 0 (word 3 bits 0..7): its generations fail.
    image = bytearray(register_image(22))
    image[6] = 0
    with open(os.path.join(OUT_API, "chip22_divider0.bin"), "wb") as f:
        f.write(api_seed(22, bytes(image), 8192, 8192))
    # The 990X family and an id of no group, with an empty image.
    for chip in (14, 32, 128):
        with open(os.path.join(OUT_API, f"chip{chip:02d}_empty.bin"), "wb") as f:
            f.write(api_seed(chip, b"", 8192, 0))
        write_setter_seeds(chip, b"")
    # The register chips with row-section settings and the engine-table chips, through the
    # row-section settings and the gamma table.
    for chip in (8, 12, 17, 20, 24, 28):
        with open(os.path.join(OUT_API, f"chip{chip:02d}_rows.bin"), "wb") as f:
            f.write(api_seed(chip, register_image(chip), 8192, 8192, SESSION_ROW))
    # The blanking mode and the flags of the New16to16 group on a word chip, the 9935 group,
    # the 9931, the 9937 and the 9953.
    for chip in (1, 12, 20, 24, 33):
        image = word_image(chip) if chip == 1 else register_image(chip)
        with open(os.path.join(OUT_API, f"chip{chip:02d}_blanking.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, 8192, SESSION_BLANKING))
    # Chips of every layout through the chip-mode, hub, data-phase and first-line settings.
    for chip in (0, 4, 7, 8, 20, 24, 25, 28, 33, 37):
        with open(os.path.join(OUT_API, f"chip{chip:02d}_modes.bin"), "wb") as f:
            image = word_image(chip) if chip in (0, 1, 2, 3, 99) else register_image(chip)
            f.write(api_seed(chip, image, 8192, 8192, SESSION_MODES))
    # The colour order on an older chip, the 9931, the 9937, its aliases and the field-map chips.
    for chip in (7, 20, 24, 25, 28, 30, 33, 36, 37):
        with open(os.path.join(OUT_API, f"chip{chip:02d}_colour_order.bin"), "wb") as f:
            f.write(api_seed(chip, register_image(chip), 8192, 8192, SESSION_COLOUR_ORDER))
    # Every 990X chip with its synthetic image, through its settings.
    for chip in gen_fuzz_seeds_990x.CHIPS:
        image = gen_fuzz_seeds_990x.image_990x(chip)
        with open(os.path.join(OUT_API, f"chip{chip:02d}_990x.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_990X))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_990x_clock.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_990X_CLOCK))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_990x_timing.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_990X_TIMING))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_900x.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_900X))
    # The calibration tools need no chip; chip 0 with an empty image.
    with open(os.path.join(OUT_API, "calibration.bin"), "wb") as f:
        f.write(api_seed(0, b"", 8192, 0, SESSION_CALIBRATION))
    # The 3D chips of both kinds, the sun chips and a 990X chip through the paths, 3D and sun.
    for chip in (4, 8, 12, 14, 20, 33, 36):
        image = (gen_fuzz_seeds_990x.image_990x(chip) if chip == 14
                 else register_image(chip))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_paths_3d.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_PATHS_3D))
    # Chips 14 and 32 with their images and a 6619 chip through the twins' exports.
    for chip in (8, 14, 32):
        image = (gen_fuzz_seeds_990x.image_990x(chip) if chip in (14, 32)
                 else register_image(chip))
        with open(os.path.join(OUT_API, f"chip{chip:02d}_forwards.bin"), "wb") as f:
            f.write(api_seed(chip, image, 8192, len(image), SESSION_FORWARDS))
    # Chips of each gain writer and row-phase home, through the gains and the row timing.
    for gain_chip in (1, 5, 6, 7, 8, 10, 20, 24, 28, 33):
        image = (word_image(gain_chip) if gain_chip in (0, 1, 2, 3, 99)
                 else register_image(gain_chip))
        with open(os.path.join(OUT_API, f"chip{gain_chip:02d}_gain_row.bin"), "wb") as f:
            f.write(api_seed(gain_chip, image, 8192, len(image), SESSION_GAIN_ROW))
    # The 9937 (and a chip without the set) through the colour correction.
    for cc_chip in (24, 28):
        with open(os.path.join(OUT_API, f"chip{cc_chip:02d}_cc9937.bin"), "wb") as f:
            f.write(api_seed(cc_chip, register_image(cc_chip), 8192, 8192, SESSION_CC9937))


if __name__ == "__main__":
    main()
