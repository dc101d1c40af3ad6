// The setter grid: for one chip with a built-in image and one 16-to-16 mode, a row of the
// re-solving timing setters with values across their ranges, each call followed by its status,
// the getters and two generations, with every file the library writes in between. The pinning
// tool (bench/pin_grid.cpp, scripts/pin-grid) writes it out for a byte comparison; the grid
// test hashes a reduced grid and compares it with its golden file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cycle_images.h"
#include "platform/app_folder.h"

namespace lp::bench {

// Receives what the grid produces: a named blob (a file the library wrote, a buffer, the
// step's statuses and getters), its name being "step/what".
class GridSink {
 public:
  virtual ~GridSink() = default;
  virtual void Put(const std::string& name, const std::string& bytes) = 0;
};

// One setter call of the grid: a name for the step and the call (it may read the getters to
// pick its value, as a host's list box does).
struct GridCall {
  std::string name;
  std::function<uint32_t()> call;
};

inline std::string GridFormat(const char* fmt, double v) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, v);
  return text;
}

// The setters and their values. The full grid takes every value; the reduced grid (the test)
// the first one of each row. Every call keeps what the calls before it set.
inline std::vector<GridCall> GridCalls(bool reduced) {
  std::vector<GridCall> calls;
  auto row = [&](const char* name, std::vector<int64_t> values,
                 std::function<uint32_t(int64_t)> set) {
    if (reduced) values.resize(1);
    for (int64_t v : values)
      calls.push_back({std::string(name) + "_" + std::to_string(v), [set, v] { return set(v); }});
  };
  auto u = [](int64_t v) { return static_cast<uint32_t>(v); };
  auto i = [](int64_t v) { return static_cast<int32_t>(v); };
  row("SetSystemClock6619", {125, 60, 200, 100},
      [u](int64_t v) { return SetSystemClock6619(u(v)); });
  row("SetShiftClock6619", {25, 10, 20},
      [](int64_t v) { return SetShiftClock6619(static_cast<double>(v)); });
  row("SetShiftLen6619", {128, 32, 256, 64}, [u](int64_t v) { return SetShiftLen6619(u(v)); });
  row("SetScanNum6619", {8, 32, 16}, [u](int64_t v) { return SetScanNum6619(u(v)); });
  row("SetFieldFrequence6619", {120, 50, 240, 60},
      [i](int64_t v) { return SetFieldFrequence6619(i(v)); });
  // Refresh choices: the value at a place of the current list (0 first, 1 middle, 2 last).
  auto pick = [](uint32_t (*list)(uint32_t*, uint32_t*, uint32_t*), int64_t place,
                 uint32_t* value) {
    std::vector<uint32_t> values(1024, 0);
    uint32_t current = 0, count = 0;
    list(values.data(), &current, &count);
    count = std::min<uint32_t>(count, 1024);
    *value = count == 0 ? current : values[place == 0 ? 0 : place == 1 ? count / 2 : count - 1];
  };
  row("SetRefreshRate6619", {1, 0, 2}, [pick](int64_t place) {
    uint32_t v = 0;
    pick(GetRefreshRateList6619, place, &v);
    return SetRefreshRate6619(v);
  });
  row("SetHighBitsNum", {2, 0}, [pick](int64_t place) {
    uint32_t v = 0;
    pick(GetHighBitsNumList, place, &v);
    return SetHighBitsNum(static_cast<int32_t>(v));
  });
  row("SetStartRefreshRate", {1, 2}, [pick](int64_t place) {
    uint32_t v = 0;
    pick(GetStartRefreshRateList, place, &v);
    return SetStartRefreshRate(v);
  });
  row("SetOEHiLevel", {4, 12, 31, 3}, [u](int64_t v) { return SetOEHiLevel(u(v)); });
  row("SetOELoLevel", {4, 10, 3}, [u](int64_t v) { return SetOELoLevel(u(v)); });
  row("SetMinPulse", {6, 30, 8}, [i](int64_t v) { return SetMinPulse(i(v)); });
  row("SetFixValue", {6, 3, 10}, [](int64_t v) {  // in the stored fix mode
    uint32_t mode = 0;
    double value = 0;
    GetFixValue(&mode, &value);
    return SetFixValue(mode, static_cast<double>(v));
  });
  row("SetColBankingTime", {30, 10, 100, 20}, [i](int64_t v) { return SetColBankingTime(i(v)); });
  row("SetColBankingWaitingTime", {12, 4},
      [i](int64_t v) { return SetColBankingWaitingTime(i(v)); });
  row("SetColReleaseTime", {12, 4}, [i](int64_t v) { return SetColReleaseTime(i(v)); });
  row("SetRowDownTime", {30, 10, 60}, [i](int64_t v) { return SetRowDownTime(i(v)); });
  row("SetErrorBegin9929", {20, 3, 200}, [i](int64_t v) { return SetErrorBegin9929(i(v)); });
  row("SetFirstLine9929", {3, 10, 0},
      [u](int64_t v) { return SetFirstLine9929(u(v), u(v) + 1, u(v) / 2); });
  row("Set3DPara", {100, 0xFFFFFFFF, 0}, [u](int64_t v) { return Set3DPara(u(v)); });
  return calls;
}

