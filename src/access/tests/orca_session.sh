#!/usr/bin/env bash
# Runs orca_walk.py: the real window walked by keyboard while the Orca screen
# reader listens, on its own virtual screen and session bus, with the AT-SPI
# registry; Orca's debug log is the record of what it speaks. Arguments: the
# dalmor executable and the demo media tree.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"

for outil in orca openbox xvfb-run dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$outil" >/dev/null || { echo "missing: $outil (scripts/dependances.sh installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing: python3-pyatspi" >&2; exit 1; }

# As root, a network namespace of its own keeps this session's instance test,
# X server and buses apart from any other running.
if [ "$(id -u)" -eq 0 ] && [ -z "${DALMOR_ESPACE_PROPRE:-}" ] && unshare -n true 2>/dev/null; then
  export DALMOR_ESPACE_PROPRE=1
  exec unshare -n "$0" "$@"
fi

exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 "$ici/orca_walk.py" "$@"
