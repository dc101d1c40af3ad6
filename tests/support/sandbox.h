// Test sandbox: each test runs in a fresh temporary folder that is both its current folder
// and the library's application folder, so no test writes next to the test binary.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lp::test {

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // Path of a file in the sandbox.
  std::filesystem::path File(const std::string& name) const { return dir_ / name; }
  void WriteFile(const std::string& name, const std::string& content) const;
  std::string ReadFile(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// A gtest fixture that runs each test inside its own Sandbox.
class SandboxTest : public ::testing::Test {
 protected:
  Sandbox sandbox_;
};

}  // namespace lp::test
