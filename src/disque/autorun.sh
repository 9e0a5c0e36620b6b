#!/bin/sh
# Started by the desktop from the root of the disc once the reader agrees
# (freedesktop autostart of removable media), or by hand. It starts the
# interface and nothing else, through the launcher `dalmor`, as the file
# double-clicked and the desktop entry do: the launcher checks the system's
# libraries, reads what the start needs from the disc in one forward sweep
# (a drive seeks slowly), then becomes the interface.
cd "$(dirname "$0")" || exit 1
exec ./dalmor
