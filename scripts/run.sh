#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job: the desktop program, which
# opens a new empty inventory (arguments are passed on, e.g. examples/sample.tvx). Only what the
# programs need is built: tallyvest, tvx, the sample tables and the help pages (the tests, fuzz
# targets and benchmarks are the test command's).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tallyvest tvx tvxcrv_tables tallyvest_help
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # Without a screen, show what the program would: the sample inventory, priced.
    echo "No display for the desktop program (start it with a display, or: xvfb-run build/bin/tallyvest)." >&2
    echo "The sample inventory, priced by the command-line tool:" >&2
    exec build/bin/tvx show examples/sample.tvx
fi
exec build/bin/tallyvest "$@"
