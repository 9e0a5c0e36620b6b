# Shared by the scripts that run DALMOR.EXE under Wine (essai_windows.sh,
# mesurer_windows.sh); sourced from the project's root, with `travail` set to
# a fresh work folder and `B` to the Windows build folder.

. scripts/ecran_commun.sh

# The programs the Windows tree built: DALMOR.EXE (or the one given) and the
# marker program. Sets `exe` and `marqueur`; false when DALMOR.EXE is missing.
programmes_windows() {
  exe=${1:-}
  if [ -z "$exe" ]; then
    exe=$(find "$B" -name DALMOR.EXE -not -path "$B/wine*" -not -path '*/CMakeFiles/*' 2>/dev/null | head -1)
  fi
  [ -n "$exe" ] && [ -f "$exe" ] || return 1
  exe=$(realpath "$exe")
  marqueur=$(find "$B" -name MARQUEUR.EXE -not -path "$B/wine*" -not -path '*/CMakeFiles/*' 2>/dev/null | head -1)
  [ -n "$marqueur" ] || { echo "FAIL: MARQUEUR.EXE is not built in $B/" >&2; exit 1; }
  marqueur=$(realpath "$marqueur")
}

# Wine, quiet, in a prefix of its own (made once, kept in build-windows/):
# neither the .NET nor the HTML engine (Wine would offer to download them),
# no menu entries written into the host's desktop. The audio device: ALSA's
# default output, written to the file `son_brut` (ALSA reads its
# configuration from $HOME), which grows while a sound plays.
environnement_wine() {
  export WINEPREFIX=$PWD/$B/wine-essai
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    *UTF-8*|*utf8*|*UTF8*|*utf-8*) ;;
    *) export LC_ALL=C.UTF-8 ;;
  esac
  export HOME=$travail/maison
  mkdir -p "$HOME"
  son_brut=$travail/son.raw
  cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "$son_brut"
  format "raw"
}
EOF
}

# The prefix, made without a display, then the settings the runs need.
prefixe_wine() {
  if [ ! -e "$WINEPREFIX/.pret" ]; then
    echo "making the Wine prefix $WINEPREFIX"
    (unset DISPLAY WAYLAND_DISPLAY; wineboot -i >"$travail/wineboot.log" 2>&1 && wineserver -w) \
      || { cat "$travail/wineboot.log" >&2; echo "FAIL: the Wine prefix could not be made" >&2; exit 1; }
    touch "$WINEPREFIX/.pret"
  fi
  (
    unset DISPLAY WAYLAND_DISPLAY
    # A crash ends the process without a dialog waiting for someone.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDebugger /t REG_DWORD /d 0 /f
    # Sound through ALSA, which the configuration above sends to a file.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d alsa /f
    # D: is a CD drive.
    wine reg add 'HKLM\Software\Wine\Drives' /v 'd:' /t REG_SZ /d cdrom /f
  ) >"$travail/reg.log" 2>&1 || { cat "$travail/reg.log" >&2; echo "FAIL: the prefix's settings" >&2; exit 1; }
}

# The CD in folder DEST: the demo media tree, DALMOR.EXE at its root, the
# marker program as the Windows program of the first Vie pratique entry (a
# program, lancer.exe) and of its fourth (an installer, setup.exe). Sets
# `marque` and `marque_installateur`, the files the marker writes when it runs
# as each.
cd_windows() {
  local dest=$1
  cp -a media "$dest"
  cp "$exe" "$dest/DALMOR.EXE"
  grep -q '^D:\\zelvo\\programmes\\vie\\budget\\lancer\.exe' "$dest/zelvo/interface/txt/text_00.txt" \
    && grep -q '^D:\\zelvo\\programmes\\vie\\jardin\\setup\.exe' "$dest/zelvo/interface/txt/text_00.txt" \
    || { echo "FAIL: the Vie pratique entries name other programs" >&2; exit 1; }
  cp "$marqueur" "$dest/zelvo/programmes/vie/budget/lancer.exe"
  cp "$marqueur" "$dest/zelvo/programmes/vie/jardin/setup.exe"
  marque=$dest/zelvo/programmes/vie/budget/lancer.marque
  marque_installateur=$dest/zelvo/programmes/vie/jardin/setup.marque
}

# Makes FOLDER the prefix's drive D:.
lecteur_d() {
  mkdir -p "$WINEPREFIX/dosdevices"
  ln -sfn "$1" "$WINEPREFIX/dosdevices/d:"
}

# The first visible window named exactly TITLE, waiting up to N tenths of a second.
fenetre_nommee() {
  local titre=$1 n=$2 f=
  for _ in $(seq "$n"); do
    f=$(xdotool search --onlyvisible --name "^$titre\$" 2>/dev/null | head -1) && [ -n "$f" ] && break
    sleep 0.1
  done
  echo "$f"
}
