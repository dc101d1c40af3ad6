/* Column driver interface: the fix value, the 9930 mode, the analog column settings, low power, the IP version and the gamma bits. Plain C. */
#ifndef LEDPARAM_COLUMN_H
#define LEDPARAM_COLUMN_H

#include <stddef.h> /* wchar_t of the path arguments */

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the fix mode and fix value (OE scale; image value / 100, most chips at least 1.0) into one uint32_t and one double (chips 20 and 22: the mode of the OE table, word 1026, or the stored one where the table holds none, as in an image shorter than 2054 bytes); 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetFixValue(uint32_t* mode, double* value);
/* Sets the fix mode and fix value (OE scale; stored x 100 rounded, chips 8, 12, 17 truncated) and re-solves the blanking time where the chip uses it. Chip 12: modes 0, 1, 2 take 4..14, 3..7, 2..3 (a new mode starts from its default 8, 4, 2; other modes are stored only); chip 17: modes 0..3, values 2..14; on chips 12 and 17 the next generation replaces the mode and value by those its OE plan derives from the timing (not chip 12 in delta mode 3 of "usepuredelta.dat"); chip 20: modes above the OE high level up to 8191; other chips: any mode but 28 and 29. 5 without an image, 6 for a value or mode out of range. A 990X chip hands over to SetFixValue990X. */
LP_API uint32_t SetFixValue(uint32_t mode, double value);
/* Sets the 9930 mode 0..3 of chip id 6 (other chips: no effect, 0); 6 for a mode above 3. The mode is stored in image word 981; a reload keeps it only when the stored timing (word 1005, written for the mode in force when the buffer is generated) names a candidate that runs in it, else the load chooses the mode of the candidate it selects (never 1). */
LP_API uint32_t Set9930Mode(uint32_t mode);
/* Reads the 9930 mode 0..3 of chip ids 4 and 6 from the image into one uint32_t (other chips leave it); 6 for a null pointer. */
LP_API uint32_t Get9930Mode(uint32_t* mode);
/* Sets the pre-pull values of red, green and blue: chips 22 and 24 store 0 or 1 (values clamped), chips 28..36 0..3; chips 8, 12, 17 0..3 (as 2-bit codes, then the blanking time is re-solved); chips 4, 6, 7, 9, 10, 11, 20 0..65535 (chips 7, 9, 11: red 0..8191, raised to the sum of the OE levels when below it, as are all three on chips 4, 6, 10 while the selected timing uses pre-pull). 1 for other chips, 5 without an image, 6 for a value out of range. A 990X chip hands over to SetPrePullValue990X. */
LP_API uint32_t Set9930SetValue(int32_t red, int32_t green, int32_t blue);
/* Reads the pre-pull values of red, green and blue into three uint32_t (chip 24 with the second MPad value non-zero: red's value, which the chip drives on all three; chips without stored values: the sum of the OE levels); 5 without an image, 6 for a null pointer. A 990X chip hands over to GetPrePullValue990X. */
LP_API uint32_t Get9930SetValue(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Reads colour 0..2's coefficients a, b, c and its gain (OE low level in clock counts; 63: the common level) into four doubles; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetError(uint32_t colour, double* a, double* b, double* c, double* gain);
/* Sets colour 0..2's coefficients a, b, c and its gain (OE low level in clock counts, 6-bit gain chips: OE low level .. 63, where 63 means the common level; 9931: 0..127), as the chip keeps them (the image holds each coefficient x 100, which must fit a signed 16-bit word; the 32-bit-word chips keep only gain x 100, signed 32 bits; the field-map chips keep b and c as 2-bit codes trunc(v + 0.1), the 9958 for b and c in 0..3); setting the same a, c and gain again (9931: a, b, gain; 9958 and chips 8, 12, 17, 24: a, b, c) changes nothing; chip 22 stores nothing. The first argument is not used. 5 without an image, 6 for another colour or a value out of range, nothing changed. */
LP_API uint32_t SetError(uint32_t reserved, uint32_t colour, double a, double b, double c,
                         double gain);
/* Reads the three 2-bit MPad values 0..3 (image word 1003 bits 0..1, 2..3, 4..5) into three uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetMPad(uint32_t* valR, uint32_t* valG, uint32_t* valB);
/* Sets the three 2-bit MPad values 0..3 (image word 1003 bits 0..5; word 44 bit 15 takes the inverse of bit 0 of valB) and re-applies the settings that depend on them: chips 28, 30, 31 re-apply current, pre-current, VC, data phase and the detection levels (switches left as they are) (chips 30, 31: currents 150, 99, 50 when valG is switched to a new non-zero value; chip 28 always stores bit 0 of valG set); chips 33, 36 the same and the first line, then rebuild their OE and scan tables; chip 24 moves its currents between the CURRW fields and the nine current words below the current table (each read back limited to 200); the other chips toggle the 16-to-16 mode and choose the refresh candidate again when bit 0 of valG changes (not chips 4, 10) and write their fixed driver-register patterns (chips 7, 9, 11 by valR) or valB bit 1 (chip 8 at IP versions 9, 10, chips 12, 17); chip 20 sets its custom shift-length mode from valG bit 1 and re-applies the shift length. Setting the stored values again re-applies too, leaving the image marked unchanged. 1 on chip 24 when image word 0 is 0, 5 without an image, 6 for a value outside 0..3 (nothing changed). A 990X chip hands over to SetMPad990X. */
LP_API uint32_t SetMPad(uint32_t valR, uint32_t valG, uint32_t valB);
/* Reads the row-decoder board's PCB version 0 or 1 (image word 18 bit 9 for row-decoder type 1, word 1017 bit 7 for types 7 and 10, else 0; chip id 22: 0) into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetPCBVersion(uint32_t* version);
/* Reads the data phase of red, green and blue into three uint32_t: chip 24 -64..63 (image words 1016, 1017; negative values as two's complement), the field-map chips 0..3 from their register fields in panel colour order, the register chips their stored phases (chips 4..13, 17, 20: red and green only, blue left as it is; chip 22 leaves all three); 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetDataPhase(uint32_t* r, uint32_t* g, uint32_t* b);

/* Analog column settings, per colour (red, green, blue). Each export answers 5 without an image and 6 for a null pointer; a setter answers 6 for a value outside its range (taken as signed) and writes nothing then. Chips 4..13 and 17 keep the values in their driver block in the panel's colour order, chip 20 in its tail words, the field-map chips in their register fields. */
/* Sets the MCup values: 0..7 (chip 20: 1..32, which also sets its Shut levels to value - 1; chip 22: 0..1 and nothing is stored; chip 9 stores nothing; chips 7 and 11 keep the low two bits). */
LP_API uint32_t SetMCup(uint32_t r, uint32_t g, uint32_t b);
/* Reads the MCup values into three uint32_t (chip 20: Shut level + enable, 1..32); chip 22 leaves them. */
LP_API uint32_t GetMCup(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the SelVds values 0..3 (chips 7, 9, 11 store 0 as 1; chip 5 keeps red for all three; chip 24 with the second MPad value non-zero drives red's value on all three colours). A 990X chip hands over to SetSelVds990X. */
LP_API uint32_t SetSelVds(uint32_t r, uint32_t g, uint32_t b);
/* Reads the SelVds values 0..3 into three uint32_t (chip 24 with the second MPad value non-zero: red's value, which the chip drives on all three). A 990X chip hands over to GetSelVds990X. */
LP_API uint32_t GetSelVds(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the BlSel values 0..15 (chips 7, 9, 11 below IP version 12 keep only whether each is 0; chip 22: nothing is stored, its register block holds its own fields). */
LP_API uint32_t SetBlSel(uint32_t r, uint32_t g, uint32_t b);
/* Reads the BlSel values 0..15 into three uint32_t; chip 22 leaves them. */
LP_API uint32_t GetBlSel(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the Iges values 0..3 (chip 20: 0..15; chip 5 keeps red for all three; chips 7, 9, 11 store nothing; chip 22: nothing is stored, its register block holds its own fields). */
LP_API uint32_t SetIges(uint32_t r, uint32_t g, uint32_t b);
/* Reads the Iges values into three uint32_t (chips 7, 9, 11: 0, 0, 0); chip 22 leaves them. */
LP_API uint32_t GetIges(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the Shut levels 0..31 (stored as the chip's 5-bit codes; chip 20 stores the levels); chips 7, 9, 11 store nothing; chip 22: nothing is stored, its register block holds its own fields. */
LP_API uint32_t SetShut(uint32_t r, uint32_t g, uint32_t b);
/* Reads the Shut levels 0..31 into three uint32_t; chips 7, 9, 11 and 22 leave them. */
LP_API uint32_t GetShut(uint32_t* r, uint32_t* g, uint32_t* b);

/* Low power, error begin and low first line. Each export answers 5 without an image and 6 for a null pointer. */
/* Sets the drivers' power-down enable (chips 5, 6, 8, 12, 17, 20: 0 or 1, else 6; the field-map chips store the value as given); 1 for other chips, IP version 8 and chip 13. A 990X chip hands over to SetLowPower990X. */
LP_API uint32_t SetLowPower(uint32_t v);
/* Reads the power-down enable into one uint32_t; 1 for chips without it. A 990X chip hands over to GetLowPower990X. */
LP_API uint32_t GetLowPower(uint32_t* v);
/* Sets the error begin (clock counts, 13 bits), raised to the floor of the OE levels (their sum; twice it except on chips 5, 7, 9, 11), and re-solves the blanking time; 6 above 8191; 1 for chips 8, 12, 17, 20 and 22..36. Chips 4 and 10 on control card 3 with row-decoder type 10 or 11 keep it until the next load (their generation fills those black-time words with row-decoder words). */
LP_API uint32_t SetErrorBegin9929(int32_t v);
/* Reads the error begin (clock counts, at least the floor of the OE levels) into one uint32_t; 1 with 0 for chips 8, 12, 17, 20 and 22..36. */
LP_API uint32_t GetErrorBegin9929(uint32_t* v);
/* Sets the low first-line values 0..15 of chips 8, 12, 17 (image word 46); 7 outside 0..15; chip 22 has no effect (0); 1 for other chips. */
LP_API uint32_t SetLowFirstLine(int32_t red, int32_t green, int32_t blue);
/* Reads the low first-line values 0..15 of chips 8, 12, 17 into three uint32_t; 1 for other chips. */
LP_API uint32_t GetLowFirstLine(uint32_t* red, uint32_t* green, uint32_t* blue);

/* IP version. A 990X chip hands over to its 990X twin. */
/* Sets the control card's IP version (bits 0..7 the version byte; in the extended layout bits 8..14 a sub-version, bit 15 the register re-apply mark) and derives the grey-path flags; writes into one uint32_t whether the version uses the old form (0 or 1). Works before a load; the next load keeps it. 3 before iniDLL6619, 6 for a null pointer. */
LP_API uint32_t SetIPVersion(uint32_t version, uint32_t* old);
/* Reads the IP version word of the image into one uint32_t; 3 before iniDLL6619, 6 for a null pointer. */
LP_API uint32_t GetIPVersion(uint32_t* version);
/* Sets the gamma bit depth 16..29 (image word 984 bits 7..11; the 32-bit-word chips' image has no field: the depth is not stored); 5 without an image, 6 outside 16..29. */
LP_API uint32_t SetGammaBits(int32_t bits);
/* Reads the gamma bit depth (16..29) into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetGammaBits(uint32_t* bits);
/* Sets the little-error mode 0 or 1 of chip 20 (other chips: no effect, 0); 5 without an image, 6 outside 0..1. */
LP_API uint32_t SetLittleErrorMode(uint32_t mode);
/* Reads the little-error mode (image word 41 bit 5) into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetLittleErrorMode(uint32_t* mode);
/* The next six hand over to the 990X family, whatever chip is selected; 5 while no 990X image is loaded. */
/* Sets the double-clock value of the 990X chip. */
LP_API uint32_t SetDoubleClk(uint32_t value);
/* Reads the double-clock value of the 990X chip into one uint32_t. */
LP_API uint32_t GetDoubleClk(uint32_t* value);
/* Sets the correction bit of the 990X chip. */
LP_API uint32_t SetCorrection(uint32_t value);
/* Reads the correction bit of the 990X chip into one uint32_t. */
LP_API uint32_t GetCorrection(uint32_t* value);
/* Sets the driver chips per line (1..255) of the 990X chip. */
LP_API uint32_t SetICNumPerLine(uint32_t value);
/* Reads the driver chips per line of the 990X chip into one uint32_t. */
LP_API uint32_t GetICNumPerLine(uint32_t* value);

/* Row-section settings. Each export answers 5 without an image and 6 for a null pointer (GetCustomGamma: see its line); none hands over to the 990X family. */
/* Sets the 9936's (chip 17) BSVBL enable 0..1 and its red, green and blue values 0..15 in the driver block (one register group for row-decoder types 2, 10, 11, else three); 1 for other chips, 6 out of range. */
LP_API uint32_t Set9936BSVBL(uint32_t enable, uint32_t r, uint32_t g, uint32_t b);
/* Reads the 9936's BSVBL enable and red, green, blue values into four uint32_t; other chips write four zeros and answer 1. */
LP_API uint32_t Get9936BSVBL(uint32_t* enable, uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the row-OE extension of the grouped row decoders (types 6, 7, 8, 21, 22; 1 for the others): enable 0..1 and a width 0..15 in clock counts, which lengthens the row-OE counts by the width while enabled (image word 1003 bits 11..15); the third argument is not used; 6 out of range. */
LP_API uint32_t SetRowOEPara(uint32_t enable, uint32_t value, uint32_t unused);
/* Reads the row-OE enable 0..1 and width 0..15 (image word 1003 bits 11 and 12..15) into two uint32_t, on every chip; the third pointer is not used and may be null. */
LP_API uint32_t GetRowOEPara(uint32_t* enable, uint32_t* value, uint32_t* unused);
/* Sets the seven IP-camera values: c1 the enable flag (0..1), c2..c6 five times (stored minus 1 in 13 bits: image words 445..441, chip 5 words 820..816) and c7 the camera count 1..4 (image word 1009 bits 10..12 hold c1 OR 2 x c7 - 2); a file "ipc_in.txt" in the application folder ("%d,%d,%d,%d,%d,%d,%d") replaces the values it holds. 6 when c1 OR (2 x c7 - 2) lies outside 0..7 (c7 0 among them), nothing changed. Chips 12 (with c1 0) and 17 run the scan program without the camera, which fills words 441..444 at the next generation: a stored image keeps c3..c6 only while the camera is on. */
LP_API uint32_t SetIPCamPara(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                             uint32_t c6, uint32_t c7);
/* Reads the seven stored IP-camera values into seven uint32_t. */
LP_API uint32_t GetIPCamPara(uint32_t* c1, uint32_t* c2, uint32_t* c3, uint32_t* c4, uint32_t* c5,
                             uint32_t* c6, uint32_t* c7);
/* Builds a gamma table with CreateGammaTable6619 from a list of count grey levels: exponent gamma, first step levels[1], least step 2^bits, top levels[count - 1], no leading zeros; table as CreateGammaTable6619 fills it (256 uint32_t; 768 on the 990X chips 14, 16, 26). No chip or load test; 0 whatever the table creation answers; 7 for a null levels or table or a count below 2, 6 for bits above 30. */
LP_API uint32_t GetCustomGamma(double gamma, const uint32_t* levels, uint32_t count, uint32_t bits,
                               uint32_t* table);

/* Range query. No chip, initialisation or load test. */
/* Fills mins[43] and maxs[43] (43 uint32_t each) with the smallest and largest value the host may offer for each of the 43 tunable parameters of the selected chip, in the fixed slot order; a negative minimum comes as its two's-complement pattern. The limits follow the current OE levels, row-OE extension (0 without an image), gamma maximum, row-decoder type, column blanking mode and scan count. The 990X chips (14, 15, 16, 26, 32) fill slots 0..40 and leave 41 and 42 as they were. 0; 6 for a null pointer, nothing written. */
LP_API uint32_t GetRange(uint32_t* mins, uint32_t* maxs);

/* Indexed analog fields (reference voltages, currents, detection levels) of chip 22 and the field-map chips. Values are not checked (but by Set9832VC on the 9950); an index the chip does not list changes and reports nothing and still gives 0. Chips 14 and 32 hand over to their 990X twin. */
/* Stores a, b, c (red, green, blue) into the fields of index; chip 22: 0..4; chip 24: 0..3 (its alias chips 0..14); chips 28, 30, 31: 0..3; chips 33 and 36: 0..7 (the 9950: 0..6); the field-map chips rebuild their driver registers. 5 without an image; 6 on the 9950 (chip 37, chip 36 as the 9950) for a value wider than the index's fields (index 3: 0..1, index 6: 0..255, the others 0..31), nothing changed. */
LP_API uint32_t Set9832VC(uint32_t index, uint32_t a, uint32_t b, uint32_t c);
/* Reads the fields of index back into three uint32_t as Set9832VC took them; 5 without an image, 6 for a null pointer. */
LP_API uint32_t Get9832VC(uint32_t index, uint32_t* a, uint32_t* b, uint32_t* c);
/* Stores a, b, c into the VR fields of chip 22 named by index 0..6 (VR1, VR2, VR3, VR7, VR10, VR11, VR12); any chip; 5 without an image. */
LP_API uint32_t Set9832VR(int32_t index, uint32_t a, uint32_t b, uint32_t c);
/* Reads the VR fields of index 0..6 into three uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t Get9832VR(int32_t index, uint32_t* a, uint32_t* b, uint32_t* c);

/* Drive currents of red, green and blue. The 990X chips (14, 15, 16, 26, 32) hand over to their 990X twins. Each export answers 5 without an image; the getter 6 for a null pointer. */
/* Sets the drive currents: chips 4..13, 17, 20 and the others not named here a percentage 0..100 (stored as 7-bit codes, image words 1016 and 1017); chips 28, 30, 31 and 24 0..200; chip 36 (the 9950) 0..255, chips 36 and 33 0..511 as raw values (image words 935, 934, 933), which then re-run the chip's OE/scan step; chip 22 any value, limited to 511. 7 for a value outside the chip's range (taken as signed), nothing changed. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetCurrent6619(uint32_t red, uint32_t green, uint32_t blue);
/* Reads the drive currents into three uint32_t, in the units SetCurrent6619 takes (a percentage, 0..200 or the raw value). */
LP_API uint32_t GetCurrent6619(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Reads the drive currents in milliamperes into three doubles on a 990X chip; every other chip answers 0 and writes nothing (no initialisation or load test). */
LP_API uint32_t GetCurrentMA(double* red, double* green, double* blue);
/* Column blanking flags and the add-bright mode. Each answers 5 without an image and 6 for a null pointer. */
/* Sets the column blanking flags of red, green and blue: chips 22, 24, 33, 36 store the three values (chip 24 with the second MPad value non-zero drives red's flag on all three colours); chip 20 takes 0 or 1 each (6 otherwise) into image word 959 bits 9..11; other chips: no effect, 0. */
LP_API uint32_t SetColBlankingStatusNew(uint32_t r, uint32_t g, uint32_t b);
/* Reads the column blanking flags of red, green and blue into three uint32_t (chip 24 with the second MPad value non-zero: red's flag, which the chip drives on all three; chips 28, 30, 31: zeros; chips other than 20, 22, 24 and 28..36 leave them). */
LP_API uint32_t GetColBlankingStatusNew(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the add-bright mode 0..15 (6 outside) into image word 1003 bits 7..10 and writes the fixed register pattern of the chip and row-decoder class; 1 unless the row-decoder type is 6, 7, 8, 21 or 22. */
LP_API uint32_t Set9931AddBrightMode(uint32_t mode);
/* Reads the add-bright mode 0..15 from the image into one uint32_t. */
LP_API uint32_t Get9931AddBrightMode(uint32_t* mode);
/* Card and interface settings. Each export answers 5 without an image (after the 990X hand-over where there is one) and 6 for a null pointer. */
/* Sets the control card type 0..2 (image word 12 bits 2..4 and word 981 bits 0..3; type 2 on chip 24 also sets the hub board flag); 7 outside 0..2, the type kept; chip 22 re-writes its stored type and answers 0. A 990X chip hands over to SetControlCardID990X. Chip 8 at IP versions other than 7, 9, 10 keeps the value only until the next load (see the README). */
LP_API uint32_t SetControlCardID(int32_t card);
/* Reads the control card type into one uint32_t (a stored 3 reads, and is kept, as 1; chip 22 keeps it). A 990X chip hands over to GetControlCardID990X. */
LP_API uint32_t GetControlCardID(uint32_t* card);
/* Sets the 32-port switch 0 or 1 (chips 4..13, 17, 20: IP register word 10 bit 6, not for row-decoder type 2; the 32-bit-word chips: image word 68 bit 12; chip 22 stores only); 1 for the other chips (nothing changed), 6 outside 0..1. */
LP_API uint32_t Set32Port(uint32_t on);
/* Reads the 32-port switch 0 or 1 into one uint32_t. */
LP_API uint32_t Get32Port(uint32_t* on);
/* Sets the port count (ports) of a controller of another make: image word 13 bits 2..4 take code 2 (1..16), 3 (17..32) or 4 (33..64 and any other count) for row-decoder types 2, 10, 11, else 3; chip 5: 4 for 33..64, else 3; other chips and chip 22: no effect, 0. */
LP_API uint32_t SetZorvPortPhase(int32_t ports);
/* Sets the PCB version 0 or 1 of the row-decoder board (type 1: word 18 bit 9 and word 1017 bit 7; types 7 and 10: word 1017 bit 7; other types: no effect); chip 22: no effect, 0; 6 above 1. */
LP_API uint32_t SetPCBVersion(uint32_t version);
/* Sets the back mode 0 or 1 as the custom shift-length mode (chip 20); no effect with control card type 0; 6 outside 0..1. */
LP_API uint32_t SetBackMode(int32_t mode);
/* Reads the back mode (the custom shift-length mode; 0 on chips other than 20) into one uint32_t. */
LP_API uint32_t GetBackMode(uint32_t* mode);
/* Sets the high-frequency shift-clock mode 0 or 1 and re-plans: the divider becomes twice the shift-clock divider (mode 1) or the divider, at least 7 (mode 0); chip 24 sets its M_EFUSE fields; chips 6, 8, 9, 12, 13, 17, 20, 22, 28..36 and some row-decoder types and versions of chips 4, 7, 10, 11: no effect, 0; 6 outside 0..1, 7 when no refresh candidate fits (the mode and the plan kept). */
LP_API uint32_t SetHighFrequenceStatus(uint32_t on);
/* Reads the high-frequency mode 0 or 1 into one uint32_t (chip 24: its red M_EFUSE field). */
LP_API uint32_t GetHighFrequenceStatus(uint32_t* on);
/* Sets the shift clock's duty step 0..6 (3 the plain duty; each step one system clock), moved towards 3 until the duty lies strictly between 0 and 100 %: image word 6 bits 13..14 the offset's magnitude, bit 15 its sign; 6 above 6; no effect with a divider of 0. A 990X chip hands over to SetDutyRation990X. */
LP_API uint32_t SetDutyRation(uint32_t step);
/* Writes the duties in percent of steps 0..6 into ratios (7 doubles; a duty out of 0..100 % repeats its neighbour's; none written with a divider of 0) and the stored step into one uint32_t. A 990X chip hands over to GetDutyRation990X, of whose ratios the first 7 are copied. */
LP_API uint32_t GetDutyRation(double* ratios, uint32_t* step);
/* Sets the clock phase (shift clocks, 0..63; 0..31 on chips 4, 6, 10, 20) to its default for the divider, mode and card type, writes it into one int32_t and into the IP registers; chips 28..36: 3; chip 24 writes 0 and sets nothing; 1 for chip 22. A 990X chip hands over to GetDefaultPhase990X. */
LP_API uint32_t GetDefaultPhase9929(int32_t* phase);

/* The 9961 (chip 5) driver count and pad table. Each export answers 5 without an image, 1 for other chips and 6 for a null pointer; none hands over to the 990X family. */
/* Sets the unit count 1..128 (image word 1012 bits 8..15), the shift length 12 x units x ICs, and re-plans; 6 out of range or for more than 128 drivers (units x ICs), 7 when no refresh rate fits (the count and the plan kept). */
LP_API uint32_t SetUnitNum9961(int32_t units);
/* Reads the unit count into one uint32_t. */
LP_API uint32_t GetUnitNum9961(uint32_t* units);
/* Sets the IC count 1..32 (image word 1012 bits 0..7) as SetUnitNum9961 sets the units, lays out the row block for it and spreads the scan lines over the ICs (4 each, 2 when selected as 18 or 19, the missing lines taken from the first ICs). */
LP_API uint32_t SetICNum9961(int32_t ics);
/* Reads the IC count into one uint32_t. */
LP_API uint32_t GetICNum9961(uint32_t* ics);
/* Sets the pad table: pads[i] (count entries, signed) is the number of scan lines IC i serves, stored as each IC's start line 0..63 in the row block; 7 when count differs from the IC count or the scan count is 0; 6 when a start line falls outside 0..63, nothing written. */
LP_API uint32_t SetPadInfor9961(const uint32_t* pads, uint32_t count);
/* Reads the pad table from the row block into pads (count entries); 7 when count differs from the IC count or the scan count is 0. */
LP_API uint32_t GetPadInfor9961(uint32_t* pads, uint32_t count);
/* Chip modes, senior registers and version. Each export answers 6 for a null pointer (nothing written). */
/* Sets the custom shift-length mode 0 or 1 of chip 20 (the line length counts mode + 1 shift lengths: image word 10 bits 0..6 = shift length x (mode + 1) / 16 - 1, held in 0..127, and word 1020 bit 15 = mode); 5 without an image, 1 for other chips, 6 above 1. */
LP_API uint32_t SetCustomShiftLenMode(uint32_t mode);
/* Reads chip 20's custom shift-length mode 0 or 1 into one uint32_t; other chips write 0 and answer 1; 5 without an image. */
LP_API uint32_t GetCustomShiftLenMode(uint32_t* mode);
/* Sets low power by port: bit 0 of mode the drivers' low power (SetLowPower), bit 1 a second switch (image word 39 bit 10); chips 4, 6, 8, 12, 17, 20, 28, 30, 31 take bit 0 of each of the 32 entries of ports (32 uint32_t) as its port's switch (image words 36, 37; 6 for a null ports there); chip 33 takes bit 0 as its pad switch and bit 1 as low power, chip 36 the whole mode as low power; other chips: no effect, 0. 5 without an image. Chip 14 hands over to SetPortLowPower900x (ports of 96 uint32_t). */
LP_API uint32_t SetPortLowPower(uint32_t mode, const uint32_t* ports);
/* Reads the low-power mode into one uint32_t and the 32 port switches 0 or 1 into ports (32 uint32_t; 0 where the chip has none); 5 without an image. Chip 14 hands over to GetPortLowPower900x (ports of 96 uint32_t). */
LP_API uint32_t GetPortLowPower(uint32_t* mode, uint32_t* ports);
/* Sets the flicker display level 0..8 of chips 28, 30, 31, 33, 36 (0 off; image words 33, 16, 17); other chips: no effect, 0 even without an image; 5 without an image, 6 above 8. */
LP_API uint32_t SetShowFlicker(uint32_t level);
/* Reads the flicker display level 0..8 into one uint32_t (0 for chips without it); 5 without an image. */
LP_API uint32_t GetShowFlicker(uint32_t* level);
/* Reads the chip id the host gave iniDLL6619 (an alias such as 13, 25 or 37 as given, else the selected chip) into one uint32_t; no initialisation or image needed. */
LP_API uint32_t GetChipMode(uint32_t* id);
/* Sets the test mode 0..3 of the 32-bit-word chips (image words 67 and 107; 0 and 2 set the 16-to-16 mode and rewrite the gamma-maximum code, 1 clears both; 2 makes the OE calculation read its test weight files); 5 without an image, 6 above 3. */
LP_API uint32_t SetTestMode6619(uint32_t mode);
/* Reads the test mode into one uint32_t; 5 without an image. */
LP_API uint32_t GetTestMode6619(uint32_t* mode);
/* Sets override pair 0..7 of chips 24, 28, 30, 31: the image word address - 1 takes value 0..65535 when the buffer is generated (address 1..2048; 0 frees the pair); 7 for a pair, address or value out of range (tested first), 1 for other chips. No image needed. */
LP_API uint32_t SetSeniorReg(uint32_t pair, uint32_t address, uint32_t value);
/* Reads override pair 0..7 (address word and value word) into two uint32_t; 7 for a pair above 7, 1 for other chips. No image needed. */
LP_API uint32_t GetSeniorReg(uint32_t pair, uint32_t* address, uint32_t* value);
/* Reads the library version 10, 53, 13 into three uint32_t; no other test. */
LP_API uint32_t GetLibVerion(uint32_t* a, uint32_t* b, uint32_t* c);

/* Hub positions, hub switches and data phase. Each export answers 6 for a null pointer (nothing written). The hub exports serve chips 24, 28, 30, 31, 33, 36 (1 for other chips, nothing changed) and need no image. */
/* Sets the hub position 0..7 of red (image word 936 bits 0..2); 6 above 7. */
LP_API uint32_t SetHubSeqR(uint32_t red);
/* Reads the hub positions of red, green and blue (image word 936 bits 0..2, 3..5, 6..8) into three uint32_t. */
LP_API uint32_t GetHubSeq(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Sets the two hub switches 0 or 1 (image word 34 bits 14 and 15); 6 above 1. */
LP_API uint32_t SetHubOpen(uint32_t a, uint32_t b);
/* Reads the two hub switches 0 or 1 into two uint32_t. */
LP_API uint32_t GetHubOpen(uint32_t* a, uint32_t* b);
/* Sets the data phase of red, green and blue: chip 24 -64..63 as two's complement (below -64 taken as -64, above 63 as 63); the field-map chips 0..3 each (28, 30, 31, 33, 36; in panel colour order); chips 4..13, 17, 20 red 0..3 and green 0..1 (blue not used); chip 22 nothing; other chips 0..7 each. 5 without an image, 6 out of range (nothing changed). */
LP_API uint32_t SetDataPhase(uint32_t r, uint32_t g, uint32_t b);

/* First-line values (first scan line compensation, per colour). Each export answers 5 without an image and 6 for a null pointer; none hands over to the 990X family. */
/* Sets the first-line values of red, green and blue: the register chips 0..15 each (placed in panel colour order into the IP block; on IP versions above 196 or 0, except chips 8, 12, 17, the smallest value goes into image word 44 bits 6..9 and the rest above it); chip 20 0..127 each (image words 960, 959); chips 33 and 36 0..511 each (the 9950 0..255); chip 24 0..15 each when selected as 25, 27 or 29, else no effect; chip 22 0..15 each and nothing is stored, its register block holds its own fields. 6 out of range (nothing changed). */
LP_API uint32_t SetFirstLine9929(uint32_t r, uint32_t g, uint32_t b);
/* Reads the first-line values of red, green and blue into three uint32_t (plain chip 24: zeros; chip 22 leaves them). */
LP_API uint32_t GetFirstLine9929(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the first-line value 0..15 of the 32-bit-word chips 0, 1 and 3 (three copies in image word 67); 7 for other chips or a value outside 0..15. */
LP_API uint32_t SetFirstLine(int32_t value);
/* Reads the first-line value 0..15 of the 32-bit-word chips into one uint32_t. */
LP_API uint32_t GetFirstLine(uint32_t* value);
/* Open detection of the LED outputs. Each export answers 5 without an image and 6 for a null pointer; none hands over to the 990X family. Levels are cut into 0..the chip's limit (7 on chips 22, 24, 28, 30, 31, 33, 36 (6853) and 20; 31 on chips 8, 12, 17; the 9950 (36 selected as 37) 0..65535); the setters on chips without detection answer 0 and store nothing. */
/* Reads whether the selected timing allows detection (0 or 1; chips 8, 12, 17, 24: 1; chip 20: up to 54 scan lines) and the timing's mode flag (0 or 1) into two uint32_t; other chips give 0 and 0. */
LP_API uint32_t GetOpenDetectionSupport(uint32_t* supported, uint32_t* modeFlag);
/* Sets the detection flag (chips 8, 12, 17: switch 1 with detect 1 flips image word 19 bit 15, on chip 17 also the low bit of the resistance change counter, which SetResistance flips: the flag reads as the later of the two left it), the module switch (non-zero: on) and the red, green and blue detection levels; every call marks the image changed. Chip 20: 1 above 54 scan lines, nothing stored. Chips 28, 30, 31 then take "9958open.txt" from the application folder when it exists. Chip 24 with the second MPad value non-zero drives red's level on all three colours unless selected as 25 or 29. */
LP_API uint32_t SetOpenDetectionNew(int32_t nDetect, int32_t nModuleSwitch, int32_t nLevelR,
                                    int32_t nLevelG, int32_t nLevelB);
/* Reads the detection flag (chip 17: the bit SetOpenDetectionNew and SetResistance both flip), the module switch (0 or 1; chip 24 the stored switch) and the red, green and blue levels into five uint32_t (chip 24 with the second MPad value non-zero, unless selected as 25 or 29: red's level, which the chip drives on all three); chips without detection leave them. */
LP_API uint32_t GetOpenDetectionNew(uint32_t* nDetect, uint32_t* nModuleSwitch, uint32_t* nLevelR,
                                    uint32_t* nLevelG, uint32_t* nLevelB);
/* Sets detection with one level for all colours on chips 8, 12, 17 (level 0..31) and 20 (0..7, image words keep 0..3; switching on or off re-plans the timing); every call marks the image changed. Chip 20: 1 above 54 scan lines, or when switching on leaves no timing (detection then stays off). */
LP_API uint32_t SetOpenDetection(int32_t detect, int32_t moduleSwitch, int32_t level);
/* Reads three values into three uint32_t: chips 7, 11 their three per-colour fields (IP version 12: image words 930, 932, 934 bits 10..11, else words 931, 933, 935 bits 1..3); chip 6 zeros; chip 20 1, the switch 0 or 1 and the red level 0..3; chips 8, 12, 17 the detection flag, the switch and the first level; 1 for other chips. On chips 7, 11 at IP version 12 the three fields are the resistance range codes that SetResistance writes (one field, two names). */
LP_API uint32_t GetOpenDetection(uint32_t* out1, uint32_t* out2, uint32_t* out3);
/* Pre-current, resistance and gear current, per colour (red, green, blue). The pre-current and resistance exports answer 5 without an image and 6 for a null pointer. */
/* Sets the pre-current as percentages 0..100 (stored as raw 0..127: trunc(p x 127 / 100 + 0.5); chips 8, 12, 17 keep raw / 2 in their driver block, chip 20 the percentages in image words 954 and 953; the driver block keeps no low bit, so an odd raw value reads back one code lower, 100 as 99) or, on chips 33 and 36, as values 0..255 unchanged; 6 out of range (chips 8, 12, 17: 7), nothing stored; 1 for chips without a pre-current. A 990X chip hands over to SetPreCurrent990X. */
LP_API uint32_t SetPreCurrent(int32_t red, int32_t green, int32_t blue);
/* Reads the pre-current into three uint32_t: percentages 0..100 (chips 33, 36: the values 0..255; chip 8 at IP versions other than 10, 11 takes each raw value's low bit from driver words 40..42); 1 for chips without a pre-current. A 990X chip hands over to GetPreCurrent990X. */
LP_API uint32_t GetPreCurrent(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Sets the external resistances in ohm, 0..65535 (image words 965, 964, 963; chip 6 with the row-OE flag keeps blue in word 967; chips 7 and 11 at IP version 12 words 924..926); chips 6, 17 (with the resistance switch, image word 1016 bit 7) and 7, 11 (IP version 12) also write each colour's 2-bit range code into the driver registers (chips 7, 11: image words 930, 932, 934 bits 10..11, which GetOpenDetection reports there) and rewrite the current gains, and a change advances their 2-bit change counter (image word 51 bit 15, word 19 bit 15; on chip 17 that low bit is also the detection flag of the open-detection exports: the later setter's flip stands). Chips without resistances (chips 6, 17 without the switch, 7, 11 below IP version 12 included) answer 0 and keep nothing; 6 outside 0..65535, nothing changed. Chip 14 hands over to SetResistance900x. */
LP_API uint32_t SetResistance(int32_t red, int32_t green, int32_t blue);
/* Reads the external resistances in ohm into three uint32_t (the field-map chips 24..36: 200, 150, 100 while none is stored; chips without resistances: 0, 0, 0). Chip 14 hands over to GetResistance900x. */
LP_API uint32_t GetResistance(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Sets the current gear of the 990X chip: the result of SetGearCurrent990X, whatever chip is selected. */
LP_API uint32_t SetGearCurrent(uint32_t gear);
/* Reads the current gear of the 990X chip into one uint32_t: the result of GetGearCurrent990X, whatever chip is selected. */
LP_API uint32_t GetGearCurrent(uint32_t* gear);

/* Colour order, hub order and columns per chip. Each setter reads every per-colour setting under the old arrangement and, where it re-applies them, writes them back under the new one. */
/* Sets the panel's colour order 0..5 (image word 1020 bits 0..2; chip 22: word 7 bits 12..15); with control card 0 only the 9937 (MPad green 1 or 2, or selected as 25 or 29) and the field-map chips 28..36 store it and nothing is re-applied, other chips store nothing; any other card stores it and re-applies the per-colour settings. On row-decoder types 2, 10 and 11 the start colours follow an order that is stored (an order not stored moves nothing). While word 936 holds no hub order the hub positions follow the order. 3 before iniDLL6619, 6 for an order above 5. A 990X chip hands over to SetRGBSeq990X. */
LP_API uint32_t SetRGBSeq9929(uint32_t order);
/* Reads the colour order into one uint32_t (no image needed); while word 936 holds no hub order the hub positions follow it. 6 for a null pointer. A 990X chip hands over to GetRGBSeq990X. */
LP_API uint32_t GetRGBSeq9929(uint32_t* order);
/* Selects the colour order from the red and green hub positions 0..5 on chips 24, 28, 30, 31, 33, 36 (no image needed): sets the order, the blue position and the hub board flag (image word 936 bits 0..2, 3..5, 6..8 and 9; the 9937 on card type 2 inverts the flag). 1 for other chips and for a pair no order gives, nothing changed. */
LP_API uint32_t SetHubSeqRG(uint32_t red, uint32_t green);
/* Sets 16 or 18 columns per driver chip on chips 28, 30, 31, 33, 36 (chip 28 always takes 18; image word 4 bits 0..3: 1 for 18, 15 for 16; chips 33, 36 also word 1012 bits 11..15: the count) and re-applies the per-colour settings; other chips answer 0 and change nothing. 5 without an image, 6 for another count. */
LP_API uint32_t SetColsPerChip(uint32_t columns);
/* Reads the columns per driver chip into one uint32_t: 18 on chip 28, the set count on chips 30, 31, 33, 36, 16 elsewhere. 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetColsPerChip(uint32_t* columns);

/* Presets: named sets of blanking and analog settings in the optional profile file "preset.ini" of the application folder (sections "preset0".."preset4"). */
/* Applies preset n 1..5 (section "preset<n-1>"; a missing file, section or key gives its default) through the blanking-status, line-time and per-colour setters, then keeps n (low 16 bits) in image word 985. n 0 or from 6 on (as a signed number), and chips 7, 8, 9, 11, 12, 17, 20, 22, 24, 28, 30, 31, 33, 36, keep the number only; row-decoder type 9 changes nothing. The first argument is not used. 5 without an image. */
LP_API uint32_t SetPreSet9929(uint64_t reserved, uint32_t n);
/* Reads the preset number of image word 985 into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetPreSet9929(uint32_t* n);
/* Writes the section names of "preset.ini" into buffer (size bytes), each followed by '$', the list ended by a NUL, and their length without that NUL into *length (a list that does not fit is cut to size - 2 bytes); a missing file, a null buffer or a size of 0 gives length 0. No image needed; 6 for a null length pointer. */
LP_API uint32_t GetPreSetList9929(char* buffer, uint32_t size, uint32_t* length);

/* Flash, leakage and gray index tables: the optional files "def.dat", "del.dat" and "gray.dat" of the application folder, a header line and rows of 10, 9 and 4 integers. The selected row and the row count are kept in one image word per table (index bits 0..7, count bits 8..15: flash word 971, leakage 970, gray 969; chips 7, 9, 11 flash 937 and leakage 936). Each export answers 5 without an image; chips 22, 24, 28, 30, 31, 33, 36 have no tables (Get reports 0 and 0, Set does nothing; both 0). */
/* Counts the rows of "def.dat" (0 without the file) into *count and reports the stored flash row into *index (0 when it is not below the count), then stores both in the image word; 6 for a null pointer. */
LP_API uint32_t GetFlashIndex(uint32_t* index, uint32_t* count);
/* Applies flash row `row` (past the last row: the last one) through the clock-phase, OE-level, gain, current, row-phase and row-down setters, and stores the row with the count of the last GetFlashIndex in the image word. */
LP_API uint32_t SetFlashIndex(uint32_t row);
/* Counts the rows of "del.dat" and reports the stored leakage row, as GetFlashIndex; 6 for a null pointer. */
LP_API uint32_t GetLeakageIndex(uint32_t* index, uint32_t* count);
/* Applies leakage row `row` (past the last row: the last one) through the BlSel, blanking, MCup and row-driver setters (row 23 with its own rules), and stores the row with the count of the last GetLeakageIndex in the image word. */
LP_API uint32_t SetLeakageIndex(uint32_t row);
/* Counts the rows of "gray.dat" and reports the stored gray row, as GetFlashIndex; 6 for a null pointer. */
LP_API uint32_t GetGrayIndex(uint32_t* index, uint32_t* count);
/* Applies gray row `row` (past the last row: the last one): each colour's first gain coefficient and its gain (the row's value plus the minimum pulse) through SetError; stores the row with the count of the last GetGrayIndex in the image word. */
LP_API uint32_t SetGrayIndex(uint32_t row);
/* Paths, 3D and sun parameters. The path setters and the 3D exports need iniDLL6619 only (3 before it), not an image. Paths are converted to the ANSI code page (Linux: the current locale's multibyte encoding); 7 for a null path or one longer than 1023 bytes converted, the stored path unchanged. */
/* Sets the scan-table text file the OE and scan builders write (empty: none). */
LP_API uint32_t SetScanTxtPath(const wchar_t* path);
/* Sets the OE test data file. */
LP_API uint32_t SetTestData(const wchar_t* path);
/* Sets the folder of every optional input, override and dump file; file names are appended to it as they stand, so it normally ends with a separator. A 990X chip hands over to SetTempFilePath990X. */
LP_API uint32_t SetTempFilePath(const wchar_t* path);
/* Sets the 3D blank time per frame in microseconds (image word 968): chips 33, 36 0..63 (7 otherwise); chips 4, 6, 10, 13, 20 a value set by hand, kept within 0..the planned maximum (image word 1017 bit 13 set for a value other than 0), or 0xFFFFFFFF for the planned value (90 % of the spare frame time; ignored while a value set by hand stands), then the blanking time is re-solved; other chips: no effect, 0. Every call counts as a change. A 990X chip hands over to Set3DPara990X. */
LP_API uint32_t Set3DPara(uint32_t value);
/* Reads the 3D blank time and its maximum in microseconds (chips 33, 36: 63) into two uint32_t; other chips leave them; 6 for a null pointer. A 990X chip hands over to Get3DPara990X. */
LP_API uint32_t Get3DPara(uint32_t* value, uint32_t* maximum);
/* Sets the sun switch 0..1 (6 above) and sun value of chips 8, 12, 17 on row-decoder types other than 2, 10, 11 (image word 967 bit 0, word 966 = value x 100 truncated, low 16 bits); a changed switch re-solves the blanking time; other chips: no effect, 0; 5 without an image. */
LP_API uint32_t SetSunPara(uint32_t sunSwitch, double value);
/* Reads the sun switch and value (image word 967 bit 0, word 966 / 100) of the chips of SetSunPara into one uint32_t and one double; other chips leave them; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetSunPara(uint32_t* sunSwitch, double* value);

/* Settings that only the 990X chips have, under the names a host uses for every chip. Each export hands its arguments to its 990X twin (family990x.h), which answers by its own rules (5 before a 990X load, 6 for a null pointer, its ranges), for the chip ids its line names; other chips change nothing, write nothing and get the status its line gives. */
/* Every chip: SetOutCon900x, the output configuration a, b. */
LP_API uint32_t SetOutCon(uint32_t a, uint32_t b);
/* Every chip: GetOutCon900x, into two uint32_t. */
LP_API uint32_t GetOutCon(uint32_t* a, uint32_t* b);
/* Every chip: SetEFUSE900x, the EFUSE trim flag and value (taken as signed). */
LP_API uint32_t SetEFUSE(uint32_t flag, uint32_t value);
/* Every chip: GetEFUSE900x, into two uint32_t. */
LP_API uint32_t GetEFUSE(uint32_t* flag, uint32_t* value);
/* Every chip: Set9646Para900x, the 9646 mode on or off; second is not used. */
LP_API uint32_t Set9646Para(uint32_t on, uint32_t second);
/* Every chip: Get9646Para900x, the 9646 mode and divisor into two uint32_t. */
LP_API uint32_t Get9646Para(uint32_t* on, uint32_t* divisor);
/* Chip 14: SetSendMode900x, the send mode 0..1; other chips 0. */
LP_API uint32_t SetSendMode(uint32_t mode);
/* Chip 14: GetSendMode900x, into one uint32_t; other chips 0. */
LP_API uint32_t GetSendMode(uint32_t* mode);
/* Chip 32: SetCommonCurrent900x, flag 0..1 and index 0..15 (taken as signed); other chips 0. */
LP_API uint32_t SetCommonCurrent(uint32_t flag, uint32_t index);
/* Chip 32: GetCommonCurrent900x, into two uint32_t; other chips 0. */
LP_API uint32_t GetCommonCurrent(uint32_t* flag, uint32_t* index);
/* Chips 14, 15, 16, 26, 32: GetSimpleDriveParamBufLen900x, the simple-drive record's byte length into one uint32_t; second is not used; other chips 0. */
LP_API uint32_t GetSimpleDriveParamBufLen6619(uint32_t* length, uint32_t second);
/* Chips 14, 15, 16, 26, 32: GetSimpleDriveParamToBuf900x, the simple-drive record into buffer (room for 24 uint16_t) for mode second 0; other chips 0. A call made while one runs returns 0 at once. */
LP_API uint32_t GetSimpleDriveParamToBuf6619(uint16_t* buffer, uint32_t second);
/* Chips 14, 32: SetPowerOnDelay900x, the power-on delays a 0..4, b 0..8; other chips 0. */
LP_API uint32_t SetPowerOnDelay(uint32_t a, uint32_t b);
/* Chips 14, 32: GetPowerOnDelay900x, into two uint32_t; other chips 0. */
LP_API uint32_t GetPowerOnDelay(uint32_t* a, uint32_t* b);
/* Chips 14, 32: SetPowerOnTime900x, the power-on times a, b, c 1..65535 (taken as signed); other chips 1. */
LP_API uint32_t SetPowerOnTime(uint32_t a, uint32_t b, uint32_t c);
/* Chips 14, 32: GetPowerOnTime900x, into three uint32_t; other chips 1. */
LP_API uint32_t GetPowerOnTime(uint32_t* a, uint32_t* b, uint32_t* c);
/* Chip 14: SetPowerOnCycle900x, the power-on cycle from 1 (taken as signed); other chips 0. */
LP_API uint32_t SetPowerOnCycle(uint32_t cycle);
/* Chip 14: GetPowerOnCycle900x, into one uint32_t; other chips 0. */
LP_API uint32_t GetPowerOnCycle(uint32_t* cycle);
/* Chips 14, 32: GetDryJoint900x, dry-joint detection on and its level into two uint32_t; other chips 1. */
LP_API uint32_t GetDryJoint(uint32_t* on, uint32_t* level);
/* Chips 14, 32: SetDryJoint900x, dry-joint detection on and its level; other chips 1. */
LP_API uint32_t SetDryJoint(uint32_t on, uint32_t level);
/* Chips 14, 32: GetDryJointNum900x, the dry-joint count into one uint32_t; other chips 1. */
LP_API uint32_t GetDryJointNum(uint32_t* count);
/* Chips 14, 32: SetDryJointNum900x, the dry-joint count 0..65535; other chips 1. */
LP_API uint32_t SetDryJointNum(uint32_t count);
/* Chip 32: Set9001HBitMode900x, the bit mode 0..1; other chips 1. */
LP_API uint32_t Set9001HBitMode(uint32_t mode);
/* Chip 32: Get9001HBitMode900x, the bit mode into one uint32_t, and 0 whatever the twin answers (mode is then left as the twin leaves it); other chips 1. */
LP_API uint32_t Get9001HBitMode(uint32_t* mode);
/* Chip 32: SetCutVol990X, the cut-voltage mode 0..1 and level 0..15 (taken as signed); other chips 1. */
LP_API uint32_t SetCutVol(uint32_t mode, uint32_t level);
/* Chip 32: GetCutVol990X, into two uint32_t; other chips 1. */
LP_API uint32_t GetCutVol(uint32_t* mode, uint32_t* level);

#ifdef __cplusplus
}
#endif

#endif
