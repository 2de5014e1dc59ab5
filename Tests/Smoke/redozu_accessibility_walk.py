#!/usr/bin/python3
"""Reads and drives the running Redozu window through AT-SPI and the keys a person presses, as a
screen reader user meets it, and checks:

0. At start the keyboard focus is on the sidebar's selected row.
1. The sidebar's trust card is one element, read once: one label with its joined text and no
   children of its own saying the same again.
2. A scan started with the mouse from the toolbar ends with the keyboard focus on the list's
   first row, never on a sidebar row, and the detail column at its top, the move button in view.
3. Every cleanup candidate is a list item whose name says its folder and whose buttons ("Why is
   this listed?", reveal, snooze) are named push buttons inside it; the list's table counts its
   rows; pressing "Why is this listed?" through AT-SPI opens the row's explanation, and the same
   button can be pressed again.
4. Every Large Files row is a list item whose name says its folder, with its reveal button inside
   it; Tab from the list reaches that button, inside the row's item.
5. Each of the twelve pages opens with Return on its sidebar row. Tab walks the whole window once
   round; no stop is an unnamed container, and every named button of the page is either a Tab
   stop or, inside a list row, an entry of that row's menu (the Menu key and Shift+F10 on the row
   open it). Disclosures are expandable buttons that Return opens; drop-downs are named by their
   label.
   The Tab order is the reading order of what is drawn: no stop comes after one it is drawn to
   the left of (in the same band) or above (in the same column); stops in different scrolling
   columns are compared by their columns. No two buttons outside the list rows carry the same
   name and description (a screen reader could not tell them apart). Exclusive choices are radio
   buttons with one checked, in a group named by its heading, one Tab stop per group, and the
   arrow keys move and choose; every disclosure says whether it is expanded. Prints each page's
   choice groups, disclosures and the Tab order it checked.
6. The move confirmation: Return presses its default (Cancel) and the focus goes back to the move
   button; no unnamed stop in the dialog. After a clean the focus is on the next row or the
   clean's result, never on nothing; in the Restore Center the restore button comes after the rows
   in Tab order, the page's Tab order with the Restore Center open is its reading order, and after
   a restore, made in the smallest window at the largest text, the focus is on its result or the
   next row, the result whole in view.
7. Every push button has a name.
8. After an action (an insight scan started with Return, Scan Again on the Storage Map, a
   disclosure opened with Return, a restore) the focus is on a named object, whole in view.

Every wait polls (or pumps AT-SPI events) until its state is reached. Prints what it walked; exits
1 with the list of faults. Run by redozu_accessibility_test.sh.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = os.environ["REDOZU_PROGRAM"]
SHOTS = os.environ.get("REDOZU_A11Y_SHOTS", "")
PAGES = [("Live Dashboard", "dashboard"), ("Cleanup Review", "cleanup"), ("Review & Evidence", "reviewEvidence"),
         ("Storage Map", "heatmap"), ("Large Files", "largeFiles"), ("Downloads", "downloads"),
         ("Duplicates", "duplicates"), ("Installer Review", "security"), ("System Pulse", "system"),
         ("CPU Analysis", "cpuAnalysis"), ("Memory Analysis", "memoryAnalysis"), ("Settings", "settings")]
# The exclusive choices each page shows, by the heading that names their group.
CHOICE_GROUPS = {"settings": ["App appearance mode", "Text size"],
                 "reviewEvidence": ["Review cadence", "Cleanup Profiles"]}
# The window's least size (DashboardWindow::minimumWidth x minimumHeight).
SMALLEST_WINDOW = (1180, 780)
# Roles of the containers that group controls.
GROUPS = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_GROUPING, pyatspi.ROLE_SECTION}
# Roles a Tab stop may have without being a control: a container that takes the focus is a fault
# unless it says what it is.
CONTAINERS = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_FRAME,
              pyatspi.ROLE_WINDOW, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_VIEWPORT}
faults = []


def fault(message):
    faults.append(message)
    print("accessibility: FAULT " + message, file=sys.stderr)


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(seconds, probe):
    """The probe's first true answer within `seconds`, else None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            answer = probe()
        except Exception:  # an object that went away while it was read: ask again
            answer = None
        if answer:
            return answer
        time.sleep(0.05)
    return None


class FocusTracker:
    """The object that last took the keyboard focus, from the focus events the window sends."""

    def __init__(self):
        self.node = None
        self.count = 0
        pyatspi.Registry.registerEventListener(self._changed, "object:state-changed:focused")

    def _changed(self, event):
        if event.detail1 == 1:
            self.node = event.source
            self.count += 1

    def after(self, act, seconds=10):
        """Runs `act` and returns the object that takes the focus then, or None."""
        pump()
        before = self.count
        act()
        if wait_for(seconds, lambda: self.count > before) is None:
            return None
        # A move may pass through more than one object (a list, then its row): the last one, once
        # the events have stopped for a moment.
        seen, quiet = self.count, time.monotonic()
        while time.monotonic() - quiet < 0.08:
            pump()
            if self.count != seen:
                seen, quiet = self.count, time.monotonic()
            time.sleep(0.01)
        return self.node


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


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
        try:
            kids = list(children(node))
        except Exception:  # an object that went away while it was read
            kids = []
        for child in kids:
            yield from walk(child, depth + 1)


