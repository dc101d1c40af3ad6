// Whether a file named by the host is a test data file.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

// 1 when path opens and its first white-space-delimited word (at most 1023 characters) is
// exactly "testdata"; 0 for an empty path, a file that does not open or another first word.
int32_t IsTestDataFile(std::string path);

}  // namespace lp
