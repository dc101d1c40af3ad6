// The coefficient files of the 9904 tools: the ccCoef ("[T9COEF20]") and uv30 ("[VU30]") text
// formats, how a file's kind is recognised, their rows and size lines, and the reader that the
// file tools and the port tool share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/text_writer.h"
#include "platform/token_reader.h"

namespace lp {

// One pixel of a coefficient file: its position and its 3 x 3 matrix, row-major (red row
// c[0..2], green c[3..5], blue c[6..8]; the diagonal c[0], c[4], c[8]).
struct CcCoefPixelRec {
  int32_t x;
  int32_t y;
  double c[9];
};
static_assert(sizeof(CcCoefPixelRec) == 80);

// Pixel lines a reader takes into a record table, and lines the element-wise tools stream.
constexpr int32_t kCcCoefRecords = 65536;
constexpr int32_t kCcCoefStreamLines = 8847360;
// Fields of a whole pixel line: x, y and the nine coefficients.
constexpr int kCcCoefFields = 11;

enum class CcCoefKind { kCcCoef, kUv30 };

// A calibration text file (coefficient or port layout file) opened for reading ("rb"), its
// header read as bytes and the rest as tokens; closed when it goes. A null path opens nothing.
class CaliFileIn {
 public:
  explicit CaliFileIn(const char* path);
  ~CaliFileIn();
  CaliFileIn(const CaliFileIn&) = delete;
  CaliFileIn& operator=(const CaliFileIn&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Reads the 12 header bytes and compares the first 10 with "[T9COEF20]".
  bool HasCcCoefHeader();
  // Reads the 8 header bytes and compares the first 6 with "[VU30]".
  bool HasUv30Header();
  // Reads readBytes header bytes and compares the first compareBytes with tag.
  bool HeaderIs(const char* tag, size_t readBytes, size_t compareBytes);
  // Back to the first byte.
  void Rewind();
  // "<label>=%d\r\n" ("width=%d\r\n", ...); false when it gives no value.
  bool ReadSize(const char* label, int32_t& value);
  // One pixel line in the format of kind; the number of fields read (kCcCoefFields for a whole
  // line). rec is written only for a whole line.
  int ReadRow(CcCoefKind kind, CcCoefPixelRec& rec);
  // Up to max whole lines into records 0, 1, ...; the count read. largestX and largestY (which
  // the caller starts) rise to the largest coordinates seen.
  int32_t ReadRows(CcCoefKind kind, CcCoefPixelRec* records, int32_t max, int32_t& largestX,
                   int32_t& largestY);

  // The tokens after the header.
  platform::TokenReader& Tokens();

 private:
  std::FILE* file_ = nullptr;
  std::unique_ptr<platform::TokenReader> tokens_;
};

// The size a largest coordinate gives (largest + 1), held within i32.
int32_t SizeFromLargest(int32_t largest);

// The header of a file of kind: "[T9COEF20]\r\n", "width=%d\r\n", "height=%d\r\n", or
// "[VU30]\r\n". The writer is opened in a binary mode ("wb"): the line ends are the format's.
void WriteCoefHeader(platform::TextWriter& out, CcCoefKind kind, int32_t width, int32_t height);
// One pixel line: "%5d, %5d, %lf, ..., %lf\r\n" (ccCoef) or "%d,%d,%lf,...,%lf\r\n" (uv30).
void WriteCoefRow(platform::TextWriter& out, CcCoefKind kind, const CcCoefPixelRec& rec);

// The tools' messages on the host's standard output.
void ConsoleMessage(const char* text);
// "open file %s failed!\n".
void ConsoleOpenFailed(const char* path);

// Reads a ccCoef or uv30 file into records (kCcCoefRecords of them): 0, or -1 when the file
// cannot be opened, has neither header or lacks a size line. Records of the width x height
// grid that the file does not supply are zero. width and height (when given) take the largest
// coordinates + 1.
int32_t ReadCcCoefFile9904(const char* path, CcCoefPixelRec* records, int32_t* width,
                           int32_t* height);

}  // namespace lp
