#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time on a copy of its seed corpus
# (fuzz/corpus/<target>/ is never written). Fails on any crash, leak, timeout,
# out-of-memory or sanitizer report, and prints the reproducer.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET=60] [TARGET...]     (profil catalogue bannieres)
#
# Needs clang and libFuzzer (Debian: clang libclang-rt-14-dev); installs nothing.
# DALMOR_FUZZ_BUILD: build folder (default build-fuzz/); DALMOR_FUZZ_KEEP=1
# keeps the work folder (grown corpora, logs) after a clean run.
set -euo pipefail
cd "$(dirname "$0")/.."
depot=$PWD

secondes=${1:-60}
[ $# -gt 0 ] && shift
if ! [[ $secondes =~ ^[0-9]+$ ]] || [ "$secondes" -lt 1 ]; then
  echo "usage: $0 [SECONDS_PER_TARGET] [TARGET...]" >&2
  exit 2
fi
cibles=("$@")
[ ${#cibles[@]} -gt 0 ] || cibles=(profil catalogue bannieres gif)

# Longest input per target: whole configuration and catalogue files; the
# banner input is a list of names and a small profile; a banner file is a
# few dozen kilobytes.
declare -A max_len=([profil]=65536 [catalogue]=65536 [bannieres]=16384 [gif]=65536)
for c in "${cibles[@]}"; do
  if [ -z "${max_len[$c]:-}" ]; then
    echo "unknown target: $c (profil, catalogue, bannieres, gif)" >&2
    exit 2
  fi
done

build=${DALMOR_FUZZ_BUILD:-$depot/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ is missing (Debian: clang libclang-rt-14-dev)" >&2
    exit 2
  fi
  CC=clang CXX=clang++ cmake -S "$depot" -B "$build" -DDALMOR_FUZZ=ON -DDALMOR_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target "${cibles[@]/#/fuzz_}" -j"$(nproc)"

travail=$(mktemp -d "${TMPDIR:-/tmp}/dalmor-fuzz.XXXXXX")
# Two frames of allocation stack: ASan's fast unwinder walks into Qt's frames
# (built without frame pointers) and reads garbage, and every garbage stack is
# a new record kept for good, so a long run would hit the memory limit. The
# rerun command below replays a reproducer with full stacks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:malloc_context_size=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echecs=0
for c in "${cibles[@]}"; do
  dossier=$travail/$c
  mkdir -p "$dossier/corpus" "$dossier/artefacts" "$dossier/tmp"
  cp -R "$depot/fuzz/corpus/$c/." "$dossier/corpus/"
  echo "== fuzz_$c: ${secondes}s"
  statut=0
  # Run inside its own folder, with its own TMPDIR: every file it makes stays there.
  (cd "$dossier" && TMPDIR="$dossier/tmp" "$build/fuzz/fuzz_$c" "$dossier/corpus" \
      -dict="$depot/fuzz/$c.dict" -max_total_time="$secondes" -max_len="${max_len[$c]}" \
      -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$dossier/artefacts/" \
      -print_final_stats=1 >"$dossier/log" 2>&1) || statut=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dossier/log" | tail -n 1)
  reproducteurs=$(find "$dossier/artefacts" -type f | sort)
  if [ "$statut" -ne 0 ] || [ -n "$reproducteurs" ]; then
    echecs=$((echecs + 1))
    echo "FAILED: fuzz_$c (exit $statut, ${executions:-?} executions)" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|.*runtime error)' "$dossier/log" | head -n 20 >&2 || true
    echo "log: $dossier/log" >&2
    for r in $reproducteurs; do
      echo "reproducer: $r" >&2
      echo "  rerun: ASAN_OPTIONS=malloc_context_size=30 $build/fuzz/fuzz_$c $r" >&2
    done
  else
    echo "ok: fuzz_$c, ${executions:-?} executions, corpus $(find "$dossier/corpus" -type f | wc -l) files"
  fi
done

if [ "$echecs" -ne 0 ]; then
  echo "$echecs target(s) failed; work folder kept: $travail" >&2
  exit 1
fi
if [ "${DALMOR_FUZZ_KEEP:-0}" = 1 ]; then
  echo "work folder kept: $travail"
else
  rm -rf "$travail"
fi
