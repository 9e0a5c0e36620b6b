#!/usr/bin/env bash
# Broken sound files on the real window, under a virtual X server. For each
# case a copy of the media tree gets a damaged cue (the start sound and the
# tick), then the interface is started, a sector is pressed twice (the tick),
# and Alt+F4 must end the process: a sound file must neither hang the player
# (which would keep the process alive, invisible, holding the single-instance
# lock) nor swell the program. A new start must then show its window.
#
#   scripts/sons_casses.sh [executable] [media]   (default build/cd/dalmor, media/)
# Needs xvfb-run, xdotool and python3 (scripts/dependances.sh). Exit status 1
# on failure.
set -euo pipefail

racine_depot=$(cd "$(dirname "$0")/.." && pwd)

if [[ ${1:-} == --session ]]; then
  exe=$2 medias=$3
  echecs=0
  ok() { echo "ok    $*"; }
  ko() { echo "FAIL  $*"; echecs=$((echecs + 1)); }
  fenetre_principale() { xdotool search --onlyvisible --name '^Dalmor$' 2>/dev/null | head -1 || true; }
  attendre_fenetre() { # seconds
    local fin=$((SECONDS + $1))
    while ((SECONDS < fin)); do
      [[ -n $(fenetre_principale) ]] && return 0
      sleep 0.2
    done
    return 1
  }
  attendre_fin() { # pid, seconds
    local fin=$((SECONDS + $2))
    while ((SECONDS < fin)); do
      kill -0 "$1" 2>/dev/null || return 0
      sleep 0.2
    done
    return 1
  }
  pic_memoire_ko() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

  # The damaged cues, written over a copy's tick.wav and sortiea.wav.
  #   coupe:    a data chunk announcing more bytes than the file holds
  #   bloc:     a chunk before the data running past the end of the file
  #   enorme:   a sound of 2 GB (sparse), header and sizes all true
  abimer() { # case, file
    python3 - "$1" "$2" <<'PY'
import struct, sys
cas, chemin = sys.argv[1], sys.argv[2]
fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16)
if cas == "coupe":
    corps = b"WAVE" + fmt + b"data" + struct.pack("<I", 441000) + b"\0" * 4410
elif cas == "bloc":
    corps = b"WAVE" + fmt + b"LIST" + struct.pack("<I", 1 << 20) + b"INFO" + b"data" + struct.pack("<I", 4) + b"\0" * 4
else:
    taille = 2 * 1024 ** 3
    corps = b"WAVE" + fmt + b"data" + struct.pack("<I", taille - 44)
with open(chemin, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(corps) if cas != "enorme" else 2 * 1024 ** 3 - 8) + corps)
    if cas == "enorme":
        f.truncate(2 * 1024 ** 3)
PY
  }

  for cas in coupe bloc enorme; do
    cd_copie=$(mktemp -d)
    cp -r "$medias/." "$cd_copie/"
    cp "$exe" "$cd_copie/dalmor"
    sons="$cd_copie/zelvo/interface/sons"
    for f in tick.wav sortiea.wav; do
      cible=$(find "$sons" -maxdepth 1 -iname "$f" | head -1)
      abimer "$cas" "${cible:-$sons/$f}"
    done

    "$cd_copie/dalmor" & pid=$!
    if ! attendre_fenetre 30; then
      ko "$cas: no window"
      kill -KILL "$pid" 2>/dev/null || true
      rm -rf "$cd_copie"
      continue
    fi
    fenetre=$(fenetre_principale)
    for _ in 1 2; do
      xdotool mousemove --window "$fenetre" 545 362 mousedown 1 sleep 0.3 mouseup 1
      sleep 1
    done
    pic=$(pic_memoire_ko "$pid")
    if ((pic < 400000)); then ok "$cas: peak memory ${pic} kB"; else ko "$cas: peak memory ${pic} kB (the sound was loaded)"; fi
    xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4 2>/dev/null || true
    if attendre_fin "$pid" 15; then
      ok "$cas: Alt+F4 ends the process"
    else
      ko "$cas: the process is still there after Alt+F4"
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true

    # The lock went with it: a new start shows its window, not the
    # "already started" box.
    "$cd_copie/dalmor" & pid=$!
    if attendre_fenetre 30; then ok "$cas: a new start shows its window"; else ko "$cas: a new start shows no window"; fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$cd_copie"
  done

  if ((echecs)); then echo "$echecs check(s) failed"; exit 1; fi
  echo "all checks passed"
  exit 0
fi

exe=$(realpath "${1:-$racine_depot/build/cd/dalmor}")
medias=$(realpath "${2:-$racine_depot/media}")
[[ -x $exe ]] || { echo "no executable at $exe" >&2; exit 2; }
for outil in xvfb-run xdotool python3; do
  command -v "$outil" >/dev/null || { echo "missing $outil (scripts/dependances.sh installs it)" >&2; exit 2; }
done

# The instance lock is an abstract socket of the user: a network namespace of
# its own keeps this run apart from any interface already running here.
isoler=()
if unshare -n true 2>/dev/null; then isoler=(unshare -n); fi

"${isoler[@]}" xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" --session "$exe" "$medias"
