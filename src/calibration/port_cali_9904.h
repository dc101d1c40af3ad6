// The 9904 port calibration files and stream files (exports in ledparam/calibration.h): a
// coefficient file cut into one block per output port, each port's diagonal quantised to
// 10-bit codes and packed into a file of 16-bit words, and the port files merged into 30
// bit-serial stream files.
#pragma once

#include <cstdint>
#include <string>

#include "ledparam/calibration.h"

namespace lp {

// Sizes of the working storage.
constexpr int32_t kPortPlaneValues = 65536;
constexpr int32_t kTemplateWords = 16384;
constexpr int32_t kMaxLayoutPorts = 64;
constexpr int32_t kMaxStreamPortFiles = 32;
constexpr int32_t kCaliStreamFiles = 30;

struct PortOrigin9904 {
  int32_t x;
  int32_t y;
};

// n words "%x," of a file (a null path gives n zeros) into words; words the file does not
// supply are 0. 0, or -1 for null words, n outside 1..16383 or a file that cannot be opened.
int32_t ReadHexWordFile(const char* path, uint32_t* words, int32_t n);

// "[PORTLAYOUT]", "blkwidth=", "blkheight=", "portnum=" (1..256, 1..256, 1..64) and portnum
// origin lines "(%d,\t%d)" into origins (kMaxLayoutPorts of them; origins the file does not
// supply are 0). 0, or -1 when the file cannot be opened, has another header or a size is
// missing or out of range.
int32_t ReadPortLayoutFile9904(const char* path, int32_t* blkwidth, int32_t* blkheight,
                               int32_t* portnum, PortOrigin9904* origins);

// Quantises a width x height plane into out (kPortPlaneValues entries): four phases (pixel of
// each 2 x 2 cell) one after the other, each (height / 2) x (width / 2) codes in row order,
// code = value (lowered to clip) x scale, truncated, at most 1023. Entries behind them are 0.
void QuantizeCoefPlanes9904(uint32_t* out, int32_t scale, int32_t width, int32_t height,
                            double clip, const double* values);

// Packs wordCount words (at most kPortPlaneValues): the template word (0 without one), the 24
// segments of phaseLength / 2 words replaced by the 5-bit parts of two codes. 0; -1 for a
// missing plane or output.
int32_t PackPortCoefWords9904(const uint32_t* red, const uint32_t* green, const uint32_t* blue,
                              const uint32_t* templateWords, uint32_t* out, int32_t wordCount,
                              int32_t phaseLength);

// The body of Zq9904getportcalibyblk; always 0.
int32_t WritePortCaliFiles9904(const char* coefPath, const char* templatePath,
                               const char* layoutPath, int32_t scaleR, int32_t scaleG,
                               int32_t scaleB, int32_t wordCount, int32_t phaseLength,
                               int32_t portCount, const char* prefix, double clip);

// The body of Zq9904calidatatrans; always 0.
int32_t TransCaliDataFiles9904(int32_t portFiles, int32_t groups, const char* inPrefix,
                               int32_t rows, const char* outPrefix);

}  // namespace lp
