// Fuzzes the public interface as a host drives it: the chip and a register image from the
// input, then a sequence of export calls decoded from it, the hand-back, a reload and a second
// hand-back. It checks that a call that fails leaves the image, the image as loaded and the
// image-unchanged flag as they were, that after one reload the handed-back image reloads
// unchanged, and (through its application folder) that no file access blocks.
//
// Input: byte 0 picks the chip (kChips), bytes 1..2 the image length in bytes (little endian;
// 0 gives 32768), byte 3 the number of calls (at most kMaxCalls); then kCallBytes per call:
// the call (a row of kCalls) and its argument bytes; the rest is the image, padded with zeros
// up to its length.
//
// To drive a new export, append a row to kCalls (never insert: the seeds name rows by their
// index) and its name to CALLS in tools/gen_fuzz_seeds.py.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/chip_select.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "platform/app_folder.h"

namespace {

// Every register chip and alias, the word chips, the 990X ids and ids of no group.
constexpr uint32_t kChips[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 99, 128};
constexpr size_t kChipCount = sizeof kChips / sizeof kChips[0];

constexpr size_t kHeaderBytes = 4;
constexpr size_t kCallBytes = 8;
constexpr size_t kMaxCalls = 24;
constexpr int32_t kDefaultLength = 32768;
constexpr size_t kBufferWords = 65536 / 2 + 8;  // the largest buffer any export fills, and some

// The arguments of one call: flags bit 0 passes null pointers, bit 1 passes `a` unchanged
// as a length or index (else it is brought near the valid range).
struct CallArgs {
  uint8_t flags;
  uint16_t b;
  uint32_t a;
  bool Null() const { return (flags & 1) != 0; }
  bool Raw() const { return (flags & 2) != 0; }
};

// What the calls share: the input image, its length, and scratch buffers for the outputs.
struct Session {
  std::vector<uint8_t> image;
  int32_t length = 0;
  std::vector<uint16_t> out = std::vector<uint16_t>(kBufferWords);
};

Session g_session;

template <class T>
T* Ptr(const CallArgs& c, T* p) {
  return c.Null() ? nullptr : p;
}

// A byte length: as given, or one of the lengths the exports treat differently.
int32_t Length(const CallArgs& c) {
  if (c.Raw()) return static_cast<int32_t>(c.a);
  constexpr int32_t kLengths[] = {0, 1, 2, 4095, 4096, 8192, 16384, 32768, 32769, 65536, -2};
  return kLengths[c.a % (sizeof kLengths / sizeof kLengths[0])];
}

int32_t Index(const CallArgs& c) {
  return c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 2100) - 8;
}

const char* RegName(const CallArgs& c) {
  static const char* const kNames[] = {"", "GCLK_SEL", "DUMMY_REG", "x"};
  return c.Null() ? nullptr : kNames[c.a % (sizeof kNames / sizeof kNames[0])];
}

uint32_t* Out32(size_t k) { return reinterpret_cast<uint32_t*>(g_session.out.data()) + k; }
double* OutDouble(size_t k) { return reinterpret_cast<double*>(g_session.out.data()) + k; }

uint32_t CallHandBack(const CallArgs& c) {
  return getConfigBuffer6619(Ptr(c, g_session.out.data()), Length(c));
}

uint32_t CallLoadInput(const CallArgs& c) {
  return loadConfigBuffer6619(
      Ptr(c, g_session.image.data()),
      c.Raw() ? std::min<int32_t>(static_cast<int32_t>(c.a), g_session.length) : g_session.length);
}

// Loads what the hand-back gives (the host storing the image and loading it again).
uint32_t CallLoadHandBack(const CallArgs&) {
  static std::vector<uint16_t> words(kBufferWords);
  std::fill(words.begin(), words.end(), 0);
  if (getConfigBuffer6619(words.data(), g_session.length) != LP_OK) return LP_OK;
  return loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(words.data()), g_session.length);
}

struct ExportCall {
  const char* name;
  uint32_t (*run)(const CallArgs& c);
  // A failure status that by design keeps a change (a load whose decode finds no candidate
  // keeps the new image) exempts the call from the failed-call check.
  bool failureMayChange;
};

