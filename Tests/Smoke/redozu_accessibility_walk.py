#!/usr/bin/python3
"""Reads the running Redozu window through AT-SPI, as a screen reader does, and checks:

0. At start the keyboard focus is on the sidebar's selected row.
1. The sidebar's trust card is one element, read once: one label with its joined text and no
   children of its own saying the same again.
2. A scan started with the mouse from the toolbar leaves the keyboard focus where the person
   acted, not on a sidebar row.
3. Every cleanup candidate is a list item whose name says its folder and whose buttons ("Why is
   this listed?", reveal, snooze) are named push buttons inside it; pressing "Why is this listed?"
   through AT-SPI opens the row's explanation.
4. Every Large Files row is a list item whose name says its folder, with its reveal button inside
   it; Tab from the list reaches that button, and AT-SPI reports the focus on a named push button
   inside the row's item, not on the list item.
5. Every push button on those pages has a name (Qt's own, such as a text field's clear button,
   come without one).

Pages are opened by pressing the sidebar rows' AT-SPI actions. Every wait polls until its state is
reached. Exits 1 with the list of faults. Run by redozu_accessibility_test.sh.
"""
import os
import subprocess
import sys
import time

import pyatspi

PROGRAM = os.environ["REDOZU_PROGRAM"]
SHOTS = os.environ.get("REDOZU_A11Y_SHOTS", "")
faults = []


def fault(message):
    faults.append(message)
    print("accessibility: FAULT " + message, file=sys.stderr)


