// Wide-to-ANSI conversion of path arguments, bounded by the conversion buffer.
#include "platform/wide_path.h"

#include <cwchar>

#if defined(_WIN32)
#include <windows.h>
#else
#include <climits>
#endif

namespace lp::platform {

bool WideToAnsi(const wchar_t* text, std::string* out) {
  if (text == nullptr || out == nullptr) return false;
#if defined(_WIN32)
  char buffer[kAnsiPathBytes];
  // 0 when the buffer is too small: the result is refused rather than cut.
  const int n = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, static_cast<int>(sizeof buffer),
                                    nullptr, nullptr);
  if (n <= 0) return false;
  *out = std::string(buffer);
  return true;
#else
  std::string result;
  std::mbstate_t state{};
  char one[MB_LEN_MAX];
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    const size_t n = std::wcrtomb(one, *p, &state);
    if (n == static_cast<size_t>(-1)) {
      state = std::mbstate_t{};
      result.push_back('?');
    } else {
      result.append(one, n);
    }
    if (result.size() > kAnsiPathBytes - 1) return false;
  }
  *out = result;
  return true;
#endif
}

}  // namespace lp::platform
