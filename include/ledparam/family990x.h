/* 990X chip family (chip ids 14, 15, 16, 26, 32 and the aliases 34, 35, 38): selection, the
 * configuration image, currents, column, card and mode settings. Plain C. Unless a line says
 * otherwise an export returns 5 before the first load (loadConfigBuffe990X) and 6 for a null
 * pointer; percent values are 0..100. */
#ifndef LEDPARAM_FAMILY990X_H
#define LEDPARAM_FAMILY990X_H

#include <stddef.h>

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Selects the 990X chip (34, 35 fold into 14, 38 into 32), zeroes the 990X image and takes the executable's folder as the file folder; always 0. */
LP_API uint32_t iniDLL990X(uint32_t chipId);
/* Ends the use of the 990X family (the image and values stay); always 0. */
LP_API uint32_t uniniDLL990X(uint32_t chipId);

/* Loads a stored 990X image of lengthBytes bytes (1..16384, read bytewise) and decodes it; 7 for another length or unusable chip-15 section bases, 1 when byte 18 does not hold the chip id (chips other than 14, 16, 26, 32), 6 for a null buffer; nothing changes on an error. */
LP_API uint32_t loadConfigBuffe990X(const uint16_t* buffer, int32_t lengthBytes);
/* Copies lengthBytes / 2 words (lengthBytes 1..16384) of the 990X image into buffer; 3 before iniDLL990X, 5 before a load, 6 for a null buffer, 7 for another length. */
LP_API uint32_t getConfigBuffer990X(uint16_t* buffer, int32_t lengthBytes);
/* Stores the low 16 bits of value in image word index (0..2047) and decodes the image again; 7 for another index, or when the chip-15 section bases would leave the image (nothing changed). */
LP_API uint32_t WriteLine990X(int32_t index, uint32_t value);
/* Reads image word index (0..2047) into one uint32_t; 7 for another index. */
LP_API uint32_t ReadLine990X(int32_t index, uint32_t* value);

