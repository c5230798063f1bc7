#!/usr/bin/env bash
# Retakes the pictures of the user's guide (docs/guide/images/) from the program itself, under a
# virtual screen: the dialogs through DialogScreenshots, the inventory window through the program
# with the sample inventory. Run from the repository root after a build (or let it build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
images=docs/guide/images
cmake --build "$build" --target tallyvest tvxcrv_tables DialogScreenshots >/dev/null

work=$(mktemp -d)
trap 'kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1000x620x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
# Settings of their own, so the welcome offer and earlier window places stay out of the pictures.
export XDG_CONFIG_HOME=$work/config HOME=$work
mkdir -p "$XDG_CONFIG_HOME/Tallyvest"
printf '[Settings]\nStartupInventory=NONE\nShowCurrentDateNotice=NO\n' >"$XDG_CONFIG_HOME/Tallyvest/Tallyvest.conf"

"$build/bin/DialogScreenshots" "$work"
mkdir -p "$images"
for picture in edit-detail mark-as-cashed easy-inventory-builder sort options print-preview redemption-values; do
    cp "$work/$picture.png" "$images/$picture.png"
done
# The program's own screenshot option saves the screen once the window has settled.
timeout 300 "$build/bin/tallyvest" "$PWD/examples/sample.tvx" --screenshot "$images/inventory-window.png" 4000
echo "Pictures written to $images"
