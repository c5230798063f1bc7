# The shell tests' shared harness; a test script sources it first:
#   . "$(dirname "$0")/../support/harness.sh"
# It gives a scratch folder `$work` that goes away on exit, a failure count, `fail`, `expect_run`,
# `check` and `finish`. Plain POSIX sh, so that sh and bash scripts share it.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# fail TEXT...: counts one failure and says what failed; a test that defines `on_failure` has it
# add what it knows (the windows shown, say).
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    if command -v on_failure >/dev/null 2>&1; then on_failure; fi
}

# expect_run NAME EXPECTED_EXIT EXPECTED_TEXT -- COMMAND...: runs COMMAND and counts a failure
# unless it ends with EXPECTED_EXIT and its output (stdout and stderr together) holds
# EXPECTED_TEXT as a fixed string. The output stays in $out for further checks.
expect_run() {
    expect_name=$1
    expect_exit=$2
    expect_text=$3
    shift 4
    out=$("$@" 2>&1)
    got_exit=$?
    if [ "$got_exit" != "$expect_exit" ] || ! printf '%s\n' "$out" | grep -qF -- "$expect_text"; then
        echo "FAIL $expect_name: exit $got_exit (wanted $expect_exit), output:"
        echo "$out"
        failures=$((failures + 1))
        return 1
    fi
    return 0
}

# check NAME EXPECTED_EXIT EXPECTED_TEXT -- ARGS...: expect_run over the program the test is about,
# named by `$program` (set it before the first check).
check() {
    check_name=$1
    check_exit=$2
    check_text=$3
    shift 4
    expect_run "$check_name" "$check_exit" "$check_text" -- "$program" "$@"
}

# write_mm_tables DIR: the range file (01/1980 .. 07/2024) and the Series MM rows for bonds of
# 01/2001 from 12/2004 (year start, $13.00 per $25) to 03/2005 ($13.50 per $25).
write_mm_tables() {
    printf '465999\n' >"$1/crvx_periods.txt"
    {
        printf '%3d%3d%6.2f%4.2f %4.2f %3d\n' 764 717 13.00 3.10 4.00 765
        printf '%3d%3d%6.2f%4.2f %4.2f %3d\n' 765 717 13.10 3.10 4.00 766
        printf '%3d%3d%6.2f%4.2f %4.2f %3d\n' 766 717 13.30 3.15 4.00 767
        printf '%3d%3d%6.2f%4.2f %4.2f %3d\n' 767 717 13.50 3.20 4.10 768
    } >"$1/crvx_mm.txt"
}

# serve_folder FOLDER LOG: serves FOLDER over HTTP on a free port of the loopback address, its
# output in LOG; sets $server to its process id and $port to the port once it listens.
serve_folder() {
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$2" 2>&1 &
    server=$!
    until grep -q "port [0-9]" "$2"; do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    port="$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$2" | head -1)"
}

# finish NAME: ends the test, passing when nothing failed.
finish() {
    if [ "$failures" != 0 ]; then
        echo "$1: $failures failed"
        exit 1
    fi
    echo "$1: all checks passed"
    exit 0
}
