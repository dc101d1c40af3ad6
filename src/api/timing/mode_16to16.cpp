// The 16-to-16 mode. The register and field-map chips store 1 - host value (1 on, 0 off, host
// value 2 as 0xFFFFFFFF); the 32-bit-word chips store the host value itself.
#include "api/timing/mode_16to16.h"
#include "api/timing/replan.h"

#include <cstdint>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/selected_candidate.h"
#include "core/state.h"
#include "family990x/timing_twins990x.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kModeWord8 = 8;      // chip 22, and chip 24 without an IP block: bit 12
constexpr int32_t kLongModeWord = 67;  // 32-bit-word chips: bits 0..1

int32_t IpWord(int32_t offset) { return static_cast<int32_t>(IPREGADDR) + offset; }
bool ModeIsOn() { return m_n16to16Mode == 1; }

// IP block word + 10 bit 5 = bit 0 of the mode; bit 4 cleared where the chip asks for it.
void WriteOnBit(bool clearBit4) {
  SetRegField(IpWord(10), 5, 5, static_cast<uint16_t>(m_n16to16Mode & 1u), 0, 0);
  if (clearBit4) SetRegField(IpWord(10), 4, 4, 0, 0, 0);
}

void WriteWord8Bit() {
  SetRegField(kModeWord8, 12, 12, static_cast<uint16_t>(m_n16to16Mode & 1u), 0, 0);
}

// The mode record value P of the selected candidate (0 without one).
uint32_t SelectedModeValue() {
  const RefreshRatePara* c = SelectedCandidate();
  if (c == nullptr) return 0;
  if (InChipSet(nchipID, {7, 9, 11})) return c->SlotMode.nPulsesPerRow;
  if (nchipID == 20) return static_cast<uint32_t>(c->Mode9931.nHighBits);
  return c->PwmMode.nPlanPulsesPerRow;
}

// The packed mode-record value: P while the mode is on, else 0, split over two 2-bit fields.
void WritePacked() {
  const uint32_t x = ModeIsOn() ? SelectedModeValue() : 0;
  SetRegField(IpWord(8), 0, 1, static_cast<uint16_t>(x & 3u), 0, 0);
  SetRegField(IpWord(10), 4, 5, static_cast<uint16_t>((x >> 2) & 3u), 0, 0);
}

// Chip 20 keeps the mode record's 16-to-16 code minus 2 while the mode is on.
void Write9931Code() {
  const uint32_t p = SelectedModeValue();
  const uint32_t code = ModeIsOn() && p >= 2 ? p - 2 : 0;
  SetRegField(IpWord(8), 0, 1, static_cast<uint16_t>(code), 0, 0);
}

void WriteId24() {
  if (HasIpBlock()) WriteOnBit(true);
  else WriteWord8Bit();
}

void WriteSlotChips() {
  if (m_nQuomModePalu == 1) WriteOnBit(true);
  else WritePacked();
}

void WritePwmChips() {
  const bool quomBit = m_nQuomMode == 1 && m_nQuomModePalu == 1 &&
                       (InChipSet(nchipID, {4, 5, 6}) || (nchipID == 10 && m_nVersionID == 8));
  if (quomBit) WriteOnBit(true);
  else WritePacked();
}

// One row per chip group: the host values it accepts (the field-map chips take any) and how
// the stored mode reaches the image.
struct ModeRow {
  bool (*matches)(uint32_t chip);
  int32_t maxValue;  // -1: no range test
  bool hostOnly;     // only Set16to16Mode has this row; the internal setter skips it
  void (*write)();
};

constexpr ModeRow kModeRows[] = {
    {[](uint32_t c) { return c == 12 || c == 17 || c == 8; }, 1, false, [] { WriteOnBit(false); }},
    {[](uint32_t c) { return c == 22; }, -1, true, WriteWord8Bit},
    {[](uint32_t c) { return IsOeDescChip(c); }, -1, true, [] { WriteOnBit(true); }},
    {[](uint32_t c) { return c == 24; }, -1, true, WriteId24},
    {[](uint32_t c) {
       return InChipSet(c, {7, 9, 11});
     },
     2, false, WriteSlotChips},
    {[](uint32_t c) { return c == 20; }, 2, false, Write9931Code},
    {[](uint32_t c) {
       return InChipSet(c, {4, 5, 6, 10});
     },
     2, false, WritePwmChips},
};

// The 32-bit-word branch: the host value itself, also into ulMainWords word 67 bits 0..1.
uint32_t SetLongWordMode(int32_t mode) {
  if (mode < 0 || mode > 2) return LP_OUT_OF_RANGE;
  m_n16to16Mode = static_cast<uint32_t>(mode);
  SetLongField(kLongModeWord, 0, 1, m_n16to16Mode);
  return LP_OK;
}

uint32_t ApplyMode(int32_t mode, bool host) {
  for (const ModeRow& row : kModeRows) {
    if (!row.matches(nchipID) || (row.hostOnly && !host)) continue;
    if (row.maxValue >= 0 && (mode < 0 || mode > row.maxValue)) return LP_OUT_OF_RANGE;
    // Unsigned, so that any host value of the field-map rows is defined.
    m_n16to16Mode = 1u - static_cast<uint32_t>(mode);
    row.write();
    return LP_OK;
  }
  return SetLongWordMode(mode);
}

// The words the mode can change, to tell whether a host call changed the image.
struct ModeWords {
  uint16_t ip8, ip10, word8;
  uint32_t long67;
  bool operator==(const ModeWords&) const = default;
};

ModeWords ReadModeWords() {
  ModeWords w{};
  GetRegField(IpWord(8), 0, 15, &w.ip8, 0, 0);
  GetRegField(IpWord(10), 0, 15, &w.ip10, 0, 0);
  GetRegField(kModeWord8, 0, 15, &w.word8, 0, 0);
  w.long67 = LongWord(kLongModeWord);
  return w;
}

}  // namespace

uint32_t Set16to16ModeInternal(int32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  const uint32_t before = m_n16to16Mode;
  const uint32_t status = ApplyMode(mode, false);
  if (m_n16to16Mode != before) bUnchangedSinceLoad = 0;
  return status;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t Set16to16Mode(int32_t mode) {
  if (Is990XChip(nchipID)) return Set16to16Mode990X(static_cast<uint32_t>(mode));
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == 1 && m_n16to16Mode != 0) m_n16to16HostOff = 1;
  const uint32_t before = m_n16to16Mode;
  const ModeWords wordsBefore = ReadModeWords();
  const uint32_t status = ApplyMode(mode, true);
  if (m_n16to16Mode != before || !(ReadModeWords() == wordsBefore)) bUnchangedSinceLoad = 0;
  return status;
}

extern "C" uint32_t Get16to16Mode(uint32_t* mode) {
  if (Is990XChip(nchipID)) return Get16to16Mode990X(mode);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  // The 32-bit-word chips store the host value itself and report it as stored.
  *mode = IsLongWordChip(nchipID) ? m_n16to16Mode : 1u - m_n16to16Mode;
  return LP_OK;
}
