#!/usr/bin/env bash
# Cross-builds the toolkit-free core (platform, engine, document, interchange, reports), tvx
# without `report` and the core's test suites for 64-bit Windows with mingw-w64, and runs them
# under Wine. The desktop program needs Qt for Windows and is built on Windows (README, "Windows").
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
out="$source_dir/build-windows"
jobs="$(nproc)"

packages=(g++-mingw-w64-x86-64-posix wine64 googletest libcli11-dev cmake ninja-build)
. "$source_dir/scripts/install-packages.sh"
install_missing "${packages[@]}"

toolchain="$source_dir/cmake/mingw-w64.cmake"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== GoogleTest for Windows (from Debian's source package)"
gtest="$out/googletest"
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$out/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF "${launcher[@]}" >/dev/null
    cmake --build "$out/googletest-build" -j"$jobs"
    cmake --install "$out/googletest-build" >/dev/null
fi

# CLI11 is headers only; the cross-build sees them through a folder of their own, never through
# the host's /usr/include.
cli11="$out/cli11"
mkdir -p "$cli11/include" "$cli11/cmake"
ln -sfn /usr/include/CLI "$cli11/include/CLI"
cat >"$cli11/cmake/CLI11Config.cmake" <<CONFIG
if(NOT TARGET CLI11::CLI11)
    add_library(CLI11::CLI11 INTERFACE IMPORTED)
    set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$cli11/include")
endif()
set(CLI11_FOUND TRUE)
CONFIG

# Wine keeps its own prefix here, made once.
export WINEPREFIX="$out/wineprefix"
. "$source_dir/scripts/wine-server.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== Wine prefix"
    "$wine" wineboot --init >"$out/wineboot.log" 2>&1 || { cat "$out/wineboot.log"; exit 1; }
    "$wineserver" -w
fi

# One server from here to the end: the build runs the table writer under Wine too.
wine_server_start

echo "== core, tvx and the core's tests for Windows"
build="$out/core"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTALLYVEST_QT=OFF -DTALLYVEST_BENCH=OFF -DGTest_DIR="$gtest/lib/cmake/GTest" -DCLI11_DIR="$cli11/cmake" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST "${launcher[@]}" >/dev/null
suites=(platform_tests engine_tests document_tests interchange_tests reports_tests tvxcrv_tests)
cmake --build "$build" -j"$jobs" --target tvx tvxcrv_tables "${suites[@]}"

echo "== the suites under Wine"
# Only the GoogleTest cases (their names hold a "."); the shell-driven tests call Linux programs.
bash "$source_dir/scripts/wine-suites.sh" 1 "$build"

echo "== tvx.exe under Wine"
# The tables tvxcrv writes under Wine are the bytes the Linux build writes.
if [ -f build/bin/crvx_periods.txt ]; then
    for table in build/bin/crvx_*.txt; do
        cmp "$table" "$build/bin/$(basename "$table")" || { echo "tables differ"; exit 1; }
    done
fi
tvx() { "$wine" "$build/bin/tvx.exe" "$@"; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; wine_server_stop' EXIT
tvx --version | tr -d '\r' | grep -q "^tvx (Tallyvest) [0-9]" || { echo "tvx --version failed"; exit 1; }
price="$(tvx price --series M --denom 100 --issue 06/1975 --date 12/2026 | tr -d '\r')"
grep -q '^Value: ' <<<"$price" || { echo "tvx price failed: $price"; exit 1; }
native="$(bash -c 'cd "$1" && build/bin/tvx price --series M --denom 100 --issue 06/1975 --date 12/2026' _ "$source_dir" 2>/dev/null || true)"
if [ -n "$native" ] && [ "$native" != "$price" ]; then
    echo "tvx.exe prices differently from the Linux tvx"; diff <(echo "$native") <(echo "$price"); exit 1
fi
cp examples/sample.tvx "$scratch/sample.tvx"
# The second save replaces the file the first one wrote (and its backup).
tvx convert "Z:$scratch/sample.tvx" -o "Z:$scratch/copy.tvx" >/dev/null
tvx convert "Z:$scratch/sample.tvx" -o "Z:$scratch/copy.tvx" >/dev/null
[ -s "$scratch/copy.tvx" ] && [ -s "$scratch/copy.tvx.bak" ] || { echo "tvx convert wrote no file"; exit 1; }
tvx show "Z:$scratch/copy.tvx" | tr -d '\r' >"$scratch/shown.txt"
grep -q '^Bonds' "$scratch/shown.txt" || { echo "tvx show failed"; cat "$scratch/shown.txt"; exit 1; }
if tvx report 0 "Z:$scratch/copy.tvx" -o "Z:$scratch/r.pdf" >/dev/null 2>&1; then
    echo "tvx.exe has a report command"; exit 1
fi
tvx price --series M --denom 100 --issue 06/1975 --date 12/2026 --tables 'Z:\nonexistent' >/dev/null 2>"$scratch/err" &&
    { echo "tvx without tables succeeded"; exit 1; }
tr -d '\r' <"$scratch/err" | grep -q "The file could not be located\|All or part of the path is invalid" ||
    { echo "unexpected cause text: $(cat "$scratch/err")"; exit 1; }
echo "windows: core suites and tvx.exe passed under Wine"
