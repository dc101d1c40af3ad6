// Decoders of chip ids 4 and 10: IP versions 8, 3 and 4, and every other version.
#include <cstdint>

#include "readback/decoders.h"
#include "readback/pwm_chip_decode.h"

namespace lp {
namespace {

// Four constant rule sets each describe one variant of the same decode, and each entry point below
// passes its own set to DecodePwmChip, which does the reading and returns the status. No state is
// kept here, so variants differ only in their profile fields. The choice among the entry points is
// made beforehand by the dispatch table, from the chip id and the version.
constexpr PwmDecoderProfile kId4V8 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::kMod10,
               .shiftBitsDefault = {8, RowGroup::kNone, 0, 4},
               .zeroByteClearsVariant = true,
               .subFramesDefault = {39, RowGroup::kNone, 0, 64}},
    .quom = QuomRule::kP2,
    .versionForm = VersionForm::kQuomBit,
    .card3Layout = false,
    .reads9930Mode = true,
    .totalLineGroup = RowGroup::kC,
    .lookupGroup = RowGroup::kB,
    .lookupGroupCard3 = RowGroup::kB,
    .lookupStepCard3 = 17,
    .readsWaitingTime = true,
    .matches9930Mode = false,
    .consultsFixValue = true,
    .afterReselection = nullptr,
};

// Every row group named here is kA, for the defaults as well as the lookups. Among the four
// profiles this one alone starts from a total line default of 135 instead of 40 and leaves the fix
// value unconsulted.
constexpr PwmDecoderProfile kId4V3 = {
    .fields = {.totalLineDefault = 135,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::kDiv10,
               .shiftBitsDefault = {8, RowGroup::kA, 7, 4},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kA, 48, 8}},
    .quom = QuomRule::kNone,
    .versionForm = VersionForm::kQuomBit,
    .card3Layout = false,
    .reads9930Mode = false,
    .totalLineGroup = RowGroup::kA,
    .lookupGroup = RowGroup::kA,
    .lookupGroupCard3 = RowGroup::kA,
    .lookupStepCard3 = 17,
    .readsWaitingTime = true,
    .matches9930Mode = false,
    .consultsFixValue = false,
    .afterReselection = nullptr,
};

// With card3Layout set, the card 3 lookup has its own group and step, kA and 16, while the
// ordinary lookup stays on kB.
constexpr PwmDecoderProfile kId4V4 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::k14,
               .shiftBitsDefault = {8, RowGroup::kB, 6, 4},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kB, 44, 64}},
    .quom = QuomRule::kP3,
    .versionForm = VersionForm::kQuomBit,
    .card3Layout = true,
    .reads9930Mode = false,
    .totalLineGroup = RowGroup::kB,
    .lookupGroup = RowGroup::kB,
    .lookupGroupCard3 = RowGroup::kA,
    .lookupStepCard3 = 16,
    .readsWaitingTime = false,
    .matches9930Mode = false,
    .consultsFixValue = true,
    .afterReselection = nullptr,
};

// Differs from kId4V4 in two places only: the quom rule is kP4, and the last number of
// subFramesDefault is 7 instead of 64. A change meant for both has to be made twice.
constexpr PwmDecoderProfile kId4 = {
    .fields = {.totalLineDefault = 40,
               .reads3D = true,
               .shiftBits = ShiftBitsRule::k14,
               .shiftBitsDefault = {8, RowGroup::kB, 6, 4},
               .zeroByteClearsVariant = false,
               .subFramesDefault = {39, RowGroup::kB, 44, 7}},
    .quom = QuomRule::kP4,
    .versionForm = VersionForm::kQuomBit,
    .card3Layout = true,
    .reads9930Mode = false,
    .totalLineGroup = RowGroup::kB,
    .lookupGroup = RowGroup::kB,
    .lookupGroupCard3 = RowGroup::kA,
    .lookupStepCard3 = 16,
    .readsWaitingTime = false,
    .matches9930Mode = false,
    .consultsFixValue = true,
    .afterReselection = nullptr,
};

}  // namespace

uint32_t ExplainDataId4_v8() { return DecodePwmChip(kId4V8); }

// The dispatch row for this entry tests only the version, so it relies on an earlier row having
// taken every chip other than 4 and 10.
uint32_t ExplainDataId4_v3() { return DecodePwmChip(kId4V3); }

uint32_t ExplainDataId4_v4() { return DecodePwmChip(kId4V4); }

// Takes what the other three leave over, for example chip 10 with version 5.
uint32_t ExplainDataId4() { return DecodePwmChip(kId4); }

}  // namespace lp
