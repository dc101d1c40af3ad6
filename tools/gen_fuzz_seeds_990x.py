#!/usr/bin/env python3
"""Writes the seed images of the 990X configuration-load fuzz target: one small synthetic image
per 990X chip id, each prefixed with the byte that selects the chip (its index in the target's
chip list). The example host takes the same images as its built-in 990X images."""
import os
import struct

CHIPS = [14, 15, 16, 26, 32, 34, 35, 38]
WORDS = 1100
OUT = os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus", "load_config990x")

# Parameter area of the fixed-layout chips (P = 1024): field frequency 60 Hz and base clock
# 100 MHz, gamma step 1 and exponent 2.2, delta-K 0.5.
COMMON = {1034: (100 << 8) | 60, 1039: (22 << 8) | 1, 1036: 5000}

CHIP_WORDS = {
    # 9001 line: divider 25 (word 3 holds divider - 1), shift length 256, current bits, gear 3.
    14: {3: 24, 4: 256, 68: 0x15, 69: 0x2A, 70: 0x33, 13: 3, 1064: 40, 1065: 40, 1066: 40},
    34: {3: 24, 4: 256, 68: 0x3F, 69: 0x3F, 70: 0x3F, 75: 0x3FF, 72: 1 << 10},
    35: {3: 24, 4: 128, 68: 0x01, 1033: 2 << 4},
    # Chip 16: divider from CLK_DIV (word 3), IC_NUM 64 (word 4), ten-bit currents.
    16: {3: (3 << 8) | 4, 4: 64, 1031: 4, 160: 5, 163: 1, 1033: 1},
    # 9905: divider 4 in P+28, 9646 mode, gear 2, ten-bit currents.
    26: {1052: 4, 0: (2 << 12) | 12, 4: 256, 42: 2 << 6, 184: 31, 187: 31, 1031: 8},
    # 9001H at 4 MHz and 60 Hz: frame count 2048, split 11, dm mode 9, ICs per line 3.
    32: {3: 24, 4: 256, 1029: 11, 1030: 2048, 77: 1 << 6, 71: 1, 68: 0xC << 5, 1060: 63},
    38: {3: 24, 4: 256, 1029: 3, 1030: 1024},
}


def image_990x(chip):
    w = [0] * WORDS
    if chip == 15:
        # Parameter area at word 200, register block at word 300, chip id in byte 18.
        w[12] = 200
        w[200] = 300
        w[9] = 15
        w[200 + 10] = (100 << 8) | 60
        w[300 + 7] = (2 << 8) | 4       # CLK_DIV 4, CLK_PH 2
        w[300 + 8] = 64                 # IC_NUM
        w[300 + 14] = 100
        w[300 + 17] = 20
    else:
        for n, v in COMMON.items():
            w[n] = v
        for n, v in CHIP_WORDS.get(chip, {}).items():
            w[n] |= v
    return struct.pack(f"<{WORDS}H", *w)


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, chip in enumerate(CHIPS):
        with open(os.path.join(OUT, f"chip{chip:02d}.bin"), "wb") as f:
            f.write(bytes([index]) + image_990x(chip))


if __name__ == "__main__":
    main()
