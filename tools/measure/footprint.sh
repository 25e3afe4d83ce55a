#!/usr/bin/env bash
# What a player waits for and what the program holds, in a real window: the
# time from starting zendrel until its window is mapped, and its resident
# memory a second later (VmRSS, and VmHWM, the peak), each against the minimal
# SDL 1.2 program (bench/MinimalWindow.cpp: the same 800x600x32 window, filled
# and shown) started with the same environment defaults in the same run, on a
# private Xvfb display. The two programs take turns, RUNS times each; the
# figures are medians, the ratios medians of each turn's pair.
#
#     tools/measure/footprint.sh [RUNS]                     # default 7
#     tools/measure/footprint.sh --before OLD_ZENDREL [RUNS]
#
# --before measures another zendrel binary (one built without the environment
# defaults) against the minimal program started without them. Goals: memory
# at most 1.5 x the minimal program's, mapped within 1.2 x its time.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

minimal_args=()
zendrel="$root/build/bench/zendrel"
if [ "${1:-}" = "--before" ]; then
    zendrel=$(realpath "$2")
    minimal_args=(--no-defaults)
    shift 2
fi
runs=${1:-7}

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENDREL_BENCH=ON > /dev/null
cmake --build build/bench --target zendrel zendrel_minimal window_watch > /dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2> /dev/null || true
        wait "$xvfb_pid" 2> /dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: no other window is mapped on it meanwhile.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# The program reads its data through ../../data/, so it runs from build/bench.
cd "$root/build/bench"
watch() {
    local name=$1
    shift
    if ! line=$(bench/window_watch 1000 "$@" 2> "$work/$name.err"); then
        echo "$name failed:"
        cat "$work/$name.err"
        exit 1
    fi
    echo "$name $line" >> "$work/results"
}
for i in $(seq "$runs"); do
    # Alternate who goes first, so a busy spell on the machine hits both.
    if [ $((i % 2)) -eq 1 ]; then
        watch minimal bench/zendrel_minimal "${minimal_args[@]}"
        watch zendrel "$zendrel" --window
    else
        watch zendrel "$zendrel" --window
        watch minimal bench/zendrel_minimal "${minimal_args[@]}"
    fi
done

/usr/bin/python3 - "$work/results" <<'PY'
import statistics, sys
runs = {"minimal": [], "zendrel": []}
for line in open(sys.argv[1]):
    name, *fields = line.split()
    runs[name].append({k: float(v) for k, v in (f.split("=") for f in fields)})
def median(name, key):
    return statistics.median(r[key] for r in runs[name])
def ratio(key):
    return statistics.median(z[key] / m[key] for z, m in zip(runs["zendrel"], runs["minimal"]))
print("%-24s %10s %10s %8s" % ("", "minimal", "zendrel", "ratio"))
for key, label, unit, goal in (("map_ms", "window mapped", "ms", 1.2),
                               ("rss_kb", "resident (VmRSS)", "MB", 1.5),
                               ("hwm_kb", "peak resident (VmHWM)", "MB", 1.5)):
    scale = 1024.0 if unit == "MB" else 1.0
    r = ratio(key)
    print("%-24s %7.1f %s %7.1f %s %7.2f x  (goal <= %.1f x%s)" % (
        label, median("minimal", key) / scale, unit, median("zendrel", key) / scale, unit, r, goal,
        "" if r <= goal else ", missed"))
spread = [round(z["map_ms"] / m["map_ms"], 2) for z, m in zip(runs["zendrel"], runs["minimal"])]
print("map ratio of each turn:", " ".join(str(s) for s in spread))
PY
