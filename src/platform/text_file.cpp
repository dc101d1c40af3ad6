// Text files read in binary mode, line by line.
#include "platform/text_file.h"

namespace lp::platform {

std::FILE* OpenForRead(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

LineReader::LineReader(const std::string& path) : file_(OpenForRead(path)) {}

LineReader::~LineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (file_ == nullptr) return false;
  int c = std::fgetc(file_);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
    c = std::fgetc(file_);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace lp::platform
