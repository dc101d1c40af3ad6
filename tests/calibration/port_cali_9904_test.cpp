// The 9904 port calibration files and stream files: the template and layout readers, the
// quantiser and packer, the port files written from a coefficient file, and the stream files.
#include "calibration/port_cali_9904.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/sandbox.h"

namespace lp {
namespace {

class PortCaliTest : public test::SandboxTest {
 protected:
  std::string Put(const std::string& name, const std::string& content) {
    sandbox_.WriteFile(name, content);
    return Path(name);
  }
  std::string Path(const std::string& name) const { return sandbox_.File(name).string(); }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(sandbox_.File(name));
  }
  // The words of a "%04x," file; every line must have that form.
  std::vector<uint32_t> Words(const std::string& name) const {
    std::vector<uint32_t> words;
    std::istringstream in(sandbox_.ReadFile(name));
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_EQ(line.size(), 6u) << name << ": " << line;
      EXPECT_EQ(line.substr(4), ",\r") << name;
      words.push_back(static_cast<uint32_t>(std::stoul(line.substr(0, 4), nullptr, 16)));
    }
    return words;
  }
  // The bits of a stream file, the bit 0 of each word first.
  std::vector<uint32_t> Bits(const std::string& name) const {
    std::vector<uint32_t> bits;
    for (const uint32_t w : Words(name)) {
      for (int b = 0; b < 16; ++b) bits.push_back((w >> b) & 1u);
    }
    return bits;
  }
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

std::string Layout(int32_t w, int32_t h, const std::vector<std::string>& origins) {
  std::vector<std::string> lines = {"[PORTLAYOUT]", "blkwidth=" + std::to_string(w),
                                    "blkheight=" + std::to_string(h),
                                    "portnum=" + std::to_string(origins.size())};
  lines.insert(lines.end(), origins.begin(), origins.end());
  return Lines(lines);
}

TEST_F(PortCaliTest, HexWordFileGivesZerosForWhatItLacks) {
  const std::string path = Put("t.txt", Lines({"1a,", "FFFF,", "7"}));
  std::vector<uint32_t> words(5, 99);
  ASSERT_EQ(ReadHexWordFile(path.c_str(), words.data(), 5), 0);
  EXPECT_EQ(words, (std::vector<uint32_t>{0x1A, 0xFFFF, 7, 0, 0}));
  ASSERT_EQ(ReadHexWordFile(nullptr, words.data(), 2), 0);
  EXPECT_EQ(words, (std::vector<uint32_t>{0, 0, 7, 0, 0}));
  const struct {
    const char* what;
    const char* path;
    int32_t n;
  } refused[] = {
      {"missing file", "none.txt", 3},  {"n 0", "t.txt", 0},
      {"n 16384", "t.txt", 16384},      {"null path, n 0", nullptr, 0},
      {"null path, n -1", nullptr, -1},
  };
  for (const auto& t : refused) EXPECT_EQ(ReadHexWordFile(t.path, words.data(), t.n), -1) << t.what;
  EXPECT_EQ(ReadHexWordFile("t.txt", nullptr, 3), -1);
}

TEST_F(PortCaliTest, LayoutReaderTakesSizesInRangeAndTheOrigins) {
  const std::string good = Put("good.txt", Layout(16, 8, {"(0,\t0)", "(3,\t-1)", "(7, 2)"}));
  int32_t w = 0;
  int32_t h = 0;
  int32_t n = 0;
  PortOrigin9904 origins[kMaxLayoutPorts];
  ASSERT_EQ(ReadPortLayoutFile9904(good.c_str(), &w, &h, &n, origins), 0);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(origins[1].x, 3);
  EXPECT_EQ(origins[1].y, -1);
  EXPECT_EQ(origins[2].x, 7);
  EXPECT_EQ(origins[2].y, 2);
  // A list cut short: the origins it lacks are 0, not what an earlier file gave.
  const std::string shortList = Put("short.txt", Layout(16, 8, {"(5,\t5)", "x", "(7,\t7)"}));
  ASSERT_EQ(ReadPortLayoutFile9904(shortList.c_str(), &w, &h, &n, origins), 0);
  EXPECT_EQ(origins[0].x, 5);
  EXPECT_EQ(origins[2].x, 0);
  const struct {
    const char* what;
    std::string text;
  } refused[] = {
      {"blkwidth 300", Layout(300, 8, {"(0,\t0)"})},
      {"blkheight 0", Layout(16, 0, {"(0,\t0)"})},
      {"portnum 65", Layout(16, 8, std::vector<std::string>(65, "(0,\t0)"))},
      {"another header", "[PORTLAYOUX]\r\nblkwidth=1\r\nblkheight=1\r\nportnum=1\r\n"},
      {"LF-only header", "[PORTLAYOUT]\nblkwidth=1\nblkheight=1\nportnum=1\n"},
      {"no portnum", Lines({"[PORTLAYOUT]", "blkwidth=1", "blkheight=1"})},
  };
  for (const auto& t : refused) {
    const std::string path = Put("bad.txt", t.text);
    EXPECT_EQ(ReadPortLayoutFile9904(path.c_str(), &w, &h, &n, origins), -1) << t.what;
  }
  EXPECT_EQ(ReadPortLayoutFile9904("none.txt", &w, &h, &n, origins), -1);
}

TEST(QuantizeCoefPlanes9904, PhasesOneAfterTheOtherClippedAndCapped) {
  // A 4 x 2 plane: each phase is one row of two codes.
  const double values[8] = {0.7, 1.5, 0.1, 0.2, 0.3, 0.4, -0.1, 2.0};
  std::vector<uint32_t> out(kPortPlaneValues, 77);
  QuantizeCoefPlanes9904(out.data(), 1000, 4, 2, 0.5, values);
  // Phase 0: pixels (0, 0), (2, 0); 1: (1, 0), (3, 0); 2: (0, 1), (2, 1); 3: (1, 1), (3, 1).
  const uint32_t clipped[8] = {500, 100, 500, 200, 300, static_cast<uint32_t>(-100), 400, 500};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], clipped[i]) << i;
  EXPECT_EQ(out[8], 0u);  // nothing of an earlier call behind the codes
  QuantizeCoefPlanes9904(out.data(), 1000, 4, 2, 2.0, values);
  EXPECT_EQ(out[2], 1023u);  // 1.5 x 1000 capped
  EXPECT_EQ(out[0], 700u);
}

