#!/usr/bin/python3
"""Drives ryda as a screen reader would, through the accessibility bus and nothing else (keys
aside): walks the tree, reads the menus, enters a ride through the Ride Data dialog, reads it
back from the ride list's table, follows the selection, and reads a message box.
Usage: access_client.py PROGRAM-PID TREE-DUMP"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
DUMP = sys.argv[2]
TIMEOUT = 20


def fail(message):
    print("access: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def step(message):
    print("access: " + message, file=sys.stderr)


def pump(seconds=0.0):
    """Runs the client's main context, which delivers events, for a while."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.time() >= end:
            return
        time.sleep(0.02)


def wait_for(what, find, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except GLib.Error:
            found = None
        if found:
            return found
        pump(0.1)
    fail("timed out waiting for " + what)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find(node, role, name=None):
    for n in walk(node):
        if n.getRole() == role and (name is None or n.name == name):
            return n
    return None


def has(node, state):
    return node.getState().contains(state)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def top(role, name):
    def look():
        app = application()
        if app is None:
            return None

        for w in children(app):
            if w is not None and w.getRole() == role and w.name == name:
                return w
        return None
    return wait_for("%s '%s'" % (role, name), look)


def dump(node, out, depth=0):
    line = "  " * depth + "%s '%s'" % (node.getRoleName(), node.name)
    states = [pyatspi.stateToString(s) for s in node.getState().getStates()]
    line += " [" + " ".join(sorted(states)) + "]"
    if node.description:
        line += " description='%s'" % node.description
    for relation in node.getRelationSet():
        line += " %s='%s'" % (pyatspi.relationToString(relation.getRelationType()),
                              relation.getTarget(0).name)
    out.write(line + "\n")
    # A table's cells are listed row by row; its rows are many, so the first rows stand for all.
    for i, child in enumerate(children(node)):
        if node.getRole() == pyatspi.ROLE_TABLE and i >= 3 * node.queryTable().nColumns:
            out.write("  " * (depth + 1) + "... %d cells\n" % node.childCount)
            break
        dump(child, out, depth + 1)


def x_window(name):
    ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(PID),
                          "--name", name], capture_output=True, text=True, timeout=TIMEOUT)
    if not ids.stdout.split():
        fail("no X window named " + name)
    return ids.stdout.split()[0]


def key(window, *keys):
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window(window)], check=True)
    subprocess.run(["xdotool", "key", "--delay", "100"] + list(keys), check=True)


def act(node):
    if not node.queryAction().doAction(0):
        fail("the action of %s '%s' was refused" % (node.getRoleName(), node.name))


def labelled(dialog, label):
    """The control that the label of this text names, through the label's relation."""
    for n in walk(dialog):
        if n.getRole() == pyatspi.ROLE_LABEL and n.name == label:
            for relation in n.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                    return relation.getTarget(0)
    fail("no control labelled '%s'" % label)


def row_texts(table, row):
    t = table.queryTable()
    return [t.getAccessibleAt(row, c).name for c in range(t.nColumns)]


# ---- The main window and its menus ----
frame = top(pyatspi.ROLE_FRAME, "Ryda v 2.00")
step("found the main window")
bar = find(frame, pyatspi.ROLE_MENU_BAR)
if bar is None:
    fail("the main window has no menu bar")
menus = {m.name: [i.name for i in children(m)] for m in children(bar)}
expected = {
    "Files": ["Load", "Save", "", "Print Active Ride List", "", "Exit"],
    "Data": ["Enter Ryda Data...", "Enter Ride Data... (F2)", "Edit Ride Data... (Dbl Click)",
             "Delete Ride Data...", "", "Database Parameters"],
    "Sort": ["Date", "Ryda", "Distance", "Time", "Speed", "Route"],
    "Statistics": ["Display"],
    "Graphs": ["Daily", "Weekly", "Monthly", "Speed"],
    "Help": ["Information"],
}
if menus != expected:
    fail("the menus read %s" % menus)
data = [m for m in children(bar) if m.name == "Data"][0]
parameters = [i for i in children(data) if i.name == "Database Parameters"][0]
# The bicycle items carry the sample's bicycle names; All Rydas is the filter in force.
if parameters.getRole() != pyatspi.ROLE_MENU or \
        [i.name for i in children(parameters)] != ["Trek 520", "Bianchi", "Commuter", "All Rydas"]:
    fail("the Database Parameters submenu reads %s %s" % (parameters.getRoleName(),
                                                          [i.name for i in children(parameters)]))
if not has(children(parameters)[3], pyatspi.STATE_CHECKED) or \
        has(children(parameters)[0], pyatspi.STATE_CHECKED):
    fail("the checked state of the bicycle items is wrong")
sort = [m for m in children(bar) if m.name == "Sort"][0]
if not has(children(sort)[0], pyatspi.STATE_CHECKED):
    fail("Sort > Date is not read as checked")
