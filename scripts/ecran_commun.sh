# Sourced (from the project's root) by the scripts that drive a window on an
# X screen of their own, through disque_commun.sh and wine_commun.sh.

# True once the command given succeeds, tried every tenth of a second for
# ten seconds; false if it never does.
attendre() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# True when process PID has ended.
fini() { ! kill -0 "$1" 2>/dev/null; }

# A private X screen on the first free display number, the number written
# to FILE; sets `xvfb_pid` and DISPLAY.
ecran_xvfb() {
  local fichier=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fichier" >/dev/null 2>&1 &
  xvfb_pid=$!
  attendre test -s "$fichier" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$fichier")"
}

# Waits for the interface's window and sets `fenetre` to it; when none maps,
# says so with what the program wrote to FILE and exits.
attendre_fenetre() {
  local sortie=$1
  fenetre=
  for _ in $(seq 150); do
    fenetre=$(xdotool search --onlyvisible --name '^Dalmor$' 2>/dev/null | head -1) && [ -n "$fenetre" ] && return 0
    sleep 0.2
  done
  echo "FAIL: no window mapped" >&2
  cat "$sortie" >&2
  exit 1
}

# The names of the windows shown, for a failure's message.
fenetres_montrees() {
  local w
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    printf '[%s] ' "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
}
