// Reading the host's profile (".ini") files: integer keys and the list of section names.
// Windows uses the system's profile calls; Linux reads the file itself with the same rules.
#pragma once

#include <cstdint>
#include <string>

namespace lp::platform {

// The integer value of key in section of the profile file at path, as GetPrivateProfileIntA
// gives it: names compare without regard to case; a missing file, section or key, or an
// empty value, gives fallback; otherwise the value's leading signed decimal number (0 when
// it starts with none), saturated at the limits of i32.
int32_t ProfileInt(const std::string& path, const char* section, const char* key, int32_t fallback);

// The section names of the profile file at path, as GetPrivateProfileSectionNamesA gives
// them: each name followed by a NUL, the list ended by a second NUL. Returns the number of
// bytes written without that last NUL. When the list does not fit, its first size - 2 bytes
// are written followed by two NULs and size - 2 is returned. A missing file gives an empty
// list (a single NUL, count 0). A null buffer or a size of 0 writes nothing and gives 0.
uint32_t ProfileSectionNames(char* buffer, uint32_t size, const std::string& path);

}  // namespace lp::platform
