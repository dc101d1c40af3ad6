// The ccCoef and uv30 coefficient files: recognition, size lines, pixel lines and the shared
// reader.
#include "calibration/cc_coef_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/input_file.h"

namespace lp {

CaliFileIn::CaliFileIn(const char* path)
    : file_(path == nullptr ? nullptr : platform::OpenRegularFile(path, 'r')) {}

CaliFileIn::~CaliFileIn() {
  tokens_.reset();
  if (file_ != nullptr) std::fclose(file_);
}

platform::TokenReader& CaliFileIn::Tokens() {
  if (!tokens_) tokens_ = std::make_unique<platform::TokenReader>(file_);
  return *tokens_;
}

bool CaliFileIn::HeaderIs(const char* tag, size_t readBytes, size_t compareBytes) {
  char head[16] = {};
  if (file_ == nullptr || readBytes > sizeof head) return false;
  const size_t got = std::fread(head, 1, readBytes, file_);
  return got >= compareBytes && std::memcmp(head, tag, compareBytes) == 0;
}

// The header line is read as bytes, so it must end with CR LF for the next line to start
// where the size line is looked for.
bool CaliFileIn::HasCcCoefHeader() { return HeaderIs("[T9COEF20]", 12, 10); }

bool CaliFileIn::HasUv30Header() { return HeaderIs("[VU30]", 8, 6); }

void CaliFileIn::Rewind() {
  tokens_.reset();
  if (file_ != nullptr) std::rewind(file_);
}

bool CaliFileIn::ReadSize(const char* label, int32_t& value) {
  if (file_ == nullptr) return false;
  platform::TokenReader& in = Tokens();
  if (!in.NextLiteral(label) || !in.NextLiteral("=") || !in.NextDecimal(value)) return false;
  in.SkipWhiteSpace();
  return true;
}

int CaliFileIn::ReadRow(CcCoefKind kind, CcCoefPixelRec& rec) {
  if (file_ == nullptr) return 0;
  platform::TokenReader& in = Tokens();
  // x and y take at most five characters in a ccCoef file; the separators are commas (each
  // followed by white space in a ccCoef file, which the next number skips).
  const int32_t coordWidth = kind == CcCoefKind::kCcCoef ? 5 : 0;
  CcCoefPixelRec r{};
  int fields = 0;
  if (!in.NextDecimal(r.x, '\0', coordWidth)) return fields;
  ++fields;
  if (!in.NextLiteral(",") || !in.NextDecimal(r.y, '\0', coordWidth)) return fields;
  ++fields;
  for (double& v : r.c) {
    if (!in.NextLiteral(",") || !in.NextDouble(v)) return fields;
    ++fields;
  }
  in.SkipWhiteSpace();
  rec = r;
  return fields;
}

int32_t CaliFileIn::ReadRows(CcCoefKind kind, CcCoefPixelRec* records, int32_t max,
                             int32_t& largestX, int32_t& largestY) {
  int32_t n = 0;
  while (n < max && ReadRow(kind, records[n]) == kCcCoefFields) {
    largestX = std::max(largestX, records[n].x);
    largestY = std::max(largestY, records[n].y);
    ++n;
  }
  return n;
}

int32_t SizeFromLargest(int32_t largest) {
  return largest == std::numeric_limits<int32_t>::max() ? largest : largest + 1;
}

void WriteCoefHeader(platform::TextWriter& out, CcCoefKind kind, int32_t width, int32_t height) {
  if (kind == CcCoefKind::kUv30) {
    out.Write("[VU30]\r\n");
    return;
  }
  out.Write("[T9COEF20]\r\nwidth=");
  out.Dec(width);
  out.Write("\r\nheight=");
  out.Dec(height);
  out.Write("\r\n");
}

void WriteCoefRow(platform::TextWriter& out, CcCoefKind kind, const CcCoefPixelRec& rec) {
  const bool ccCoef = kind == CcCoefKind::kCcCoef;
  const char* const separator = ccCoef ? ", " : ",";
  out.Dec(rec.x, ccCoef ? 5 : 0);
  out.Write(separator);
  out.Dec(rec.y, ccCoef ? 5 : 0);
  for (const double v : rec.c) {
    out.Write(separator);
    out.Fixed(v);
  }
  out.Write("\r\n");
}

void ConsoleMessage(const char* text) { std::fputs(text, stdout); }

void ConsoleOpenFailed(const char* path) {
  std::printf("open file %s failed!\n", path == nullptr ? "(null)" : path);
}

int32_t ReadCcCoefFile9904(const char* path, CcCoefPixelRec* records, int32_t* width,
                           int32_t* height) {
  std::unique_ptr<CaliFileIn> in = std::make_unique<CaliFileIn>(path);
  if (!in->IsOpen()) {
    ConsoleOpenFailed(path);
    return -1;
  }
  CcCoefKind kind = CcCoefKind::kCcCoef;
  if (!in->HasCcCoefHeader()) {
    ConsoleMessage("is not ccCoef file!\r\n");
    in = std::make_unique<CaliFileIn>(path);
    if (!in->IsOpen()) {
      ConsoleOpenFailed(path);
      return -1;
    }
    if (!in->HasUv30Header()) {
      ConsoleMessage("is not uv30 file!\r\n");
      return -1;
    }
    kind = CcCoefKind::kUv30;
  } else {
    // The size lines must be there; the size itself comes from the pixel lines.
    int32_t ignored = 0;
    if (!in->ReadSize("width", ignored)) {
      ConsoleMessage("width is not found, is not ccCoef file!\r\n");
      return -1;
    }
    if (!in->ReadSize("height", ignored)) {
      ConsoleMessage("height is not found, is not ccCoef file!\r\n");
      return -1;
    }
  }
  int32_t largestX = 0;
  int32_t largestY = 0;
  const int32_t n = in->ReadRows(kind, records, kCcCoefRecords, largestX, largestY);
  const int32_t w = SizeFromLargest(largestX);
  const int32_t h = SizeFromLargest(largestY);
  // Nothing of an earlier file stays in the grid behind the lines read.
  const int64_t grid = std::min<int64_t>(int64_t{w} * h, kCcCoefRecords);
  if (n < grid) std::fill(records + n, records + grid, CcCoefPixelRec{});
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return 0;
}

}  // namespace lp
