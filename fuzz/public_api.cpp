// Fuzzes the public interface as a host drives it: the chip and a register image from the
// input, then a sequence of export calls decoded from it, the hand-back, a reload and a second
// hand-back. It checks that a call that fails leaves the image, the image as loaded and the
// image-unchanged flag as they were, that after one reload the handed-back image reloads
// unchanged, and (through its application folder) that no file access blocks.
//
// Input: byte 0 picks the chip (kChips), bytes 1..2 the image length in bytes (little endian;
// 0 gives 32768), byte 3 the number of calls (at most kMaxCalls); then kCallBytes per call:
// the call (a row of the call table: its low 8 bits in the first byte, the higher bits in bits
// 2..7 of the flags byte that follows) and its argument bytes; the rest is the image, padded
// with zeros up to its length.
//
// To drive a new export, append a row to the call table (public_api/call_table.h; never insert:
// the seeds name rows by their index) and its name to CALLS in tools/gen_fuzz_seeds.py.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chip/chip_select.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "family990x/clock_modes_9001h.h"
#include "family990x/fields_by_name.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "params/timing.h"
#include "public_api/call_table.h"
#include "public_api/checks.h"
#include "public_api/session.h"

namespace api_fuzz {

Session g_session;

namespace {

constexpr size_t kHeaderBytes = 4;
constexpr size_t kCallBytes = 8;
constexpr size_t kMaxCalls = 24;
constexpr int32_t kDefaultLength = 32768;

Visible g_before;
Visible g_after;

// Every input starts from the state the library has when it is loaded, as far as the images,
// the flags and the section bases go.
void ResetState() {
  std::memset(lp::usMain, 0, sizeof lp::usMain);
  std::memset(lp::usMainBak, 0, sizeof lp::usMainBak);
  std::memset(lp::ulMainWords, 0, sizeof lp::ulMainWords);
  lp::bLoad = 0;
  lp::bIniDLL = 0;
  lp::bUnchangedSinceLoad = 0;
  lp::bLongBufLoaded = 0;
  lp::m_nRefreshRateNum = 0;
  lp::m_nDefaultIndex = 0;
  lp::IPREGADDR = 4;
  lp::SCANPRGADDR = 68;
  lp::STREAMADDR = 103;
  lp::ICREGADDR = 126;
  lp::BLACKADDR = 262;
  lp::ZQ9737ADDR = 198;
  lp::FLEXOEADDR = 308;
  lp::SCANADDR = 225;
  // A host's IP version outlives loads; the 990X family keeps its image and settings apart.
  lp::m_nSetIPFlag = 0;
  lp::m_nIPVersionFlag = 0;
  std::memset(lp::usMain0x, 0, sizeof lp::usMain0x);
  lp::nchipID0x = 0;
  lp::bInit0x = 0;
  lp::bLoad0x = 0;
  // The 990X file folder that iniDLL990X sets: the temporary one.
  lp::TempFilePath0x = g_folder + "/";
  // The host's paths: none, and the application folder that every initialisation sets.
  lp::m_strAppFolder = g_folder + "/";
  lp::m_strScanTxtPath.clear();
  lp::m_strTestFile.clear();
  lp::ParamBase0x = 0;
  lp::RegBase0x = 0;
  lp::m_nRGBSeq0x = 0;
  lp::m_nControlCardID0x = 0;
  lp::m_nResistanceR0x = lp::m_nResistanceG0x = lp::m_nResistanceB0x = 0;
  lp::m_nPreCurrentR0x = lp::m_nPreCurrentG0x = lp::m_nPreCurrentB0x = 0;
  lp::m_nGearCurrent0x = 0;
  lp::frequence0x = 0;
  lp::m_nShiftLen0x = 0;
  lp::m_n9904New0x = 0;
  lp::m_nClockModeCount9001H = 0;
  lp::m_nClockModeIndex9001H = 0;
  lp::SetRegFieldTarget(nullptr, 0);
}

// Says which check failed, then aborts.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::string CallText(size_t k, const ExportCall& call, uint32_t status) {
  return "call " + std::to_string(k) + " (" + call.name + ") returned " + std::to_string(status);
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (uint32_t{U16(p + 2)} << 16); }

}  // namespace
}  // namespace api_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace api_fuzz;
  if (size < kHeaderBytes) return 0;
  UseTemporaryAppFolder();
  ResetState();
  const uint16_t lengthField = U16(data + 1);
  g_session.length = lengthField == 0 ? kDefaultLength : lengthField;
  const size_t calls = std::min<size_t>(data[3], kMaxCalls);
  size_t pos = kHeaderBytes;
  std::vector<CallArgs> sequence;
  std::vector<uint32_t> ops;
  for (size_t k = 0; k < calls && pos + kCallBytes <= size; ++k, pos += kCallBytes) {
    ops.push_back(data[pos] | (uint32_t{data[pos + 1]} >> 2) << 8);
    sequence.push_back({data[pos + 1], U16(data + pos + 2), U32(data + pos + 4)});
  }
  // Exactly the image bytes, so that a read past the host's buffer is seen.
  g_session.image.assign(static_cast<size_t>(g_session.length), 0);
  std::memcpy(g_session.image.data(), data + pos, std::min(size - pos, g_session.image.size()));

  iniDLL6619(kChips[data[0] % kChipCount]);
  loadConfigBuffer6619(g_session.image.data(), g_session.length);

  const std::vector<ExportCall>& table = Calls();
  for (size_t k = 0; k < sequence.size(); ++k) {
    const ExportCall& call = table[ops[k] % table.size()];
    // A 990X file folder the host emptied goes back to the temporary one before the call (the
    // calls that write 990X files would do it themselves, inside the failed-call check).
    if (lp::TempFilePath0x.empty()) lp::TempFilePath0x = g_folder + "/";
    if (!call.failureMayChange) g_before.Take();
    const uint32_t status = call.run(sequence[k]);
    if (status > 7) Fail(CallText(k, call, status));
    if (status == LP_OK || call.failureMayChange) continue;
    g_after.Take();
    if (!g_before.Same(g_after)) {
      Fail(CallText(k, call, status) + " and changed what the host sees (" +
           g_after.Differs(g_before) + ")");
    }
  }

  if (lp::bIniDLL == 0 || lp::bLoad == 0) return 0;
  // The decoders write some words by design; after one reload the image is stable.
  static std::vector<uint16_t> second(kBufferWords);
  static std::vector<uint16_t> third(kBufferWords);
  // An IP version the host set applies to the next load only, which writes its flags into
  // the registers; the load after it decodes them from the image again. That load comes
  // first.
  if (lp::m_nSetIPFlag != 0 && !Reload(second)) return 0;
  if (!Reload(second) || !Reload(third)) return 0;
  const auto drift = std::mismatch(second.begin(), second.end(), third.begin());
  if (drift.first != second.end()) {
    Fail("the image drifts from reload to reload: word " +
         std::to_string(drift.first - second.begin()) + " " + std::to_string(*drift.first) +
         " then " + std::to_string(*drift.second));
  }
  return 0;
}
