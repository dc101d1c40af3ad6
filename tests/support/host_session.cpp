// Recording of a host's session for the comparisons of fresh and reused library state.
#include "support/host_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "ledparam.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

// Plays a fixed series of library calls and turns each result into text lines, so two runs can be
// compared string by string. The Add helpers append to the one SessionRecord that RecordSession
// owns, and FirstDifference later walks two such records in parallel. The calls share the
// library's global state, so their order is part of what is recorded. MakeBusy changes that same
// state without recording anything, which lets a later recording show what was left over.
std::string Hex(const uint8_t* data, size_t bytes) {
  std::string out;
  char cell[4];
  for (size_t i = 0; i < bytes; ++i) {
    std::snprintf(cell, sizeof cell, "%02X", data[i]);
    out += cell;
  }
  return out;
}

// Bytes as lines of 128, each with its offset, so a difference points at its place.
void AddBytes(SessionRecord& r, const std::string& what, const void* data, size_t bytes) {
  // The size line comes first, so a change in length shows even before the bytes differ. 300 bytes
  // give that line and then offsets 0, 128 and 256, the last with 44 bytes; zero bytes give the
  // size line alone.
  const auto* p = static_cast<const uint8_t*>(data);
  r.push_back(what + " " + std::to_string(bytes) + " bytes");
  for (size_t at = 0; at < bytes; at += 128) {
    r.push_back(what + " @" + std::to_string(at) + " " +
                Hex(p + at, std::min<size_t>(128, bytes - at)));
  }
}

// Each value brings its own leading space, so the result can be appended directly to a label: 2
// and 7 become " 2 7".
std::string Values(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values) out += " " + std::to_string(v);
  return out;
}

// Printed in decimal, so an output that was never written reads 2779096485 in the record.
constexpr uint32_t kUnset = 0xA5A5A5A5u;

// Status and outputs of a getter of N uint32_t (an output a failing getter leaves alone
// keeps the marker), and of one with doubles.
template <size_t N, typename F>
std::string Read(F get) {
  // N has to cover the highest pointer the callback passes on: one that hands out v + 6 needs N =
  // 7, or the getter writes past the array.
  uint32_t v[N];
  std::fill(v, v + N, kUnset);
  const uint32_t status = get(v);
  std::string out = std::to_string(status);
  for (uint32_t x : v) out += " " + std::to_string(x);
  return out;
}

// Seventeen significant digits tell any two different finite doubles apart, so even a change in
// the last bit gives a different line.
template <size_t N, typename F>
std::string ReadDoubles(F get) {
  double v[N];
  std::fill(v, v + N, -1.0);
  const uint32_t status = get(v);
  std::string out = std::to_string(status);
  char text[40];
  for (double x : v) {
    std::snprintf(text, sizeof text, " %.17g", x);
    out += text;
  }
  return out;
}

using Getter = std::function<std::string()>;

