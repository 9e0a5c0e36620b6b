#!/usr/bin/python3
"""Starts a program on the X display and watches it from the outside: when its
first window maps and when the first pixels land in a mapped window (X Damage).
Then ends it (its whole process group) and prints, on CLOCK_MONOTONIC
nanoseconds:

    lancement_ns T0     just before the program is started
    carte_ns T1         its first window mapped
    image_ns T2         first drawing of a picture into a mapped window of it
    pic_ko K            the program's peak resident size by then (VmHWM)

    premiere_image.py [--delai S] [--puis S] -- PROGRAMME [ARG...]

Any program is watched alike, so the real executable is timed as shipped,
with nothing added to it. Run it with no window manager: windows are then
children of the root and their drawing is theirs alone. Status 1 when nothing
was drawn within --delai seconds (120). --puis leaves the program running
that many seconds after its first frame before ending it. --pages FILE
writes, at the first frame, each page of a file that the program has mapped
and touched (present in its page table: /proc/PID/pagemap, as root), one
"OFFSET PATH" a line: what its start used of each library, without what the
system read around it.
"""

import argparse
import os
import select
import signal
import struct
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage


def dessinee(fenetre):
    """Whether the window shows a picture rather than one flat colour (its
    alpha aside): a translucent window is first cleared, which is no frame."""
    try:
        g = fenetre.get_geometry()
        ligne = fenetre.get_image(0, g.height // 2, g.width, 1, X.ZPixmap, 0xFFFFFFFF).data
    except Exception:  # gone, or not viewable any more
        return False
    pas = max(1, len(ligne) // g.width)
    return any(ligne[i:i + 3] != ligne[:3] for i in range(0, len(ligne), pas))


def pages_touchees(pid, touchees):
    """Adds to `touchees` ((offset, path) pairs) the pages of files that the
    process `pid` maps and has touched (present in its page table: read, or
    made its own by a write, as the loader does to relocate). Called again
    and again up to the first frame: a mapping the program has since copied
    into memory (to survive the disc's removal) is no file's any more, and
    what was seen of it before stays."""
    page = os.sysconf("SC_PAGE_SIZE")
    try:
        with open("/proc/%d/maps" % pid) as maps, open("/proc/%d/pagemap" % pid, "rb") as pagemap:
            for ligne in maps:
                c = ligne.split(None, 5)
                if len(c) < 6 or not c[5].startswith("/") or c[4] == "0":
                    continue
                debut, fin = (int(x, 16) for x in c[0].split("-"))
                decalage = int(c[2], 16)
                chemin = c[5].rstrip("\n")
                pagemap.seek(debut // page * 8)
                entrees = pagemap.read((fin - debut) // page * 8)
                for i in range(len(entrees) // 8):
                    (e,) = struct.unpack_from("<Q", entrees, i * 8)
                    if e >> 63:
                        touchees.add((decalage + i * page, chemin))
    except OSError:
        pass


def presser(d, fenetre, clics, apres):
    """Presses the window at each (X, Y) of `clics` in turn, or Escape for
    (0, 0), calling `apres` once each press has had its effect."""
    from Xlib.ext import xtest
    g = fenetre.get_geometry()
    for x, y in zip(clics[::2], clics[1::2]):
        if x == 0 and y == 0:
            code = d.keysym_to_keycode(0xff1b)
            xtest.fake_input(d, X.KeyPress, code)
            xtest.fake_input(d, X.KeyRelease, code)
        else:
            xtest.fake_input(d, X.MotionNotify, x=g.x + x, y=g.y + y)
            xtest.fake_input(d, X.ButtonPress, 1)
            d.sync()
            time.sleep(0.05)
            xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        time.sleep(0.4)
        apres()


def pic_ko(pid):
    """The peak resident size of the process, in kB, or None."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for ligne in f:
                if ligne.startswith("VmHWM:"):
                    return int(ligne.split()[1])
    except OSError:
        pass
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--delai", type=float, default=120.0)
    p.add_argument("--puis", type=float, default=0.0, help="seconds to let it run after its first frame")
    p.add_argument("--pages", help="write the file pages it touched by its first frame there")
    p.add_argument("--clics", type=int, nargs="*", default=[], metavar="X_Y",
                   help="with --pages: after the first frame, presses at these points of the window "
                        "(X Y pairs; 0 0 is the Escape key), and the pages they touch are written too")
    p.add_argument("commande", nargs="+")
    a = p.parse_args()

    d = display.Display()
    if not d.has_extension("DAMAGE"):
        print("the X server has no DAMAGE extension", file=sys.stderr)
        return 2
    d.damage_query_version()
    # A window may be gone before it is watched (toolkits make short-lived ones).
    d.set_error_handler(lambda *erreur: None)
    racine = d.screen().root
    racine.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    code_damage = d.extension_event.DamageNotify

    t0 = time.monotonic_ns()
    programme = subprocess.Popen(a.commande, start_new_session=True, stdin=subprocess.DEVNULL)
    carte = image = pic = None
    montrees = set()
    touchees = set()
    prochain_releve = 0.0
    limite = time.monotonic() + a.delai
    while image is None and time.monotonic() < limite:
        if a.pages and carte is not None and time.monotonic() >= prochain_releve:
            pages_touchees(programme.pid, touchees)
            prochain_releve = time.monotonic() + 0.02
        if not d.pending_events():
            pret, _, _ = select.select([d.fileno()], [], [], 0.05)
            if not pret:
                if programme.poll() is not None:
                    break
                continue
        ev = d.next_event()
        if ev.type == X.CreateNotify:
            # Watched from its creation, before it can draw anything.
            ev.window.damage_create(damage.DamageReportNonEmpty)
            d.flush()
        elif ev.type == X.MapNotify:
            montrees.add(ev.window.id)
            if carte is None:
                carte = time.monotonic_ns()
        elif ev.type == code_damage:
            quand = time.monotonic_ns()
            # Watch for the next drawing too.
            d.damage_subtract(ev.damage)
            d.flush()
            if ev.drawable.id in montrees and dessinee(ev.drawable):
                image = quand
                pic = pic_ko(programme.pid)
                if a.pages:
                    pages_touchees(programme.pid, touchees)
                    if a.clics:
                        presser(d, ev.drawable, a.clics, lambda: pages_touchees(programme.pid, touchees))

    if a.pages:
        with open(a.pages, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.writelines("%d %s\n" % t for t in sorted(touchees))
    if image is not None and a.puis > 0:
        try:
            programme.wait(a.puis)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(programme.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        programme.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(programme.pid, signal.SIGKILL)
        programme.wait()
    print("lancement_ns", t0)
    if carte is not None:
        print("carte_ns", carte)
    if image is not None:
        print("image_ns", image)
    if pic is not None:
        print("pic_ko", pic)
    sys.stdout.flush()
    return 0 if image is not None else 1


if __name__ == "__main__":
    sys.exit(main())
