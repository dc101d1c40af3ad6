// Text files as the library reads them on both builds (the writer is in text_writer.h):
// files are opened in binary mode, and only regular files (platform/input_file.h); the line
// reader accepts LF and CR LF and takes lines of at most 255 characters.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input_file.h"
#include "platform/text_writer.h"

namespace lp::platform {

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
