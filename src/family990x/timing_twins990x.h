// The 990X twins of the 6619 timing and column exports: the 6619 export hands over to its twin
// when a 990X chip is selected and returns the twin's status.
#pragma once

#include <cstdint>

namespace lp {

// Declares the lp-side entry points of the 990X timing calls. The shift-clock twins forward to the
// global exports of the same name, where the load and argument checks sit; the :: there matters,
// since an unqualified SetShiftClock990X would call itself.
uint32_t GetSystemClock990X(uint32_t* clock);
uint32_t SetSystemClock990X(uint32_t clock);
uint32_t GetShiftClock990X(double* clock);
// Can change state: a frequence0x above the largest listed divider is moved to list[0], the
// slowest clock.
uint32_t GetShiftClockList990X(double* list, int32_t* count);
// The clock is rounded to a whole divider: Tsclk0x 200 and clock 15 give 13.83, cut to 13.
uint32_t SetShiftClock990X(double clock);
uint32_t GetClockPhase990X(uint32_t* phase);
uint32_t SetClockPhase990X(int32_t phase);
uint32_t GetRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count);
uint32_t SetRefreshRate990X(uint32_t rate);
uint32_t GetHighBitsNumList990X(uint32_t* list, uint32_t* current, uint32_t* count);
uint32_t SetHighBitsNum990X(int32_t value);
uint32_t GetStartRefreshRateList990X(uint32_t* list, uint32_t* current, uint32_t* count);
uint32_t SetStartRefreshRate990X(uint32_t rate);
uint32_t GetShiftLen990X(uint32_t* length);
uint32_t SetShiftLen990X(uint32_t length);
uint32_t Set16to16Mode990X(uint32_t mode);
uint32_t Get16to16Mode990X(uint32_t* mode);
uint32_t SetIPVersion990X(uint32_t version, uint32_t* old);
uint32_t GetIPVersion990X(uint32_t* version);
uint32_t SetDoubleClk990X(uint32_t value);
uint32_t GetDoubleClk990X(uint32_t* value);
uint32_t SetCorrection990X(uint32_t value);
uint32_t GetCorrection990X(uint32_t* value);
uint32_t SetICNumPerLine990X(uint32_t value);
uint32_t GetICNumPerLine990X(uint32_t* value);
uint32_t SetMinPulse990X(int32_t value);
// Leaves *value untouched, so test the status before reading it.
uint32_t GetMinPulse990X(uint32_t* value);
uint32_t SetDeltaK990X(double value);
uint32_t GetDeltaK990X(double* value);

}  // namespace lp
