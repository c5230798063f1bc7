#!/usr/bin/env bash
# scripts/layer-check.sh on a small repository: includes down the layer order, of the file's own
# folder, of the standard library and of headers named without a folder pass; each planted
# include up the order (or of a feature into the desktop shell above it) fails and is named, and
# so does a new folder of C++ files that has no place in the order.
#     layer_check_test.sh LAYER_CHECK_SCRIPT
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.case"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
git -C "$work" init -q
put() { mkdir -p "$work/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$work/$1"; git -C "$work" add "$1"; }
put engine/Bond.cpp '#include "engine/Bond.h"' '#include "platform/Clock.h"' '#include <vector>' '#include "Local.h"'
put document/Doc.h '#pragma once' '  #  include "engine/Bond.h"'
put update/Dialog.cpp '#include "controls/WaitCursor.h"' '#include "tables/TableSet.h"'
put ui/app/MainFrame.cpp '#include "ui/inventory/View.h"' '#include "update/Dialog.h"'
put ui/inventory/View.cpp '#include "ui/shell/MainWindow.h"' '#include "ui/dialogs/Edit.h"'
put cli/main.cpp '#include "planning/Plan.h"' '#include "reports/Report.h"'
put tests/ui/ViewTest.cpp '#include "ui/app/MainFrame.h"'
put docs/notes.txt '#include "ui/app/MainFrame.h"'
bash "$check" "$work" >/dev/null || fail "a tree whose includes point down fails: $(bash "$check" "$work" 2>&1)"

# Each case: the file, then the include planted as its second line.
cases=(
    "engine/Bond.cpp document/Doc.h"
    "platform/Clock.cpp engine/Month.h"
    "document/Doc.cpp interchange/Csv.h"
    "history/History.cpp planning/Plan.h"
    "planning/Plan.cpp ui/shell/CommandIds.h"
    "controls/Field.cpp ui/shell/Profile.h"
    "update/Dialog.cpp ui/controls/WaitCursor.h"
    "tools/main.cpp document/Doc.h"
    "cli/main.cpp ui/app/MainFrame.h"
    "ui/inventory/View.cpp ui/app/MainFrame.h"
    "ui/reports/ReportCommands.cpp ui/app/CommandIds.h"
    "ui/shell/MainWindow.h ui/inventory/View.h"
)
for planted in "${cases[@]}"; do
    read -r file target <<<"$planted"
    cp -r "$work" "$work.case"
    put "$file" '// first line' "#include \"$target\""
    if out=$(bash "$check" "$work" 2>&1); then
        fail "$file including $target passes"
    fi
    grep -q "^$file:2: $target " <<<"$out" || fail "the report does not name $file:2: $out"
    rm -rf "$work"
    mv "$work.case" "$work"
done

put newfolder/Thing.cpp '#include "engine/Bond.h"'
if out=$(bash "$check" "$work" 2>&1); then
    fail "a folder without a place in the order passes"
fi
grep -q "^newfolder/: " <<<"$out" || fail "the report does not name newfolder/: $out"
echo "layer check test: passed"
