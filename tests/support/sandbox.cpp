// Test sandbox folders.
#include "support/sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/app_folder.h"

namespace lp::test {

Sandbox::Sandbox() {
  // Taken before the switch, so the destructor can return to it.
  previous_ = std::filesystem::current_path();
  std::string tmpl = (std::filesystem::temp_directory_path() / "ledparam-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) std::abort();
  dir_ = buf.data();
  std::filesystem::current_path(dir_);
  platform::SetExecutableFolderForTests(dir_.string() + "/");
}

Sandbox::~Sandbox() {
  platform::SetExecutableFolderForTests("");
  std::error_code ec;
  // Leaves the folder before deleting it; the error code keeps filesystem failures from throwing
  // out of the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void Sandbox::WriteFile(const std::string& name, const std::string& content) const {
  std::ofstream out(File(name), std::ios::binary);
  out << content;
}

std::string Sandbox::ReadFile(const std::string& name) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lp::test
