// The per-colour column settings, read under the current colour arrangement and written
// again under a new one (colour order, columns per chip).
#pragma once

#include <cstdint>

namespace lp {

struct ColourTriple {
  uint32_t v[3] = {};
};

struct ErrorGain {
  double a = 0, b = 0, c = 0, gain = 0;
};

// Every value starts at 0, so a getter that writes nothing (no image, a chip without the
// setting) leaves 0 to write back.
struct ColourSettings {
  ColourTriple mcup, selVds, blSel, iges, shut;
  ErrorGain error[3];
  ColourTriple firstLine, preCurrent, lowFirstLine;
  uint32_t detect = 0, moduleSwitch = 0;
  ColourTriple openLevel;
  ColourTriple current;
  ColourTriple vc[4];  // Set9832VC indices 0..3
  ColourTriple dataPhase;
};

// Reads every per-colour setting through its getter; the getters' statuses are ignored.
ColourSettings ReadColourSettings();

// The write-backs, each setter receiving what its getter returned (results ignored).
// The field-map group: currents, pre-currents, Set9832VC indices 0..vcCount-1, data phase.
void WriteFieldMapSettings(const ColourSettings& s, uint32_t vcCount);
// The drive currents, pre-currents and the four Set9832VC triples of the 9937.
void WriteCurrentSettings9937(const ColourSettings& s);
// The older chips: first line, the three colour gains, MCup, SelVds, BlSel, Iges, Shut,
// pre-current and low first line.
void WriteAnalogSettings(const ColourSettings& s);
// The open-detection levels, with the detection and module switches written as 0.
void WriteOpenDetectionLevels(const ColourSettings& s);
void WriteFirstLine(const ColourSettings& s);

}  // namespace lp
