#!/usr/bin/env python3
"""Kill soak of the recovery file: runs the real program with the soak shim, kills it with SIGKILL
at a random moment (quiet, within 0.3 s of a change, during a search with digits typed into the
table), starts it again, takes the offered session and compares it with what the window showed.
A trial is lost when the restored session (or the start-up window, when nothing is offered)
equals none of the window's states from 2 s before the kill to the kill. Prints one line per trial and the figure at the end; exits 1 when one was lost.

Run it as an unprivileged user with a display of its own (it makes a throwaway HOME per trial):
  runuser -u nobody -- xvfb-run -a python3 scripts/kill_soak.py --build build --trials 36
"""
import argparse
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SEP = "\x1f"


def environment(build, home, mode, seed):
    env = dict(os.environ)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "einstellungen"),
        "XDG_DATA_HOME": os.path.join(home, "daten"),
        "XDG_RUNTIME_DIR": home,
        "LD_PRELOAD": os.path.join(build, "tests", "libkorvanta_soak_shim.so"),
        "KORVANTA_SOAK_MODE": mode,
        "KORVANTA_SOAK_SEED": str(seed),
    })
    if "DISPLAY" not in env:
        env["QT_QPA_PLATFORM"] = "offscreen"
    return env


def start(build, home, mode, seed):
    return subprocess.Popen([os.path.join(build, "korvanta")], cwd=home, env=environment(build, home, mode, seed),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)


def lines(child, until):
    """The child's lines as (arrival in ms, line) until `until()` is true or it ends."""
    while True:
        ready, _, _ = select.select([child.stdout], [], [], 0.02)
        if ready:
            line = child.stdout.readline()
            if not line:
                return
            yield time.time() * 1000, line.rstrip("\n")
        elif child.poll() is not None:
            return
        if until():
            return


def parse(fields):
    return dict(part.split("=", 1) for part in fields.split(SEP) if "=" in part)


def trial(build, number, mode, rng):
    home = tempfile.mkdtemp(prefix="korvanta-soak-")
    try:
        child = start(build, home, mode, rng.randrange(1 << 30))
        snaps = []
        kill_at = None
        first = None
        changes = 0
        wanted_changes = rng.randint(2, 8)
        for arrived, line in lines(child, lambda: kill_at is not None and time.time() * 1000 >= kill_at):
            if line.startswith("snap "):
                _, stamp, *rest = line.split(" ", 2)
                snaps.append((int(stamp), parse(rest[0] if rest else "")))
                if first is None:
                    first = arrived
                    if mode == "quiet":
                        kill_at = arrived + rng.uniform(2500, 6000)
            elif line.startswith("changed "):
                changes += 1
                if mode == "change" and changes == wanted_changes:
                    kill_at = arrived + rng.uniform(0, 300)
                if mode == "search" and changes == 1:
                    kill_at = arrived + rng.uniform(1500, 8000)
        killed = time.time() * 1000
        child.send_signal(signal.SIGKILL)
        child.wait()
        restore = start(build, home, "restore", 0)
        out, _ = restore.communicate(timeout=60)
        offered = "offer 1" in out.splitlines()
        restored = [parse(l[len("restored "):]) for l in out.splitlines() if l.startswith("restored ")]
        # The codes move with the search itself: during a search only what the user typed counts.
        ignore = ("txtSchritt(",) if mode == "search" else ()
        def same(a, b):
            keys = set(a) | set(b)
            return all(a.get(k) == b.get(k) for k in keys if not k.startswith(ignore))
        # Kept is any state from the one the window showed 2 s before the kill (its start-up state
        # when it had run for less) to the last.
        before = [s for stamp, s in snaps if stamp <= killed - 2000]
        recent = before[-1:] + [s for stamp, s in snaps if stamp > killed - 2000]
        if not before and snaps:
            recent.insert(0, snaps[0][1])
        # Nothing offered is right when the state to keep is the start-up window's.
        ok = bool(restored) and any(same(restored[0], s) for s in recent)
        print(f"trial {number:3d} {mode:6s} {'kept' if ok else 'LOST'} "
              f"({len(snaps)} snapshots, {changes} changes, offered {int(offered)})", flush=True)
        if not ok and restored and recent:
            # What differs from the nearest state kept, for the one who looks into it.
            last = recent[-1]
            differ = sorted(k for k in set(restored[0]) | set(last) if restored[0].get(k) != last.get(k))
            print("    differs from the last state in: " + ", ".join(
                f"{k} {restored[0].get(k)!r} / {last.get(k)!r}" for k in differ[:6]), flush=True)
            first = recent[0]
            differ = sorted(k for k in set(restored[0]) | set(first) if restored[0].get(k) != first.get(k))
            print("    differs from the oldest state kept in: " + ", ".join(
                f"{k} {restored[0].get(k)!r} / {first.get(k)!r}" for k in differ[:6]), flush=True)
        return ok
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--trials", type=int, default=36)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if os.geteuid() == 0:
        sys.exit("kill_soak.py: run it as an unprivileged user (runuser -u nobody -- ...)")
    build = os.path.abspath(args.build)
    rng = random.Random(args.seed)
    modes = ["quiet", "change", "search"]
    lost = 0
    for number in range(args.trials):
        if not trial(build, number + 1, modes[number % 3], rng):
            lost += 1
    print(f"{lost} of {args.trials} trials lost more than 2 s")
    sys.exit(1 if lost else 0)


if __name__ == "__main__":
    main()
