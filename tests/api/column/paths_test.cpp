// The path setters: initialisation and null checks, the conversion bound, and the file folder
// that the optional-file readers then use.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/state.h"
#include "family990x/state.h"
#include "ledparam.h"
#include "params/column.h"
#include "support/sandbox.h"

namespace lp {
namespace {

using PathSetter = uint32_t (*)(const wchar_t*);

struct PathCase {
  const char* name;
  PathSetter set;
  // The global string that the setter fills. The tests write "old" into it first, so a refused
  // call can be told from a stored path.
  std::string* stored;
};

const PathCase kPathCases[] = {
    {"ScanTxtPath", SetScanTxtPath, &m_strScanTxtPath},
    {"TestData", SetTestData, &m_strTestFile},
    {"TempFilePath", SetTempFilePath, &m_strAppFolder},
};

class PathSetterTest : public test::SandboxTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathSetterTest, NeedsTheLibraryInitialised) {
  const PathCase& c = GetParam();
  *c.stored = "old";
  EXPECT_EQ(c.set(L"new"), LP_NOT_INITIALISED);
  EXPECT_EQ(*c.stored, "old");
}

TEST_P(PathSetterTest, StoresTheConvertedPathUpToTheBufferSize) {
  const PathCase& c = GetParam();
  // Chip 8 is outside the 990x family; on chip 14 the folder setter would fill another string than
  // the one in the table.
  ASSERT_EQ(iniDLL6619(8), LP_OK);
  EXPECT_EQ(c.set(L"dir/name.txt"), LP_OK);
  EXPECT_EQ(*c.stored, "dir/name.txt");
  // 1023 characters and the terminator fill a buffer of 1024. One character more is refused as a
  // whole and not cut short.
  const std::wstring fits(1023, L'a');
  EXPECT_EQ(c.set(fits.c_str()), LP_OK);
  EXPECT_EQ(*c.stored, std::string(1023, 'a'));
  // Refused paths leave the stored one.
  *c.stored = "old";
  const std::wstring tooLong(1024, L'a');
  EXPECT_EQ(c.set(tooLong.c_str()), LP_CANNOT_COMPUTE);
  EXPECT_EQ(c.set(nullptr), LP_CANNOT_COMPUTE);
  EXPECT_EQ(*c.stored, "old");
  // An empty path is valid and clears the stored one, while a null pointer is refused and keeps
  // it.
  EXPECT_EQ(c.set(L""), LP_OK);
  EXPECT_EQ(*c.stored, "");
}

INSTANTIATE_TEST_SUITE_P(Setters, PathSetterTest, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FileFolderTest : public test::SandboxTest {};

// The library is not initialised here, so the status tells which test each setter makes first.
TEST_F(FileFolderTest, OnlyTheFolderRefusesANullPathBeforeTheInitialisationTest) {
  EXPECT_EQ(SetTempFilePath(nullptr), LP_CANNOT_COMPUTE);
  EXPECT_EQ(SetScanTxtPath(nullptr), LP_NOT_INITIALISED);
  EXPECT_EQ(SetTestData(nullptr), LP_NOT_INITIALISED);
}

TEST_F(FileFolderTest, OptionalFilesAreReadFromTheFolderSet) {
  ASSERT_EQ(iniDLL6619(8), LP_OK);
  bLoad = 1;
  std::filesystem::create_directory(sandbox_.File("files"));
  // Two files share a name but hold different numbers. Getting 1, 22 and 2 back proves that the
  // one in the new folder was read: this file would give 0 and 11, and the arguments of
  // SetIPCamPara would give 5.
  sandbox_.WriteFile("ipc_in.txt", "0,11,11,11,11,11,1");
  sandbox_.WriteFile("files/ipc_in.txt", "1,22,23,24,25,26,2");
  // The final slash is part of the folder string.
  const std::wstring folder = (sandbox_.Dir() / "files").wstring() + L"/";
  ASSERT_EQ(SetTempFilePath(folder.c_str()), LP_OK);
  ASSERT_EQ(SetIPCamPara(0, 5, 5, 5, 5, 5, 1), LP_OK);
  uint32_t v[7] = {};
  ASSERT_EQ(GetIPCamPara(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), LP_OK);
  EXPECT_EQ(v[0], 1u);
  EXPECT_EQ(v[1], 22u);
  EXPECT_EQ(v[6], 2u);
  // The next initialisation goes back to the executable's folder.
  ASSERT_EQ(iniDLL6619(8), LP_OK);
  EXPECT_EQ(m_strAppFolder, sandbox_.Dir().string() + "/");
}

TEST_F(FileFolderTest, A990XChipSetsTheFamilysFolder) {
  ASSERT_EQ(iniDLL6619(14), LP_OK);
  // The main folder is saved because the family keeps its own in TempFilePath0x. Setting that one
  // must leave the main folder unchanged, and a null path must leave both.
  const std::string before = m_strAppFolder;
  EXPECT_EQ(SetTempFilePath(L"family/"), LP_OK);
  EXPECT_EQ(TempFilePath0x, "family/");
  EXPECT_EQ(m_strAppFolder, before);
  EXPECT_EQ(SetTempFilePath(nullptr), LP_CANNOT_COMPUTE);
  EXPECT_EQ(TempFilePath0x, "family/");
}

}  // namespace
}  // namespace lp
