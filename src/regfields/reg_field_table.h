// Register fields of the field-map chips as their listings and override files show them: the
// per-colour triple, and the line table of each chip (label, padding, field, chain source).
#pragma once

#include <cstdint>

namespace lp {

// One register field held per word of the driver block's RGB triples: slot c is the value
// read from word c of each triple.
struct RegFieldTriple {
  uint32_t v[3];
};
static_assert(sizeof(RegFieldTriple) == 12);

// White space between a line's label and the rest of the line: either blanks that bring the
// label to a fixed width, or a run of blanks, then tabs, then blanks.
struct LinePad {
  uint8_t fillTo;  // label and blanks together this many characters; 0: the run below
  uint8_t blanks;
  uint8_t tabs;
  uint8_t tail;  // blanks after the tabs
};
constexpr LinePad FillTo(uint8_t width) { return {width, 0, 0, 0}; }
constexpr LinePad Gap(uint8_t blanks, uint8_t tabs = 0, uint8_t tail = 0) {
  return {0, blanks, tabs, tail};
}

// Where the chain parsers take a field from.
enum class FieldSource : uint8_t {
  kNone,   // listed only: no chain parser sets it
  kHead,   // characters first..last of the chain head, most significant first
  kBody,   // characters first..last of the 9953 chain body, most significant first
  kChain,  // chain accessor fields first..last, each in turn (the last one stays)
};

struct FieldSpan {
  FieldSource source;
  int16_t first;
  int16_t last;
  uint8_t width;  // bits
};
constexpr FieldSpan Head(int16_t first, int16_t last) {
  return {FieldSource::kHead, first, last, static_cast<uint8_t>(last - first + 1)};
}
constexpr FieldSpan Body(int16_t first, int16_t last) {
  return {FieldSource::kBody, first, last, static_cast<uint8_t>(last - first + 1)};
}
constexpr FieldSpan Chain(int16_t field, uint8_t width) {
  return {FieldSource::kChain, field, field, width};
}
constexpr FieldSpan Chains(int16_t first, int16_t last, uint8_t width) {
  return {FieldSource::kChain, first, last, width};
}
constexpr FieldSpan kNotDecoded{FieldSource::kNone, -1, -1, 0};

// One line of a chip's listing and override file.
struct RegFieldLine {
  const char* label;  // as written
  LinePad pad;
  uint32_t* slots;  // the field: a triple's three values, or one value
  FieldSpan span;
};

enum class RegFieldForm : uint8_t {
  kLabelled,    // " label  = r,g,b": read by label, white space free
  kPositional,  // "label  =r,g,b": read by line number, labels ignored
};

// The register field text of one chip.
struct RegFieldText {
  const char* listingName;   // written by the decoder, in the application folder
  const char* overrideName;  // read by the register builder, in the application folder
  RegFieldForm form;
  uint32_t valuesPerLine;  // 3, or 1 for the 9832
  const RegFieldLine* lines;
  uint32_t lineCount;
};

// Most lines any chip has (the 9937).
constexpr uint32_t kMaxRegFieldLines = 129;

extern const RegFieldText kRegFieldText9958;
extern const RegFieldText kRegFieldText9953;
extern const RegFieldText kRegFieldText9950;
extern const RegFieldText kRegFieldText6853;
extern const RegFieldText kRegFieldText9937;
extern const RegFieldText kRegFieldText9832;

}  // namespace lp