TEST(PackPortCoefWords9904, SegmentsOfTwoCodesAWordAndTheTemplateBehind) {
  std::vector<uint32_t> red(kPortPlaneValues, 0);
  std::vector<uint32_t> green(kPortPlaneValues, 0);
  std::vector<uint32_t> blue(kPortPlaneValues, 0);
  // Phase length 4: phase g's codes at 4g .. 4g + 3.
  for (uint32_t a = 0; a < 16; ++a) {
    red[a] = 37 * a + 1;
    green[a] = 1000 - a;
    blue[a] = 32 * a;
  }
  std::vector<uint32_t> tmpl(60);
  for (uint32_t i = 0; i < 60; ++i) tmpl[i] = 0xA000 + i;
  std::vector<uint32_t> out(kPortPlaneValues, 0);
  ASSERT_EQ(
      PackPortCoefWords9904(red.data(), green.data(), blue.data(), tmpl.data(), out.data(), 50, 4),
      0);
  const struct {
    int32_t i;
    uint32_t word;
  } cases[] = {
      {0, (38 & 31) * 256 + 1},                          // segment 0: red low of codes 0, 1
      {1, (112 & 31) * 256 + (75 & 31)},                 // codes 2 and 3
      {7, (112 >> 5) * 256 + (75 >> 5)},                 // segment 3: red high, codes 2, 3
      {9, ((997 >> 5) & 31) * 256 + ((998 >> 5) & 31)},  // segment 4: green high
      {14, (995 & 31) * 256 + (996 & 31)},               // segment 7: phase 1 (codes 4, 5)
      {22, (160 >> 5) * 256 + (128 >> 5)},               // segment 11: phase 1, blue high
      {46, (416 >> 5) * 256 + (384 >> 5)},               // segment 23: phase 3, blue high
      {47, (480 >> 5) * 256 + (448 >> 5)},
      {48, 0xA000 + 48},  // past the segments: the template
      {49, 0xA000 + 49},
  };
  for (const auto& t : cases) EXPECT_EQ(out[t.i], t.word) << t.i;
  EXPECT_EQ(out[50], 0u);  // past wordCount: not written
  // Without a template the words behind the segments are 0; a missing plane writes nothing.
  ASSERT_EQ(
      PackPortCoefWords9904(red.data(), green.data(), blue.data(), nullptr, out.data(), 50, 4), 0);
  EXPECT_EQ(out[48], 0u);
  EXPECT_EQ(PackPortCoefWords9904(red.data(), nullptr, blue.data(), nullptr, out.data(), 50, 4),
            -1);
}