def application():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "Redozu":
            return app
    return None


def states(node):
    return node.getState()


def find_all(root, role=None, name_part=None, showing_only=True):
    found = []
    for node in walk(root):
        try:
            if role is not None and node.getRole() != role:
                continue
            if name_part is not None and name_part not in (node.name or ""):
                continue
            if showing_only and not states(node).contains(pyatspi.STATE_SHOWING):
                continue
        except Exception:  # an object that went away while it was read
            continue
        found.append(node)
    return found


def describe(node):
    if node is None:
        return "nothing"
    try:
        return "%s %r" % (node.getRoleName(), node.name or "")
    except Exception:  # an object that went away since it was met
        return "an object that is gone"


def readings(nodes):
    """Each object's (role, name), or (None, None) for one that went away since it was met (a
    panel that rebuilt its cards)."""
    found = []
    for node in nodes:
        try:
            found.append((node.getRole(), node.name or ""))
        except Exception:
            found.append((None, None))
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


def top(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y


def focus_on(tracker, node):
    """Gives `node` the keyboard focus the way a screen reader does; the object that took it."""
    return tracker.after(lambda: node.queryComponent().grabFocus())


def press_enabled_with_return(app, tracker, name, seconds, missing):
    """Waits for an enabled button named `name`, focuses it and presses Return; says `missing` as a
    fault and answers False when none comes."""
    found = wait_for(seconds, lambda: [button for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, name)
                                       if states(button).contains(pyatspi.STATE_ENABLED)])
    if not found:
        fault(missing)
        return False
    focus_on(tracker, found[0])
    key("Return")
    return True


def list_items(app, name_part):
    return [item for item in find_all(app, pyatspi.ROLE_LIST_ITEM, name_part)
            if item.parent is not None and item.parent.getRole() == pyatspi.ROLE_LIST]


def buttons_in(item):
    return [child for child in children(item) if child.getRole() == pyatspi.ROLE_PUSH_BUTTON]


def is_within(node, ancestor):
    for _ in range(80):
        if node is None:
            return False
        if node == ancestor:
            return True
        node = node.parent
    return False


def sidebar_row(app, title):
    """The row named by its title; a row with a count is named with it ("Installer Review, 8 items")."""
    told = re.compile(re.escape(title) + r"(, \d+ items?)?")
    rows = [row for row in find_all(app, pyatspi.ROLE_PUSH_BUTTON, title, showing_only=False) if told.fullmatch(row.name)]
    return rows[0] if rows else None


def check_trust_card(app):
    heading = "Review before cleanup"
    readings = find_all(app, name_part=heading, showing_only=False)
    if len(readings) != 1:
        fault("the trust card is read %d times: %s" % (len(readings), [node.name for node in readings]))
        return
    card = readings[0]
    if card.getRole() != pyatspi.ROLE_LABEL or card.childCount != 0 or "Safety mode" not in card.name:
        fault("the trust card is not one label with its three lines: role %s, %d children, %r"
              % (card.getRoleName(), card.childCount, card.name))


def check_start_focus():
    section = status_field("section")
    focus = status_field("focus")
    if focus != "sidebar:" + section:
        fault("at start the focus is on %s, not on the selected row of %s" % (focus, section))


def check_every_button_named(app, where):
    for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, showing_only=False):
        try:
            if not (button.name or "").strip():
                fault("%s: a button without a name, inside %s" % (where, describe(button.parent)))
        except Exception:  # a button that went away while it was read
            continue


def activate_window():
    window = os.environ.get("REDOZU_WINDOW", "")
    if window:
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False, capture_output=True)


