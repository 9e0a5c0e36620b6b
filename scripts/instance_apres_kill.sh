#!/usr/bin/env bash
# Single instance, checked on the real executable under a virtual X server:
#   1. a first interface starts and shows its window;
#   2. a second one shows "L'interface est déjà lancée" and ends once the box
#      is closed, without a window of its own;
#   3. the first is killed with SIGKILL (no chance to clean anything up);
#   4. a new one starts normally: its window shows and it keeps running;
#   5. it quits with Alt+F4 and is held (SIGSTOP) once its window has gone,
#      as while its exit sound plays: a start then opens a new interface.
#
#   scripts/instance_apres_kill.sh [executable]    (default build/cd/dalmor)
# Needs xvfb-run and xdotool (scripts/dependances.sh). Exit status 1 on failure.
set -euo pipefail

racine_depot=$(cd "$(dirname "$0")/.." && pwd)

if [[ ${1:-} == --session ]]; then
  exe=$2
  echecs=0
  ok() { echo "ok    $*"; }
  ko() { echo "FAIL  $*"; echecs=$((echecs + 1)); }
  # Visible windows whose title matches, one id a line (none: empty).
  fenetres() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
  attendre_fenetre() { # title pattern, seconds
    local fin=$((SECONDS + $2))
    while ((SECONDS < fin)); do
      [[ -n $(fenetres "$1") ]] && return 0
      sleep 0.2
    done
    return 1
  }
  vivant() { kill -0 "$1" 2>/dev/null; }
  attendre_fin() { # pid, seconds
    local fin=$((SECONDS + $2))
    while ((SECONDS < fin)); do
      vivant "$1" || return 0
      sleep 0.2
    done
    return 1
  }
  principale='^Dalmor$'
  deja="^L'interface est d" # the title goes on with "éjà lancée"

  # 1. The first instance.
  "$exe" & premier=$!
  if attendre_fenetre "$principale" 30; then ok "first instance shows its window"; else ko "first instance shows no window"; fi

  # 2. A second one meets the first.
  "$exe" & second=$!
  if attendre_fenetre "$deja" 20; then
    ok "second instance shows \"L'interface est déjà lancée\""
    if vivant "$second"; then ok "second instance waits on its message"; else ko "second instance ended before its message was closed"; fi
    n=$(fenetres "$principale" | wc -l)
    if [[ $n -eq 1 ]]; then ok "second instance shows no window of its own"; else ko "$n main windows on screen"; fi
    boite=$(fenetres "$deja" | head -1)
    xdotool windowfocus --sync "$boite" 2>/dev/null || true
    xdotool key --window "$boite" Return 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
  else
    ko "second instance shows no instance message"
  fi
  if attendre_fin "$second" 10; then
    wait "$second" && statut=0 || statut=$?
    if [[ $statut -eq 0 ]]; then ok "second instance ended (status 0) once its message was closed"; else ko "second instance ended with status $statut"; fi
  else
    ko "second instance still runs"
    kill -KILL "$second" 2>/dev/null || true
  fi
  if vivant "$premier"; then ok "first instance still runs"; else ko "first instance ended"; fi

  # 3. The first is killed outright.
  kill -KILL "$premier"
  wait "$premier" 2>/dev/null || true
  ok "first instance killed with SIGKILL"

  # 4. A new one starts normally.
  "$exe" & troisieme=$!
  if attendre_fenetre "$principale" 30; then ok "new instance shows its window"; else ko "new instance shows no window"; fi
  sleep 3
  if vivant "$troisieme"; then ok "new instance still runs 3 s later"; else ko "new instance ended"; fi
  if [[ -z $(fenetres "$deja") ]]; then ok "no instance message this time"; else ko "new instance says the interface is already running"; fi
  n=$(fenetres "$principale" | wc -l)
  if [[ $n -eq 1 ]]; then ok "one window on screen"; else ko "$n main windows on screen"; fi

  # Quit the normal way.
  fenetre=$(fenetres "$principale" | head -1)
  if [[ -n $fenetre ]]; then
    xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4 2>/dev/null || true
  fi
  if attendre_fin "$troisieme" 10; then ok "new instance quits with Alt+F4"; else ko "new instance did not quit with Alt+F4"; kill -KILL "$troisieme" 2>/dev/null || true; fi
  wait 2>/dev/null || true

  # 5. A start while the one quitting still plays its exit sound: the
  # quitting one is held still as soon as its window has gone.
  "$exe" & quatrieme=$!
  attendre_fenetre "$principale" 30 || ko "fourth instance shows no window"
  sleep 1
  fenetre=$(fenetres "$principale" | head -1)
  xdotool windowfocus --sync "$fenetre" 2>/dev/null || true
  xdotool key --clearmodifiers alt+F4 2>/dev/null || true
  fin=$((SECONDS + 10))
  while ((SECONDS < fin)) && [[ -n $(fenetres "$principale") ]]; do sleep 0.02; done
  if vivant "$quatrieme"; then
    kill -STOP "$quatrieme"
    "$exe" & cinquieme=$!
    if attendre_fenetre "$principale" 30; then ok "a start while the last one ends opens a new interface"; else ko "a start while the last one ends shows no window"; fi
    if [[ -z $(fenetres "$deja") ]]; then ok "no instance message while the last one ends"; else ko "the interface is said to be already running while it ends"; fi
    kill -KILL "$quatrieme" "$cinquieme" 2>/dev/null || true
    wait 2>/dev/null || true
  else
    ok "(the quitting instance had already ended: nothing held)"
  fi

  if ((echecs)); then echo "$echecs check(s) failed"; exit 1; fi
  echo "all checks passed"
  exit 0
fi

exe=$(realpath "${1:-$racine_depot/build/cd/dalmor}")
[[ -x $exe ]] || { echo "no executable at $exe" >&2; exit 2; }
for outil in xvfb-run xdotool; do
  command -v "$outil" >/dev/null || { echo "missing $outil (scripts/dependances.sh installs it)" >&2; exit 2; }
done

# The instance lock is an abstract socket of the user: a network namespace of
# its own keeps this run apart from any interface already running here.
isoler=()
if unshare -n true 2>/dev/null; then isoler=(unshare -n); fi

"${isoler[@]}" xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" --session "$exe"
