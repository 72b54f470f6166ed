#!/usr/bin/env bash
# Compiles every header of the tree on its own: a translation unit that
# includes it twice (the second time its guard must hold), with the flags of
# a source file beside it and without the precompiled header, so that a
# header that leans on what its includer or the precompiled header brought
# in fails here.
#   scripts/check-headers.sh [header ...]     (default: every header of git)
# Settings: GV_BUILD_DIR (a configured build, default build; configured with
# the tests when it is missing), GV_JOBS (parallel compiles, default the
# number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
jobs=${GV_JOBS:-$(nproc)}

if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGV_TESTS=ON >/dev/null
fi
# The forms' headers are made by uic at build time; headers include them.
mapfile -t uic < <(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*_uic\): .*/\1/p' | sort -u)
if [ ${#uic[@]} -gt 0 ]; then
    cmake --build "$build" -j "$jobs" --target "${uic[@]}" >/dev/null
fi

if [ $# -gt 0 ]; then
    headers=("$@")
else
    mapfile -t headers < <(cd "$root" && git ls-files '*.h')
fi

printf '%s\n' "${headers[@]}" | GV_ROOT="$root" GV_BUILD="$build" GV_JOBS="$jobs" /usr/bin/python3 -c '
import concurrent.futures, json, os, shlex, subprocess, sys, tempfile, time

root, build, jobs = os.environ["GV_ROOT"], os.environ["GV_BUILD"], int(os.environ["GV_JOBS"])
headers = [h for h in sys.stdin.read().split("\n") if h]
entries = json.load(open(os.path.join(build, "compile_commands.json")))

# The flags of every C++ source, without its output, input and precompiled
# header, by folder.
commands, by_dir = {}, {}
for e in entries:
    rel = os.path.relpath(e["file"], root)
    if rel.startswith("..") or not rel.endswith(".cpp"):
        continue
    args = shlex.split(e["command"])
    keep, skip = [], False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-c", "-include"):
            skip = True
            continue
        if a == "-Winvalid-pch" or a == e["file"]:
            continue
        keep.append(a)
    commands[rel] = keep
    by_dir.setdefault(os.path.dirname(rel), []).append(rel)

def includers(header):
    # Sources of the folder of the header, and of the folders below it, that
    # include it by name: their program defines what the header expects.
    name = os.path.basename(header)
    d = os.path.dirname(header)
    found = []
    for rel in commands:
        if os.path.dirname(rel) != d and not rel.startswith(d + "/"):
            continue
        try:
            text = open(os.path.join(root, rel), errors="replace").read()
        except OSError:
            continue
        if "/" + name + "\"" in text or "\"" + name + "\"" in text:
            found.append(rel)
    return found

def flags_for(header):
    found = includers(header)
    if found:
        return commands[sorted(found)[0]]
    probe = os.path.dirname(header)
    while True:
        if probe in by_dir:
            # The source with the most flags: a test folder holds helpers
            # built with less than its test programs.
            return max((commands[r] for r in by_dir[probe]), key=len)
        below = sorted(k for k in by_dir if not probe or k.startswith(probe + "/"))
        if below:
            return max((commands[r] for r in by_dir[below[0]]), key=len)
        if not probe:
            return None
        probe = os.path.dirname(probe)

work = tempfile.mkdtemp(prefix="gv-headers-")

def check(header):
    flags = flags_for(header)
    if flags is None:
        return header, "no compile command to borrow flags from"
    path = os.path.join(root, header)
    tu = os.path.join(work, header.replace("/", "_") + ".cpp")
    with open(tu, "w") as f:
        f.write("#include \"%s\"\n#include \"%s\"\n" % (path, path))
    cmd = flags + ["-fsyntax-only", "-x", "c++", tu]
    p = subprocess.run(cmd, cwd=build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if p.returncode != 0:
        lines = [l for l in p.stdout.splitlines() if "error" in l][:5]
        return header, "\n".join(lines) or p.stdout[-2000:]
    return header, None

t0 = time.time()
failed = []
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for header, error in pool.map(check, headers):
        if error:
            failed.append(header)
            print("FAIL %s\n%s" % (header, error))
print("%d headers, %d failed, %.0f s on %d jobs" % (len(headers), len(failed), time.time() - t0, jobs))
sys.exit(1 if failed else 0)
'
