#!/usr/bin/python3
# The manual's window as assistive technology sees it: started by its menu entry through the
# accessibility bus, it must be a dialog (not a bare label) named after the manual, holding the list
# of headings ("Inhalt") and the text. Run under a session bus and an X server:
#   dbus-run-session -- xvfb-run -a tests/manual_window_atspi.py PROGRAM
# Exit 0: as it should be; 1: a fault (printed); 77: the accessibility bus cannot be reached.
import os
import shutil
import subprocess
import tempfile
import sys
import time

try:
    import pyatspi
except ImportError:
    print("pyatspi is missing")
    sys.exit(77)

TITLE = "Korvanta – Anleitung"


def find(node, wanted, depth=0):
    """The first node below this one (depth first) for which wanted(node) holds."""
    if depth > 40 or node is None:
        return None
    try:
        if wanted(node):
            return node
        for index in range(node.childCount):
            found = find(node.getChildAtIndex(index), wanted, depth + 1)
            if found is not None:
                return found
    except Exception:  # a node that went away meanwhile
        return None
    return None


def wait_for(what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = what()
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def main():
    # Settings and recovery files in a folder of the run's own: the test never touches what the
    # user who runs it keeps.
    own = tempfile.mkdtemp(prefix="korvanta-atspi-")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_CONFIG_HOME=os.path.join(own, "config"), XDG_DATA_HOME=os.path.join(own, "data"))
    environment.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def application():
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name.lower().startswith("korvanta"):
                    return app
            return None

        app = wait_for(application)
        if app is None:
            print("the program never showed up on the accessibility bus")
            return 77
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
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(own, ignore_errors=True)


sys.exit(main())
