#!/usr/bin/env python3
# ink_words.py PICTURE "L T R B" light|dark WORDS LETTERS: checks that the box of a screenshot shows
# text drawn with real glyphs: at least WORDS words of at least LETTERS letters each, in light ink
# on a darker ground (a title bar) or dark ink on a lighter one (a menu bar). A letter is a
# connected blot of ink of a letter's size; letters closer than a space make a word; a word whose
# letters are all one shape (the boxes a font draws for glyphs it lacks) does not count. Prints the
# words it found. Needs Pillow (Debian python3-pil).
import sys

from PIL import Image

LIGHT = 200  # light ink is brighter than this
DARK = 90  # dark ink is darker than this
SPACE = 4  # letters of one word are at most this many pixels apart


def blots(gray, box, light):
    """The 8-connected blots of ink inside box, as bounding boxes (x0, y0, x1, y1)."""
    l, t, r, b = box
    px = gray.load()

    def ink(x, y):
        return px[x, y] > LIGHT if light else px[x, y] < DARK

    seen = set()
    found = []
    for y0 in range(t, b):
        for x0 in range(l, r):
            if (x0, y0) in seen or not ink(x0, y0):
                continue
            seen.add((x0, y0))
            stack, xs, ys = [(x0, y0)], [], []
            while stack:
                x, y = stack.pop()
                xs.append(x)
                ys.append(y)
                for nx in (x - 1, x, x + 1):
                    for ny in (y - 1, y, y + 1):
                        if l <= nx < r and t <= ny < b and (nx, ny) not in seen and ink(nx, ny):
                            seen.add((nx, ny))
                            stack.append((nx, ny))
            found.append((min(xs), min(ys), max(xs), max(ys)))
    return found


def words(letters):
    """Letters grouped into words from left to right."""
    grouped = []
    for letter in sorted(letters):
        if grouped and letter[0] - max(x1 for _, _, x1, _ in grouped[-1]) <= SPACE:
            grouped[-1].append(letter)
        else:
            grouped.append([letter])
    return grouped


def main():
    if len(sys.argv) != 6 or sys.argv[3] not in ("light", "dark"):
        sys.exit('usage: ink_words.py PICTURE "L T R B" light|dark WORDS LETTERS')
    picture, box = sys.argv[1], tuple(int(v) for v in sys.argv[2].split())
    want_words, want_letters = int(sys.argv[4]), int(sys.argv[5])
    gray = Image.open(picture).convert("L")
    box = (max(box[0], 0), max(box[1], 0), min(box[2], gray.size[0]), min(box[3], gray.size[1]))
    # A letter: taller than a dot, no taller than a line of text, no wider than a few letters.
    letters = [(x0, y0, x1, y1) for x0, y0, x1, y1 in blots(gray, box, sys.argv[3] == "light")
               if 2 <= y1 - y0 + 1 <= 20 and x1 - x0 + 1 <= 20]
    good = 0
    for word in words(letters):
        shapes = {(x1 - x0, y1 - y0) for x0, y0, x1, y1 in word}
        real = len(word) >= want_letters and len(shapes) > 1
        good += real
        print("word at x %d-%d: %d letters, %d shapes%s" % (word[0][0], max(w[2] for w in word), len(word),
                                                           len(shapes), "" if real else " (not counted)"))
    if good < want_words:
        sys.exit("%s %s: %d words of %d or more letters, expected %d" %
                 (picture, sys.argv[2], good, want_letters, want_words))


main()
