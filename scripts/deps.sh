#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, when any is missing.
set -euo pipefail
packages=(
    build-essential cmake ninja-build clang libclang-rt-dev clang-tidy
    googletest libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
    fonts-liberation fonts-liberation2 fontconfig
    xvfb xauth poppler-utils openbox xdotool x11-utils imagemagick locales stress-ng
    qt6-charts-dev libsodium-dev nlohmann-json3-dev
    qt6-svg-dev libqt6opengl6-dev
    ledger hledger python3-beancount
    beancount
    desktop-file-utils appstream lintian shared-mime-info xdg-utils libglib2.0-bin librsvg2-bin
    faketime strace
    python3-markdown
    at-spi2-core python3-pyatspi dbus-x11
    python3-icalendar
)
. "$(dirname "$0")/install-packages.sh"
install_missing "${packages[@]}"
# The entry-field tests run under a locale whose date separator is not "/".
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
