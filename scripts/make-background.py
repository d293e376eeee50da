#!/usr/bin/env python3
"""Writes resources/assets/images/background.jpg, the sign-in screen's backdrop: a diagonal gradient
from deep navy to violet with two soft glows and a faint horizon. Plain Python (a small baseline
JPEG encoder), so the picture is made here and not downloaded.

    python3 scripts/make-background.py [output.jpg]
"""

import math
import os
import struct
import sys

W, H = 1280, 800
QUALITY = 88

# ---- the picture ---------------------------------------------------------------------------


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def pixel(x, y):
    u, v = x / (W - 1), y / (H - 1)
    # Diagonal gradient: navy at the top left, indigo in the middle, violet at the bottom right.
    d = (u * 0.6 + v * 0.4)
    navy, indigo, violet = (8, 14, 38), (22, 30, 88), (58, 28, 96)
    c = mix(navy, indigo, d / 0.55) if d < 0.55 else mix(indigo, violet, (d - 0.55) / 0.45)
    # Two glows: blue at the upper right, violet at the lower left.
    for (gx, gy, r, col, k) in ((0.82, 0.18, 0.45, (40, 110, 220), 0.55), (0.12, 0.92, 0.5, (120, 60, 200), 0.45)):
        dx, dy = (u - gx) * W / H, v - gy
        g = math.exp(-(dx * dx + dy * dy) / (r * r)) * k
        c = mix(c, col, g)
    # A faint darker band toward the bottom.
    c = mix(c, (4, 6, 18), max(0.0, v - 0.7) * 0.8)
    return tuple(max(0, min(255, int(round(ch)))) for ch in c)


# ---- baseline JPEG (4:4:4, standard Huffman tables) ----------------------------------------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7,
          14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46,
          53, 60, 61, 54, 47, 55, 62, 63]

LUM_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
         29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
         121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHR_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99,
         99, 99, 99, 99, 99] + [99] * 32

DC_LUM = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHR = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUM = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
    "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5"
    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHR = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a353637"
    "38393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3"
    "a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def scaled(table):
    s = 5000 // QUALITY if QUALITY < 50 else 200 - QUALITY * 2
    return [max(1, min(255, (q * s + 50) // 100)) for q in table]


def codes(huffman):
    counts, symbols = huffman
    table, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            table[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return table


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        self.acc = (self.acc << length) | code
        self.n += length
        while self.n >= 8:
            byte = (self.acc >> (self.n - 8)) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
            self.n -= 8
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1.0) / 2 for x in range(8)]
       for u in range(8)]


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def category(value):
    v = abs(value)
    n = 0
    while v:
        n += 1
        v >>= 1
    return n


def bits_of(value, n):
    return value if value >= 0 else value + (1 << n) - 1


def encode_block(bits, coeffs, q, prev_dc, dc_codes, ac_codes):
    z = [int(round(coeffs[ZIGZAG[i]] / q[ZIGZAG[i]])) for i in range(64)]
    diff = z[0] - prev_dc
    n = category(diff)
    bits.put(*dc_codes[n])
    if n:
        bits.put(bits_of(diff, n), n)
    run = 0
    for i in range(1, 64):
        if z[i] == 0:
            run += 1
            continue
        while run > 15:
            bits.put(*ac_codes[0xF0])
            run -= 16
        n = category(z[i])
        bits.put(*ac_codes[(run << 4) | n])
        bits.put(bits_of(z[i], n), n)
        run = 0
    if run:
        bits.put(*ac_codes[0x00])
    return z[0]


def write_jpeg(path, pixels):
    lq, cq = scaled(LUM_Q), scaled(CHR_Q)
    dcl, dcc, acl, acc = codes(DC_LUM), codes(DC_CHR), codes(AC_LUM), codes(AC_CHR)
    ycc = []
    for (r, g, b) in pixels:
        ycc.append((0.299 * r + 0.587 * g + 0.114 * b - 128,
                    -0.168736 * r - 0.331264 * g + 0.5 * b,
                    0.5 * r - 0.418688 * g - 0.081312 * b))
    bits = Bits()
    prev = [0, 0, 0]
    for by in range(0, H, 8):
        for bx in range(0, W, 8):
            for c in range(3):
                block = []
                for y in range(8):
                    row = min(by + y, H - 1) * W
                    for x in range(8):
                        block.append(ycc[row + min(bx + x, W - 1)][c])
                q, dc, ac = (lq, dcl, acl) if c == 0 else (cq, dcc, acc)
                prev[c] = encode_block(bits, fdct(block), q, prev[c], dc, ac)
    bits.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    out = bytearray(b"\xff\xd8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += segment(0xDB, bytes([0]) + bytes(lq[ZIGZAG[i]] for i in range(64)))
    out += segment(0xDB, bytes([1]) + bytes(cq[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, H, W, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls_id, table in ((0x00, DC_LUM), (0x10, AC_LUM), (0x01, DC_CHR), (0x11, AC_CHR)):
        out += segment(0xC4, bytes([cls_id]) + bytes(table[0]) + bytes(table[1]))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bits.out
    out += b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "assets", "images",
                                                              "background.jpg")
    write_jpeg(path, [pixel(x, y) for y in range(H) for x in range(W)])


if __name__ == "__main__":
    main()
