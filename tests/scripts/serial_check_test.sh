#!/usr/bin/env bash
# scripts/serial-check.sh on a small repository: serials of our series codes, words that only look
# like serials, and pictures pass; a serial with any other suffix, planted in a text file, fails.
#     serial_check_test.sh SERIAL_CHECK_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
git -C "$work" init -q
# The bad suffixes are put together here, so this file holds no such serial itself.
bad() { printf '%s%s%s' "$1" "$2" "$3"; }
printf 'M1234567M R123456RR S1234567890V T123456TN Q1234567890MM A123456R\n' >"$work/good.txt"
printf 'm1234567EE A12345EE A12345678901EE A123456EEE XA123456EE A123456EE9 _A123456EE\n' >"$work/lookalike.txt"
bad Q 123456789 EE >"$work/picture.png"
bad Q 123456789 EE >"$work/untracked.txt"
git -C "$work" add good.txt lookalike.txt picture.png
bash "$check" "$work" >/dev/null || fail "a tree with only series codes fails"

cases=("Q 123456789 EE" "C 1234567 E" "L 1234567890 X" "R 123456 RM")
for parts in "${cases[@]}"; do
    read -r letter digits suffix <<<"$parts"
    { echo "first line"; echo "    {\"$(bad "$letter" "$digits" "$suffix")\", 1},"; } >"$work/planted.cpp"
    git -C "$work" add planted.cpp
    if out=$(bash "$check" "$work" 2>&1); then
        fail "a planted $letter$digits$suffix passes"
    fi
    grep -q "^planted.cpp:2:$letter$digits$suffix\$" <<<"$out" || fail "the report does not name planted.cpp:2: $out"
done
echo "serial check test: passed"
