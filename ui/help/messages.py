"""Finds the texts of the program's message boxes in its C++ sources.

Two kinds of text are found:
  * boxes: every call of MessageBox(caption, text, style), with its caption and text; a text built
    from several pieces keeps its literal pieces and shows each computed piece as "…";
  * reasons: sentences that a box shows as (part of) its text but that are built elsewhere (a
    validation's refusal, an import's question, a file error): every string literal of the sources
    that reads as a sentence (a capital letter first, a blank inside, a full stop, "!" or "?" at
    the end, or a trailing blank that a computed piece follows), except texts ending in "...",
    which are progress captions and status lines. Headers count as much as sources: a named text
    (`constexpr const char* Name = "...";`) is often defined in one and shown through a function,
    an exception or a signal, so its sentence is listed wherever it is defined; a box that names
    it, as it is or converted (QString::fromLatin1(Name)), shows its text.
"""

import os
import re

SOURCE_FOLDERS = ("platform", "engine", "document", "interchange", "reports", "controls", "ui", "update")
PLACEHOLDER = "\u2026"

# Where each folder or file's messages appear, for the grouping of the page. The first matching
# prefix wins.
AREAS = [
    ("ui/inventory/ViewEntry", "Adding a bond in the entry strip"),
    ("ui/inventory/ViewCommands", "The inventory list: delete, sort, cut, copy and paste"),
    ("ui/inventory/TextPaste", "Pasting bonds from a spreadsheet"),
    ("ui/inventory/RetireRules", "Mark as Cashed or Exchanged"),
    ("ui/inventory/", "The inventory window"),
    ("ui/dialogs/EditDialog", "Edit Detail"),
    ("ui/dialogs/RetireBondDialog", "Mark as Cashed or Exchanged"),
    ("ui/dialogs/EasyInventory", "Easy Inventory Builder"),
    ("ui/dialogs/AdvancedSort", "Sort"),
    ("ui/dialogs/CurrentDate", "Opening an inventory"),
    ("ui/reports/", "Reports and printing"),
    ("ui/interchange/", "Import and export"),
    ("ui/history/", "Value History"),
    ("ui/shell/HelpWindow", "Help"),
    ("ui/", "Starting, closing and the main window"),
    ("controls/", "Starting, closing and the main window"),
    ("update/", "Updating the redemption values"),
    ("reports/", "Reports and printing"),
    ("interchange/Export", "Export"),
    ("interchange/", "Import"),
    ("document/", "Opening and saving inventories"),
    ("engine/SeriesRules", "Checks of a bond (entry strip, Edit Detail, import, paste)"),
    ("engine/", "Redemption value tables and files"),
    ("platform/", "Starting, closing and the main window"),
]


def area_of(path):
    for prefix, name in AREAS:
        if path.startswith(prefix):
            return name
    return "Other"


_TOKEN = re.compile(
    r'(?P<comment>//[^\n]*|/\*.*?\*/)'
    r'|(?P<raw>R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")'
    r'|(?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")'
    r"|(?P<char>'(?:\\.|[^'\\\n])+')"
    r'|(?P<name>[A-Za-z_][A-Za-z_0-9]*(?:::[A-Za-z_][A-Za-z_0-9]*)*)'
    r'|(?P<number>[0-9][0-9A-Za-z_.]*)'
    r'|(?P<op>::|->|\+=|==|!=|<=|>=|&&|\|\||[^\sA-Za-z_0-9])'
    r'|(?P<space>\s+)',
    re.S,
)

_ESCAPES = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "0": "\0"}


def _unescape(body):
    return re.sub(r"\\(.)", lambda m: _ESCAPES.get(m.group(1), m.group(1)), body)


def tokens(text):
    """C++ tokens without comments and blanks; adjacent string literals are joined into one."""
    out = []
    for match in _TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("comment", "space", "delim", "rawbody"):
            continue
        if kind == "raw":
            value = ("str", match.group("rawbody"))
        elif kind == "string":
            literal = match.group("string")
            value = ("str", _unescape(literal[literal.index('"') + 1:-1]))
        else:
            value = (kind, match.group(kind))
        if value[0] == "str" and out and out[-1][0] == "str":
            out[-1] = ("str", out[-1][1] + value[1])
        else:
            out.append(value)
    return out


