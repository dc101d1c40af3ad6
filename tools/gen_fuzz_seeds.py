#!/usr/bin/env python3
"""Writes the seed images of the configuration-load fuzz target: one small synthetic image
per chip family, each prefixed with the byte that selects the chip (its index in the target's
chip list)."""
import os
import struct

CHIPS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21,
         22, 23, 24, 25, 27, 28, 29, 30, 31, 33, 36, 37, 99]
OLDER = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21, 23}
OUT = os.path.join(os.path.dirname(__file__), "..", "fuzz", "corpus", "load_config")


def register_image(chip):
    w = [0] * 1024
    if chip in OLDER:
        w[0] = 0x8044
    w[1017] |= (chip & 31) << 8
    w[1020] |= ((chip >> 5) & 1) << 13
    w[1000] = (100 << 8) | 5      # system clock, minimum pulse
    w[1004] = 60                  # refresh rate low
    w[1005] = (48 << 8) | 7       # sub-frames, shift bits
    w[1008] = (60 << 8) | 1       # field frequency, gamma step
    w[982] = 32                   # total lines
    if chip in (28, 30, 31, 24):
        w[0] = 1
    return struct.pack("<1024H", *w)


def word_image(chip):
    w = [0] * 128
    w[64] = (chip & 7) | (15 << 3) | (1 << 11)
    w[67] = 15 << 10
    return struct.pack("<128I", *w)


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, chip in enumerate(CHIPS):
        image = word_image(chip) if chip in (0, 1, 2, 3, 99) else register_image(chip)
        with open(os.path.join(OUT, f"chip{chip:02d}.bin"), "wb") as f:
            f.write(bytes([index]) + image)


if __name__ == "__main__":
    main()
