/* A host built against an installed ledparam: selects chip 0, loads a small image (32-bit
 * words 64 and 67 set) and generates the parameter buffer. Exits 0 when every status is 0. */
#include <ledparam.h>
#include <stdio.h>

int main(void) {
  static uint8_t image[512];
  image[64 * 4] = 0x78;
  image[64 * 4 + 1] = 0x08;
  image[67 * 4 + 1] = 0x3C;
  uint32_t lengths[4], parts, s[4];
  static uint16_t buffer[32768];
  s[0] = iniDLL6619(0);
  s[1] = loadConfigBuffer6619(image, (int32_t)sizeof image);
  s[2] = GetGenParamBufLen6619(4, lengths, &parts);
  s[3] = s[2] ? s[2]
              : GetGenParamToBuf6619(buffer,
                                     (int32_t)(lengths[0] + lengths[1] + lengths[2] + lengths[3]));
  printf("statuses %u %u %u %u\n", (unsigned)s[0], (unsigned)s[1], (unsigned)s[2], (unsigned)s[3]);
  return (s[0] | s[1] | s[2] | s[3]) != 0;
}