/* Sets the red, green, blue currents: percent on the 9001, chips 15 and 32; codes 0..255 on the 9025 (chip 14 also at most its resistances); codes 0..1023 on chips 16 and 26; 7 out of range, nothing stored. */
LP_API uint32_t SetCurrent990X(int32_t r, int32_t g, int32_t b);
/* Reads the red, green, blue currents (percent, or codes on the 9025 and chips 16 and 26) into three uint32_t. */
LP_API uint32_t GetCurrent990X(uint32_t* r, uint32_t* g, uint32_t* b);
/* Reads the red, green, blue currents in mA into three doubles (chips 14, 26, 32; chips 15 and 16 write nothing and return 0). */
LP_API uint32_t GetCurrentMA990X(double* r, double* g, double* b);
/* Sets the chip-15 pre-currents in percent; 7 unless each is 0..100; other chips: no effect, 0. */
LP_API uint32_t SetPreCurrent990X(int32_t r, int32_t g, int32_t b);
/* Reads the chip-15 pre-currents in percent into three uint32_t; other chips report 0, 0, 0. */
LP_API uint32_t GetPreCurrent990X(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the current gear, 0..15 on chip 32 and 0..7 on the other chips; 6 out of range. */
LP_API uint32_t SetGearCurrent990X(uint32_t gear);
/* Reads the current gear into one uint32_t. */
LP_API uint32_t GetGearCurrent990X(uint32_t* gear);
/* Sets the chip-32 cut voltage: mode 0..1, level 0..15 (6 otherwise); other chips: no effect, 0. */
LP_API uint32_t SetCutVol990X(int32_t mode, int32_t level);
/* Reads the chip-32 cut voltage mode and level into two uint32_t; other chips write nothing, 0. */
LP_API uint32_t GetCutVol990X(uint32_t* mode, uint32_t* level);
/* Sets the EFUSE trim flag and value: chip 14 takes at most 1 and 63 (negative as 0); chip 32 needs flag 0..1 and value 0..63 (6 otherwise); other chips: no effect, 0. */
LP_API uint32_t SetEFUSE900x(int32_t flag, int32_t value);
/* Reads the EFUSE flag and value (chips 14, 32) into two uint32_t; other chips write nothing, 0. */
LP_API uint32_t GetEFUSE900x(uint32_t* flag, uint32_t* value);
/* Sets the chip-32 common current: flag 0..1, index 0..15 (6 otherwise); other chips: no effect, 0. */
LP_API uint32_t SetCommonCurrent900x(uint32_t flag, int32_t index);
/* Reads the chip-32 common-current flag and index into two uint32_t; other chips write nothing, 0. */
LP_API uint32_t GetCommonCurrent900x(uint32_t* flag, uint32_t* index);
/* Sets the chip-14 resistances (0..65535 each, 6 otherwise), which also cap its currents; other chips: no effect, 0. */
LP_API uint32_t SetResistance900x(uint32_t r, uint32_t g, uint32_t b);
/* Reads the chip-14 resistances (20 each when none is stored; other chips 0) into three uint32_t and makes them the current limits. */
LP_API uint32_t GetResistance900x(uint32_t* r, uint32_t* g, uint32_t* b);

/* Sets the chip-16 9904-new engine flag 0..1 (6 above 1; parameter word 9 bit 0); needs no load. Chip 15 keeps the flag only: that bit is its double-clock mode's. */
LP_API uint32_t Set9904New(uint32_t flag);
/* Reads the 9904-new flag into one uint32_t; needs no load. */
LP_API uint32_t Get9904New(uint32_t* flag);
/* Reads the chip-15 SelVds into a (b and c get 0); other chips write 0 to all three and return 1. */
LP_API uint32_t GetSelVds990X(uint32_t* a, uint32_t* b, uint32_t* c);
/* Sets the chip-15 SelVds a 1..3 (6 otherwise, on every chip); b and c are not used; other chips return 1. */
LP_API uint32_t SetSelVds990X(int32_t a, uint32_t b, uint32_t c);
/* Reads the three 2-bit MPad values 0..3 into three uint32_t. */
LP_API uint32_t GetMPad990X(uint32_t* a, uint32_t* b, uint32_t* c);
/* Sets the three MPad values 0..3 (6 above 3) and the chip's pad bits; chip 32 keeps its current gear. */
LP_API uint32_t SetMPad990X(uint32_t a, uint32_t b, uint32_t c);
/* Sets the control card id 0..255 (6 above); a load does not restore it. */
LP_API uint32_t SetControlCardID990X(uint32_t id);
/* Reads the control card id into one uint32_t. */
LP_API uint32_t GetControlCardID990X(uint32_t* id);
/* Sets the panel colour order 0..5 (6 otherwise) and re-applies the currents in it (chips 14, 32; chip 15 only with a control card id); chips 16, 26: no effect, 0. */
LP_API uint32_t SetRGBSeq990X(uint32_t order);
/* Reads the panel colour order into one uint32_t. */
LP_API uint32_t GetRGBSeq990X(uint32_t* order);
/* Sets low power on (1) or off (0); 6 otherwise. */
LP_API uint32_t SetLowPower990X(uint32_t on);
/* Reads the low-power setting into one uint32_t. */
LP_API uint32_t GetLowPower990X(uint32_t* on);
/* Sets the pre-pull value (taken into 0..31) and its flag (chips 14, 26, 32); third is not used. Chip 15 has no pre-pull field: the value is kept by the library for the getter only, not in the image, and no register changes. */
LP_API uint32_t SetPrePullValue990X(int32_t value, int32_t flag, uint32_t third);
/* Reads the pre-pull value, its flag and 0 into three uint32_t. */
LP_API uint32_t GetPrePullValue990X(uint32_t* value, uint32_t* flag, uint32_t* third);
/* Makes path (converted to the ANSI code page) the folder of the family's files; 3 before iniDLL990X (no load needed), 7 for a null path or one longer than 1023 bytes converted (the folder stays). */
LP_API uint32_t SetTempFilePath990X(const wchar_t* path);
/* Sets the 3D parameter 0..65535 (6 above). */
LP_API uint32_t Set3DPara990X(uint32_t value);
/* Reads the 3D parameter and 0 into two uint32_t. */
LP_API uint32_t Get3DPara990X(uint32_t* value, uint32_t* second);
/* Sets the chip-15 register field called name (exact, case-sensitive), whatever the chip; 7 for an unknown name. */
LP_API uint32_t SetRegByName990X(const char* name, uint32_t value);
/* Reads the chip-15 register field called name into one uint32_t (0 for an unknown name). */
LP_API uint32_t GetRegByName990X(const char* name, uint32_t* value);
/* Sets the chip-15 duty ratio index 0..254 (6 above); other chips: no effect, 0. */
LP_API uint32_t SetDutyRation990X(uint32_t index);
/* Chip 15: writes divider - 1 duty ratios in percent (at most 254 doubles; list holds 254) and the stored index into one uint32_t; other chips return 1. */
LP_API uint32_t GetDutyRation990X(double* list, uint32_t* index);
/* Sets the correction flag 0..1 of chips 16 and 26 (6 above 1); other chips return 1. */
LP_API uint32_t SetCorrection990X(uint32_t flag);
/* Reads the correction flag of chips 16 and 26 into one uint32_t; other chips write 0 and return 1. */
LP_API uint32_t GetCorrection990X(uint32_t* flag);
/* Sets the ICs per line of chips 16, 26, 32: 1..255 and at most the shift length (6 otherwise; chip 32 stores the low 4 bits in register 68 and the whole count in the byte at P + 7); chips 14, 15 return 1. */
LP_API uint32_t SetICNumPerLine990X(uint32_t n);
/* Reads the ICs per line of chips 16, 26, 32 into one uint32_t; chips 14, 15 write 0 and return 1. */
LP_API uint32_t GetICNumPerLine990X(uint32_t* n);

/* Generates the 990X parameter buffer into the image (the chip's engine and registers, the override files "test.dat", "test_dm0.dat".."test_dm2.dat" and the dumps "pm_read_9929.dat".."dm2_read_9929.dat" in the file folder) and copies lengthBytes / 2 words (at most 16384) to buffer (none for a null buffer); 4 for a shift-clock divider of 0 (nothing done), 7 for a negative length; needs no load. */
LP_API uint32_t GetGenParamToBuf990X(uint16_t* buffer, int32_t lengthBytes);
/* Writes the byte lengths of pm, dm0, dm1, dm2 into lengths (4 uint32_t) and 4 into partCount; a dm test file sets its part's length; 7 for a count below 4. */
LP_API uint32_t GetGenParamBufLen990X(uint32_t count, uint32_t* lengths, uint32_t* partCount);
/* Writes the simple-drive record's byte length (48 on chip 14; other chips leave it) into length; mode is not used. */
LP_API uint32_t GetSimpleDriveParamBufLen900x(uint32_t* length, uint32_t mode);
/* Mode 0: writes the 24 uint16_t of the simple-drive record into record; another mode writes nothing and returns 0. */
LP_API uint32_t GetSimpleDriveParamToBuf900x(uint16_t* record, uint32_t mode);

/* Writes the selectable shift clocks (MHz: system clock / divider, slowest first) into list (room for 504 doubles) and their number into one uint32_t; every divider from the chip's largest (its clock-count bound, at most 214 on the 9001 and 9001B, 256 on chips 16, 26, 32 and the 9025, 511 on chip 15) down to 8 (chip 32: 25); a current divider above the largest is set to it (not when the list is empty). */
LP_API uint32_t GetShiftClockList990X(double* list, uint32_t* count);
/* Sets the shift-clock divider nearest to clock (MHz; a clock that is not positive, NaN or above twice the system clock gives divider 1) and writes it into the image; chip 32 also chooses its clock mode; 6 when chip 32 has no clock mode for the clock, or the divider is above what the chip's divider field holds (256 on chips 14 and 32, 511 on chip 15, 65535 on chips 16 and 26), nothing changed. */
LP_API uint32_t SetShiftClock990X(double clock);
/* Runs the chip's grey engine and writes its gamma table into table: 768 uint32_t on chips 14, 16 and 26 (three colours of 256: in panel order on chip 14, red, green, blue on chips 16 and 26), 256 on the other chips; the gamma codes, or in 16-to-16 mode the gamma levels (chip 16: its per-colour codes or level counts; chips 16 and 26 add the first error compensation of each colour). dGammaPara, nStart, nStep are the gamma, gamma start and step of chips 15 and 16 (the other chips use the stored ones); nMaxVal and nZeroNum are not used. A file "gm.dat" in the file folder replaces the entries ("%d" values, in order, up to the first that does not read); without it the table is written to "gm_o.dat", one "%d" line each. 4 for a divider of 0 (nothing done), then 6 for a null table; needs no load. */
LP_API uint32_t CreateGammaTable990X(double dGammaPara, int32_t nStart, int32_t nStep,
                                     int32_t nMaxVal, int32_t nZeroNum, uint32_t* table);

/* Clock, shift length and refresh. */
/* Reads the system clock (MHz) into one uint32_t. */
LP_API uint32_t GetSystemClock990X(uint32_t* clock);
/* Sets the system clock, 0..255 MHz (6 otherwise). */
LP_API uint32_t SetSystemClock990X(uint32_t clock);
/* Reads the shift clock (MHz: system clock / shift-clock divider; 0 while the divider is 0) into one double. */
LP_API uint32_t GetShiftClock990X(double* mhz);
/* Reads the largest shift length, 4096, into one uint32_t. */
LP_API uint32_t GetMaxShiftLen990X(uint32_t* len);
/* Sets the shift length (clocks per line): 1..2048 on chip 32, 1..1024 on the other chips (6 otherwise). */
LP_API uint32_t SetShiftLen990X(uint32_t len);
/* Reads the shift length into one uint32_t. */
LP_API uint32_t GetShiftLen990X(uint32_t* len);
/* Sets the field frequency, 0..255 Hz (6 otherwise). */
LP_API uint32_t SetFieldFrequence990X(uint32_t hz);
/* Reads the field frequency (Hz) into one uint32_t. */
LP_API uint32_t GetFieldFrequence990X(uint32_t* hz);
/* Sets the refresh rate (Hz): chip 32 takes rate / field frequency frames (an unchanged rate changes nothing, a new one drops the chosen start rate); chip 16 takes 64 frames and the divider split rate / field frequency / 64; chip 15 rewrites its clock count from the stored frame count (the rate is not used); chips 14, 26: no effect. 6 on chips 16 and 32 for a field frequency of 0, a rate below 1 or (chip 16) a split of 0, nothing changed. */
LP_API uint32_t SetRefreshRate990X(int32_t rate);
/* Writes the refresh rates (Hz, ascending; list holds 40 uint32_t), the current one and their number: chip 32 the distinct rates of its clock modes (none without a clock mode; a current rate not listed moves to the largest), chips 15, 16 the frame rate and twice it, chips 14, 26 the frame rate. */
LP_API uint32_t GetRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count);
/* Chip 32: sets the start refresh rate (Hz; the split rate / field frequency) and selects the clock mode of that split and the current frame count, if there is one; 6 for a field frequency of 0; other chips: no effect, 0. */
LP_API uint32_t SetStartRefreshRate990X(uint32_t rate);
/* Writes the start refresh rates (Hz, ascending; list holds 40 uint32_t), the current one and their number: chip 32 those of its clock modes at the current refresh rate (current: the chosen one, else the smallest, 0 for none); chip 16 field frequency x split; chips 14, 15, 26 the field frequency. */
LP_API uint32_t GetStartRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count);
/* Sets the high-bits number (1 or 2; chip 14 writes its register for those two, other values are only stored). */
LP_API uint32_t SetHighBitsNum990X(uint32_t n);
/* Writes the high-bits numbers {1, 2} into list (2 uint32_t), the current one and the count 2. */
LP_API uint32_t GetHighBitsNumList990X(uint32_t* list, uint32_t* current, uint32_t* count);
/* Writes the sub-frame count (12; chip 16: its fix value, truncated), 64 and 1 into three uint32_t. */
LP_API uint32_t GetBitsSubFrameNum990X(uint32_t* subFrames, uint32_t* second, uint32_t* third);
/* Writes one byte per sub-frame into table, its bit number x 16 from the highest down (12 bytes 176 .. 0; chip 16: as many as its fix value, at most 256, none below 1). */
LP_API uint32_t GetParaTable990X(uint8_t* table);

