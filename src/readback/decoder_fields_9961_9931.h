// The image fields that the decoders of the 9961 (chip id 5) and the 9931 (chip id 20) read
// alike, in groups the two decoders call in their own order.
#pragma once

#include <cstdint>

#include "core/refresh_rate_para.h"
#include "readback/decode_skeleton.h"

namespace lp {

// The 16-to-16 version that an image without a stored one takes.
enum class Default16to16 : uint8_t {
  kFromQuomBits,  // 2 with the New16to16 bit, else the Quom bit (word 998 bit 14)
  kThree,
};

// The 16-to-16 version and the New16to16 bit, unless an IP version is pending.
void Decode16to16Version(Default16to16 fallback);

// IP version, the host-choice flags and the red and green data phases.
void DecodeVersionAndDataPhases();

// Row-decoder type, row mode, OE levels (at least 3), scan count and shift-clock mode.
void DecodeRowDecoderAndScan();

// The colour-gain coefficients a, b, c of red, green and blue.
void DecodeErrorTerms();

// The 32-port mode, colour order, row-driver settings and start colours. Row pull voltages
// take bit 2 from word 984 bits 4..6 (inverted) when pullVoltageBit2 is set.
void DecodeRowSettings(bool pullVoltageBit2);

// Column blanking mode, clock phase, minimum pulse, clocks, gamma, frame rates, brightness,
// repeat offset, deltaK and the stored candidate's refresh rate, repeat count and clock use.
void DecodeStoredTiming();

// The red, green and blue drive currents.
void DecodeCurrents();

// The stored shift-clock divider d, 1..64.
uint32_t StoredShiftClock();

// The stored line clocks, or, for 0, those the clock leaves a slot line at 95 % use; reads
// the clock, scan count, field frequency and sub-frame count already decoded.
void DecodeLineClocks();

// Sets the section bases of the chip. When a base would leave the image the candidate list
// is emptied and false returned: the decoder then stops with 7.
bool SetDecoderBases();

// Re-plans and re-selects the candidate the image records (steps 5 to 7 of every decoder),
// then copies from the selected candidate the summary fields the image does not store.
// Returns 0, or 7 when the plan keeps no candidate.
uint32_t ReselectAndCopyBack(CandidateMatch matches,
                             void (*copyBack)(const RefreshRatePara& selected));

}  // namespace lp
