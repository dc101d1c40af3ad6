// The folder of the host executable.
#include "platform/app_folder.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace lp::platform {
namespace {

std::string g_testFolder;
bool g_testFolderSet = false;

}  // namespace

std::string ExecutableFolder() {
  if (g_testFolderSet) return g_testFolder;
#if defined(_WIN32)
  char path[1000] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof(path));
  // A path that is too long returns the full buffer size, so n = 1000 keeps 999 characters; a
  // failed call returns 0 and gives an empty string.
  std::string full(path, n < sizeof(path) ? n : sizeof(path) - 1);
  const size_t cut = full.find_last_of('\\');
#else
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  // readlink adds no terminator and returns -1 on failure, so the length must come from n.
  std::string full = n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
  const size_t cut = full.find_last_of('/');
#endif
  // The + 1 keeps the separator: "/opt/app/run" cuts at 8 and gives "/opt/app/".
  return cut == std::string::npos ? std::string() : full.substr(0, cut + 1);
}

void SetExecutableFolderForTests(const std::string& folder) {
  g_testFolder = folder;
  g_testFolderSet = !folder.empty();
}

}  // namespace lp::platform
