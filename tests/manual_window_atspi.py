#!/usr/bin/python3
# The manual's window as assistive technology sees it: started by its menu entry through the
# accessibility bus, it must be a dialog (not a bare label) named after the manual, holding the list
# of headings ("Inhalt") and the text. Run under a session bus and an X server:
#   dbus-run-session -- xvfb-run -a tests/manual_window_atspi.py PROGRAM
# Exit 0: as it should be; 1: a fault (printed); 77: the accessibility bus cannot be reached.
import sys

try:
    import pyatspi
except ImportError:
    print("pyatspi is missing")
    sys.exit(77)

from atspi_program import find, run, wait_for

TITLE = "Korvanta – Anleitung"


def check(app):
    entry = wait_for(lambda: find(app, lambda n: n.getRoleName() == "menu item" and n.name.replace("&", "") == "Anleitung"))
    if entry is None:
        print("no menu entry 'Anleitung'")
        return 1
    entry.queryAction().doAction(0)

    window = wait_for(lambda: find(app, lambda n: n.name == TITLE and n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_LABEL)))
    if window is None:
        print("no node named", TITLE)
        return 1
    if window.getRole() != pyatspi.ROLE_DIALOG:
        print("the manual is a", window.getRoleName(), "not a dialog")
        return 1
    contents = find(window, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == "Inhalt")
    if contents is None or contents.childCount < 5:
        print("no list 'Inhalt' of the headings in the dialog")
        return 1
    names = [contents.getChildAtIndex(i).name for i in range(contents.childCount)]
    if "Das Menü" not in [name.strip() for name in names]:
        print("the headings lack 'Das Menü':", names)
        return 1
    print("dialog", repr(window.name), "with", contents.childCount, "headings")
    return 0


sys.exit(run(sys.argv[1], check))
