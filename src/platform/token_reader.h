// The one token reader of the library's data and override files: "%d", "%x", "%lf" and "%s"
// streams read token by token, with bounded widths and without the C runtime's scanf, so both
// builds read the same values. White space before a token is skipped; a token that does not
// parse ends the stream for good (every later read fails), as a failed scanf leaves a file
// stuck at that point; the end of the file ends it as well.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace lp::platform {

class TokenReader {
 public:
  // Opens path for reading (binary) and closes it when done; a missing file reads nothing.
  explicit TokenReader(const std::string& path);
  // Reads from a stream the caller opened and closes; null reads nothing.
  explicit TokenReader(std::FILE* stream);
  ~TokenReader();
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // "%d": an optional sign and decimal digits; a value beyond i32 saturates. When separator is
  // given and follows the digits, it is taken too ("%d,"). maxWidth > 0 reads at most that
  // many characters, the sign included ("%5d"); the rest is the next token.
  bool NextDecimal(int32_t& value, char separator = '\0', int32_t maxWidth = 0);

  // "%x": an optional sign, an optional "0x" and hexadecimal digits, at most maxWidth characters
  // in all (0: no limit); a value beyond u32 saturates, a negative one wraps as "%x" stores it.
  // When separator is given and follows the token, it is taken too ("%x,").
  bool NextHex(uint32_t& value, int32_t maxWidth = 0, char separator = '\0');

  // "%lf": the longest prefix of the next word that reads as a number (ParseDouble); what
  // follows it in the word stays for the next read.
  bool NextDouble(double& value);

  // Literal characters of a format ("width=", ","), matched at the current position without
  // skipping white space. Characters that match are taken; at the first that does not, false,
  // and that character stays for the next read (the stream goes on, as a scanf mismatch).
  bool NextLiteral(std::string_view text);

  // White space of a format (" ", "\r\n"): skips any white space, none included.
  void SkipWhiteSpace() { Unget(SkipSpace()); }

  // "%s": the next white-space-delimited word, at most maxChars characters (the rest of a
  // longer word stays for the next read).
  bool NextWord(std::string& word, size_t maxChars);

  // A literal character of a format ("%d,%d"): takes the next character when it is c (no
  // white space is skipped before it) and returns true; else leaves it and returns false.
  bool TakeChar(char c);

  // Skips white space and tells whether a "%d" would find a number next (digits, after an
  // optional sign); reads nothing else, so a word that follows stays for NextWord.
  bool NextIsNumber();

 private:
  int Get();
  void Unget(int c);
  // Skips white space; returns the first other character (EOF at the end).
  int SkipSpace();
  bool Stop();

  // Longest number text "%lf" considers at once.
  static constexpr size_t kMaxNumberChars = 255;

  std::FILE* file_ = nullptr;
  uint64_t taken_ = 0;
  bool owned_ = false;
  std::string pending_;  // characters given back, the next one last
};

}  // namespace lp::platform
