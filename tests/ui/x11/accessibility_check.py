#!/usr/bin/python3
"""Reads the desktop program's windows through the accessibility bus (AT-SPI), as a screen reader
does, and checks what a screen-reader user depends on.

  window TITLE [--tab]     waits for the program's window whose name matches TITLE, prints its
                           focusable / unnamed / duplicated counts and fails on an unnamed focusable
                           control, two alike ones, a combo box named by the entry it shows, or a
                           window exposed as a filler or lying outside the screen; with --tab,
                           Tab goes round it once and each step must leave its control for a
                           showing, named one inside the window.
  focus TITLE NAME KEYS... puts the focus on the control NAME of that window (as assistive
                           technology can), presses KEYS (xdotool key names; "type:TEXT" types
                           TEXT) and, once the window has reacted, fails unless the last focus
                           event names the control that really has the focus.
  hidden                   fails when the program keeps a window in the tree that is not showing.

Each wait is for something to appear on the bus (a window, a focus event, a changed figure),
looked for again and again up to a generous bound, never a fixed pause.

Runs with Debian's /usr/bin/python3, which has pyatspi.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Tallyvest"
# Generous for a loaded machine, but never endless.
BOUND_SECONDS = 120
# Roles whose children are the items of one control: they count as that control.
ITEM_CONTAINERS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE,
                   pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU_BAR}
ITEM_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
              pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER, pyatspi.ROLE_MENU_ITEM,
              pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_TABLE_ROW}

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def pump(seconds=0.0):
    """Delivers the bus events that have come, waiting up to `seconds` for the first."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def settle(window):
    """Delivers every event the program sent before it answered a question asked now: it answers
    only between two events of its own, and the bus keeps a sender's messages in order."""
    extents(window)
    pump()


def safe(call, default=None):
    try:
        return call()
    except Exception:  # an object that went away meanwhile
        return default


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(safe(lambda: desktop.childCount, 0)):
        app = safe(lambda: desktop.getChildAtIndex(i))
        if app is not None and safe(lambda: app.name) == APP_NAME:
            return app
    return None


def windows(app):
    return [w for w in (safe(lambda i=i: app.getChildAtIndex(i)) for i in range(safe(lambda: app.childCount, 0)))
            if w is not None]


def showing(obj):
    states = safe(lambda: obj.getState())
    return states is not None and states.contains(pyatspi.STATE_SHOWING)


def wait_window(title):
    pattern = re.compile(title)
    end = time.monotonic() + BOUND_SECONDS
    while time.monotonic() < end:
        app = application()
        if app is not None:
            for window in windows(app):
                if pattern.search(safe(lambda: window.name, "") or "") and showing(window):
                    return window
        pump(0.1)
    fail(f"no window matching {title!r} came on the accessibility bus")
    return None


def describe(obj):
    return (f"{safe(lambda: obj.getRoleName(), '?')} {safe(lambda: obj.name, '')!r}"
            f" ({safe(lambda: obj.description, '')!r})")


def descendants(root, skip=(), depth=0):
    """Yields (object, role, states, depth) for `root` and everything below it, 40 levels down at
    most. The items of a table or list are not entered (their container stands for them); objects
    whose role is in `skip` are left out with all below them."""
    role = safe(lambda: root.getRole())
    states = safe(lambda: root.getState())
    if role is None or states is None or depth > 40 or role in skip:
        return
    yield root, role, states, depth
    if role in ITEM_CONTAINERS:
        return
    for i in range(safe(lambda: root.childCount, 0)):
        child = safe(lambda i=i: root.getChildAtIndex(i))
        if child is not None:
            yield from descendants(child, skip, depth + 1)


def controls(window):
    """The focusable, showing controls of a window; the items of a table or list count once, as
    their container."""
    return [obj for obj, _, states, depth in descendants(window, skip=ITEM_ROLES)
            if depth > 0 and states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)]


