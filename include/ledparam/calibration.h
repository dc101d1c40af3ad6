/* Calibration interface: the 9937 and 9004 colour-correction parameters and the conversions between per-pixel coefficients and current codes; the 9904 coefficient-file tools, code streams and port files. Plain C. */
#ifndef LEDPARAM_CALIBRATION_H
#define LEDPARAM_CALIBRATION_H

#include "ledparam/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 9004 colour correction of the 990X chips 16 and 26. Buffers hold width x height pixels in row order (pixel y x width + x): coefficients 3 floats per pixel (red, green, blue), codes 3 uint16_t per pixel, each code hi x 64 + lo with the 5-bit parts of a 10-bit current value (a part of 0 sent as 32). Each upper-case export forwards to its mixed-case twin. */
/* Reads the step and gain of red, green and blue (image words 1053..1058 / 10000; a stored 0 reads as 0.4 for a step, 1.0, 1.3, 1.2 for the gains) into six floats; 5 before a 990X load, 1 for chips other than 16 and 26, 6 for a null pointer. */
LP_API uint32_t Zq9004GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                float* gainG, float* gainB);
/* Same as Zq9004GetCCPara. */
LP_API uint32_t ZQ9004GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                float* gainG, float* gainB);
/* Sets the step (0.05..0.5) and gain (0.33..3.0) of red, green and blue, stored in image words 1053..1058 as value x 10000 truncated; 5 before a 990X load, 1 for chips other than 16 and 26, 6 for a value out of range (or NaN), nothing stored then. */
LP_API uint32_t Zq9004SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                float gainB);
/* Same as Zq9004SetCCPara. */
LP_API uint32_t ZQ9004SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                float gainB);
/* Converts coefficients (3 x width x height floats) into codes (3 x width x height uint16_t) with each colour's current (10-bit scale, codes saturate at 1023), led range (mode 0 divides by 1 - range, 0.6 when that is not positive) and fix; writes "9004_cc_para.dat" and appends the coefficient and code dumps in the 990X file folder. A null coefficient buffer converts nothing, a null code buffer writes no codes; 7 when width or height is below 1. Needs no load. */
LP_API uint32_t Zq9004TransDataV2(int32_t width, int32_t height, int32_t currentR, int32_t currentG,
                                  int32_t currentB, const float* coefficients, uint16_t* codes,
                                  float ledRangeR, float ledRangeG, float ledRangeB, float fixR,
                                  float fixG, float fixB, int32_t mode);
/* Same as Zq9004TransDataV2. */
LP_API uint32_t ZQ9004TransDataV2(int32_t width, int32_t height, int32_t currentR, int32_t currentG,
                                  int32_t currentB, const float* coefficients, uint16_t* codes,
                                  float ledRangeR, float ledRangeG, float ledRangeB, float fixR,
                                  float fixG, float fixB, int32_t mode);
/* Converts codes (3 x width x height uint16_t) back into coefficients (3 x width x height floats) with each colour's current, led range (mode 0 multiplies by 1 - range) and fix (a fix not above 0 taken as 1.0); a colour of current 0 is left unwritten; a null buffer converts nothing (0); 7 when width or height is below 1. Needs no load; writes no file. */
LP_API uint32_t Zq9004TransCccoefReverseV2(int32_t width, int32_t height, int32_t currentR,
                                           int32_t currentG, int32_t currentB, float* coefficients,
                                           const uint16_t* codes, float ledRangeR, float ledRangeG,
                                           float ledRangeB, float fixR, float fixG, float fixB,
                                           int32_t mode);
/* Same as Zq9004TransCccoefReverseV2. */
LP_API uint32_t ZQ9004TransCccoefReverseV2(int32_t width, int32_t height, int32_t currentR,
                                           int32_t currentG, int32_t currentB, float* coefficients,
                                           const uint16_t* codes, float ledRangeR, float ledRangeG,
                                           float ledRangeB, float fixR, float fixG, float fixB,
                                           int32_t mode);

