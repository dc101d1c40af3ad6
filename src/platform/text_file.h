// Text files as the library writes and reads them on both builds: files are opened in
// binary mode, and only regular files (platform/input_file.h); the writer turns every LF it
// is given into CR LF (as the Windows runtime's text mode does, so "\r\n" becomes CR CR LF)
// and changes nothing else; the line reader accepts LF and CR LF and takes lines of at most
// 255 characters.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input_file.h"

namespace lp::platform {

// A text file written in the Windows text-mode form. Open failures are silent: every write
// to a file that did not open does nothing.
class TextWriter {
 public:
  // mode "w" (create or truncate) or "a" (append).
  explicit TextWriter(const std::string& path, const char* mode = "w");
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Writes the text, each LF as CR LF.
  void Write(const std::string& text);
  // printf-style formatted write (doubles print identically on both builds).
  void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

// Reads a text file line by line. Lines longer than kMaxLine characters are cut there and
// the rest of the line is skipped; the line end (LF, CR LF) is not part of the line.
class LineReader {
 public:
  static constexpr size_t kMaxLine = 255;
  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  // The next line; false at end of file (or when the file did not open).
  bool Next(std::string& line);

 private:
  InputFile file_;
};

// Opens a regular file for reading in binary mode (null when it cannot be opened). Its reads
// are not capped: readers take their bytes through InputFile or LineReader.
std::FILE* OpenForRead(const std::string& path);

}  // namespace lp::platform
