#!/usr/bin/env python3
"""Writes the PWM mode tables of chip ids 4, 5, 6, 10 and 13 with their compact slot maps.

    python3 tools/gen_pwm_tables.py      (from the repository root)

Output: src/subframe/pwm/pwm_mode_tables.cpp.

The mode rows are fixed chip data (TABLE_4_10 and TABLE_9930 below; the tables of id 5, of id 6
with the id-23 alias and of id 13 are derived from them as listed in DERIVED TABLES).

Compact slot maps. A map names the grey bit of each slot row of a mode with A prefix bits,
B second-group bits and C low slots in each of D row groups:
  - prefix: the top A bits, from bit 15 down when B is 4 and rising to bit 15 when B is 3;
    a column-0 mode (callback pair c) shows bit 0 first, then bit 15, then the remaining
    top bits rising;
  - second group: the B bits below the top bits, highest first; the ruler sequence spreads
    them over the rows of every group;
  - low slots: the bits below the second group. The two lowest take one slot each and the
    others two; slots left over go to the highest low bit. When slots are short, the bits from
    the third lowest up give up their second slot, and then the lowest bits are left out. The
    pair-d modes leave out bits 0 and 1 (their small bits are 2..5), modes 108 and 192 bit 0,
    and modes 15, 27, 40, 57, 88 and 123 show bit 0 in both of their slots.
  - The low slots are dealt highest first, one slot column after the other, over the groups
    in bit-reversed group order; the A 4, B 4, C 2, D 8 modes keep the low-slot order of
    mode 0 (LOW_SLOT_ORDERS).
  - The tables of ids 4, 5 and 10 hold the strided layout (every group repeats the prefix and
    the second group before its low slots), the tables of ids 6 and 13 the dense layout (prefix
    and second group once, then the low slots of every group). A dense map with fewer than
    four low slots is followed by a copy of its first low slots, so that the four-place
    rotation of the 9930 bit order stays inside the map.
  - The table of id 5 lists the groups of modes 0, 5, 22, 38, 59, 65, 66 and 84 in reverse
    order; every other mode has the same map in the tables of ids 4, 5 and 10.
Before writing, the script expands every map and checks the counts and orders the callbacks
rely on (CHECKS).
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "subframe", "pwm", "pwm_mode_tables.cpp")

# Callback pairs (normal, Quom).
PAIRS = {
    "a": ("CalcPwmPulses", "CalcPwmPulsesQuom"),
    "b": ("CalcPwmPulsesDelta", "CalcPwmPulsesDeltaQuom"),
    "c": ("CalcPwmPulsesCol0", "CalcPwmPulsesCol0Quom"),
    "d": ("SelectPwmPulses15", "SelectPwmPulses15Quom"),
    "e": ("SelectPwmPulses18", "SelectPwmPulses18Quom"),
    "f": ("SelectPwmPulsesBands", "SelectPwmPulsesBandsQuom"),
    "g": ("CalcPwmPulsesDeltaB", "CalcPwmPulsesDeltaBQuom"),
    "h": ("CalcPwmPulsesShort", "CalcPwmPulsesShort"),
    "i": ("CalcPwmPulses", "CalcPwmPulsesQuomB"),
    "j": ("CalcPwmPulsesDeltaB", "CalcPwmPulsesQuomB"),
    "k": ("CalcPwmPulses", "CalcPwmPulsesDeltaBQuom"),
    "l": ("CalcPwmPulses", "CalcPwmPulsesDeltaQuom"),
    "m": ("CalcPwmPulsesRatio10", "CalcPwmPulsesQuom"),
    "n": ("CalcPwmPulsesRatio9", "CalcPwmPulsesQuom"),
    "o": ("CalcPwmPulsesRatio8", "CalcPwmPulsesQuom"),
    "p": ("CalcPwmPulsesRatio8", "CalcPwmPulsesDeltaBQuom"),
    "q": ("CalcPwmPulsesRatio8", "CalcPwmPulsesDeltaQuom"),
    "r": ("CalcPwmPulsesDeltaB", "CalcPwmPulsesQuom"),
}

# Rows in stored order: (id, P or "P/P2", R2 or "R1/R2", scan min, scan max, repeat, A, B, C, D,
# callback pair, grey-step tables besides A and C). A row with a P/P2 pair and pair c carries
# the colour's error width in column 0.
TABLE_4_10 = [
    (  0, "5", "80",  1, 49, 4,  4, 4, 2,  8, "a", ""),
    (  1, "8", "72",  1, 36, 4,  7, 4, 1,  6, "a", ""),
    (  2, "7", "72",  1, 39, 4,  6, 4, 2,  6, "a", ""),
    (  3, "6", "66",  1, 43, 4,  5, 4, 2,  6, "a", ""),
    (  5, "5", "80",  1, 49, 3,  4, 4, 2,  8, "a", ""),
    (  4, "8", "60",  1, 36, 4,  7, 4, 1,  5, "a", ""),
    (  6, "5", "60",  1, 49, 4,  4, 4, 2,  6, "a", ""),
    (  7, "8", "72",  1, 36, 3,  7, 4, 1,  6, "a", ""),
    (  8, "7", "72",  1, 39, 3,  6, 4, 2,  6, "a", ""),
    (  9, "5", "54",  1, 55, 4,  4, 3, 2,  6, "a", ""),
    ( 10, "8/7", "52",  1, 36, 4,  7, 4, 2,  4, "b", ""),
    ( 12, "6", "66",  1, 43, 3,  5, 4, 2,  6, "a", ""),
    ( 13, "7", "48",  1, 39, 4,  6, 4, 2,  4, "a", ""),
    ( 15, "11", "30",  1,  1, 6, 10, 4, 1,  2, "a", ""),
    ( 16, "8", "60",  1, 36, 3,  7, 4, 1,  5, "a", ""),
    ( 17, "5", "60",  1, 49, 3,  4, 4, 2,  6, "a", ""),
    ( 19, "6", "44",  1, 44, 4,  5, 4, 2,  4, "a", ""),
    ( 21, "5", "54",  1, 55, 3,  4, 3, 2,  6, "a", ""),
    ( 22, "5", "80",  1, 49, 2,  4, 4, 2,  8, "a", ""),
    ( 23, "5", "40",  1, 55, 4,  4, 4, 2,  4, "a", ""),
    ( 27, "11", "30",  1,  1, 5, 10, 4, 1,  2, "a", ""),
    ( 31, "8", "72",  1, 36, 2,  7, 4, 1,  6, "a", ""),
    ( 32, "7", "72",  1, 39, 2,  6, 4, 2,  6, "a", ""),
    ( 29, "7", "48",  1, 39, 3,  6, 4, 2,  4, "a", ""),
    ( 34, "6", "66",  1, 43, 2,  5, 4, 2,  6, "a", ""),
    ( 35, "6", "44",  1, 44, 3,  5, 4, 2,  4, "a", ""),
    ( 37, "12", "16",  1,  1, 8, 11, 4, 1,  1, "a", ""),
    ( 38, "4", "64",  1, 64, 2,  3, 3, 2,  8, "e", "B"),
    ( 40, "11", "30",  1,  2, 4, 10, 4, 1,  2, "a", ""),
    ( 41, "8", "60",  1, 36, 2,  7, 4, 1,  5, "a", ""),
    ( 42, "5", "60",  1, 49, 2,  4, 4, 2,  6, "a", ""),
    ( 43, "5", "40",  1, 55, 3,  4, 4, 2,  4, "a", ""),
    ( 47, "5", "54",  1, 55, 2,  4, 3, 2,  6, "a", ""),
    ( 52, "12", "16",  1,  1, 6, 11, 4, 1,  1, "a", ""),
    ( 53, "8", "96",  1,  8, 1,  7, 4, 1,  8, "a", ""),
    ( 54, "7", "96",  1, 16, 1,  6, 4, 2,  8, "a", ""),
    ( 57, "11", "30",  1,  2, 3, 10, 4, 1,  2, "a", ""),
    ( 59, "6", "88",  4, 43, 1,  5, 4, 2,  8, "a", ""),
    ( 60, "6", "44",  1, 44, 2,  5, 4, 2,  4, "a", ""),
    ( 63, "12", "16",  1,  1, 5, 11, 4, 1,  1, "a", ""),
    ( 65, "5", "80",  1, 49, 1,  4, 4, 2,  8, "a", ""),
    ( 66, "4", "80",  1, 64, 1,  3, 3, 2, 10, "a", ""),
    ( 67, "5", "40",  1, 55, 2,  4, 4, 2,  4, "a", ""),
    ( 71, "8", "78",  1, 12, 1,  7, 4, 2,  6, "a", ""),
    ( 72, "8", "78",  1, 16, 1,  7, 4, 2,  6, "o", ""),
    ( 74, "7", "72",  1, 32, 1,  6, 4, 2,  6, "a", ""),
    ( 75, "7", "72",  1, 32, 1,  6, 4, 2,  6, "n", ""),
    ( 76, "6/5", "66",  4, 43, 1,  5, 4, 2,  6, "c", ""),
    ( 77, "6", "66",  4, 43, 1,  5, 4, 2,  6, "a", ""),
    ( 78, "6", "66",  4, 43, 1,  5, 4, 2,  6, "m", ""),
    ( 79, "8", "65",  8, 16, 1,  7, 4, 2,  5, "a", ""),
    ( 80, "8", "65",  8, 24, 1,  7, 4, 2,  5, "o", ""),
    ( 81, "4", "65/48",  1, 64, 1,  3, 3, 2,  6, "a", ""),
    ( 82, "12", "16",  1,  2, 4, 11, 4, 1,  1, "a", ""),
    ( 84, "4", "64",  1, 64, 1,  3, 3, 2,  8, "a", ""),
    ( 83, "5", "64/60",  1, 49, 1,  4, 4, 2,  6, "f", "B D E"),
    ( 86, "4", "64",  1, 64, 1,  3, 3, 2,  8, "c", ""),
    ( 89, "8", "60",  1, 36, 1,  7, 4, 1,  5, "a", ""),
    ( 90, "8", "60",  1, 36, 1,  7, 4, 1,  5, "o", ""),
    ( 91, "7", "60", 16, 32, 1,  6, 4, 2,  5, "a", ""),
    ( 92, "7", "60", 16, 32, 1,  6, 4, 2,  5, "n", ""),
    ( 94, "5/4", "60", 16, 55, 1,  4, 4, 2,  6, "c", ""),
    ( 88, "11", "30",  1,  4, 2, 10, 4, 1,  2, "a", ""),
    ( 95, "10", "56",  1,  6, 1,  9, 4, 1,  4, "a", ""),
    ( 96, "9", "56",  1,  8, 1,  8, 4, 2,  4, "a", ""),
    ( 97, "4", "56",  1, 64, 1,  3, 3, 2,  7, "a", ""),
    ( 98, "5", "54", 16, 55, 1,  4, 3, 2,  6, "a", ""),
    ( 99, "5/4", "54", 16, 55, 1,  4, 3, 2,  6, "c", ""),
    (100, "8", "52",  1, 36, 1,  7, 4, 2,  4, "l", ""),
    (101, "8", "52",  1, 36, 1,  7, 4, 2,  4, "q", ""),
    (102, "8/7", "52",  1, 36, 1,  7, 4, 2,  4, "c", ""),
    (104, "5", "50", 16, 55, 1,  4, 4, 2,  5, "a", ""),
    (105, "4", "50/48",  1, 64, 1,  3, 3, 2,  6, "a", ""),
    (106, "12", "16",  1,  2, 3, 11, 4, 1,  1, "a", ""),
    (107, "7", "48",  4, 39, 1,  6, 4, 2,  4, "a", ""),
    (108, "7", "48",  4, 39, 1,  6, 4, 2,  4, "n", ""),
    (109, "4", "48",  1, 64, 1,  3, 3, 2,  6, "d", "B"),
    (112, "6", "44",  8, 44, 1,  5, 4, 2,  4, "a", ""),
    (113, "6/5", "44",  8, 44, 1,  5, 4, 2,  4, "c", ""),
    (114, "6", "22",  8, 44, 2,  5, 4, 2,  2, "a", ""),
    (115, "5", "40",  8, 55, 1,  4, 4, 2,  4, "a", ""),
    (117, "4", "40",  1, 64, 1,  3, 3, 2,  5, "a", ""),
    (118, "8", "39",  1, 36, 1,  7, 4, 2,  3, "g", ""),
    (119, "8", "39",  1, 36, 1,  7, 4, 2,  3, "p", ""),
    (116, "6", "33",  8, 44, 1,  5, 4, 2,  3, "a", ""),
    (121, "12", "16",  1,  4, 2, 11, 4, 1,  1, "a", ""),
    (122, "4", "32",  1, 64, 1,  3, 3, 2,  4, "a", ""),
    (123, "11", "30",  1,  8, 1, 10, 4, 1,  2, "a", ""),
    (124, "11/10", "30",  1, 13, 1,  9, 4, 2,  2, "a", ""),
    (125, "5", "30",  4, 49, 1,  4, 4, 2,  3, "a", ""),
    (127, "8", "26",  1, 36, 1,  7, 4, 2,  2, "j", ""),
    (128, "6", "22",  8, 44, 1,  5, 4, 2,  2, "i", ""),
    (129, "5", "20",  8, 55, 1,  4, 4, 2,  2, "i", ""),
    (130, "12", "16",  1,  8, 1, 11, 4, 1,  1, "a", ""),
    (131, "11", "15",  1, 16, 1, 10, 4, 1,  1, "a", ""),
    (132, "10", "15",  1, 16, 1,  9, 4, 2,  1, "a", ""),
    (133, "4", "7",  1, 64, 1,  3, 3, 1,  1, "h", ""),
]

TABLE_9930 = [
    (143, "5", "80",  1, 49, 2,  4, 4, 2,  8, "a", ""),
    (146, "6", "66",  1, 64, 2,  5, 4, 2,  6, "a", ""),
    (147, "4", "64",  1, 64, 2,  3, 3, 2,  8, "e", "B"),
    (148, "10", "30",  1,  2, 4,  9, 4, 2,  2, "a", ""),
    (149, "5", "60",  1, 64, 2,  4, 4, 2,  6, "a", ""),
    (152, "7", "96",  1, 64, 1,  6, 4, 2,  8, "a", ""),
    (153, "10", "30",  1,  4, 3,  9, 4, 2,  2, "a", ""),
    (154, "6", "44",  1, 64, 2,  5, 4, 2,  4, "a", ""),
    (155, "11", "16",  1,  4, 5, 10, 4, 2,  1, "a", ""),
    (157, "5/4", "80",  1, 64, 1,  4, 4, 2,  8, "c", ""),
    (156, "5", "80",  1, 64, 1,  4, 4, 2,  8, "a", ""),
    (158, "8", "78",  1, 16, 1,  7, 4, 2,  6, "a", ""),
    (159, "8", "78",  4, 12, 1,  7, 4, 2,  6, "o", ""),
    (160, "7", "72",  1, 64, 1,  6, 4, 2,  6, "a", ""),
    (161, "7", "72",  8, 32, 1,  6, 4, 2,  6, "n", ""),
    (162, "5", "70",  1, 64, 1,  4, 4, 2,  7, "a", ""),
    (165, "6/5", "66",  1, 64, 1,  5, 4, 2,  6, "c", ""),
    (163, "6", "66",  4, 64, 1,  5, 4, 2,  6, "a", ""),
    (164, "6", "66",  4, 64, 1,  5, 4, 2,  6, "m", ""),
    (166, "8/7", "65",  1, 32, 1,  7, 4, 2,  5, "c", ""),
    (167, "8", "65",  8, 16, 1,  7, 4, 2,  5, "a", ""),
    (168, "8", "65",  8, 16, 1,  7, 4, 2,  5, "o", ""),
    (169, "4", "65/48",  1, 64, 1,  3, 3, 2,  6, "d", "B"),
    (170, "11", "16",  1,  4, 4, 10, 4, 2,  1, "a", ""),
    (171, "5", "64/60",  4, 64, 1,  4, 4, 2,  6, "f", "B D E"),
    (172, "4", "64",  1, 64, 1,  3, 3, 2,  8, "e", "B"),
    (174, "10", "30",  1,  4, 2,  9, 4, 2,  2, "a", ""),
    (176, "7", "60",  1, 64, 1,  6, 4, 2,  5, "n", ""),
    (177, "5", "60",  4, 64, 1,  4, 4, 2,  6, "f", "B D E"),
    (179, "9", "56",  1,  8, 1,  8, 4, 2,  4, "a", ""),
    (180, "4", "56",  1, 64, 1,  3, 3, 2,  7, "a", ""),
    (182, "5", "54", 16, 64, 1,  4, 3, 2,  6, "a", ""),
    (186, "8/7", "52",  1, 64, 1,  7, 4, 2,  4, "c", ""),
    (184, "8", "52",  8, 32, 1,  7, 4, 2,  4, "l", ""),
    (185, "8", "52",  8, 32, 1,  7, 4, 2,  4, "q", ""),
    (187, "5/4", "50",  1, 64, 1,  4, 4, 2,  5, "c", ""),
    (188, "5", "50",  1, 64, 1,  4, 4, 2,  5, "a", ""),
    (189, "4", "50/48",  1, 64, 1,  3, 3, 2,  6, "d", "B"),
    (193, "7/6", "48",  1, 64, 1,  6, 4, 2,  4, "c", ""),
    (191, "7", "48",  4, 64, 1,  6, 4, 2,  4, "a", ""),
    (192, "7", "48", 16, 32, 1,  6, 4, 2,  4, "n", ""),
    (194, "4", "48",  1, 64, 1,  3, 3, 2,  6, "d", "B"),
    (190, "11", "16",  1,  8, 3, 10, 4, 2,  1, "a", ""),
    (196, "10", "15",  1,  8, 3,  9, 4, 2,  1, "a", ""),
    (199, "6/5", "44",  1, 64, 1,  5, 4, 2,  4, "c", ""),
    (198, "6", "44",  8, 64, 1,  5, 4, 2,  4, "a", ""),
    (201, "5/4", "40",  1, 64, 1,  4, 4, 2,  4, "c", ""),
    (200, "5", "40",  8, 64, 1,  4, 4, 2,  4, "a", ""),
    (205, "8/7", "39",  1, 64, 1,  7, 4, 2,  3, "c", ""),
    (203, "8", "39",  1, 64, 1,  7, 4, 2,  3, "k", ""),
    (204, "8", "39",  8, 32, 1,  7, 4, 2,  3, "p", ""),
    (207, "6/5", "33",  1, 64, 1,  5, 4, 2,  3, "c", ""),
    (206, "6", "33",  8, 64, 1,  5, 4, 2,  3, "a", ""),
    (208, "11", "16",  1, 10, 2, 10, 4, 2,  1, "a", ""),
    (209, "4", "32",  1, 64, 1,  3, 3, 2,  4, "a", ""),
    (210, "10", "30",  1, 13, 1,  9, 4, 2,  2, "a", ""),
    (212, "5/4", "30",  1, 64, 1,  4, 4, 2,  3, "c", ""),
    (211, "5", "30",  4, 64, 1,  4, 4, 2,  3, "a", ""),
    (213, "9", "28",  1, 16, 1,  8, 4, 2,  2, "a", ""),
    (214, "8", "26",  1, 64, 1,  7, 4, 2,  2, "a", ""),
    (215, "5", "20",  8, 64, 1,  4, 4, 2,  2, "a", ""),
    (216, "11", "16",  1, 16, 1, 10, 4, 2,  1, "a", ""),
    (217, "10", "15",  1, 16, 1,  9, 4, 2,  1, "a", ""),
    (218, "4", "16",  1, 64, 1,  3, 3, 2,  2, "h", ""),
    (219, "4", "8",  1, 64, 1,  3, 3, 2,  1, "h", ""),
]

# ---------------------------------------------------------------- derived tables

def row_id(row):
    return row[0]


def replace(row, **kw):
    fields = ["id", "p", "r", "smin", "smax", "rep", "a", "b", "c", "d", "pair", "steps"]
    values = dict(zip(fields, row))
    values.update(kw)
    return tuple(values[f] for f in fields)


def derive_9961(rows):
    """Table of id 5: the 4/10 rows without 81 and 105, with 93 after 92 and six rows changed."""
    changes = {
        53: dict(smin=1, smax=36),
        54: dict(smin=1, smax=39),
        71: dict(smin=1, smax=16),
        84: dict(pair="e", steps="B"),
        127: dict(pair="r"),
        128: dict(pair="a"),
        129: dict(pair="a"),
    }
    out = []
    for row in rows:
        if row_id(row) in (81, 105):
            continue
        out.append(replace(row, **changes.get(row_id(row), {})))
        if row_id(row) == 92:
            out.append((93, "5", "60", 1, 49, 1, 4, 4, 2, 6, "f", "B D E"))
    return out


COL0_9930 = {157, 165, 166, 186, 187, 193, 199, 201, 205, 207, 212}


def derive_9930b(rows):
    """Id 6 with the id-23 alias: no column-0 rows and no row 176, row 142 first, 213 scans 1-8."""
    out = [(142, "7", "96", 1, 64, 2, 6, 4, 2, 8, "a", "")]
    for row in rows:
        if row_id(row) in COL0_9930 or row_id(row) == 176:
            continue
        out.append(replace(row, smin=1, smax=8) if row_id(row) == 213 else row)
    return out


def derive_13(rows):
    return [row for row in rows if row_id(row) in (171, 200, 219)]


# DERIVED TABLES
TABLE_9961 = derive_9961(TABLE_4_10)
TABLE_9930B = derive_9930b(TABLE_9930)
TABLE_13 = derive_13(TABLE_9930)

# (C++ name, rows, end id, layout, rows as counted by the header)
TABLES = [
    ("m_PwmModeTable4", TABLE_4_10, 134, "strided", "kPwmModeTable4Rows"),
    ("m_PwmModeTable9961", TABLE_9961, 134, "strided", "kPwmModeTable9961Rows"),
    ("m_PwmModeTable9930", TABLE_9930, 220, "dense", "kPwmModeTable9930Rows"),
    ("m_PwmModeTable9930B", TABLE_9930B, 220, "dense", "kPwmModeTable9930BRows"),
    ("m_PwmModeTable13", TABLE_13, 220, "dense", "kPwmModeTable13Rows"),
]

# Modes whose id-5 map lists its groups in reverse order.
REVERSED_IN_9961 = {0, 5, 22, 38, 59, 65, 66, 84}

# ---------------------------------------------------------------- compact maps

RULER = [3, 2, 3, 1, 3, 2, 3, 0, 3, 2, 3, 1, 3, 2, 3]

# Low-slot counts fixed per mode: the lowest low bit shown, or explicit counts.
LOW_BIT_START = {109: 2, 169: 2, 189: 2, 194: 2, 108: 1, 192: 1}
LOW_COUNTS = {m: {0: 2} for m in (15, 27, 40, 57, 88, 123)}

# Low slots per group, in group order, for the modes of one shape (A, B, C, D).
LOW_SLOT_ORDERS = {
    (4, 4, 2, 8): [(7, 4), (6, 3), (7, 3), (5, 1), (7, 4), (6, 2), (7, 2), (5, 0)],
}


def pulses(row):
    p = str(row[1]).split("/")
    return int(p[0]), int(p[-1])


def slot_rows(row):
    r = str(row[2]).split("/")
    return int(r[0]), int(r[-1])


def is_col0_row(row):
    p, p2 = pulses(row)
    return row[10] == "c" and p != p2


def prefix_and_second(row):
    mode, a, b, pair = row[0], row[6], row[7], row[10]
    if pair == "c":
        top = list(range(17 - a, 16))  # the A - 1 top bits
        prefix = [0, 15] + top[:-1]
        below = 17 - a
    else:
        top = list(range(16 - a, 16))
        prefix = top[::-1] if b == 4 else top
        below = 16 - a
    second = [below - 1 - k for k in range(b)]
    return prefix, second


def low_counts(row):
    mode, a, b, c, d, pair = row[0], row[6], row[7], row[8], row[9], row[10]
    slots = c * d
    if mode in LOW_COUNTS:
        counts = dict(LOW_COUNTS[mode])
        assert sum(counts.values()) == slots
        return counts
    prefix, second = prefix_and_second(row)
    lowest = LOW_BIT_START.get(mode, 1 if pair == "c" else 0)
    bits = list(range(lowest, second[-1]))
    assert bits, mode
    counts = {bit: (1 if i < 2 else 2) for i, bit in enumerate(bits)}
    total = sum(counts.values())
    if total < slots:
        counts[bits[-1]] += slots - total
    i = 2
    while total > slots and i < len(bits):
        counts[bits[i]] = 1
        total -= 1
        i += 1
    i = 0
    while total > slots:
        counts[bits[i]] = 0
        total -= 1
        i += 1
    return {bit: n for bit, n in counts.items() if n}


def bit_reversed_order(n):
    width = max(1, (n - 1).bit_length())
    rev = lambda g: int(format(g, "0%db" % width)[::-1], 2)
    return sorted(range(n), key=rev)


def low_groups(row):
    mode, a, b, c, d = row[0], row[6], row[7], row[8], row[9]
    counts = low_counts(row)
    if (a, b, c, d) in LOW_SLOT_ORDERS and row[10] != "c":
        groups = [list(g) for g in LOW_SLOT_ORDERS[(a, b, c, d)]]
        flat = sorted(x for g in groups for x in g)
        assert flat == sorted(bit for bit, n in counts.items() for _ in range(n)), mode
        return groups
    values = sorted((bit for bit, n in counts.items() for _ in range(n)), reverse=True)
    order = bit_reversed_order(d)
    groups = [[None] * c for _ in range(d)]
    for k in range(c):
        for i, g in enumerate(order):
            groups[g][k] = values[k * d + i]
    return groups


def compact_map(row, layout, reverse_groups=False):
    prefix, second = prefix_and_second(row)
    groups = low_groups(row)
    if reverse_groups:
        groups = groups[::-1]
    if layout == "strided":
        return [x for g in groups for x in prefix + second + g]
    low = [x for g in groups for x in g]
    pad = low[: max(0, 4 - len(low))]
    return prefix + second + low + pad


def expand(cmap, a, b, c, d):
    """Expanded slot map rows, read from a compact map as the preparation reads it."""
    dense = d >= 2 and cmap[0] != cmap[a + b + c]
    prefix, second = cmap[:a], cmap[a:a + b]
    base = second[-1] - (1 if b == 3 else 0)
    seq = []
    for g in range(d):
        seq += [RULER[15 - (a + b) + j] + base for j in range(a + b)]
        for k in range(c):
            seq.append(cmap[a + b + g * c + k] if dense else cmap[a + b + g * (a + b + c) + k])
    return [prefix + [seq[len(seq) - 1 - t]] for t in range(len(seq))], dense


def bit_counts(rows):
    counts = [0] * 16
    for r in rows:
        for e in r:
            if 0 <= e <= 15:
                counts[e] += 1
    return counts


# ---------------------------------------------------------------- CHECKS

def top_group_start(c):
    k = 15
    while k >= 0 and c[k] >= c[15]:
        k -= 1
    return k + 1


def small_bits(c, b):
    """(lowest bit shown, first bit from b - 2 down with at most one slot)."""
    j0 = min(i for i in range(16) if c[i] >= 1)
    i = b - 2
    while i >= 0 and c[i] > 1:
        i -= 1
    return j0, i


def check(tables, maps):
    fixed_ratio = {"m", "n", "o", "p", "q"}
    for name, rows, end, layout, _ in tables:
        ids = [row_id(r) for r in rows]
        assert len(set(ids)) == len(ids), name
        for row in rows:
            mode, _, _, smin, smax, rep, a, b, c, d, pair, _ = row
            p, p2 = pulses(row)
            r1, r2 = slot_rows(row)
            assert r2 == (a + b + c) * d, mode
            assert p == a + (2 if mode == 124 else 1), mode
            assert p2 in (p, p - 1), mode
            assert 1 <= smin <= smax and rep >= 1
            if end == 220:
                assert 141 <= mode < 220
            cmap = maps[(name, mode)]
            rows_x, dense = expand(cmap, a, b, c, d)
            assert len(rows_x) == r2 and all(len(x) == a + 1 for x in rows_x)
            if d >= 2:
                assert dense == (layout == "dense"), (name, mode)
            assert all(0 <= e <= 15 for e in cmap), mode
            cnt = bit_counts(rows_x)
            prefix = cmap[:a]
            for bit in prefix:
                assert cnt[bit] == r2, (mode, bit)
            if pair == "c":
                assert prefix[0] == 0 and all(x[0] == 0 and 0 not in x[1:] for x in rows_x), mode
            if pair in fixed_ratio:
                absent = [i for i in range(16) if cnt[i] == 0]
                assert absent == ([0] if mode in (108, 192) else []), (mode, cnt)
            if mode in LOW_COUNTS:
                assert cnt[0] == 2 and cnt[1] == 0
            b_top = top_group_start(cnt)
            if pair == "d":
                assert b_top == 13 and small_bits(cnt, b_top) == (2, 5), (mode, cnt)
            if pair == "e":
                assert b_top == 13 and small_bits(cnt, b_top) == (0, 3), (mode, cnt)
            if pair == "f":
                assert b_top == 12 and small_bits(cnt, b_top) == (0, 3), (mode, cnt)
    # Examples of the 4/10 table.
    t4 = {row_id(r): r for r in TABLE_4_10}
    rows0, _ = expand(maps[("m_PwmModeTable4", 0)], 4, 4, 2, 8)
    assert rows0[0][:4] == [15, 14, 13, 12]
    assert [x[4] for x in rows0[:12]] == [0, 5, 11, 10, 11, 9, 11, 10, 11, 8, 2, 7]
    assert bit_counts(rows0) == [1, 1, 2, 2, 2, 2, 2, 4, 8, 8, 16, 32, 80, 80, 80, 80]
    assert top_group_start(bit_counts(rows0)) == 12
    rows76, _ = expand(maps[("m_PwmModeTable4", 76)], 5, 4, 2, 6)
    assert rows76[0][:5] == [0, 15, 12, 13, 14]
    rows133, _ = expand(maps[("m_PwmModeTable4", 133)], 3, 3, 1, 1)
    assert rows133[0][:3] == [13, 14, 15]
    assert [x[3] for x in rows133] == [9, 12, 11, 12, 10, 12, 11]
    assert bit_counts(rows133) == [0] * 9 + [1, 1, 2, 3, 7, 7, 7]
    # Counts behind the worked widths of modes 78 and 83.
    rows78, _ = expand(maps[("m_PwmModeTable4", 78)], 5, 4, 2, 6)
    assert bit_counts(rows78) == [1, 1, 2, 2, 2, 2, 2, 6, 6, 12, 30, 66, 66, 66, 66, 66]
    rows83, _ = expand(maps[("m_PwmModeTable4", 83)], 4, 4, 2, 6)
    assert bit_counts(rows83) == [1, 1, 1, 1, 2, 2, 2, 2, 6, 6, 12, 24, 60, 60, 60, 60]
    # The id-5 table differs from the 4/10 table in the listed modes only.
    for row in TABLE_9961:
        mode, a, b, c, d = row[0], row[6], row[7], row[8], row[9]
        if mode not in t4:
            continue
        x5, _ = expand(maps[("m_PwmModeTable9961", mode)], a, b, c, d)
        x4, _ = expand(maps[("m_PwmModeTable4", mode)], a, b, c, d)
        assert (x5 != x4) == (mode in REVERSED_IN_9961), mode
    rows213a, _ = expand(maps[("m_PwmModeTable9930", 213)], 8, 4, 2, 2)
    rows213b, _ = expand(maps[("m_PwmModeTable9930B", 213)], 8, 4, 2, 2)
    assert rows213a == rows213b and len(rows213a) == 28 and len(rows213a[0]) == 9


# ---------------------------------------------------------------- output

# Grey-step tables. The chip data marks the rows that carry tables B (and D, E) but gives no
# contents for any grey-step table, so the tables are chosen (pwm_grey_steps.h): table A by the
# row's high-bit count P2, table C GreySteps8 in every row, tables B, D and E absent. The marks
# are kept in the rows and checked against the callback pairs.
STEP_MARKS = {"d": "B", "e": "B", "f": "B D E"}


def check_step_marks(row):
    mode, pair, steps = row[0], row[10], row[11]
    assert steps == STEP_MARKS.get(pair, ""), mode


def record_line(row, map_name):
    mode, _, _, smin, smax, rep, a, b, c, d, pair, _ = row
    p, p2 = pulses(row)
    r1, r2 = slot_rows(row)
    args = [mode, p, p2, r1, r2, map_name, smin, smax, rep, a, b, c, d, "kPair" + pair.upper(),
            1 if is_col0_row(row) else 0]
    check_step_marks(row)
    return "    Row(" + ", ".join(map(str, args)) + "),"


PREAMBLE = """
// Callback pairs of the mode rows: normal mode, Quom mode.
struct PulsePair {
  PwmPulseCallback normal;
  PwmPulseCallback quom;
};
%s

