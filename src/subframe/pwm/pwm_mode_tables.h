// The constant PWM mode tables that the refresh planning walks. Each table lists its modes
// in stored order and ends with a row that carries only the end id.
#pragma once

#include <cstdint>

#include "core/pwm_mode_record.h"

namespace lp {

// End ids: 134 closes the tables of chip ids 4, 5 and 10, 220 those of chip ids 6 and 13.
constexpr uint32_t kPwmTableEnd4 = 134;
constexpr uint32_t kPwmTableEnd9930 = 220;

// Mode rows of each table, the end row not counted.
constexpr uint32_t kPwmModeTable4Rows = 97;      // chip ids 4 and 10
constexpr uint32_t kPwmModeTable9961Rows = 96;   // chip id 5
constexpr uint32_t kPwmModeTable9930Rows = 65;   // chip id 6
constexpr uint32_t kPwmModeTable9930BRows = 54;  // chip id 6 with the id-23 alias
constexpr uint32_t kPwmModeTable13Rows = 3;      // chip id 13

extern const PwmModeRecord m_PwmModeTable4[kPwmModeTable4Rows + 1];
extern const PwmModeRecord m_PwmModeTable9961[kPwmModeTable9961Rows + 1];
extern const PwmModeRecord m_PwmModeTable9930[kPwmModeTable9930Rows + 1];
extern const PwmModeRecord m_PwmModeTable9930B[kPwmModeTable9930BRows + 1];
extern const PwmModeRecord m_PwmModeTable13[kPwmModeTable13Rows + 1];

}  // namespace lp
