#!/usr/bin/env bash
# Retakes the pictures of the user's guide (docs/guide/images/) and the README's inventory picture
# (docs/screenshot-inventory.png) from the program itself, under a virtual screen: the dialogs
# through DialogScreenshots, the inventory window through the program with the sample inventory.
# Beside each inventory picture the program writes the outline of its menus and toolbar
# (NAME.menus.txt); GuidePicturesTest fails when the program's menus no longer match it, so a
# change of the menus means running this script again. Run from the repository root after a build
# (or let it build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
images=docs/guide/images
cmake --build "$build" --target tallyvest tvxcrv_tables DialogScreenshots >/dev/null

work=$(mktemp -d)
trap 'kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# A virtual screen of the given size with a window manager; the one before it ends.
screen() {
    kill "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    wait "${wm:-}" "${xvfb:-}" 2>/dev/null || true
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    wm=$!
}
# Settings of their own, so the welcome offer and earlier window places stay out of the pictures.
settings() {
    rm -rf "$work/config"
    mkdir -p "$work/config/Tallyvest"
    printf '[Settings]\nStartupInventory=NONE\nShowCurrentDateNotice=NO\n' >"$work/config/Tallyvest/Tallyvest.conf"
}
export XDG_CONFIG_HOME=$work/config HOME=$work

screen 1000x620
settings
"$build/bin/DialogScreenshots" "$work"
mkdir -p "$images"
for picture in edit-detail mark-as-cashed easy-inventory-builder sort options print-preview redemption-values; do
    cp "$work/$picture.png" "$images/$picture.png"
done
# The program's own screenshot option saves the screen once the window has settled.
timeout 300 "$build/bin/tallyvest" "$PWD/examples/sample.tvx" --screenshot "$PWD/$images/inventory-window.png" 4000

screen 1280x900
settings
timeout 300 "$build/bin/tallyvest" "$PWD/examples/sample.tvx" --screenshot "$PWD/docs/screenshot-inventory.png" 4000
echo "Pictures written to $images and docs/screenshot-inventory.png"
