#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over every C++ file of ours that the build compiles
# (its compile_commands.json; the build must have run, for the files Qt's moc makes). Every check
# listed there is one the code meets, so any finding fails.
# Usage: bash scripts/tidy.sh [BUILD_DIR] [PATH_REGEX]     (defaults: build, every file)
#   e.g. bash scripts/tidy.sh build '^update/'     the files of one folder
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
filter="${2:-.}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; configure and build first (cmake -S . -B $build ...)"
    exit 1
fi
jobs="${TIDY_JOBS:-$(nproc)}"
# Our sources only: nothing generated into a build folder, each file once.
mapfile -t files < <(/usr/bin/python3 - "$build/compile_commands.json" "$PWD" "$filter" <<'PY'
import json, os, re, sys
database, root, pattern = sys.argv[1], sys.argv[2], re.compile(sys.argv[3])
seen = set()
for entry in json.load(open(database)):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if path.startswith("..") or path.split(os.sep)[0].startswith("build") or not pattern.search(path):
        continue
    if path not in seen:
        seen.add(path)
        print(path)
PY
)
echo "tidy: ${#files[@]} files, $jobs at a time"
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" clang-tidy -p "$build" --quiet 2>/dev/null || status=$?
if [ "$status" -ne 0 ]; then
    echo "tidy: findings above (each names its check; .clang-tidy lists the checks)"
    exit 1
fi
echo "tidy: no findings"
