#!/usr/bin/env python3
"""Draws the screensaver's icon, one creature on black, and writes it as a Windows .ico file.

The creature is drawn as the saver draws it: a grey disc with a white outline, trailing a short
white line. Each image is a 32-bit DIB with an all-opaque mask, at 16, 32 and 48 pixels.
Usage: draw_icon.py OUTPUT.ico
"""

import math
import struct
import sys

SIZES = (16, 32, 48)
SUBSAMPLES = 4  # per axis, to smooth the edges

BLACK = (0x00, 0x00, 0x00)
GREY = (0x7F, 0x7F, 0x7F)
WHITE = (0xFF, 0xFF, 0xFF)

# The shapes in units of the image's side, so that every size shows the same drawing.
DISC_CENTRE = (0.62, 0.38)
DISC_RADIUS = 0.27
OUTLINE_WIDTH = 0.07
TAIL_END = (0.08, 0.92)
TAIL_WIDTH = 0.09


def distance_to_tail(x, y):
    """Distance from a point to the tail, the segment from the disc's centre to its end."""
    cx, cy = DISC_CENTRE
    ex, ey = TAIL_END
    dx, dy = ex - cx, ey - cy
    t = max(0.0, min(1.0, ((x - cx) * dx + (y - cy) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (cx + t * dx), y - (cy + t * dy))


def colour_at(x, y, side):
    """The colour of one sample point; the outline keeps at least one pixel at small sizes."""
    outline = max(OUTLINE_WIDTH, 1.0 / side)
    tail = max(TAIL_WIDTH, 1.0 / side)
    centre_distance = math.hypot(x - DISC_CENTRE[0], y - DISC_CENTRE[1])
    if centre_distance <= DISC_RADIUS - outline:
        return GREY
    if centre_distance <= DISC_RADIUS:
        return WHITE
    if distance_to_tail(x, y) <= tail / 2:
        return WHITE
    return BLACK


def pixel(column, row, side):
    """The average colour of a pixel's samples, rows counted from the top."""
    totals = [0, 0, 0]
    for sy in range(SUBSAMPLES):
        for sx in range(SUBSAMPLES):
            x = (column + (sx + 0.5) / SUBSAMPLES) / side
            y = (row + (sy + 0.5) / SUBSAMPLES) / side
            for channel, value in enumerate(colour_at(x, y, side)):
                totals[channel] += value
    count = SUBSAMPLES * SUBSAMPLES
    return tuple((total + count // 2) // count for total in totals)


def icon_image(side):
    """One icon image: a BITMAPINFOHEADER, the colour rows bottom up, then the AND mask."""
    colour_rows = bytearray()
    for row in reversed(range(side)):
        for column in range(side):
            red, green, blue = pixel(column, row, side)
            colour_rows += bytes((blue, green, red, 0xFF))
    mask_stride = ((side + 31) // 32) * 4
    mask = bytes(mask_stride * side)
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0,
                         len(colour_rows) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour_rows) + mask


def icon_file():
    images = [icon_image(side) for side in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for side, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: draw_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as output:
        output.write(icon_file())


if __name__ == "__main__":
    main()
