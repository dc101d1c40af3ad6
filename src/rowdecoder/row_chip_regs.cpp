// Choosing the row-decoder serialiser: a table of rows tested from the top, each a test of
// chip id and IP version and the serialiser it selects (none for chips without row words).
#include "rowdecoder/row_chip_regs.h"

#include "core/image.h"
#include "core/state.h"

namespace lp {
namespace {

struct RowRoute {
  bool (*matches)(uint32_t chip, uint32_t version);
  RowSerialiser serialiser;
};

// clang-format off
constexpr RowRoute kRowRoutes[] = {
  {[](uint32_t c, uint32_t) { return c == 5; }, nullptr},
  {[](uint32_t c, uint32_t) { return c == 24; }, BuildRowChipRegs9937},
  {[](uint32_t c, uint32_t) { return c == 22; }, BuildRowChipRegsId22},
  {[](uint32_t c, uint32_t) { return c == 7 || c == 11 || c == 9; }, BuildRowChipRegsId7},
  {[](uint32_t c, uint32_t) { return c == 20; }, BuildRowChipRegs9931},
  {[](uint32_t c, uint32_t) { return c == 12 || c == 17; }, BuildRowChipRegs9936},
  {[](uint32_t c, uint32_t v) { return c == 8 && (v == 9 || v == 10); }, BuildRowChipRegs9936},
  {[](uint32_t c, uint32_t) { return c == 8; }, BuildRowChipRegs9935},
  {[](uint32_t c, uint32_t v) { return (c == 6 && v == 5) || ((c == 4 || c == 10) && v == 8) || c == 13; },
   BuildRowChipRegs9931},
  {[](uint32_t c, uint32_t v) { return c == 6 || (c == 4 && v == 3); }, BuildRowChipRegs9930},
  {[](uint32_t c, uint32_t) { return c == 4; }, BuildRowChipRegsId4},
};
// clang-format on

}  // namespace

RowSerialiser SelectRowSerialiser(uint32_t chip, uint32_t version) {
  for (const RowRoute& route : kRowRoutes) {
    if (route.matches(chip, version)) return route.serialiser;
  }
  return nullptr;  // every other id: 10 with other versions, field-map, 32-bit-word, 990X
}

uint32_t BuildRowChipRegs6619() {
  if (const RowSerialiser serialiser = SelectRowSerialiser(nchipID, m_nVersionID)) serialiser();
  return 0;
}

}  // namespace lp
