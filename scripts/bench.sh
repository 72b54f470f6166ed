#!/usr/bin/env bash
# Builds the Release benchmarks and runs each of them in rounds (3 by
# default), one benchmark after the other in every round, so that a busy
# spell of the machine falls on all of them alike. Every RESULT line a
# benchmark prints becomes a row of one table of medians over the rounds:
# the figure, the floor or peer the program measured beside it in the same
# run, their ratio (peer / figure) and the aim.
#   scripts/bench.sh [bench_name ...]     (default: every benchmark)
# Settings: GV_BENCH_DIR (build directory, default build-bench),
# GV_BENCH_ROUNDS (3), GV_JOBS (build jobs, default the number of cores),
# GV_BENCH_BEFORE (a directory of the same programs built from an older
# tree: each round runs that one right before the new one, and the table
# gains a column of its figures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BENCH_DIR:-$root/build-bench}
rounds=${GV_BENCH_ROUNDS:-3}
jobs=${GV_JOBS:-$(nproc)}
before=${GV_BENCH_BEFORE:-}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BENCHMARKS=ON -DGV_TESTS=OFF >/dev/null

if [ $# -gt 0 ]; then
    names=("$@")
else
    mapfile -t all < <(cmake --build "$build" --target help | sed -n 's/^\(bench_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
    # A program another benchmark is built after (a test server it starts)
    # is that benchmark's helper, not a benchmark of its own.
    helpers=" "
    for name in "${all[@]}"; do
        exe=$(ninja -C "$build" -t query "$name" 2>/dev/null | sed -n 's/^    \([^ |][^ ]*\)$/\1/p' | head -n 1)
        [ -n "$exe" ] || continue
        for dep in $(ninja -C "$build" -t query "$exe" 2>/dev/null | sed -n 's@^    || \(.*/\)\{0,1\}\(bench_[A-Za-z0-9_]*\)$@\2@p'); do
            helpers+="$dep "
        done
    done
    names=()
    for name in "${all[@]}"; do
        [[ $helpers == *" $name "* ]] || names+=("$name")
    done
fi
cmake --build "$build" -j "$jobs" --target "${names[@]}"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run <program> <directory to run in> <log>
run() {
    if ! (cd "$2" && "$1") >"$3" 2>&1; then
        echo "FAILED $1" >>"$out/failed"
        tail -n 5 "$3" >&2
    fi
}

for ((round = 1; round <= rounds; round++)); do
    for name in "${names[@]}"; do
        exe=$(find "$build/bench" -type f -name "$name" -perm -u+x | head -n 1)
        if [ -z "$exe" ]; then
            echo "no program $name" >&2
            continue
        fi
        echo "round $round/$rounds: $name" >&2
        if [ -n "$before" ] && [ -x "$before/$name" ]; then
            run "$before/$name" "$(dirname "$exe")" "$out/$name.$round.before"
        fi
        run "$exe" "$(dirname "$exe")" "$out/$name.$round.now"
    done
done

# One line per figure and run: program, when, the RESULT fields.
for name in "${names[@]}"; do
    for ((round = 1; round <= rounds; round++)); do
        for when in before now; do
            log="$out/$name.$round.$when"
            [ -f "$log" ] || continue
            if grep -q $'^RESULT\t' "$log"; then
                grep -h $'^RESULT\t' "$log" | sed "s/^/$name\t$when\t/"
            else
                printf '%s\t%s\tRESULT\t(no RESULT line: see its own output)\t-\t-\tnone\t0\t-\n' "$name" "$when"
            fi
        done
    done
done | /usr/bin/python3 -c '
import sys, statistics
rows, order = {}, []
for line in sys.stdin:
    prog, when, _, name, fig, peer, kind, aim, unit = line.rstrip("\n").split("\t")
    key = (prog, name)
    if key not in rows:
        order.append(key)
        rows[key] = dict(now=[], before=[], peer=[], kind=kind, aim=float(aim), unit=unit)
    if when == "now":
        # The aim is the one the new program states, not an older one.
        rows[key].update(kind=kind, aim=float(aim), unit=unit)
    if fig != "-":
        rows[key][when].append(float(fig))
    if peer != "-" and when == "now":
        rows[key]["peer"].append(float(peer))
anyBefore = any(r["before"] for r in rows.values())
head = "%-18s %-72s %14s" % ("program", "benchmark", "figure")
if anyBefore:
    head += " %14s" % "before"
print(head + " %14s %8s %-16s %s" % ("floor/peer", "ratio", "aim", "met"))
num = lambda v, unit: "-" if v is None else "%10.3f %-3s" % (v, unit)
for key in order:
    r = rows[key]
    if not r["now"]:
        print("%-18s %s" % key)
        continue
    fig = statistics.median(r["now"])
    old = statistics.median(r["before"]) if r["before"] else None
    peer = statistics.median(r["peer"]) if r["peer"] else None
    ratio = peer / fig if peer is not None and fig > 0 else None
    if r["kind"] == "max":
        aim, met = "< %g %s" % (r["aim"], r["unit"]), fig < r["aim"]
    elif r["kind"] == "ratio":
        aim, met = "ratio >= %g" % r["aim"], ratio is not None and ratio >= r["aim"]
    else:
        aim, met = "-", None
    line = "%-18s %-72s %14s" % (key[0], key[1], num(fig, r["unit"]))
    if anyBefore:
        line += " %14s" % num(old, r["unit"])
    print(line + " %14s %8s %-16s %s" % (num(peer, r["unit"]), "-" if ratio is None else "%.2f" % ratio, aim,
                                          "-" if met is None else "yes" if met else "NO"))
'
if [ -f "$out/failed" ]; then
    sort -u "$out/failed"
    exit 1
fi
