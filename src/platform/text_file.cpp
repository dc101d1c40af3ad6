// Text files read in binary mode, line by line, only regular files.
#include "platform/text_file.h"

namespace lp::platform {

std::FILE* OpenForRead(const std::string& path) { return OpenRegularFile(path, 'r'); }

LineReader::LineReader(const std::string& path) : file_(path) {}

LineReader::~LineReader() = default;

bool LineReader::Next(std::string& line) {
  line.clear();
  int c = file_.Get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    c = file_.Get();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace lp::platform
