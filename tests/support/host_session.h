// A host's session as a record: every status, getter value, buffer, hand-back and file the
// library writes, so that two runs of the same calls can be compared as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/built_in_image.h"
#include "support/sandbox.h"

namespace lp::test {

// One line per observation, in call order.
using SessionRecord = std::vector<std::string>;

// Loads the image and makes the calls a host makes after a load (getters, two generations,
// the hand-back, a row of setters each followed by a generation); every file written into
// the sandbox is recorded and removed after each step. The chip must be selected before.
SessionRecord RecordSession(const Sandbox& sandbox, const std::vector<uint8_t>& image);

// The first line where two records differ, for the failure message.
std::string FirstDifference(const SessionRecord& fresh, const SessionRecord& after);

// Calls that leave as much state behind as a host can: setters with unusual values, a
// generation, a second load of the image with the changes.
void MakeBusy(const Sandbox& sandbox);

}  // namespace lp::test
