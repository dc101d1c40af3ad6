// The application folder is the folder of the running executable.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app_folder.h"

namespace lp {
namespace {

// Checks that the reported folder ends in a slash and holds the platform_tests binary, and that an
// override stays in force across calls until it is undone.
TEST(AppFolder, IsTheExecutablesFolderWithItsSeparator) {
  const std::string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "platform_tests"));
}

TEST(AppFolder, TestOverrideReplacesAndRestores) {
  const std::string real = platform::ExecutableFolder();
  platform::SetExecutableFolderForTests("/tmp/x/");
  EXPECT_EQ(platform::ExecutableFolder(), "/tmp/x/");
  // An empty string drops the override, so the computed folder comes back.
  platform::SetExecutableFolderForTests("");
  EXPECT_EQ(platform::ExecutableFolder(), real);
}

}  // namespace
}  // namespace lp
