// The buffered text writer (see text_writer.h).
#include "platform/text_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <memory>
#include <vector>

#include "platform/input_file.h"

namespace lp::platform {

struct TextBuffer {
  std::vector<char> bytes;
  bool inUse = false;
};

namespace {

constexpr size_t kFirstCapacity = 64 * 1024;

// Buffers are kept for the next file; a writer opened while another is open takes its own.
std::vector<std::unique_ptr<TextBuffer>>& Pool() {
  static std::vector<std::unique_ptr<TextBuffer>> pool;
  return pool;
}

TextBuffer* Acquire() {
  for (const std::unique_ptr<TextBuffer>& b : Pool()) {
    if (!b->inUse) {
      b->inUse = true;
      return b.get();
    }
  }
  Pool().push_back(std::make_unique<TextBuffer>());
  TextBuffer* b = Pool().back().get();
  b->inUse = true;
  return b;
}

// Scopes of DiscardTextFiles now open.
int g_discardDepth = 0;

}  // namespace

DiscardTextFiles::DiscardTextFiles() { ++g_discardDepth; }
DiscardTextFiles::~DiscardTextFiles() { --g_discardDepth; }

TextWriter::TextWriter(const std::string& path, const char* mode) {
  raw_ = mode[0] != '\0' && mode[1] == 'b';
  // Appends are kept: a later write would not give the same file.
  if (g_discardDepth > 0 && mode[0] != 'a') return;
  // Only a regular file: a FIFO or device under the name must not block the library.
  file_ = OpenRegularFile(path, mode[0] == 'a' ? 'a' : 'w');
  if (file_ == nullptr) return;
  buffer_ = Acquire();
  cur_ = buffer_->bytes.data();
  end_ = cur_ + buffer_->bytes.size();
}

TextWriter::~TextWriter() { Close(); }

// Where the writes of a writer without a file go.
std::vector<char>& Scratch() {
  static std::vector<char> scratch;
  return scratch;
}

void TextWriter::Grow(size_t n) {
  if (buffer_ == nullptr) {  // nothing of the scratch is kept: start it again
    std::vector<char>& scratch = Scratch();
    if (scratch.size() < std::max(kFirstCapacity, n)) scratch.resize(std::max(kFirstCapacity, n));
    cur_ = scratch.data();
    end_ = cur_ + scratch.size();
    return;
  }
  std::vector<char>& bytes = buffer_->bytes;
  const size_t used = static_cast<size_t>(cur_ - bytes.data());
  bytes.resize(std::max({kFirstCapacity, 2 * bytes.size(), used + n}));
  cur_ = bytes.data() + used;
  end_ = bytes.data() + bytes.size();
}

void TextWriter::Close() {
  if (file_ == nullptr) return;
  // A file left empty may have a buffer that was never given room (no data pointer).
  const char* begin = buffer_->bytes.data();
  if (cur_ != begin) std::fwrite(begin, 1, static_cast<size_t>(cur_ - begin), file_);
  std::fclose(file_);
  file_ = nullptr;
  buffer_->inUse = false;
  buffer_ = nullptr;
  cur_ = end_ = nullptr;
}

void TextWriter::Fixed(double v) {
  if (!std::isfinite(v)) {
    Printf("%f", v);
    return;
  }
  // The longest finite value: a sign, 309 integer digits, the point and six decimals.
  constexpr size_t kMaxFixedChars = 320;
  char* o = Room(kMaxFixedChars);
  const std::to_chars_result r = std::to_chars(o, o + kMaxFixedChars, v, std::chars_format::fixed, 6);
  if (r.ec == std::errc()) cur_ = r.ptr;
}

void TextWriter::Printf(const char* format, ...) {
  if (file_ == nullptr) return;
  // One formatting into a stack buffer; only a longer text is formatted again on the heap.
  char local[256];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(local, sizeof local, format, copy);
  va_end(copy);
  if (n > 0 && static_cast<size_t>(n) < sizeof local) {
    Write(std::string_view(local, static_cast<size_t>(n)));
  } else if (n > 0) {
    std::vector<char> text(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    Write(std::string_view(text.data(), static_cast<size_t>(n)));
  }
  va_end(args);
}

}  // namespace lp::platform
