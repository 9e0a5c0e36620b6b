#!/usr/bin/env bash
# Idle cost of the interface: starts the program under a virtual X server,
# leaves it alone (banners animating, nothing else happening), and prints the
# CPU it used, as a percentage of one core.
#
#   scripts/mesurer_repos.sh [PROGRAM] [SECONDS] [BUDGET_PERCENT]
#
# PROGRAM defaults to build/cd/dalmor (with its media tree beside it), SECONDS
# to 20, BUDGET_PERCENT to 2. The exit status is 1 when the figure is over the
# budget, 2 when the program could not be measured.
set -euo pipefail

programme=${1:-build/cd/dalmor}
duree=${2:-20}
budget=${3:-2}

if [[ ! -x $programme ]]; then
    echo "no program at $programme" >&2
    exit 2
fi
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing" >&2; exit 2; }

fichier_pid=$(mktemp)
pid_xvfb=
pid=
nettoyer() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $pid_xvfb ]] && wait "$pid_xvfb" 2>/dev/null || true
    rm -f "$fichier_pid"
}
trap nettoyer EXIT

# The inner shell notes its own pid and becomes the program, so the pid read
# back is the program's, not xvfb-run's.
xvfb-run -a -s "-screen 0 1024x768x24" \
    sh -c 'echo $$ > "$0"; exec "$1"' "$fichier_pid" "$(realpath "$programme")" \
    >/dev/null 2>&1 &
pid_xvfb=$!

for _ in $(seq 50); do
    [[ -s $fichier_pid ]] && break
    sleep 0.1
done
pid=$(cat "$fichier_pid" 2>/dev/null || true)
if [[ -z $pid ]]; then
    echo "the program did not start" >&2
    exit 2
fi

# Start-up (window, first banner) is not idle time.
sleep 2

# utime + stime, in clock ticks; the command name may hold spaces, so the
# fields are counted after its closing parenthesis.
temps_cpu() {
    local stat
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    # after ")": state is field 3, utime field 14, stime field 15
    awk '{ print $12 + $13 }' <<<"$stat"
}

# Wall time from the kernel's clock, in seconds with fractions.
maintenant() { awk '{ print $1 }' /proc/uptime; }

debut_cpu=$(temps_cpu) || { echo "the program ended during start-up" >&2; exit 2; }
debut=$(maintenant)
sleep "$duree"
fin_cpu=$(temps_cpu) || { echo "the program ended during the measure" >&2; exit 2; }
fin=$(maintenant)

hz=$(getconf CLK_TCK)
pourcent=$(awk -v c="$((fin_cpu - debut_cpu))" -v hz="$hz" -v d0="$debut" -v d1="$fin" \
    'BEGIN { printf "%.2f", 100 * (c / hz) / (d1 - d0) }')
echo "idle CPU: ${pourcent} % of one core over $(awk -v a="$debut" -v b="$fin" 'BEGIN { printf "%.1f", b - a }') s (pid $pid, $((fin_cpu - debut_cpu)) ticks at ${hz} Hz)"

if awk -v p="$pourcent" -v b="$budget" 'BEGIN { exit !(p > b) }'; then
    echo "over the budget of ${budget} %" >&2
    exit 1
fi
