// Card and panel settings of the 990X family: the control card id, the colour order with the
// currents re-applied in it, the folder of the family's files, the 3D parameter and the
// chip-15 duty ratio.
#include "family990x/card_settings990x.h"

#include "family990x/chip990x.h"
#include "family990x/currents990x.h"
#include "family990x/reg_field990x.h"
#include "family990x/state.h"
#include "platform/wide_path.h"

using namespace lp;

extern "C" uint32_t SetControlCardID990X(uint32_t id) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (id > 255) return LP_OUT_OF_RANGE;
  m_nControlCardID0x = id;
  SetRegField990X(ParamWord0x(8), 0, 7, static_cast<uint16_t>(id));
  return LP_OK;
}

extern "C" uint32_t GetControlCardID990X(uint32_t* id) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (id == nullptr) return LP_OUT_OF_RANGE;
  *id = m_nControlCardID0x;
  return LP_OK;
}

extern "C" uint32_t SetRGBSeq990X(uint32_t order) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  const uint32_t chip = Chip0x();
  if (chip == 16 || chip == 26) return LP_OK;
  if (order > 5) return LP_OUT_OF_RANGE;
  // Chip 15 takes a colour order only with a control card.
  if (chip == 15 && m_nControlCardID0x == 0) return LP_OK;
  m_nRGBSeq0x = order;
  // The same currents, written again in the new panel order.
  uint32_t r = 0, g = 0, b = 0;
  GetCurrent990X(&r, &g, &b);
  SetCurrent990X(static_cast<int32_t>(r), static_cast<int32_t>(g), static_cast<int32_t>(b));
  SetPreCurrent990X(static_cast<int32_t>(Code7ToPercent(m_nPreCurrentR0x)),
                    static_cast<int32_t>(Code7ToPercent(m_nPreCurrentG0x)),
                    static_cast<int32_t>(Code7ToPercent(m_nPreCurrentB0x)));
  SetRegField990X(ParamWord0x(9), 4, 6, static_cast<uint16_t>(order));
  return LP_OK;
}

extern "C" uint32_t GetRGBSeq990X(uint32_t* order) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (order == nullptr) return LP_OUT_OF_RANGE;
  *order = m_nRGBSeq0x;
  return LP_OK;
}

extern "C" uint32_t SetTempFilePath990X(const wchar_t* path) {
  if (bInit0x == 0) return LP_NOT_INITIALISED;
  std::string folder;
  if (!platform::WideToAnsi(path, &folder)) return LP_CANNOT_COMPUTE;
  TempFilePath0x = folder;
  return LP_OK;
}

extern "C" uint32_t Set3DPara990X(uint32_t value) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (value > 0xFFFFu) return LP_OUT_OF_RANGE;
  m_n3Dpara0x = value;
  SetRegField990X(ParamWord0x(27), 0, 15, static_cast<uint16_t>(value));
  return LP_OK;
}

extern "C" uint32_t Get3DPara990X(uint32_t* value, uint32_t* second) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (value == nullptr || second == nullptr) return LP_OUT_OF_RANGE;
  *value = m_n3Dpara0x;
  *second = 0;
  return LP_OK;
}

extern "C" uint32_t SetDutyRation990X(uint32_t index) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (Chip0x() != 15) return LP_OK;
  if (index > 254) return LP_OUT_OF_RANGE;
  SetRegField990X(RegWord0x(9), 8, 15, static_cast<uint16_t>(index + 1));
  return LP_OK;
}

extern "C" uint32_t GetDutyRation990X(double* list, uint32_t* index) {
  if (bLoad0x == 0) return LP_NOT_LOADED;
  if (list == nullptr || index == nullptr) return LP_OUT_OF_RANGE;
  if (Chip0x() != 15) return LP_NOT_FOR_CHIP;
  // Ratios 1 / divider .. (divider - 1) / divider in percent; none below a divider of 2.
  const int64_t count = static_cast<int64_t>(frequence0x) - 1;
  for (int64_t i = 0; i < count && i < int64_t{kMaxDutyRatios990X}; ++i) {
    list[i] = static_cast<double>(i + 1) * 100 / frequence0x;
  }
  *index = RegField990X(RegWord0x(9), 8, 15) - 1;
  return LP_OK;
}
