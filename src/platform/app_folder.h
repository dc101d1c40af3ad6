// The folder of the host executable, where the library looks for its optional files.
#pragma once

#include <string>

namespace lp::platform {

// Folder of the process's executable including its trailing separator ("" when unknown).
// Windows: GetModuleFileNameA(NULL) up to its last backslash. Linux: /proc/self/exe.
std::string ExecutableFolder();

// Tests only: make ExecutableFolder return folder (with its separator); "" restores the OS.
void SetExecutableFolderForTests(const std::string& folder);

}  // namespace lp::platform
