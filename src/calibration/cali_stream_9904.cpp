// The 9904 calibration codes and the bit-serial code streams of the five versions. The stream
// runs by plane, phase (pixel of the 2 x 2 cell) and segment (colour and half of the code);
// each phase-segment block is a header naming it, then the cells' code bits, every bit step
// carrying one bit of each port.
#include "calibration/cali_stream_9904.h"

#include <algorithm>
#include <limits>

namespace lp {
namespace {

using enum StreamSteps;
using enum StreamSubBlocks;

// Row i holds version i + 1 and CaliStreamVersion9904 indexes it that way, so the rows must stay
// in version order. The code below branches on these columns, not on the version number.
constexpr CaliStreamVersion kVersions[] = {
    // version, steps, sub-blocks, cells per k, last repeated, wrap, planes, reversible, bytes
    {1, kPorts, kNone, 1, true, false, 1, false, false},
    {2, kPortsToMultipleOf8, kSideBySide, 2, false, false, 1, false, true},
    {3, kArgument, kGrid, 2, false, true, 1, false, true},
    {4, kArgument, kGrid, 2, false, true, 2, false, true},
    {5, kArgument, kGrid, 2, false, true, 2, true, true},
};

constexpr int32_t kPhases = 4;
constexpr int32_t kSegments = 6;
constexpr int32_t kCodeBits = 12;
// A 12-bit code is split into two 6-bit halves sent in different segments: segments 0..2 carry
// bits 5..0 of the three colours, segments 3..5 carry bits 11..6.
constexpr int32_t kHalfBits = 6;
// Header codes count up from here, 24 to a plane, so the two planes of versions 4 and 5 use
// 3072..3119, which fits the 12 header bits.
constexpr uint32_t kFirstStreamCode = 3072;

// One port's sub-block: its cell origin and size.
struct SubBlock {
  int64_t x0;
  int64_t y0;
  int64_t w;
  int64_t h;
};

// The sub-block counts a version takes from its arguments.
int64_t SplitsX(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  // A version without sub-blocks ignores the argument, so the divisions by this count in
  // SubBlockOf use 1.
  return v.subBlocks == kNone ? 1 : a.splitsX;
}
int64_t SplitsY(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  return v.subBlocks == kGrid ? a.splitsY : 1;
}

// Each code bit takes this many stream bits, one per port plus padding. With 12 ports, version 1
// uses 12 steps and version 2 rounds up to 16, so that every bit step fills whole bytes.
int64_t StepsPerBit(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  switch (v.steps) {
    case kPorts: return a.portCount;
    case kPortsToMultipleOf8: return (int64_t{a.portCount} + 7) / 8 * 8;
    case kArgument: return a.steps;
  }
  return 0;
}

// Data steps k of a phase-segment block.
int64_t DataSteps(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  // A negative count is taken as 0 here, which leaves only the headers in the length;
  // WriteCaliStream9904 refuses such a count.
  const int64_t n = std::max(a.cells, 0);
  // Version 1 pads an odd count with the last cell again.
  if (v.repeatLastCell) return (n + 1) / 2 * 2;
  // Rounds up: 5 cells at 2 a step need 3 steps. The last step then also sends the cell at index
  // 5, one past the count, which CellCode looks up like the others.
  return (n + v.cellsPerK - 1) / v.cellsPerK;
}

// Converts a port's pixel rectangle to 2 x 2 cells and cuts out sub-block j, counted left to right
// and then down. A 64 x 32 port split 2 x 2 gives blocks of 16 x 8 cells, and j = 3 starts 16
// cells right and 8 down. Divisions truncate, so pixels left over at the right or bottom edge
// belong to no block. Both split counts must be at least 1.
SubBlock SubBlockOf(const CaliStreamVersion& v, const CaliStreamArgs& a, int64_t port, int64_t j) {
  const int16_t* p = a.ports + 4 * port;
  const int64_t sx = SplitsX(v, a);
  const int64_t sy = SplitsY(v, a);
  SubBlock b;
  b.w = p[2] / (2 * sx);
  b.h = p[3] / (2 * sy);
  b.x0 = p[0] / 2 + (j % sx) * b.w;
  b.y0 = p[1] / 2 + (j / sx) * b.h;
  return b;
}

// Whether every port can be served: its sub-blocks at least one cell wide and high, its origin
// not negative and, without the wrap, its area inside the image.
bool PortsServable(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  for (int64_t q = 0; q < a.portCount; ++q) {
    const int16_t* p = a.ports + 4 * q;
    // All sub-blocks of a port have the same size, so checking block 0 covers them. The size check
    // also keeps CellCode from dividing by a width of 0.
    const SubBlock b = SubBlockOf(v, a, q, 0);
    if (p[0] < 0 || p[1] < 0 || b.w < 1 || b.h < 1) return false;
    if (!v.wrap && (p[0] + p[2] > a.width || p[1] + p[3] > a.height)) return false;
  }
  return true;
}

// Writes single bits in order, lowest bit of each byte first: bit 10 lands in byte 1 with mask 4.
// It does not check the end of the buffer, so the caller must supply room for CaliStreamBits9904
// bits, rounded up to a byte.
class StreamOut {
 public:
  explicit StreamOut(uint8_t* bytes) : bytes_(bytes) {}
  void Put(uint32_t bit) {
    uint8_t& byte = bytes_[n_ / 8];
    const uint8_t mask = static_cast<uint8_t>(1u << (n_ % 8));
    // Clearing the bit first means the buffer need not be zeroed beforehand. Bits after the last
    // one written keep their old value.
    byte = static_cast<uint8_t>(byte & ~mask);
    if (bit != 0) byte = static_cast<uint8_t>(byte | mask);
    ++n_;
  }
  int64_t Bits() const { return n_; }

