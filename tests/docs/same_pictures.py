#!/usr/bin/env python3
# same_pictures.py DIR_A DIR_B NAME...: checks that each picture NAME is the same in both folders,
# pixel by pixel (size, colours and transparency; the PNG files' own bytes may differ). Needs
# Pillow (Debian python3-pil).
import sys

from PIL import Image


def difference(a_path, b_path):
    """None when the two pictures are the same, else what differs."""
    a = Image.open(a_path).convert("RGBA")
    b = Image.open(b_path).convert("RGBA")
    if a.size != b.size:
        return "sizes %dx%d and %dx%d" % (a.size + b.size)
    w = a.size[0]
    pa, pb = a.tobytes(), b.tobytes()
    differing = [i // 4 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4]]
    if not differing:
        return None
    xs = [i % w for i in differing]
    ys = [i // w for i in differing]
    return "%d pixels differ, within x %d..%d, y %d..%d" % (len(differing), min(xs), max(xs), min(ys), max(ys))


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: same_pictures.py DIR_A DIR_B NAME...")
    first, second, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    bad = 0
    for name in names:
        problem = difference("%s/%s" % (first, name), "%s/%s" % (second, name))
        if problem:
            bad += 1
            print("%s: the two runs differ: %s" % (name, problem))
        else:
            print("%s: the two runs are the same, pixel by pixel" % name)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