TEST(PackPortCoefWords9904, AnOddPhaseLengthCutsTheSegmentsByHalves) {
  std::vector<uint32_t> red(kPortPlaneValues, 0);
  for (uint32_t a = 0; a < 16; ++a) red[a] = a + 1;
  std::vector<uint32_t> out(kPortPlaneValues, 0);
  ASSERT_EQ(PackPortCoefWords9904(red.data(), red.data(), red.data(), nullptr, out.data(), 40, 3),
            0);
  // n 3: segment 0 is word 0, segment 1 words 1 and 2, ..., segment 6 (phase 1, red low)
  // starts at word 9 with a = 2 x (9 - floor(5 x 3 / 2)) = 4.
  EXPECT_EQ(out[0], 2u * 256 + 1);
  EXPECT_EQ(out[9], 6u * 256 + 5);
  EXPECT_EQ(out[36], 0u);  // 24 segments end at word 36
}

// A ccCoef file of an 8 x 2 image whose diagonal coefficients are code / 512 (exact in
// binary): red 100 + 37 x (x + 8y), green 500 + x, blue 900 + y.
std::string CoefImage() {
  std::string s = "[T9COEF20]\r\nwidth=8\r\nheight=2\r\n";
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      char line[256];
      std::snprintf(line, sizeof line, "%5d, %5d, %.9f, 0, 0, 0, %.9f, 0, 0, 0, %.9f\r\n", x, y,
                    (100 + 37 * (x + 8 * y)) / 512.0, (500 + x) / 512.0, (900 + y) / 512.0);
      s += line;
    }
  }
  return s;
}

class PortFilesTest : public PortCaliTest {
 protected:
  void SetUp() override {
    Put("coef.cc", CoefImage());
    std::vector<std::string> tmpl;
    for (int i = 0; i < 30; ++i) tmpl.push_back(std::to_string(7000 + i) + ",");
    Put("tmpl.txt", Lines(tmpl));
    Put("layout.txt", Layout(4, 2, {"(0,\t0)", "(1,\t0)"}));
  }
  // Two ports of 4 x 2 blocks: phase length 2, one word a segment, 26 words.
  void Write(const char* layout = "layout.txt", int32_t ports = 2, int32_t scaleR = 512,
             const char* tmpl = "tmpl.txt") {
    ASSERT_EQ(Zq9904getportcalibyblk("coef.cc", tmpl, layout, scaleR, 512, 512, 26, 2, ports,
                                     "port", 10.0),
              0);
  }
};

TEST_F(PortFilesTest, EachPortGetsItsBlockCodesAndTheTemplate) {
  Write();
  const std::vector<uint32_t> p0 = Words("port00.dat");
  const std::vector<uint32_t> p1 = Words("port01.dat");
  ASSERT_EQ(p0.size(), 26u);
  ASSERT_EQ(p1.size(), 26u);
  // Port 0, phase 0 (pixels (0, 0), (2, 0)): red codes 100 and 174.
  EXPECT_EQ(p0[0], (174u & 31) * 256 + (100 & 31));  // red low
  EXPECT_EQ(p0[3], (174u >> 5) * 256 + (100 >> 5));  // red high
  EXPECT_EQ(p0[1], (502u & 31) * 256 + (500 & 31));  // green low
  EXPECT_EQ(p0[5], (900u >> 5) * 256 + (900 >> 5));  // blue high
  // Port 0, phase 3 (pixels (1, 1), (3, 1)): red codes 100 + 37 x 9 and 100 + 37 x 11.
  EXPECT_EQ(p0[18], (507u & 31) * 256 + (433 & 31));
  // Port 1 is the block at x 4..7: phase 0 red codes 248 and 322.
  EXPECT_EQ(p1[0], (322u & 31) * 256 + (248 & 31));
  // Words 24 and 25 come from the template ("%x," lines: 7024 read as hexadecimal).
  EXPECT_EQ(p0[24], 0x7024u);
  EXPECT_EQ(p1[25], 0x7025u);
  EXPECT_EQ(sandbox_.ReadFile("port00.dat").substr(0, 7), "0e04,\r\n");
}

