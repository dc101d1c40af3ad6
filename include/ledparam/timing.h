/* Timing and scan parameter interface: clocks, refresh choice, shift length, total line count, Quom and 16-to-16 modes, OE levels and deltaK, row drivers, start colour and start scan, the gamma table. Plain C. */
#ifndef LEDPARAM_TIMING_H
#define LEDPARAM_TIMING_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the total line count (lines) of the row layout and places the flexible OE block; 6 out of range, 7 when the row-decoder type has none or the block does not fit. */
LP_API uint32_t SetTotalLine(uint32_t n);
/* Sets the Quom mode 0 or 1 of chip ids 4, 5, 6 and 10 (other chips: no effect, 0); 6 outside 0..1. */
LP_API uint32_t SetQuomMode(int32_t mode);
/* Reads the Quom mode 0 or 1 from the image into one uint32_t (chips 22..36 give 0; others leave it); 6 for a null pointer. */
LP_API uint32_t GetQuomMode(uint32_t* mode);
/* Reads the column release time (clock units) into one uint32_t and refreshes the stored value where the chip keeps it; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetColReleaseTime(uint32_t* value);
/* Reads the row-down time (clock units) into one uint32_t and refreshes the stored value where the chip keeps it; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetRowDownTime(uint32_t* value);

/* Clocks. Every export below answers 5 without an image; a 990X chip hands over to its 990X twin. */
/* Reads the system clock (MHz) into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetSystemClock6619(uint32_t* clock);
/* Sets the system clock (MHz) and re-plans; 6 outside 20..255 (32-bit-word chips 1..255), 7 when no refresh candidate fits (the clock and the plan kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetSystemClock6619(uint32_t clock);
/* Reads the shift clock (MHz: system clock / divider, chip 24 a further third) into one double; 6 for a null pointer, 7 for a divider of 0. */
LP_API uint32_t GetShiftClock6619(double* clock);
/* Writes the selectable shift clocks (MHz, slowest first) into list (room for 248 doubles; 504 for a 990X chip, whose list GetShiftClockList990X gives) and their number into one int32_t; 6 for a null pointer, 7 (count 0) when no divider fits the frame. A stored image's clock may lie outside the list (the 32-bit-word chips' built-in images run divider 2); SetShiftClock6619 takes it back unchanged. */
LP_API uint32_t GetShiftClockList6619(double* list, int32_t* count);
/* Sets the shift clock (MHz; the nearest divider) and re-plans (the current clock, within 0.01 MHz, changes nothing); 6 unless finite, positive and giving a divider 1..255 (32-bit-word chips 1..32 after halving), 7 when no refresh candidate fits (the clock and the plan kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetShiftClock6619(double clock);
/* Reads the clock phase into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetClockPhase6619(uint32_t* phase);
/* Sets the clock phase; 7 outside 0..63 (chip 24: 0..7; 32-bit-word chips: 0..31); chip 22 keeps its phase. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetClockPhase6619(int32_t phase);

/* Refresh choice. The caller's lists hold 100 uint32_t; 6 for a null pointer. */
/* Writes the distinct refresh rates (Hz, ascending), the current one and their number; the current rate moves to the largest when the list lacks it. */
LP_API uint32_t GetRefreshRateList6619(uint32_t* list, uint32_t* current, uint32_t* count);
/* Chooses the refresh rate (Hz) and resets the high-bits and start-refresh choices below it. */
LP_API uint32_t SetRefreshRate6619(uint32_t rate);
/* Writes the high-bits values under the current refresh rate, the current one and their number, and applies the current one. */
LP_API uint32_t GetHighBitsNumList(uint32_t* list, uint32_t* current, uint32_t* count);
/* Chooses a high-bits value (the chip's shift-bit and mode encoding); the next start-refresh choice selects its candidate. */
LP_API uint32_t SetHighBitsNum(int32_t value);
/* Writes the start refresh rates (Hz) under the current choice, the current one and their number, and selects the current one. */
LP_API uint32_t GetStartRefreshRateList(uint32_t* list, uint32_t* current, uint32_t* count);
/* Chooses the start refresh rate (Hz), selects its candidate and rebuilds what depends on it; a rate no candidate offers is kept without a candidate change. */
LP_API uint32_t SetStartRefreshRate(uint32_t rate);

