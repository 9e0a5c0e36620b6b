# Sourced by the disc's checks (essai_disque.sh, disque_retire.sh): a desktop
# without Qt, of their own.

# Runs the calling script again in mount and network namespaces of its own
# (what is mounted there goes with them, and the interface's single-instance
# lock meets no other), with DALMOR_DISQUE_TRAVAIL a work folder removed
# afterwards; returns in that second run, exits with its status in the first.
#   isoler "$0" "$@"
isoler() {
  [ "${DALMOR_DISQUE_TRAVAIL:-}" = "" ] || return 0
  [ "$(id -u)" -eq 0 ] || { echo "needs root (a private mount namespace)" >&2; exit 1; }
  [ -e /dev/fuse ] || { echo "no /dev/fuse here" >&2; exit 1; }
  local travail code=0
  travail=$(mktemp -d)
  DALMOR_DISQUE_TRAVAIL="$travail" unshare --mount --propagation private --net -- "$@" || code=$?
  rm -rf "$travail"
  exit "$code"
}

# Every file of the system's Qt, libraries and plugins, hidden behind an empty
# file; prints how many.
cacher_qt_systeme() {
  local vide="$DALMOR_DISQUE_TRAVAIL/vide" caches=0 f
  : > "$vide"
  while IFS= read -r -d '' f; do
    mount --bind "$vide" "$f"
    caches=$((caches + 1))
  done < <(find /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu -maxdepth 1 -name 'libQt6*.so*' -type f -print0 2>/dev/null
           find /usr/lib/x86_64-linux-gnu/qt6 -name '*.so*' -type f -print0 2>/dev/null)
  echo "system Qt hidden: $caches files"
}

# A display of our own, on the first free number: sets DISPLAY and xvfb_pid.
ecran_prive() {
  local ecran="$DALMOR_DISQUE_TRAVAIL/ecran"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ecran" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$ecran" ] && break; sleep 0.1; done
  [ -s "$ecran" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$ecran")"
}
