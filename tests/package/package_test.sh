#!/usr/bin/env bash
# Makes the Debian package, checks it and its metadata, unpacks it into a temporary root (nothing
# is installed on the system) and runs the unpacked tvx and tallyvest from there: they find their
# tables and help in ../share/tallyvest.
# usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
. "$(dirname "$0")/../support/harness.sh"

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
version="$("$build/bin/tvx" --version | awk '{print $NF}')"
deb="$work/out/tallyvest_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

echo "-- control"
dpkg-deb -f "$deb" Package Version Architecture Depends
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version differs from tvx --version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no library dependencies"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt dependency"

echo "-- lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for file in bin/tvx bin/tallyvest share/tallyvest/crvx_periods.txt share/tallyvest/crvx_m.txt \
    share/tallyvest/TVXHelp share/tallyvest/tvxcrv.exe share/applications/tallyvest.desktop \
    share/mime/packages/tallyvest.xml share/icons/hicolor/scalable/apps/tallyvest.svg \
    share/icons/hicolor/48x48/apps/tallyvest.png share/metainfo/org.tallyvest.Tallyvest.metainfo.xml \
    share/man/man1/tvx.1.gz share/man/man1/tallyvest.1.gz share/doc/tallyvest/updates.md \
    share/doc/tallyvest/journal-export.md share/doc/tallyvest/table-format.md; do
    [ -e "$usr/$file" ] || fail "missing usr/$file"
done

echo "-- metadata"
desktop-file-validate "$usr/share/applications/tallyvest.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/org.tallyvest.Tallyvest.metainfo.xml" || fail "metainfo"
grep -q "release version=\"$version\"" "$usr/share/metainfo/org.tallyvest.Tallyvest.metainfo.xml" ||
    fail "metainfo names another version"
xmllint_ok=1
command -v xmllint >/dev/null || xmllint_ok=0
if [ "$xmllint_ok" = 1 ]; then xmllint --noout "$usr/share/mime/packages/tallyvest.xml"; fi
MANPAGER=cat MANWIDTH=80 man -l "$usr/share/man/man1/tvx.1.gz" >"$work/man.txt" 2>&1 || fail "man -l"
for section in SYNOPSIS DESCRIPTION "EXIT STATUS" "tvx price" "tvx report"; do
    grep -q "$section" "$work/man.txt" || fail "manual page without $section"
done

echo "-- tvx from the unpacked root"
out="$("$usr/bin/tvx" price --series M --denom 100 --issue 06/1975 --date 12/2026)" || fail "tvx price"
echo "$out" | head -3
grep -q '^Value: ' <<<"$out" || fail "tvx price printed no value"
"$usr/bin/tvx" show "$source/examples/sample.tvx" >"$work/show.txt" || fail "tvx show"

echo "-- tallyvest from the unpacked root (offscreen)"
# A user of its own, with the current-date notice off and a clock inside the tables' range, so the
# start-up asks nothing; a missing table would stop it with a message box and fail here.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME/Tallyvest"
printf '[Settings]\nShowCurrentDateNotice=NO\nStartupInventory=NEW\n' >"$XDG_CONFIG_HOME/Tallyvest/Tallyvest.conf"
range="$(head -n 1 "$usr/share/tallyvest/crvx_periods.txt" | tr -d '\r')"
last="${range:$((${#range} / 2))}"
[[ "$last" =~ ^\ *[0-9]+$ ]] || fail "no range in crvx_periods.txt: $range"
index=$((10#${last// /} + 23295))
today="$(printf '%04d-%02d-15 12:00:00' $((index / 12)) $((index % 12 + 1)))"
QT_QPA_PLATFORM=offscreen timeout 300 faketime "$today" "$usr/bin/tallyvest" --screenshot "$work/shot.png" 0 \
    "$source/examples/sample.tvx" || fail "tallyvest did not end normally"
[ -s "$work/shot.png" ] || fail "tallyvest drew nothing"
[ -f "$XDG_DATA_HOME/applications/tallyvest.desktop" ] || fail "tallyvest did not register itself"
finish "package test"
