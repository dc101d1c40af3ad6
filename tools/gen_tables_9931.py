#!/usr/bin/env python3
"""Writes the bit-order lists and the low-bit code lists of the 9931 refresh modes.

    python3 tools/gen_tables_9931.py      (from the repository root)

Output: src/engines/bit_orders_9931.{h,cpp} and src/engines/code_lists_9931.{h,cpp}.

Bit-order list of a mode (S sub-frames, H high bits, h = 15 - H the half bit):
    15 .. 16-H, h, then one entry per odd sub-frame 1, 3, 5, ... (S / 2 entries, the last -1).
Four lists are fixed chip data and taken as they stand. The others follow one rule:
  - the odd entries carry the bits h-1 .. 0; with unit n (the count that the mode's pulse
    callback calls a single bit: 2 for the modes of BuildModePulses9931Ex2, else 1) every bit is
    carried n times, the bits above the singles double their count one by one (2n, 4n, ...)
    and the top bit takes the rest, using the longest doubling run that leaves the top bit at
    least as many sub-frames as the bit below it; when fewer entries than bits are free, the
    top bits are carried n times each;
  - the occurrences of each bit (most frequent bits first) are spread evenly over the free
    entries;
  - modes 19 and 23, like mode 12, leave every third odd sub-frame without a low bit.
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "engines")

# mode id: (sub-frames S, high bits H, unit n)
MODES = {}
for i, s in [(0, 12), (1, 32), (2, 40), (3, 40), (4, 50), (5, 50), (7, 60), (8, 60), (11, 64),
             (12, 64), (16, 64), (18, 70), (19, 70), (20, 70), (22, 72), (23, 72), (21, 72),
             (24, 80), (25, 80), (26, 90), (27, 90), (28, 100), (29, 100)]:
    MODES[i] = (s, 2, 1)
for i, s in [(30, 64), (32, 40), (33, 50), (34, 60), (31, 64), (35, 64), (36, 70), (37, 70),
             (38, 72), (39, 80), (40, 90), (41, 100)]:
    MODES[i] = (s, 3, 1)
for i, s in [(42, 40), (43, 50), (44, 60), (45, 64), (46, 70), (47, 72), (48, 80), (49, 90),
             (50, 100), (51, 128), (52, 128), (53, 128)]:
    MODES[i] = (s, 4, 2 if i in (52, 53) else 1)
for i, s in [(54, 40), (55, 50), (56, 60), (58, 70), (59, 72), (60, 80), (61, 90), (62, 100),
             (63, 128), (64, 128), (65, 128), (57, 64), (66, 64)]:
    MODES[i] = (s, 5, 2 if i in (64, 65) else 1)

GAPPED = {12, 19, 23}

# Odd sub-frame parts that are fixed chip data.
FIXED_ODD = {
    0: [10, 11, 12, 9, 8, -1],
    1: [12, 8, 11, 7, 12, 6, 10, 5, 12, 4, 11, 3, 12, 2, 9, -1],
    12: [10, 11, -1, 12, 9, -1, 12, 11, -1, 8, 4, -1, 5, 6, -1, 7, 10, -1, 11, 12, -1, 9, 12,
         -1, 11, 0, -1, 1, 2, -1, 3, -1],
    66: [7, 8, 9, 4, 9, 8, 6, 9, 7, 8, 9, 3, 9, 8, 5, 9, 7, 8, 9, 2, 9, 8, 6, 9, 7, 8, 9, 1, 9,
         8, 0, -1],
}

# Low-bit code lists: mode ids sharing the list, entry count.
CODE_LISTS = [((4,), 1040), ((5,), 576), ((7,), 1023), ((8,), 540), ((11, 12), 980), ((16,), 489)]
CODE_PREFIX = [0, 1, 2, 4, 8, 17, 18, 20, 24]
CODE_TOP = 16383  # the largest low-bit code of the two-high-bit modes


def bit_counts(free, h, n):
    """Sub-frames per low bit h-1 .. 0 for `free` odd entries."""
    counts = {b: 0 for b in range(h)}
    if free < n * h:
        k = free // n
        for i in range(k):
            counts[h - 1 - i] = n
        counts[h - 1] += free - k * n
        return counts
    best = None
    for j in range(h):
        singles = h - 1 - j
        used = n * singles + sum(n << i for i in range(1, j + 1))
        rest = free - used
        if rest >= (n << j):
            best = (j, rest)
    j, rest = best
    for b in range(h - 1 - j):
        counts[b] = n
    for i in range(1, j + 1):
        counts[h - 1 - j + i - 1] = n << i
    counts[h - 1] = rest
    return counts


def odd_part(mode):
    s, H, n = MODES[mode]
    if mode in FIXED_ODD:
        return FIXED_ODD[mode]
    h = 15 - H
    half = s // 2
    entries = [None] * half
    entries[-1] = -1
    if mode in GAPPED:
        for p in range(half):
            if p % 3 == 2:
                entries[p] = -1
    free = [p for p in range(half) if entries[p] is None]
    counts = bit_counts(len(free), h, n)
    taken = [False] * len(free)
    for b in sorted(counts, key=lambda b: (-counts[b], -b)):
        c = counts[b]
        for k in range(c):
            ideal = (2 * k + 1) * len(free) // (2 * c)
            for d in range(len(free)):
                hit = None
                for p in (ideal + d, ideal - d):
                    if 0 <= p < len(free) and not taken[p]:
                        hit = p
                        break
                if hit is not None:
                    taken[hit] = True
                    entries[free[hit]] = b
                    break
    assert all(e is not None for e in entries)
    return entries


def bit_order(mode):
    s, H, n = MODES[mode]
    lst = list(range(15, 15 - H, -1)) + [15 - H] + odd_part(mode)
    assert len(lst) == H + 1 + s // 2
    assert lst[-1] == -1
    assert all(-1 <= e < 15 - H for e in lst[H + 1:])
    if mode not in GAPPED:
        assert -1 not in lst[:-1]
    return lst


def code_list(count):
    m = count - len(CODE_PREFIX)
    span = CODE_TOP - CODE_PREFIX[-1]
    tail = [CODE_PREFIX[-1] + (i * span + m // 2) // m for i in range(1, m + 1)]
    lst = CODE_PREFIX + tail
    assert len(lst) == count and lst[-1] == CODE_TOP
    assert all(a < b for a, b in zip(lst, lst[1:]))
    return lst


def wrap(values, indent="    ", width=96):
    lines, line = [], indent
    for v in values:
        item = f"{v},"
        if len(line) + len(item) + 1 > width:
            lines.append(line.rstrip())
            line = indent
        line += item + " "
    lines.append(line.rstrip())
    return "\n".join(lines)


HEADER_NOTE = "// Generated by tools/gen_tables_9931.py; edit the script, not this file.\n"


def write(name, text):
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write(text)


def main():
    ids = sorted(MODES)
    h = [HEADER_NOTE,
         "// Bit-order lists of the 9931 refresh modes: high bits, half bit, then the bit of each\n",
         "// odd sub-frame (-1: none).\n#pragma once\n\n#include <cstdint>\n\nnamespace lp {\n\n"]
    c = [HEADER_NOTE, "// Bit-order lists of the 9931 refresh modes.\n",
         '#include "engines/bit_orders_9931.h"\n\nnamespace lp {\n']
    for i in ids:
        lst = bit_order(i)
        s, H, n = MODES[i]
        h.append(f"extern const int32_t kBitOrder9931Id{i}[{len(lst)}];  // S {s}, H {H}\n")
        c.append(f"\nconst int32_t kBitOrder9931Id{i}[{len(lst)}] = {{\n{wrap(lst)}\n}};\n")
    h.append("\n}  // namespace lp\n")
    c.append("\n}  // namespace lp\n")
    write("bit_orders_9931.h", "".join(h))
    write("bit_orders_9931.cpp", "".join(c))

    h = [HEADER_NOTE,
         "// Low-bit code lists of the 9931 refresh modes: ascending codes that the grey-step\n",
         "// search of these modes tries first.\n#pragma once\n\n#include <cstdint>\n\nnamespace lp {\n\n"]
    c = [HEADER_NOTE, "// Low-bit code lists of the 9931 refresh modes.\n",
         '#include "engines/code_lists_9931.h"\n\nnamespace lp {\n']
    for modes, count in CODE_LISTS:
        name = "kCodeList9931Id" + "Id".join(str(m) for m in modes)
        lst = code_list(count)
        h.append(f"extern const uint32_t {name}[{count}];\n")
        c.append(f"\nconst uint32_t {name}[{count}] = {{\n{wrap(lst)}\n}};\n")
    h.append("\n}  // namespace lp\n")
    c.append("\n}  // namespace lp\n")
    write("code_lists_9931.h", "".join(h))
    write("code_lists_9931.cpp", "".join(c))


if __name__ == "__main__":
    main()
