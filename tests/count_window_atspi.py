#!/usr/bin/python3
# The window of "Auswerten" as assistive technology sees it: opened by its menu entry through the
# accessibility bus, it must be a dialog named "Korvanta – Auswerten" whose every control carries
# its German name: the counts, the choice of walks with its label, the check box, the table of
# sorted walks with its German column heads, and the four buttons. Run under a session bus and an
# X server:
#   dbus-run-session -- xvfb-run -a tests/count_window_atspi.py PROGRAM
# Exit 0: as it should be; 1: a fault (printed); 77: the accessibility bus cannot be reached.
import sys

try:
    import pyatspi
except ImportError:
    print("pyatspi is missing")
    sys.exit(77)

from atspi_program import find, run, wait_for

TITLE = "Korvanta – Auswerten"
BUTTONS = ["Weg zeigen", "Bilanz zeichnen", "Neu auswerten", "Schließen"]
HEADS = ["Nr.", "Weg", "Kreuzung", "Klasse", "Fläche", "Umfang", "gleich bis auf"]


def check(app):
    entry = wait_for(lambda: find(app, lambda n: n.getRoleName() == "menu item"
                                  and n.name.replace("&", "") == "Wege zählen und sortieren…"))
    if entry is None:
        print("no menu entry 'Wege zählen und sortieren…'")
        return 1
    entry.queryAction().doAction(0)

    window = wait_for(lambda: find(app, lambda n: n.name == TITLE and n.getRole() in (
        pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW)))
    if window is None:
        print("no window named", TITLE)
        return 1
    if window.getRole() != pyatspi.ROLE_DIALOG:
        print("the window is a", window.getRoleName(), "not a dialog")
        return 1
    faults = []
    for name in BUTTONS:
        if find(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name) is None:
            faults.append("no button " + repr(name))
    if find(window, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == "nur kreuzungsfreie") is None:
        faults.append("no check box 'nur kreuzungsfreie'")
    summary = wait_for(lambda: find(window, lambda n: n.name == "Zählung und Sortierung"
                                    and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PARAGRAPH)))
    if summary is None:
        faults.append("no text 'Zählung und Sortierung'")
    else:
        text = summary.queryText().getText(0, -1)
        if "Wege zum Ziel im ganzen Zyklus: " not in text:
            faults.append("the counts are not read: " + repr(text))
    choice = find(window, lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX)
    if choice is None:
        faults.append("no choice of the walks")
    else:
        labels = [target.name for relation in choice.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        if "Wege:" not in labels:
            faults.append("the choice is not labelled 'Wege:': " + repr(labels))
    table = find(window, lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.name == "Die sortierten Wege")
    if table is None:
        faults.append("no table 'Die sortierten Wege'")
    else:
        grid = table.queryTable()
        heads = [grid.getColumnDescription(i) or (grid.getColumnHeader(i).name if grid.getColumnHeader(i) else "")
                 for i in range(grid.nColumns)]
        if heads != HEADS:
            faults.append("the table's column heads are " + repr(heads))
    if faults:
        print("\n".join(faults))
        return 1
    print("dialog", repr(window.name), "with its controls named in German")
    return 0


sys.exit(run(sys.argv[1], check))
