#!/usr/bin/env python3
# check_icon.py ICO PICTURE FIXTURE: res/quadrillo.ico keeps its 13 images in their order, sizes and
# depths (the 256 one stored as PNG, the same bytes as PICTURE, the README's docs/icon-256.png), and
# every image shows the solved 4 x 4 board: fifteen tiles in a 4 x 4 arrangement, the bottom right
# cell empty. The board finder must also reject what is not that board: the 8-puzzle picture in
# FIXTURE, and the real 48 and 256 images mirrored, with a tile erased, or with the gap filled.
import struct
import sys

from PIL import Image

# Directory order is part of the icon's contract (of equally good matches the loader takes the first).
EXPECTED = [(32, 4), (16, 4), (48, 8), (32, 8), (16, 8), (256, 32), (64, 32), (48, 32), (40, 32),
            (32, 32), (24, 32), (20, 32), (16, 32)]
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
BOARD = (62, 74, 112, 255)

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def directory(data):
    """(width, height, bits per pixel, image bytes) of each entry, in file order."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        w, h, _colours, _res, _planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        entries.append((w or 256, h or 256, bits, data[offset:offset + size]))
    return entries


def tile_pixels(image):
    """The set of light, opaque pixels: the tiles' faces (their border, the board and the numbers
    are darker)."""
    rgba = image.convert("RGBA")
    w, h = rgba.size
    light = set()
    for y in range(h):
        for x in range(w):
            r, g, b, a = rgba.getpixel((x, y))
            if a >= 128 and 0.299 * r + 0.587 * g + 0.114 * b > 190:
                light.add((x, y))
    return light


def blobs(pixels):
    """4-connected components of a pixel set, as lists of pixels."""
    left = set(pixels)
    found = []
    while left:
        seed = left.pop()
        stack, blob = [seed], [seed]
        while stack:
            x, y = stack.pop()
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in left:
                    left.remove(n)
                    stack.append(n)
                    blob.append(n)
        found.append(blob)
    return found


def clusters(values, spread):
    """Groups sorted numbers whose neighbours lie within `spread` of each other; their means."""
    groups = []
    for v in sorted(values):
        if groups and v - groups[-1][-1] <= spread:
            groups[-1].append(v)
        else:
            groups.append([v])
    return [sum(g) / len(g) for g in groups]


def board_fault(image):
    """None when the image shows fifteen tiles on a 4 x 4 grid with the bottom right empty, else
    what is wrong."""
    light = tile_pixels(image)
    found = blobs(light)
    if not found:
        return "no tiles"
    largest = max(len(b) for b in found)
    # Holes in the numbers (the inside of a 0, 6, 8 or 9) are light too, but far smaller.
    tiles = [b for b in found if len(b) * 3 >= largest]
    if len(tiles) != 15:
        return "%d tiles, expected 15" % len(tiles)
    if min(len(b) for b in tiles) * 10 < largest * 7:
        return "tiles of unequal size (%d to %d pixels)" % (min(len(b) for b in tiles), largest)
    boxes = [(min(x for x, _ in b), min(y for _, y in b), max(x for x, _ in b), max(y for _, y in b))
             for b in tiles]
    side = max(max(x1 - x0, y1 - y0) + 1 for x0, y0, x1, y1 in boxes)
    centres = [((x0 + x1) / 2, (y0 + y1) / 2) for x0, y0, x1, y1 in boxes]
    columns = clusters([cx for cx, _ in centres], side / 2)
    rows = clusters([cy for _, cy in centres], side / 2)
    if len(columns) != 4 or len(rows) != 4:
        return "tiles in %d columns and %d rows, expected 4 and 4" % (len(columns), len(rows))
    cells = set()
    for cx, cy in centres:
        col = min(range(4), key=lambda i: abs(columns[i] - cx))
        row = min(range(4), key=lambda i: abs(rows[i] - cy))
        if (row, col) in cells:
            return "two tiles in row %d, column %d" % (row, col)
        cells.add((row, col))
    if (3, 3) in cells:
        return "the empty cell is not the bottom right one"
    # Where the sixteenth tile would stand there is no tile colour at all.
    half = side / 2
    gap = [(x, y) for x, y in light if abs(x - columns[3]) < half and abs(y - rows[3]) < half]
    if gap:
        return "%d tile-coloured pixels in the gap" % len(gap)
    return None


def expect_board(name, image):
    fault = board_fault(image)
    if fault is not None:
        fail("%s: %s" % (name, fault))


def expect_rejected(name, image):
    if board_fault(image) is None:
        fail("%s: taken for the solved 4 x 4 board" % name)


def faulty_variants(image):
    """The image with the board made wrong in three ways a drawing could go wrong."""
    rgba = image.convert("RGBA")
    cell = rgba.size[0] // 4
    light = tile_pixels(rgba)
    erased = rgba.copy()  # the first tile's face painted over in the board's colour
    for x, y in light:
        if x < cell and y < cell:
            erased.putpixel((x, y), BOARD)
    filled = rgba.copy()  # the face of the tile above the gap copied one cell down, into the gap
    for x, y in light:
        if x >= 3 * cell and 2 * cell <= y < 3 * cell:
            filled.putpixel((x, y + cell), rgba.getpixel((x, y)))
    return [("mirrored", rgba.transpose(Image.Transpose.FLIP_LEFT_RIGHT)), ("a tile erased", erased),
            ("the gap filled", filled)]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: check_icon.py ICO PICTURE FIXTURE")
    ico_path, picture_path, fixture_path = sys.argv[1:]
    with open(ico_path, "rb") as f:
        entries = directory(f.read())
    shapes = [(w, bits) for w, h, bits, _ in entries]
    if shapes != EXPECTED or any(w != h for w, h, _, _ in entries):
        fail("images (size, bits) %s, expected %s" % (shapes, EXPECTED))
    for w, _h, bits, data in entries:
        if data.startswith(PNG_SIGNATURE) != (w == 256):
            fail("the %d x %d %d-bit image is %sstored as PNG" % (w, w, bits, "" if w == 256 else "not "))
    with open(picture_path, "rb") as f:
        if [d for w, _, _, d in entries if w == 256] != [f.read()]:
            fail("%s is not the icon's 256 image (run res/make-icon)" % picture_path)

    icon = Image.open(ico_path)
    for i, e in enumerate(icon.ico.entry):
        name = "%d x %d, %d bits" % (e["width"], e["height"], e["bpp"])
        image = icon.ico.frame(i)
        expect_board(name, image)
        if e["bpp"] == 32 and e["width"] in (48, 256):
            for what, variant in faulty_variants(image):
                expect_rejected("%s, %s" % (name, what), variant)
    expect_rejected(fixture_path, Image.open(fixture_path))

    if failures:
        sys.exit(1)
    print("icon: %d images, each the solved 4 x 4 board" % len(entries))


if __name__ == "__main__":
    main()
