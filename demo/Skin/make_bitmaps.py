#!/usr/bin/env python3
"""Draws the demo skins' bitmaps (24-bit .bmp, magenta = transparent) so that they
can be changed by editing numbers here, and each skin's chooser preview (preview.gif,
converted by ImageMagick). Run from anywhere; writes beside itself."""
import math
import os
import struct
import subprocess

MAGENTA = (255, 0, 255)


def write_bmp(path, width, height, pixel):
    line = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (line - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def gradient(top, bottom, height):
    return lambda x, y: mix(top, bottom, y / max(1, height - 1))


# Glyphs of the system buttons, 12 x 12: minimise, maximise, close, restore.
GLYPHS = {
    "min": ["............", "............", "............", "............", "............", "............",
            "............", "............", "..########..", "..########..", "............", "............"],
    "max": ["............", "..########..", "..########..", "..#......#..", "..#......#..", "..#......#..",
            "..#......#..", "..#......#..", "..#......#..", "..########..", "............", "............"],
    "close": ["............", "..##....##..", "...##..##...", "....####....", ".....##.....", "....####....",
              "...##..##...", "..##....##..", "............", "............", "............", "............"],
    "restore": ["............", "....######..", "....######..", "....#....#..", "..######.#..", "..######.#..",
                "..#....###..", "..#....#....", "..#....#....", "..######....", "............", "............"],
}


def sysmenu(path, face, hover, pressed, glyph):
    size = 18
    order = ["min", "max", "close", "restore"]
    backs = [face, hover, pressed]

    def pixel(x, y):
        col, row = x // size, y // size
        gx, gy = x % size - 3, y % size - 3
        if 0 <= gx < 12 and 0 <= gy < 12 and GLYPHS[order[col]][gy][gx] == "#":
            return glyph
        if row == 0:
            return MAGENTA
        inset = 1 <= x % size < size - 1 and 1 <= y % size < size - 1
        return backs[row] if inset else MAGENTA

    write_bmp(path, size * 4, size * 3, pixel)


def button(path, w, h, faces, border):
    # Four frames stacked: hover, normal, pressed, disabled; rounded corners masked.
    def pixel(x, y):
        frame, fy = y // h, y % h
        corner = (x in (0, w - 1) and fy in (0, h - 1))
        if corner:
            return MAGENTA
        if x in (0, w - 1) or fy in (0, h - 1):
            return border
        top, bottom = faces[frame]
        return mix(top, bottom, fy / (h - 1))

    write_bmp(path, w, h * 4, pixel)


def check(path, on, frame, fill, mark):
    def pixel(x, y):
        if x in (1, 14) and 1 <= y <= 14 or y in (1, 14) and 1 <= x <= 14:
            return frame
        if 2 <= x <= 13 and 2 <= y <= 13:
            if on and (abs((x - 2) - (y - 6)) <= 1 and x <= 7 and y >= 6 or abs((13 - x) - (y - 3)) <= 1 and x >= 7):
                return mark
            return fill
        return MAGENTA

    write_bmp(path, 16, 16, pixel)


SKINS = {
    "Default": dict(bg=((0xF4, 0xF1, 0xEA), (0xDC, 0xD6, 0xC8)), caption=((0x5A, 0x7F, 0xA8), (0x2E, 0x4E, 0x76)),
                    menu=((0xEE, 0xEA, 0xE0), (0xD8, 0xD2, 0xC2)), glyph=(0xFF, 0xFF, 0xFF),
                    sys=((0x3E, 0x62, 0x8C), (0x6F, 0x97, 0xC6), (0x22, 0x3C, 0x5C)),
                    buttons=[((0xFF, 0xFF, 0xFF), (0xD8, 0xE4, 0xF2)), ((0xF6, 0xF4, 0xEE), (0xDE, 0xD8, 0xCA)),
                             ((0xC8, 0xC2, 0xB4), (0xE6, 0xE2, 0xD8)), ((0xEE, 0xEE, 0xEE), (0xE2, 0xE2, 0xE2))],
                    border=(0x8A, 0x84, 0x76), check=((0x60, 0x5A, 0x4C), (0xFF, 0xFF, 0xFF), (0x2E, 0x4E, 0x76))),
    "Ocean": dict(bg=((0x1F, 0x4E, 0x79), (0x4F, 0x8F, 0xC0)), caption=((0x0C, 0x2A, 0x48), (0x1A, 0x44, 0x6E)),
                  menu=((0x16, 0x3A, 0x5E), (0x1F, 0x4E, 0x79)), glyph=(0xE8, 0xF4, 0xFF),
                  sys=((0x12, 0x33, 0x55), (0x2A, 0x6A, 0xA0), (0x08, 0x1C, 0x30)),
                  buttons=[((0x6F, 0xB4, 0xE8), (0x2F, 0x74, 0xB0)), ((0x4A, 0x8C, 0xC4), (0x1E, 0x52, 0x86)),
                           ((0x14, 0x3C, 0x66), (0x2A, 0x62, 0x98)), ((0x50, 0x64, 0x78), (0x40, 0x52, 0x64))],
                  border=(0x0A, 0x20, 0x38), check=((0xC8, 0xE0, 0xF8), (0x16, 0x3A, 0x5E), (0xFF, 0xE0, 0x80))),
    "Ember": dict(bg=((0x3A, 0x1C, 0x10), (0x8A, 0x3A, 0x14)), caption=((0xB0, 0x40, 0x10), (0x60, 0x18, 0x08)),
                  menu=((0x50, 0x22, 0x10), (0x3A, 0x18, 0x0C)), glyph=(0xFF, 0xE8, 0xC0),
                  sys=((0x80, 0x2A, 0x0C), (0xD0, 0x60, 0x20), (0x40, 0x10, 0x04)),
                  buttons=[((0xFF, 0xA0, 0x40), (0xC0, 0x50, 0x10)), ((0xD8, 0x70, 0x28), (0x98, 0x38, 0x0C)),
                           ((0x70, 0x24, 0x08), (0xA8, 0x40, 0x10)), ((0x70, 0x5C, 0x50), (0x5C, 0x4C, 0x44))],
                  border=(0x30, 0x10, 0x04), check=((0xFF, 0xC0, 0x80), (0x50, 0x22, 0x10), (0xFF, 0xFF, 0xFF))),
}

def close_button(path, face, hover, pressed, glyph):
    # One close glyph in three rows: normal, hover, pressed.
    size = 18
    backs = [face, hover, pressed]

    def pixel(x, y):
        row, gx, gy = y // size, x - 3, y % size - 3
        if 0 <= gx < 12 and 0 <= gy < 12 and GLYPHS["close"][gy][gx] == "#":
            return glyph
        inset = 1 <= x < size - 1 and 1 <= y % size < size - 1
        return backs[row] if inset else MAGENTA

    write_bmp(path, size, size * 3, pixel)


def corner(path, cx, cy):
    # Black stays, every other pixel is cut away: a quarter circle of radius 6.
    def pixel(x, y):
        return (0, 0, 0) if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= 6 else (255, 255, 255)

    write_bmp(path, 6, 6, pixel)


def about_image(path, s):
    w, h = 220, 56
    top, bottom = s["caption"]

    def pixel(x, y):
        c = mix(top, bottom, y / (h - 1))
        for i in range(4):
            d = math.hypot(x - (30 + i * 54), y - 28)
            if 14 <= d <= 19:
                c = mix(c, s["glyph"], 1 - abs(d - 16.5) / 2.5)
        return c

    write_bmp(path, w, h, pixel)


def preview(folder, s):
    # A miniature of the main window: caption, menu bar, background, a button.
    w, h = 160, 120
    b0, b1 = s["buttons"][1]

    def pixel(x, y):
        if y < 14:
            return mix(*s["caption"], y / 13)
        if y < 26:
            return mix(*s["menu"], (y - 14) / 11)
        if 96 <= x < 150 and 98 <= y < 112:
            return s["border"] if x in (96, 149) or y in (98, 111) else mix(b0, b1, (y - 98) / 13)
        if y >= h - 6:
            return mix(*s["menu"], 0.5)
        return mix(*s["bg"], (y - 26) / (h - 27))

    bmp = os.path.join(folder, "preview.bmp")
    write_bmp(bmp, w, h, pixel)
    convert = "/usr/bin/convert"
    if os.path.exists(convert):
        subprocess.run([convert, bmp, os.path.join(folder, "preview.gif")], check=True)
        os.remove(bmp)


here = os.path.dirname(os.path.abspath(__file__))
for name, s in SKINS.items():
    folder = os.path.join(here, name)
    os.makedirs(folder, exist_ok=True)
    write_bmp(os.path.join(folder, "background.bmp"), 48, 48, gradient(*s["bg"], 48))
    write_bmp(os.path.join(folder, "TitleBar.bmp"), 60, 26, gradient(*s["caption"], 26))
    write_bmp(os.path.join(folder, "menubar.bmp"), 320, 22, gradient(*s["menu"], 22))
    sysmenu(os.path.join(folder, "SysMenu.bmp"), s["sys"][0], s["sys"][1], s["sys"][2], s["glyph"])
    button(os.path.join(folder, "button.bmp"), 84, 24, s["buttons"], s["border"])
    frame, fill, mark = s["check"]
    check(os.path.join(folder, "check_on.bmp"), True, frame, fill, mark)
    check(os.path.join(folder, "check_off.bmp"), False, frame, fill, mark)
    write_bmp(os.path.join(folder, "statusbar.bmp"), 40, 21, gradient(*s["menu"], 21))
    close_button(os.path.join(folder, "CloseBtn.bmp"), s["sys"][0], s["sys"][1], s["sys"][2], s["glyph"])
    corner(os.path.join(folder, "corner_lt.bmp"), 6, 6)
    corner(os.path.join(folder, "corner_rt.bmp"), 0, 6)
    corner(os.path.join(folder, "corner_lb.bmp"), 6, 0)
    corner(os.path.join(folder, "corner_rb.bmp"), 0, 0)
    about_image(os.path.join(folder, "about_image.bmp"), s)
    preview(folder, s)
