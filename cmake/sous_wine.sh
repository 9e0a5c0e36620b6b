#!/bin/sh
# sous_wine.sh PREFIX PROGRAM [ARGS...]: runs a Windows program under Wine,
# quietly and without a display, in the Wine prefix PREFIX (or $WINEPREFIX),
# which it makes on first use. The exit status is the program's.
set -eu
prefixe=${WINEPREFIX:-$1}
shift
export WINEPREFIX="$prefixe"
export WINEDEBUG="${WINEDEBUG:--all}"
# Neither the .NET nor the HTML engine: Wine would offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# No window: Wine then never talks to an X server, present or not.
unset DISPLAY WAYLAND_DISPLAY
# Wine spells the host's file names in the host's character set: a name
# such as "é" only survives a UTF-8 locale.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *UTF-8*|*utf8*|*UTF8*|*utf-8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac

if [ ! -e "$prefixe/.pret" ]; then
  mkdir -p "$(dirname "$prefixe")"
  # Tests started side by side wait for the one that makes the prefix.
  (
    flock 9
    if [ ! -e "$prefixe/.pret" ]; then
      wineboot -i 9>&- >"$prefixe.log" 2>&1 || { cat "$prefixe.log" >&2; exit 1; }
      wineserver -w 9>&-
      touch "$prefixe/.pret"
    fi
  ) 9>"$prefixe.verrou"
fi
# Wine's server and its services start here, apart from the test, and
# linger a little after the last program: the next test starts at once.
# One at a time: a test started meanwhile waits for them.
(
  flock 9
  if wineserver -p30 9>&-; then
    wine cmd /c exit 9>&-
  fi
) 9>"$prefixe.verrou" </dev/null >/dev/null 2>&1

# The program writes into files, shown once it has ended: CTest waits for
# whatever holds a test's output open, and a Wine process that the program
# made start (a service, the server) may hold it long after.
sortie=$(mktemp)
erreurs=$(mktemp)
trap 'rm -f "$sortie" "$erreurs"' EXIT
statut=0
wine "$@" </dev/null >"$sortie" 2>"$erreurs" || statut=$?
cat "$sortie"
cat "$erreurs" >&2
exit "$statut"
