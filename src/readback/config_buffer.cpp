// loadConfigBuffer6619 and getConfigBuffer6619: the stored image in and out, with the
// header and stored-chip-id checks, the two copies usMain and usMainBak, and the reversed
// driver block of the 9958 family and chip 24.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/chip_groups.h"
#include "core/image.h"
#include "core/state.h"
#include "core/trace.h"
#include "family990x/config990x.h"
#include "ledparam/readback.h"
#include "params/timing.h"
#include "readback/explain_data.h"
#include "readback/load_state.h"

namespace lp {
namespace {

constexpr int32_t kMaxRegisterBytes = 32768;
constexpr int32_t kMaxWordChipBytes = 65536;

constexpr bool IsOlderChip(uint32_t id) { return (id >= 4 && id <= 12) || id == 17 || id == 20; }

// A byte of the caller's image; bytes beyond its length read as 0.
uint8_t ByteAt(const uint8_t* buffer, int32_t length, int32_t index) {
  return index < length ? buffer[index] : 0;
}

uint16_t WordAt(const uint8_t* buffer, int32_t length, int32_t word) {
  return static_cast<uint16_t>(ByteAt(buffer, length, 2 * word) |
                               (ByteAt(buffer, length, 2 * word + 1) << 8));
}

// The stored chip id: bits 8..12 of word 1017 and bit 13 of word 1020.
uint32_t StoredChipId(const uint8_t* buffer, int32_t length) {
  return (ByteAt(buffer, length, 2035) & 0x1Fu) | (((ByteAt(buffer, length, 2041) >> 5) & 1u) << 5);
}

struct StoredAlias {
  uint32_t chip;
  uint32_t alias;
};
const StoredAlias kStoredAliases[] = {
    {5, 18}, {5, 19}, {20, 13}, {6, 21}, {6, 23}, {24, 25}, {24, 27}, {24, 29}, {36, 37},
};

bool StoredIdAccepted(uint32_t stored) {
  if (stored == 0 || stored == nchipID) return true;
  for (const StoredAlias& a : kStoredAliases) {
    if (a.chip == nchipID && a.alias == stored) return true;
  }
  return false;
}

bool Is990XForLoad(uint32_t id) { return Is990XChip(id) || id == 34; }

uint32_t LoadWordChipImage(const uint8_t* buffer, int32_t length) {
  if (length == 0 || length > kMaxWordChipBytes) return LP_CANNOT_COMPUTE;
  const int32_t words = length / 4;
  ResetLoadState();
  // These chips keep their image in the word image (its words past the loaded ones stay);
  // the 16-bit image, which the shared tail decode reads, holds nothing of an earlier chip.
  ClearMainImagesFrom(0);
  std::memcpy(ulMainWords, buffer, static_cast<size_t>(words) * 4);
  bLoad = 1;
  return ExplainData();
}

uint32_t LoadRegisterImage(const uint8_t* buffer, int32_t length) {
  if (length == 0 || length > kMaxRegisterBytes) return LP_CANNOT_COMPUTE;
  if (IsOlderChip(nchipID) &&
      (ByteAt(buffer, length, 0) != 0x44 || ByteAt(buffer, length, 1) != 0x80)) {
    return LP_CANNOT_COMPUTE;
  }
  if (!StoredIdAccepted(StoredChipId(buffer, length))) return LP_NOT_FOR_CHIP;

  ResetLoadState();
  m_nControlCardID = WordAt(buffer, length, 981) & 0xFu;
  bLongBufLoaded = length >= 8192 ? 1 : 0;
  const size_t words = static_cast<size_t>(length / 2);
  // The image as loaded is kept beside it; past the loaded words both are cleared, so no
  // word of an earlier image survives.
  LoadMainImages(buffer, words);
  ClearMainImagesFrom(words);
  bUnchangedSinceLoad = 1;
  bLoad = 1;
  const uint32_t status = ExplainData();
  if (m_nSetIPFlag != 0) usMain[980] = static_cast<uint16_t>(m_nIPVersion & 0xFFFFu);
  m_nSetIPFlag = 0;
  return status;
}

// The 9958 family (word 0 set) and chip 24 with the table layout at IP version 15 store
// their 480-word driver block with its 160 colour groups in reverse order.
bool HandsBackReversed() {
  if (nchipID == 28 || nchipID == 30 || nchipID == 31) return usMain[0] != 0;
  return nchipID == 24 && m_nVersionID == 15 && usMain[0] != 0;
}

// The driver block's words of the hand-back (those below `words`) with its colour groups in
// reverse order, read from the image.
void ReverseDriverBlock(uint16_t* buffer, int32_t words) {
  const int64_t block = ICREGADDR;
  for (int64_t k = 0; k < 480; ++k) {
    const int64_t i = block + k;
    if (i >= 0 && i < words) buffer[i] = MainWord(block + k % 3 + 3 * (159 - k / 3));
  }
}

}  // namespace
}  // namespace lp

using namespace lp;

extern "C" uint32_t loadConfigBuffer6619(const uint8_t* buffer, int32_t lengthBytes) {
  DebugTrace("loadConfigBuffer6619 len = %d", lengthBytes);
  if (Is990XForLoad(nchipID))
    return loadConfigBuffe990X(reinterpret_cast<const uint16_t*>(buffer), lengthBytes);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (buffer == nullptr) return LP_OUT_OF_RANGE;
  if (lengthBytes < 0) return LP_CANNOT_COMPUTE;
  if (!IsRegisterChip(nchipID)) return LoadWordChipImage(buffer, lengthBytes);
  return LoadRegisterImage(buffer, lengthBytes);
}

extern "C" uint32_t getConfigBuffer6619(uint16_t* buffer, int32_t lengthBytes) {
  if (Is990XChip(nchipID)) return getConfigBuffer990X(buffer, lengthBytes);
  if (bIniDLL == 0) return LP_NOT_INITIALISED;
  if (bLoad == 0) return LP_NOT_LOADED;
  if (buffer == nullptr) return LP_OUT_OF_RANGE;
  if (lengthBytes < 0) return LP_CANNOT_COMPUTE;
  if (!IsRegisterChip(nchipID)) {
    if (lengthBytes == 0 || lengthBytes > kMaxWordChipBytes) return LP_CANNOT_COMPUTE;
    std::memcpy(buffer, ulMainWords, static_cast<size_t>(lengthBytes / 4) * 4);
    return LP_OK;
  }
  if (lengthBytes == 0 || lengthBytes > kMaxRegisterBytes) return LP_CANNOT_COMPUTE;
  const int32_t words = lengthBytes / 2;
  CopyMainImage(buffer, static_cast<size_t>(words));
  if (HandsBackReversed()) ReverseDriverBlock(buffer, words);
  return LP_OK;
}
