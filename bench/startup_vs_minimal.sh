#!/usr/bin/env bash
# Start-up of the desktop program against the floor it can be held to: a minimal Qt Widgets
# program (a main window with one label, bench/minimal_window.cpp, built here). Both are
# started alternately under one Xvfb without a window manager. Each start is timed from
# launch until the display reports its main window mapped (xev listens on the root window,
# so nothing polls the display while the program starts; xdotool then checks that the
# window is the program's); its resident memory is read once it has settled.
# Prints the medians of both, their ratios, and the processor time used until the window
# was mapped, which a busy machine changes less than the clock; then the median of the
# start-by-start ratios and the fastest start of each, which the machine's drifting speed
# changes least.
#   bench/startup_vs_minimal.sh [BUILD_DIR] [RUNS]
# Needs xvfb, x11-utils, xdotool and g++ with qt6-base-dev.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-10}
kelvara=$build/kelvara/kelvara
[ -x "$kelvara" ] || { echo "no $kelvara: build the target kelvara first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
xev_pid=
cleanup() {
    for pid in $xev_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The floor, built the way a Release build of the program is.
minimal=$work/minimal_window
g++ -std=c++20 -O2 -fPIC "$here/minimal_window.cpp" -o "$minimal" $(pkg-config --cflags --libs Qt6Widgets)

# One display for every start, on a number the server picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"

# Every window mapped on the display, as it happens, one line each.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure > "$work/events" &
xev_pid=$!
exec 4<"$work/events"

# The program's settings, data, instance socket and recovery copy stay inside this run, with
# the database already chosen, so no first-run dialog and no other running copy interferes.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -p "$XDG_CONFIG_HOME/Kelvara" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Startup]\nDatabasefile=kelvar.mdb\nUnits=0\n' > "$XDG_CONFIG_HOME/Kelvara/Kelvara 5.0e.conf"
unset QT_QPA_PLATFORM SESSION_MANAGER

# The processor time a process has used so far, all its threads, in microseconds.
cpu_time() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {print int(ns / 1000)}'; }
now_us() { echo "${EPOCHREALTIME/./}"; }

# Starts a program and waits until a window is mapped; checks it is the program's, lets the
# program settle and reads its resident memory. Prints "MICROSECONDS KILOBYTES CPU-MICROSECONDS".
start_once() {
    local start end pid rss cpu line
    while read -r -t 0.2 -u 4 line; do :; done # what the last program's end left
    start=$(now_us)
    "$@" >/dev/null 2>&1 &
    pid=$!
    while :; do
        read -r -t 30 -u 4 line || { echo "$1 showed no window" >&2; return 1; }
        [[ $line == MapNotify* ]] && break
    done
    end=$(now_us)
    cpu=$(cpu_time "$pid")
    xdotool search --onlyvisible --pid "$pid" >/dev/null || { echo "the window is not $1's" >&2; return 1; }
    sleep 0.5
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$((end - start)) $rss $cpu"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { echo "$1 / $2" | bc -l; }

# One start of each first fills the file caches and the font cache; it is not counted.
start_once "$minimal" >/dev/null
start_once "$kelvara" >/dev/null
: > "$work/minimal.txt"
: > "$work/kelvara.txt"
for run in $(seq "$runs"); do
    start_once "$minimal" >> "$work/minimal.txt"
    start_once "$kelvara" >> "$work/kelvara.txt"
done

for who in minimal kelvara; do
    declare "${who}_ms=$(awk '{print $1 / 1000}' "$work/$who.txt" | median)"
    declare "${who}_mb=$(awk '{print $2 / 1024}' "$work/$who.txt" | median)"
    declare "${who}_cpu=$(awk '{print $3 / 1000}' "$work/$who.txt" | median)"
done
echo "start until the main window is mapped: medians of $runs starts each, alternating, one Xvfb"
printf '                    start       memory     processor time\n'
printf 'minimal Qt program  %7.1f ms  %5.1f MB  %7.1f ms\n' "$minimal_ms" "$minimal_mb" "$minimal_cpu"
printf 'kelvara             %7.1f ms  %5.1f MB  %7.1f ms\n' "$kelvara_ms" "$kelvara_mb" "$kelvara_cpu"
printf 'ratio               %7.2f     %5.2f     %7.2f      (goals: start 1.30, memory 1.40 at most)\n' \
    "$(ratio "$kelvara_ms" "$minimal_ms")" "$(ratio "$kelvara_mb" "$minimal_mb")" \
    "$(ratio "$kelvara_cpu" "$minimal_cpu")"
# The machine's speed drifts (a virtual machine shares its processors): each start of the
# program against the start of the minimal program just before it, and the fastest of each.
pair_ms=$(paste -d' ' "$work/minimal.txt" "$work/kelvara.txt" | awk '{print $4 / $1}' | median)
pair_cpu=$(paste -d' ' "$work/minimal.txt" "$work/kelvara.txt" | awk '{print $6 / $3}' | median)
fastest() { awk -v c="$2" '{print $c / 1000}' "$work/$1.txt" | sort -n | head -n 1; }
printf 'ratio, start by start %5.2f               %7.2f      (median of the %d pairs)\n' "$pair_ms" "$pair_cpu" "$runs"
printf 'fastest start       %7.1f ms  vs %5.1f ms (ratio %.2f)\n' "$(fastest kelvara 1)" "$(fastest minimal 1)" \
    "$(ratio "$(fastest kelvara 1)" "$(fastest minimal 1)")"
