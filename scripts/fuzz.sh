#!/usr/bin/env bash
# Builds the readers' fuzz tests with the address and undefined-behaviour
# sanitizers in their own folder and runs each for a given number of rounds.
#
#   scripts/fuzz.sh [rounds] [test...]
#
# rounds defaults to $GV_FUZZ_ROUNDS, else 100000; the tests default to the
# page file, project file, expression and SVG path readers, the SVG import,
# the sweep of the demo's page files (every byte in turn set to 0x7FFFFFFF,
# 0xFFFFFFFF, 0x80000000 and 0x00FFFFFF, read and painted; GV_SWEEP_STEP
# bytes apart, default 1), the box text's first paint, and "demo": the
# runtime itself on the demo under a virtual display, logged on and walking
# its five pages. Any undefined behaviour or memory error stops the test and
# fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${GV_FUZZ_JOBS:-3}

rounds=${GV_FUZZ_ROUNDS:-100000}
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
    rounds=$1
    shift
fi
if [[ ! $rounds =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz.sh: the round count must be a positive number, not '$rounds'" >&2
    exit 2
fi

# test binary and, where it holds other cases too, the fuzz function to run
declare -A cases=(
    [tst_pvgfuzz]=""
    [tst_dcpfuzz]=""
    [tst_parserfuzz]=""
    [tst_yplxpolygonsvg]="fuzz"
    [tst_gvgrouppagefuzz]=""
    [tst_gvinputshapesfuzz]=""
    [tst_designerproject]="appSetFuzz"
    [tst_gvxtablefuzz]=""
    [tst_gvxtablepage]="damagedPageFilesFailCleanly"
    [tst_svgimportfuzz]=""
    [tst_gvpchartrecord]="fuzzReader"
    [tst_transferfuzz]=""
    [tst_gvlinkshapefuzz]=""
    [tst_gvsymbolfilefuzz]=""
    [tst_gvshapeclipboardfuzz]=""
    [tst_toolboxfilefuzz]=""
    [tst_masterlibraryreader]="fuzz"
    [tst_dxffuzz]=""
    [tst_demopagesweep]=""
    [tst_hmiboxtext]=""
    [demo]=""
)
tests=("$@")
if [[ ${#tests[@]} -eq 0 ]]; then
    tests=(tst_pvgfuzz tst_dcpfuzz tst_parserfuzz tst_yplxpolygonsvg tst_svgimportfuzz tst_demopagesweep tst_hmiboxtext
           demo)
fi
for t in "${tests[@]}"; do
    if [[ ! -v cases[$t] ]]; then
        echo "fuzz.sh: unknown fuzz test '$t' (known: ${!cases[*]})" >&2
        exit 2
    fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGV_TESTS=ON \
    -DGV_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined >/dev/null
targets=()
for t in "${tests[@]}"; do
    [[ $t == demo ]] && targets+=(Vantor) || targets+=("$t")
done
# Programs the build runs (picture makers) end with Qt's own allocations held.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# a long run outlasts the test library's five-minute limit per function
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-86400000}
export GV_FUZZ_ROUNDS=$rounds
# a runaway allocation fails the test instead of filling the machine
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:hard_rss_limit_mb=4096}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export GV_SWEEP_STEP=${GV_SWEEP_STEP:-1}

# The runtime on a copy of the demo under a virtual display: logged on, each
# page shown by its button, then ended. Its own ports in a network namespace
# of their own where one can be made. Exit 0 when it ran clean.
run_demo() {
    local runtime work
    runtime=$(find "$build" -type f -name Vantor -perm -u+x | head -n 1)
    work=$(mktemp -d)
    cp -R "$root/demo/demo.dcp" "$root/demo/main.dat" "$root/demo/pagefiles" "$work/"
    # A report goes to a file the runtime's own output cannot hide; what the
    # window system's libraries keep at exit is no finding of the run.
    GV_DEMO_LOGON="$root/scripts/vantor-logon.sh" GV_DEMO_RUNTIME="$runtime" GV_DEMO_WORK="$work" \
    XDG_CONFIG_HOME="$work/config" ASAN_OPTIONS="detect_leaks=0:log_path=$work/asan" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$work/asan" QT_QPA_PLATFORM=xcb \
        "$root/tests/fixedports.sh" "6000 5657" xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
      cd "$GV_DEMO_WORK"
      "$GV_DEMO_RUNTIME" "$GV_DEMO_WORK" &
      pid=$!
      "$GV_DEMO_LOGON" operator operator
      sleep 3
      for x in 246 400 554 708 92; do
        xdotool mousemove $x 562 click 1
        sleep 3
      done
      kill -0 $pid || { echo "the runtime ended early"; wait $pid; exit 1; }
      kill -TERM $pid
      wait $pid
      echo "runtime exit $?"
    ' 2>&1 | tee "$work/run.out"
    local rc=0
    grep -q "Event 1001 login" "$work"/*.txt 2>/dev/null || { echo "   the runtime logged no logon"; rc=1; }
    grep -q "ended early" "$work/run.out" && rc=1
    if compgen -G "$work/asan*" >/dev/null; then
        cat "$work"/asan* | grep -E "ERROR|runtime error|SUMMARY|#[0-9] " | head -n 20
        rc=1
    fi
    rm -rf "$work"
    return $rc
}

status=0
summary=()
for t in "${tests[@]}"; do
    log="$build/fuzz-$t.log"
    echo "== $t: $rounds rounds (log: $log)"
    t0=$(date +%s)
    rc=0
    if [[ $t == demo ]]; then
        run_demo >"$log" 2>&1 || rc=$?
        cat "$log"
    else
        exe=$(find "$build/tests" -type f -name "$t" -perm -u+x | head -n 1)
        # shellcheck disable=SC2086
        "$exe" ${cases[$t]} >"$log" 2>&1 || rc=$?
    fi
    t1=$(date +%s)
    if [[ $rc -eq 0 ]]; then
        result="passed"
    else
        result="FAILED (exit $rc)"
        status=1
        grep -E "runtime error|ERROR: AddressSanitizer|ERROR: LeakSanitizer|FAIL!" "$log" | head -n 5 || true
    fi
    grep -E "refused|compiled|damaged" "$log" | sed 's/^/   /' || true
    summary+=("$(printf '%-24s %8d rounds %6d s  %s' "$t" "$rounds" $((t1 - t0)) "$result")")
done
printf '%s\n' "${summary[@]}"
exit $status
