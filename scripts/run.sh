#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job: the desktop program, which
# opens a new empty inventory (arguments are passed on, e.g. examples/sample.tvx).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start it under one (for example xvfb-run build/bin/tallyvest)." >&2
    exit 1
fi
exec build/bin/tallyvest "$@"
