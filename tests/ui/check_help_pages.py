#!/usr/bin/env python3
"""Checks the built help pages against the sources: check_help_pages.py SOURCE_ROOT HELP_FOLDER

- every help topic a dialog or command opens ("::/page.htm" in the sources) is a page;
- every link and picture of every page leads to a file, and every "#anchor" to a named place;
- every text of a message box (the literals of each MessageBox call) and every refusal a check
  gives (the literals of each statement that sets an error text) is on the troubleshooting page.
"""

import html
import os
import re
import sys

FOLDERS = ("platform", "engine", "document", "interchange", "reports", "ui", "update")
LITERAL = re.compile(r'"((?:\\.|[^"\\\n])*)"')


def sources(root):
    for folder in FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(base, name)
                    yield os.path.relpath(path, root), open(path, encoding="utf-8").read()


def without_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def statement_literals(text, start):
    """The string literals from `start` to the end of the statement, adjacent ones joined."""
    end = text.find(";", start)
    statement = text[start:end]
    statement = re.sub(r'"\s*\n\s*"', "", statement)  # adjacent literals over lines
    return [bytes(m.group(1), "utf-8").decode("unicode_escape") for m in LITERAL.finditer(statement)]


def plain(page):
    text = re.sub(r"<br\s*/?>", " ", page)
    text = html.unescape(re.sub(r"<[^>]+>", "", text))
    return re.sub(r"\s+", " ", text)


def main(root, help_folder):
    failures = []
    pages = {name: open(os.path.join(help_folder, name), encoding="utf-8").read()
             for name in os.listdir(help_folder) if name.endswith((".htm", ".html"))}

    topics = set()
    for path, text in sources(root):
        for topic in re.findall(r'"::/([^"]+)"', text):
            topics.add(topic)
            if topic not in pages:
                failures.append("%s opens help topic %s, which is not a page" % (path, topic))
    if not topics:
        failures.append("no help topic found in the sources")

    for name, page in pages.items():
        for target in re.findall(r'(?:href|src)="([^"]+)"', page):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            file = file or name
            if not os.path.exists(os.path.join(help_folder, file)):
                failures.append("%s links to %s, which does not exist" % (name, target))
            elif anchor and file in pages and ('name="%s"' % anchor) not in pages[file]:
                failures.append("%s links to %s, whose anchor does not exist" % (name, target))

    trouble = plain(pages.get("troubleshooting.htm", ""))
    checked = 0
    for path, text in sources(root):
        text = without_comments(text)
        starts = [m.start() for m in re.finditer(r"(?<![\w:])(?:Prompt\(\)\.|\.|->)?MessageBox\(", text)
                  if not re.search(r"(Answer|unsigned|int)\s+$", text[:m.start()])]
        starts += [m.start() for m in re.finditer(r"\berrorText\s*\+?=", text)]
        for start in starts:
            for literal in statement_literals(text, start):
                if len(re.findall(r"[A-Za-z]", literal)) < 4:
                    continue
                checked += 1
                if re.sub(r"\s+", " ", literal).strip() not in trouble:
                    failures.append("%s: message text %r is not on the troubleshooting page" % (path, literal))
    if checked < 20:
        failures.append("only %d message texts found in the sources" % checked)

    # Every grouping of the troubleshooting page names a place that holds sources: a moved file
    # must not fall quietly into another group.
    sys.dont_write_bytecode = True  # nothing is written into the source tree
    sys.path.insert(0, os.path.join(root, "ui", "help"))
    import messages
    paths = [path for path, _ in sources(root)]
    for prefix, _ in messages.AREAS:
        if not any(path.startswith(prefix) for path in paths):
            failures.append("the message group %r names no source" % prefix)

    for failure in failures:
        print(failure)
    print("%d topics, %d pages, %d message texts checked, %d failures"
          % (len(topics), len(pages), checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
