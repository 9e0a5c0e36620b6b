#!/bin/sh
# Started by the desktop from the root of the disc once the reader agrees
# (freedesktop autostart of removable media), or by hand. It starts the
# interface and nothing else: through qt/prelecture, which first reads what
# the start needs from the disc in one forward sweep (a drive seeks slowly),
# when it is there.
cd "$(dirname "$0")" || exit 1
if [ -x qt/prelecture ]; then
  exec qt/prelecture qt/prelecture.lst ./dalmor
fi
exec ./dalmor
