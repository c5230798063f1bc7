#!/usr/bin/env python3
"""Checks the built help pages against the sources: check_help_pages.py SOURCE_ROOT HELP_FOLDER

- every help topic a dialog or command opens ("::/page.htm" in the sources) is a page;
- every link and picture of every page leads to a file, and every "#anchor" to a named place;
- every text of a message box (the literals of each MessageBox call, and the named texts it uses)
  and every refusal a check gives (the same of each statement that sets an error text), and every
  named text that reads as a sentence (those reach a box or a status line through a function, an
  exception or a signal), is on the troubleshooting page;
- every key the command catalogue gives a command is in the accessibility page's keyboard map.
"""

import html
import os
import re
import sys

FOLDERS = ("platform", "engine", "document", "interchange", "reports", "controls", "ui", "update")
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


# A named text: `constexpr const char* Name = "...";`, `const char Name[] = "...";`,
# `const QString Name = QStringLiteral("...");`, `std::string_view Name{"..."}` or `#define NAME "..."`.
NAMED = re.compile(r'(?:\b(?:constexpr|const)\b[^;={}()"]*?\b(\w+)\s*(?:\[\s*\])?\s*[={]\s*'
                   r'(?:(?:QStringLiteral|QString::fromLatin1|QString::fromUtf8|std::string|std::string_view)'
                   r'\s*\(\s*)?|#\s*define\s+(\w+)\s+)((?:"(?:\\.|[^"\\\n])*"\s*)+)(?=\)?\s*[;}\n])')


def named_texts(text):
    """{name: text} of the named texts of a source without comments."""
    return {m.group(1) or m.group(2): "".join(bytes(part, "utf-8").decode("unicode_escape")
                                             for part in LITERAL.findall(m.group(3)))
            for m in NAMED.finditer(text)}


def reads_as_sentence(text):
    """A text written to be read as a message: a capital letter first, three words or more, a full
    stop, "!" or "?" at the end."""
    return text[:1].isupper() and len(text.split()) >= 3 and text.rstrip().endswith((".", "!", "?"))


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
    # Texts a message shows by name, wherever the name is defined: in a box's statement, or as a
    # named sentence that reaches a box or a status line through a function, an exception or a
    # signal.
    named = {}
    for path, text in sources(root):
        for name, value in named_texts(without_comments(text)).items():
            named.setdefault(name, (path, value))
    shown = {name for name, (_, value) in named.items() if reads_as_sentence(value)}
    for path, text in sources(root):
        text = without_comments(text)
        starts = [m.start() for m in re.finditer(r"(?<![\w:])(?:Prompt\(\)\.|\.|->)?MessageBox\(", text)
                  if not re.search(r"(Answer|unsigned|int)\s+$", text[:m.start()])]
        starts += [m.start() for m in re.finditer(r"\berrorText\s*\+?=", text)]
        for start in starts:
            statement = LITERAL.sub('""', text[start:text.find(";", start)])
            shown.update(name for name in re.findall(r"(?<![\w.>])\w+", statement) if name in named)
            for literal in statement_literals(text, start):
                if len(re.findall(r"[A-Za-z]", literal)) < 4:
                    continue
                checked += 1
                if re.sub(r"\s+", " ", literal).strip() not in trouble:
                    failures.append("%s: message text %r is not on the troubleshooting page" % (path, literal))
    for name in sorted(shown):
        path, value = named[name]
        if len(re.findall(r"[A-Za-z]", value)) < 4:
            continue
        checked += 1
        if re.sub(r"\s+", " ", value).strip() not in trouble:
            failures.append("%s: message text %s = %r is not on the troubleshooting page" % (path, name, value))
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

    # The accessibility page's keyboard map holds every key the command catalogue gives a command.
    catalogue = open(os.path.join(root, "ui", "app", "CommandCatalog.cpp"), encoding="utf-8").read()
    keys = sorted(set(re.findall(r'"[^"\n]*\\t([^"\n]+)"', catalogue)))
    access = plain(pages.get("accessibility.htm", ""))
    if not keys:
        failures.append("no command keys found in ui/app/CommandCatalog.cpp")
    for key in keys:
        if not re.search(r"(?<![\w+])%s(?![\w+])" % re.escape(key), access):
            failures.append("the command key %s is not in the keyboard map of accessibility.htm" % key)

    for failure in failures:
        print(failure)
    print("%d topics, %d pages, %d message texts checked, %d failures"
          % (len(topics), len(pages), checked, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