// The getters a host reads after a change.
const std::vector<std::pair<const char*, Getter>>& Getters() {
  using V = uint32_t*;
  using D = double*;
  // Built once, but each entry calls the library anew whenever it runs. The order here is the
  // order of the lines in the record, so both runs being compared must use the same list.
  static const std::vector<std::pair<const char*, Getter>> getters = {
      {"GetChipMode", [] { return Read<1>([](V v) { return GetChipMode(v); }); }},
      {"GetScanNum6619", [] { return Read<1>([](V v) { return GetScanNum6619(v); }); }},
      {"GetShiftLen6619", [] { return Read<1>([](V v) { return GetShiftLen6619(v); }); }},
      {"GetSystemClock6619", [] { return Read<1>([](V v) { return GetSystemClock6619(v); }); }},
      {"GetFieldFrequence6619",
       [] { return Read<1>([](V v) { return GetFieldFrequence6619(v); }); }},
      {"GetOEHiLevel", [] { return Read<1>([](V v) { return GetOEHiLevel(v); }); }},
      {"GetOELoLevel", [] { return Read<1>([](V v) { return GetOELoLevel(v); }); }},
      {"GetMinPulse", [] { return Read<1>([](V v) { return GetMinPulse(v); }); }},
      {"GetColBankingTime", [] { return Read<1>([](V v) { return GetColBankingTime(v); }); }},
      {"GetRowDownTime", [] { return Read<1>([](V v) { return GetRowDownTime(v); }); }},
      {"GetTotalLine", [] { return Read<1>([](V v) { return GetTotalLine(v); }); }},
      {"Get9739Mode", [] { return Read<1>([](V v) { return Get9739Mode(v); }); }},
      {"Get16to16Version", [] { return Read<1>([](V v) { return Get16to16Version(v); }); }},
      {"GetQuomMode", [] { return Read<1>([](V v) { return GetQuomMode(v); }); }},
      {"GetIPVersion", [] { return Read<1>([](V v) { return GetIPVersion(v); }); }},
      {"GetBrightness6619", [] { return Read<1>([](V v) { return GetBrightness6619(v); }); }},
      {"GetGammaMode6619", [] { return Read<1>([](V v) { return GetGammaMode6619(v); }); }},
      {"GetGammaPara", [] { return ReadDoubles<1>([](D v) { return GetGammaPara(v); }); }},
      {"GetDeltaK", [] { return ReadDoubles<1>([](D v) { return GetDeltaK(v); }); }},
      {"GetFixValue",
       [] {
         // GetFixValue has outputs of two types: Read holds the integer one and the capture holds
         // the double. The call is finished before value is formatted, and an untouched value
         // reads -1.000000.
         double value = -1.0;
         const std::string mode = Read<1>([&](V v) { return GetFixValue(v, &value); });
         return mode + " " + std::to_string(value);
       }},
      {"GetCurrent6619",
       [] { return Read<3>([](V v) { return GetCurrent6619(v, v + 1, v + 2); }); }},
      {"GetMCup", [] { return Read<3>([](V v) { return GetMCup(v, v + 1, v + 2); }); }},
      {"GetBlSel", [] { return Read<3>([](V v) { return GetBlSel(v, v + 1, v + 2); }); }},
      {"GetShut", [] { return Read<3>([](V v) { return GetShut(v, v + 1, v + 2); }); }},
      {"GetIPCamPara",
       [] {
         return Read<7>(
             [](V v) { return GetIPCamPara(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6); });
       }},
      {"GetStartScan",
       [] { return Read<4>([](V v) { return GetStartScan(v, v + 1, v + 2, v + 3); }); }},
      {"Get3DPara", [] { return Read<2>([](V v) { return Get3DPara(v, v + 1); }); }},
      {"GetBitsSubFrameNum",
       [] { return Read<3>([](V v) { return GetBitsSubFrameNum(v, v + 1, v + 2); }); }},
      {"GetRefreshRateList6619",
       [] {
         // Only the middle output goes through Read and its marker. The loop stops at 100 entries,
         // so a larger count cannot read past the list, while the text after "of" still gives the
         // full count.
         uint32_t list[100] = {};
         uint32_t count = 0;
         std::string out = Read<1>([&](V v) { return GetRefreshRateList6619(list, v, &count); });
         for (uint32_t i = 0; i < std::min<uint32_t>(count, 100); ++i) out += Values({list[i]});
         return out + " of " + std::to_string(count);
       }},
  };
  return getters;
}

// Every file the library wrote into the sandbox since the last step, then removes them.
void AddFiles(SessionRecord& r, const Sandbox& sandbox) {
  // Paths are gathered and sorted before any file is read or removed. Directory iteration has no
  // specified order, so without the sort two equal runs could give different records.
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(sandbox.Dir())) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the file name is recorded, not its directory, so runs in different sandboxes can still
    // match.
    AddBytes(r, "file " + f.filename().string(), bytes.data(), bytes.size());
    fs::remove(f);
  }
}

void AddGetters(SessionRecord& r) {
  for (const auto& [name, get] : Getters()) r.push_back(std::string(name) + " " + get());
}

// The lengths are queried first because their sum, in bytes, sizes the buffer. A total of 1000
// gives 502 words, or 1004 bytes. The buffer starts at zero, so bytes the library leaves alone
// compare equal between runs.
void AddGeneration(SessionRecord& r) {
  uint32_t lengths[4] = {0, 0, 0, 0};
  uint32_t parts = 0;
  const uint32_t s = GetGenParamBufLen6619(4, lengths, &parts);
  r.push_back("lengths " + std::to_string(s) +
              Values({parts, lengths[0], lengths[1], lengths[2], lengths[3]}));
  const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
  std::vector<uint16_t> buffer(total / 2 + 2, 0);
  r.push_back("generation " +
              std::to_string(GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(total))));
  AddBytes(r, "buffer", buffer.data(), total);
}

// The size is that of the loaded image, and the zeroed buffer keeps unwritten bytes the same in
// both runs.
void AddHandBack(SessionRecord& r, size_t bytes) {
  std::vector<uint16_t> back(bytes / 2 + 2, 0);
  r.push_back("handback " +
              std::to_string(getConfigBuffer6619(back.data(), static_cast<int32_t>(bytes))));
  AddBytes(r, "image", back.data(), bytes);
}

// A named setter call whose returned status goes into the record beside the name.
struct Step {
  const char* name;
  std::function<uint32_t()> call;
};

