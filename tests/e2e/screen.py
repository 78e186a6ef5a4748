#!/usr/bin/env python3
"""What a screenshot of the screen shows, for the end-to-end scripts. Reads xwd dumps (xwd -root)
of a 24-bit TrueColor screen; nothing beyond the standard library.

  screen.py maximize SHOT           the middle of the active window's maximize button: "x y"
  screen.py box SHOT RRGGBB         the bounding box of all that is not the background: "x y w h"
  screen.py cut SHOT X Y W H OUT    keeps that rectangle of the screen in OUT
  screen.py find SHOT CUT           where CUT is on the screen and how many pixels differ:
                                    "x y differing", or exit 1 when it is nowhere
  screen.py differ SHOT OTHER        how many pixels differ between two screenshots
  screen.py bars SHOT               exit 1, naming them, when solid black bars are on the screen
  screen.py same SHOT OTHER X Y     exit 1 unless the 21 x 21 pixels around X,Y are the same in both
"""
import re
import struct
import sys

BLACK = 24  # every channel at most this: drawn black


class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
        colours = header[19]
        if bits_per_pixel != 32:
            sys.exit(f"screen.py: {bits_per_pixel} bits a pixel; only 32 are read")
        start = header_size + 12 * colours
        self.width, self.height = width, height
        # One row as bytes of R, G, B a pixel, whatever the dump's byte order.
        self.rows = []
        for y in range(height):
            row = data[start + y * bytes_per_line: start + y * bytes_per_line + 4 * width]
            if byte_order == 0:  # LSB first: B G R x
                r, g, b = row[2::4], row[1::4], row[0::4]
            else:  # x R G B
                r, g, b = row[1::4], row[2::4], row[3::4]
            packed = bytearray(3 * width)
            packed[0::3], packed[1::3], packed[2::3] = r, g, b
            self.rows.append(bytes(packed))
        self._dark = None

    @property
    def dark(self):
        """One byte a pixel, 1 where it is drawn black: searched with regular expressions."""
        if self._dark is None:
            table = bytes(1 if v <= BLACK else 0 for v in range(256))
            self._dark = []
            for row in self.rows:
                r, g, b = (int.from_bytes(row[i::3].translate(table), "big") for i in range(3))
                self._dark.append((r & g & b).to_bytes(self.width, "big"))
        return self._dark

    def black(self, x, y):
        return self.dark[y][x] == 1


def maximize_button(shot):
    """Qt's Wayland title bar draws maximize as a black square with a thick top edge; the buttons
    of windows that are not active are grey."""
    for y in range(shot.height - 16):
        for run in re.finditer(rb"(?<!\x01)\x01{8,16}(?!\x01)", shot.dark[y]):
            x, length = run.start(), run.end() - run.start()
            if shot.dark[y + 1][x:x + length] != b"\x01" * length:
                continue
            # Sides down to a bottom edge, a little less high than wide, and an empty inside.
            for bottom in range(y + length // 2, min(y + length + 2, shot.height)):
                if shot.dark[bottom][x:x + length] == b"\x01" * length:
                    break
            else:
                continue
            sides = range(y + 2, bottom)
            if all(shot.black(x, v) and shot.black(x + length - 1, v) for v in sides) and \
                    not any(shot.black(x + length // 2, v) for v in sides):
                return x + length // 2, (y + bottom) // 2
    return None


def bounding_box(shot, background):
    """Rows and columns with more than a few pixels that are not the background: a window, not
    the pointer's cursor."""
    bg = bytes.fromhex(background)
    counts_x = [0] * shot.width
    rows = []
    for y, row in enumerate(shot.rows):
        if row == bg * shot.width:
            continue
        xs = [x for x in range(shot.width) if row[3 * x:3 * x + 3] != bg]
        if len(xs) > 40:
            rows.append(y)
        for x in xs:
            counts_x[x] += 1
    columns = [x for x, count in enumerate(counts_x) if count > 40]
    if not rows or not columns:
        return None
    return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1


def differing(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def find(shot, cut):
    width, rows = cut["width"], cut["rows"]
    # Rows with the most changes of colour are found in few places.
    busy = sorted(range(len(rows)), key=lambda r: -len(set(rows[r][i:i + 3] for i in range(0, len(rows[r]), 3))))
    best = None
    for r in busy[:30]:
        for y in range(r, shot.height - len(rows) + r + 1):
            at = shot.rows[y].find(rows[r])
            while at >= 0:
                if at % 3 == 0:
                    x, top = at // 3, y - r
                    if x + width <= shot.width:
                        count = sum(differing(rows[i], shot.rows[top + i][3 * x:3 * (x + width)])
                                    for i in range(len(rows)))
                        if best is None or count < best[2]:
                            best = (x, top, count)
                at = shot.rows[y].find(rows[r], at + 1)
        if best is not None and best[2] < width * len(rows) // 50:
            break
    return best


def bars(shot):
    """Solid black rectangles of at least 20 x 6 pixels: no text or frame draws those."""
    found = []
    for y in range(shot.height - 5):
        for run in re.finditer(rb"\x01{20,}", shot.dark[y]):
            x, length = run.start(), run.end() - run.start()
            above = y > 0 and shot.dark[y - 1][x:x + 20] == b"\x01" * 20
            if not above and all(shot.dark[y + i][x:x + 20] == b"\x01" * 20 for i in range(1, 6)):
                found.append(f"{length} px wide at {x},{y}")
    return found


def main(argv):
    command, path = argv[1], argv[2]
    shot = Shot(path)
    if command == "maximize":
        at = maximize_button(shot)
        if not at:
            return 1
        print(*at)
    elif command == "box":
        box = bounding_box(shot, argv[3])
        if not box:
            return 1
        print(*box)
    elif command == "cut":
        x, y, w, h = map(int, argv[3:7])
        with open(argv[7], "wb") as f:
            f.write(struct.pack(">II", w, h))
            for row in shot.rows[y:y + h]:
                f.write(row[3 * x:3 * (x + w)])
    elif command == "find":
        with open(argv[3], "rb") as f:
            w, h = struct.unpack(">II", f.read(8))
            data = f.read()
        cut = {"width": w, "rows": [data[3 * w * i:3 * w * (i + 1)] for i in range(h)]}
        best = find(shot, cut)
        if not best or best[2] > w * h // 10:
            return 1
        print(*best)
    elif command == "differ":
        other = Shot(argv[3])
        print(sum(differing(a, b) for a, b in zip(shot.rows, other.rows) if a != b))
    elif command == "same":
        other = Shot(argv[3])
        x, y = int(argv[4]), int(argv[5])
        for row in range(max(0, y - 10), min(shot.height, y + 11)):
            left, right = 3 * max(0, x - 10), 3 * min(shot.width, x + 11)
            if shot.rows[row][left:right] != other.rows[row][left:right]:
                return 1
    elif command == "bars":
        found = bars(shot)
        if found:
            print("; ".join(found[:5]))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
