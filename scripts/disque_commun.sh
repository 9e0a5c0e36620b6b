# Sourced by the disc's checks (essai_disque.sh, disque_retire.sh): a desktop
# without Qt, of their own.

. scripts/ecran_commun.sh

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