 private:
  uint8_t* bytes_;
  int64_t n_ = 0;
};

// The code of the pixel of a cell in phase p of a port's sub-block.
uint16_t CellCode(const CaliStreamVersion& v, const CaliStreamArgs& a, int64_t plane,
                  const SubBlock& b, int64_t cell, int32_t phase, int32_t colour) {
  const int64_t col = cell % b.w;
  // Cells run row by row through the block. A cell beyond its end stays in the last row: in a 16 x
  // 8 block, cell 130 would be row 8 and reads row 7, column 2.
  const int64_t row = std::min(cell / b.w, b.h - 1);
  // Phases 0..3 are the top left, top right, bottom left and bottom right pixel of the cell.
  int64_t x = 2 * (b.x0 + col) + phase % 2;
  int64_t y = 2 * (b.y0 + row) + phase / 2;
  if (v.wrap) {
    x %= a.width;
    y %= a.height;
  }
  const int64_t pixels = int64_t{a.width} * a.height;
  // Planes lie one after the other, so a version with two planes needs width x height x 6 code
  // words.
  return a.codes[(plane * pixels + y * a.width + x) * 3 + colour];
}

// The header is repeated for each sub-block, highest bit first. Every port gets the same bit, and
// the padding steps get 0, as in the data.
void WriteHeader(StreamOut& out, uint32_t code, int64_t subBlocks, int64_t steps, int64_t ports) {
  for (int64_t j = 0; j < subBlocks; ++j) {
    for (int32_t b = kCodeBits - 1; b >= 0; --b) {
      for (int64_t t = 0; t < steps; ++t) out.Put(t < ports ? (code >> b) & 1u : 0u);
    }
  }
}

}  // namespace

const CaliStreamVersion& CaliStreamVersion9904(int32_t version) {
  // Versions outside 1..5 take the nearest row: 0 gives version 1 and 9 gives version 5.
  const int32_t k = std::clamp(version, 1, 5) - 1;
  return kVersions[k];
}

// Mirrors the loops of WriteCaliStream9904, so a change to either must be made in both. One port
// with 2 cells in version 1 gives 24 blocks x (12 header bits + 2 x 6 data bits) = 576 bits, or 72
// bytes.
int64_t CaliStreamBits9904(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  const int64_t blocks = int64_t{v.planes} * kPhases * kSegments;
  const int64_t perBit = SplitsX(v, a) * SplitsY(v, a) * StepsPerBit(v, a);
  const int64_t bitsPerStep = v.cellsPerK * kHalfBits;
  return blocks * perBit * (kCodeBits + DataSteps(v, a) * bitsPerStep);
}

int32_t WriteCaliStream9904(const CaliStreamVersion& v, const CaliStreamArgs& a) {
  if (a.codes == nullptr || a.stream == nullptr || a.ports == nullptr) return -1;
  // The split counts must be checked before PortsServable, whose sub-block sizes divide by them.
  if (a.width < 1 || a.height < 1 || SplitsX(v, a) < 1 || SplitsY(v, a) < 1) return -1;
  // A negative count has no stream length: the block headers alone would pass the buffer.
  if (a.cells < 0) return -1;
  if (!PortsServable(v, a)) return -1;
  const int64_t ports = std::max(a.portCount, 0);
  const int64_t steps = StepsPerBit(v, a);
  const int64_t subBlocks = SplitsX(v, a) * SplitsY(v, a);
  const int64_t dataSteps = DataSteps(v, a);
  // With 0 cells this is -1, but there are then no data steps and it is not used.
  const int64_t lastCell = int64_t{a.cells} - 1;
  const int32_t bitsPerStep = v.cellsPerK * kHalfBits;
  StreamOut out(a.stream);
  for (int64_t plane = 0; plane < v.planes; ++plane) {
    for (int32_t phase = 0; phase < kPhases; ++phase) {
      for (int32_t s = 0; s < kSegments; ++s) {
        // Plane 1, phase 2, segment 4 gives 3072 + 24 + 12 + 4 = 3112.
        const uint32_t code = kFirstStreamCode + static_cast<uint32_t>(24 * plane + 6 * phase + s);
        WriteHeader(out, code, subBlocks, steps, ports);
        const int32_t colour = s % 3;
        const int32_t half = s / 3;
        for (int64_t k = 0; k < dataSteps; ++k) {
          for (int64_t jj = 0; jj < subBlocks; ++jj) {
            // Reversal changes only the order of the sub-blocks within a data step; the cell and
            // bit order inside each block stays the same.
            const int64_t j = v.reversible && a.reverse != 0 ? subBlocks - 1 - jj : jj;
            for (int32_t bb = 0; bb < bitsPerStep; ++bb) {
              // With two cells a step, step 3 sends cell 6 in bit steps 0..5 and cell 7 in bit
              // steps 6..11.
              int64_t cell = v.cellsPerK * k + bb / kHalfBits;
              if (v.repeatLastCell) cell = std::min(cell, lastCell);
              // Highest bit of the half first: for the upper half, bb = 0 picks bit 11 and bb = 7
              // picks bit 10 of the second cell.
              const int32_t bit = kHalfBits - 1 - bb % kHalfBits + kHalfBits * half;
              for (int64_t t = 0; t < steps; ++t) {
                uint32_t value = 0;
                if (t < ports) {
                  const SubBlock b = SubBlockOf(v, a, t, j);
                  value = (CellCode(v, a, plane, b, cell, phase, colour) >> bit) & 1u;
                }
                out.Put(value);
              }
            }
          }
        }
      }
    }
  }
  // The -1 of a refused call stays distinct from both results. The byte count drops a partial last
  // byte and is capped at the largest int32_t.
  if (!v.resultIsBytes) return 0;
  return static_cast<int32_t>(
      std::min<int64_t>(out.Bits() / 8, std::numeric_limits<int32_t>::max()));
}

// The gain has 14 fraction bits, so 16384 means 1.0. The product is capped at 10 bits and split
// into two 5-bit parts, each raised by 32 unless it is 31. A result of 100 splits into 3 and 4,
// which become 35 and 36, giving 35 x 64 + 36 = 2276; 1023 keeps 31 and 31, giving 2015.
uint16_t CaliCode9904(uint16_t word, int32_t gain) {
  int64_t v = (int64_t{word} * gain) >> 14;
  if (v > 1023) v = 1023;
  int64_t hi = (v >> 5) & 31;
  int64_t lo = v & 31;
  if (hi < 31) hi += 32;
  if (lo < 31) lo += 32;
  return static_cast<uint16_t>(hi * 64 + lo);
}

}  // namespace lp

