#!/usr/bin/python3
"""Waits for the window named Dalmor on the X display, then compares its X
bounding shape with the outline the program applies (forme.txt: x y width
height a line, design pixels), pixel by pixel, at `scale` device pixels per
design pixel. Prints the window's place; exits 1 when they differ, 2 when no
window came."""

import sys
import time

from Xlib import X, display
from Xlib.ext import shape


def trouver(d, nom, delai):
    fin = time.time() + delai
    while time.time() < fin:
        pile = [d.screen().root]
        while pile:
            w = pile.pop()
            try:
                if w.get_wm_name() == nom and w.get_attributes().map_state == X.IsViewable:
                    return w
                pile.extend(w.query_tree().children)
            except Exception:
                pass
        time.sleep(0.5)
    return None


def pixels(rects):
    p = set()
    for x, y, l, h in rects:
        for j in range(y, y + h):
            for i in range(x, x + l):
                p.add((i, j))
    return p


def main():
    forme, delai = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 60
    echelle = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    d = display.Display()
    w = trouver(d, "Dalmor", delai)
    if w is None:
        print("no window named Dalmor", file=sys.stderr)
        return 2
    attendu = []
    with open(forme) as f:
        for ligne in f:
            x, y, l, h = map(int, ligne.split())
            attendu.append((x * echelle, y * echelle, l * echelle, h * echelle))
    # The shape is set once the window is mapped; give it a moment.
    time.sleep(1)
    vu = [(r.x, r.y, r.width, r.height) for r in w.shape_get_rectangles(shape.SK.Bounding).rectangles]
    a, v = pixels(attendu), pixels(vu)
    g = w.get_geometry()
    print(f"window {g.width}x{g.height}, shape of {len(vu)} rectangles, {len(v)} pixels")
    if a != v:
        manque, trop = sorted(a - v), sorted(v - a)
        print(f"shape differs: {len(manque)} pixels missing (first {manque[:5]}), "
              f"{len(trop)} too many (first {trop[:5]})", file=sys.stderr)
        return 1
    print("X shape = outline")
    return 0


if __name__ == "__main__":
    sys.exit(main())
