#!/bin/sh
# Started by the desktop from the root of the disc once the reader agrees
# (freedesktop autostart of removable media), or by hand. It starts the
# interface and nothing else.
cd "$(dirname "$0")" || exit 1
exec ./dalmor