def extents(obj):
    return safe(lambda: obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def inside(obj, window):
    a, w = extents(obj), extents(window)
    if a is None or w is None:
        return False
    return a.x >= w.x - 2 and a.y >= w.y - 2 and a.x + a.width <= w.x + w.width + 2 and \
        a.y + a.height <= w.y + w.height + 2


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=False)


def items(combo):
    """The entries of a combo box's list."""
    names = set()
    for i in range(safe(lambda: combo.childCount, 0)):
        part = safe(lambda i=i: combo.getChildAtIndex(i))
        for j in range(safe(lambda: part.childCount, 0) if part is not None else 0):
            names.add(safe(lambda j=j: part.getChildAtIndex(j).name, "") or "")
    return names


def check_window(window, title):
    label = safe(lambda: window.name, title)
    if safe(lambda: window.getRole()) == pyatspi.ROLE_FILLER:
        fail(f"window {label!r} is exposed as a filler, not as a window")
    screen = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True).stdout.split()
    box = extents(window)
    if len(screen) == 2 and box is not None and (box.x < 0 or box.y < 0 or box.x + box.width > int(screen[0]) or
                                                 box.y + box.height > int(screen[1])):
        fail(f"window {label!r} lies partly outside the screen: {box.x},{box.y} {box.width}x{box.height} on "
             f"{screen[0]}x{screen[1]}")
    found = controls(window)
    unnamed = [c for c in found if not (safe(lambda c=c: c.name, "") or "").strip()]
    groups = {}
    for c in found:
        name = (safe(lambda c=c: c.name, "") or "").strip()
        if name:
            groups.setdefault((name, safe(lambda c=c: c.getRole()), safe(lambda c=c: c.description, "")), []).append(c)
    duplicated = [c for same in groups.values() if len(same) > 1 for c in same]
    print(f"WINDOW {label!r}: focusable {len(found)}, unnamed {len(unnamed)}, duplicated {len(duplicated)}",
          flush=True)
    for c in unnamed:
        fail(f"{label!r}: a focusable control has no name: {describe(c)}")
    for c in found:
        if safe(lambda c=c: c.getRole()) == pyatspi.ROLE_COMBO_BOX and (safe(lambda c=c: c.name) or "") in items(c):
            fail(f"{label!r}: a combo box is named by the entry it shows, not by what it is for: {describe(c)}")
    for c in duplicated:
        fail(f"{label!r}: controls share name and role without a distinguishing description: {describe(c)}")
    return found


