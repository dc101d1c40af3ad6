// The field writes of the PWM-mode register builders: the values they encode from the
// selected PWM mode record, tables of (word, lanes, bits, value, form) rows, and the two
// gain-code steps.
#pragma once

#include <cstdint>
#include <span>

#include "core/pwm_mode_record.h"

namespace lp::pwmregs {

// The values a row writes.
enum class Val : uint8_t {
  kMode,   // CodeTable32[P + 3] | (C - 1) << 5
  kMode1,  // CodeTable32[P + 1]
  kLen,    // A + B - 1
  kLCode,  // CodeTable16[A + B - 1]
  kB3,     // 1 when B = 3
  kSlLo,   // SL & 7
  kSlHi,   // (SL >> 3) & 7
  kScan,
  kScan3,
  kScan7,
  kRowBitsLess1,  // C - 1
  kCol0Mode1,     // MODE1 when column 0 carries the error width, else CodeTable32[P + 3]
  kCol0Sixteen,   // 16 when column 0 carries the error width, else CodeTable32[P + 3]
  kZero,
};

// The lanes a row repeats over, as word offsets.
enum class Lanes : uint8_t {
  kOne,   // 0
  kPair,  // 0, 4
  kRgb,   // 0, 1, 2
  kWide,  // 0, 1, 2, 4, 5, 6
  kHigh,  // 5, 6, 7
};

enum class Form : uint8_t { kField, kDoubled, kDirect };

struct FieldWrite {
  uint16_t word;  // driver-block word of lane 0
  Lanes lanes;
  uint8_t lo;
  uint8_t hi;
  Val value;
  Form form = Form::kField;
};

// How LCODE rows are written: not at all, or with 1 in bits 4..5 of the same word.
struct LCodeRule {
  bool write = true;
  bool withHighBits = false;
};

// The builders' inputs from the selected candidate's PWM mode record.
struct PwmInputs {
  uint32_t pulses;  // P
  int32_t prefix;   // A
  int32_t group;    // B
  int32_t rowBits;  // C
  int32_t col0Error;
};

// The record of the selected candidate, or false when no candidate is selected.
bool SelectedPwmInputs(PwmInputs* out);

// Runs the rows in order at ICREGADDR + word + lane.
void WriteFields(std::span<const FieldWrite> rows, const PwmInputs& in, LCodeRule lcode = {});

// The full gain-code step with stride 4 or 8.
void FullGainCodeStep(int32_t stride);
// The simple gain-code step with stride 4 or 8.
void SimpleGainCodeStep(int32_t stride);

// The value of a row as written.
uint16_t ValueOf(Val v, const PwmInputs& in);

}  // namespace lp::pwmregs
