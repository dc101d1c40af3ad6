// The colour-correction dumps.
#include "calibration/plane_dump.h"

#include "platform/text_writer.h"

namespace lp {
namespace {

// Shared body of both AppendCodePlane overloads. The buffer must hold 3 x width x height entries
// and c must be 0..2.
template <typename Code>
void AppendCodes(const std::string& path, const Code* codes, int c, int32_t width, int32_t height) {
  platform::TextWriter out(path, "a");
  if (!out.IsOpen()) return;
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < width; ++x) {
      // Colours are interleaved: with width 4, colour 2 of the pixel at x 1, y 1 is entry (4 + 1)
      // * 3 + 2 = 17.
      out.Hex(codes[(y * width + x) * 3 + c], 0, false);
      out.Write(" ");
    }
    out.Newline();
  }
  out.Close();
}

}  // namespace

void AppendCoefficientPlane(const std::string& path, const float* values, int c, int32_t width,
                            int32_t height) {
  // Append mode keeps earlier dumps, so planes sent to one path follow each other in call order.
  platform::TextWriter out(path, "a");
  if (!out.IsOpen()) return;
  // 64-bit counters make the index product below 64-bit too.
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < width; ++x) {
      out.Fixed(static_cast<double>(values[(y * width + x) * 3 + c]));
      out.Write(" ");
    }
    out.Newline();
  }
  out.Close();
}

void AppendCodePlane(const std::string& path, const uint16_t* codes, int c, int32_t width,
                     int32_t height) {
  AppendCodes(path, codes, c, width, height);
}

void AppendCodePlane(const std::string& path, const uint8_t* codes, int c, int32_t width,
                     int32_t height) {
  AppendCodes(path, codes, c, width, height);
}

}  // namespace lp
