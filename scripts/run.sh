#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program's main job: pricing a sample bond.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
build/bin/tvx price --series M --denom 100 --issue 06/1975 --date 12/2026 --serial Q123456789M
