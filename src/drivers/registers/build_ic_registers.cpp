// Choosing the register builder: a table of rows tested from the top, each a test of chip id,
// IP version and the 9950 flag, and the builder it runs.
#include "drivers/registers/build_ic_registers.h"

#include "core/image.h"
#include "core/state.h"

namespace lp {
namespace {

// Maps the selected chip to the function that writes its driver registers. Selection returns the
// builder of the first row whose test accepts the id, version and flag; the entry point feeds it
// the global chip state and runs the result. Rows with a narrower test must stay above the general
// row of the same id: id 8 has its own builders for versions 10 and 9, and its other versions fall
// through to the plain id 8 row.
struct BuilderRoute {
  bool (*matches)(uint32_t chip, uint32_t version, uint32_t is9950);
  IcRegBuilder builder;
};

// clang-format off
constexpr BuilderRoute kBuilderRoutes[] = {
  {[](uint32_t c, uint32_t, uint32_t) { return c == 28 || c == 30 || c == 31; }, BuildIcRegs9958},
  {[](uint32_t c, uint32_t, uint32_t f) { return c == 36 && f != 0; }, BuildIcRegs9950},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 36; }, BuildIcRegs6853},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 33; }, BuildIcRegs9953},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 24; }, BuildIcRegs9937},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 22; }, BuildIcRegsId22},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 5; }, BuildIcRegs9961},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 20; }, BuildIcRegs9931},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 17; }, BuildIcRegs9936},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 12; }, BuildIcRegsId12},
  {[](uint32_t c, uint32_t v, uint32_t) { return c == 8 && v == 10; }, BuildIcRegs9935v10},
  {[](uint32_t c, uint32_t v, uint32_t) { return c == 8 && v == 9; }, BuildIcRegs9935v9},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 8; }, BuildIcRegs9935},
  {[](uint32_t c, uint32_t v, uint32_t) { return (c == 6 && v == 5) || ((c == 4 || c == 10) && v == 8); },
   BuildIcRegs9930v5},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 6; }, BuildIcRegs9930},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 9; }, BuildIcRegsId9},
  {[](uint32_t c, uint32_t v, uint32_t) { return (c == 7 || c == 11) && v == 12; }, BuildIcRegsId7v12},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 7 || c == 11; }, BuildIcRegsId7},
  {[](uint32_t c, uint32_t v, uint32_t) { return (c == 4 || c == 10) && v == 3; }, BuildIcRegsId4v3},
  {[](uint32_t c, uint32_t, uint32_t) { return c == 4 || c == 10; }, BuildIcRegsId4},
};
// clang-format on

}  // namespace

IcRegBuilder SelectIcRegBuilder(uint32_t chip, uint32_t version, uint32_t is9950) {
  // Chip 36 stops at the 9950 row when is9950 is non-zero and otherwise goes on to the 6853 row.
  // Id 4 with version 8 stops at the 9930v5 row before it reaches the id 4 rows.
  for (const BuilderRoute& route : kBuilderRoutes) {
    if (route.matches(chip, version, is9950)) return route.builder;
  }
  return nullptr;  // every other id has no driver block
}

uint32_t BuildIcRegisters() {
  // An id without a row runs no builder, and the result is 0 either way, so the caller cannot tell
  // from it whether a block was written.
  if (const IcRegBuilder builder = SelectIcRegBuilder(nchipID, m_nVersionID, m_n9950)) builder();
  return 0;
}

}  // namespace lp