// Append only: the seeds name rows by their index.
const ExportCall kCalls[] = {
    {"iniDLL6619",
     [](const CallArgs& c) { return iniDLL6619(c.Raw() ? c.a : kChips[c.a % kChipCount]); }, true},
    {"uniniDLL6619", [](const CallArgs& c) { return uniniDLL6619(c.a); }, false},
    {"loadConfigBuffer6619 input", CallLoadInput, true},
    {"loadConfigBuffer6619 hand-back", CallLoadHandBack, true},
    {"getConfigBuffer6619", CallHandBack, false},
    {"GetGenParamBufLen6619",
     [](const CallArgs& c) {
       return GetGenParamBufLen6619(c.a % 8, Ptr(c, Out32(0)), Ptr(c, Out32(4)));
     },
     false},
    {"GetGenParamToBuf6619",
     [](const CallArgs& c) {
       return GetGenParamToBuf6619(Ptr(c, g_session.out.data()), Length(c));
     },
     false},
    {"ReadLine", [](const CallArgs& c) { return ReadLine(Index(c), Ptr(c, Out32(0))); }, false},
    {"WriteLine", [](const CallArgs& c) { return WriteLine(Index(c), c.b); }, false},
    {"GetControlInfor",
     [](const CallArgs& c) {
       return GetControlInfor(Ptr(c, Out32(0)), Out32(1), Out32(2), Out32(3));
     },
     false},
    {"GetBitsSubFrameNum",
     [](const CallArgs& c) { return GetBitsSubFrameNum(Out32(0), Ptr(c, Out32(1)), Out32(2)); },
     false},
    {"GetParaTable", [](const CallArgs& c) { return GetParaTable(Ptr(c, g_session.out.data())); },
     false},
    {"GetMaxShiftLen", [](const CallArgs& c) { return GetMaxShiftLen(Ptr(c, Out32(0))); }, false},
    {"GetRegTable",
     [](const CallArgs& c) {
       return GetRegTable(Ptr(c, reinterpret_cast<uint8_t*>(g_session.out.data())));
     },
     false},
    {"SetRegByName", [](const CallArgs& c) { return SetRegByName(RegName(c), c.b); }, false},
    {"GetRegByName", [](const CallArgs& c) { return GetRegByName(RegName(c), Out32(0)); }, false},
    {"GetFixValue", [](const CallArgs& c) { return GetFixValue(Ptr(c, Out32(0)), OutDouble(1)); },
     false},
    {"Set9930Mode", [](const CallArgs& c) { return Set9930Mode(c.Raw() ? c.a : c.a % 6); }, false},
    {"Get9930Mode", [](const CallArgs& c) { return Get9930Mode(Ptr(c, Out32(0))); }, false},
    {"GetError",
     [](const CallArgs& c) {
       return GetError(c.Raw() ? c.a : c.a % 5, OutDouble(0), Ptr(c, OutDouble(1)), OutDouble(2),
                       OutDouble(3));
     },
     false},
    {"GetMPad", [](const CallArgs& c) { return GetMPad(Out32(0), Out32(1), Ptr(c, Out32(2))); },
     false},
    {"SetTotalLine", [](const CallArgs& c) { return SetTotalLine(c.Raw() ? c.a : c.a % 600); },
     false},
    {"SetQuomMode",
     [](const CallArgs& c) {
       return SetQuomMode(c.Raw() ? static_cast<int32_t>(c.a) : static_cast<int32_t>(c.a % 4) - 1);
     },
     false},
    {"GetQuomMode", [](const CallArgs& c) { return GetQuomMode(Ptr(c, Out32(0))); }, false},
    {"GetColReleaseTime", [](const CallArgs& c) { return GetColReleaseTime(Ptr(c, Out32(0))); },
     false},
    {"GetRowDownTime", [](const CallArgs& c) { return GetRowDownTime(Ptr(c, Out32(0))); }, false},
    {"GetPCBVersion", [](const CallArgs& c) { return GetPCBVersion(Ptr(c, Out32(0))); }, false},
    {"Get16to16VersionList",
     [](const CallArgs& c) { return Get16to16VersionList(Ptr(c, OutDouble(0)), Out32(8)); },
     false},
    {"Get16to16Version", [](const CallArgs& c) { return Get16to16Version(Ptr(c, Out32(0))); },
     false},
    {"Set16to16Version",
     [](const CallArgs& c) { return Set16to16Version(c.Raw() ? c.a : c.a % 34); }, false},
};
constexpr size_t kCallCount = sizeof kCalls / sizeof kCalls[0];