/* Shift length. */
/* Reads the shift length (shift clocks per line, in the host's units) into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetShiftLen6619(uint32_t* length);
/* Sets the shift length (rounded up to the chip's unit) and re-plans; 6 below the unit or when the stored length exceeds its register fields, 7 for a column count of 0 or when no refresh candidate fits (the length and the plan kept); chip 5 returns 0 and keeps its length. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetShiftLen6619(uint32_t length);

/* 16-to-16 mode: 0 on, 1 off, 2 the chip's third form. */
/* Sets the 16-to-16 mode; 6 outside the chip's range (0..1 for chips 8, 12, 17; 0..2 for the others; chips 22..36 take any value). The image keeps one bit of it: a 2 is not stored and a reopened image gives it back as 1 (chips 4..7, 9..11) or 0 (chips 13, 20, 22..36); the 32-bit-word chips store 0..2. */
LP_API uint32_t Set16to16Mode(int32_t mode);
/* Reads the 16-to-16 mode as the host set it into one uint32_t; 6 for a null pointer. */
LP_API uint32_t Get16to16Mode(uint32_t* mode);

/* OE levels (clock counts), minimum pulse and deltaK. */
/* Sets the OE high level 3..31 (6 outside); the black-time counts below the new floor (level sum, twice it on the lines with two pulses) are lifted and marked, marked counts fall back with the level; re-solves the blanking time. 5 without an image; chip 22 keeps nothing. */
LP_API uint32_t SetOEHiLevel(uint32_t level);
/* Reads the OE high level into one uint32_t (chips 28..36: the engine's level after a compute-only generation); works without an image; 6 for a null pointer. */
LP_API uint32_t GetOEHiLevel(uint32_t* level);
/* Sets the OE low level 3..31 (6 outside) as SetOEHiLevel; the minimum pulse follows it. 5 without an image; chip 22 keeps nothing. */
LP_API uint32_t SetOELoLevel(uint32_t level);
/* Reads the OE low level into one uint32_t (chips 28..36: the engine's level, as GetOEHiLevel); works without an image; 6 for a null pointer. */
LP_API uint32_t GetOELoLevel(uint32_t* level);
/* Sets the minimum OE pulse (clock counts): 1..8 on chips 24..36, 4..63 on 12 and 17, low level..63 on 8, low level..8191 on 4..11 and 20 (the image keeps the low 8 bits), 1..32 on the 32-bit-word chips; 6 outside. 5 without an image; chip 22 keeps nothing. A 990X chip hands over to its twin. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetMinPulse(int32_t value);
/* Reads the minimum OE pulse into one uint32_t; works without an image; 6 for a null pointer. A 990X chip hands over to its twin. */
LP_API uint32_t GetMinPulse(uint32_t* value);
/* Sets deltaK from deltaK x 10000 (the image keeps the truncated value); no re-planning; works without an image; 6 for a NaN or infinite value. A 990X chip hands over to its twin. */
LP_API uint32_t SetDeltaK(double value);
/* Reads deltaK x 10000, truncated, into one double; works without an image; 6 for a null pointer. A 990X chip hands over to its twin. */
LP_API uint32_t GetDeltaK(double* value);
/* Sets the decode mode 0..2 of the 32-bit-word chips (any chip, without an image); 6 outside. */
LP_API uint32_t SetDecodeMode(int32_t mode);
/* Reads the decode mode into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetDecodeMode(uint32_t* mode);
/* Sets the level enable 0..1 of the 32-bit-word chips (any chip, without an image); 6 outside. */
LP_API uint32_t SetLevelEnable(int32_t enable);
/* Reads the level enable into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetLevelEnable(uint32_t* enable);

/* Row drivers and line decoder. Each export answers 5 without an image (SetRowBankVoltage excepted) and 6 for a null pointer; a setter answers 6 for a value outside the range of the row-decoder type and stores nothing then. */
/* Sets the row banking mode of red, green and blue, 0..3 (only red is checked except for the row-decoder types 2, 10 and 11), and the line decoder's banking mode. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetRowBankingMode(uint32_t r, uint32_t g, uint32_t b);
/* Reads the banking modes into three uint32_t; for the row-decoder types with a line decoder only red is written (the line decoder's mode). */
LP_API uint32_t GetRowBankingMode(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the row pull-down voltage codes (range by row-decoder type: red 0..3 to 0..63; for the types 6, 7, 8 red is the voltage and green a second 3-bit value). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetRowPullVoltage(uint32_t r, uint32_t g, uint32_t b);
/* Reads the pull-down voltage codes into three uint32_t (the line decoder's voltage in all three where it holds one). */
LP_API uint32_t GetRowPullVoltage(uint32_t* r, uint32_t* g, uint32_t* b);
/* Accepted and ignored; always 0, also without an image. */
LP_API uint32_t SetRowBankVoltage(uint32_t r, uint32_t g, uint32_t b);
/* Writes 0 into three uint32_t. */
LP_API uint32_t GetRowBankVoltage(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the pull-voltage cut codes 0..7 (types 21 and 22: red 0..15, on chips 28..36 5..15, which becomes the line decoder's voltage). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetRowPullVoltageCut(uint32_t r, uint32_t g, uint32_t b);
/* Reads the pull-voltage cut codes into three uint32_t. */
LP_API uint32_t GetRowPullVoltageCut(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the line decoder's banking mode, voltage and option (each clamped from above and kept to its field's width; the reserved value is not stored); 1 for chips 5, 22 and the 990X chips; types without a line decoder store nothing. */
LP_API uint32_t SetLineDecoderPara(int32_t nBankingMode, uint32_t nBankingVotage, int32_t nOPT,
                                   uint32_t nReserved);
/* Reads the line decoder's mode, voltage and option into three uint32_t (the fourth pointer is never written; types without a line decoder write nothing); 1 for chips 5, 22 and the 990X chips. */
LP_API uint32_t GetLineDecoderPara(uint32_t* mode, uint32_t* voltage, uint32_t* option,
                                   uint32_t* reserved);

/* Start colour and start scan. Each export answers 5 without an image and 6 for a null pointer or a value out of range. */
/* Sets the start colour phase 0..3 of red, green and blue and the flag 0..3 (bit 0 reverses the row or pad order; -1 keeps the stored flag; with the IP camera on only bit 0 is kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetStartColor(uint32_t r, uint32_t g, uint32_t b, int32_t flag);
/* Reads the three start colours and the flag into four uint32_t. */
LP_API uint32_t GetStartColor(uint32_t* r, uint32_t* g, uint32_t* b, uint32_t* flag);
/* Sets the four start-scan lines, each 0..128; the chips' start-scan codes follow at the next generation. A reopened image of chips 4..13, 17..21, 23..25, 27, 29 gives a stored 0 of s0..s2 back as 16; row-decoder types 6 and 11 keep each value as its two decimal digits, each 0..3 (2..5 in the reversed orientation of the start-colour flag), and other digits reopen changed. */
LP_API uint32_t SetStartScan(int32_t s0, int32_t s1, int32_t s2, int32_t s3);
/* Reads the four start-scan lines into four uint32_t. */
LP_API uint32_t GetStartScan(uint32_t* s0, uint32_t* s1, uint32_t* s2, uint32_t* s3);

/* Gamma table. No initialisation or load test; writes nothing into the image. */
/* Fills table with the gamma curve of the selected chip: for each input level the grey value it produces. The exponent dGammaPara is taken as 2.8 outside 1.0..4.0 (NaN too); nStart is the first step, nStep the least step between levels, nMaxVal the top value, nZeroNum (0..254) the leading levels that give 0, or -10 / -12 for the long tables of 1024 / 4096 levels. table holds 256 uint32_t (1024 or 4096 in the long tables; 768 on the 990X chips 14, 16, 26, which build their own table). A file "gm.dat" in the application folder ("%d" values) replaces the first entries, and "gm_o.dat" receives the table, "%d" a line. 0; 6 for a null table or, where a curve is computed, an nZeroNum outside 0..254 (table and files untouched); a 990X chip answers what its table creation answers. */
LP_API uint32_t CreateGammaTable6619(double dGammaPara, int32_t nStart, int32_t nStep,
                                     int32_t nMaxVal, int32_t nZeroNum, uint32_t* table);

/* Total line count and row mode. */
/* Reads the total line count (lines) into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetTotalLine(uint32_t* lines);
/* Sets the row mode 0..3 (one flexible OE step covers 16 / 2^mode lines); resets the total line count to its default first where the row-decoder type has one; 5 without an image, 6 outside 0..3, 7 when the flexible OE block no longer fits (the mode is kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetRowMode(uint32_t mode);
/* Reads the row mode 0..3 into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetRowMode(uint32_t* mode);

/* Scan count. */
/* Sets the scan count (rows per scan group) and re-plans, rebuilding the scan program, the row-decoder words and the blanking solution; 5 without an image, 1 for a 990X chip, 6 outside the chip's range for the row-decoder type (chip 22: 1..256), 7 when no refresh candidate fits (the count and the plan kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetScanNum6619(uint32_t scan);
/* Reads the scan count into one uint32_t (a 990X chip gives 1); 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetScanNum6619(uint32_t* scan);

/* Column blanking time (clock counts). */
/* Sets the column blanking time: the register chips keep at least the chip minimum (the OE level sum, twice it on chips 4, 6, 10; in column blanking mode 0 the value 0..31 becomes the Shut levels) and re-solve the blanking; the field-map chips keep at most 31; chip 22 keeps nothing. 5 without an image; 6 on the 32-bit-word chips outside 0..28. Outside blanking mode 0, chips 4 and 10 on control card 3 with row-decoder type 10 or 11 keep it until the next load (their generation fills those black-time words with row-decoder words); chip 24 with image word 0 = 0 (the built-in image of alias 27): the next generation replaces it with its clock list. */
LP_API uint32_t SetColBankingTime(int32_t value);
/* Reads the column blanking time into one uint32_t (the 32-bit-word chips may report a negative value as two's complement); 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetColBankingTime(uint32_t* value);

/* Column waiting, release and row-down times (clock counts) and the OE end time. The register chips keep at least the chip minimum and re-solve the blanking; the field-map chips keep at most 31; 5 without an image. */
/* Sets the column blanking waiting time; 6 on the 32-bit-word chips outside 0..31 (chip 5 keeps the OE level sum and reports twice it); chips 4 and 10 on control card 3 with row-decoder type 10 or 11 keep it until the next load (their generation fills those black-time words with row-decoder words); chip 24 with image word 0 = 0 (the built-in image of alias 27): the next generation replaces it with its clock list. */
LP_API uint32_t SetColBankingWaitingTime(int32_t value);
/* Reads the column blanking waiting time into one uint32_t; 6 for a null pointer. */
LP_API uint32_t GetColBankingWaitingTime(uint32_t* value);
/* Sets the column release time; 6 on the 32-bit-word chips outside 0..29; chip 24 in the fixed layout keeps nothing; chips 4 and 10 on control card 3 with row-decoder type 10 or 11 keep it until the next load (their generation fills those black-time words with row-decoder words). */
LP_API uint32_t SetColReleaseTime(int32_t value);
/* Sets the row-down time; 6 on the 32-bit-word chips outside 0..31; chips 22, 28, 30, 31 keep nothing; chips 4 and 10 on control card 3 with row-decoder type 10 or 11 keep it until the next load (their generation fills those black-time words with row-decoder words); chip 24 with image word 0 = 0 (the built-in image of alias 27): the next generation replaces it with its clock list. */
LP_API uint32_t SetRowDownTime(int32_t value);
/* Reads the OE end time (clock counts) of the 32-bit-word and field-map chips into one uint32_t; the register chips write nothing; 6 for a null pointer. */
LP_API uint32_t GetOEEndTime(uint32_t* value);

/* Row-decoder type. */
/* Sets the row-decoder type 0..31 (20 and 23 are kept as 7 and 9 with a flag) and re-applies what it implies: decoder fields, row-driver settings, OE levels, total line count, flexible OE block and start scan (chip 22 keeps its start scans as stored); 5 without an image, 1 for chip 5, a 990X chip or a type the chip lacks, 6 outside 0..31. */
LP_API uint32_t Set9739Mode(uint32_t type);
/* Reads the row-decoder type into one uint32_t (20 or 23 where the host set them); 5 without an image, 6 for a null pointer. */
LP_API uint32_t Get9739Mode(uint32_t* type);

/* Field frequency, brightness, IP version, gamma start and maximum, contrast, brightness utilisation. Each export answers 5 without an image and 6 for a null pointer; except for the brightness pair a 990X chip hands over to its 990X twin. */
/* Reads the field frequency (Hz) into one uint32_t. */
LP_API uint32_t GetFieldFrequence6619(uint32_t* hz);
/* Sets the field frequency (Hz) and re-plans: 24..2047 on chips 22..36 (chip 36 only multiples of 60), 24..240 on the others; 6 outside, 7 when no refresh candidate fits (the frequency and the plan kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetFieldFrequence6619(int32_t hz);
/* Reads the brightness value the host stored (100 after iniDLL6619) into one uint32_t. */
LP_API uint32_t GetBrightness6619(uint32_t* value);
/* Stores any brightness value for the host; the image is not touched. */
LP_API uint32_t SetBrightness6619(uint32_t value);
/* Reads the chip's IP version (0..31, from the image) into one uint32_t. */
LP_API uint32_t GetVersion6619(uint32_t* version);
/* Reads the gamma start (grey levels) into one uint32_t. */
LP_API uint32_t GetGammaStart6619(uint32_t* start);
/* Reads the gamma start (grey levels) into one uint32_t, as GetGammaStart6619. */
LP_API uint32_t GetGammaStartDefault6619(uint32_t* start);
/* Sets the gamma start, 1..gamma maximum and at most 65535 (6 outside), into its image word. */
LP_API uint32_t SetGammaStart6619(int32_t start);
/* Reads the gamma maximum (top grey level) into one uint32_t: with the custom gamma flag the stored word; else the chip's value, after a compute-only generation where it comes from the engines (stored with its image word); without a control card scaled by the BrightBF percentage. */
LP_API uint32_t GetGammaMax6619(uint32_t* max);
/* Reads the contrast ratio gamma maximum / gamma start (integer) into one uint32_t; 7 while the gamma start is 0. */
LP_API uint32_t GetContrastness6619(uint32_t* ratio);
/* Reads the brightness utilisation (percent of the frame the LEDs can be on; computed values at most 95, 0 for a system clock of 0) into one uint32_t, after a compute-only generation except on chip 22 (90) and on chip 24 without an IP block (90). */
LP_API uint32_t GetBrightUtilization6619(uint32_t* percent);

/* Gamma parameters. A 990X chip hands over to its 990X twin (the BrightBFNew pair: chip 14 only); 6 for a null pointer. */
/* Sets the gamma exponent (1.0..4.0; any other value, NaN too, becomes 2.8) into its image field (ten times the exponent, rounded) and marks it stored. 5 without an image. */
LP_API uint32_t SetGammaPara(double gamma);
/* Reads the gamma exponent into one double; works without an image. */
LP_API uint32_t GetGammaPara(double* gamma);
/* Sets the gamma step (least rise between grey levels), 1..255 (6 outside), into its image field; works without an image. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetGammaStep6619(int32_t step);
/* Reads the gamma step into one uint32_t; 5 without an image. */
LP_API uint32_t GetGammaStep6619(uint32_t* step);
/* Sets the BrightBF percentage 0..100 (6 outside) into its image field; works without an image. The generation takes 0 as given (no brightness), but a reopened image gives a stored 0 back as 100 (990X chips: as 0). */
LP_API uint32_t SetBrightBF(int32_t percent);
/* Reads the BrightBF percentage (100 at library load) into one uint32_t; works without an image. */
LP_API uint32_t GetBrightBF(uint32_t* percent);
/* Sets the three BrightBF percentages of chip 14; every other chip returns 0 and changes nothing. */
LP_API uint32_t SetBrightBFNew(uint32_t a, uint32_t b, uint32_t c);
/* Reads the three BrightBF percentages of chip 14 into three uint32_t; every other chip returns 0 and writes nothing. */
LP_API uint32_t GetBrightBFNew(uint32_t* a, uint32_t* b, uint32_t* c);
/* Stores the gamma mode 0 or 1 (6 otherwise); nothing else uses it; works without an image. */
LP_API uint32_t SetGammaMode6619(uint32_t mode);
/* Reads the gamma mode into one uint32_t; works without an image. */
LP_API uint32_t GetGammaMode6619(uint32_t* mode);
/* Sets the custom gamma flag 0 or 1 (6 otherwise; the host's own gamma start and step are then in use) into its image bit (the 32-bit-word chips' image has none: GetCustomGammaFlag reports nothing there); 3 before iniDLL6619, 5 without an image. */
LP_API uint32_t SetCustomGammaFlag(uint32_t flag);
/* Reads the custom gamma flag from the image into one uint32_t (the 32-bit-word chips: 0, nothing written); 3 before iniDLL6619; works without an image. */
LP_API uint32_t GetCustomGammaFlag(uint32_t* flag);
/* Writes the default gamma start and step of the current plan into two uint32_t, after a compute-only generation, and applies them (a value the gamma start or step setter refuses is reported but not kept); with the custom gamma flag the current start and step, nothing computed. Chip 22: 0, nothing written; 5 without an image; 7 on the 32-bit-word chips. */
LP_API uint32_t GetDefaultGammaPara(uint32_t* start, uint32_t* step);

/* Row timing against the column drivers. Each export answers 5 without an image and 6 for a null pointer; none hands over to the 990X chips. */
/* Computes the default row phase (clock counts) into one uint32_t and applies it with SetRowPhase: trunc(shift-clock divider x 1.5) on chips 8, 12, 17, else trunc(divider x 2 - 3), at most 31 on chips 4, 6, 10, 20 (63 on control card 2 and the other chips), at least 0; chip 22 gives 0, the field-map chips and row-decoder types 9 and 19 the current phase, nothing applied. */
LP_API uint32_t GetDefaultRowPhase9929(uint32_t* phase);
/* Sets the row phase 0..63 in clock counts (6 above it; the field-map chips keep the low six bits of any value and need an image with an IP block; with control card 0 and the level-lowering switch on, any value, its low six bits kept); row-decoder types 9 and 19 keep at least the OE level sum. Chip 22: no effect, 0. */
LP_API uint32_t SetRowPhase(uint32_t phase);
/* Reads the row phase (clock counts) into one uint32_t; chip 22, and field-map chips without an IP block, give 0. */
LP_API uint32_t GetRowPhase(uint32_t* phase);
/* Sets the row-clock duty step 0..6 (offsets -3..+3 of the shift-clock divider); an offset that leaves the duty outside 0..100 % moves to the nearest one inside, and the image keeps the offset's sign and low two bits. Chip 22: no effect, 0. 7 when the shift-clock divider is 0. */
LP_API uint32_t SetRowDutyRation(uint32_t step);
/* Reads the duties of the seven steps in percent into ratios (7 doubles; a duty of 100 % or more, or 0 or less, takes its inner neighbour's value) and the current step 0..6 into one uint32_t. Chip 22: nothing written, 0. 7 when the shift-clock divider is 0, nothing written. */
LP_API uint32_t GetRowDutyRation(double* ratios, uint32_t* step);
/* Sets the row OE delay in clock counts: 0..3, row-decoder type 19 0..63 (6 otherwise). Chip 22: no effect, 0. Chip 24 with image word 0 = 0 (the built-in image of alias 27): the next generation replaces it with its clock list. */
LP_API uint32_t SetRowOEDelay(uint32_t delay);
/* Reads the row OE delay into one uint32_t (chip 22: 0). */
LP_API uint32_t GetRowOEDelay(uint32_t* delay);
/* Switches the row level lowering off (0) or on (1), 6 otherwise, on chips 4..12, 17, 20 and 24 (chip 24 also re-applies its drive currents; it needs an image with an IP block, else no effect, and answers 1 when selected as alias 25 or 29); other field-map chips and chip 22: no effect, 0; other chips 7. */
LP_API uint32_t SetRowDurbel(uint32_t on);
/* Reads the row level-lowering switch 0 or 1 into one uint32_t; the field-map chips other than 24 and chip 22 give 0; chip 24 as alias 25 or 29 gives 0 and answers 1; other chips answer 7, nothing written. */
LP_API uint32_t GetRowDurbel(uint32_t* on);
/* Writes 1 into one uint32_t when the selected chip and row-decoder type run the rows in reverse order, else 0. */
LP_API uint32_t GetRowReverseFlag(uint32_t* isReverse);
/* New16to16 flag, 65535 alignment and default deltaK. Each answers 5 without an image unless it says otherwise and 6 for a null pointer. */
/* Sets the New16to16 flag 0 or 1 (6 above 1; chips 12, 17, 20 always store 1) and re-selects the start refresh rate's candidate. */
LP_API uint32_t SetNew16to16(uint32_t flag);
/* Reads the New16to16 flag into one uint32_t. */
LP_API uint32_t GetNew16to16(uint32_t* flag);
/* Resets deltaK to the chip's default and writes it, as deltaK x 10000 truncated, into one double: chips 4..12, 17, 20 re-solve it from the blanking time; chips 24, 28..36 take their fixed default, also without an image (then 5); chip 22: 0, nothing written; other chips write nothing. A 990X chip hands over to GetDefaultDeltaK990X. */
LP_API uint32_t GetDefaultDeltaK9929(double* deltaK);
/* Sets the 65535 alignment 0 or 1 of the 16-to-16 tables (6 outside) and rebuilds them; kept only while the 16-to-16 version is 3. A 990X chip hands over to Set65535Align900x. */
LP_API uint32_t Set65535Align(int32_t flag);
/* Reads the 65535 alignment from the image into one uint32_t. A 990X chip hands over to Get65535Align900x. */
LP_API uint32_t Get65535Align(uint32_t* flag);

/* Column blanking mode. Each answers 5 without an image and 6 for a null pointer. */
/* Sets the column blanking mode and loads its presets into the MCup, BlSel and Shut levels (modes 0..8; chips 7, 9, 11: 0..4; other modes are stored without presets) and image word 1014 bits 0..7; chip 20 mode 1 sets its three blanking flags, other modes clear them; chips 22..36: no effect, 0. The 32-bit-word chips take modes 0..3 (7 outside): 0 and 1 select chip id 1, 2 and 3 chip id 3, re-planning when the id changes (7 when no refresh candidate fits, the id and the plan kept). Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetColBlankingStatus6619(int32_t mode);
/* Reads the column blanking mode into one uint32_t (chips 22..36: 0; the 32-bit-word chips 0..3). */
LP_API uint32_t GetColBlankingStatus6619(uint32_t* mode);

#ifdef __cplusplus
}
#endif

#endif
