// Regular files only, opened without waiting, and reads with a byte cap.
#include "platform/input_file.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lp::platform {
namespace {

const char* StdioMode(char mode) {
  switch (mode) {
    case 'w': return "wb";
    case 'a': return "ab";
    case '+': return "r+b";
    default: return "rb";
  }
}

}  // namespace

#if defined(_WIN32)

// Windows has no FIFOs in the file system; device names (CON, NUL, COM1, pipes) open as
// handles of another type and are closed again before a byte moves. A name to be written
// that is a symbolic link or junction (a reparse point) is not opened: its target stays.
std::FILE* OpenRegularFile(const std::string& path, char mode) {
  if (mode != 'r') {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool link =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (link) return nullptr;
  }
  std::FILE* f = std::fopen(path.c_str(), StdioMode(mode));
  if (f == nullptr) return nullptr;
  const intptr_t handle = _get_osfhandle(_fileno(f));
  if (handle == -1 || GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_DISK) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

#else

// O_NONBLOCK makes the open of a FIFO return at once; the type is tested before any read,
// write or truncation. A name to be written that is a symbolic link fails to open
// (O_NOFOLLOW), so the link's target, or a dangling link's, is never written or created.
std::FILE* OpenRegularFile(const std::string& path, char mode) {
  int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (mode == 'w') flags |= O_WRONLY | O_CREAT | O_NOFOLLOW;
  else if (mode == 'a') flags |= O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW;
  else if (mode == '+') flags |= O_RDWR | O_NOFOLLOW;
  else flags |= O_RDONLY;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (usable && mode == 'w') usable = ::ftruncate(fd, 0) == 0;
  const int fdFlags = usable ? ::fcntl(fd, F_GETFL) : -1;
  usable = usable && fdFlags != -1 && ::fcntl(fd, F_SETFL, fdFlags & ~O_NONBLOCK) == 0;
  std::FILE* f = usable ? ::fdopen(fd, StdioMode(mode)) : nullptr;
  if (f == nullptr) ::close(fd);
  return f;
}

#endif

InputFile::InputFile(const std::string& path) : file_(OpenRegularFile(path, 'r')) {}

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

int InputFile::Get() {
  if (file_ == nullptr || taken_ >= kMaxInputBytes) return EOF;
  const int c = std::fgetc(file_);
  if (c != EOF) ++taken_;
  return c;
}

void InputFile::Unget(int c) {
  if (file_ == nullptr || c == EOF) return;
  if (std::ungetc(c, file_) != EOF) --taken_;
}

}  // namespace lp::platform
