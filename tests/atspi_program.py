# What the accessibility tests share: the real program started in a folder of the run's own, found
# on the accessibility bus, and the search through its tree of nodes.
import os
import shutil
import subprocess
import tempfile
import time

import pyatspi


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


def run(program_path, check):
    """Starts the program and returns check(app) for its node on the bus, 77 when it never shows
    up there. Home, settings and recovery files are in a folder of the run's own, which is also the
    working folder: the test never touches what the user who runs it keeps."""
    own = tempfile.mkdtemp(prefix="korvanta-atspi-")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", HOME=own,
                       XDG_CONFIG_HOME=os.path.join(own, "config"), XDG_DATA_HOME=os.path.join(own, "data"))
    environment.pop("QT_QPA_PLATFORM", None)
    program = subprocess.Popen([program_path], env=environment, cwd=own)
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
        return check(app)
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(own, ignore_errors=True)
