#!/usr/bin/env bash
# The tvx manual page made from docs/cli.md: its SYNOPSIS holds only the usage lines (not the
# examples), and every page it points to is installed; a planted link to a page that is not
# installed, or a source-tree path, stops the page from being made.
#     tvx_manual_test.sh SOURCE_DIR DOC_DIR PAGE...   (the pages installed into DOC_DIR)
set -euo pipefail
source=$1 docdir=$2
shift 2
pages=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
man() { python3 "$source/docs/cli-man.py" "$1" "$2" 1.0 2026-12-01 --docs "$docdir" "${pages[@]}"; }

# The synopsis of a page: its lines between SYNOPSIS and DESCRIPTION that are not requests.
synopsis() { sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$1" | grep -v '^\.'; }

man "$source/docs/cli.md" "$work/tvx.1" || fail "the manual page of docs/cli.md was not made"
synopsis "$work/tvx.1" | grep -vE '^(\\fB)?tvx |^ ' && fail "the SYNOPSIS holds more than usage lines"
synopsis "$work/tvx.1" | grep -q '^tvx tables install' || fail "the SYNOPSIS lacks tvx tables install"
grep -q '^\$ tvx tables check' "$work/tvx.1" || fail "the example session is not in the DESCRIPTION"
# Every page named is one installed from docs/.
named=$(grep -oE "${docdir//./\\.}/[A-Za-z0-9_\\-]+\\.md" "$work/tvx.1" | sed 's/\\-/-/g' | sort -u)
[ -n "$named" ] || fail "the manual names no installed page"
for path in $named; do
    name=${path##*/}
    printf '%s\n' "${pages[@]}" | grep -qxF "$name" || fail "the manual names $path, which is not installed"
    [ -f "$source/docs/$name" ] || fail "$name is installed but not in docs/"
done
grep -qE '\b(updates|journal-export|table-format)\.md\b' <(grep -v "$docdir" "$work/tvx.1") &&
    fail "the manual names a page without its installed place"

# Planted pages: an example session in a tvx section stays out of the SYNOPSIS; a link to a page
# that is not installed, or a path of the source tree, is refused.
cat >"$work/ok.md" <<'PAGE'
# tvx, the command-line tool

## tvx show

```
tvx show FILE [--json]
```

```sh
$ tvx show sample.tvx
Value: $1.00
```
PAGE
man "$work/ok.md" "$work/ok.1" || fail "a page with an example was refused"
[ "$(synopsis "$work/ok.1" | grep -c .)" = 2 ] || fail "the example is in the SYNOPSIS: $(synopsis "$work/ok.1")"
for planted in "See [other.md](other.md#place) for more." "See docs/${pages[0]} for more."; do
    { cat "$work/ok.md"; echo; echo "$planted"; } >"$work/bad.md"
    if man "$work/bad.md" "$work/bad.1" 2>"$work/err.txt"; then
        fail "a page saying \"$planted\" was made"
    fi
    grep -qE "other\.md|docs/" "$work/err.txt" || fail "the refusal does not name the link: $(cat "$work/err.txt")"
done
echo "tvx manual test: passed"