/* Clock phase, double clock, fix value and 16-to-16 mode. */
/* Chip 15: reads the clock phase into one uint32_t, first lowering a phase above the shift-clock divider to it; other chips write 0 and return 1. */
LP_API uint32_t GetClockPhase990X(uint32_t* phase);
/* Chip 15: sets the clock phase, 0..the shift-clock divider (6 otherwise); other chips return 1. */
LP_API uint32_t SetClockPhase990X(int32_t phase);
/* Chip 15: resets the clock phase to 0 and writes 0 into one int32_t; other chips write 0 and return 1. */
LP_API uint32_t GetDefaultPhase990X(int32_t* phase);
/* Sets the double-clock mode: chip 15 0..15, chip 14 0..1, chips 16, 26, 32 0..65535 (6 otherwise; chip 15 keeps the fix mode). */
LP_API uint32_t SetDoubleClk990X(uint32_t mode);
/* Reads the double-clock mode (chip 15) or the fix mode (other chips) into one uint32_t. */
LP_API uint32_t GetDoubleClk990X(uint32_t* mode);
/* Sets the fix mode (0..65535, 6 otherwise) and the fix value (chip 16: its sub-frame count); the image holds the value (chips 15, 16) or 100 x it, rounded (chips 14, 26, 32), kept to 16 bits. Chip 32 runs a mode above 15 as 15, the most its register holds, and a generated image reopens with the register's mode. */
LP_API uint32_t SetFixValue990X(uint32_t mode, double value);
/* Reads the fix mode into one uint32_t and the fix value into one double. */
LP_API uint32_t GetFixValue990X(uint32_t* mode, double* value);
/* Sets the 16-to-16 mode, 0 or 1 (6 otherwise). */
LP_API uint32_t Set16to16Mode990X(uint32_t mode);
/* Reads the 16-to-16 mode into one uint32_t. */
LP_API uint32_t Get16to16Mode990X(uint32_t* mode);

