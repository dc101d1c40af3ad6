// The 9904 coefficient-file tools (exports in ledparam/calibration.h): multiply two files
// element by element, convert a uv30 file into a ccCoef file, rescale the rows of a file, and
// read a file into the 16-bit fixed-point coefficient buffer.
#pragma once

#include <cstdint>

#include "calibration/cc_coef_file.h"
#include "ledparam/calibration.h"

namespace lp {

// Writes out with A's pixel positions and c[i] = A.c[i] x B.c[i], lines paired by position;
// 0, or -1 when a file cannot be opened, the kinds or ccCoef sizes differ or a size line is
// missing.
int32_t MultiplyCcCoefFiles9904(const char* pathA, const char* pathB, const char* outPath);
// Reads a uv30 file into CcCoefRecTable with every value above cap lowered to it, and writes it
// as a ccCoef file; always 0 (failures are console messages).
int32_t ConvertUv30ToCcCoef9904(const char* inPath, const char* outPath, int32_t cap);
// Writes every positive value v of a row with factor f as 1 / ((1 / v - 1) x f + 1), replaced
// when above limit; 0, or -1 when a file cannot be opened or the input has no valid header.
int32_t ScaleCcCoefRgb9904(const char* inPath, const char* outPath, double factorR, double factorG,
                           double factorB, double limit, double replacement);
// Reads a coefficient file and packs it into buffer (9 x width x height words); 0, or -1 when
// the file cannot be read, it has more than kCcCoefRecords pixels, or a pointer is null.
int32_t ReadCcCoefFileToShort9904(const char* path, uint16_t* buffer, int32_t* width,
                                  int32_t* height);
// Packs the diagonal of records 0 .. width x height - 1 as coefficient x 16384 (truncated, low
// 16 bits), the other six words of each pixel 0; -1 for more than kCcCoefRecords pixels.
int32_t PackCcCoefShorts9904(int32_t width, int32_t height, const CcCoefPixelRec* records,
                             uint16_t* buffer);

}  // namespace lp
