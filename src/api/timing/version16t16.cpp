// The 16-to-16 version: the list of version values, the stored version (image word 981
// bits 6..10, with word 984 bit 15 marking it present) and the two mode switches it sets.
#include "api/timing/version16t16.h"

#include <cstdint>

#include "api/timing/quom_mode.h"
#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "core/trace.h"
#include "ledparam/subframe.h"
#include "subframe/state.h"

namespace lp {
namespace {

constexpr int32_t kVersionWord = 981;
constexpr int32_t kVersionLo = 6;
constexpr int32_t kVersionHi = 10;
constexpr uint32_t kVersionMax = 31;
constexpr int32_t kPresentWord = 984;
constexpr int32_t kPresentBit = 15;
constexpr int32_t kModeWord = 998;

constexpr double kVersionValues[] = {0.5, 0.8, 1.0, 1.2};
constexpr uint32_t kVersionCount = 4;

// New16to16 and Quom switch of each version; 3 and above as 2.
struct VersionSwitches {
  uint32_t new16to16;
  int32_t quom;
};
constexpr VersionSwitches kSwitches[] = {{0, 0}, {0, 1}, {1, 1}};

// The image bits the setter writes, as the host would read them back.
struct VersionFields {
  uint16_t version = 0;
  uint16_t present = 0;
  uint16_t modeWord = 0;
  uint16_t quom = 0;
  bool operator==(const VersionFields&) const = default;
};

VersionFields ReadVersionFields() {
  VersionFields f;
  GetRegField(kVersionWord, kVersionLo, kVersionHi, &f.version, 0, 0);
  GetRegField(kPresentWord, kPresentBit, kPresentBit, &f.present, 0, 0);
  GetRegField(kModeWord, 14, 14, &f.quom, 0, 0);
  f.modeWord = MainWord(kModeWord);
  return f;
}

}  // namespace

uint32_t Set16to16VersionInternal(uint32_t version) {
  if (version == 0 && m_nControlCardID == 0) return LP_NOT_FOR_CHIP;
  if (version > kVersionMax) return LP_OUT_OF_RANGE;
  if (version != m_n16to16Version) bUnchangedSinceLoad = 0;
  SetRegField(kPresentWord, kPresentBit, kPresentBit, 1, 0, 0);
  SetRegField(kVersionWord, kVersionLo, kVersionHi, static_cast<uint16_t>(version), 0, 0);
  m_n16to16Version = version;
  const VersionSwitches& sw = kSwitches[version < 2 ? version : 2];
  SetNew16to16(sw.new16to16);
  SetQuomModeInternal(sw.quom);
  DebugTrace("Set16to16Version m_n16to16Version = %d\n", m_n16to16Version);
  return LP_OK;
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t Get16to16VersionList(double* list, uint32_t* count) {
  if (list == nullptr || count == nullptr) return LP_OUT_OF_RANGE;
  for (uint32_t i = 0; i < kVersionCount; ++i) list[i] = kVersionValues[i];
  *count = kVersionCount;
  return LP_OK;
}

extern "C" uint32_t Get16to16Version(uint32_t* version) {
  if (version == nullptr) return LP_OUT_OF_RANGE;
  DebugTrace("Get16to16Version m_n16to16Version = %d\n", m_n16to16Version);
  *version = m_n16to16Version;
  return LP_OK;
}

// The host's call also counts a rewrite of the stored version or mode bits as a change.
extern "C" uint32_t Set16to16Version(uint32_t version) {
  const VersionFields before = ReadVersionFields();
  const uint32_t status = Set16to16VersionInternal(version);
  if (!(ReadVersionFields() == before)) bUnchangedSinceLoad = 0;
  return status;
}
