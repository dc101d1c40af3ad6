/* Example host of ledparam: selects a chip and reports the status. Plain C, so it also
 * proves that the public headers are C. Usage: paramgen [CHIP] [IMAGE] */
#include <stdio.h>
#include <stdlib.h>

#include "ledparam.h"

int main(int argc, char** argv) {
  unsigned long chip = argc > 1 ? strtoul(argv[1], NULL, 10) : 20ul;
  uint32_t status = iniDLL6619((uint32_t)chip);
  printf("iniDLL6619(%lu) = %u\n", chip, (unsigned)status);
  if (argc > 2) printf("image %s: loading comes with the configuration interface\n", argv[2]);
  uniniDLL6619((uint32_t)chip);
  return status == LP_OK ? 0 : 1;
}
