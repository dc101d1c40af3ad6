// Fuzzes the OE test data file readers: the first input byte picks the chip (4 or 1), the
// file the rest becomes (the test data file, "testrgb.dat" or "test_r.txt") and the 16-to-16
// mode flags; the OE calculation then runs twice on a freshly loaded image.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chip/chip_select.h"
#include "core/image.h"
#include "core/state.h"
#include "core/timing_state.h"
#include "ledparam.h"
#include "oe/calc_oe_table.h"
#include "oe/state.h"
#include "params/column.h"
#include "params/timing.h"
#include "platform/app_folder.h"

namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

// A temporary application folder, made once for the whole run and removed at its end.
void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
  lp::GetAppFolder();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void ResetState() {
  std::memset(lp::usMain, 0, sizeof lp::usMain);
  std::memset(lp::usMainBak, 0, sizeof lp::usMainBak);
  std::memset(lp::ulMainWords, 0, sizeof lp::ulMainWords);
  lp::bLoad = 0;
  lp::bIniDLL = 0;
  lp::m_nRefreshRateNum = 0;
  lp::m_nDefaultIndex = 0;
  lp::bSetModeLoaded = 0;
  lp::m_strTestFile.clear();
  lp::m_strScanTxtPath.clear();
  lp::m_nQuomMode = 0;
  lp::m_nQuomModePalu = 0;
  lp::m_n16to16Mode = 0;
  for (const char* name : {"test.dat", "testrgb.dat", "test_r.txt"}) {
    std::remove((lp::m_strAppFolder + name).c_str());
  }
}

// An older column-driver image: header 0x8044, the stored chip id, 16 scan lines, 128 columns.
std::vector<uint8_t> Image(uint32_t chip) {
  std::vector<uint16_t> w(1024, 0);
  w[0] = 0x8044;
  w[1017] = static_cast<uint16_t>((chip & 31u) << 8);
  w[9] = static_cast<uint16_t>(15u << 8);
  w[10] = 7;
  w[4] = static_cast<uint16_t>(4u << 4);
  std::vector<uint8_t> bytes;
  for (const uint16_t v : w) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  UseTemporaryAppFolder();
  ResetState();
  const uint8_t pick = data[0];
  const uint32_t chip = (pick & 1u) != 0 ? 1 : 4;
  iniDLL6619(chip);
  const std::vector<uint8_t> image = Image(chip);
  if (loadConfigBuffer6619(image.data(), static_cast<int32_t>(image.size())) != 0) return 0;
  const char* const files[] = {"test.dat", "testrgb.dat", "test_r.txt"};
  const std::string path = lp::m_strAppFolder + files[((pick >> 1) & 3u) % 3];
  WriteFile(path, data + 1, size - 1);
  lp::m_strTestFile = lp::m_strAppFolder + "test.dat";
  lp::m_n16to16Mode = (pick >> 3) & 1u;
  lp::m_nQuomMode = (pick >> 4) & 1u;
  lp::m_nQuomModePalu = (pick >> 5) & 1u;
  lp::m_n9739Mode = (pick >> 6) != 0 ? 2 : 0;
  for (int32_t run = 0; run < 2; ++run) {
    lp::CalcOeTable6619(-1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  return 0;
}