TEST_F(PortFilesTest, APortOutsideTheImageIsSkipped) {
  Put("outside.txt", Layout(4, 2, {"(2,\t0)", "(1,\t0)"}));
  Write("outside.txt");
  EXPECT_FALSE(Exists("port00.dat"));
  EXPECT_TRUE(Exists("port01.dat"));
}

TEST_F(PortFilesTest, NothingIsWrittenWhenAnInputOrSettingIsWrong) {
  Put("wide.txt", Layout(300, 2, {"(0,\t0)", "(1,\t0)"}));
  Put("odd.txt", Layout(3, 2, {"(0,\t0)", "(1,\t0)"}));
  const struct {
    const char* what;
    const char* layout;
    int32_t ports;
    int32_t scale;
    const char* tmpl;
  } cases[] = {
      {"blkwidth 300", "wide.txt", 2, 512, "tmpl.txt"},
      {"width no multiple of the block", "odd.txt", 2, 512, "tmpl.txt"},
      {"port count differs", "layout.txt", 3, 512, "tmpl.txt"},
      {"scale 1024", "layout.txt", 2, 1024, "tmpl.txt"},
      {"scale -1", "layout.txt", 2, -1, "tmpl.txt"},
      {"missing template", "layout.txt", 2, 512, "none.txt"},
      {"missing layout", "none.txt", 2, 512, "tmpl.txt"},
  };
  for (const auto& t : cases) {
    Write(t.layout, t.ports, t.scale, t.tmpl);
    EXPECT_FALSE(Exists("port00.dat")) << t.what;
    EXPECT_FALSE(Exists("port01.dat")) << t.what;
  }
  // Without a template path the words behind the segments are 0.
  Write("layout.txt", 2, 512, nullptr);
  EXPECT_EQ(Words("port00.dat")[24], 0u);
}

class StreamFilesTest : public PortCaliTest {
 protected:
  void PutPorts(const std::vector<std::vector<uint32_t>>& ports) {
    for (size_t k = 0; k < ports.size(); ++k) {
      std::string s;
      for (const uint32_t w : ports[k]) {
        char line[16];
        std::snprintf(line, sizeof line, "%04x,\r\n", w);
        s += line;
      }
      char name[32];
      std::snprintf(name, sizeof name, "in%02zu.dat", k);
      Put(name, s);
    }
  }
  static std::string Out(int s) {
    char name[32];
    std::snprintf(name, sizeof name, "out%02d.dat", s);
    return name;
  }
  // Bits [from, from + n) of a stream as a value, first bit most significant, every `steps`.
  static uint32_t Value(const std::vector<uint32_t>& bits, size_t from, int n, int steps, int t) {
    uint32_t v = 0;
    for (int b = 0; b < n; ++b) v = v << 1 | bits.at(from + static_cast<size_t>(b * steps + t));
    return v;
  }
};

TEST_F(StreamFilesTest, LengthsAndPaddingOfTheThirtyStreams) {
  // R 4, G 1, P 8: S 8, D 12, padded to 1024.
  PutPorts(std::vector<std::vector<uint32_t>>(8, std::vector<uint32_t>(60, 0x1234)));
  ASSERT_EQ(Zq9904calidatatrans(8, 1, "in", 4, "out"), 0);
  for (int s = 0; s < 30; ++s) {
    const std::vector<uint32_t> words = Words(Out(s));
    // Streams 0..24: a 6-word header and 12 data words, then 1012 zero words.
    ASSERT_EQ(words.size(), s < 25 ? 1030u : 1024u) << s;
    for (size_t i = s < 25 ? 18 : 0; i < words.size(); ++i)
      ASSERT_EQ(words[i], 0u) << s << " " << i;
  }
  const std::vector<uint32_t> bits0 = Bits(Out(0));
  const std::vector<uint32_t> bits24 = Bits(Out(24));
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(Value(bits0, 0, 12, 8, t), 3072u);
    EXPECT_EQ(Value(bits24, 0, 12, 8, t), 3712u);
  }
}

