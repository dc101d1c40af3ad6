// The temporary application folder of the run, with FIFOs, a device and small tables under the
// names the library reads and writes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/app_folder.h"
#include "session.h"

namespace api_fuzz {

std::string g_folder;

namespace {

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

}  // namespace

void UseTemporaryAppFolder() {
  if (!g_folder.empty()) return;
  char dir[] = "/tmp/ledparam-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  g_folder = dir;
  std::atexit(RemoveFolder);
  for (const char* name : {"test.dat", "colb.txt", "IPReg.txt", "gm.dat", "ipc_in.txt"}) {
    if (mkfifo((g_folder + "/" + name).c_str(), 0600) != 0) std::abort();
  }
  for (const char* name : {"9832reg.txt", "black.txt", "test_dm0.dat"}) {
    if (symlink("/dev/zero", (g_folder + "/" + name).c_str()) != 0) std::abort();
  }
  // Preset and index tables with rows that reach every setter they call, out-of-range
  // values among them.
  const std::pair<const char*, const char*> kTables[] = {
      {"preset.ini",
       "[preset0]\nLieXiaoYingMoShi=1\nKaiHang=99999\nShutR=40\nShutG=3\n"
       "HangXiaoYingMoShiB=-7\n[preset1]\nKaiLieShangLa0=-5\n"},
      {"def.dat", "header\n0 2 1 1 1 80 0 0 0 0\n0 -70 40 -9 0 -50 99 7 0 0\n"},
      {"del.dat", "header\n0 9 0 4 1 2 3 1 1\n0 -20 -3 9 9 9 -1 -1 -1\n"},
      {"gray.dat", "header\n1 2 3 4\n-1 99999 -5 0\n"},
  };
  for (const auto& [name, text] : kTables) {
    std::FILE* f = std::fopen((g_folder + "/" + name).c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fputs(text, f);
    std::fclose(f);
  }
  lp::platform::SetExecutableFolderForTests(g_folder + "/");
  // The calibration tools report failures on standard output; libFuzzer reports on stderr.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

}  // namespace api_fuzz
