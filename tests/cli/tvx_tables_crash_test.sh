#!/usr/bin/env bash
# tvx tables install and restore killed with SIGKILL at each unlink, rename, symlink and write they
# make, in turn (strace's fault injection): afterwards the set in use passes the check, a restore
# brings back a complete set or refuses, and the next install leaves nothing hidden behind.
set -u
tvx="$1"
package="$2"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"
export XDG_DATA_HOME="$dir/data" TMPDIR="$dir/tmp"
# tvx runs under strace here, and LeakSanitizer cannot work under a tracer: in a sanitizer build
# its leak check is left to the other tests of tvx.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir "$dir/tmp"
if ! command -v strace >/dev/null; then
    echo "strace is missing (scripts/deps.sh installs it)"
    exit 1
fi

# small_set DIR N: a small complete set (range 06/1995 to 08/1995, 650..652) whose values differ
# with N. The accrual files hold issue months 643..652 by redemption month then issue month, each
# run from its issue month (or the December before the range, 644) to 652; the current-income
# files hold every month from the first of Series R (134) to 652.
small_set() {
    mkdir -p "$1"
    for file in m mm v tn; do
        awk -v n="$2" 'BEGIN { for (m = 644; m <= 652; m++) for (i = 643; i <= m; i++)
            printf "%3d%3d%6.2f%4.2f %4.2f %3d\n", m, i, 18 + n + (m - i) / 10, 3.10, 3.00, m + 1 }' \
            >"$1/crvx_$file.txt"
    done
    for file in r rr; do
        awk 'BEGIN { for (m = 134; m <= 652; m++) printf "%3d%3d%6.2f%4.2f %4.2f %3d\n", m, 0, 0, 3.10, 3.00, m + 1 }' \
            >"$1/crvx_$file.txt"
    done
    printf '650652\n' >"$1/crvx_periods.txt"
}
for n in 1 2 3 4; do small_set "$dir/set$n" "$n"; done
"$tvx" tables check "$dir/set1" >/dev/null || fail "the small set is not valid"

# The starting point: set 2 in use, set 1 before it.
store="$dir/store"
"$tvx" tables install "$dir/set1" --tables "$store" >/dev/null &&
    "$tvx" tables install "$dir/set2" --tables "$store" >/dev/null || fail "the starting point"
cp -a "$store" "$dir/pristine"

# hidden STORE: what an install or restore left that is neither a set nor the marker.
hidden() {
    find "$1" -name '.*' ! -name .tallyvest-tables
}

# after NAME: the checks after an interrupted command.
after() {
    if ! out=$("$tvx" tables check "$store" 2>&1); then
        fail "$1: the set in use fails the check: $out"
        return
    fi
    out=$("$tvx" tables restore --tables "$store" 2>&1)
    case $? in
    0) "$tvx" tables check "$store" >/dev/null 2>&1 || fail "$1: restore reported success for a set that fails: $out" ;;
    1) case $out in *"Nothing was changed."*) ;; *) fail "$1: restore refused without saying so: $out" ;; esac ;;
    *) fail "$1: restore: $out" ;;
    esac
    "$tvx" tables install "$dir/set4" --tables "$store" >/dev/null 2>&1 || fail "$1: the next install failed"
    "$tvx" tables check "$store" >/dev/null 2>&1 || fail "$1: the set in use after the next install fails the check"
    [ -z "$(hidden "$store")" ] || fail "$1: left behind: $(hidden "$store")"
}

# The calls that change the disk: each is made to kill tvx at its first, second, ... use. An
# installation from a package (the path of an update after its download) copies 15 MB in many
# writes: there a few of each kind are enough.
calls="unlink unlinkat rmdir rename renameat renameat2 symlink symlinkat write"
mkdir "$dir/download"
cp "$package" "$package.sig" "$dir/download/"
kills=0
for command in "install $dir/set3" "restore" "install $dir/download/$(basename "$package")"; do
    # How often each call happens in an uninterrupted run (of tvx itself, not the package it starts).
    rm -rf "$store" && cp -a "$dir/pristine" "$store"
    strace -o "$dir/trace" -e trace="${calls// /,}" "$tvx" tables $command --tables "$store" >/dev/null ||
        fail "$command without a kill"
    for call in $calls; do
        count=$(grep -c "^$call(" "$dir/trace")
        points=$(seq 1 "$count")
        case $command in *.exe) points=$(printf '%s\n' 1 2 $((count / 2)) $((count - 1)) "$count" | sort -nu |
            awk -v c="$count" '$1 >= 1 && $1 <= c') ;;
        esac
        for n in $points; do
            rm -rf "$store" && cp -a "$dir/pristine" "$store"
            strace -o /dev/null -e trace="$call" -e inject="$call:signal=SIGKILL:when=$n" \
                "$tvx" tables $command --tables "$store" >/dev/null 2>&1
            status=$?
            if [ "$status" = 137 ]; then
                kills=$((kills + 1))
            else
                fail "${command%% *} at $call $n: not killed (exit $status)"
            fi
            after "${command##*/} killed at $call $n of $count"
        done
    done
done
[ "$kills" -gt 20 ] || fail "only $kills runs were killed"
echo "killed $kills runs"

finish "tvx tables crash"