def wait_for(seconds, probe):
    """The probe's first true answer within `seconds`, else None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            answer = probe()
        except Exception:  # an object that went away while it was read: ask again
            answer = None
        if answer:
            return answer
        time.sleep(0.2)
    return None


def snapshot(name):
    if SHOTS:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], check=False)


def status_field(field):
    answer = subprocess.run([PROGRAM], env=dict(os.environ, REDOZU_TEST_COMMAND="status"),
                            capture_output=True, text=True, timeout=150).stdout
    for part in answer.split():
        if part.startswith(field + "="):
            return part[len(field) + 1:]
    return ""


def children(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node
    if depth < 60:
        for child in children(node):
            yield from walk(child, depth + 1)


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "Redozu":
            return app
    return None


def find_all(root, role=None, name_part=None, showing_only=True):
    found = []
    for node in walk(root):
        if role is not None and node.getRole() != role:
            continue
        if name_part is not None and name_part not in (node.name or ""):
            continue
        if showing_only and not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        found.append(node)
    return found


def press(node):
    action = node.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    index = names.index("Press") if "Press" in names else 0
    action.doAction(index)


def click(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True)


def open_page(app, title, section):
    rows = [row for row in find_all(app, pyatspi.ROLE_PUSH_BUTTON, title) if row.name == title]
    if not rows:
        fault("no sidebar row named %r" % title)
        return False
    press(rows[0])
    if not wait_for(30, lambda: status_field("section") == section):
        fault("pressing the %r row did not open %s" % (title, section))
        return False
    return True


def list_items(app, name_part):
    return [item for item in find_all(app, pyatspi.ROLE_LIST_ITEM, name_part)
            if item.parent is not None and item.parent.getRole() == pyatspi.ROLE_LIST]


def buttons_in(item):
    return [child for child in children(item) if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def check_trust_card(app):
    heading = "Review before cleanup"
    readings = find_all(app, name_part=heading)
    if len(readings) != 1:
        fault("the trust card is read %d times: %s" % (len(readings), [node.name for node in readings]))
        return
    card = readings[0]
    if card.getRole() != pyatspi.ROLE_LABEL or card.childCount != 0 or "Safety mode" not in card.name:
        fault("the trust card is not one label with its three lines: role %s, %d children, %r"
              % (card.getRoleName(), card.childCount, card.name))


def check_start_focus():
    # Before the person has done anything, the focus is on the selected sidebar row.
    section = status_field("section")
    focus = status_field("focus")
    if focus != "sidebar:" + section:
        fault("at start the focus is on %s, not on the selected row of %s" % (focus, section))


def check_every_button_named(app, where):
    for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, showing_only=False):
        if not (button.name or "").strip():
            parent = button.parent
            fault("%s: a button without a name, inside %s %r" %
                  (where, parent.getRoleName() if parent else "nothing", parent.name if parent else ""))


def check_scan_keeps_focus(app):
    # The toolbar's, the topmost of the buttons of that name (an empty state may show one too).
    scan = sorted(find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start New Scan"),
                  key=lambda button: button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)
    if not scan:
        fault("no toolbar button named 'Start New Scan'")
        return
    click(scan[0])
    started = wait_for(30, lambda: not scan[0].getState().contains(pyatspi.STATE_ENABLED)
                       or list_items(app, "Cleanup candidate"))
    if not started:
        fault("clicking 'Start New Scan' started no scan")
    wait_for(90, lambda: scan[0].getState().contains(pyatspi.STATE_ENABLED))
    snapshot("after-mouse-scan")
    focus = status_field("focus")
    if focus.startswith("sidebar:"):
        fault("after a scan started with the mouse the focus jumped to %s" % focus)


def check_cleanup_rows(app):
    items = wait_for(60, lambda: list_items(app, "Cleanup candidate"))
    if not items:
        fault("the Cleanup page lists no candidate as a list item")
        return
    snapshot("cleanup")
    for item in items:
        names = [button.name for button in buttons_in(item)]
        if "Why is this listed?" not in names or "Show in File Manager" not in names or len(names) < 3:
            fault("candidate %r has the buttons %s" % (item.name, names))
        if "~/.cache" not in item.name:
            fault("candidate %r does not say its folder" % item.name)
    why = [button for button in buttons_in(items[0]) if button.name == "Why is this listed?"]
    if why:
        before = items[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
        press(why[0])
        opened = wait_for(10, lambda: list_items(app, "Cleanup candidate")[0].queryComponent()
                          .getExtents(pyatspi.DESKTOP_COORDS).height > before)
        if not opened:
            fault("pressing 'Why is this listed?' through AT-SPI did not open the explanation")
        snapshot("cleanup-why-listed")


def check_large_files(app):
    if not open_page(app, "Large Files", "largeFiles"):
        return
    start = wait_for(30, lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start Insight Scan"))
    if start:
        press(start[0])
    items = wait_for(90, lambda: list_items(app, "screen-recording-quarterly-review.mov"))
    if not items:
        fault("Large Files lists no row for the fixture's large file")
        return
    snapshot("large-files")
    item = items[0]
    if "~/Videos" not in item.name:
        fault("the Large Files row %r does not say its folder" % item.name)
    reveal = [button for button in buttons_in(item) if button.name]
    if not reveal:
        fault("the Large Files row %r has no named button inside it" % item.name)
    # The keyboard: into the list, then Tab to the row's reveal button.
    rows = item.parent
    rows.queryComponent().grabFocus()
    if not wait_for(10, lambda: rows.getState().contains(pyatspi.STATE_FOCUSED) or
                    (focused(app) is not None and focused(app).getRole() == pyatspi.ROLE_LIST_ITEM)):
        fault("the Large Files list did not take the focus")
        return
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    target = wait_for(10, lambda: (lambda node: node if node is not None and node.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                   else None)(focused(app)))
    snapshot("large-files-reveal-focus")
    if target is None:
        node = focused(app)
        fault("Tab from the list focused %s %r, not the row's button" %
              (node.getRoleName() if node else "nothing", node.name if node else ""))
        return
    parent = target.parent
    if not target.name or parent is None or parent.getRole() != pyatspi.ROLE_LIST_ITEM:
        fault("the focused reveal button %r is not a named button inside a list item (its parent: %s)"
              % (target.name, parent.getRoleName() if parent else "none"))


def main():
    app = wait_for(60, application)
    if app is None:
        print("accessibility: Redozu never appeared on the accessibility bus", file=sys.stderr)
        return 1
    if not wait_for(60, lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start New Scan")):
        print("accessibility: the window's controls never appeared on the accessibility bus", file=sys.stderr)
        return 1
    check_start_focus()
    check_trust_card(app)
    if open_page(app, "Cleanup Review", "cleanup"):
        check_scan_keeps_focus(app)
        check_cleanup_rows(app)
        check_every_button_named(app, "Cleanup Review")
    check_large_files(app)
    check_every_button_named(app, "Large Files")
    if faults:
        print("accessibility: %d faults" % len(faults), file=sys.stderr)
        return 1
    print("accessibility: trust card, focus after a scan, candidate rows and Large Files rows read as they should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