def open_with_return(app, tracker, title, section):
    """Opens a page as a keyboard user does: the sidebar row focused, then Return."""
    row = sidebar_row(app, title)
    if row is None:
        fault("no sidebar row named %r" % title)
        return False
    activate_window()
    if status_field("focus") != "sidebar:" + section:
        focus_on(tracker, row)
    if status_field("focus") != "sidebar:" + section:
        fault("the %r row did not take the focus (it is on %s)" % (title, status_field("focus")))
        return False
    key("Return")
    if not wait_for(30, lambda: status_field("section") == section):
        fault("Return on the %r row did not open %s" % (title, section))
        return False
    wait_for(30, lambda: not find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Cancel Operation"))
    return True


def in_view(node):
    """Whether `node` shows whole inside every scrolling pane that holds it."""
    x, y, width, height = extents(node)
    for pane in scroll_panes(node):
        px, py, pwidth, pheight = extents(pane)
        if x < px or y < py or x + width > px + pwidth or y + height > py + pheight:
            return False
    return True


def check_focus_in_view(tracker, where):
    """After an action the focus is on a named object shown whole in its scrolling panes."""
    node = wait_for(10, lambda: tracker.node if tracker.node is not None and in_view(tracker.node) else None)
    if not focused_is_something(tracker.node, where):
        return
    if node is None:
        fault("%s: the focused %s is out of view" % (where, describe(tracker.node)))


def check_storage_map_scan(app, tracker):
    """Scan Again pressed with Return on the Storage Map lands on the new map, in view."""
    if not open_with_return(app, tracker, "Storage Map", "heatmap"):
        return
    if not press_enabled_with_return(app, tracker, "Scan Again", 30, "the Storage Map offers no enabled 'Scan Again'"):
        return
    wait_for(90, lambda: status_field("insights") not in ("scanning", "cleaning"))
    wait_for(2, lambda: False)
    check_focus_in_view(tracker, "after a Storage Map scan started with Return")


def check_scan_lands_on_rows(app, tracker):
    scan = sorted(find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start New Scan"), key=top)
    if not scan:
        fault("no toolbar button named 'Start New Scan'")
        return
    click(scan[0])
    started = wait_for(30, lambda: not states(scan[0]).contains(pyatspi.STATE_ENABLED)
                       or list_items(app, "Cleanup candidate"))
    if not started:
        fault("clicking 'Start New Scan' started no scan")
    wait_for(90, lambda: states(scan[0]).contains(pyatspi.STATE_ENABLED))
    # The focus lands a turn after the list is shown.
    landed = wait_for(10, lambda: (lambda node: node is not None and node.getRole() == pyatspi.ROLE_LIST_ITEM
                                   and "Cleanup candidate" in (node.name or "") and node)(current_row(tracker.node)))
    snapshot("after-mouse-scan")
    focus = status_field("focus")
    if focus.startswith("sidebar:"):
        fault("after a scan started with the mouse the focus jumped to %s" % focus)
    items = list_items(app, "Cleanup candidate")
    if not landed or not items or landed != items[0]:
        fault("after a scan the focus is on %s, not the list's first row" % describe(current_row(tracker.node)))
    else:
        print("accessibility: after a scan the focus is on the first row, %r" % landed.name)
    move = [button for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Move Selected to Trash")
            if button.name == "Move Selected to Trash"]
    if not move or not in_view(move[0]):
        fault("after a scan 'Move Selected to Trash' is out of view: the detail column is not at its top")


def check_cleanup_rows(app):
    items = wait_for(60, lambda: list_items(app, "Cleanup candidate"))
    if not items:
        fault("the Cleanup page lists no candidate as a list item")
        return
    snapshot("cleanup")
    # The list is also a table: its rows' count, whatever part of it is in view.
    try:
        rows = items[0].parent.queryTable().nRows
    except NotImplementedError:
        rows = None
    if rows != len(items):
        fault("the candidate list says it has %s rows, not %d" % (rows, len(items)))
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

        def disclosure_state():
            now = [button for button in buttons_in(list_items(app, "Cleanup candidate")[0])
                   if button.name == "Why is this listed?"]
            return states(now[0]) if now else None
        state = wait_for(5, lambda: (lambda found: found if found is not None and found.contains(pyatspi.STATE_EXPANDED)
                                     else None)(disclosure_state()))
        if state is None or not state.contains(pyatspi.STATE_EXPANDABLE):
            fault("the open 'Why is this listed?' does not say it is expandable and expanded")
        press(why[0])
        closed = wait_for(5, lambda: (lambda found: found is not None and found.contains(pyatspi.STATE_EXPANDABLE)
                                      and not found.contains(pyatspi.STATE_EXPANDED))(disclosure_state()))
        if not closed:
            fault("the closed 'Why is this listed?' does not say it is expandable and collapsed")
        else:
            print("accessibility: 'Why is this listed?' reads expandable, expanded when open and collapsed when closed")


def run_insight_scan(app, tracker):
    if not open_with_return(app, tracker, "Large Files", "largeFiles"):
        return
    start = wait_for(30, lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start Insight Scan"))
    if start:
        focus_on(tracker, start[0])
        key("Return")
    if not wait_for(90, lambda: list_items(app, "screen-recording-quarterly-review.mov")):
        fault("Return on 'Start Insight Scan' listed no row for the fixture's large file")


def check_large_files(app, tracker):
    items = list_items(app, "screen-recording-quarterly-review.mov")
    if not items:
        return
    snapshot("large-files")
    item = items[0]
    if "~/Videos" not in item.name:
        fault("the Large Files row %r does not say its folder" % item.name)
    if not [button for button in buttons_in(item) if button.name]:
        fault("the Large Files row %r has no named button inside it" % item.name)
    rows = item.parent
    focus_on(tracker, rows)
    target = tracker.after(lambda: key("Tab"))
    if target is None or target.getRole() != pyatspi.ROLE_PUSH_BUTTON or not target.name:
        fault("Tab from the Large Files list focused %s, not the row's button" % describe(target))
        return
    if target.parent is None or target.parent.getRole() != pyatspi.ROLE_LIST_ITEM:
        fault("the focused reveal button %r is not inside a list item (its parent: %s)"
              % (target.name, describe(target.parent)))


def tab_cycle(tracker, where, limit=400):
    """Presses Tab until the focus comes round to where the walk's first step put it; the stops."""
    stops = []
    first = None
    for _ in range(limit):
        node = tracker.after(lambda: key("Tab"))
        if node is None:
            fault("%s: Tab moved the focus nowhere (it stayed on %s)" % (where, describe(tracker.node)))
            break
        if first is None:
            first = node
        elif node == first:
            break
        stops.append(node)
        if node.getRole() in CONTAINERS and not (node.name or "").strip():
            fault("%s: Tab stops on an unnamed %s" % (where, node.getRoleName()))
        elif not (node.name or "").strip() and node.getRole() != pyatspi.ROLE_LIST:
            fault("%s: Tab stops on %s without a name" % (where, node.getRoleName()))
    else:
        fault("%s: the Tab cycle never came round in %d steps" % (where, limit))
    return stops


def row_menus(tracker, row_list, steps):
    """The menus of the list's first rows (the Menu key on the first, Shift+F10 on the next ones):
    each named by its row, with its entries."""
    menus = []
    focus_on(tracker, row_list)
    if status_field("focus") == "none":
        fault("the list %r did not take the focus" % row_list.name)
        return menus
    for step in range(steps):
        opener = "Menu" if step == 0 else "shift+F10"
        # A menu is no child of the application's windows: it is met where the focus goes, on
        # its first entry.
        entry = tracker.after(lambda: key(opener), seconds=5)
        if entry is None or entry.getRole() != pyatspi.ROLE_MENU_ITEM or entry.parent is None:
            fault("%s on the list %r opened no row menu (the focus is on %s)" % (opener, row_list.name, describe(entry)))
            break
        menu = entry.parent
        menus.append((menu.name or "", [item.name for item in children(menu) if item.getRole() == pyatspi.ROLE_MENU_ITEM]))
        tracker.after(lambda: key("Escape"), seconds=5)
        tracker.after(lambda: key("Down"), seconds=2)
    return menus


def menu_of(menus, row_name):
    for name, entries in menus:
        if name and name in row_name:
            return entries
    return None


class Shown:
    """The window's showing objects, read once: (object, role, name, states)."""

    def __init__(self, app):
        self.nodes = []
        for node in walk(app):
            try:
                state = states(node)
                if state.contains(pyatspi.STATE_SHOWING):
                    self.nodes.append((node, node.getRole(), node.name or "", state))
            except Exception:  # an object that went away while it was read
                continue

    def having(self, role, name_part=None):
        return [node for node, node_role, name, _ in self.nodes
                if node_role == role and (name_part is None or name_part in name)]

    def enabled(self, role):
        return [(node, name) for node, node_role, name, state in self.nodes
                if node_role == role and name and state.contains(pyatspi.STATE_ENABLED)]

    def state_of(self, wanted):
        for node, _, _, state in self.nodes:
            if node == wanted:
                return state
        return states(wanted)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def scrolls(node):
    """Whether `node` is a scrolling pane: read as one, or holding a scroll bar of its own (Qt
    reads a scroll area as a plain container whose children are its viewport and the holders of
    its shown bars, each holding its bar)."""
    if node.getRole() == pyatspi.ROLE_SCROLL_PANE:
        return True
    for child in children(node):
        if child.getRole() == pyatspi.ROLE_SCROLL_BAR or \
                any(grandchild.getRole() == pyatspi.ROLE_SCROLL_BAR for grandchild in children(child)):
            return True
    return False


def scroll_panes(node):
    """The scrolling panes that hold `node`, outermost first."""
    panes = []
    parent = node.parent
    for _ in range(80):
        if parent is None:
            break
        try:
            if scrolls(parent):
                panes.append(parent)
        except Exception:  # an object that went away while it was read
            break
        parent = parent.parent
    return list(reversed(panes))


class Places:
    """Each stop's box and the boxes of the scrolling panes that hold it, read once."""

    def __init__(self, stops):
        self.panes = {}
        self.boxes = {}
        for index, stop in enumerate(stops):
            try:
                panes = scroll_panes(stop)
                self.panes[index] = [self.key(pane) for pane in panes]
                self.boxes[("stop", index)] = extents(stop)
                for pane in panes:
                    self.boxes.setdefault(self.key(pane), extents(pane))
            except Exception:  # an object that went away while it was read
                continue

    @staticmethod
    def key(pane):
        return ("pane", pane.path if hasattr(pane, "path") else id(pane))

    def comparable(self, a, b):
        """Boxes of stops `a` and `b` that do not depend on how far any column scrolled: where
        both lie in one scrolling pane, their own; else the outermost pane that holds one and not
        the other."""
        panes_a, panes_b = self.panes[a], self.panes[b]
        common = 0
        while common < min(len(panes_a), len(panes_b)) and panes_a[common] == panes_b[common]:
            common += 1
        box_a = self.boxes[panes_a[common]] if len(panes_a) > common else self.boxes[("stop", a)]
        box_b = self.boxes[panes_b[common]] if len(panes_b) > common else self.boxes[("stop", b)]
        return box_a, box_b


def overlap(start_a, length_a, start_b, length_b):
    return min(start_a + length_a, start_b + length_b) - max(start_a, start_b)


def drawn_before(later, earlier):
    """Why the box `later` (a later Tab stop) is drawn before `earlier`, or None: to its left in
    the same band, or above it in the same column."""
    lx, ly, lw, lh = later
    ex, ey, ew, eh = earlier
    if lx + lw <= ex + 1 and overlap(ly, lh, ey, eh) > 4:
        return "left of"
    if ly + lh <= ey + 1 and overlap(lx, lw, ex, ew) > 4:
        return "above"
    return None


def check_reading_order(where, stops):
    """The Tab stops, from the sidebar's first row on, against their drawn places; the order as
    read, for the report."""
    # A cycle read from its first stop: the sidebar's first row, else the stop nearest the top
    # left corner (a dialog's).
    titles = [title for title, _ in PAGES]
    rows = [(titles.index(name), index) for index, (role, name) in enumerate(readings(stops))
            if role == pyatspi.ROLE_PUSH_BUTTON and name in titles]
    start = min(rows)[1] if rows else None
    if start is None and stops:
        def corner(index):
            try:
                return sum(extents(stops[index])[:2])
            except Exception:  # an object that went away while it was read
                return 1 << 30
        start = min(range(len(stops)), key=corner)
    start = start or 0
    order = stops[start:] + stops[:start]
    places = Places(order)
    found = 0
    for i, earlier in enumerate(order):
        for j in range(i + 1, len(order)):
            later = order[j]
            try:
                box_later, box_earlier = places.comparable(j, i)
            except KeyError:  # an object that went away while it was read
                continue
            why = drawn_before(box_later, box_earlier)
            if why is not None and found < 5:
                found += 1
                fault("%s: Tab reaches %s after %s, though it is drawn %s it (compared as %s and %s)"
                      % (where, describe(later), describe(earlier), why, box_later, box_earlier))
    return order


def check_repeated_labels(where, shown, stops):
    """No two buttons outside list rows (whose row tells them apart) with the same name and
    description, letter case aside: "Open Cleanup Review" and "Open cleanup review" read alike."""
    seen = {}
    def is_button(stop):
        try:
            return stop.getRole() == pyatspi.ROLE_PUSH_BUTTON
        except Exception:  # an object that went away while it was read
            return False
    buttons = [node for node, _ in shown.enabled(pyatspi.ROLE_PUSH_BUTTON)] + [stop for stop in stops if is_button(stop)]
    for button in buttons:
        try:
            if button.parent is not None and button.parent.getRole() == pyatspi.ROLE_LIST_ITEM:
                continue
            label = ((button.name or "").casefold(), (button.description or "").casefold())
        except Exception:  # a button that went away while it was read
            continue
        if not label[0]:
            continue
        others = seen.setdefault(label, [])
        if not any(other == button for other in others):
            others.append(button)
    for (name, description), same in seen.items():
        if len(same) > 1:
            fault("%s: %d buttons are read alike, %r%s" % (where, len(same), name,
                                                           (" (%s)" % description) if description else ""))


def group_of(node):
    """The named container a choice is read in, or None."""
    parent = node.parent
    for _ in range(6):
        if parent is None:
            return None
        if parent.getRole() in GROUPS and (parent.name or "").strip():
            return parent
        parent = parent.parent
    return None


def is_checked(node):
    return states(node).contains(pyatspi.STATE_CHECKED)


def choice_groups(shown):
    """The page's showing radio buttons by the group they are read in: [(group, [radio])]."""
    groups = []
    for radio in shown.having(pyatspi.ROLE_RADIO_BUTTON):
        group = group_of(radio)
        for known, radios in groups:
            if known == group:
                radios.append(radio)
                break
        else:
            groups.append((group, [radio]))
    return groups


def check_choice_groups(app, tracker, title, section, shown, stops):
    groups = choice_groups(shown)
    named = {}
    for group, radios in groups:
        if group is None:
            fault("%s: the choices %s are in no group named by a heading" % (title, [radio.name for radio in radios]))
            continue
        named[group.name] = (group, radios)
        checked = [radio.name for radio in radios if is_checked(radio)]
        stops_in = [stop for stop in stops if any(stop == radio for radio in radios)]
        print("accessibility: %s: choice group %r (%s): %s; Tab stops in it: %d"
              % (title, group.name, group.getRoleName(),
                 ", ".join("radio button %r%s" % (radio.name, " checked" if is_checked(radio) else "") for radio in radios),
                 len(stops_in)))
        if len(checked) != 1:
            fault("%s: the choice group %r has %d checked choices" % (title, group.name, len(checked)))
        if len(stops_in) != 1 or not is_checked(stops_in[0]):
            fault("%s: Tab stops %d times in the choice group %r, not once on its checked choice"
                  % (title, len(stops_in), group.name))
    # Exclusive choices read as check boxes: siblings of which exactly one is ticked.
    boxes = {}
    for box in shown.having(pyatspi.ROLE_CHECK_BOX):
        if box.parent is not None and box.parent.getRole() != pyatspi.ROLE_LIST_ITEM:
            boxes.setdefault(id(box.parent), []).append(box)
    for siblings in boxes.values():
        if len(siblings) > 1 and sum(1 for box in siblings if is_checked(box)) == 1:
            fault("%s: the choices %s read as check boxes" % (title, [box.name for box in siblings]))
    for heading in CHOICE_GROUPS.get(section, []):
        if heading not in named:
            fault("%s: no choice group named %r (groups: %s)" % (title, heading, sorted(named)))
            continue
        # Read again: trying the group before may have rebuilt the page (a new appearance).
        now = dict((group.name, radios) for group, radios in choice_groups(Shown(app)) if group is not None)
        check_arrows(tracker, title, heading, now.get(heading, []))


def check_arrows(tracker, title, heading, radios):
    """Right moves to the next choice and chooses it, Left comes back: as desktop radio groups do.
    A choice may rebuild its page: the focus is read again until it settles."""
    checked = [radio for radio in radios if is_checked(radio)]
    if not checked:
        fault("%s: the choice group %r has no checked choice to start the arrows from" % (title, heading))
        return
    first = checked[0].name
    focus_on(tracker, checked[0])

    def lands(test):
        return wait_for(5, lambda: tracker.node if tracker.node is not None and
                        tracker.node.getRole() == pyatspi.ROLE_RADIO_BUTTON and test(tracker.node.name) and
                        is_checked(tracker.node) else None)
    key("Right")
    moved = lands(lambda name: name != first)
    if moved is None:
        fault("%s: Right in the choice group %r went to %s, not the next choice, chosen"
              % (title, heading, describe(tracker.node)))
        return
    chosen = moved.name
    key("Left")
    if lands(lambda name: name == first) is None:
        fault("%s: Left in the choice group %r went to %s, not back to %r, chosen"
              % (title, heading, describe(tracker.node), first))
        return
    print("accessibility: %s: in %r Right chose %r and Left chose %r again" % (title, heading, chosen, first))


def disclosures(shown):
    return [(node, name) for node, role, name, state in shown.nodes
            if role == pyatspi.ROLE_PUSH_BUTTON and state.contains(pyatspi.STATE_EXPANDABLE)]


def report_disclosures(title, shown):
    found = disclosures(shown)
    if found:
        print("accessibility: %s: disclosures: %s" % (title, ", ".join(
            "%r %s" % (name, "expanded" if shown.state_of(node).contains(pyatspi.STATE_EXPANDED) else "collapsed")
            for node, name in found)))


def check_page(app, tracker, title, section):
    if not open_with_return(app, tracker, title, section):
        return
    snapshot("page-" + section)
    stops = tab_cycle(tracker, title)
    shown = Shown(app)
    content = [node for node, _ in shown.enabled(pyatspi.ROLE_PUSH_BUTTON)]
    reached = set(id(stop) for stop in stops)
    # A panel that rebuilt its cards since the Tab walk (a new reading of the free space) shows
    # new objects with the same names: a button is reached when a stop of its role had its name.
    reached_names = set(readings(stops))
    in_rows = 0
    menu_entries = 0
    lists = [node for node in shown.having(pyatspi.ROLE_LIST) if node.childCount > 0]
    menus = []
    for row_list in lists:
        row_actions = [child.name for item in list(children(row_list))[:3] for child in children(item)]
        if row_actions:
            menus += row_menus(tracker, row_list, 3)
    for button in content:
        parent = button.parent
        if parent is not None and parent.getRole() == pyatspi.ROLE_LIST_ITEM:
            in_rows += 1
            entries = menu_of(menus, parent.name or "")
            if entries is not None:
                menu_entries += 1
                if button.name not in entries:
                    fault("%s: the row %r offers %r neither by Tab nor in its menu %s"
                          % (title, parent.name, button.name, entries))
            continue
        # A cell of a grid that is one Tab stop is reached with the arrow keys.
        if parent is not None and parent.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE) and \
                any(stop == parent for stop in stops):
            continue
        if id(button) not in reached and not any(stop == button for stop in stops) and \
                (pyatspi.ROLE_PUSH_BUTTON, button.name or "") not in reached_names:
            fault("%s: the button %r is no Tab stop" % (title, button.name))
    for button in shown.having(pyatspi.ROLE_PUSH_BUTTON, "Open details"):
        if not shown.state_of(button).contains(pyatspi.STATE_EXPANDABLE):
            fault("%s: the disclosure %r is not an expandable button" % (title, button.name))
    for box in shown.having(pyatspi.ROLE_CHECK_BOX, "Open details"):
        fault("%s: the disclosure %r reads as a check box" % (title, box.name))
    for picker in shown.having(pyatspi.ROLE_COMBO_BOX):
        if picker.name in ("English", "Deutsch", "Français", "한국어") or not picker.name:
            fault("%s: a drop-down is named by its value %r, not its label" % (title, picker.name))
    # Read before the choices are tried: choosing one may rebuild the page's objects.
    order = " > ".join(describe(stop) for stop in check_reading_order(title, stops))
    check_repeated_labels(title, shown, stops)
    report_disclosures(title, shown)
    check_choice_groups(app, tracker, title, section, shown, stops)
    print("accessibility: walked %s: %d Tab stops, %d named buttons, %d in list rows (%d checked against "
          "%d row menus)" % (title, len(stops), len(content), in_rows, menu_entries, len(menus)))
    print("accessibility: %s: Tab order checked against the drawn places: %s" % (title, order))


def focused_is_something(node, where):
    if node is None or node.getRole() in CONTAINERS or not (node.name or "").strip():
        fault("%s: the focus went to %s" % (where, describe(node)))
        return False
    print("accessibility: %s: the focus is on %s" % (where, describe(node)))
    return True


def current_row(node):
    """A focused list stands for its current row, the item a screen reader then reads."""
    if node is None or node.getRole() != pyatspi.ROLE_LIST:
        return node
    for item in children(node):
        if states(item).contains(pyatspi.STATE_FOCUSED):
            return item
    return node


def dialog(app):
    found = [node for node in find_all(app, showing_only=False)
             if node.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and "Trash" in (node.name or "")]
    return found[0] if found else None


def use_smallest_window_at_largest_text(app, tracker):
    """Chooses Extra Large in Settings' text size group and makes the window as small as it goes."""
    if not open_with_return(app, tracker, "Settings", "settings"):
        return False
    choice = wait_for(10, lambda: [radio for radio in find_all(app, pyatspi.ROLE_RADIO_BUTTON, "Extra Large")
                                   if radio.name == "Extra Large"])
    if not choice:
        fault("Settings shows no 'Extra Large' text size")
        return False
    focus_on(tracker, choice[0])
    key("space")
    if not wait_for(10, lambda: [radio for radio in find_all(app, pyatspi.ROLE_RADIO_BUTTON, "Extra Large")
                                 if radio.name == "Extra Large" and is_checked(radio)]):
        fault("Space on the 'Extra Large' text size did not choose it")
        return False
    window = os.environ.get("REDOZU_WINDOW", "")
    subprocess.run(["xdotool", "windowsize", "--sync", window] + [str(side) for side in SMALLEST_WINDOW],
                   check=False, capture_output=True)
    frame = wait_for(10, lambda: (lambda found: found if found and
                                  tuple(extents(found[0])[2:]) == SMALLEST_WINDOW else None)(
        [node for node in children(app) if node.getRole() == pyatspi.ROLE_FRAME]))
    if not frame:
        fault("the window did not take the size %dx%d" % SMALLEST_WINDOW)
        return False
    return True


def check_clean_and_restore(app, tracker):
    if not open_with_return(app, tracker, "Cleanup Review", "cleanup"):
        return
    items = wait_for(30, lambda: list_items(app, "Cleanup candidate"))
    if not items or len(items) < 2:
        fault("Cleanup Review lists %d candidates; the clean needs two" % len(items or []))
        return
    def movable():
        return [button for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Move Selected to Trash")
                if states(button).contains(pyatspi.STATE_ENABLED)]
    # One candidate ticked, with the keyboard: after the clean another row is there to land on.
    clear = [button for button in find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Clear Visible") if button.name == "Clear Visible"]
    if clear:
        press(clear[0])
        wait_for(10, lambda: not movable())
    focus_on(tracker, items[0].parent)
    key("space")
    move = wait_for(10, movable)
    if not move:
        fault("Space on a candidate row did not make 'Move Selected to Trash' available")
        return
    ticked = [item for item in list_items(app, "Cleanup candidate") if states(item).contains(pyatspi.STATE_CHECKED)]
    if len(ticked) != 1:
        fault("Space on the focused candidate row ticked %d rows, not one" % len(ticked))
    focus_on(tracker, move[0])
    key("Return")
    box = wait_for(10, lambda: dialog(app))
    if box is None:
        fault("Return on 'Move Selected to Trash' opened no confirmation")
        return
    snapshot("confirmation")
    # Return presses the default button, Cancel, and the focus goes back to the move button.
    back = tracker.after(lambda: key("Return"))
    if wait_for(10, lambda: dialog(app) is None) is None:
        fault("Return in the confirmation closed nothing")
        return
    if back is None or back.name != "Move Selected to Trash":
        fault("after the confirmation was dismissed the focus is on %s, not the move button" % describe(back))
    if not movable():
        fault("Return in the confirmation moved the selection to the Trash")
        return
    # Again: its Tab stops, then confirmed; the clean runs, and the focus lands on what comes next.
    key("Return")
    box = wait_for(10, lambda: dialog(app))
    stops = tab_cycle(tracker, "the move confirmation", limit=20)
    check_reading_order("the move confirmation", stops)
    print("accessibility: walked the move confirmation: %d Tab stops (%s)"
          % (len(stops), ", ".join(describe(stop) for stop in stops)))
    confirm = wait_for(10, lambda: [button for button in find_all(box, pyatspi.ROLE_PUSH_BUTTON)
                                    if button.name == "Move Selected to Trash"]) if box else None
    if not confirm:
        fault("the confirmation has no 'Move Selected to Trash' button")
        return
    landed = tracker.after(lambda: press(confirm[0]), seconds=60)
    wait_for(60, lambda: not find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Cancel Operation"))
    wait_for(2, lambda: False)
    snapshot("after-clean")
    node = current_row(tracker.node if tracker.node is not None else landed)
    if focused_is_something(node, "after a clean") and "Cleanup candidate" not in (node.name or ""):
        fault("after a clean of one of %d candidates the focus is on %s, not the next row" % (len(items), describe(node)))

    # The Restore Center: the history card opens with Return, its rows come before its button.
    disclosures = sorted(find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Open details"), key=top)
    if not disclosures:
        fault("Cleanup Review shows no 'Open details' disclosure after a clean")
        return
    focus_on(tracker, disclosures[0])
    key("Return")
    toggles = wait_for(10, lambda: [box for box in find_all(app, pyatspi.ROLE_CHECK_BOX, "Restore details recorded")
                                    if states(box).contains(pyatspi.STATE_ENABLED)])
    if not toggles:
        fault("Return on the history card's 'Open details' showed no Restore Center row")
        return
    snapshot("restore-center")
    check_focus_in_view(tracker, "after Return on the history card's 'Open details'")
    where = "Cleanup Review with the Restore Center"
    stops = tab_cycle(tracker, where)
    order = check_reading_order(where, stops)
    check_repeated_labels(where, Shown(app), stops)
    print("accessibility: %s: Tab order checked against the drawn places: %s"
          % (where, " > ".join(describe(stop) for stop in order)))
    focus_on(tracker, toggles[0])
    key("space")
    order = []
    for _ in range(40):
        node = tracker.after(lambda: key("Tab"))
        if node is None:
            break
        order.append(node.name or "")
        if (node.name or "").startswith("Try Restoring"):
            break
    restore = [name for name in order if name.startswith("Try Restoring")]
    if not restore or any(name.startswith("Export") for name in order[:order.index(restore[0])]):
        fault("Tab from the first Restore Center row reached %s before the restore button" % order)
        return
    print("accessibility: Tab from the first Restore Center row: %s" % " > ".join(order))
    # The restore itself in the smallest window at the largest text, where its result has the
    # least room to show whole.
    if not use_smallest_window_at_largest_text(app, tracker) or \
            not open_with_return(app, tracker, "Cleanup Review", "cleanup"):
        return
    if not press_enabled_with_return(app, tracker, "Try Restoring", 10,
                                     "back on Cleanup Review the Restore Center's ticked rows offer no enabled "
                                     "restore button"):
        return
    wait_for(60, lambda: not find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Cancel Operation"))
    wait_for(2, lambda: False)
    snapshot("after-restore")
    headings = [node for node in find_all(app, name_part="Last Restore") if node.name == "Last Restore"]
    if not headings or headings[0].parent is None or not in_view(headings[0].parent):
        fault("after a restore at %dx%d with extra large text its result is not whole in view" % SMALLEST_WINDOW)
    else:
        print("accessibility: after a restore at %dx%d with extra large text the 'Last Restore' card is whole in view"
              % SMALLEST_WINDOW)
    check_focus_in_view(tracker, "after a restore")
    node = tracker.node
    if focused_is_something(node, "after a restore") and node.getRole() == pyatspi.ROLE_PUSH_BUTTON and \
            node.name in dict(PAGES):
        fault("after a restore the focus went to the sidebar's %r row" % node.name)


def main():
    app = wait_for(60, application)
    if app is None:
        print("accessibility: Redozu never appeared on the accessibility bus", file=sys.stderr)
        return 1
    if not wait_for(60, lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "Start New Scan")):
        print("accessibility: the window's controls never appeared on the accessibility bus", file=sys.stderr)
        return 1
    tracker = FocusTracker()
    check_start_focus()
    check_trust_card(app)
    if open_with_return(app, tracker, "Cleanup Review", "cleanup"):
        check_scan_lands_on_rows(app, tracker)
        check_cleanup_rows(app)
        check_every_button_named(app, "Cleanup Review")
    run_insight_scan(app, tracker)
    check_focus_in_view(tracker, "after an insight scan started with Return")
    check_large_files(app, tracker)
    check_storage_map_scan(app, tracker)
    for title, section in PAGES:
        check_page(app, tracker, title, section)
        check_every_button_named(app, title)
    check_clean_and_restore(app, tracker)
    if faults:
        print("accessibility: %d faults" % len(faults), file=sys.stderr)
        return 1
    print("accessibility: the twelve pages, their Tab stops, row menus, disclosures, pickers and the focus after "
          "a dialog, a clean and a restore read as they should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
