// How the module is wired to the control card: the card type, the 32-port switch, the port
// count of a controller of another make and the back mode.
#include <cstdint>
#include <initializer_list>

#include "api/column/change_watch.h"
#include "core/chip_groups.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/column.h"
#include "ledparam/export.h"
#include "ledparam/family990x.h"
#include "params/column.h"
#include "params/timing.h"

namespace lp {
namespace {

constexpr int32_t kCardWord = 12;        // bits 2..4: 0 for card 0, 1 for cards 1 and 2
constexpr int32_t kCardTailWord = 981;   // bits 0..3: the card type
constexpr int32_t kPortCodeWord = 13;    // bits 2..4: the port-count code
constexpr int64_t kPort32Offset = 10;    // IPREGADDR + 10 bit 6
constexpr int64_t kPort32LongWord = 68;  // bit 12
constexpr uint32_t kMaxCard = 2;
constexpr uint32_t kStoredCard3 = 3;  // a card type only images carry; read back as 1

void Field(int64_t word, int32_t lo, int32_t hi, uint32_t value) {
  if (!InMainImage(word)) return;
  SetRegField(static_cast<int32_t>(word), lo, hi, static_cast<uint16_t>(value), 0, 0);
}

bool In(uint32_t v, std::initializer_list<uint32_t> set) {
  for (uint32_t s : set) {
    if (s == v) return true;
  }
  return false;
}

// Chips whose 32-port switch is a register bit; the others keep it in the 32-bit-word image.
bool HasPort32RegisterBit(uint32_t chip) {
  return (chip >= 4 && chip <= 13) || chip == 17 || chip == 20;
}

// Chips that keep the switch: a register bit, the 32-bit-word image, or chip 22's setting
// alone. The images of the 9937 and the field-map chips have no place for it.
bool HasPort32Field(uint32_t chip) {
  return HasPort32RegisterBit(chip) || IsLongWordChip(chip) || chip == 22;
}

// The port-count code of a controller of another make.
uint32_t PortCode(int32_t n, bool byCount) {
  if (!byCount) return 3;
  if (n >= 33 && n <= 64) return 4;
  if (n >= 17 && n <= 32) return 3;
  if (n >= 1 && n <= 16) return 2;
  return 4;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetControlCardID(int32_t card) {
  if (Is990XChip(nchipID)) return SetControlCardID990X(static_cast<uint32_t>(card));
  if (bLoad == 0) return LP_NOT_LOADED;
  ChangeWatch watch;
  watch.Word(kCardWord).Word(kCardTailWord).Value(&m_nControlCardID).Value(&m_nHubBoardFlag);
  if (nchipID == 22) {
    // Chip 22 only re-writes the type it holds.
    Field(kCardTailWord, 0, 3, m_nControlCardID);
    watch.ClearFlagIfChanged();
    return LP_OK;
  }
  if (card < 0 || static_cast<uint32_t>(card) > kMaxCard) return LP_CANNOT_COMPUTE;
  m_nControlCardID = static_cast<uint32_t>(card);
  Field(kCardWord, 2, 4, card == 0 ? 0u : 1u);
  if (card == 2 && nchipID == 24) m_nHubBoardFlag = 1;  // never cleared here
  Field(kCardTailWord, 0, 3, m_nControlCardID);
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t GetControlCardID(uint32_t* card) {
  if (Is990XChip(nchipID)) return GetControlCardID990X(card);
  if (bLoad == 0) return LP_NOT_LOADED;
  if (card == nullptr) return LP_OUT_OF_RANGE;
  if (nchipID != 22 && m_nControlCardID == kStoredCard3) m_nControlCardID = 1;
  *card = m_nControlCardID;
  return LP_OK;
}

extern "C" uint32_t Set32Port(uint32_t on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (!HasPort32Field(nchipID)) return LP_NOT_FOR_CHIP;
  if (on > 1) return LP_OUT_OF_RANGE;
  ChangeWatch watch;
  watch.Value(&m_n32Port);
  m_n32Port = on;
  if (nchipID != 22) {
    if (!HasPort32RegisterBit(nchipID)) {
      watch.LongWord(kPort32LongWord);
      SetLongField(kPort32LongWord, 12, 12, on);
    } else if (m_n9739Mode != 2) {
      const int64_t word = int64_t{IPREGADDR} + kPort32Offset;
      watch.Word(word);
      Field(word, 6, 6, on);
    }
  }
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t Get32Port(uint32_t* on) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (on == nullptr) return LP_OUT_OF_RANGE;
  *on = m_n32Port;
  return LP_OK;
}

extern "C" uint32_t SetZorvPortPhase(int32_t n) {
  if (bLoad == 0) return LP_NOT_LOADED;
  uint32_t code = 0;
  if (In(nchipID, {4, 6, 7, 8, 9, 10, 11, 12, 13, 17, 20, 24, 28, 30, 31, 33, 36})) {
    code = PortCode(n, In(m_n9739Mode, {2, 10, 11}));
  } else if (nchipID == 5) {
    code = n >= 33 && n <= 64 ? 4 : 3;
  } else {
    return LP_OK;  // chip 22 and the chips without the field
  }
  ChangeWatch watch;
  watch.Word(kPortCodeWord);
  Field(kPortCodeWord, 2, 4, code);
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t SetBackMode(int32_t mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode < 0 || mode > 1) return LP_OUT_OF_RANGE;
  if (m_nControlCardID == 0) return LP_OK;
  // The custom shift-length mode keeps its value and its words; its result is not used.
  ChangeWatch watch;
  watch.Value(&m_nCustomMode).Word(10).Word(1020);
  SetCustomShiftLenMode(static_cast<uint32_t>(mode));
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t GetBackMode(uint32_t* mode) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (mode == nullptr) return LP_OUT_OF_RANGE;
  GetCustomShiftLenMode(mode);  // other chips than 20 report 0; the result is not used
  return LP_OK;
}