def _split_top(toks, separator):
    parts, depth, current = [], 0, []
    for tok in toks:
        if tok[0] == "op" and tok[1] in "([{":
            depth += 1
        elif tok[0] == "op" and tok[1] in ")]}":
            depth -= 1
        if depth == 0 and tok == ("op", separator):
            parts.append(current)
            current = []
        else:
            current.append(tok)
    parts.append(current)
    return parts


# Calls that turn a text into another kind of string without changing it.
WRAPPERS = ("std::string", "QString", "QStringLiteral", "QString::fromLatin1", "QString::fromUtf8",
            "std::string_view", "tr")


def _render(toks, constants):
    """The variants of the text an expression gives: literal pieces, "…" for computed ones."""
    question = _split_top(toks, "?")
    if len(question) == 2:
        branches = _split_top(question[1], ":")
        if len(branches) == 2:
            return _render(branches[0], constants) + _render(branches[1], constants)
    text = ""
    for term in _split_top(toks, "+"):
        if term and term[0] == ("op", "("):  # (a + b).toStdString() and the like
            depth = 0
            for end, tok in enumerate(term):
                depth += tok[0] == "op" and tok[1] in "([{"
                depth -= tok[0] == "op" and tok[1] in ")]}"
                if depth == 0:
                    break
            inner = _render(term[1:end], constants)[0]
            if text.endswith(PLACEHOLDER) and inner.startswith(PLACEHOLDER):
                inner = inner[len(PLACEHOLDER):]
            text += inner
            continue
        literals = [t[1] for t in term if t[0] == "str"]
        names = [t[1] for t in term if t[0] == "name"]
        if literals and not any(n not in WRAPPERS for n in names):
            text += "".join(literals)
        elif not literals and len([n for n in names if n not in WRAPPERS]) == 1 \
                and [n for n in names if n not in WRAPPERS][0].split("::")[-1] in constants:
            # A named text, as it is or in a conversion: QString::fromLatin1(Name).
            text += constants[[n for n in names if n not in WRAPPERS][0].split("::")[-1]]
        elif not text.endswith(PLACEHOLDER):
            text += PLACEHOLDER
    return [text]


def _arguments(toks, start):
    """The argument token lists of the call whose "(" is at `start`, and the index after ")"."""
    depth, args, current = 0, [], []
    i = start
    while i < len(toks):
        tok = toks[i]
        if tok[0] == "op" and tok[1] in "([{":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif tok[0] == "op" and tok[1] in ")]}":
            depth -= 1
            if depth == 0:
                args.append(current)
                return args, i + 1
        if depth == 1 and tok == ("op", ","):
            args.append(current)
            current = []
        else:
            current.append(tok)
        i += 1
    return args, i


# Calls whose texts are labels, titles and explanations of a window, not messages.
LABELS = {"Explanation", "QLabel", "QCheckBox", "QPushButton", "QRadioButton", "QGroupBox", "setText",
          "setWindowTitle", "setToolTip", "setStatusTip", "BandText", "COXSeparator", "addItem", "QAction"}
# Files whose texts are printed on report pages or drawn in pictures.
NOT_MESSAGES = ("reports/ReportKind", "reports/TallyvestReport", "ui/Pictures")


def _is_sentence(text):
    if text.rstrip().endswith(":") or len(text.split()) < 3:
        return False
    if len(text) < 8 or " " not in text.strip() or text.endswith("...") or "%" in text:
        return False
    first = text.lstrip()[:1]
    if not (first.isupper() or first in "'\"$"):
        return False
    return text.endswith((".", "!", "?", ". ", ".  ", " ")) and not text.endswith(("  .", ".."))