// Every getter of the settings the grid moves, one line each with its status.
inline std::string GridGetters() {
  std::ostringstream out;
  uint32_t a = 0, b = 0, c = 0;
  double x = 0;
  auto line = [&](const char* name, uint32_t s, const std::string& values) {
    out << name << " " << s << " " << values << "\n";
  };
  auto u = [](uint32_t v) { return std::to_string(v); };
  line("Get16to16Mode", Get16to16Mode(&a), u(a));
  line("GetSystemClock6619", GetSystemClock6619(&a), u(a));
  line("GetShiftClock6619", GetShiftClock6619(&x), GridFormat("%.17g", x));
  {
    std::vector<double> list(512, 0);
    int32_t n = 0;
    const uint32_t s = GetShiftClockList6619(list.data(), &n);
    std::string values = std::to_string(n);
    for (int32_t k = 0; k < std::min(n, 512); ++k) values += " " + GridFormat("%.17g", list[k]);
    line("GetShiftClockList6619", s, values);
  }
  line("GetShiftLen6619", GetShiftLen6619(&a), u(a));
  line("GetScanNum6619", GetScanNum6619(&a), u(a));
  line("GetFieldFrequence6619", GetFieldFrequence6619(&a), u(a));
  auto list = [&](const char* name, uint32_t (*get)(uint32_t*, uint32_t*, uint32_t*)) {
    std::vector<uint32_t> values(1024, 0);
    uint32_t current = 0, count = 0;
    const uint32_t s = get(values.data(), &current, &count);
    std::string text = u(current) + " " + u(count);
    for (uint32_t k = 0; k < std::min<uint32_t>(count, 1024); ++k) text += " " + u(values[k]);
    line(name, s, text);
  };
  list("GetRefreshRateList6619", GetRefreshRateList6619);
  list("GetHighBitsNumList", GetHighBitsNumList);
  list("GetStartRefreshRateList", GetStartRefreshRateList);
  line("GetOEHiLevel", GetOEHiLevel(&a), u(a));
  line("GetOELoLevel", GetOELoLevel(&a), u(a));
  line("GetMinPulse", GetMinPulse(&a), u(a));
  line("GetDeltaK", GetDeltaK(&x), GridFormat("%.17g", x));
  line("GetFixValue", GetFixValue(&a, &x), u(a) + " " + GridFormat("%.17g", x));
  line("GetColBankingTime", GetColBankingTime(&a), u(a));
  line("GetColBankingWaitingTime", GetColBankingWaitingTime(&a), u(a));
  line("GetColReleaseTime", GetColReleaseTime(&a), u(a));
  line("GetRowDownTime", GetRowDownTime(&a), u(a));
  line("GetOEEndTime", GetOEEndTime(&a), u(a));
  line("GetErrorBegin9929", GetErrorBegin9929(&a), u(a));
  a = b = c = 0;
  line("GetFirstLine9929", GetFirstLine9929(&a, &b, &c), u(a) + " " + u(b) + " " + u(c));
  a = b = 0;
  line("Get3DPara", Get3DPara(&a, &b), u(a) + " " + u(b));
  return out.str();
}