/* 9904 coefficient-file tools. They use only their arguments and files (no chip state, no load needed). Paths are ANSI strings; a null path counts as a file that cannot be opened. A ccCoef file is "[T9COEF20]", "width=%d", "height=%d" and one line "%5d, %5d, %lf, ... %lf" per pixel (x, y, the 3 x 3 matrix row by row: red, green, blue); a uv30 file is "[VU30]" and lines "%d,%d,%lf,...,%lf"; every line ends with CR LF. Failures show as messages on the host's standard output. Each upper-case export forwards to its mixed-case twin. */
/* Multiplies two coefficient files of one kind element by element into outPath, pairing lines by position (x and y from the first file; as many lines as the shorter file has). 0; -1 when a file cannot be opened, the kinds differ, neither header is found, a size line is missing or the ccCoef sizes differ (nothing written then). */
LP_API int32_t Zq9904multiccCoef(const char* pathA, const char* pathB, const char* outPath);
/* Same as Zq9904multiccCoef. */
LP_API int32_t ZQ9904MultiCccoef(const char* pathA, const char* pathB, const char* outPath);
/* Converts a uv30 file into a ccCoef file, every value above cap written as cap; the size is the largest x and y + 1 (at most 65536 pixels), positions no line supplies are written with zero coefficients. Always 0 (failures are console messages only). */
LP_API int32_t Zq9904uv3tocccoefV2(const char* uv30Path, const char* outPath, int32_t cap);
/* Same as Zq9904uv3tocccoefV2. */
LP_API int32_t ZQ9904Uv3toCccoefV2(const char* uv30Path, const char* outPath, int32_t cap);
/* Rescales a coefficient file into outPath (same kind and size lines): every value v > 0 of the red, green, blue row becomes 1 / ((1 / v - 1) x factor + 1) with that row's factor, replaced by replacement when above limit; values <= 0 stay. unused is ignored. 0; -1 when a file cannot be opened, the input has neither header or lacks a size line. */
LP_API int32_t Zq9904scaler_rgb(const char* inPath, const char* outPath, int32_t unused,
                                double factorR, double factorG, double factorB, double limit,
                                double replacement);
/* Same as Zq9904scaler_rgb. */
LP_API int32_t ZQ9904ScalerRgb(const char* inPath, const char* outPath, int32_t unused,
                               double factorR, double factorG, double factorB, double limit,
                               double replacement);
/* Reads a ccCoef or uv30 file into buffer: 9 uint16_t per pixel (pixel y x width + x, lines taken in row order), the diagonal coefficients at words 0, 4, 8 as coefficient x 16384 truncated to its low 16 bits, the other words 0; pixels no line supplies are 0. width and height get the largest x and y + 1 whenever the file was read; buffer must hold 9 x width x height words (at most 9 x 65536). 0; -1 when the file cannot be read, it spans more than 65536 pixels (nothing packed) or a pointer is null. */
LP_API int32_t Zq9904ReadCCFile2Short(const char* path, uint16_t* buffer, int32_t* width,
                                      int32_t* height);
/* Same as Zq9904ReadCCFile2Short. */
LP_API int32_t ZQ9904ReadCCFile2Short(const char* path, uint16_t* buffer, int32_t* width,
                                      int32_t* height);

/* 9904 calibration code streams. They use only their arguments. Codes: 3 uint16_t per pixel (red, green, blue; pixel y x width + x), each hi x 64 + lo with two 6-bit halves. Ports: 4 int16_t per port (x, y, width, height of its area in pixels; the stream works on 2 x 2 cells). The stream is written bit by bit (bit n is bit n mod 8 of byte n / 8; other bits of a byte keep their value), every bit step carrying one bit of each port; its length in bits is given at each version, and the caller's buffer must hold it. Each upper-case export forwards to its mixed-case twin. */
/* Converts the diagonal words 0, 4, 8 of each pixel's 9 (a coefficient buffer as Zq9904ReadCCFile2Short fills it) into codes: v = (word x gain) >> 14, at most 1023, its 5-bit parts each + 32 unless 31. codes holds 3 x width x height words. 0; -1 for a null buffer. */
LP_API int32_t Zq9904Vu3toCali(const uint16_t* coefficients, int32_t width, int32_t height,
                               int32_t gainR, int32_t gainG, int32_t gainB, uint16_t* codes);
/* Same as Zq9904Vu3toCali. */
LP_API int32_t ZQ9904Vu3toCali(const uint16_t* coefficients, int32_t width, int32_t height,
                               int32_t gainR, int32_t gainG, int32_t gainB, uint16_t* codes);
/* Version 1: cells codes per port and segment (an odd count padded with the last cell); 24 x 6 x portCount x (2 + cells rounded up to even) bits. 0; -1 (nothing written) for a null buffer or port table, width or height below 1, cells below 0, a port with a negative origin, an area below 2 x 2 pixels or outside the width x height image. */
LP_API int32_t Zq9904CalitoData(const uint16_t* codes, int32_t width, int32_t height,
                                const int16_t* ports, int32_t portCount, int32_t cells,
                                uint8_t* stream);
/* Same as Zq9904CalitoData. */
LP_API int32_t ZQ9904CalitoData(const uint16_t* codes, int32_t width, int32_t height,
                                const int16_t* ports, int32_t portCount, int32_t cells,
                                uint8_t* stream);
