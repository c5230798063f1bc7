#!/usr/bin/env bash
# tvx tables: info, check, install from a folder and from a package, restore, exit codes and JSON,
# with sets written here by tvxcrv and the build's signed package.
set -u
tvx="$1"
tvxcrv="$2"
package="$3"
. "$(dirname "$0")/../support/harness.sh"
dir="$work"
program="$tvx"
export XDG_DATA_HOME="$dir/data"

mkdir "$dir/old" "$dir/new" "$dir/bad" "$dir/download"
"$tvxcrv" --dir "$dir/old" --last 06/2015
"$tvxcrv" --dir "$dir/new"
cp "$dir/new"/* "$dir/bad/"
head -c 1000 "$dir/new/crvx_m.txt" >"$dir/bad/crvx_m.txt"
rm "$dir/bad/crvx_rr.txt"
# A downloaded package has no execute bit.
cp "$package" "$package.sig" "$dir/download/"
chmod -x "$dir/download/tvxcrv.exe"

check "check valid" 0 "01/1992 through 06/2015; M 133010 rows" -- tables check "$dir/old"
check "check invalid" 1 "crvx_rr.txt: missing" -- tables check "$dir/bad"
check "check truncated" 1 "crvx_m.txt line 30: 14 characters where a row has 34" -- tables check "$dir/bad"
check "check json" 1 '"valid": false' -- tables check "$dir/bad" --json
check "check json problems" 1 '"crvx_rr.txt: missing"' -- tables check "$dir/bad" --json

tables="$dir/tables"
check "install refused" 1 "are not a complete, valid set" -- tables install "$dir/bad" --tables "$tables"
[ -e "$tables" ] && fail "install refused: $tables was made"
check "install folder" 0 "Installed 01/1992 through 06/2015" -- tables install "$dir/old" --tables "$tables"
check "install again" 0 "unchanged" -- tables install "$dir/old" --tables "$tables"
check "install package" 0 "Installed 01/1992 through 12/2026" -- tables install "$dir/download/tvxcrv.exe" \
    --tables "$tables"
check "info" 0 "Last month: 12/2026" -- tables info --tables "$tables"
check "info sample" 0 "Sample data: yes" -- tables info --tables "$tables"
check "info json source" 0 "\"source\": \"package $dir/download/tvxcrv.exe\"" -- tables info --tables "$tables" --json
check "info json rows" 0 '"MM": 149034' -- tables info --tables "$tables" --json
check "info json month" 0 '"firstMonth": "01/1992"' -- tables info --tables "$tables" --json
check "restore" 0 "previous tables are back" -- tables restore --tables "$tables"
check "restored" 0 "Last month: 06/2015" -- tables info --tables "$tables"
check "priced from the restored set" 0 "Value: " -- price --series MM --denom 100 --issue 01/2001 --date 03/2005 \
    --tables "$tables"

check "check a managed folder" 0 "01/1992 through 06/2015" -- tables check "$tables"

# A folder holding anything the program did not put there is refused and left as it was.
mkdir "$dir/mine"
printf 'inventory' >"$dir/mine/bonds.tvx"
printf 'backup' >"$dir/mine/bonds.bak"
before="$(ls -la "$dir/mine"; cat "$dir/mine"/*)"
for round in 1 2; do
    check "a user's folder, install $round" 1 "holds files that the program did not put there" -- tables install \
        "$dir/new" --tables "$dir/mine"
done
check "a user's folder, restore" 1 "Nothing was changed." -- tables restore --tables "$dir/mine"
check "a user's folder, update" 1 "holds files that the program did not put there" -- tables update \
    --server 127.0.0.1:1 --tables "$dir/mine"
[ "$(ls -la "$dir/mine"; cat "$dir/mine"/*)" = "$before" ] || fail "a user's folder was changed"
[ "$(ls "$dir" | grep -c mine)" = 1 ] || fail "something was made beside a user's folder"
check "a folder holding a set" 1 "To install that set, install from that folder into a new or empty folder: tvx \
tables install $dir/old --tables NEW-FOLDER" -- tables install "$dir/new" --tables "$dir/old"

# DIR, DIR/, ./DIR, a relative path and a link to DIR are one folder.
ln -s spelled "$dir/spelled-link"
check "install into a new folder" 0 "into $dir/spelled." -- tables install "$dir/old" --tables "$dir/spelled"
(
    cd "$dir" || exit 1
    for spelling in spelled spelled/ ./spelled "$dir/spelled/" spelled-link spelled-link/; do
        check "install into $spelling" 0 "into $dir/spelled." -- tables install new --tables "$spelling"
        check "read through $spelling" 0 "Last month: 12/2026" -- tables info --tables "$spelling"
        check "restore through $spelling" 0 "previous tables are back in $dir/spelled: 01/1992 through 06/2015" \
            -- tables restore --tables "$spelling"
        check "price through $spelling" 0 "Value: " -- price --series MM --denom 100 --issue 01/2001 \
            --date 03/2005 --tables "$spelling"
    done
    exit "$failures"
) || failures=$((failures + $?))
[ "$(ls -A "$dir" | grep spelled | tr '\n' ' ')" = "spelled spelled-link " ] || fail "left beside: $(ls -A "$dir")"
[ "$(ls -A "$dir/spelled" | tr '\n' ' ')" = ".tallyvest-tables current previous sets " ] ||
    fail "left inside: $(ls -A "$dir/spelled")"

# A previous set changed after it was installed is not brought back.
previous="$dir/spelled/sets/$(readlink "$dir/spelled/previous/$(basename "$(readlink "$dir/spelled/current")")" |
    xargs basename)"
chmod u+w "$previous" "$previous/crvx_rr.txt"
printf 'x' >>"$previous/crvx_rr.txt"
check "restore of a changed set" 1 "is incomplete or was changed (crvx_rr.txt: changed since it was installed)" -- \
    tables restore --tables "$dir/spelled"
check "still in use after the refusal" 0 "Last month: 06/2015" -- tables info --tables "$dir/spelled"
current="$(readlink -f "$dir/spelled/current")"
chmod u+w "$current" "$current/crvx_m.txt"
printf 'x' >>"$current/crvx_m.txt"
check "check of a set changed in use" 1 "crvx_m.txt: changed since it was installed" -- tables check "$dir/spelled"

# Tampered and unsigned packages never run and change nothing.
cp "$package" "$dir/download/tampered.tvxcrv.exe"
cp "$package.sig" "$dir/download/tampered.tvxcrv.exe.sig"
printf 'x' >>"$dir/download/tampered.tvxcrv.exe"
check "tampered package" 1 "signature does not match" -- tables install "$dir/download/tampered.tvxcrv.exe" \
    --tables "$tables"
rm "$dir/download/tvxcrv.exe.sig"
check "unsigned package" 1 "has no signature" -- tables install "$dir/download/tvxcrv.exe" --tables "$tables"
check "unchanged after refusals" 0 "Last month: 06/2015" -- tables info --tables "$tables"

check "folder that cannot be written" 2 "cannot be written" -- tables install "$dir/new" --tables /dev/null/tables
check "update from no server" 1 "Unable to connect to website." -- tables update --server 127.0.0.1:1 \
    --tables "$tables"
check "update with a bad server" 64 "--server" -- tables update --server "a/b" --tables "$tables"
check "no subcommand" 64 "usage" -- tables

# The automatic update from a web server on the loopback address serving the signed package.
mkdir -p "$dir/srv/indiv/tools"
cp "$package" "$package.sig" "$dir/srv/indiv/tools/"
serve_folder "$dir/srv" "$dir/srv.log"
trap 'kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
check "update" 0 "Installed 01/1992 through 12/2026" -- tables update --server "127.0.0.1:$port" \
    --tables "$dir/updated"
check "update again" 0 "unchanged" -- tables update --server "127.0.0.1:$port" --tables "$dir/updated"
check "update provenance" 0 "Source: server http://127.0.0.1:$port/indiv/tools/tvxcrv.exe" -- tables info \
    --tables "$dir/updated"
rm "$dir/srv/indiv/tools/tvxcrv.exe.sig"
check "update without a signature" 1 "has no signature" -- tables update --server "127.0.0.1:$port" \
    --tables "$dir/other"
[ "$(printf '%s\n' "$out" | grep -c "has no signature")" = 1 ] || fail "update failure not printed once: $out"

finish "tvx tables"
