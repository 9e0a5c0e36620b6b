#!/usr/bin/env bash
# Builds the core and its tests for 64-bit Windows with MinGW-w64 into
# build-windows/ and runs them under Wine, in a Wine prefix of that folder
# (build-windows/wine, made once and reused). A warning of our code fails the
# build. Arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependances.sh

B=build-windows
export WINEPREFIX="$PWD/$B/wine"
wine_lance=cmake/sous_wine.sh

# The pictures DALMOR.EXE embeds are painted by the Qt side's art painter on
# this machine, in the native tree (build/, the one the README's test command
# builds). Without them the Windows program is skipped, the core still built.
art=()
if cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
   && cmake --build build -j"$(nproc)" --target art_windows; then
  art=(-DDALMOR_ART_WINDOWS="$PWD/build/art_windows")
else
  echo "the art painter did not build here: DALMOR.EXE is skipped" >&2
fi

cmake -S . -B "$B" --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDALMOR_WERROR=ON "${art[@]}" "$@"
cmake --build "$B" -j"$(nproc)"

# Wine's server lingers a little after the tests; it is ours to end.
trap 'wineserver -k 2>/dev/null || true' EXIT
# The prefix (made on first use) and Wine's services, before the tests.
"$wine_lance" "$WINEPREFIX" cmd /c exit

# Each program starts on a Windows with nothing installed: it imports only
# the system's DLLs (those of the prefix's system32), not MinGW's runtime.
systeme="$WINEPREFIX/drive_c/windows/system32"
etrangeres=0
while IFS= read -r -d '' exe; do
  while read -r dll; do
    if [ ! -e "$systeme/${dll,,}" ]; then
      echo "$exe imports $dll, which Windows does not provide" >&2
      etrangeres=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$B" -iname '*.exe' -not -path '*/CMakeFiles/*' -not -path "$B/wine*" -print0)
[ "$etrangeres" -eq 0 ]

ctest --test-dir "$B" --output-on-failure -j"$(nproc)"
