// The seven IP-camera values: stored in m_nIPCamPara, optionally replaced from "ipc_in.txt",
// and written as counts (value - 1) into five timing words and as the enable and camera count
// into image word 1009.
#include "api/column/ip_cam_para.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/image.h"
#include "core/reg_field.h"
#include "core/state.h"
#include "ledparam/export.h"
#include "params/column.h"
#include "platform/token_reader.h"

namespace lp {
namespace {

// Words of the times t1..t5 (c2..c6), bits 3..15 each; chip 5 keeps them in its row block.
constexpr int32_t kTimeWords[] = {445, 444, 443, 442, 441};
constexpr int32_t kTimeWords9961[] = {820, 819, 818, 817, 816};
constexpr uint32_t kCountMask = 0x1FFF;  // 13-bit count fields

// Word 1009 bits 10..12: the enable flag OR 2 x (camera count - 1). Bits 13..15 above hold
// the repeat offset, so the value keeps its three bits.
constexpr int32_t kCameraWord = 1009;
constexpr uint32_t kCameraFieldMax = 7;

uint32_t CameraField(uint32_t enable, uint32_t count) {
  return (enable | (2 * count - 2)) & kCameraFieldMax;
}

// One "%d,%d,%d,%d,%d,%d,%d" read: each value the file holds replaces the stored one, in order;
// the first value or separator that does not match ends the read.
void ReadIpcFile() {
  platform::TokenReader in(m_strAppFolder + "ipc_in.txt");
  if (!in.IsOpen()) return;
  for (uint32_t i = 0; i < kIPCamValues; ++i) {
    int32_t value = 0;
    if (!in.NextDecimal(value)) return;
    m_nIPCamPara[i] = static_cast<uint32_t>(value);
    if (i + 1 < kIPCamValues && !in.TakeChar(',')) return;
  }
}

}  // namespace

bool ApplyIPCamPara(const uint32_t (&values)[kIPCamValues]) {
  uint32_t stored[kIPCamValues];
  std::copy(std::begin(m_nIPCamPara), std::end(m_nIPCamPara), stored);
  std::copy(std::begin(values), std::end(values), m_nIPCamPara);
  ReadIpcFile();

  const int32_t* words = nchipID == 5 ? kTimeWords9961 : kTimeWords;
  uint16_t before[std::size(kTimeWords) + 1];
  for (size_t k = 0; k < std::size(kTimeWords); ++k) before[k] = MainWord(words[k]);
  before[std::size(kTimeWords)] = MainWord(kCameraWord);

  for (size_t k = 0; k < std::size(kTimeWords); ++k) {
    SetRegFieldRaw(words[k], 3, 15, (m_nIPCamPara[1 + k] - 1) & kCountMask);
  }
  SetRegFieldRaw(kCameraWord, 10, 12, CameraField(m_nIPCamPara[0], m_nIPCamPara[6]));

  bool wordsDiffer = MainWord(kCameraWord) != before[std::size(kTimeWords)];
  for (size_t k = 0; k < std::size(kTimeWords); ++k) {
    wordsDiffer = wordsDiffer || MainWord(words[k]) != before[k];
  }
  return wordsDiffer || !std::equal(std::begin(stored), std::end(stored), m_nIPCamPara);
}

}  // namespace lp

using namespace lp;

extern "C" uint32_t SetIPCamPara(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                                 uint32_t c6, uint32_t c7) {
  if (bLoad == 0) return LP_NOT_LOADED;
  // The enable flag and the count share three bits of word 1009.
  const int64_t cameraField = int64_t{c1} | (2 * int64_t{c7} - 2);
  if (cameraField < 0 || cameraField > int64_t{kCameraFieldMax}) return LP_OUT_OF_RANGE;
  const uint32_t values[kIPCamValues] = {c1, c2, c3, c4, c5, c6, c7};
  if (ApplyIPCamPara(values)) bUnchangedSinceLoad = 0;
  return LP_OK;
}

extern "C" uint32_t GetIPCamPara(uint32_t* c1, uint32_t* c2, uint32_t* c3, uint32_t* c4,
                                 uint32_t* c5, uint32_t* c6, uint32_t* c7) {
  if (bLoad == 0) return LP_NOT_LOADED;
  uint32_t* out[kIPCamValues] = {c1, c2, c3, c4, c5, c6, c7};
  if (std::find(std::begin(out), std::end(out), nullptr) != std::end(out)) return LP_OUT_OF_RANGE;
  for (uint32_t i = 0; i < kIPCamValues; ++i) *out[i] = m_nIPCamPara[i];
  return LP_OK;
}
