#!/usr/bin/env bash
# Measures the interface against the toolkit's floor, both sides in the same
# run so that the ratios hold on a busy machine, and prints one table.
#
#   scripts/mesurer.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-perf at the top of the repository; it is
# configured RelWithDebInfo when it does not exist yet. Environment:
#   PAIRES=15          start-up runs of each side (taken in turn, A B B A ...)
#   REPOS_SECONDES=20  length of one idle sample
#   REPOS_TOURS=5      idle samples (both programs afresh each time)
#
# Figures:
#   1. start-up to the first painted frame, demo CD, against a frameless
#      800x600 window showing one 800x600 PNG (the skin), and peak memory of
#      the same two runs;
#   2. a pointer move in help mode over the wheel (offscreen), the handler
#      alone and with the repaint it asks for;
#   3. CPU used at rest with the banners animating, against a bare window
#      playing the same GIFs with QMovie;
#   4. the catalogue's list fill and record display on 10 000 entries,
#      against reading the same file's bytes.
# Exit status: 0 when everything was measured (a missed goal is printed, not
# failed), 2 when a measure could not run.
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$racine/build-perf}")
paires=${PAIRES:-15}
repos_secondes=${REPOS_SECONDES:-20}
repos_tours=${REPOS_TOURS:-5}

for outil in cmake xvfb-run python3; do
    command -v "$outil" >/dev/null || { echo "$outil is missing (scripts/dependances.sh)" >&2; exit 2; }
done

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$racine" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The measurement programs, in a build made before as in a new one.
cmake -S "$racine" -B "$build" -DDALMOR_BENCHMARKS=ON >/dev/null
type_build=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
case $type_build in
    Release|RelWithDebInfo) ;;
    *) echo "warning: $build is a '$type_build' build; figures of an optimised build are meant" >&2 ;;
esac
cmake --build "$build" -j2 --target dalmor_premiere_image plancher_premiere_image plancher_banniere \
    dalmor_peau_png dalmor_mesure_lancement dalmor_survol_bench dalmor_catalogue_octets_bench >/dev/null

mesure=$build/src/shell/mesure
cd_demo=$build/mesure
for f in "$cd_demo/dalmor_premiere_image" "$mesure/dalmor_survol_bench" "$mesure/dalmor_catalogue_octets_bench"; do
    [[ -x $f ]] || { echo "not built: $f" >&2; exit 2; }
done

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
QT_QPA_PLATFORM=offscreen "$mesure/dalmor_peau_png" "$travail/peau.png" 2>/dev/null

# ---- 1 and 3: under one virtual X server, so both sides pay the same costs.
cat >"$travail/x.sh" <<'FIN'
set -euo pipefail
travail=$1 mesure=$2 cd_demo=$3 paires=$4 secondes=$5 tours=$6

"$mesure/dalmor_mesure_lancement" -n "$paires" -w 2 \
    -- "$cd_demo/dalmor_premiere_image" \
    -- "$mesure/plancher_premiere_image" "$travail/peau.png" \
    >"$travail/lancement.txt" 2>/dev/null || true

# CPU time of every thread of a process, in nanoseconds (scheduler's count).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
mapfile -t gifs < <(find "$cd_demo/zelvo/interface/pub" -maxdepth 1 -name '*.gif' | sort)
periode=$(awk -F= '/^duree=/ { gsub(/\r/, "", $2); print $2 * 1000; exit }' "$cd_demo/zelvo/interface/interface.ini")
: >"$travail/repos.txt"
for _ in $(seq "$tours"); do
    "$cd_demo/dalmor_premiere_image" --sans-fin >/dev/null 2>&1 & a=$!
    "$mesure/plancher_banniere" "${periode:-5000}" "${gifs[@]}" >/dev/null 2>&1 & b=$!
    sleep 3 # start-up is not rest
    a0=$(cpu_ns $a) b0=$(cpu_ns $b)
    sleep "$secondes"
    a1=$(cpu_ns $a) b1=$(cpu_ns $b)
    kill $a $b 2>/dev/null || true
    wait $a $b 2>/dev/null || true
    echo "$((a1 - a0)) $((b1 - b0))" >>"$travail/repos.txt"
done
FIN
xvfb-run -a -s "-noreset -screen 0 1024x768x24" \
    bash "$travail/x.sh" "$travail" "$mesure" "$cd_demo" "$paires" "$repos_secondes" "$repos_tours" || true

# ---- 2 and 4: offscreen, Google Benchmark.
export QT_QPA_PLATFORM=offscreen
"$mesure/dalmor_survol_bench" --benchmark_format=json --benchmark_out="$travail/survol.json" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >/dev/null 2>&1 || true
"$mesure/dalmor_catalogue_octets_bench" --benchmark_format=json --benchmark_out="$travail/catalogue.json" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >/dev/null 2>&1 || true