/* Gamma. */
/* Sets the gamma start, 0..65535 (6 otherwise). */
LP_API uint32_t SetGammaStart990X(uint32_t start);
/* Reads the gamma start into one uint32_t. */
LP_API uint32_t GetGammaStart990X(uint32_t* start);
/* Sets the gamma step, 0 or more (6 below 0); a step above 255 is written into the image as 255. The generation takes 0 as given (levels may repeat), but a reopened image gives a stored 0 back as 1. */
LP_API uint32_t SetGammaStep990X(int32_t step);
/* Reads the gamma step into one uint32_t. */
LP_API uint32_t GetGammaStep990X(uint32_t* step);
/* Sets the gamma exponent; the image holds 10 x gamma, rounded, which must be 0..255 (6 otherwise, also for NaN). */
LP_API uint32_t SetGammaPara990X(double gamma);
/* Reads the gamma exponent into one double. */
LP_API uint32_t GetGammaPara990X(double* gamma);
/* Sets the custom-gamma flag, 0 or 1 (6 otherwise). */
LP_API uint32_t SetCustomGammaFlag990X(uint32_t flag);
/* Reads the custom-gamma flag into one uint32_t. */
LP_API uint32_t GetCustomGammaFlag990X(uint32_t* flag);
/* Reads the gamma maximum into one uint32_t (without a control card id: scaled by the brightness factor in percent). Chip 32 with 65535-align first runs a generation without output and takes the engine's maximum; chip 32 without it uses 65535. */
LP_API uint32_t GetGammaMax990X(uint32_t* max);
/* Reads the contrast, gamma maximum / gamma start (a start below 2 counts as 1), into one uint32_t. */
LP_API uint32_t GetContrastness990X(uint32_t* contrast);
/* Sets the gamma start and step to the chip's defaults and writes them into two uint32_t: chip 15 1 and 1; other chips run a generation without output (its files are written) and take the engine's defaults. */
LP_API uint32_t GetDefaultGammaPara990X(uint32_t* start, uint32_t* step);
/* Changes nothing; 0 once an image is loaded. */
LP_API uint32_t SetGammaMode990X(uint32_t value);
/* The same export as SetGammaMode990X. */
LP_API uint32_t SetZorvPortPhase990X(uint32_t value);
/* Writes nothing; 0 once an image is loaded (no pointer is needed). */
LP_API uint32_t GetGammaMode990X(uint32_t* value);
/* The same export as GetGammaMode990X. */
LP_API uint32_t GetGammaStartDefault990X(uint32_t* value);

