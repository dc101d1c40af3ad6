// Profile files: the system's reader on Windows, our own of the same rules on Linux.
#include "platform/profile_file.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include "platform/text_file.h"
#endif

namespace lp::platform {

#if defined(_WIN32)

int32_t ProfileInt(const std::string& path, const char* section, const char* key,
                   int32_t fallback) {
  if (section == nullptr || key == nullptr) return fallback;
  // The system call returns an unsigned value, so the cast brings a negative setting or fallback
  // back to its signed form.
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path.c_str()));
}

uint32_t ProfileSectionNames(char* buffer, uint32_t size, const std::string& path) {
  if (buffer == nullptr || size == 0) return 0;
  return GetPrivateProfileSectionNamesA(buffer, size, path.c_str());
}

#else

namespace {

struct Entry {
  std::string key;
  std::string value;
};

struct Section {
  std::string name;
  std::vector<Entry> entries;
};

// The result is a view into the caller's characters, valid only as long as they are.
std::string_view Trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only A to Z, so matching does not depend on the locale and other bytes must be identical.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The sections of the file in file order; lines before the first section, blank lines and
// ';' comments belong to none. A line without '=' is a key with an empty value.
std::vector<Section> ReadProfile(const std::string& path) {
  std::vector<Section> sections;
  LineReader reader(path);
  std::string raw;
  while (reader.Next(raw)) {
    const std::string_view line = Trimmed(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A '[' line without ']' opens no section, so the keys after it still go to the section
      // before.
      if (close == std::string_view::npos) continue;
      sections.push_back({std::string(Trimmed(line.substr(1, close - 1))), {}});
      continue;
    }
    if (sections.empty()) continue;
    const size_t eq = line.find('=');
    // Without '=', eq is npos and substr takes the whole line as the key.
    const std::string_view key = Trimmed(line.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(eq + 1));
    // Copies are needed here: key and value point into raw, which the next read overwrites.
    sections.back().entries.push_back({std::string(key), std::string(value)});
  }
  return sections;
}

// The leading signed decimal number of text, saturated at the limits of i32; 0 without one.
int32_t SignedPrefix(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  // One above the largest i32, 2147483648, so that the magnitude of the smallest i32 can be held
  // before the sign is applied.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Clamping after each digit keeps v * 10 + 9 far within 64 bits, however many digits follow.
    if (v > kLimit) v = kLimit;
  }
  if (negative) return static_cast<int32_t>(-v);
  return v >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(v);
}

}  // namespace

int32_t ProfileInt(const std::string& path, const char* section, const char* key,
                   int32_t fallback) {
  if (section == nullptr || key == nullptr) return fallback;
  for (const Section& s : ReadProfile(path)) {
    if (!SameName(s.name, section)) continue;
    for (const Entry& e : s.entries) {
      if (!SameName(e.key, key)) continue;
      return e.value.empty() ? fallback : SignedPrefix(e.value);
    }
    // Only the first section of that name counts; a later one with the same name is not searched
    // for the key.
    return fallback;
  }
  return fallback;
}

uint32_t ProfileSectionNames(char* buffer, uint32_t size, const std::string& path) {
  if (buffer == nullptr || size == 0) return 0;
  std::string list;
  for (const Section& s : ReadProfile(path)) {
    list += s.name;
    list.push_back('\0');
  }
  // The list already holds one NUL per name, so just the closing one is added. Sections "a" and
  // "bc" make 5 bytes: size 6 fits and returns 5, while size 5 keeps "a", NUL, "b", adds two NULs
  // and returns 3.
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<uint32_t>(list.size());
  }
  // With size 1 the unsigned size - 2 below would wrap to a huge count.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

#endif

}  // namespace lp::platform