// Setters a host moves often; each keeps the changes of the steps before it.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"SetSystemClock6619", [] { return SetSystemClock6619(120); }},
      {"SetScanNum6619", [] { return SetScanNum6619(16); }},
      {"SetShiftLen6619", [] { return SetShiftLen6619(64); }},
      {"SetFieldFrequence6619", [] { return SetFieldFrequence6619(120); }},
      {"SetOEHiLevel", [] { return SetOEHiLevel(3); }},
      {"SetMinPulse", [] { return SetMinPulse(10); }},
      {"SetCurrent6619", [] { return SetCurrent6619(30, 40, 50); }},
      {"SetGammaPara", [] { return SetGammaPara(2.4); }},
      {"SetDeltaK", [] { return SetDeltaK(0.5); }},
  };
  return steps;
}

}  // namespace

SessionRecord RecordSession(const Sandbox& sandbox, const std::vector<uint8_t>& image) {
  SessionRecord r;
  r.push_back("load " + std::to_string(loadConfigBuffer6619(image.data(),
                                                            static_cast<int32_t>(image.size()))));
  AddFiles(r, sandbox);
  AddGetters(r);
  AddHandBack(r, image.size());
  // The second pass shows what the first generation left behind in the library's state.
  for (int k = 0; k < 2; ++k) {
    AddGeneration(r);
    AddFiles(r, sandbox);
  }
  // Compared with the hand-back before the generations, this one shows whether generating changed
  // the image.
  AddHandBack(r, image.size());
  for (const Step& step : Steps()) {
    r.push_back(std::string(step.name) + " " + std::to_string(step.call()));
    // Files are collected after the setter and again after the generation, so each one is listed
    // under the call that wrote it.
    AddFiles(r, sandbox);
    AddGetters(r);
    AddGeneration(r);
    AddFiles(r, sandbox);
    AddHandBack(r, image.size());
  }
  return r;
}

std::string FirstDifference(const SessionRecord& fresh, const SessionRecord& after) {
  const size_t n = std::min(fresh.size(), after.size());
  for (size_t i = 0; i < n; ++i) {
    // A full 128-byte line has 256 hex digits, so the cut at 300 characters still leaves room for
    // a short label and offset.
    if (fresh[i] != after[i]) {
      // The line before names the call or the part a buffer line belongs to.
      return "line " + std::to_string(i) + " after \"" + (i > 0 ? fresh[i - 1].substr(0, 60) : "") +
             "\"\n  fresh: " + fresh[i].substr(0, 300) + "\n  after: " + after[i].substr(0, 300);
    }
  }
  // Reached only when the shared lines all match; a record that is merely the start of the other
  // is still reported as different.
  return fresh.size() == after.size() ? "none" : "the records differ in length";
}

// Where a setter also appears in Steps(), the value here differs, for example scan number 8
// against 16, so a leftover cannot pass for a recorded step's own value.
void MakeBusy(const Sandbox& sandbox) {
  SetShiftLen6619(256);
  SetScanNum6619(8);
  SetGammaPara(1.7);
  SetMCup(7, 7, 7);
  SetBlSel(3, 3, 3);
  SetShut(5, 5, 5);
  SetIPCamPara(1, 50, 60, 70, 80, 90, 3);
  SetFixValue(1, 0.8);
  SetMinPulse(9);
  SetOEHiLevel(7);
  SetDeltaK(0.45);
  SetFieldFrequence6619(240);
  std::vector<uint16_t> buffer(32768, 0);
  uint32_t lengths[4] = {0, 0, 0, 0};
  uint32_t parts = 0;
  GetGenParamBufLen6619(4, lengths, &parts);
  // The cap of 65536 bytes is exactly what the 32768 words of the buffer hold.
  GetGenParamToBuf6619(buffer.data(),
                       static_cast<int32_t>(std::min<uint32_t>(
                           lengths[0] + lengths[1] + lengths[2] + lengths[3], 65536)));
  // Reopens its own hand-back, then changes it again.
  std::vector<uint16_t> back(16384, 0);
  // The reload runs only after a successful hand-back; otherwise the zeroed buffer would be loaded
  // as an image.
  if (getConfigBuffer6619(back.data(), 32768) == LP_OK) {
    loadConfigBuffer6619(reinterpret_cast<const uint8_t*>(back.data()), 32768);
  }
  SetSystemClock6619(100);
  SetGammaPara(3.1);
  GetGenParamToBuf6619(buffer.data(),
                       static_cast<int32_t>(std::min<uint32_t>(
                           lengths[0] + lengths[1] + lengths[2] + lengths[3], 65536)));
  // Files left here would be picked up by the next recording's first AddFiles. With the error
  // code, a failed removal does not throw.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(sandbox.Dir()))
    fs::remove(e.path(), ec);
}

}  // namespace lp::test
