// Conversion of the host's wide-character path arguments to the narrow (ANSI) form the file
// functions take.
#pragma once

#include <cstddef>
#include <string>

namespace lp::platform {

// Bytes of the conversion buffer, its terminating NUL included.
constexpr size_t kAnsiPathBytes = 1024;

// Converts text (NUL-terminated) into *out: Windows with the ANSI code page, Linux with the
// current locale's multibyte encoding (a character it cannot encode becomes '?'). False, with
// *out unchanged, for a null text or a result that needs more than kAnsiPathBytes - 1 bytes.
bool WideToAnsi(const wchar_t* text, std::string* out);

}  // namespace lp::platform