using namespace lp;

// Each pixel has nine coefficient words, and words 0, 4 and 8 give the three codes. A width or
// height below 1 writes nothing and still returns 0.
extern "C" int32_t Zq9904Vu3toCali(const uint16_t* coefficients, int32_t width, int32_t height,
                                   int32_t gainR, int32_t gainG, int32_t gainB, uint16_t* codes) {
  if (coefficients == nullptr || codes == nullptr) return -1;
  const int32_t gains[3] = {gainR, gainG, gainB};
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < width; ++x) {
      const int64_t i = y * width + x;
      for (int c = 0; c < 3; ++c)
        codes[3 * i + c] = CaliCode9904(coefficients[9 * i + 4 * c], gains[c]);
    }
  }
  return 0;
}

// The argument struct is filled by position, so the order here must follow CaliStreamArgs. Steps
// come from the port count, and success returns 0.
extern "C" int32_t Zq9904CalitoData(const uint16_t* codes, int32_t width, int32_t height,
                                    const int16_t* ports, int32_t portCount, int32_t cells,
                                    uint8_t* stream) {
  return WriteCaliStream9904(CaliStreamVersion9904(1),
                             {codes, width, height, ports, portCount, 0, 1, 1, 0, cells, stream});
}

// The single split count goes to splitsX; the steps are derived from the port count, so 0 is
// passed for them.
extern "C" int32_t Zq9904CalitoData_v2(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t splits,
                                       int32_t cells, uint8_t* stream) {
  return WriteCaliStream9904(CaliStreamVersion9904(2), {codes, width, height, ports, portCount, 0,
                                                        splits, 1, 0, cells, stream});
}

