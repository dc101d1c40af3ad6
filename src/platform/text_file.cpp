// Text files in the Windows text-mode form, written identically on both builds.
#include "platform/text_file.h"

#include <vector>

namespace lp::platform {

std::FILE* OpenForRead(const std::string& path) { return OpenRegularFile(path, 'r'); }

TextWriter::TextWriter(const std::string& path, const char* mode)
    : file_(OpenRegularFile(path, mode[0] == 'a' ? 'a' : 'w')) {}

TextWriter::~TextWriter() { Close(); }

void TextWriter::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void TextWriter::Write(const std::string& text) {
  if (file_ == nullptr) return;
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 1);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  std::fwrite(out.data(), 1, out.size(), file_);
}

void TextWriter::Printf(const char* format, ...) {
  if (file_ == nullptr) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n > 0) {
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    Write(std::string(buf.data(), static_cast<size_t>(n)));
  }
  va_end(args);
}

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
