#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the pictures of the Windows window from the window's SVG drawings
# (src/gui/icons/) and writes them to src/win32/pictures/, where they are
# kept: 16-colour BMP files whose transparent colour is olive (#808000).
# A button picture is 32 x 16, the picture and then its greyed form for the
# disabled button; a folder picture is 16 x 16. The program's drawing
# (tarnix.svg) becomes the icon tarnix.ico: 16, 24, 32 and 48 pixels as
# 32-bit pictures with their alpha, and 256 as PNG.
#   tools/make-win32-pictures.sh
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert (imagemagick) and
# python3.
set -euo pipefail
cd "$(dirname "$0")/.."

icons=src/gui/icons
out=src/win32/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert
[ -x "$convert" ] || convert=convert

# A drawing at 16 x 16 as raw RGBA bytes.
raw() {
  rsvg-convert -w 16 -h 16 "$icons/$1.svg" -o "$work/$1.png"
  "$convert" "$work/$1.png" -depth 8 "rgba:$work/$1.rgba"
}

for name in document-rays document-to-clipboard document-arrow-right arrow-document book disc \
  folder-open folder-closed; do
  raw "$name"
done

# The icon's sizes as PNG files.
for size in 16 24 32 48 256; do
  rsvg-convert -w $size -h $size "$icons/tarnix.svg" -o "$work/tarnix-$size.png"
  "$convert" "$work/tarnix-$size.png" -depth 8 "rgba:$work/tarnix-$size.rgba"
done

python3 - "$work" "$out" <<'PY'
import struct, sys
work, out = sys.argv[1], sys.argv[2]
PALETTE = [0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
           0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff]
OLIVE, GRAY, SILVER, WHITE = 3, 8, 7, 15

def chroma(c):
    parts = (c >> 16, (c >> 8) & 255, c & 255)
    return max(parts) - min(parts)

CHROMATIC = [i for i, c in enumerate(PALETTE) if chroma(c) > 0 and i != OLIVE]
GREYS = [i for i, c in enumerate(PALETTE) if chroma(c) == 0]

def nearest(r, g, b):
    # A coloured pixel keeps a colour, a grey one stays grey; within each the
    # nearest colour. Olive is kept for transparency alone.
    candidates = CHROMATIC if max(r, g, b) - min(r, g, b) >= 40 else GREYS
    def distance(i):
        c = PALETTE[i]
        return (r - (c >> 16)) ** 2 + (g - ((c >> 8) & 255)) ** 2 + (b - (c & 255)) ** 2
    return min(candidates, key=distance)

def load(name):
    data = open(f"{work}/{name}.rgba", "rb").read()
    pixels = [data[i:i + 4] for i in range(0, len(data), 4)]
    # Rows of palette indexes, top row first; half transparent counts as
    # transparent.
    return [[nearest(*p[:3]) if p[3] >= 128 else OLIVE for p in pixels[y * 16:(y + 1) * 16]]
            for y in range(16)]

def greyed(rows):
    # Every colour a grey of its brightness, none darker than gray: the
    # picture of a disabled button.
    def grey(index):
        if index == OLIVE:
            return OLIVE
        c = PALETTE[index]
        light = (299 * (c >> 16) + 587 * ((c >> 8) & 255) + 114 * (c & 255)) // 1000
        return GRAY if light < 0x80 else SILVER if light < 0xe0 else WHITE
    return [[grey(i) for i in row] for row in rows]

def write(name, rows):
    width, height = len(rows[0]), len(rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(rows):  # bottom row first
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        pixels += bytes(line)
    palette = b"".join(struct.pack("<BBBB", c & 255, (c >> 8) & 255, c >> 16, 0) for c in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    with open(f"{out}/{name}.bmp", "wb") as f:
        f.write(header + info + palette + pixels)

for name in ["document-rays", "document-to-clipboard", "document-arrow-right", "arrow-document",
             "book", "disc"]:
    rows = load(name)
    write(name, [a + b for a, b in zip(rows, greyed(rows))])
for name in ["folder-open", "folder-closed"]:
    write(name, load(name))

def icon_picture(size):
    # A 32-bit picture of the icon: BGRA rows bottom first, then the AND
    # mask (1 where transparent), its rows padded to 32 bits.
    data = open(f"{work}/tarnix-{size}.rgba", "rb").read()
    rows = [data[y * size * 4:(y + 1) * size * 4] for y in range(size)]
    colour = b"".join(bytes(b for i in range(0, len(row), 4)
                            for b in (row[i + 2], row[i + 1], row[i], row[i + 3]))
                      for row in reversed(rows))
    stride = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x in range(size):
            if row[x * 4 + 3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + colour + mask

pictures = [(size, icon_picture(size)) for size in (16, 24, 32, 48)]
pictures.append((256, open(f"{work}/tarnix-256.png", "rb").read()))
directory = struct.pack("<HHH", 0, 1, len(pictures))
offset = 6 + 16 * len(pictures)
for size, picture in pictures:
    directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture), offset)
    offset += len(picture)
with open(f"{out}/tarnix.ico", "wb") as f:
    f.write(directory + b"".join(picture for _, picture in pictures))
PY
echo "pictures written to $out"