extern "C" int32_t Zq9904CalitoData_v3(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t cells,
                                       uint8_t* stream) {
  return WriteCaliStream9904(CaliStreamVersion9904(3), {codes, width, height, ports, portCount,
                                                        steps, splitsX, splitsY, 0, cells, stream});
}

// Takes the same arguments as version 3, but codes must hold two whole images.
extern "C" int32_t Zq9904CalitoData_v4(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t cells,
                                       uint8_t* stream) {
  return WriteCaliStream9904(CaliStreamVersion9904(4), {codes, width, height, ports, portCount,
                                                        steps, splitsX, splitsY, 0, cells, stream});
}

// Any nonzero reverse sends the sub-blocks last to first.
extern "C" int32_t Zq9904CalitoData_v5(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t reverse,
                                       int32_t cells, uint8_t* stream) {
  return WriteCaliStream9904(
      CaliStreamVersion9904(5),
      {codes, width, height, ports, portCount, steps, splitsX, splitsY, reverse, cells, stream});
}

// This and the exports below forward unchanged to the functions spelled Zq, so results and checks
// are the same under both names.
extern "C" int32_t ZQ9904Vu3toCali(const uint16_t* coefficients, int32_t width, int32_t height,
                                   int32_t gainR, int32_t gainG, int32_t gainB, uint16_t* codes) {
  return Zq9904Vu3toCali(coefficients, width, height, gainR, gainG, gainB, codes);
}

extern "C" int32_t ZQ9904CalitoData(const uint16_t* codes, int32_t width, int32_t height,
                                    const int16_t* ports, int32_t portCount, int32_t cells,
                                    uint8_t* stream) {
  return Zq9904CalitoData(codes, width, height, ports, portCount, cells, stream);
}

extern "C" int32_t ZQ9904CalitoData_v2(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t splits,
                                       int32_t cells, uint8_t* stream) {
  return Zq9904CalitoData_v2(codes, width, height, ports, portCount, splits, cells, stream);
}

extern "C" int32_t ZQ9904CalitoData_v3(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t cells,
                                       uint8_t* stream) {
  return Zq9904CalitoData_v3(codes, width, height, ports, portCount, steps, splitsX, splitsY, cells,
                             stream);
}

extern "C" int32_t ZQ9904CalitoData_v4(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t cells,
                                       uint8_t* stream) {
  return Zq9904CalitoData_v4(codes, width, height, ports, portCount, steps, splitsX, splitsY, cells,
                             stream);
}

extern "C" int32_t ZQ9904CalitoData_v5(const uint16_t* codes, int32_t width, int32_t height,
                                       const int16_t* ports, int32_t portCount, int32_t steps,
                                       int32_t splitsX, int32_t splitsY, int32_t reverse,
                                       int32_t cells, uint8_t* stream) {
  return Zq9904CalitoData_v5(codes, width, height, ports, portCount, steps, splitsX, splitsY,
                             reverse, cells, stream);
}
