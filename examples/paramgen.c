/* Example host of ledparam: selects a chip, loads an image (or the chip's built-in default
 * image), generates the parameter buffer and reports it. Plain C, so it also proves that the
 * public headers are C.
 *
 *   paramgen CHIP [IMAGE|-] [OUT]
 *
 * Prints the status, the four part lengths and a checksum (FNV-1a, 32 bits) of each part
 * ("(all zero)" beside a part whose bytes are all 0); writes the buffer to OUT when given;
 * exits non-zero on a non-zero status. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "default_images.h"
#include "ledparam.h"

enum { kMaxImage = 65536 };

static uint32_t Fnv1a(const uint8_t* data, uint32_t length) {
  uint32_t h = 2166136261u;
  for (uint32_t i = 0; i < length; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

/* Builds the built-in default image of the requested chip; returns its length in bytes. */
static int32_t DefaultImageOf(uint32_t chip, uint8_t* out) {
  for (size_t k = 0; k < sizeof kDefaultImages / sizeof kDefaultImages[0]; ++k) {
    const DefaultImage* image = &kDefaultImages[k];
    if (image->chip != chip) continue;
    const uint32_t bytes = image->words * image->wordBytes;
    memset(out, 0, bytes);
    for (uint32_t i = 0; i < image->count; ++i) {
      const uint32_t at = image->data[i].word * image->wordBytes;
      for (uint32_t b = 0; b < image->wordBytes; ++b)
        out[at + b] = (uint8_t)(image->data[i].value >> (8 * b));
    }
    return (int32_t)bytes;
  }
  return -1;
}

static int32_t ReadImage(const char* path, uint8_t* out) {
  FILE* f = fopen(path, "rb");
  if (f == NULL) return -1;
  const size_t n = fread(out, 1, kMaxImage, f);
  fclose(f);
  return (int32_t)n;
}

static int AllZero(const uint8_t* data, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i)
    if (data[i] != 0) return 0;
  return 1;
}

/* A chip id is a decimal number below 2^32; anything else is a usage error. */
static int ParseChip(const char* text, uint32_t* chip) {
  if (*text == '\0') return 0;
  unsigned long long v = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    v = v * 10 + (unsigned)(*p - '0');
    if (v > 0xFFFFFFFFull) return 0;
  }
  *chip = (uint32_t)v;
  return 1;
}

static int Fail(const char* what, uint32_t status) {
  printf("%s: status %u\n", what, (unsigned)status);
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: paramgen CHIP [IMAGE|-] [OUT]\n");
    return 2;
  }
  uint32_t chip = 0;
  if (!ParseChip(argv[1], &chip)) {
    fprintf(stderr, "paramgen: the chip id must be a number, not '%s'\n", argv[1]);
    return 2;
  }
  static uint8_t image[kMaxImage];
  const int useFile = argc > 2 && strcmp(argv[2], "-") != 0;
  const int32_t length = useFile ? ReadImage(argv[2], image) : DefaultImageOf(chip, image);
  if (length < 0) {
    fprintf(stderr, "paramgen: %s\n",
            useFile ? "cannot read the image" : "no built-in image for this chip");
    return 2;
  }

  uint32_t status = iniDLL6619(chip);
  if (status != LP_OK) return Fail("iniDLL6619", status);
  status = loadConfigBuffer6619(image, length);
  printf("chip %u: image of %d bytes (%s), load status %u\n", (unsigned)chip, (int)length,
         useFile ? argv[2] : "built-in", (unsigned)status);
  if (status != LP_OK) return Fail("loadConfigBuffer6619", status);

  uint32_t lengths[4] = {0, 0, 0, 0};
  uint32_t parts = 0;
  status = GetGenParamBufLen6619(4, lengths, &parts);
  if (status != LP_OK) return Fail("GetGenParamBufLen6619", status);
  const uint32_t total = lengths[0] + lengths[1] + lengths[2] + lengths[3];
  uint16_t* buffer = (uint16_t*)calloc(total / 2 + 1, sizeof(uint16_t));
  if (buffer == NULL) return 2;
  status = GetGenParamToBuf6619(buffer, (int32_t)total);
  printf("generation status %u\n", (unsigned)status);
  if (status != LP_OK) {
    free(buffer);
    return Fail("GetGenParamToBuf6619", status);
  }
  static const char* const kNames[4] = {"pm", "dm0", "dm1", "dm2"};
  uint32_t offset = 0;
  for (int k = 0; k < 4; ++k) {
    const uint8_t* part = (const uint8_t*)buffer + offset;
    printf("%-3s %5u bytes  checksum %08X%s\n", kNames[k], (unsigned)lengths[k],
           (unsigned)Fnv1a(part, lengths[k]), AllZero(part, lengths[k]) ? "  (all zero)" : "");
    offset += lengths[k];
  }
  if (argc > 3) {
    FILE* out = fopen(argv[3], "wb");
    if (out == NULL || fwrite(buffer, 1, total, out) != total) {
      fprintf(stderr, "paramgen: cannot write %s\n", argv[3]);
      free(buffer);
      if (out != NULL) fclose(out);
      return 2;
    }
    fclose(out);
  }
  free(buffer);
  uniniDLL6619(chip);
  return 0;
}
