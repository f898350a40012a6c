#!/usr/bin/python3
"""Listens on the AT-SPI bus as a screen reader would, to every event of every
program, while the real window has its two passwords typed in and cleared
again with xdotool. Fails if any event, or the text of a password field that
sent one, carries a character of either password, or if the fields were
never heard at all. Run it on the AT-SPI bus, under X.
Argument: kolvane."""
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


def drive(kolvane):
    program = subprocess.Popen([kolvane])
    try:
        window = kolvane_window()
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
        program.terminate()
        program.wait()
        GLib.idle_add(pyatspi.Registry.stop)


def main():
    pyatspi.Registry.registerEventListener(hear, "object", "focus", "window")
    threading.Thread(target=drive, args=(sys.argv[1],), daemon=True).start()
    pyatspi.Registry.start()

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
    for line in trouble:
        print("FAIL:", line)
    print(f"{len(heard)} events heard, {password_insertions} insertions in password fields")
    return 1 if trouble else 0


if __name__ == "__main__":
    sys.exit(main())
