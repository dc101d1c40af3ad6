// Luminance of a PWM mode: the code-list evaluators (a penalty model per lit row and run) that
// give the colour curves of the 16-to-16 builders, and the full-table evaluators (a luminance
// per code bit) that choose the code of every linear level and fill the level tables of
// Block16t16.
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"
#include "subframe/map16t16/block16t16.h"

namespace lp {

// The pulse source, first six arguments of every evaluator: the prepared record, the frame
// length in clock units, the minimum-pulse argument, the fix mode and fix value, and a pulse
// table. With a table, its first nSlotRows x nPulsesPerRow widths are the slot widths; without
// one, the record's callback (slot 0 for the normal evaluators, slot 1 for the Quom ones) fills
// them. A null record, a record without its expanded map or more than 4096 slots does nothing.

// Penalty model: curve[i] = the lit widths of codes[i] + a x lit rows + b x extra runs within
// rows + c x the row count when a bit from 17 - nPulsesPerRow upward is set. count entries of
// codes and curve. Result 0.
int32_t CalcCodeListLuminance(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                              double dFixValue, const uint32_t* pulses, double a, double b,
                              double c, const int32_t* codes, int32_t count, double* curve);
int32_t CalcCodeListLuminanceQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse,
                                  uint32_t fixMode, double dFixValue, const uint32_t* pulses,
                                  double a, double b, double c, const int32_t* codes, int32_t count,
                                  double* curve);

// Runs the code-list evaluator over the 256 codes of `codes` into `curve` when both are given.
// The gamma arguments, the low-bit count and the level table take no part. Result -1.
int32_t EvalPwmModeCodes(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                         double dFixValue, const uint32_t* pulses, double a, double b, double c,
                         double currentGamma, uint32_t gammaStart, uint32_t gammaStep,
                         uint32_t gammaMax, int32_t lowBits, const int32_t* codes,
                         int32_t* levelTable, double* curve);
int32_t EvalPwmModeCodesQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                             double dFixValue, const uint32_t* pulses, double a, double b, double c,
                             double currentGamma, uint32_t gammaStart, uint32_t gammaStep,
                             uint32_t gammaMax, int32_t lowBits, const int32_t* codes,
                             int32_t* levelTable, double* curve);

// Bit model: the luminance of every 16-bit code (bit widths plus a per slot on bits up to
// 16 - nPulsesPerRow), scaled so that code 65535 gives 65535; then the code and fractional
// error of every level (65536 entries each), the distinct levels and steps, the six gamma
// fields, nStepCode (block->nAlign65535 set: levels scaled by the gamma step) and the packed
// code tables of `block`. Codes with two or more bits among the lowBits lowest are skipped.
// Null block or level arrays do nothing. Result -1.
int32_t Calc16t16PwmMode(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                         double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                         double b, double c, int32_t* levelCodes, double* levelErrors,
                         int32_t lowBits);
int32_t Calc16t16PwmModeQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                             double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                             double b, double c, int32_t* levelCodes, double* levelErrors,
                             int32_t lowBits);

// The bit luminances and the six gamma fields of Calc16t16PwmMode (Quom) with the same inputs,
// alone: the level arrays, the distinct levels and the step codes are left as they are (for a
// caller that reads the gamma fields only), m_dPwmCodeLuminance serves as work space. Null
// block does nothing. Result -1.
int32_t Calc16t16PwmModeGamma(PwmModeRecord* rec, int32_t total, int32_t minPulse, uint32_t fixMode,
                              double dFixValue, const uint32_t* pulses, Block16t16* block, double a,
                              int32_t lowBits);
int32_t Calc16t16PwmModeGammaQuom(PwmModeRecord* rec, int32_t total, int32_t minPulse,
                                  uint32_t fixMode, double dFixValue, const uint32_t* pulses,
                                  Block16t16* block, double a, int32_t lowBits);

}  // namespace lp