// What a host can see of the library between calls: the images, the flag that chooses which
// of them the generation hands out, and what else decides the hand-back (the 990X family
// keeps its own image: its hand-back is taken whole).
struct Visible {
  uint16_t main[lp::kMainWords];
  uint16_t bak[lp::kMainWords];
  uint32_t words[lp::kLongImageWords];
  uint16_t handBack[kBufferWords];
  uint32_t scalars[8];

  void Take() {
    std::memcpy(main, lp::usMain, sizeof main);
    std::memcpy(bak, lp::usMainBak, sizeof bak);
    std::memcpy(words, lp::ulMainWords, sizeof words);
    const uint32_t chip = lp::nchipID;
    std::memset(handBack, 0, sizeof handBack);
    uint32_t status = 0;
    if (chip == 14 || chip == 15 || chip == 16 || chip == 26 || chip == 32) {
      status = getConfigBuffer6619(handBack, g_session.length);
    }
    const uint32_t values[8] = {lp::bUnchangedSinceLoad, chip,        lp::ICREGADDR,
                                lp::m_nVersionID,        lp::bIniDLL, lp::bLoad,
                                lp::bLongBufLoaded,      status};
    std::memcpy(scalars, values, sizeof scalars);
  }
  bool Same(const Visible& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

Visible g_before;
Visible g_after;

// Generations write their dumps into a temporary application folder, made once for the run.
// It is hostile: FIFOs and a device stand under names the library reads and writes, so a file
// access that could block hangs the run at once.
std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  for (const char* name : {"test.dat", "colb.txt", "IPReg.txt"}) {
    if (mkfifo((g_folder + "/" + name).c_str(), 0600) != 0) std::abort();
  }
  for (const char* name : {"9832reg.txt", "black.txt", "test_dm0.dat"}) {
    if (symlink("/dev/zero", (g_folder + "/" + name).c_str()) != 0) std::abort();
  }
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
}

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
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (uint32_t{U16(p + 2)} << 16); }

// Hands back, reloads and hands back; true with the second hand-back in `out`.
bool Reload(std::vector<uint16_t>& out) {
  static std::vector<uint16_t> stored(kBufferWords);
  std::fill(stored.begin(), stored.end(), 0);
  if (getConfigBuffer6619(stored.data(), g_session.length) != LP_OK) return false;
  const uint32_t status =
      loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(stored.data()), g_session.length);
  if (status != LP_OK && status != LP_CANNOT_COMPUTE) return false;
  std::fill(out.begin(), out.end(), 0);
  return getConfigBuffer6619(out.data(), g_session.length) == LP_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  UseTemporaryAppFolder();
  ResetState();
  const uint16_t lengthField = U16(data + 1);
  g_session.length = lengthField == 0 ? kDefaultLength : lengthField;
  const size_t calls = std::min<size_t>(data[3], kMaxCalls);
  size_t pos = kHeaderBytes;
  std::vector<CallArgs> sequence;
  std::vector<uint8_t> ops;
  for (size_t k = 0; k < calls && pos + kCallBytes <= size; ++k, pos += kCallBytes) {
    ops.push_back(data[pos]);
    sequence.push_back({data[pos + 1], U16(data + pos + 2), U32(data + pos + 4)});
  }
  // Exactly the image bytes, so that a read past the host's buffer is seen.
  g_session.image.assign(static_cast<size_t>(g_session.length), 0);
  std::memcpy(g_session.image.data(), data + pos, std::min(size - pos, g_session.image.size()));

  iniDLL6619(kChips[data[0] % kChipCount]);
  loadConfigBuffer6619(g_session.image.data(), g_session.length);

  for (size_t k = 0; k < sequence.size(); ++k) {
    const ExportCall& call = kCalls[ops[k] % kCallCount];
    if (!call.failureMayChange) g_before.Take();
    const uint32_t status = call.run(sequence[k]);
    if (status > 7) std::abort();  // no export returns another status
    if (status == LP_OK || call.failureMayChange) continue;
    g_after.Take();
    if (!g_before.Same(g_after)) std::abort();  // a failed call changed what the host sees
  }

  if (lp::bIniDLL == 0 || lp::bLoad == 0) return 0;
  // The decoders write some words by design; after one reload the image is stable.
  static std::vector<uint16_t> second(kBufferWords);
  static std::vector<uint16_t> third(kBufferWords);
  if (!Reload(second) || !Reload(third)) return 0;
  if (std::memcmp(second.data(), third.data(), second.size() * sizeof second[0]) != 0) std::abort();
  return 0;
}
