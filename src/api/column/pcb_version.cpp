// The PCB version of the row-decoder board: word 18 bit 9 for row-decoder type 1, word 1017
// bit 7 for types 7 and 10, 0 for the other types and for chip id 22. The setter of type 1 also
// keeps word 1017 bit 7.
#include "api/column/pcb_version.h"

#include <cstdint>

#include "api/column/change_watch.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/timing.h"

namespace lp {
namespace {

struct PcbVersionBit {
  uint32_t rowType;
  int32_t word;
  int32_t bit;
};

constexpr PcbVersionBit kPcbVersionBits[] = {
    {1, 18, 9},
    {7, 1017, 7},
    {10, 1017, 7},
};

constexpr int32_t kVersionWord = 1017;  // bit 7; bits 8..12 hold the stored chip id
constexpr int32_t kType1Word = 18;      // bit 9

uint32_t ReadPcbVersion() {
  if (nchipID == 22) return 0;
  for (const PcbVersionBit& b : kPcbVersionBits) {
    if (b.rowType != m_n9739Mode) continue;
    uint16_t v = 0;  // a chip without register access reads 0
    GetRegField(b.word, b.bit, b.bit, &v, 0, 0);
    return v;
  }
  return 0;
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t SetPCBVersion(uint32_t version) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (nchipID == 22) return LP_OK;
  if (version > 1) return LP_OUT_OF_RANGE;  // one bit
  if (ReadPcbVersion() != version) bUnchangedSinceLoad = 0;
  ChangeWatch watch;
  watch.Word(kType1Word).Word(kVersionWord);
  const uint16_t v = static_cast<uint16_t>(version);
  if (m_n9739Mode == 1) {
    SetRegField(kType1Word, 9, 9, v, 0, 0);
    SetRegField(kVersionWord, 7, 7, v, 0, 0);
  } else if (m_n9739Mode == 7 || m_n9739Mode == 10) {
    SetRegField(kVersionWord, 7, 7, v, 0, 0);
  }
  watch.ClearFlagIfChanged();
  return LP_OK;
}

extern "C" uint32_t GetPCBVersion(uint32_t* version) {
  if (bLoad == 0) return LP_NOT_LOADED;
  if (version == nullptr) return LP_OUT_OF_RANGE;
  *version = ReadPcbVersion();
  return LP_OK;
}
