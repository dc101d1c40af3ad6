// The clock modes of chip 32: the 40 frame count and frame split combinations of the chip,
// the list of those that suit the current shift clock and field frequency, and its selection.
#pragma once

#include <cstdint>

namespace lp {

struct ModeRow9001H;
using ClockModeCheck9001H = int32_t (*)(const ModeRow9001H* row, double shiftClockHz,
                                        int32_t fieldFrequency, int32_t errorIndex);

struct ModeRow9001H {
  int32_t index;  // 0..39; 40 ends the table
  uint32_t frameCount;
  uint32_t frameSplit;
  ClockModeCheck9001H check;
};

struct ClockModeRow9001H {
  uint32_t refreshRate;       // frame count x field frequency
  uint32_t startRefreshRate;  // frame split x field frequency
  ModeRow9001H mode;
};

constexpr int32_t kClockModeRows9001H = 40;

extern const ModeRow9001H ModeTable9001H[kClockModeRows9001H + 1];
extern ClockModeRow9001H ClockModeList9001H[kClockModeRows9001H];
extern int32_t m_nClockModeCount9001H;
extern int32_t m_nClockModeIndex9001H;
extern uint32_t m_nStartRateChosen9001H;
// dm mode of chip 32: 9 or 11.
extern uint32_t DmMode9001H;

// Chip 32 only: keeps the table rows whose check accepts the shift clock (MHz) and field
// frequency; returns the number kept. Other chips: 0, the list unchanged.
int32_t BuildClockModeList9001H(double shiftClockMHz, int32_t fieldFrequency);
// As BuildClockModeList9001H, but a clock that no mode suits leaves the list and its count as
// they were (a refused clock changes nothing); returns the number kept.
int32_t ReplaceClockModeList9001H(double shiftClockMHz, int32_t fieldFrequency);
// 1 when 4 x Hz / f / count / split lies strictly between errorIndex (0..3) + 10 and 14.
int32_t CheckClockMode9001H(const ModeRow9001H* row, double shiftClockHz, int32_t fieldFrequency,
                            int32_t errorIndex);
// Chip 32: selects the middle row of the list and takes its frame count and split.
void ApplyClockMode9001H();

}  // namespace lp
