#!/usr/bin/env python3
"""Writes the tvx manual page (roff) from docs/cli.md, the one description of the tool.

usage: cli-man.py CLI.md OUT.1 VERSION [DATE]

The Markdown is the small subset docs/cli.md uses: one "#" title, "##" sections, paragraphs,
"-" lists, fenced code blocks, pipe tables, `code` and [links](target). The usage blocks of the
"## tvx ..." sections make the SYNOPSIS, the table with a "Code" column the EXIT STATUS.
"""
import re
import sys


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return text


def inline(text):
    """Markdown inline marks to roff fonts; the text is escaped first."""
    text = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", text)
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
            body = []
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                body.append(lines[i].rstrip("\n"))
                i += 1
            blocks.append(("code", body))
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
    source, target, version = sys.argv[1:4]
    date = sys.argv[4] if len(sys.argv) > 4 else ""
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
        elif kind == "code" and current and current.startswith("tvx ") and not synopsis_has(synopsis, data):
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
        elif kind == "code":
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
    with open(target, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def synopsis_has(synopsis, usage):
    return usage in synopsis


if __name__ == "__main__":
    main()
