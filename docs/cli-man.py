#!/usr/bin/env python3
"""Writes the tvx manual page (roff) from docs/cli.md, the one description of the tool.

usage: cli-man.py CLI.md OUT.1 VERSION [DATE] [--docs DIR NAME...]

The Markdown is the small subset docs/cli.md uses: one "#" title, "##" sections, paragraphs,
"-" lists, fenced code blocks, pipe tables, `code` and [links](target). The usage blocks of the
"## tvx ..." sections (fences without a language, every line a `tvx` command or its continuation)
make the SYNOPSIS; examples (```sh) stay in the DESCRIPTION. The table with a "Code" column makes
the EXIT STATUS.

A link to another page, [text](NAME.md#place), names that page where it is installed, DIR/NAME.md:
the NAMEs after --docs are the pages installed into DIR. A link to a page that is not installed,
or a page named as a path (docs/NAME.md), is an error: the manual would point to nothing.
"""
import re
import sys

DOCS = {"dir": None, "names": ()}
ERRORS = []


def link(match):
    text, target = match.group(1), match.group(2)
    if re.match(r"[a-z]+:", target):
        return text
    page = target.split("#", 1)[0]
    if page not in DOCS["names"]:
        ERRORS.append("links to %s, which is not installed with the manual page" % target)
        return text
    path = "%s/%s" % (DOCS["dir"], page)
    return path if text == page else "%s (%s)" % (text, path)


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return text


def inline(text):
    """Markdown inline marks to roff fonts; the text is escaped first."""
    for path in re.findall(r"\bdocs/[\w.-]+\.md\b", text):
        ERRORS.append("names %s, a path of the source tree; link to the page instead" % path)
    text = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", link, text)
    parts = re.split(r"(`[^`]*`|\*\*[^*]+\*\*)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) >= 2:
            out.append("\\fB" + escape(part[1:-1]) + "\\fR")
        elif part.startswith("**") and part.endswith("**"):
            out.append("\\fB" + escape(part[2:-2]) + "\\fR")
        else:
            out.append(escape(part))
    line = "".join(out)
    # A line starting with a dot or quote would be read as a request.
    if line.startswith(".") or line.startswith("'"):
        line = "\\&" + line
    return line


def parse(lines):
    """Blocks: (kind, data) with kind title, section, para, list, code, table."""
    blocks = []
    i = 0
    while i < len(lines):
        line = lines[i].rstrip("\n")
        if not line.strip():
            i += 1
        elif line.startswith("```"):
            language = line[3:].strip()
            body = []
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                body.append(lines[i].rstrip("\n"))
                i += 1
            blocks.append(("example" if language else "code", body))
            i += 1
        elif line.startswith("## "):
            blocks.append(("section", line[3:].strip()))
            i += 1
        elif line.startswith("# "):
            blocks.append(("title", line[2:].strip()))
            i += 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r":?-+:?", c) for c in cells):
                    rows.append(cells)
                i += 1
            blocks.append(("table", rows))
        elif line.startswith("- "):
            items = []
            while i < len(lines) and lines[i].strip() and not lines[i].startswith("```"):
                if lines[i].startswith("- "):
                    items.append(lines[i][2:].strip())
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            blocks.append(("list", items))
        else:
            text = []
            while (i < len(lines) and lines[i].strip() and not lines[i].startswith(("```", "#", "|", "- "))):
                text.append(lines[i].strip())
                i += 1
            blocks.append(("para", " ".join(text)))
    return blocks


def write_table(out, rows):
    for row in rows[1:]:
        out.append(".TP")
        out.append(inline(row[0]))
        out.append(inline(" ".join(row[1:])))


def main():
    arguments = sys.argv[1:]
    if "--docs" in arguments:
        at = arguments.index("--docs")
        DOCS["dir"], DOCS["names"] = arguments[at + 1].rstrip("/"), tuple(arguments[at + 2:])
        arguments = arguments[:at]
    source, target, version = arguments[:3]
    date = arguments[3] if len(arguments) > 3 else ""
    with open(source, encoding="utf-8") as f:
        blocks = parse(f.readlines())

    title = next(data for kind, data in blocks if kind == "title")
    name = title.split(",", 1)[1].strip() if "," in title else title
    if "Tallyvest" not in name:
        name += " of Tallyvest"
    synopsis = []
    exit_rows = None
    current = None
    for kind, data in blocks:
        if kind == "section":
            current = data
        elif kind == "code" and current and current.startswith("tvx ") and is_usage(data) \
                and not synopsis_has(synopsis, data):
            synopsis.append(data)
        elif kind == "table" and data and data[0][0] == "Code":
            exit_rows = data

    out = [
        '.\\" Written by the build from docs/cli.md; change that file, not this one.',
        '.TH TVX 1 "%s" "Tallyvest %s" "User Commands"' % (date, version),
        ".SH NAME",
        "tvx \\- %s" % escape(name),
        ".SH SYNOPSIS",
    ]
    for usage in synopsis:
        out.append(".nf")
        out += [inline(line) for line in usage]
        out.append(".fi")
        out.append(".PP")
    out.append(".nf")
    out.append("\\fBtvx \\-\\-version\\fR")
    out.append(".fi")
    out.append(".SH DESCRIPTION")

    for kind, data in blocks:
        if kind == "title":
            continue
        if kind == "section":
            out.append(".SS " + inline(data))
        elif kind == "para":
            out.append(".PP")
            out.append(inline(data))
        elif kind == "list":
            for item in data:
                out.append(".IP \\(bu 2")
                out.append(inline(item))
        elif kind in ("code", "example"):
            out.append(".PP")
            out.append(".nf")
            out += [inline(line) for line in data]
            out.append(".fi")
        elif kind == "table":
            if data is exit_rows:
                out.append(".PP")
                out.append("See EXIT STATUS below.")
                continue
            out.append(".PP")
            write_table(out, data)
    if exit_rows:
        out.append(".SH EXIT STATUS")
        write_table(out, exit_rows)
    out.append(".SH SEE ALSO")
    out.append("\\fBtallyvest\\fR, the desktop program over the same libraries.")
    for name in DOCS["names"]:
        out.append(".br")
        out.append(escape("%s/%s" % (DOCS["dir"], name)))
    if ERRORS:
        for error in dict.fromkeys(ERRORS):
            print("%s: %s" % (source, error), file=sys.stderr)
        sys.exit(1)
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def is_usage(lines):
    """A usage block: each line a tvx command, or the indented continuation of one."""
    return bool(lines) and all(line.startswith("tvx ") or line.startswith(" ") for line in lines)


def synopsis_has(synopsis, usage):
    return usage in synopsis


if __name__ == "__main__":
    main()
