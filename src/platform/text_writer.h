// The one output path of every text file the library writes. The whole file is built in a
// buffer (taken from a pool and kept between files, so a warm writer allocates nothing),
// with the line ends of the Windows text mode: every LF given becomes CR LF ("\r\n" thus
// gives CR CR LF, as on Windows). Close writes the buffer with one call. Open failures and
// write failures are silent. The field writers are inline: the dumps hold thousands of
// short lines and are rewritten on every generation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text_format.h"

namespace lp::platform {

struct TextBuffer;

// While one of these exists, a TextWriter opens no file for writing (IsOpen is false; appends
// still open), so a dump that is written again later from the same state costs nothing now:
// the blanking-time solver's trial passes, whose files the final pass writes once.
class DiscardTextFiles {
 public:
  DiscardTextFiles();
  ~DiscardTextFiles();
  DiscardTextFiles(const DiscardTextFiles&) = delete;
  DiscardTextFiles& operator=(const DiscardTextFiles&) = delete;
};

class TextWriter {
 public:
  // mode "w" (create or truncate) or "a" (append); the file is opened in binary mode.
  // "wb" or "ab" write every byte as given (no LF to CR LF), as a binary-mode file does.
  explicit TextWriter(const std::string& path, const char* mode = "w");
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Whether the writer keeps every byte as given (the binary modes "wb", "ab").
  bool IsBinary() const { return raw_; }

  // The text, each LF as CR LF (in the binary modes as given).
  void Write(std::string_view text) {
    if (raw_ && text.size() >= kDirectWriteBytes) {
      WriteDirect(text);
      return;
    }
    char* o = Room(2 * text.size());
    if (raw_) {
      if (!text.empty()) std::memcpy(o, text.data(), text.size());
      o += text.size();
    } else {
      for (const char c : text) {
        if (c == '\n') *o++ = '\r';
        *o++ = c;
      }
    }
    cur_ = o;
  }
  // The text, then blanks up to width characters ("%-<width>s"); the text holds no LF.
  void PadRight(std::string_view text, size_t width) {
    char* o = Room(text.size() + width);
    for (const char c : text) *o++ = c;
    for (size_t i = text.size(); i < width; ++i) *o++ = ' ';
    cur_ = o;
  }
  // "%0<width>X" (upper) or "%0<width>x"; width 0: "%X" / "%x".
  void Hex(uint32_t v, int width = 0, bool upper = true) {
    cur_ += FormatHex(Room(kMaxFieldChars), v, width, upper);
  }
  // One line per word: head, the word's bits under mask as Hex(width, upper), tail (each
  // LF of head and tail as CR LF, in the binary modes as given). The word lists of the dumps:
  // room is taken per block of lines and the lines are formatted without a test between
  // fields.
  template <class Word, size_t H, size_t T>
  void HexLines(const Word* words, size_t count, uint32_t mask, int width, bool upper,
                const char (&head)[H], const char (&tail)[T]) {
    static_assert(H <= kMaxAffix + 1 && T <= kMaxAffix + 1, "a short head and tail");
    Affix h(head, H - 1, raw_);
    Affix t(tail, T - 1, raw_);
    constexpr size_t kBlock = 256;
    constexpr size_t kLineRoom = 2 * sizeof(Affix::text) + kMaxFieldChars;
    for (size_t first = 0; first < count; first += kBlock) {
      const size_t last = std::min(count, first + kBlock);
      char* o = Room((last - first) * kLineRoom);
      for (size_t i = first; i < last; ++i) {
        // Whole affix buffers are copied (a fixed-size copy); only their text is kept.
        std::memcpy(o, h.text, sizeof h.text);
        o += h.size;
        o += FormatHex(o, static_cast<uint32_t>(words[i]) & mask, width, upper);
        std::memcpy(o, t.text, sizeof t.text);
        o += t.size;
      }
      cur_ = o;
    }
  }
  // "%<width>d" (fill ' ') or "%0<width>d" (fill '0'); width 0: "%d".
  void Dec(int64_t v, int width = 0, char fill = ' ') {
    cur_ += FormatDec(Room(kMaxFieldChars), v, width, fill);
  }
  // "%f" ("%lf"): fixed notation with six decimals, rounded from the exact value as the C
  // library prints it, so both builds write the same text; NaN and infinities as printf does.
  void Fixed(double v);
  // One CR LF.
  void Newline() { Write("\n"); }
  // For a formatter that fills a whole line or block at once (the Put* helpers): Reserve
  // gives room for at most n characters, which reach the file as written (the formatter
  // writes its own CR LF), and Commit marks where the written characters end.
  char* Reserve(size_t n) { return Room(n); }
  void Commit(char* end) { cur_ = end; }
  // printf-style text (doubles print identically on both builds), formatted once into a
  // stack buffer; for the fields no field writer above serves.
  void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // Writes the file with one call and closes it; later writes do nothing.
  void Close();

 private:
  // Room for n more characters. A writer whose file is not open writes into a scratch
  // area that is never kept, so the field writers need no test of their own.
  char* Room(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) Grow(n);
    return cur_;
  }
  void Grow(size_t n);
  // A long text of a binary-mode writer goes to the file as it stands, after what the buffer
  // holds, instead of through the buffer.
  static constexpr size_t kDirectWriteBytes = 64 * 1024;
  void WriteDirect(std::string_view text);

  // A head or tail of HexLines with its LFs made CR LF (or left as given).
  static constexpr size_t kMaxAffix = 8;
  struct Affix {
    Affix(const char* s, size_t n, bool raw) {
      for (size_t i = 0; i < n; ++i) {
        if (s[i] == '\n' && !raw) text[size++] = '\r';
        text[size++] = s[i];
      }
    }
    char text[2 * kMaxAffix] = {};
    size_t size = 0;
  };

  std::FILE* file_ = nullptr;
  TextBuffer* buffer_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  bool raw_ = false;  // binary mode: bytes as given
};

}  // namespace lp::platform
