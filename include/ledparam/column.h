/* Column driver interface: the fix value, the 9930 mode, the analog column settings, low power, the IP version and the gamma bits. Plain C. */
#ifndef LEDPARAM_COLUMN_H
#define LEDPARAM_COLUMN_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the fix mode and fix value (OE scale; image value / 100, most chips at least 1.0) into one uint32_t and one double; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetFixValue(uint32_t* mode, double* value);
/* Sets the 9930 mode 0..3 of chip id 6 (other chips: no effect, 0); 6 for a mode above 3. The mode is stored in image word 981; a reload keeps it only when the stored timing (word 1005, written for the mode in force when the buffer is generated) names a candidate that runs in it, else the load chooses the mode of the candidate it selects (never 1). */
LP_API uint32_t Set9930Mode(uint32_t mode);
/* Reads the 9930 mode 0..3 of chip ids 4 and 6 from the image into one uint32_t (other chips leave it); 6 for a null pointer. */
LP_API uint32_t Get9930Mode(uint32_t* mode);
/* Reads colour 0..2's coefficients a, b, c and its gain (OE low level in clock counts; 63: the common level) into four doubles; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetError(uint32_t colour, double* a, double* b, double* c, double* gain);
/* Reads the three 2-bit MPad values 0..3 (image word 1003 bits 0..1, 2..3, 4..5) into three uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetMPad(uint32_t* valR, uint32_t* valG, uint32_t* valB);
/* Reads the row-decoder board's PCB version 0 or 1 (image word 18 bit 9 for row-decoder type 1, word 1017 bit 7 for types 7 and 10, else 0; chip id 22: 0) into one uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetPCBVersion(uint32_t* version);
/* Reads the data phase of red, green and blue into three uint32_t: chip 24 -64..63 (image words 1016, 1017; negative values as two's complement), the field-map chips 0..3 from their register fields in panel colour order, the register chips their stored phases (chips 4..13, 17, 20: red and green only, blue left as it is; chip 22 leaves all three); 5 without an image, 6 for a null pointer. */
LP_API uint32_t GetDataPhase(uint32_t* r, uint32_t* g, uint32_t* b);

