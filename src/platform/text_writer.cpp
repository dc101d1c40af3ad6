// The buffered text writer (see text_writer.h).
#include "platform/text_writer.h"

#include <algorithm>
#include <bit>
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

// Below this magnitude "%f" is formatted from v x 10^6 in integers (the dumps' grey levels and
// weights); the rest, rare, through the library.
constexpr double kFixedIntegerLimit = 1e12;

// v (finite, |v| < 1e12) with six decimals as the C library prints "%f": the exact value of
// v x 10^6 rounded to the nearest integer, a tie to the even one, then its integer part and
// six decimals; the sign of a negative value is kept when it rounds to zero. Returns the
// characters written.
size_t FormatFixed6(char* out, double v) {
  __extension__ typedef unsigned __int128 Wide;
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  const uint32_t biased = static_cast<uint32_t>((bits >> 52) & 0x7FFu);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1u);
  int32_t exponent = -1074;  // v = mantissa x 2^exponent
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = static_cast<int32_t>(biased) - 1075;
  }
  const Wide scaled = static_cast<Wide>(mantissa) * 1000000u;  // below 2^73
  uint64_t units = 0;                                          // v x 10^6, rounded
  if (exponent >= 0) {
    units = static_cast<uint64_t>(scaled << exponent);  // below 10^18 for |v| < 10^12
  } else if (exponent > -128) {
    const int32_t shift = -exponent;
    const Wide whole = scaled >> shift;
    const Wide rest = scaled - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    units = static_cast<uint64_t>(whole);
    if (rest > half || (rest == half && (units & 1u) != 0)) ++units;
  }  // else below 2^-54: rounds to zero
  char* o = out;
  if ((bits >> 63) != 0) *o++ = '-';
  o += FormatDec(o, static_cast<int64_t>(units / 1000000u), 0, ' ');
  *o++ = '.';
  o += FormatDec(o, static_cast<int64_t>(units % 1000000u), 6, '0');
  return static_cast<size_t>(o - out);
}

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

void TextWriter::WriteDirect(std::string_view text) {
  if (file_ == nullptr) return;  // nothing a writer without a file writes is kept
  char* begin = buffer_->bytes.data();
  if (cur_ != begin) std::fwrite(begin, 1, static_cast<size_t>(cur_ - begin), file_);
  cur_ = begin;
  std::fwrite(text.data(), 1, text.size(), file_);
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
  if (std::fabs(v) < kFixedIntegerLimit) {
    cur_ = o + FormatFixed6(o, v);
    return;
  }
  const std::to_chars_result r =
      std::to_chars(o, o + kMaxFixedChars, v, std::chars_format::fixed, 6);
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
