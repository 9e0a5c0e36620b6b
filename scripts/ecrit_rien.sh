#!/usr/bin/env bash
# Shows that the interface writes nothing: runs the real executable on the demo
# CD under a virtual X server, drives a scripted session (a category, a record,
# a launch, the explorer's question, a help pass, the banner rotation and a
# banner click, Alt+F4) and lists, from the system calls it made, every file
# opened for writing, created, renamed or removed.
#
#   scripts/ecrit_rien.sh [executable]        (default build/cd/dalmor)
#   ECRIT_RIEN_JOURNAL=file keeps the raw system-call log there.
#
# Each write is classed as:
#   toolkit   what the toolkit and the libraries below it write (font cache,
#             runtime folder, shared memory, sound server, X sockets, devices);
#   launched  what the programs the interface launched do (they are not the
#             interface; xdg-open is a no-op stand-in here, so that nothing
#             leaves the session);
#   program   anything else: the interface's own. Exit status 1 unless zero.
# Needs xvfb-run, strace, xdotool and python3 (scripts/dependances.sh).
set -euo pipefail

racine_depot=$(cd "$(dirname "$0")/.." && pwd)
ecran=1024x768

# ---- the session, run inside the virtual X server --------------------------
if [[ ${1:-} == --session ]]; then
  exe=$2 travail=$3
  journal=$travail/appels.log
  # Window pixels to screen pixels: the window is centred on the screen.
  ox=$(( (1024 - 800) / 2 )) oy=$(( (768 - 600) / 2 ))
  clic() { xdotool mousemove $((ox + $1)) $((oy + $2)) click 1; sleep 0.4; }
  survol() { xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.15; }
  touche() { xdotool key --clearmodifiers "$1"; sleep 0.4; }

  env PATH="$travail/bin:$PATH" HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/execution" \
    strace -f -qq -s 4096 -o "$journal" \
      -e trace=open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,link,linkat,symlink,symlinkat,truncate,execve,clone,clone3,fork,vfork \
      "$exe" &
  pid=$!
  fenetre=$(timeout 30 xdotool search --sync --onlyvisible --name '^Dalmor$' | head -1) || true
  if [[ -z $fenetre ]]; then
    echo "the window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    exit 2
  fi
  xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
  sleep 1

  survol 660 170                 # lights the quit button
  survol 400 300
  clic 545 362                   # sector: Vie pratique
  clic 555 150                   # an entry of the list: its record
  touche Down                    # the next record
  clic 592 426                   # centre button: launches it
  clic 555 150                   # back to the list (the press took the keyboard)
  touche Return                  # Enter launches the record
  sleep 0.5
  # The explorer's lens: not installed here, so the question comes; "Non".
  clic 729 249
  if boite=$(timeout 10 xdotool search --sync --onlyvisible --name "^Installation de l'explorateur" | head -1); then
    xdotool windowfocus --sync "$boite" 2>/dev/null || true
    xdotool key --window "$boite" Escape 2>/dev/null || xdotool key Escape
    sleep 0.5
  fi
  xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
  touche F1                      # help mode
  for p in "560 490" "520 455" "515 403" "593 341" "643 362" "668 407" "592 426" \
           "555 180" "300 200" "243 551" "80 520"; do
    survol $p
  done
  touche F1                      # back
  clic 643 362                   # another category
  sleep 6                        # a banner tick (every 5 s on the demo CD)
  clic 243 551                   # a banner: opens its partner's address
  touche alt+F4                  # quits
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "the interface did not end after Alt+F4" >&2
    kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  exit 0
fi

# ---- preparation, run, analysis --------------------------------------------
exe=$(realpath "${1:-$racine_depot/build/cd/dalmor}")
[[ -x $exe ]] || { echo "no executable at $exe" >&2; exit 2; }
for outil in xvfb-run strace xdotool python3; do
  command -v "$outil" >/dev/null || { echo "missing $outil (scripts/dependances.sh installs it)" >&2; exit 2; }
done

travail=$(mktemp -d /tmp/ecrit_rien.XXXXXX)
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/bin" "$travail/maison" "$travail/execution"
chmod 700 "$travail/execution"
# The session opens nothing outside itself: every desktop open is a no-op.
printf '#!/bin/sh\nexit 0\n' > "$travail/bin/xdg-open"
chmod +x "$travail/bin/xdg-open"

# The interface allows one instance per user, by an abstract socket: a
# network namespace of its own keeps this run apart from any other one.
isoler=()
if unshare -n true 2>/dev/null; then isoler=(unshare -n); fi

"${isoler[@]}" xvfb-run -a -s "-noreset -screen 0 ${ecran}x24" "$0" --session "$exe" "$travail"

if [[ -n ${ECRIT_RIEN_JOURNAL:-} ]]; then cp "$travail/appels.log" "$ECRIT_RIEN_JOURNAL"; fi

python3 - "$travail/appels.log" "$exe" "$travail" <<'EOF'
import os, re, sys

journal, exe, travail = sys.argv[1:4]
maison = os.path.join(travail, "maison")
execution = os.path.join(travail, "execution")

