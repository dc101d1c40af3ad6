// Writing and reading the register field text: the listing lines, the labelled reader that
// matches each line's pattern token by token, and the positional reader that takes the
// values after the "=" of each line.
#include "regfields/reg_field_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/state.h"
#include "platform/input_file.h"
#include "platform/text_file.h"
#include "regfields/reg_fields_9937.h"

namespace lp {
namespace {

// What stands before the label and between its padding and the values.
struct FormLayout {
  const char* lead;
  const char* equals;
};
constexpr FormLayout LayoutOf(RegFieldForm form) {
  return form == RegFieldForm::kLabelled ? FormLayout{" ", " = "} : FormLayout{"", "="};
}

uint32_t SlotCount(const RegFieldText& text) { return std::min<uint32_t>(text.valuesPerLine, 3); }
uint32_t LineCount(const RegFieldText& text) { return std::min(text.lineCount, kMaxRegFieldLines); }

void WritePad(platform::TextWriter& out, const char* label, LinePad pad) {
  if (pad.fillTo != 0) {
    const size_t length = std::strlen(label);
    if (length < pad.fillTo) out.PadRight("", pad.fillTo - length);
    return;
  }
  out.PadRight("", pad.blanks);
  for (uint32_t k = 0; k < pad.tabs; ++k) out.Write("\t");
  out.PadRight("", pad.tail);
}

void WriteListingLine(platform::TextWriter& out, const RegFieldText& text,
                      const RegFieldLine& row) {
  const FormLayout layout = LayoutOf(text.form);
  out.Write(layout.lead);
  out.Write(row.label);
  WritePad(out, row.label, row.pad);
  out.Write(layout.equals);
  for (uint32_t c = 0; c < SlotCount(text); ++c) {
    if (c > 0) out.Write(",");
    out.Hex(row.slots[c], 0, false);
  }
  out.Write("\n");
}

// Characters of an open file, with one character of look-ahead (EOF at the end).
class FileChars {
 public:
  explicit FileChars(platform::InputFile& file) : file_(file), next_(file.Get()) {}
  int Peek() const { return next_; }
  void Take() {
    if (next_ != EOF) next_ = file_.Get();
  }

