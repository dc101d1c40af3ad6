// The call table: one row per export call the target drives. Append only: the seeds name rows
// by their index. It is kept in parts of neighbouring rows; a new row goes at the end of the
// last part (or into a new part after it).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "session.h"

namespace api_fuzz {

struct ExportCall {
  const char* name;
  uint32_t (*run)(const CallArgs& c);
  // A failure status that by design keeps a change (a load whose decode finds no candidate
  // keeps the new image) exempts the call from the failed-call check.
  bool failureMayChange;
};

// The parts, in the order of their rows. The host session, the timing and column settings, and
// the 990X family's settings.
std::span<const ExportCall> SessionRows();
// Column settings, the 990X generation, colour correction, row sections, the gamma tables, the
// calibration tools and the range query.
std::span<const ExportCall> ToolRows();
// The 990X clock, refresh, phase, gamma, brightness and pulse exports and the 900x settings.
std::span<const ExportCall> Rows990X();
// The 6619 row, column, gamma, card, pad, open-detection and colour settings, the paths, and
// the exports that hand 990X chips to their twins.
std::span<const ExportCall> Rows6619();

// Every row, in order.
const std::vector<ExportCall>& Calls();

}  // namespace api_fuzz