/* Version 2: each port cut into splits sub-blocks side by side, portCount rounded up to a multiple of 8 steps per bit (steps past the ports send 0), two cells per step; 24 x splits x 12 x S x (1 + (cells + 1) / 2) bits for S steps. The whole bytes written; -1 as version 1, also for splits below 1 or a sub-block less than one cell wide. */
LP_API int32_t Zq9904CalitoData_v2(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t splits,
                                   int32_t cells, uint8_t* stream);
/* Same as Zq9904CalitoData_v2. */
LP_API int32_t ZQ9904CalitoData_v2(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t splits,
                                   int32_t cells, uint8_t* stream);
/* Version 3: a splitsX x splitsY grid of sub-blocks per port, steps per bit as given (steps past the ports send 0), pixels outside the image taken modulo its width and height (ports may reach outside); 24 x splitsX x splitsY x 12 x steps x (1 + (cells + 1) / 2) bits. The whole bytes written; -1 for a null buffer or port table, width, height, splitsX or splitsY below 1, cells below 0, a negative origin or a sub-block less than one cell wide or high. */
LP_API int32_t Zq9904CalitoData_v3(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t cells,
                                   uint8_t* stream);
/* Same as Zq9904CalitoData_v3. */
LP_API int32_t ZQ9904CalitoData_v3(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t cells,
                                   uint8_t* stream);
/* Version 4: version 3 for two code images one after the other (codes holds 2 x 3 x width x height words), the second plane's blocks named 3096..3119; twice the bits of version 3. The whole bytes written; -1 as version 3. */
LP_API int32_t Zq9904CalitoData_v4(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t cells,
                                   uint8_t* stream);
/* Same as Zq9904CalitoData_v4. */
LP_API int32_t ZQ9904CalitoData_v4(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t cells,
                                   uint8_t* stream);
/* Version 5: version 4, with reverse not 0 sending the sub-blocks of each data step from the last to the first. The whole bytes written; -1 as version 3. */
LP_API int32_t Zq9904CalitoData_v5(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t reverse, int32_t cells,
                                   uint8_t* stream);
/* Same as Zq9904CalitoData_v5. */
LP_API int32_t ZQ9904CalitoData_v5(const uint16_t* codes, int32_t width, int32_t height,
                                   const int16_t* ports, int32_t portCount, int32_t steps,
                                   int32_t splitsX, int32_t splitsY, int32_t reverse, int32_t cells,
                                   uint8_t* stream);

/* 9904 port calibration files and stream files. Paths and prefixes are ANSI strings (null counts as a file that cannot be opened); numbered files are named prefix + two digits + ".dat" ("%s%02d.dat"); every file written holds one 16-bit word a line, "%04x," with CR LF. Both tools always return 0: a missing input, a bad layout or a port that fails its checks only means fewer files. */
/* Cuts a ccCoef or uv30 file into one block per port of the layout file ("[PORTLAYOUT]", "blkwidth=" 1..256, "blkheight=" 1..256, "portnum=" 1..64, then "(%d,\t%d)" block column and row per port) and writes prefix00.dat, prefix01.dat, ... with wordCount words (1..16383): the words of the template file (one "%x," word a line; null: zeros), the first 12 x phaseLength of them replaced by the ports' diagonal codes (value lowered to clip, x the colour's scale 0..1023, at most 1023) in 5-bit parts, two codes a word. Nothing is written when a file cannot be read, portnum differs from portCount, a scale is outside 0..1023 or the image is no multiple of the block; a port whose block lies outside the image (or past its 65536th pixel) is skipped. */
LP_API int32_t Zq9904getportcalibyblk(const char* coefPath, const char* templatePath,
                                      const char* layoutPath, int32_t scaleR, int32_t scaleG,
                                      int32_t scaleB, int32_t wordCount, int32_t phaseLength,
                                      int32_t portCount, const char* prefix, double clip);
/* Merges portFiles port files (inPrefix00.dat ..; 1..32) in groups (1..portFiles) into the 30 stream files outPrefix00.dat .. outPrefix29.dat: streams 0..24 a 12-bit header per group and rows / 2 words of each port file, sent bit by bit with steps = portFiles / groups rounded up to a multiple of 8 per bit; streams 25..29 zeros; all padded with zero words to a multiple of 1024 data words. rows is 1..131072. Nothing is written when a prefix is 1020 characters or longer, a port file is missing or a stream file cannot be created (those created before stay empty). */
LP_API int32_t Zq9904calidatatrans(int32_t portFiles, int32_t groups, const char* inPrefix,
                                   int32_t rows, const char* outPrefix);

