#!/usr/bin/env bash
# From the hard disk, warm: the time from a process's start to its window's
# map on the X server (MapNotify) and its peak resident size at its first
# frame, for the interface against a bare frameless 800x600 window painting a
# filled pixmap (the toolkit's floor, `plancher_premiere_image --rempli`),
# both with the system's Qt, taken in turn (A B, B A, ...) under one Xvfb and
# watched from outside (tools/lecteur/premiere_image.py). Prints each pair,
# then the medians and the ratios pair by pair. A benchmark, not a test.
#
#   scripts/mesurer_carte.sh [BUILD_DIR]     (default build-perf; PAIRES=15)
#
# Needs xvfb-run and python3-xlib (scripts/dependances.sh).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$racine/build-perf}")
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake -S "$racine" -B "$build" -DDALMOR_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target dalmor plancher_premiere_image >/dev/null

# The interface's instance lock is an abstract socket: a network namespace of
# its own keeps the runs apart from an interface running here.
isoler=()
if unshare -n true 2>/dev/null; then isoler=(unshare -n); fi
"${isoler[@]}" xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 - "$racine/tools/lecteur" \
    "${PAIRES:-15}" "$build/cd/dalmor" "$build/src/shell/mesure/plancher_premiere_image" <<'PY'
import statistics, subprocess, sys
outils, paires, interface, plancher = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
cotes = {"dalmor": [interface], "plancher": [plancher, "--rempli", "--sans-fin"]}
mesures = {n: [] for n in cotes}
for k in range(paires + 1):  # the first pair warms the cache and is not counted
    for nom in (list(cotes) if k % 2 == 0 else list(reversed(cotes))):
        r = subprocess.run(["/usr/bin/python3", outils + "/premiere_image.py", "--"] + cotes[nom],
                           stdout=subprocess.PIPE, text=True)
        v = dict(l.split() for l in r.stdout.splitlines() if len(l.split()) == 2)
        if "carte_ns" not in v:
            sys.exit("%s: no window (%s)" % (nom, r.stdout.strip()))
        m = ((int(v["carte_ns"]) - int(v["lancement_ns"])) / 1e6, int(v.get("pic_ko", 0)) / 1024)
        if k:
            mesures[nom].append(m)
    if k:
        print("pair %2d  dalmor %6.1f ms %5.1f MB   floor %6.1f ms %5.1f MB" % (
            k, *mesures["dalmor"][-1], *mesures["plancher"][-1]), flush=True)
for nom in cotes:
    print("%-8s map %6.1f ms  peak %5.1f MB (medians)" % (
        nom, statistics.median(m[0] for m in mesures[nom]), statistics.median(m[1] for m in mesures[nom])))
for i, quoi in ((0, "map"), (1, "peak memory")):
    r = [a[i] / b[i] for a, b in zip(mesures["dalmor"], mesures["plancher"]) if b[i]]
    print("%s dalmor/floor: median %.2f (min %.2f, max %.2f, %d pairs)" % (
        quoi, statistics.median(r), min(r), max(r), len(r)))
PY