python3 - "$travail" "$paires" "$repos_secondes" <<'FIN'
import json, statistics, sys
travail, paires, secondes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
lignes = []  # (figure, dalmor, floor, ratio, goal, verdict)

def verdict(valeur, but):
    return "met" if valeur <= but else "MISSED"

figures = {}
try:
    sortie_lancement = open(f"{travail}/lancement.txt").read().splitlines()
except OSError:
    sortie_lancement = []
for l in sortie_lancement:
    m = l.split()
    if len(m) == 7 and m[1] in ("ms", "MB"):
        figures[m[0]] = [float(x) for x in m[2:]]
ok = True
if "first_frame" in figures:
    a, b, _, med, _ = figures["first_frame"]
    lignes.append(("start-up to first frame (ms)", f"{a:.1f}", f"{b:.1f}", f"{med:.2f}x", "<= 1.15x", verdict(med, 1.15)))
    a, b, _, med, _ = figures["peak_rss"]
    lignes.append(("peak memory (MB)", f"{a:.1f}", f"{b:.1f}", f"{med:.2f}x", "<= 1.25x", verdict(med, 1.25)))
else:
    ok = False
    lignes.append(("start-up to first frame", "failed", "", "", "", ""))

def medianes(chemin):
    res = {}
    for b in json.load(open(chemin))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            res[b["run_name"]] = b
    return res

def en_us(b):
    facteur = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * facteur, b["cpu_time"] * facteur

try:
    s = medianes(f"{travail}/survol.json")
    for nom, libelle in (("BM_survol_aide_gestionnaire/0", "help move over the wheel, handler (us)"),
                         ("BM_survol_aide_avec_peinture/0", "help move over the wheel, + repaint (us)"),
                         ("BM_survol_aide_gestionnaire/1", "help move inside a sector, handler (us)"),
                         ("BM_survol_aide_avec_peinture/1", "help move inside a sector, + repaint (us)")):
        reel, cpu = en_us(s[nom])
        lignes.append((libelle, f"{cpu:.1f}", "", "", "< 50 us", verdict(cpu, 50)))
except (OSError, KeyError, ValueError):
    ok = False
    lignes.append(("pointer move in help mode", "failed", "", "", "", ""))

try:
    repos = [tuple(int(x) for x in l.split()) for l in open(f"{travail}/repos.txt") if l.strip()]
except (OSError, ValueError):
    repos = []
repos = [(a, b) for a, b in repos if b > 0]
if repos:
    ra = statistics.median(a for a, _ in repos) / 1e6
    rb = statistics.median(b for _, b in repos) / 1e6
    rapport = statistics.median(a / b for a, b in repos)
    lignes.append((f"idle CPU, banners, per {secondes} s (ms)", f"{ra:.1f}", f"{rb:.1f}", f"{rapport:.2f}x", "<= 1.2x", verdict(rapport, 1.2)))
else:
    ok = False
    lignes.append(("idle CPU", "failed", "", "", "", ""))

try:
    c = medianes(f"{travail}/catalogue.json")
    octets, _ = en_us(c["BM_lire_octets"])
    for nom, libelle in (("BM_charger_liste", "catalogue: charger_liste, 10 000 (ms)"),
                         ("BM_afficher_fiche/0", "catalogue: afficher_fiche first (ms)"),
                         ("BM_afficher_fiche/9999", "catalogue: afficher_fiche last (ms)"),
                         ("BM_charger_liste_fenetre", "catalogue: list fill, real List1 (ms)")):
        reel, _ = en_us(c[nom])
        lignes.append((libelle, f"{reel / 1e3:.2f}", f"{octets / 1e3:.2f}", f"{reel / octets:.1f}x", "(read)", ""))
except (OSError, KeyError, ValueError):
    ok = False
    lignes.append(("catalogue", "failed", "", "", "", ""))

titres = ("figure", "dalmor", "floor", "ratio", "goal", "")
largeurs = [max(len(str(l[i])) for l in lignes + [titres]) for i in range(6)]
for l in [titres] + lignes:
    print("  ".join(str(x).ljust(largeurs[i]) if i == 0 else str(x).rjust(largeurs[i]) for i, x in enumerate(l)))
print(f"\nstart-up: median of {paires} pairs, each side a whole process under one Xvfb; "
      "the floor is one frameless 800x600 window showing the skin as a PNG file.")
print("pointer moves: CPU time per event, offscreen; catalogue: the floor is QFile::readAll of the same file.")
sys.exit(0 if ok else 2)
FIN