/* 9937 colour correction (chip 24). Buffers hold width x height pixels in row order (pixel y x width + x): coefficients 3 floats per pixel (red, green, blue; 1.0 = no correction), codes 3 bytes per pixel (0..14, code 0 = 1.0, code 14 the lowest coefficient), the offset table 45 signed bytes (entries 0..14 red, 15..29 green, 30..44 blue; entry k the current offset, in current register units, of code k). The conversions return 7 when width or height is below 1 and 0 without converting when a buffer they use is null; apart from ZQ9937TransCccoef they need no load and check no chip. */
/* Linear forward: 15 equal current steps from 1.0 down to the colour's minimum (min), on the current register values of the 9937 current triple; coefficients clipped to min..1.0. A colour of current 0 gets codes and table entries 0. Rewrites the listing "9937cali.txt" in the application folder, one line per pixel. 5 before a load, 7 for a bad size, else 0. */
LP_API uint32_t ZQ9937TransCccoef(int32_t width, int32_t height, const float* coefficients,
                                  uint8_t* codes, int8_t* table, float minR, float minG,
                                  float minB);
/* Linear reverse: codes (a code above 14 read as 14) into coefficients (table offset + base) / current, base the current (mode 0) or current / a at most 255 with a squared (mode not 0); a plays the part of the minimum. A colour of current 0 gets coefficients 1.0. 7 for a bad size, else 0; writes no file. */
LP_API uint32_t ZQ9937TransDataReverse(int32_t width, int32_t height, int32_t currentR,
                                       int32_t currentG, int32_t currentB, float* coefficients,
                                       const uint8_t* codes, float aR, float aG, float aB,
                                       int32_t mode);
/* Geometric forward: code k stands for (1 - step)^(2k/14); table entries k = (1 / (1 - step x gain) / r^k - 1) x current + 0.5 truncated, r = (1 - step x gain)^(-2/14) (a colour whose step x gain is 1 gets entries 0). Mode not 0 first multiplies the coefficients in place by 1 - step. With card type 0 it appends the input coefficients to "9937_cc_r.dat", "9937_cc_g.dat", "9937_cc_b.dat" and the codes to "9937_4bitR.dat", "9937_4bitG.dat", "9937_4bitB.dat", and divides the coefficients by the full scale of each colour read from "max.txt" (1.0 when absent; a value not positive or not finite is ignored), all in the application folder. 7 for a bad size, else 0. */
LP_API uint32_t ZQ9937TransDataV2(int32_t width, int32_t height, int32_t currentR, int32_t currentG,
                                  int32_t currentB, float* coefficients, uint8_t* codes,
                                  int8_t* table, float stepR, float stepG, float stepB, float gainR,
                                  float gainG, float gainB, int32_t mode);
/* ZQ9937TransDataV2 with the library's step and gain set, first read from "9937para.txt" in the application folder when present (two lines: the steps of red, green, blue, then their gains; values that do not read keep theirs). unused1..unused3 are ignored. Results as ZQ9937TransDataV2. */
LP_API uint32_t ZQ9937TransData(int32_t width, int32_t height, int32_t currentR, int32_t currentG,
                                int32_t currentB, float* coefficients, uint8_t* codes,
                                int8_t* table, float unused1, float unused2, float unused3,
                                int32_t mode);
/* Geometric reverse by the lowest coefficient a: code k (a signed byte limited to 0..14) gives a^(k/14). 7 for a bad size, else 0; writes no file. */
LP_API uint32_t ZQ9937TransCccoefReverse(int32_t width, int32_t height, float* coefficients,
                                         const int8_t* codes, float aR, float aG, float aB);
/* Geometric reverse by the step: code k (limited to 0..14) gives (1 - step)^(2k/14), the inverse of ZQ9937TransDataV2 without its full scale and mode. 7 for a bad size, else 0; writes no file. */
LP_API uint32_t ZQ9937TransCccoefReverseV2(int32_t width, int32_t height, float* coefficients,
                                           const int8_t* codes, float stepR, float stepG,
                                           float stepB);
/* Reads the step and gain of red, green and blue from image words 978..973 (value / 10000; a stored 0 reads as 0.15 for a step, 1.0, 1.3, 1.2 for the gains) into six floats and into the library's set. 5 before a load, 1 for chips other than 24, 6 for a null pointer (nothing written). */
LP_API uint32_t ZQ9937GetCCPara(float* stepR, float* stepG, float* stepB, float* gainR,
                                float* gainG, float* gainB);
/* Sets the step (0.05..0.5) and gain (0.33..3.0) of red, green and blue, stored in image words 978..973 as value x 10000 truncated. 5 before a load, 1 for chips other than 24, 6 for a value out of range (or NaN), nothing stored then; else 0. */
LP_API uint32_t ZQ9937SetCCPara(float stepR, float stepG, float stepB, float gainR, float gainG,
                                float gainB);

#ifdef __cplusplus
}
#endif

#endif
