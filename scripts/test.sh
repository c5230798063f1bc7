#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, the whole suite again (Qt
# programs included, on the offscreen platform) under AddressSanitizer and
# UndefinedBehaviorSanitizer, the suites with worker threads under ThreadSanitizer, and a
# short run of every fuzz target. Every build treats warnings in the project's own code as errors.
# Each stage prints its time when it ends, and the run ends with every stage's time and the total.
set -euo pipefail
cd "$(dirname "$0")/.."

began=$SECONDS
stage_name=""
stage_began=$SECONDS
times=()
# Ends the stage that runs (printing its time) and starts the one named $1, if any.
stage()
{
    if [ -n "$stage_name" ]; then
        local took=$((SECONDS - stage_began))
        times+=("$(printf '%4d:%02d  %s' $((took / 60)) $((took % 60)) "$stage_name")")
        echo "== $stage_name: ${took} s"
    fi
    stage_name=${1:-}
    stage_began=$SECONDS
    [ -z "$stage_name" ] || echo "== $stage_name"
}
# At the end, also after a failure: the time of every stage that ran, and the total.
summary()
{
    local status=$?
    stage
    echo "== stage times (min:s)"
    printf '%s\n' "${times[@]}"
    local total=$((SECONDS - began))
    printf '%4d:%02d  total%s\n' $((total / 60)) $((total % 60)) "$([ "$status" -eq 0 ] || echo ", stopped by a failure")"
}
trap summary EXIT

stage "packages"
bash scripts/deps.sh
jobs="$(nproc)"

stage "format check"
bash scripts/format.sh --check

stage "serial numbers: only our series codes"
bash scripts/serial-check.sh

stage "layers: no include up the layer order"
bash scripts/layer-check.sh

stage "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVEST_WERROR=ON
cmake --build build -j"$jobs"

stage "test"
ctest --test-dir build --output-on-failure --timeout 300 -j"$jobs"

stage "sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLYVEST_SANITIZE=ON -DTALLYVEST_BENCH=OFF \
    -DTALLYVEST_GUI=ON -DTALLYVEST_WERROR=ON
cmake --build build-asan -j"$jobs"
# The Qt programs run on the offscreen platform (each test sets QT_QPA_PLATFORM); reports that
# come from inside the system libraries, not from our code, are listed in scripts/lsan.supp.
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure --timeout 900 -j"$jobs"

stage "threads: the suites with worker threads under ThreadSanitizer"
bash scripts/tsan.sh

stage "fuzz smoke run"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYVEST_FUZZ=ON \
    -DTALLYVEST_BENCH=OFF -DTALLYVEST_GUI=OFF -DTALLYVEST_WERROR=ON
cmake --build build-fuzz -j"$jobs"
fuzz_seconds="${FUZZ_SECONDS:-15}"
fuzzers=0
for fuzzer in build-fuzz/bin/fuzz_*; do
    name="$(basename "$fuzzer")"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/corpus/$name" ]; then
        cp -r "tests/fuzz/corpus/$name/." "$corpus/"
    fi
    echo "-- $name for ${fuzz_seconds}s"
    "$fuzzer" "$corpus" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        2>"build-fuzz/$name.log" || { tail -40 "build-fuzz/$name.log"; exit 1; }
    fuzzers=$((fuzzers + 1))
done
echo "fuzz: $fuzzers passed, 0 failed"

stage "Windows: the core and tvx cross-built, their suites under Wine"
bash scripts/windows.sh