/* Analog column settings, per colour (red, green, blue). Each export answers 5 without an image and 6 for a null pointer; a setter answers 6 for a value outside its range (taken as signed) and writes nothing then. Chips 4..13 and 17 keep the values in their driver block in the panel's colour order, chip 20 in its tail words, the field-map chips in their register fields. */
/* Sets the MCup values: 0..7 (chip 20: 1..32, which also sets its Shut levels to value - 1; chip 22: 0..1 and nothing is stored; chip 9 stores nothing; chips 7 and 11 keep the low two bits). */
LP_API uint32_t SetMCup(uint32_t r, uint32_t g, uint32_t b);
/* Reads the MCup values into three uint32_t (chip 20: Shut level + enable, 1..32); chip 22 leaves them. */
LP_API uint32_t GetMCup(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the SelVds values 0..3 (chips 7, 9, 11 store 0 as 1; chip 5 keeps red for all three). A 990X chip hands over to SetSelVds990X. */
LP_API uint32_t SetSelVds(uint32_t r, uint32_t g, uint32_t b);
/* Reads the SelVds values 0..3 into three uint32_t. A 990X chip hands over to GetSelVds990X. */
LP_API uint32_t GetSelVds(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the BlSel values 0..15 (chips 7, 9, 11 below IP version 12 keep only whether each is 0). */
LP_API uint32_t SetBlSel(uint32_t r, uint32_t g, uint32_t b);
/* Reads the BlSel values 0..15 into three uint32_t. */
LP_API uint32_t GetBlSel(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the Iges values 0..3 (chip 20: 0..15; chip 5 keeps red for all three; chips 7, 9, 11 store nothing). */
LP_API uint32_t SetIges(uint32_t r, uint32_t g, uint32_t b);
/* Reads the Iges values into three uint32_t (chips 7, 9, 11: 0, 0, 0). */
LP_API uint32_t GetIges(uint32_t* r, uint32_t* g, uint32_t* b);
/* Sets the Shut levels 0..31 (stored as the chip's 5-bit codes; chip 20 stores the levels); chips 7, 9, 11 store nothing. */
LP_API uint32_t SetShut(uint32_t r, uint32_t g, uint32_t b);
/* Reads the Shut levels 0..31 into three uint32_t; chips 7, 9, 11 leave them. */
LP_API uint32_t GetShut(uint32_t* r, uint32_t* g, uint32_t* b);

/* Low power, error begin and low first line. Each export answers 5 without an image and 6 for a null pointer. */
/* Sets the drivers' power-down enable (chips 5, 6, 8, 12, 17, 20: 0 or 1, else 6; the field-map chips store the value as given); 1 for other chips, IP version 8 and chip 13. A 990X chip hands over to SetLowPower990X. */
LP_API uint32_t SetLowPower(uint32_t v);
/* Reads the power-down enable into one uint32_t; 1 for chips without it. A 990X chip hands over to GetLowPower990X. */
LP_API uint32_t GetLowPower(uint32_t* v);
/* Sets the error begin (clock counts, 13 bits), raised to the floor of the OE levels (their sum; twice it except on chips 5, 7, 9, 11), and re-solves the blanking time; 6 above 8191; 1 for chips 8, 12, 17, 20 and 22..36. */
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
/* Sets the gamma bit depth 16..29; 5 without an image, 6 outside 16..29. */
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
/* Sets the seven IP-camera values: c1 the enable flag (0..1), c2..c6 five times (stored minus 1 in 13 bits: image words 445..441, chip 5 words 820..816) and c7 the camera count 1..4 (image word 1009 bits 10..12 hold c1 OR 2 x c7 - 2); a file "ipc_in.txt" in the application folder ("%d,%d,%d,%d,%d,%d,%d") replaces the values it holds. 6 when c1 OR (2 x c7 - 2) lies outside 0..7 (c7 0 among them), nothing changed. */
LP_API uint32_t SetIPCamPara(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5, uint32_t c6, uint32_t c7);
/* Reads the seven stored IP-camera values into seven uint32_t. */
LP_API uint32_t GetIPCamPara(uint32_t* c1, uint32_t* c2, uint32_t* c3, uint32_t* c4, uint32_t* c5, uint32_t* c6, uint32_t* c7);
/* Builds a gamma table with CreateGammaTable6619 from a list of count grey levels: exponent gamma, first step levels[1], least step 2^bits, top levels[count - 1], no leading zeros; table as CreateGammaTable6619 fills it (256 uint32_t; 768 on the 990X chips 14, 16, 26). No chip or load test; 0 whatever the table creation answers; 7 for a null levels or table or a count below 2, 6 for bits above 30. */
LP_API uint32_t GetCustomGamma(double gamma, const uint32_t* levels, uint32_t count, uint32_t bits, uint32_t* table);

/* Range query. No chip, initialisation or load test. */
/* Fills mins[43] and maxs[43] (43 uint32_t each) with the smallest and largest value the host may offer for each of the 43 tunable parameters of the selected chip, in the fixed slot order; a negative minimum comes as its two's-complement pattern. The limits follow the current OE levels, row-OE extension (0 without an image), gamma maximum, row-decoder type, column blanking mode and scan count. The 990X chips (14, 15, 16, 26, 32) fill slots 0..40 and leave 41 and 42 as they were. 0; 6 for a null pointer, nothing written. */
LP_API uint32_t GetRange(uint32_t* mins, uint32_t* maxs);

/* Indexed analog fields (reference voltages, currents, detection levels) of chip 22 and the field-map chips. Values are not checked; an index the chip does not list changes and reports nothing and still gives 0. Chips 14 and 32 hand over to their 990X twin. */
/* Stores a, b, c (red, green, blue) into the fields of index; chip 22: 0..4; chip 24: 0..3 (its alias chips 0..14); chips 28, 30, 31: 0..3; chips 33 and 36: 0..7 (the 9950: 0..6); the field-map chips rebuild their driver registers. 5 without an image. */
LP_API uint32_t Set9832VC(uint32_t index, uint32_t a, uint32_t b, uint32_t c);
/* Reads the fields of index back into three uint32_t as Set9832VC took them; 5 without an image, 6 for a null pointer. */
LP_API uint32_t Get9832VC(uint32_t index, uint32_t* a, uint32_t* b, uint32_t* c);
/* Stores a, b, c into the VR fields of chip 22 named by index 0..6 (VR1, VR2, VR3, VR7, VR10, VR11, VR12); any chip; 5 without an image. */
LP_API uint32_t Set9832VR(int32_t index, uint32_t a, uint32_t b, uint32_t c);
/* Reads the VR fields of index 0..6 into three uint32_t; 5 without an image, 6 for a null pointer. */
LP_API uint32_t Get9832VR(int32_t index, uint32_t* a, uint32_t* b, uint32_t* c);

/* Pre-current, resistance and gear current, per colour (red, green, blue). The pre-current and resistance exports answer 5 without an image and 6 for a null pointer. */
/* Sets the pre-current as percentages 0..100 (stored as raw 0..127: trunc(p x 127 / 100 + 0.5); chips 8, 12, 17 keep raw / 2 in their driver block, chip 20 the percentages in image words 954 and 953) or, on chips 33 and 36, as values 0..255 unchanged; 6 out of range (chips 8, 12, 17: 7), nothing stored; 1 for chips without a pre-current. A 990X chip hands over to SetPreCurrent990X. */
LP_API uint32_t SetPreCurrent(int32_t red, int32_t green, int32_t blue);
/* Reads the pre-current into three uint32_t: percentages 0..100 (chips 33, 36: the values 0..255); 1 for chips without a pre-current. A 990X chip hands over to GetPreCurrent990X. */
LP_API uint32_t GetPreCurrent(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Sets the external resistances in ohm, 0..65535 (image words 965, 964, 963; chip 6 with the row-OE flag keeps blue in word 967; chips 7 and 11 at IP version 12 words 924..926); chips 6, 17 (with the resistance switch, image word 1016 bit 7) and 7, 11 (IP version 12) also write each colour's 2-bit range code into the driver registers and rewrite the current gains. Chips without resistances answer 0 and keep nothing; 6 outside 0..65535, nothing changed. Chip 14 hands over to SetResistance900x. */
LP_API uint32_t SetResistance(int32_t red, int32_t green, int32_t blue);
/* Reads the external resistances in ohm into three uint32_t (the field-map chips 24..36: 200, 150, 100 while none is stored; chips without resistances: 0, 0, 0). Chip 14 hands over to GetResistance900x. */
LP_API uint32_t GetResistance(uint32_t* red, uint32_t* green, uint32_t* blue);
/* Sets the current gear of the 990X chip: the result of SetGearCurrent990X, whatever chip is selected. */
LP_API uint32_t SetGearCurrent(uint32_t gear);
/* Reads the current gear of the 990X chip into one uint32_t: the result of GetGearCurrent990X, whatever chip is selected. */
LP_API uint32_t GetGearCurrent(uint32_t* gear);

#ifdef __cplusplus
}
#endif

#endif