// Runs the grid of one chip in one 16-to-16 mode. The library's application folder is work
// (made here, emptied after each step: its files go to the sink under the step's name).
inline void RunGrid(uint32_t chip, int32_t mode, bool reduced, const std::filesystem::path& work,
                    GridSink& sink) {
  namespace fs = std::filesystem;
  fs::create_directories(work);
  lp::platform::SetExecutableFolderForTests(work.string() + "/");
  Cycle cycle(chip);
  auto files = [&](const std::string& step) {
    std::vector<fs::path> written;
    for (const fs::directory_entry& e : fs::directory_iterator(work)) {
      if (e.is_regular_file()) written.push_back(e.path());
    }
    std::sort(written.begin(), written.end());
    for (const fs::path& p : written) {
      std::ifstream in(p, std::ios::binary);
      sink.Put(step + "/" + p.filename().string(),
               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      fs::remove(p);
    }
  };
  auto bytes = [](const void* data, size_t n) {
    return std::string(static_cast<const char*>(data), n);
  };
  auto generate = [&](const std::string& step, std::string& statuses) {
    uint32_t lengths[4] = {0, 0, 0, 0};
    uint32_t parts = 0;
    statuses += "lengths " + std::to_string(GetGenParamBufLen6619(4, lengths, &parts));
    for (uint32_t l : lengths) statuses += " " + std::to_string(l);
    const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
    std::vector<uint16_t> buffer(total / 2 + 2, 0);
    statuses += "\ngeneration " +
                std::to_string(GetGenParamToBuf6619(buffer.data(), static_cast<int32_t>(total)));
    files(step);
    sink.Put(step + "/buffer.bin", bytes(buffer.data(), total));
    std::vector<uint16_t> back(cycle.image.size() / 2 + 1, 0);
    statuses +=
        "\nhandback " +
        std::to_string(getConfigBuffer6619(back.data(), static_cast<int32_t>(cycle.image.size()))) +
        "\n";
    sink.Put(step + "/handback.bin", bytes(back.data(), cycle.image.size()));
  };
  auto step = [&](const std::string& name, uint32_t status) {
    std::string statuses = "status " + std::to_string(status) + "\n";
    files(name);
    statuses += GridGetters();
    files(name + "/getters");
    generate(name + "/generation1", statuses);
    generate(name + "/generation2", statuses);
    sink.Put(name + "/statuses.txt", statuses);
  };
  const uint32_t selected = cycle.Select();
  step("00_load", selected | (cycle.LoadImage() << 8));
  step("01_Set16to16Mode", Set16to16Mode(mode));
  int n = 2;
  for (const GridCall& call : GridCalls(reduced)) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", n++);
    step(prefix + call.name, call.call());
  }
  uniniDLL6619(chip);
  files("99_end");
  lp::platform::SetExecutableFolderForTests("");
}

// The 64-bit FNV-1a hash of every blob, names included, in the order the grid gives them.
class GridHash : public GridSink {
 public:
  void Put(const std::string& name, const std::string& bytes) override {
    Add(name);
    Add(std::to_string(bytes.size()));
    Add(bytes);
  }
  uint64_t Value() const { return hash_; }

 private:
  void Add(const std::string& s) {
    for (unsigned char ch : s) hash_ = (hash_ ^ ch) * 0x100000001b3ull;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace lp::bench