/* Brightness, deltaK, minimum pulse, error compensation and versions. */
/* Sets the brightness factor, 0..255 percent (6 otherwise). */
LP_API uint32_t SetBrightBF990X(uint32_t bf);
/* Reads the brightness factor (percent) into one uint32_t. */
LP_API uint32_t GetBrightBF990X(uint32_t* bf);
/* Sets the red, green, blue brightness factors, 0..255 percent each (6 otherwise); the image holds them in panel colour order on chip 14, which runs all three, and in red, green, blue order on the others, which run the red one (as SetBrightBF990X sets it). */
LP_API uint32_t SetBrightBFNew990x(uint32_t r, uint32_t g, uint32_t b);
/* Reads the red, green, blue brightness factors into three uint32_t. */
LP_API uint32_t GetBrightBFNew990x(uint32_t* r, uint32_t* g, uint32_t* b);
/* Reads the brightness utilisation in percent into one int32_t: deltaK x 99, truncated (chip 15: 90). */
LP_API uint32_t GetBrightUtilization990X(int32_t* percent);
/* Sets deltaK from 10000 x deltaK; the image holds that number truncated, kept to 16 bits. */
LP_API uint32_t SetDeltaK990X(double k10000);
/* Reads 10000 x deltaK into one double. */
LP_API uint32_t GetDeltaK990X(double* k10000);
/* Resets deltaK to the chip's default (0.995 on chips 16, 26, else 1.0), writes it into the image and 10000 x it into one double. */
LP_API uint32_t GetDefaultDeltaK990X(double* k10000);
/* Sets the minimum pulse, 0..255 (6 otherwise). */
LP_API uint32_t SetMinPulse990X(uint32_t pulse);
/* Reads the minimum pulse into one uint32_t. */
LP_API uint32_t GetMinPulse990X(uint32_t* pulse);
/* Sets the three error compensation values of colour 0 (red), 1 (green) or 2 (blue); the image holds 100 x each, truncated, kept to 16 bits; another colour: no effect, 0. */
LP_API uint32_t SetError990X(int32_t colour, double e0, double e1, double e2);
/* Reads the three error compensation values of colour 0..2 into three doubles; another colour writes nothing and returns 0. */
LP_API uint32_t GetError990X(int32_t colour, double* e0, double* e1, double* e2);
/* Reads the version word decoded from the image into one uint32_t. */
LP_API uint32_t GetVersion990X(uint32_t* version);
/* Stores the IP version (no image field); second is not used and may be null. */
LP_API uint32_t SetIPVersion990X(uint32_t version, uint32_t* second);
/* Reads the IP version last set into one uint32_t. */
LP_API uint32_t GetIPVersion990X(uint32_t* version);

