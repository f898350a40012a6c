#!/usr/bin/python3
"""The real program on Wayland, driven through its accessibility interface
as a screen reader or a voice control program drives it: a compositor
without a seat takes no keyboard or pointer, and no xdotool reaches it.

Fills the address (the simulator's passwords are empty: password fields
keep their text from the bus), presses Get Provider List, waits
for the simulator to end that session, checks Change Default route and
presses Connect, which connects the first provider of the list, waits for
that session too, then takes a screenshot on the compositor.
Run it on an AT-SPI bus, with Kolvane started on Wayland and English.
Arguments: address, the simulator's log, where to put the screenshot."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

address, simulator_log, screenshot = sys.argv[1:4]


def wait_for(what, test, seconds=10):
    for _ in range(int(seconds * 10)):
        found = test()
        if found:
            return found
        time.sleep(0.1)
    raise RuntimeError(f"{what}: not within {seconds} s")


def kolvane_frame():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Kolvane":
            for window in app:
                if window.getRole() == pyatspi.ROLE_FRAME and window.name == "Kolvane":
                    return window
    return None


def control(frame, role, name):
    found = pyatspi.findDescendant(frame, lambda node: node.getRole() == role and
                                   node.name == name)
    if found is None:
        raise RuntimeError(f"no {name!r} of role {role} in the main window")
    return found


def fill(frame, role, name, text):
    print(f"fill {name}")
    field = control(frame, role, name)
    field.queryEditableText().setTextContents(text)


def press(frame, role, name):
    print(f"press {name}")
    action = control(frame, role, name).queryAction()
    action.doAction(0)


def sessions_ended():
    with open(simulator_log, encoding="utf-8") as log:
        return sum(line.startswith("session ended") for line in log)


def take_screenshot():
    # The screenshooter names its file after the time, in its working folder.
    folder = tempfile.mkdtemp()
    try:
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=10)
        shutil.move(glob.glob(os.path.join(folder, "*.png"))[0], screenshot)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    frame = wait_for("Kolvane's window on the accessibility bus", kolvane_frame)
    fill(frame, pyatspi.ROLE_TEXT, "Address", address)
    press(frame, pyatspi.ROLE_PUSH_BUTTON, "Get Provider List")
    wait_for("the first session's end", lambda: sessions_ended() >= 1)
    press(frame, pyatspi.ROLE_CHECK_BOX, "Change Default route")
    press(frame, pyatspi.ROLE_PUSH_BUTTON, "Connect")
    wait_for("the second session's end", lambda: sessions_ended() >= 2)
    # The status bar's last request tells what the connect came to.
    wait_for("the last request shown", lambda: pyatspi.findDescendant(
        frame, lambda node: node.getRole() == pyatspi.ROLE_LABEL and
        node.name.startswith("Last request:")))
    time.sleep(0.3)
    take_screenshot()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as error:  # the reason, not a trace, is what the log needs
        print(f"FAIL: {error!r}", file=sys.stderr)
        sys.exit(1)