 private:
  platform::InputFile& file_;
  int next_;
};

// Characters of a piece of one line.
class TextChars {
 public:
  explicit TextChars(std::string_view text) : text_(text) {}
  int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : EOF; }
  void Take() {
    if (pos_ < text_.size()) ++pos_;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool IsSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <class Chars>
void SkipSpace(Chars& in) {
  while (IsSpace(in.Peek())) in.Take();
}

// Takes the character c; a different one stays unread.
template <class Chars>
bool Expect(Chars& in, char c) {
  if (in.Peek() != static_cast<unsigned char>(c)) return false;
  in.Take();
  return true;
}

// A hexadecimal number as "%x" reads one: leading white space, an optional "0x" after a
// leading 0, then the digits. A value beyond 32 bits saturates at 0xffffffff. False, with
// out unchanged, when no digit stands there.
template <class Chars>
bool ReadHex(Chars& in, uint32_t& out) {
  SkipSpace(in);
  if (HexDigit(in.Peek()) < 0) return false;
  if (in.Peek() == '0') {
    in.Take();
    if (in.Peek() == 'x' || in.Peek() == 'X') in.Take();
  }
  uint32_t value = 0;
  for (int d = HexDigit(in.Peek()); d >= 0; d = HexDigit(in.Peek())) {
    const uint32_t digit = static_cast<uint32_t>(d);
    value = value > (UINT32_MAX - digit) / 16 ? UINT32_MAX : value * 16 + digit;
    in.Take();
  }
  out = value;
  return true;
}

// Up to `count` numbers separated by "," (as "%x,%x,%x"); each one read is marked in the
// mask. False at the first one that fails.
template <class Chars>
bool ReadValues(Chars& in, uint32_t count, RegFieldLineRead& read) {
  for (uint32_t c = 0; c < count; ++c) {
    if (c > 0 && !Expect(in, ',')) return false;
    if (!ReadHex(in, read.value[c])) return false;
    read.mask = static_cast<uint8_t>(read.mask | (1u << c));
  }
  return true;
}

// One line's pattern " label = %x,%x,%x\n", each blank matching any white space or none.
bool MatchLabelledLine(FileChars& in, const RegFieldLine& row, uint32_t count,
                       RegFieldLineRead& read) {
  SkipSpace(in);
  for (const char* p = row.label; *p != '\0'; ++p) {
    if (!Expect(in, *p)) return false;
  }
  SkipSpace(in);
  if (!Expect(in, '=')) return false;
  if (!ReadValues(in, count, read)) return false;
  SkipSpace(in);
  return true;
}

// Every line's pattern is tried once, in table order, from where the previous one stopped:
// the characters a failed pattern matched stay consumed, so a missing line is passed over
// when the text there starts with the next label, and a garbled one leaves nothing that
// later patterns match.
void ReadLabelled(platform::InputFile& file, const RegFieldText& text, RegFieldRead& read) {
  FileChars in(file);
  for (uint32_t i = 0; i < LineCount(text); ++i) {
    MatchLabelledLine(in, text.lines[i], SlotCount(text), read[i]);
  }
}

// The text between the first "=" of a line and the next "=" (or the line end); false when
// the line has no "=".
bool ValueText(const std::string& line, std::string_view& values) {
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  const size_t end = line.find('=', equals + 1);
  values = std::string_view(line).substr(
      equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
  return true;
}

void ReadPositional(platform::LineReader& reader, const RegFieldText& text, RegFieldRead& read) {
  std::string line;
  for (uint32_t i = 0; i < LineCount(text) && reader.Next(line); ++i) {
    std::string_view values;
    if (!ValueText(line, values)) continue;
    TextChars in(values);
    if (SlotCount(text) == 1) {
      // One number; a text without digits gives 0.
      read[i].value[0] = 0;
      ReadHex(in, read[i].value[0]);
      read[i].mask = 1;
    } else {
      ReadValues(in, SlotCount(text), read[i]);
    }
  }
}

}  // namespace

void ResetRegFieldValues() {
  for (const RegFieldText* text : {&kRegFieldText9958, &kRegFieldText9953, &kRegFieldText9950,
                                   &kRegFieldText6853, &kRegFieldText9937, &kRegFieldText9832}) {
    for (uint32_t i = 0; i < text->lineCount; ++i) {
      std::fill(text->lines[i].slots, text->lines[i].slots + SlotCount(*text), 0u);
    }
  }
  REG36_B89 = {};
}

void WriteRegFieldListing(const RegFieldText& text) {
  platform::TextWriter out(m_strAppFolder + text.listingName, "w");
  if (!out.IsOpen()) return;
  for (uint32_t i = 0; i < text.lineCount; ++i) WriteListingLine(out, text, text.lines[i]);
}

bool ReadRegFieldFile(const RegFieldText& text, const std::string& path, RegFieldRead& read) {
  if (text.form == RegFieldForm::kLabelled) {
    platform::InputFile file(path);
    if (!file.IsOpen()) return false;
    ReadLabelled(file, text, read);
    return true;
  }
  platform::LineReader reader(path);
  if (!reader.IsOpen()) return false;
  ReadPositional(reader, text, read);
  return true;
}

void ApplyRegFieldLine(const RegFieldText& text, uint32_t line, const RegFieldLineRead& read) {
  if (line >= text.lineCount) return;
  for (uint32_t c = 0; c < SlotCount(text); ++c) {
    if ((read.mask >> c) & 1u) text.lines[line].slots[c] = read.value[c];
  }
}

bool ReadRegFieldOverride(const RegFieldText& text) {
  RegFieldRead read{};
  if (!ReadRegFieldFile(text, m_strAppFolder + text.overrideName, read)) return false;
  for (uint32_t i = 0; i < LineCount(text); ++i) ApplyRegFieldLine(text, i, read[i]);
  return true;
}

}  // namespace lp
