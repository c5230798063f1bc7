#!/usr/bin/env bash
# Fails when a tracked C++ file includes a header of a folder its layer may not use: the layer
# order of docs/architecture.md, folder by folder, and inside ui/ the features below the
# application shell. An include names its folder by its first part ("engine/Bond.h"); a name
# without a known folder is one of the file's own folder. A folder holding C++ files that has no
# row below fails too, so a new folder is placed in the order when it is added.
#     layer-check.sh [REPOSITORY]   (default: the repository this script is in)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# Each folder and the folders it may include, besides itself. "*": any folder.
rules='
platform
engine      platform
document    engine platform
tables      engine platform
history     document engine platform
interchange document engine platform
reports     document engine platform
journal     reports document engine platform
planning    history document engine platform
controls    platform
update      controls tables engine platform
ui          controls update planning journal history interchange reports tables document engine platform
cli         update planning journal history interchange reports tables document engine platform
tools       tables engine platform
tests       *
bench       *
'
# Inside ui/: the folders below the application (app/) may not include it, and the shell the
# features share may include no feature. Each line: a folder, then the ui/ folders it may not use.
ui_rules='
ui/shell     ui/app ui/inventory ui/dialogs ui/reports ui/interchange ui/history
ui/inventory ui/app
ui/dialogs   ui/app
ui/reports   ui/app
ui/interchange ui/app
ui/history   ui/app
'

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.inc' '*.h.in' | grep -zv '^[^/]*$' || true)
((${#files[@]})) || { echo "layer check: no C++ files"; exit 0; }
found=$(
    {
        printf '%s\n' "$rules" | sed '/^$/d; s/^/rule /'
        printf '%s\n' "$ui_rules" | sed '/^$/d; s/^/deny /'
        printf 'file %s\n' "${files[@]}"
        grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' -- "${files[@]}" | sed 's/^/include /'
    } | awk '
        $1 == "rule" { known[$2] = 1; for (i = 3; i <= NF; i++) allowed[$2, $i] = 1; next }
        $1 == "deny" { for (i = 3; i <= NF; i++) denied[$2, $i] = 1; next }
        $1 == "file" {
            split($2, part, "/")
            if (!(part[1] in known) && !(part[1] in reported)) {
                reported[part[1]] = 1
                print part[1] "/: a folder with C++ files that has no place in the layer order"
            }
            next
        }
        $1 == "include" {
            line = substr($0, 9)
            # file:line:#include "target"
            split(line, where, ":")
            file = where[1]; number = where[2]
            target = line
            sub(/^[^"<]*[<"]/, "", target); sub(/[>"].*$/, "", target)
            split(file, from, "/"); split(target, to, "/")
            if (!(to[1] in known) || !(from[1] in known) || allowed[from[1], "*"])
                next
            if (to[1] != from[1] && !allowed[from[1], to[1]]) {
                print file ":" number ": " target " (" from[1] "/ may not use " to[1] "/)"
                next
            }
            fromSub = from[1] "/" from[2]; toSub = to[1] "/" to[2]
            if (denied[fromSub, toSub])
                print file ":" number ": " target " (" fromSub "/ may not use " toSub "/)"
        }'
)
if [ -n "$found" ]; then
    echo "layer check: includes across the layer order (docs/architecture.md):" >&2
    echo "$found" >&2
    exit 1
fi
echo "layer check: ${#files[@]} files include only the layers below them"
