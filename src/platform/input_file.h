// Opening the files the library reads and writes. Only regular files are opened, without
// waiting: a FIFO, a device or a folder under a file name, or a symbolic link under the name
// of a file to be written, counts as a file that cannot be opened, so a hostile application
// folder cannot block the library or redirect its writes. Reads are capped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace lp::platform {

// No file the library reads is near this size; a larger one is read up to here.
constexpr uint64_t kMaxInputBytes = uint64_t{8} << 20;

// Opens path in binary mode: 'r' reads, 'w' creates or truncates, 'a' appends (the first
// character of mode); '+' opens an existing file to read and write ("r+"). Null, and nothing
// truncated, when path is no regular file, or when it is to be written and names a symbolic
// link (the link is not followed).
std::FILE* OpenRegularFile(const std::string& path, char mode);

// A file read byte by byte, at most kMaxInputBytes of it.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // The next byte, or EOF at the end of the file, past the cap, or when it did not open.
  int Get();
  // Puts back the byte the last Get returned (one byte at most; EOF puts back nothing).
  void Unget(int c);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  uint64_t taken_ = 0;
};

}  // namespace lp::platform