// One mode row: id, P, P2, R1, R2, compact map, scan range, repeat, A B C D, callback pair,
// column-0 error flag. Table A follows the high-bit count P2; table C is the same in every row;
// tables B, D and E are absent. The expanded map is set when a copy is prepared.
constexpr PwmModeRecord Row(uint32_t id, uint32_t p, uint32_t p2, uint32_t r1, uint32_t r2,
                            const uint32_t* map, int32_t scanMin, int32_t scanMax,
                            int32_t repeat, int32_t a, int32_t b, int32_t c, int32_t d,
                            const PulsePair& pair, int32_t col0) {
  return {id, m_dPwmBitWeights, p, p2, r1, r2, nullptr, map,
          scanMin, scanMax, repeat, a, b, c, d,
          pair.normal, pair.quom, col0,
          PwmStepsA(p2), PwmStepsC(), nullptr, 0, nullptr, 0, nullptr, nullptr};
}

// The row that ends a table carries only its id.
constexpr PwmModeRecord End(uint32_t id) {
  PwmModeRecord end{};
  end.nModeId = id;
  return end;
}
"""


def wrap(line, indent="    "):
    lines = []
    while len(line) > 100:
        cut = line.rfind(", ", 0, 99)
        lines.append(line[:cut + 1])
        line = indent + line[cut + 2:]
    return lines + [line]


def main():
    maps = {}     # (table, mode) -> entries
    names = {}    # (table, mode) -> C++ name
    arrays = {}   # C++ name -> entries, in first-use order
    for name, rows, end, layout, _ in TABLES:
        for row in rows:
            mode = row_id(row)
            alt = name == "m_PwmModeTable9961" and mode in REVERSED_IN_9961
            cmap = compact_map(row, layout, reverse_groups=alt)
            cname = "kMap%d%s" % (mode, "Id5" if alt else "")
            assert arrays.setdefault(cname, cmap) == cmap, cname
            maps[(name, mode)] = cmap
            names[(name, mode)] = cname
    check(TABLES, maps)

    pairs = "\n".join("constexpr PulsePair kPair%s{%s, %s};" % (k.upper(), n, q)
                       for k, (n, q) in PAIRS.items())
    out = []
    out.append("// The PWM mode tables of chip ids 4, 5, 6, 10 and 13 and their compact slot maps.")
    out.append("// Generated by tools/gen_pwm_tables.py; edit the script, not this file.")
    out.append('#include "subframe/pwm/pwm_mode_tables.h"')
    out.append("")
    out.append('#include "subframe/pwm/pwm_grey_steps.h"')
    out.append('#include "subframe/pwm/pwm_pulses.h"')
    out.append('#include "subframe/state.h"')
    out.append("")
    out.append("namespace lp {")
    out.append("namespace {")
    out.append(PREAMBLE % pairs)
    out.append("// Compact slot maps by mode id; an Id5 map is the layout the table of id 5 keeps.")
    for cname, cmap in arrays.items():
        out += wrap("constexpr uint32_t %s[] = {%s};" % (cname, ", ".join(map(str, cmap))))
    out.append("")
    out.append("}  // namespace")
    for name, rows, end, layout, count in TABLES:
        out.append("")
        out.append("constinit const PwmModeRecord %s[%s + 1] = {" % (name, count))
        for row in rows:
            out += wrap(record_line(row, names[(name, row_id(row))]), "        ")
        out.append("    End(%d)," % end)
        out.append("};")
        out.append("static_assert(%s == %d);" % (count, len(rows)))
    out.append("")
    out.append("}  // namespace lp")
    with open(OUT, "w") as f:
        f.write("\n".join(out) + "\n")

    # Callback use over the distinct mode ids, for the record.
    use = {}
    for name, rows, *_ in TABLES:
        for row in rows:
            for slot, cb in enumerate(PAIRS[row[10]]):
                use.setdefault((slot, cb), set()).add(row_id(row))
    for (slot, cb), ids in sorted(use.items()):
        print("%-6s %-26s %3d modes" % ("normal" if slot == 0 else "Quom", cb, len(ids)))
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    sys.exit(main())
