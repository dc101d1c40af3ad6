// Reading the per-colour column settings and writing them back through their setters.
#include "api/column/colour_settings.h"

#include <cstdint>

#include "ledparam/column.h"

namespace lp {
namespace {

// Takes a snapshot of the per-colour column settings through their getters and plays parts of it
// back through the matching setters. The snapshot has to be read while the old colour arrangement
// is in force; once the new one is set, the write group that suits the chip makes the setters
// place the same red, green and blue values again. Everything travels in one ColourSettings value,
// and nothing is kept here between calls.
constexpr uint32_t kColours = 3;
constexpr uint32_t kVcIndices = 4;
// SetError's first argument for a re-application.
constexpr uint32_t kErrorReapply = 3;

using Getter = uint32_t (*)(uint32_t*, uint32_t*, uint32_t*);
using Setter = uint32_t (*)(uint32_t, uint32_t, uint32_t);
using SignedSetter = uint32_t (*)(int32_t, int32_t, int32_t);

void Read(Getter get, ColourTriple& t) { get(&t.v[0], &t.v[1], &t.v[2]); }
void Write(Setter set, const ColourTriple& t) { set(t.v[0], t.v[1], t.v[2]); }
// The setter's own parameter types pick this overload, so signed and unsigned settings are written
// alike. The cast keeps the 32 bits: a stored 0xFFFFFFFF arrives as -1.
void Write(SignedSetter set, const ColourTriple& t) {
  set(static_cast<int32_t>(t.v[0]), static_cast<int32_t>(t.v[1]), static_cast<int32_t>(t.v[2]));
}

}  // namespace

ColourSettings ReadColourSettings() {
  ColourSettings s;
  Read(GetMCup, s.mcup);
  Read(GetSelVds, s.selVds);
  Read(GetBlSel, s.blSel);
  Read(GetIges, s.iges);
  Read(GetShut, s.shut);
  for (uint32_t c = 0; c < kColours; ++c) {
    ErrorGain& e = s.error[c];
    GetError(c, &e.a, &e.b, &e.c, &e.gain);
  }
  Read(GetFirstLine9929, s.firstLine);
  Read(GetPreCurrent, s.preCurrent);
  Read(GetLowFirstLine, s.lowFirstLine);
  // One getter fills both switches and the three levels, so it does not fit the three-pointer form
  // that Read takes.
  GetOpenDetectionNew(&s.detect, &s.moduleSwitch, &s.openLevel.v[0], &s.openLevel.v[1],
                      &s.openLevel.v[2]);
  Read(GetCurrent6619, s.current);
  for (uint32_t i = 0; i < kVcIndices; ++i) {
    Get9832VC(i, &s.vc[i].v[0], &s.vc[i].v[1], &s.vc[i].v[2]);
  }
  Read(GetDataPhase, s.dataPhase);
  return s;
}

void WriteFieldMapSettings(const ColourSettings& s, uint32_t vcCount) {
  Write(SetCurrent6619, s.current);
  Write(SetPreCurrent, s.preCurrent);
  // The second bound keeps a vcCount above 4 from reading past the end of s.vc.
  for (uint32_t i = 0; i < vcCount && i < kVcIndices; ++i) {
    Set9832VC(i, s.vc[i].v[0], s.vc[i].v[1], s.vc[i].v[2]);
  }
  Write(SetDataPhase, s.dataPhase);
}

void WriteCurrentSettings9937(const ColourSettings& s) {
  Write(SetCurrent6619, s.current);
  Write(SetPreCurrent, s.preCurrent);
  for (uint32_t i = 0; i < kVcIndices; ++i) {
    Set9832VC(i, s.vc[i].v[0], s.vc[i].v[1], s.vc[i].v[2]);
  }
}

void WriteAnalogSettings(const ColourSettings& s) {
  WriteFirstLine(s);
  for (uint32_t c = 0; c < kColours; ++c) {
    const ErrorGain& e = s.error[c];
    SetError(kErrorReapply, c, e.a, e.b, e.c, e.gain);
  }
  Write(SetMCup, s.mcup);
  Write(SetSelVds, s.selVds);
  Write(SetBlSel, s.blSel);
  Write(SetIges, s.iges);
  Write(SetShut, s.shut);
  Write(SetPreCurrent, s.preCurrent);
  Write(SetLowFirstLine, s.lowFirstLine);
}

void WriteOpenDetectionLevels(const ColourSettings& s) {
  SetOpenDetectionNew(0, 0, static_cast<int32_t>(s.openLevel.v[0]),
                      static_cast<int32_t>(s.openLevel.v[1]),
                      static_cast<int32_t>(s.openLevel.v[2]));
}

void WriteFirstLine(const ColourSettings& s) { Write(SetFirstLine9929, s.firstLine); }

}  // namespace lp