if children(data)[0].queryAction().getKeyBinding(0).split(";")[0] != "e":
    fail("the access key of Enter Ryda Data is not read")
step("read the menu bar with every menu and item")

table = find(frame, pyatspi.ROLE_TABLE)
if table is None:
    fail("the ride list is not a table")
headings = [table.queryTable().getColumnHeader(c).name for c in range(table.queryTable().nColumns)]
if headings != ["Date", "Bicycle", "Dist.", "Speed", "Time", "Route/Conditions"]:
    fail("the ride list's headings read %s" % headings)
rides_before = table.queryTable().nRows

# ---- A message box: Edit without a selected ride ----
edit = [i for i in children(data) if i.name.startswith("Edit Ride Data")][0]
act(edit)
alert = top(pyatspi.ROLE_ALERT, "Edit Error")
text = find(alert, pyatspi.ROLE_LABEL)
if text is None or text.name != "There is no selected item to edit":
    fail("the message box's text reads %r" % (text.name if text else None))
if not has(alert, pyatspi.STATE_MODAL):
    fail("the message box is not modal")
key("^Edit Error$", "Return")
wait_for("the message box to close",
         lambda: all(w.getRole() != pyatspi.ROLE_ALERT for w in children(application())))
step("read the message box's text")

# ---- A ride entered through the Ride Data dialog ----
enter = [i for i in children(data) if i.name.startswith("Enter Ride Data")][0]
act(enter)
dialog = top(pyatspi.ROLE_DIALOG, "Ride Data")
with open(DUMP, "w") as out:
    out.write("== the Ride Data dialog ==\n")
    dump(dialog, out)
fields = {label: labelled(dialog, label) for label in
          ["Date (mm/dd/yy)", "Distance (mmm.t)", "Time (hh:mm)", "Route/Conditions"]}
for label, field in fields.items():
    if field.getRole() != pyatspi.ROLE_ENTRY or field.name != label:
        fail("the field of '%s' is %s '%s'" % (label, field.getRoleName(), field.name))
bicycle = labelled(dialog, "Bicycle")
if bicycle.getRole() != pyatspi.ROLE_COMBO_BOX:
    fail("the bicycle field is %s" % bicycle.getRoleName())
values = {"Date (mm/dd/yy)": "06/01/24", "Distance (mmm.t)": "12.4", "Time (hh:mm)": "0:45",
          "Route/Conditions": "River loop, dry"}
for label, value in values.items():
    fields[label].queryEditableText().setTextContents(value)
for label, value in values.items():
    typed = fields[label].queryText().getText(0, -1)
    if typed != value:
        fail("'%s' holds %r after typing %r" % (label, typed, value))
caret = fields["Route/Conditions"].queryText().caretOffset
if caret != len(values["Route/Conditions"]):
    fail("the caret is at %d after typing" % caret)
ok = find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Enter")
if ok is None:
    fail("no Enter button in the Ride Data dialog")
act(ok)
wait_for("the Ride Data dialog to close",
         lambda: all(w.name != "Ride Data" for w in children(application())))
step("entered a ride through the dialog")

# ---- The new ride read back from the table ----
def new_row():
    t = table.queryTable()
    if t.nRows != rides_before + 1:
        return None
    selected = t.getSelectedRows()
    return selected[0] + 1 if len(selected) == 1 else None  # +1: row 0 is a valid row
row = wait_for("the new ride in the table", new_row) - 1
cells = [c.strip() for c in row_texts(table, row)]
if cells[0] != "06/01/24" or cells[2] != "12.4" or cells[4] != "00:45" or \
        cells[5] != "River loop, dry":
    fail("the new ride reads %s" % cells)
step("read the new ride back: %s" % cells)

# ---- Focus and selection follow Down ----
events = []
def heard(event):
    events.append((event.type, event.source.getRoleName(), event.source.name))
pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused",
                                       "object:selection-changed",
                                       "object:active-descendant-changed")
key("^Ryda v 2\\.00$", "Home", "Down")
def moved():
    t = table.queryTable()
    return t.getSelectedRows() == [1] and \
        any(e[0] == "object:selection-changed" and e[1] == "table" for e in events) and \
        any(e[0] == "object:state-changed:focused" and e[1] == "table cell" for e in events)
wait_for("selection and focus events for Down", moved)
pump(0.5)
second = row_texts(table, 1)
focused_cells = [e[2] for e in events if e[0] == "object:state-changed:focused"]
if second[0] not in focused_cells:
    fail("no focus event names the second ride's date %s: %s" % (second[0], events))
step("heard the selection move: %s" % second)

with open(DUMP, "a") as out:
    out.write("== the main window ==\n")
    dump(frame, out)

# ---- Files > Exit ends the program ----
files = [m for m in children(bar) if m.name == "Files"][0]
act([i for i in children(files) if i.name == "Exit"][0])
step("chose Exit")
