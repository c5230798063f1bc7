#!/usr/bin/env python3
"""Finds controls of the inventory window in a picture of the main window (binary PPM, as
ImageMagick's `import -window ID ppm:FILE` writes it), so that the real-window suite can click
them wherever the layout puts them.

  locate.py PICTURE field N   the centre of the Nth white entry field of the "Add a Bond" row
                              (0 the pricing date, 1 deferred interest, 2 serial number,
                              3 issue date), and its left edge: "X Y LEFT"
  locate.py PICTURE last-row  a point in the middle of the bottom row shown in the bond list: "X Y"

Coordinates are the window's own. Nothing found: exit code 1.
"""
import sys

WHITE = (255, 255, 255)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = []
    pos = 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        parts.append(data[pos:end])
        pos = end
    if parts[0] != b"P6" or int(parts[3]) != 255:
        raise SystemExit("not a binary 8-bit PPM picture")
    width, height = int(parts[1]), int(parts[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, pixels


class Picture:
    def __init__(self, path):
        self.width, self.height, self.pixels = read_ppm(path)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def white_runs(self, y):
        runs, start = [], None
        for x in range(self.width):
            if self.at(x, y) == WHITE:
                if start is None:
                    start = x
            elif start is not None:
                runs.append((start, x - 1))
                start = None
        if start is not None:
            runs.append((start, self.width - 1))
        return runs


def entry_fields(picture):
    """The white fields of the entry row: the first pixel row, from the top, with four white runs
    of field width; their extent downwards is followed down the serial number's middle."""
    for y in range(picture.height):
        runs = [r for r in picture.white_runs(y) if 30 <= r[1] - r[0] + 1 <= 300]
        if len(runs) >= 4:
            bottom = y
            x = (runs[2][0] + runs[2][1]) // 2
            while bottom + 1 < picture.height and picture.at(x, bottom + 1) == WHITE:
                bottom += 1
            return [(r[0], y, r[1], bottom) for r in runs[:4]]
    return None


def last_row(picture, fields):
    """The list lies below the entry row: its rows are bounded by grid lines, pixel rows of one
    colour (not white) all across the deferred interest and serial number fields' columns. The bottom
    row lies between the last two lines that are one row height apart."""
    left, right = fields[1][0], fields[2][2]
    lines = []
    for y in range(fields[0][3] + 1, picture.height):
        first = picture.at(left, y)
        if first == WHITE or sum(first) < 3 * 100:
            continue
        if all(picture.at(x, y) == first for x in range(left, right + 1)):
            lines.append((y, first))
    # Grid lines share one colour and lie a row height apart, more than a few of them.
    best = None
    for colour in {c for _, c in lines}:
        ys = [y for y, c in lines if c == colour]
        gaps = [b - a for a, b in zip(ys, ys[1:]) if b - a > 4]
        if len(gaps) < 3:
            continue
        step = max(set(gaps), key=gaps.count)
        rows = [(a, b) for a, b in zip(ys, ys[1:]) if b - a == step]
        if best is None or len(rows) > len(best):
            best = rows
    if not best:
        return None
    top, bottom = best[-1]
    return ((left + right) // 2, (top + bottom) // 2)


def main():
    picture = Picture(sys.argv[1])
    fields = entry_fields(picture)
    if not fields:
        return 1
    if sys.argv[2] == "field":
        x0, y0, x1, y1 = fields[int(sys.argv[3])]
        print((x0 + x1) // 2, (y0 + y1) // 2, x0)
        return 0
    if sys.argv[2] == "last-row":
        point = last_row(picture, fields)
        if not point:
            return 1
        print(*point)
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
