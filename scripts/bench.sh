#!/usr/bin/env bash
# Builds the Release benchmarks and runs each of them in rounds (3 by
# default), one benchmark after the other in every round, so that a busy
# spell of the machine falls on all of them alike. Every RESULT line a
# benchmark prints becomes a row of one table of medians over the rounds.
#   scripts/bench.sh [bench_name ...]     (default: every benchmark)
# Settings: GV_BENCH_DIR (build directory, default build-bench),
# GV_BENCH_ROUNDS (3), GV_JOBS (build jobs, default the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BENCH_DIR:-$root/build-bench}
rounds=${GV_BENCH_ROUNDS:-3}
jobs=${GV_JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGV_BENCHMARKS=ON -DGV_TESTS=OFF >/dev/null

if [ $# -gt 0 ]; then
    names=("$@")
else
    mapfile -t names < <(cmake --build "$build" --target help | sed -n 's/^\(bench_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
fi
cmake --build "$build" -j "$jobs" --target "${names[@]}"

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((round = 1; round <= rounds; round++)); do
    for name in "${names[@]}"; do
        exe=$(find "$build/bench" -type f -name "$name" -perm -u+x | head -n 1)
        if [ -z "$exe" ]; then
            echo "no program $name" >&2
            continue
        fi
        echo "round $round/$rounds: $name" >&2
        if ! (cd "$(dirname "$exe")" && "$exe") >"$out/$name.$round.log" 2>&1; then
            echo "FAILED $name" >>"$out/failed"
            tail -n 5 "$out/$name.$round.log" >&2
        fi
    done
done

# Medians per figure; met is judged on the medians.
for name in "${names[@]}"; do
    for ((round = 1; round <= rounds; round++)); do
        log="$out/$name.$round.log"
        [ -f "$log" ] || continue
        if grep -q $'^RESULT\t' "$log"; then
            grep -h $'^RESULT\t' "$log" | sed "s/^/$name\t/"
        else
            printf '%s\tRESULT\t(no RESULT line: see its own output)\t-\t-\tnone\t0\t-\n' "$name"
        fi
    done
done | /usr/bin/python3 -c '
import sys, statistics
rows, order = {}, []
for line in sys.stdin:
    prog, _, name, fig, peer, kind, aim, unit = line.rstrip("\n").split("\t")
    key = (prog, name)
    if key not in rows:
        order.append(key)
        rows[key] = dict(fig=[], peer=[], kind=kind, aim=float(aim), unit=unit)
    if fig != "-":
        rows[key]["fig"].append(float(fig))
    if peer != "-":
        rows[key]["peer"].append(float(peer))
print("%-16s %-44s %12s %12s %8s %-14s %s" % ("program", "benchmark", "figure", "peer", "ratio", "aim", "met"))
for key in order:
    r = rows[key]
    if not r["fig"]:
        print("%-16s %s" % key)
        continue
    fig = statistics.median(r["fig"])
    peer = statistics.median(r["peer"]) if r["peer"] else None
    ratio = peer / fig if peer is not None and fig > 0 else None
    if r["kind"] == "max":
        aim, met = "< %g %s" % (r["aim"], r["unit"]), fig < r["aim"]
    elif r["kind"] == "ratio":
        aim, met = "ratio >= %g" % r["aim"], ratio is not None and ratio >= r["aim"]
    else:
        aim, met = "-", None
    print("%-16s %-44s %9.3f %-2s %12s %8s %-14s %s" % (key[0], key[1], fig, r["unit"],
          "-" if peer is None else "%9.3f %-2s" % (peer, r["unit"]),
          "-" if ratio is None else "%.2f" % ratio, aim, "-" if met is None else "yes" if met else "NO"))
'
if [ -f "$out/failed" ]; then
    sort -u "$out/failed"
    exit 1
fi
