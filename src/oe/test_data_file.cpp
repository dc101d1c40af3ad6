// Recognises a test data file by its first word.
#include "oe/test_data_file.h"

#include "platform/token_reader.h"

namespace lp {

int32_t IsTestDataFile(std::string path) {
  constexpr size_t kMaxWord = 1023;
  if (path.empty()) return 0;
  platform::TokenReader in(path);
  std::string word;
  if (!in.NextWord(word, kMaxWord)) return 0;
  return word == "testdata" ? 1 : 0;
}

}  // namespace lp
