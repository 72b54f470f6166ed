#!/usr/bin/env bash
# Builds the readers' fuzz tests with the address and undefined-behaviour
# sanitizers in their own folder and runs each for a given number of rounds.
#
#   scripts/fuzz.sh [rounds] [test...]
#
# rounds defaults to $GV_FUZZ_ROUNDS, else 100000; the tests default to the
# page file, project file, expression and SVG path readers and the SVG import. Any undefined
# behaviour or memory error stops the test and fails the run.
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
)
tests=("$@")
if [[ ${#tests[@]} -eq 0 ]]; then
    tests=(tst_pvgfuzz tst_dcpfuzz tst_parserfuzz tst_yplxpolygonsvg tst_svgimportfuzz)
fi
for t in "${tests[@]}"; do
    if [[ ! -v cases[$t] ]]; then
        echo "fuzz.sh: unknown fuzz test '$t' (known: ${!cases[*]})" >&2
        exit 2
    fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGV_TESTS=ON \
    -DGV_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined >/dev/null
cmake --build "$build" -j "$jobs" --target "${tests[@]}"

export QT_QPA_PLATFORM=offscreen
# a long run outlasts the test library's five-minute limit per function
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-86400000}
export GV_FUZZ_ROUNDS=$rounds
# a runaway allocation fails the test instead of filling the machine
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:hard_rss_limit_mb=4096}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
summary=()
for t in "${tests[@]}"; do
    exe=$(find "$build/tests" -type f -name "$t" -perm -u+x | head -n 1)
    log="$build/fuzz-$t.log"
    echo "== $t: $rounds rounds (log: $log)"
    t0=$(date +%s)
    rc=0
    # shellcheck disable=SC2086
    "$exe" ${cases[$t]} >"$log" 2>&1 || rc=$?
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
