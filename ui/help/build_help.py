#!/usr/bin/env python3
"""Turns the user's guide (Markdown under docs/guide/) into the HTML help pages of the program.

    build_help.py GUIDE_FOLDER SOURCE_ROOT OUTPUT_FOLDER

Every GUIDE_FOLDER/*.md becomes one page. A page's first line may name its file in the help,
`<!-- topic: NAME.htm -->` (the dialogs open those names); without it, x.md becomes x.htm.
Links between the Markdown files are turned into links between the pages. The troubleshooting
page gets, after its own text, every message text the program's sources hold (see messages.py),
with the advice of GUIDE_FOLDER/message-advice.txt. Pictures (images/) and the CSV template are
copied beside the pages.
"""

import html
import os
import re
import shutil
import sys

import markdown

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import messages  # noqa: E402

TOPIC = re.compile(r"^<!--\s*topic:\s*(\S+)\s*-->\s*\n")
STYLE = """body { font-family: sans-serif; }
table { border-collapse: collapse; }
th, td { padding: 3px 6px; vertical-align: top; }
th { background-color: #e8e8e8; text-align: left; }
code, pre { font-family: monospace; }
blockquote { background-color: #fff6d8; }
"""


def read_advice(path):
    """(key, advice) pairs: a key line starts at the margin, its advice lines are indented."""
    pairs, key, lines = [], None, []
    if not os.path.exists(path):
        return pairs
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        if line[0] in " \t":
            lines.append(line.strip())
            continue
        if key is not None:
            pairs.append((key, " ".join(lines)))
        key, lines = line.rstrip("\n"), []
    if key is not None:
        pairs.append((key, " ".join(lines)))
    return sorted(pairs, key=lambda pair: -len(pair[0]))


def advice_for(message, advice):
    """The advice of the longest key found in the message's text, else that of its caption."""
    for key, text in advice:
        if key in message.text:
            return text
    for key, text in advice:
        if message.caption and key == message.caption:
            return text
    return ""


def message_cell(text):
    shown = html.escape(text).replace("\n", "<br>")
    return shown.replace(messages.PLACEHOLDER, "<i>\u2026</i>")


def message_section(source_root, advice):
    boxes, reasons = messages.collect(source_root)
    areas = []
    for message in boxes + reasons:
        if message.area not in areas:
            areas.append(message.area)
    out = ['<h2><a name="every-message"></a>Every message, by where it appears</h2>',
           "<p><i>\u2026</i> stands for a part the program fills in: a month, a line number, a file "
           "name or the reason given by a check.</p>"]
    for area in areas:
        out.append("<h3>%s</h3>" % html.escape(area))
        out.append('<table border="1" cellspacing="0" cellpadding="3" width="100%">')
        out.append("<tr><th>Caption</th><th>Message</th><th>What it means and what to do</th></tr>")
        for message in boxes + reasons:
            if message.area != area:
                continue
            caption = html.escape(message.caption) if message.caption is not None else "<i>(within a message)</i>"
            caption = caption.replace(messages.PLACEHOLDER, "<i>\u2026</i>")
            out.append("<tr><td>%s</td><td>%s</td><td>%s</td></tr>"
                       % (caption, message_cell(message.text), html.escape(advice_for(message, advice))))
        out.append("</table>")
    return "\n".join(out)


def convert(text, names):
    body = markdown.markdown(text, extensions=["tables", "fenced_code", "toc", "sane_lists"])

    def link(match):
        target, fragment = match.group(1), match.group(2) or ""
        return 'href="%s%s"' % (names.get(target, target), fragment)

    body = re.sub(r'href="([^"#:]+\.md)(#[^"]*)?"', link, body)
    # The help window knows anchors by name, and draws tables without borders unless told.
    body = re.sub(r'<(h[1-6]) id="([^"]+)">', r'<\1><a name="\2"></a>', body)
    body = body.replace("<table>", '<table border="1" cellspacing="0" cellpadding="3">')
    return body


def page(title, body):
    return ("<html><head><meta charset=\"utf-8\"><title>%s</title><style>%s</style></head><body>\n%s\n"
            '<hr><p><a href="index.html">Contents</a></p>\n</body></html>\n') % (html.escape(title), STYLE, body)


def main(guide, source_root, output):
    os.makedirs(output, exist_ok=True)
    sources = sorted(name for name in os.listdir(guide) if name.endswith(".md"))
    texts, names = {}, {}
    for name in sources:
        text = open(os.path.join(guide, name), encoding="utf-8").read()
        match = TOPIC.match(text)
        names[name] = match.group(1) if match else name[:-3] + ".htm"
        texts[name] = text[match.end():] if match else text
    advice = read_advice(os.path.join(guide, "message-advice.txt"))
    for name in sources:
        body = convert(texts[name], names)
        if name == "troubleshooting.md":
            body += "\n" + message_section(source_root, advice)
        title = re.search(r"<h1[^>]*>(?:<a [^>]*></a>)?(.*?)</h1>", body)
        title = re.sub(r"<[^>]+>", "", title.group(1)) if title else "Tallyvest Help"
        with open(os.path.join(output, names[name]), "w", encoding="utf-8") as out:
            out.write(page(html.unescape(title), body))
    for extra in sorted(os.listdir(guide)):
        path = os.path.join(guide, extra)
        if extra.endswith(".csv"):
            shutil.copyfile(path, os.path.join(output, extra))
    images = os.path.join(guide, "images")
    if os.path.isdir(images):
        os.makedirs(os.path.join(output, "images"), exist_ok=True)
        for picture in sorted(os.listdir(images)):
            shutil.copyfile(os.path.join(images, picture), os.path.join(output, "images", picture))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: build_help.py GUIDE_FOLDER SOURCE_ROOT OUTPUT_FOLDER")
    main(*sys.argv[1:])