def named_texts(toks):
    """(name, text) of every named text: `constexpr const char* Name = "...";`,
    `const char Name[] = "...";`, `const QString Name = QStringLiteral("...");`,
    `constexpr std::string_view Name{"..."};` and `#define NAME "..."`."""
    found = []
    for i, tok in enumerate(toks):
        if tok[0] != "name":
            continue
        if i >= 2 and toks[i - 1] == ("name", "define") and toks[i - 2] == ("op", "#"):
            if i + 1 < len(toks) and toks[i + 1][0] == "str":
                found.append((tok[1], toks[i + 1][1]))
            continue
        if not any(t[1] in ("const", "constexpr") for t in toks[max(0, i - 5):i]):
            continue
        j = i + 1
        if toks[j:j + 2] == [("op", "["), ("op", "]")]:
            j += 2
        if j >= len(toks) or toks[j] not in (("op", "="), ("op", "{")):
            continue
        j += 1
        if j + 1 < len(toks) and toks[j][0] == "name" and toks[j + 1] == ("op", "("):
            wrapper = toks[j][1].split("::")[-1]
            if wrapper not in ("QStringLiteral", "fromLatin1", "fromUtf8", "string", "string_view", "tr"):
                continue
            j += 2
            if j + 1 < len(toks) and toks[j][0] == "str" and toks[j + 1] == ("op", ")"):
                found.append((tok[1], toks[j][1]))
        elif j + 1 < len(toks) and toks[j][0] == "str" and toks[j + 1] in (("op", ";"), ("op", "}")):
            found.append((tok[1], toks[j][1]))
    return found


class Message:
    def __init__(self, area, caption, text, source):
        self.area, self.caption, self.text, self.source = area, caption, text, source

    def key(self):
        return (self.area, self.caption or "", self.text)


def source_files(root):
    for folder in SOURCE_FOLDERS:
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(base, name), root)


def collect(root):
    """(boxes, reasons): lists of Message; a box whose text is wholly computed is not listed,
    because its text is one of the reasons."""
    files = {path: tokens(open(os.path.join(root, path), encoding="utf-8").read())
             for path in sorted(source_files(root))}
    constants = {}
    for toks in files.values():
        for name, text in named_texts(toks):
            constants.setdefault(name, text)
    boxes, seen, used = [], set(), set()
    for path, toks in files.items():
        for i, tok in enumerate(toks):
            if tok != ("name", "MessageBox") or i + 1 >= len(toks) or toks[i + 1] != ("op", "("):
                continue
            if i > 0 and toks[i - 1][0] == "name":  # a declaration or definition
                continue
            args, _ = _arguments(toks, i + 1)
            if len(args) < 2:
                continue
            for piece in args[0] + args[1]:
                if piece[0] == "str":
                    used.add(piece[1])
            captions = _render(args[0], constants)
            texts = _render(args[1], constants)
            # A caption and a text chosen by the same condition go together.
            pairs = list(zip(captions, texts)) if len(captions) == len(texts) > 1 \
                else [(c, t) for t in texts for c in captions]
            for caption, text in pairs:
                # A box whose caption and text are both computed (an exception's) shows texts
                # listed among the reasons.
                if text.strip(PLACEHOLDER + " ") == "" and caption.strip(PLACEHOLDER + " ") == "":
                    continue
                if True:
                    message = Message(area_of(path), caption, text, path)
                    if message.key() not in seen:
                        seen.add(message.key())
                        boxes.append(message)
    reasons, seen = [], set()
    for path, toks in files.items():
        if path.startswith(NOT_MESSAGES) or path.startswith("controls"):
            continue
        # The literals of statements that set an error text are refusals whatever they look like.
        refusals, inside = set(), False
        for i, tok in enumerate(toks):
            if tok == ("name", "errorText") and i + 1 < len(toks) and toks[i + 1][1] in ("=", "+="):
                inside = True
            elif tok == ("op", ";"):
                inside = False
            elif inside and tok[0] == "str" and len(re.findall("[A-Za-z]", tok[1])) >= 4:
                refusals.add(i)
        for i, tok in enumerate(toks):
            if tok[0] != "str" or tok[1] in used or not (i in refusals or _is_sentence(tok[1])):
                continue
            if i >= 2 and toks[i - 1] == ("op", "(") and toks[i - 2][0] == "name" \
                    and toks[i - 2][1].split("::")[-1] in LABELS:
                continue
            if any(tok[1] in box.text for box in boxes):
                continue
            message = Message(area_of(path), None, tok[1], path)
            if message.key() not in seen:
                seen.add(message.key())
                reasons.append(message)
    return boxes, reasons
