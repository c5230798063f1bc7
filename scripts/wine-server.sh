# Sourced by the scripts that run Windows programs under Wine: the prefix and settings, and one
# wineserver kept for the whole stage.
#
# Why one server: Debian's wineserver ends as soon as its last program ends. Left to itself, it was
# started and stopped around nearly every test, each start booted Wine's service programs again,
# and those held on to the standard error of the program that happened to boot them, so a test
# could wait on a server that was shutting down or fail to start at all (and under a server kept
# alive by hand, a test's output never ended). wine_server_start starts the server once, keeps it
# until wine_server_stop (or the end of the script), and boots the service programs once with
# their output going to a log, so no program's output is held by another that outlives it.
#
# WINEPREFIX: the prefix (default build-windows/wineprefix); WINE_LOGS: where the server's and the
# boot's output go (default the prefix's parent folder).
export WINEPREFIX="${WINEPREFIX:-$PWD/build-windows/wineprefix}"
# Wine's error class stays on, so that a failed start says why; its notes on unfinished parts stay off.
export WINEDEBUG="${WINEDEBUG:-fixme-all}" WINEDLLOVERRIDES="mscoree,mshtml="
wine="$(command -v wine64 || echo /usr/lib/wine/wine64)"
# Debian's wineserver script starts the server with no persistence; the server itself is beside it.
wineserver="$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)"

wine_server_stop() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

# Starts the server unless a script that called this one has (TALLYVEST_WINESERVER is then set);
# the script that starts it stops it when it ends.
wine_server_start() {
    [ -z "${TALLYVEST_WINESERVER:-}" ] || return 0
    local logs="${WINE_LOGS:-$(dirname "$WINEPREFIX")}"
    # A server left from an earlier run of this prefix keeps its own service programs: end it.
    wine_server_stop
    "$wineserver" -p </dev/null >"$logs/wineserver.log" 2>&1
    export TALLYVEST_WINESERVER=1
    trap wine_server_stop EXIT
    "$wine" wineboot </dev/null >"$logs/wineboot.log" 2>&1 || { cat "$logs/wineboot.log"; return 1; }
}