# What the toolkit and the libraries below it write, by path.
toolkit = [
    (r"^/dev/(null|zero|full|tty.*|pts/.*|ptmx|snd/.*|dri/.*|urandom|random)$", "device"),
    (r"^/dev/shm/", "shared memory"),
    (r"^/tmp/\.(X11|ICE|font)-unix/", "X sockets"),
    (r"^/tmp/runtime-[^/]+(/|$)", "runtime folder (XDG)"),
    (r"^/run/user/", "runtime folder (XDG)"),
    ("^" + re.escape(execution) + r"(/|$)", "runtime folder (XDG)"),
    ("^" + re.escape(maison) + r"/\.cache/fontconfig(/|$)", "fontconfig cache"),
    (r"^/var/cache/fontconfig(/|$)", "fontconfig cache"),
    ("^" + re.escape(maison) + r"/\.cache/mesa_shader_cache[^/]*(/|$)", "mesa shader cache"),
    ("^" + re.escape(maison) + r"/\.cache/qtshadercache[^/]*(/|$)", "Qt shader cache"),
    ("^" + re.escape(maison) + r"/\.cache/gstreamer-1\.0(/|$)", "gstreamer registry"),
    ("^" + re.escape(maison) + r"/\.config/pulse(/|$)", "pulseaudio"),
    ("^" + re.escape(maison) + r"/\.pulse", "pulseaudio"),
    ("^" + re.escape(maison) + r"/\.cache/dconf(/|$)", "dconf"),
    ("^" + re.escape(maison) + r"/\.cache/?$", "cache folder (XDG)"),
    ("^" + re.escape(maison) + r"/\.config/?$", "config folder (XDG)"),
]

ecriture = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
# "PID call(args) = result", or the second half of a call split by another
# thread: "PID <... call resumed>rest) = result".
ligne_re = re.compile(r"^(\d+)\s+(?:<\.\.\. (\w+) resumed>(.*)|(\w+)\((.*))$")

racine_pid = None
genre = {}  # pid -> "own" | "child" (forked, not yet exec'd) | "launched"
ecritures = []

def chaine(args, n):
    """The n-th quoted string argument."""
    valeurs = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
    return valeurs[n] if len(valeurs) > n else "?"

def resultat(reste):
    m = re.search(r"\)\s+=\s+(-?\d+|\?)(.*)$", reste)
    if not m:
        return "?"
    return "ok" if not m.group(1).startswith("-") else m.group(2).strip().split(" ")[0]

en_attente = {}  # pid -> first half of a clone split by another thread
ouvertures_en_attente = {}  # pid -> index of a write whose result comes later

with open(journal, errors="replace") as f:
    for ligne in f:
        m = ligne_re.match(ligne)
        if not m:
            continue
        pid = int(m.group(1))
        reprise = m.group(2) is not None
        appel, reste = (m.group(2), m.group(3)) if reprise else (m.group(4), m.group(5))
        if racine_pid is None:
            racine_pid = pid
            genre[pid] = "own"
        g = genre.setdefault(pid, "own" if pid == racine_pid else "child")
        if appel in ("clone", "clone3", "fork", "vfork"):
            if "<unfinished" in reste:
                en_attente[pid] = reste
                continue
            debut = en_attente.pop(pid, "") if reprise else ""
            r = re.search(r"=\s+(\d+)\s*$", reste)
            if r:
                enfant = int(r.group(1))
                if "CLONE_THREAD" in debut + reste:
                    genre[enfant] = g
                else:
                    genre[enfant] = "child" if g in ("own", "child") else "launched"
            continue
        if reprise:
            # The second half of a split call: its first half named the file.
            if pid in ouvertures_en_attente:
                i = ouvertures_en_attente.pop(pid)
                ecritures[i] = ecritures[i][:3] + (resultat(")" + reste if not reste.startswith(")") else reste),)
            continue
        if appel == "execve":
            if pid != racine_pid and g != "own" and "<unfinished" not in reste:
                genre[pid] = "launched"
            continue
        if appel in ("open", "creat", "truncate", "mkdir", "unlink", "rename", "link", "symlink"):
            chemin = chaine(reste, 0)
        elif appel in ("openat", "openat2", "mkdirat", "unlinkat", "renameat", "renameat2", "linkat"):
            chemin = chaine(reste, 0)
        elif appel == "symlinkat":
            chemin = chaine(reste, 1)
        else:
            continue
        if appel.startswith("open") and not ecriture.search(reste):
            continue
        if "<unfinished" in reste:
            ouvertures_en_attente[pid] = len(ecritures)
        ecritures.append((g, appel, chemin, "pending" if "<unfinished" in reste else resultat(reste)))

def classe(g, chemin):
    if g == "launched":
        return "launched", "a launched program"
    for motif, quoi in toolkit:
        if re.search(motif, chemin):
            return "toolkit", quoi + (" (process start)" if g == "child" else "")
    if g == "child":
        return "program", "forked child before exec"
    return "program", "the interface"

compte = {"toolkit": 0, "launched": 0, "program": 0}
vus = {}
for g, appel, chemin, r in ecritures:
    c, quoi = classe(g, chemin)
    compte[c] += 1
    cle = (c, quoi, appel, chemin, r)
    vus[cle] = vus.get(cle, 0) + 1

print(f"Writes by {os.path.basename(exe)} during the session, from its system calls:")
for c in ("toolkit", "launched", "program"):
    for (cc, quoi, appel, chemin, r), n in sorted(vus.items()):
        if cc == c:
            fois = f" x{n}" if n > 1 else ""
            print(f"  {c:8}  {appel:9} {chemin}  [{quoi}; {r}]{fois}")
print(f"toolkit: {compte['toolkit']}, launched: {compte['launched']}, program: {compte['program']}")
sys.exit(1 if compte["program"] else 0)
EOF
