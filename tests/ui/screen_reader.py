#!/usr/bin/python3
"""The real program as a screen reader meets it on the AT-SPI bus.

Listens to every event of every program while the two passwords are typed
in and cleared again with xdotool, and fails if any event, or the text of a
password field that sent one, carries a character of either password, or if
the fields were never heard at all. Then walks the main window, the Router
console and About, and checks the roles and names a screen reader reads.
Run it on the AT-SPI bus, under X, in English. Argument: kolvane."""
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

USER_PASSWORD = "Hunter2"
ADMIN_PASSWORD = "Qz9vXk"
SECRET = set(USER_PASSWORD + ADMIN_PASSWORD)

heard = []  # (event type, source role, every text the event carried)
trouble = []


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def hear(event):
    try:
        role = event.source.getRole()
        # Text events carry text; others an object or a number.
        texts = [event.any_data] if isinstance(event.any_data, str) else []
        if role == pyatspi.ROLE_PASSWORD_TEXT:
            texts.append(text_of(event.source))
    except Exception:  # the source went away meanwhile
        return
    heard.append((event.type, role, texts))


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout


def kolvane_window():
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kolvane$"],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    raise RuntimeError("Kolvane's window did not appear")


def type_and_clear(window, point, password):
    xdotool("mousemove", "--window", window, *point, "click", "1")
    time.sleep(0.2)
    xdotool("type", "--delay", "20", password)
    xdotool("key", "BackSpace")
    xdotool("key", "ctrl+a", "BackSpace")
    xdotool("type", "--delay", "20", password)


def drive(window):
    try:
        time.sleep(0.5)
        # Points in the window's client area: the User and Administrator fields.
        type_and_clear(window, ("100", "74"), USER_PASSWORD)
        type_and_clear(window, ("200", "74"), ADMIN_PASSWORD)
        for point in (("100", "74"), ("200", "74")):
            xdotool("mousemove", "--window", window, *point, "click", "1")
            xdotool("key", "ctrl+a", "BackSpace")
        time.sleep(1)
    except Exception as error:
        trouble.append(str(error))
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


def check_password_events():
    password_insertions = 0
    for kind, role, texts in heard:
        # Only the passwords are typed: no other text changes meanwhile.
        if role != pyatspi.ROLE_PASSWORD_TEXT and not kind.startswith("object:text-changed"):
            continue
        for text in texts:
            if SECRET & set(text):
                trouble.append(f"{kind} (role {role}) carried {text!r}")
        if role == pyatspi.ROLE_PASSWORD_TEXT and kind.startswith("object:text-changed:insert"):
            password_insertions += 1
    # Typed twice over, less nothing: every character was announced.
    if password_insertions < 2 * (len(USER_PASSWORD) + len(ADMIN_PASSWORD)):
        trouble.append(f"only {password_insertions} insertions heard from the password fields")
    print(f"{len(heard)} events heard, {password_insertions} insertions in password fields")


# What each window must hold: (role, name) of controls a screen reader reads.
MAIN_WINDOW = {
    (pyatspi.ROLE_TEXT, "Address"), (pyatspi.ROLE_PASSWORD_TEXT, "User"),
    (pyatspi.ROLE_PASSWORD_TEXT, "Administrator"), (pyatspi.ROLE_TEXT, "Default Route"),
    (pyatspi.ROLE_COMBO_BOX, "Select Provider"), (pyatspi.ROLE_CHECK_BOX, "Same as user"),
    (pyatspi.ROLE_CHECK_BOX, "Change Default route"),
    (pyatspi.ROLE_CHECK_BOX, "Auto DisConnect OFF"),
    (pyatspi.ROLE_PUSH_BUTTON, "Get Provider List"), (pyatspi.ROLE_PUSH_BUTTON, "Connect"),
    (pyatspi.ROLE_PUSH_BUTTON, "Disconnect"), (pyatspi.ROLE_LINK, "About"),
    # The status bar's label that tells the last request, before there is one.
    (pyatspi.ROLE_LABEL, "Last request"),
}
CONSOLE = {(pyatspi.ROLE_DOCUMENT_FRAME, "Router console"),
           (pyatspi.ROLE_PUSH_BUTTON, "Copy"), (pyatspi.ROLE_PUSH_BUTTON, "Save As…")}
ABOUT = {(pyatspi.ROLE_PUSH_BUTTON, "OK")}


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def kolvane_windows():
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Kolvane":
                windows = {(window.getRole(), window.name): window for window in app}
                yield windows
        time.sleep(0.1)


def await_window(role, name):
    windows = {}
    for windows in kolvane_windows():
        if (role, name) in windows:
            return windows[(role, name)]
    trouble.append(f"no window {name!r} of role {role} among {sorted(windows)}")
    return None


def check_window(window, expected):
    if window is None:
        return
    found = {(node.getRole(), node.name) for node in descendants(window)}
    for role, name in sorted(expected - found):
        trouble.append(f"{window.name!r} has no {name!r} of role {role}")


def check_windows(window_id):
    check_window(await_window(pyatspi.ROLE_FRAME, "Kolvane"), MAIN_WINDOW)
    # There is no window manager to hand the keyboard back to the main window.
    xdotool("windowfocus", "--sync", window_id)
    xdotool("key", "F12")
    console = await_window(pyatspi.ROLE_DIALOG, "Router console")
    check_window(console, CONSOLE)
    if console is not None:
        document = next(node for node in descendants(console)
                        if node.getRole() == pyatspi.ROLE_DOCUMENT_FRAME)
        states = document.getState()
        if states.contains(pyatspi.STATE_EDITABLE) or not states.contains(pyatspi.STATE_READ_ONLY):
            trouble.append("the Router console's text is not read-only")
    xdotool("key", "Escape")
    xdotool("windowfocus", "--sync", window_id)
    xdotool("key", "F1")
    about = await_window(pyatspi.ROLE_DIALOG, "About")
    check_window(about, ABOUT)


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        window_id = kolvane_window()
        pyatspi.Registry.registerEventListener(hear, "object", "focus", "window")
        threading.Thread(target=drive, args=(window_id,), daemon=True).start()
        pyatspi.Registry.start()
        check_password_events()
        check_windows(window_id)
    except Exception as error:
        trouble.append(str(error))
    finally:
        program.terminate()
        program.wait()
    for line in trouble:
        print("FAIL:", line)
    return 1 if trouble else 0


if __name__ == "__main__":
    sys.exit(main())