TEST_F(StreamFilesTest, BytesOfZeroAreSentAs32AndStepsPastThePortsAreZero) {
  // P 10 in one group: S 16. Port 3's words 0x0000 and 0x1F05; the others 0x0101.
  std::vector<std::vector<uint32_t>> ports(10, std::vector<uint32_t>(4, 0x0101));
  ports[3] = {0x0000, 0x1F05, 0, 0};
  PutPorts(ports);
  ASSERT_EQ(Zq9904calidatatrans(10, 1, "in", 4, "out"), 0);
  const std::vector<uint32_t> bits = Bits(Out(0));
  for (int t = 0; t < 16; ++t) EXPECT_EQ(Value(bits, 0, 12, 16, t), 3072u) << t;  // all steps
  const size_t data = 12 * 16;
  // Row 0: low bytes, then high bytes, six bits each.
  EXPECT_EQ(Value(bits, data, 6, 16, 3), 32u);
  EXPECT_EQ(Value(bits, data + 96, 6, 16, 3), 32u);
  EXPECT_EQ(Value(bits, data, 6, 16, 0), 1u);
  // Row 1: 0x1F05 as 5 (low byte) and 31 (high byte).
  EXPECT_EQ(Value(bits, data + 192, 6, 16, 3), 5u);
  EXPECT_EQ(Value(bits, data + 288, 6, 16, 3), 31u);
  for (size_t i = data; i < data + 384; i += 16) {
    for (int t = 10; t < 16; ++t) ASSERT_EQ(bits[i + t], 0u) << i;
  }
  // Stream 1 takes the next two words of every file: port 3's are 0, sent as 32.
  EXPECT_EQ(Value(Bits(Out(1)), data, 6, 16, 3), 32u);
}

TEST_F(StreamFilesTest, EachGroupTakesItsOwnPortFiles) {
  // P 4 in two groups: files 0, 1 and 2, 3; S 8.
  PutPorts({{0x0001, 0x0001}, {0x0002, 0x0002}, {0x0003, 0x0003}, {0x0004, 0x0004}});
  ASSERT_EQ(Zq9904calidatatrans(4, 2, "in", 2, "out"), 0);
  const std::vector<uint32_t> bits = Bits(Out(0));
  // Per group: 96 header bits and one row of 96 bits.
  const size_t group1 = 192;
  EXPECT_EQ(Value(bits, group1, 12, 8, 0), 3072u);
  EXPECT_EQ(Value(bits, 96, 6, 8, 1), 2u);
  EXPECT_EQ(Value(bits, group1 + 96, 6, 8, 0), 3u);
  EXPECT_EQ(Value(bits, group1 + 96, 6, 8, 1), 4u);
  EXPECT_EQ(Value(bits, group1 + 96, 6, 8, 2), 0u);
}

TEST_F(StreamFilesTest, RefusedRunsWriteNothing) {
  PutPorts(std::vector<std::vector<uint32_t>>(33, std::vector<uint32_t>(4, 1)));
  const std::string longPrefix(1020, 'p');
  const struct {
    const char* what;
    int32_t files;
    int32_t groups;
    int32_t rows;
    const char* in;
    const char* out;
  } cases[] = {
      {"33 port files", 33, 1, 4, "in", "out"},
      {"no group", 4, 0, 4, "in", "out"},
      {"more groups than files", 4, 5, 4, "in", "out"},
      {"no rows", 4, 1, 0, "in", "out"},
      {"negative rows", 4, 1, -2, "in", "out"},
      {"a port file missing", 4, 1, 4, "none", "out"},
      {"a null prefix", 4, 1, 4, nullptr, "out"},
      {"an output prefix of 1020 characters", 4, 1, 4, "in", longPrefix.c_str()},
      {"output in a missing folder", 4, 1, 4, "in", "no/out"},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(Zq9904calidatatrans(t.files, t.groups, t.in, t.rows, t.out), 0) << t.what;
    EXPECT_FALSE(Exists(Out(0))) << t.what;
  }
}

}  // namespace
}  // namespace lp
