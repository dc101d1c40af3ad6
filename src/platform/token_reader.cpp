// The token reader of the data and override files (see token_reader.h).
#include "platform/token_reader.h"

#include <algorithm>
#include <limits>

#include "platform/input_file.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

namespace lp::platform {
namespace {

// Covers tab, LF, VT, FF and CR besides the blank. EOF is negative and fails the test, so the
// skipping loops end at the end of the input.
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(int c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // The base check turns 'a' (10) away in a decimal read. EOF gives -1 too, so the digit loops
  // need no end test of their own.
  return d < base ? d : -1;
}

}  // namespace

TokenReader::TokenReader(const std::string& path) : file_(OpenForRead(path)), owned_(true) {}

TokenReader::TokenReader(std::FILE* stream) : file_(stream), owned_(false) {}

TokenReader::~TokenReader() { Stop(); }

// Returns false so that a failing reader can end with "return Stop()". A stream the caller owns is
// only forgotten, not closed. With file_ null a second call, as from the destructor, closes
// nothing.
bool TokenReader::Stop() {
  if (file_ != nullptr && owned_) std::fclose(file_);
  file_ = nullptr;
  pending_.clear();
  return false;
}

int TokenReader::Get() {
  if (!pending_.empty()) {
    // Without the cast, a byte 0xFF could come back as -1 and be taken for EOF.
    const int c = static_cast<unsigned char>(pending_.back());
    pending_.pop_back();
    return c;
  }
  // At most kMaxInputBytes of any file, as every reader of the library.
  if (file_ == nullptr || taken_ >= kMaxInputBytes) return EOF;
  const int c = std::fgetc(file_);
  // Only bytes fetched from the file count towards the limit; characters given back are not
  // counted again.
  if (c != EOF) ++taken_;
  return c;
}

void TokenReader::Unget(int c) {
  if (c != EOF) pending_.push_back(static_cast<char>(c));
}

int TokenReader::SkipSpace() {
  if (file_ == nullptr) return EOF;
  int c = Get();
  while (IsSpace(c)) c = Get();
  return c;
}

bool TokenReader::NextDecimal(int32_t& value, char separator, int32_t maxWidth) {
  const int64_t width = maxWidth > 0 ? maxWidth : std::numeric_limits<int64_t>::max();
  int64_t used = 0;
  int c = SkipSpace();
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    c = Get();
    ++used;
  }
  // A sign that uses up the whole width fails here, as does one without a digit after it; value
  // stays unchanged.
  if (used >= width || DigitValue(c, 10) < 0) return Stop();
  // The negative limit is one larger, 2147483648, so that -2147483648 is reached exactly.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  int64_t v = 0;
  for (int d = DigitValue(c, 10); d >= 0 && used < width; d = DigitValue(c, 10)) {
    // Clamping at each step keeps v * 10 + d far inside 64 bits, while the digits beyond the limit
    // are still consumed.
    v = std::min<int64_t>(v * 10 + d, limit);
    c = Get();
    ++used;
  }
  if (separator == '\0' || c != separator) Unget(c);
  value = static_cast<int32_t>(negative ? -v : v);
  return true;
}

bool TokenReader::NextHex(uint32_t& value, int32_t maxWidth, char separator) {
  const int64_t width = maxWidth > 0 ? maxWidth : std::numeric_limits<int64_t>::max();
  int64_t used = 0;
  int c = SkipSpace();
  bool negative = false;
  if (used < width && (c == '-' || c == '+')) {
    negative = c == '-';
    c = Get();
    ++used;
  }
  bool digits = false;
  if (used < width && c == '0') {
    // The zero is already a digit, so "0x" followed by no hex digit reads as 0, with the x taken.
    digits = true;
    c = Get();
    ++used;
    if (used < width && (c == 'x' || c == 'X')) {
      c = Get();
      ++used;
    }
  }
  constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
  uint64_t v = 0;
  while (used < width && DigitValue(c, 16) >= 0) {
    digits = true;
    v = std::min<uint64_t>(v * 16 + static_cast<uint64_t>(DigitValue(c, 16)), kLimit);
    c = Get();
    ++used;
  }
  if (!digits) return Stop();
  if (separator == '\0' || c != separator) Unget(c);
  const uint32_t magnitude = static_cast<uint32_t>(v);
  // Unsigned subtraction wraps: "-1" gives 0xFFFFFFFF.
  value = negative ? 0u - magnitude : magnitude;
  return true;
}

bool TokenReader::NextDouble(double& value) {
  int c = SkipSpace();
  std::string word;
  while (c != EOF && !IsSpace(c) && word.size() < kMaxNumberChars) {
    word.push_back(static_cast<char>(c));
    c = Get();
  }
  // Must precede the give-back below: pending_ is a stack, and this character follows the word.
  Unget(c);
  const char* end = nullptr;
  double v = 0.0;
  if (word.empty() || !ParseDouble(word.c_str(), &v, &end)) return Stop();
  // The rest of the word is read next.
  const size_t used = static_cast<size_t>(end - word.c_str());
  // Pushed from the end: if the number in "1.5ab" stops after "1.5", b goes in before a, and a is
  // read first.
  for (size_t i = word.size(); i > used; --i) pending_.push_back(word[i - 1]);
  value = v;
  return true;
}

bool TokenReader::NextLiteral(std::string_view text) {
  if (file_ == nullptr) return false;
  for (const char expected : text) {
    const int c = Get();
    if (c != static_cast<unsigned char>(expected)) {
      // Earlier matches stay taken: "width=" against "wide" consumes "wid" and leaves the e.
      Unget(c);
      return false;
    }
  }
  return true;
}

bool TokenReader::NextWord(std::string& word, size_t maxChars) {
  int c = SkipSpace();
  if (c == EOF || maxChars == 0) return Stop();
  std::string w;
  while (c != EOF && !IsSpace(c) && w.size() < maxChars) {
    w.push_back(static_cast<char>(c));
    c = Get();
  }
  Unget(c);
  word = w;
  return true;
}

bool TokenReader::TakeChar(char c) {
  const int next = Get();
  if (next == static_cast<unsigned char>(c)) return true;
  Unget(next);
  return false;
}

bool TokenReader::NextIsNumber() {
  const int c = SkipSpace();
  int digit = c;
  if (c == '-' || c == '+') digit = Get();
  const bool number = DigitValue(digit, 10) >= 0;
  if (digit != c) Unget(digit);
  Unget(c);
  return number;
}

}  // namespace lp::platform
