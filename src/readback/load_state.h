// What an image sets, back to the values the library has when it is loaded: a load starts
// from them, so that nothing of an earlier image or chip reaches the next buffer.
#pragma once

namespace lp {

// Resets the parameter state, the section bases, the timing plan and the working tables of
// every subsystem; keeps the host's settings (paths, a pending IP version, the brightness,
// the gamma mode, the test data file's tables) and the OE correction tables.
void ResetLoadState();

}  // namespace lp