class FocusWatch:
    """Keeps every focus event the program sends, with what the object was when it came."""

    def __init__(self):
        self.events = []
        self.listener = pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if not event.detail1:
            return
        source = event.source
        self.events.append({"source": source, "role": safe(lambda: source.getRole()),
                            "text": describe(source), "showing": showing(source)})

    def wait(self, since, accept, seconds=BOUND_SECONDS):
        """The first event after `since` that `accept` takes, or None when none comes."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pump(0.05)
            for event in self.events[since:]:
                if accept(event):
                    return event
        return None


def control_of(obj):
    """The control an object belongs to: a table cell or list item is its table or list."""
    role = safe(lambda: obj.getRole())
    if role in ITEM_ROLES:
        parent = safe(lambda: obj.parent)
        while parent is not None and safe(lambda: parent.getRole()) in ITEM_ROLES:
            parent = safe(lambda: parent.parent)
        return parent if parent is not None else obj
    return obj


def same(a, b):
    if a is None or b is None:
        return False
    if a == b:
        return True
    ea, eb = extents(a), extents(b)
    return (safe(lambda: a.getRole()) == safe(lambda: b.getRole()) and safe(lambda: a.name) == safe(lambda: b.name)
            and ea is not None and eb is not None and (ea.x, ea.y, ea.width, ea.height) == (eb.x, eb.y, eb.width,
                                                                                          eb.height))


def check_event(event, window, label):
    source = event["source"]
    if not event["showing"]:
        fail(f"{label!r}: a focus event names an object that is not showing: {event['text']}")
    elif not inside(source, window):
        fail(f"{label!r}: a focus event names an object outside its window: {event['text']}")
    control = control_of(source)
    if safe(lambda: source.getRole()) not in ITEM_ROLES and not (safe(lambda: control.name, "") or "").strip():
        fail(f"{label!r}: a focus event names an unnamed object: {event['text']}")


def real_focus(window):
    """The object of the window whose state says it has the focus (a cell counts as its table)."""
    found = [obj for obj, _, states, _ in descendants(window) if states.contains(pyatspi.STATE_FOCUSED)]
    return found[-1] if found else None


def tab_round(window, found, watch, label):
    """Tab goes round the window once; every step must leave its control."""
    if len(found) < 2:
        return
    previous = None
    for _ in range(len(found) + 1):
        since = len(watch.events)
        key("Tab")
        event = watch.wait(since, lambda e: True, seconds=30)
        if event is None:
            fail(f"{label!r}: Tab did not move the focus from {describe(previous) if previous else 'the start'}")
            return
        # Later events of the same press (a cell after its table) tell where the focus ends.
        settle(window)
        event = watch.events[-1]
        check_event(event, window, label)
        control = control_of(event["source"])
        if previous is not None and same(control, previous):
            fail(f"{label!r}: Tab cannot leave {describe(control)}")
            return
        previous = control


def command_window(title, tab):
    window = wait_window(title)
    if window is None:
        return
    found = check_window(window, title)
    if tab:
        watch = FocusWatch()
        tab_round(window, found, watch, safe(lambda: window.name, title))


def find_named(window, name):
    for c in controls(window):
        if (safe(lambda c=c: c.name, "") or "") == name:
            return c
    return None


def figures(window):
    """The texts of the window's read-only fields (the totals): they change when a bond is added."""
    texts = []
    for c in controls(window):
        text = safe(lambda c=c: c.queryText())
        if text is not None:
            texts.append(safe(lambda t=text: t.getText(0, -1), ""))
    return texts


def command_focus(title, name, keys):
    window = wait_window(title)
    if window is None:
        return
    label = safe(lambda: window.name, title)
    watch = FocusWatch()
    target = find_named(window, name)
    if target is None:
        fail(f"{label!r}: no focusable control named {name!r}")
        return
    since = len(watch.events)
    safe(lambda: target.queryComponent().grabFocus())
    # A control that has the focus already sends no event for it.
    settle(window)
    focused = safe(lambda: target.getState().contains(pyatspi.STATE_FOCUSED), False)
    if not focused and watch.wait(since, lambda e: same(e["source"], target)) is None:
        fail(f"{label!r}: the focus never came to {name!r}")
        return
    before = figures(window)
    since = len(watch.events)
    for k in keys:
        if k.startswith("type:"):
            subprocess.run(["xdotool", "type", "--clearmodifiers", k[5:]], check=False)
        else:
            key(k)
    # The window has reacted once a figure changed or the focus moved; then every event of the
    # keys has come.
    end = time.monotonic() + BOUND_SECONDS
    while time.monotonic() < end and len(watch.events) == since and figures(window) == before:
        pump(0.1)
    settle(window)
    events = watch.events[since:] or watch.events[-1:]
    for event in events:
        check_event(event, window, label)
    last = events[-1]
    focus = real_focus(window)
    if focus is None or not same(control_of(last["source"]), control_of(focus)):
        fail(f"{label!r}: after {' '.join(keys)} the last focus event names {last['text']}, but the focus is on "
             f"{describe(focus) if focus is not None else 'nothing'}")
    else:
        print(f"FOCUS {label!r}: after {' '.join(keys)} the focus is on {describe(focus)}", flush=True)


def command_hidden():
    app = application()
    if app is None:
        fail("the program is not on the accessibility bus")
        return
    for window in windows(app):
        if not showing(window):
            fail(f"a window that is not showing stays in the tree: {describe(window)}")


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    command = argv[1]
    if command == "window":
        command_window(argv[2], "--tab" in argv[3:])
    elif command == "focus":
        command_focus(argv[2], argv[3], argv[4:])
    elif command == "hidden":
        command_hidden()
    else:
        print(__doc__)
        return 2
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
