#!/usr/bin/env bash
# Fails when a tracked text file holds a serial-number-like word whose suffix is not one of the
# program's series codes (M, MM, R, RR, V, TN): an example serial in the code, the tests or the
# docs must be one the program could hold. A serial-like word is, case-sensitively and as a whole
# word, one capital letter, 6 to 10 digits, then 1 or 2 capital letters. Pictures are not read.
#     serial-check.sh [REPOSITORY]   (default: the repository this script is in)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"
serial='[A-Z][0-9]{6,10}[A-Z]{1,2}'
ours='[0-9](M|MM|R|RR|V|TN)$'
mapfile -d '' files < <(git ls-files -z | grep -zviE '\.(png|jpe?g|gif|bmp|ico|svg|xcf|webp|tiff?)$' || true)
found=$( ((${#files[@]})) && grep -nIowE -- "$serial" "${files[@]}" | grep -vE -- "$ours" || true)
if [ -n "$found" ]; then
    echo "serial check: serial numbers whose suffix is not a series code (M, MM, R, RR, V, TN):" >&2
    echo "$found" >&2
    exit 1
fi
echo "serial check: ${#files[@]} files hold no serial number outside the series codes"