/* The 9001-line (chip 14 with its 9001B and 9025 variants), 9001H-line (chip 32, 9026) and chip-26 register settings. Unless a line says otherwise: 5 before a load, then 6 for a null pointer. */
/* Sets the output configuration: chip 14 word 73 bits 10..11 = a x 2 + b (kept to 2 bits); chip 32 bit a AND 1 and bit b AND 1; other chips: no effect, 0. */
LP_API uint32_t SetOutCon900x(uint32_t a, uint32_t b);
/* Reads the output configuration (chips 14, 32) into two uint32_t, 0..1 each; other chips write nothing, 0. */
LP_API uint32_t GetOutCon900x(uint32_t* a, uint32_t* b);
/* Chip 26: turns the 9646 mode on (non-zero) or off and sets its divisor (pre-pull value - 3, at least 8; 16 when off); second is not used; other chips: no effect, 0. */
LP_API uint32_t Set9646Para900x(uint32_t on, uint32_t second);
/* Reads the chip-26 9646 mode and divisor into two uint32_t; other chips write nothing, 0. */
LP_API uint32_t Get9646Para900x(uint32_t* on, uint32_t* divisor);
/* Sets the chip-14 send mode 0..1 (6 above 1); other chips: no effect, 0. */
LP_API uint32_t SetSendMode900x(uint32_t mode);
/* Reads the chip-14 send mode into one uint32_t; other chips write nothing, 0. */
LP_API uint32_t GetSendMode900x(uint32_t* mode);
/* Sets the chip-32 65535-align flag (the image is not written); other chips: no effect, 0. */
LP_API uint32_t Set65535Align900x(uint32_t on);
/* Reads the 65535-align flag into one uint32_t (0 on chips other than 32). */
LP_API uint32_t Get65535Align900x(uint32_t* on);
/* Sets the power-on times a, b, c (1..65535 each, else 7 on every chip; needs no load) of chips 14 and 32; chip 14 raises a below both (b + c) x cycle and twice the shift length to the smaller of them, stores it and returns 7, and writes a first time above 4095 as 4095; other chips: no effect, 0. */
LP_API uint32_t SetPowerOnTime900x(int32_t a, int32_t b, int32_t c);
/* Reads the power-on times of chips 14 and 32 into three uint32_t (needs no load, 6 for a null pointer); other chips write nothing, 0. */
LP_API uint32_t GetPowerOnTime900x(uint32_t* a, uint32_t* b, uint32_t* c);
/* Sets the chip-14 power-on cycle (7 below 1; kept to 8 bits in the image; needs no load); other chips: no effect, 0. */
LP_API uint32_t SetPowerOnCycle900x(int32_t cycle);
/* Reads the chip-14 power-on cycle into one uint32_t (needs no load, 6 for a null pointer); other chips write nothing, 0. */
LP_API uint32_t GetPowerOnCycle900x(uint32_t* cycle);
/* Sets the power-on delays of chips 14 and 32, a 0..4 and b 0..8 (7 otherwise; needs no load); other chips: no effect, 0 (before the range check). */
LP_API uint32_t SetPowerOnDelay900x(uint32_t a, uint32_t b);
/* Reads the power-on delays of chips 14 and 32 into two uint32_t (needs no load, 6 for a null pointer); other chips write nothing, 0. */
LP_API uint32_t GetPowerOnDelay900x(uint32_t* a, uint32_t* b);
/* Chip 14: low power from bit 0 of mode; the 9001B and 9025 take bit 1 of mode as a second flag and ignore ports; the plain 9001 takes bit 0 of each of the 96 entries of ports as its port's low power (6 for a null ports there); 1 for other chips. */
LP_API uint32_t SetPortLowPower900x(uint32_t mode, const uint32_t* ports);
/* Chip 14: reads the low-power mode into one uint32_t and the 96 port flags into ports (96 uint32_t; all 0 on the 9001B and 9025); 1 for other chips. */
LP_API uint32_t GetPortLowPower900x(uint32_t* mode, uint32_t* ports);
/* Reads dry-joint detection on (0..1) and its level into two uint32_t (9001B, 9025, chip 32); 1 for other chips. */
LP_API uint32_t GetDryJoint900x(uint32_t* on, uint32_t* level);
/* Sets dry-joint detection on (non-zero) with level 0..6 (9001B, 9025) or 0..2 (chip 32), 6 for a higher level when on; off ignores the level; 1 for other chips. */
LP_API uint32_t SetDryJoint900x(uint32_t on, uint32_t level);
/* Reads the dry-joint count into one uint32_t (9001B, 9025, chip 32); 1 for other chips. */
LP_API uint32_t GetDryJointNum900x(uint32_t* count);
/* Sets the dry-joint count 0..65535 (6 above; 9001B, 9025, chip 32); 1 for other chips. */
LP_API uint32_t SetDryJointNum900x(uint32_t count);
/* Sets VC register index (chip 14: 0..3, chip 32: 0..5, 6..7 on the 9026; other indices do nothing) to x (and y); 6 for an x or a used y its field cannot hold; chip 14 index 2 runs the grey engine, index 3 (9001B, 9025) needs x 8..256 and y 0..100 (9001B) or 0..255 (9025), else 7; z is not used; 1 for chips other than 14 and 32. */
LP_API uint32_t Set9832VC900x(int32_t index, int32_t x, int32_t y, int32_t z);
/* Reads VC register index into three uint32_t (chip 14 index 2 runs the grey engine and gives its VC code in o3); an index the chip does not have writes nothing and returns 0; 1 for chips other than 14 and 32. */
LP_API uint32_t Get9832VC900x(int32_t index, uint32_t* o1, uint32_t* o2, uint32_t* o3);
/* Sets the chip-32 bit mode 0..1 (6 otherwise, on every chip), which chooses the built-in dm tables of the next generation; 1 for other chips. */
LP_API uint32_t Set9001HBitMode900x(uint32_t mode);
/* Reads the chip-32 bit mode into one uint32_t; 1 for other chips. */
LP_API uint32_t Get9001HBitMode900x(uint32_t* mode);

#ifdef __cplusplus
}
#endif

#endif
