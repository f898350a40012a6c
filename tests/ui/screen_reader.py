#!/usr/bin/python3
"""The real program as a screen reader meets it on the AT-SPI bus.

Listens to every event of every program while the two passwords are typed
in and cleared again with xdotool, and fails if any event, or the text of a
password field that sent one, carries a character of either password, or if
the fields were never heard at all. Then reads each password field through
the bus every way a screen reader can (its text, each character, word, line
and sentence, what its copy puts on the clipboard), and fails on any of its
characters. Then reads the provider list from the router simulator, opens
the Router console and reads it as Orca does: line after line from its
start, the word at each offset, the line at the caret as the arrows move
it. Presses About through its action, and walks the three windows for the
roles and names a screen reader reads.
Run it on the AT-SPI bus, under X, in English.
Arguments: kolvane, kolvane-routersim."""
import subprocess
import sys
import threading
import time
import traceback

import pyatspi
from gi.repository import GLib

USER_PASSWORD = "Hunter2"
ADMIN_PASSWORD = "Qz9vXk"
SECRET = set(USER_PASSWORD + ADMIN_PASSWORD)

# Points in the main window's client area: the User and Administrator fields.
PASSWORD_FIELDS = (("User", ("100", "74"), USER_PASSWORD),
                   ("Administrator", ("200", "74"), ADMIN_PASSWORD))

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


def start_simulator(simulator):
    """The router simulator on a free port, asking for the two passwords."""
    router = subprocess.Popen([simulator, "--port", "0", "--user-password", USER_PASSWORD,
                               "--admin-password", ADMIN_PASSWORD],
                              stdout=subprocess.PIPE, text=True)
    for line in router.stdout:
        if " port " in line:
            # Keep its pipe drained from here on.
            threading.Thread(target=router.stdout.read, daemon=True).start()
            return router, "127.0.0.1:" + line.split(" port ")[1].split()[0]
    raise RuntimeError("the router simulator did not say its port")


def type_into(window, point, password):
    xdotool("mousemove", "--window", window, *point, "click", "1")
    time.sleep(0.2)
    xdotool("type", "--delay", "20", password)


def type_and_clear(window, point, password):
    type_into(window, point, password)
    xdotool("key", "BackSpace")
    xdotool("key", "ctrl+a", "BackSpace")
    xdotool("type", "--delay", "20", password)


def drive(window):
    try:
        time.sleep(0.5)
        for _, point, password in PASSWORD_FIELDS:
            type_and_clear(window, point, password)
        for _, point, _ in PASSWORD_FIELDS:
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


def named(window, name, *roles):
    return next((node for node in descendants(window)
                 if node.name == name and (not roles or node.getRole() in roles)), None)


def await_true(condition, seconds=10):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


BOUNDARIES = (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
              pyatspi.TEXT_BOUNDARY_WORD_END, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
              pyatspi.TEXT_BOUNDARY_SENTENCE_END, pyatspi.TEXT_BOUNDARY_LINE_START,
              pyatspi.TEXT_BOUNDARY_LINE_END)


def every_reading(text):
    """Each text a reader can ask a text object for, at each offset."""
    readings = [text.getText(0, -1)]
    for offset in range(text.characterCount + 1):
        for boundary in BOUNDARIES:
            for read in (text.getTextAtOffset, text.getTextBeforeOffset,
                         text.getTextAfterOffset):
                readings.append(read(offset, boundary)[0])
        readings.append(chr(text.getCharacterAtOffset(offset)))
    return readings


def pasted_copy(field, target):
    """What the field's own copy puts on the clipboard, pasted into the
    target field emptied for it; the target's text is put back."""
    try:
        copy = field.queryEditableText()
    except NotImplementedError:
        return ""
    paste = target.queryEditableText()
    kept = text_of(target)
    paste.setTextContents("")
    copy.copyText(0, field.queryText().characterCount)
    paste.pasteText(0)
    pasted = text_of(target)
    paste.setTextContents(kept)
    return pasted


def check_password_fields(main, window_id):
    """The passwords typed in for the session, read back through the bus."""
    address = named(main, "Address", pyatspi.ROLE_TEXT)
    for name, point, password in PASSWORD_FIELDS:
        found = len(trouble)
        field = named(main, name, pyatspi.ROLE_PASSWORD_TEXT)
        type_into(window_id, point, password)
        text = field.queryText()
        # Else reading nothing proves nothing.
        if not await_true(lambda: text.characterCount == len(password)):
            trouble.append(f"{name}: {text.characterCount} characters, not {len(password)}")
        readings = every_reading(text) + [pasted_copy(field, address)]
        for reading in readings:
            if SECRET & set(reading):
                trouble.append(f"{name}: read {reading!r} on the bus")
        if len(trouble) == found:
            print(f"{name}: {len(readings)} readings, none with a password character")


def console_lines(whole):
    lines = whole.split("\n")
    return lines[:-1] if lines[-1] == "" else lines


def said_all(text):
    """The lines as Orca's say-all reads them: the line at an offset, then
    on from the offset after its end."""
    said = []
    offset = 0
    while offset < text.characterCount:
        line, _, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        said.append(line.rstrip("\n"))
        offset = max(end, offset) + 1
    return said


def words_out_of_place(text, whole):
    """Offsets of the first lines whose word is not the text between its
    bounds, or, on a letter or digit, leaves it out."""
    wrong = []
    for offset in range(min(len(whole), 300)):
        word, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_WORD_START)
        if whole[start:end] != word or (whole[offset].isalnum() and not start <= offset < end):
            wrong.append((offset, word, start, end))
    return wrong


def check_console_text(console):
    found = len(trouble)
    document = next((node for node in descendants(console)
                     if node.getRole() == pyatspi.ROLE_TEXT), None)
    if document is None:
        trouble.append("the Router console has no text")
        return
    states = document.getState()
    if states.contains(pyatspi.STATE_EDITABLE) or not all(
            states.contains(state) for state in (pyatspi.STATE_READ_ONLY,
                                                 pyatspi.STATE_MULTI_LINE,
                                                 pyatspi.STATE_FOCUSABLE)):
        trouble.append("the Router console's text is not read-only, multi-line and focusable")
    text = document.queryText()
    # The session's record is complete once the heading of its end is there.
    if not await_true(lambda: text_of(document).count("===") >= 4):
        trouble.append(f"no session in the Router console: {text_of(document)!r}")
        return
    whole = text_of(document)
    if USER_PASSWORD in whole or ADMIN_PASSWORD in whole:
        trouble.append("the Router console's text holds a password")
    lines = console_lines(whole)
    said = said_all(text)
    if said != lines:
        trouble.append(f"said all as {len(said)} lines, not {len(lines)}: "
                       f"{next((s, l) for s, l in zip(said + [None], lines) if s != l)}")
    for offset, word, start, end in words_out_of_place(text, whole)[:3]:
        trouble.append(f"the word at {offset} is {word!r} at {start}..{end}")
    # The arrows move the caret, and the reader says the line it is on:
    # from the start of the second line, and from its end.
    xdotool("key", "ctrl+Home", "Down")
    second = len(lines[0]) + 1
    for key, caret in ((None, second), ("End", second + len(lines[1]))):
        if key is not None:
            xdotool("key", key)
        if not await_true(lambda: text.caretOffset == caret):
            trouble.append(f"the caret is at {text.caretOffset}, not {caret}")
        line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if line.rstrip("\n") != lines[1]:
            trouble.append(f"the line at the caret is {line!r}, not {lines[1]!r}")
    if len(trouble) == found:
        print(f"Router console: {len(lines)} lines said, caret followed")


def press_about_link(main):
    """A screen reader reaches the About link and presses it."""
    link = named(main, "About")
    if link is None or link.getRole() != pyatspi.ROLE_LINK:
        trouble.append(f"About is {link.getRoleName() if link else 'missing'}, not a link")
        return
    if not link.getState().contains(pyatspi.STATE_SHOWING):
        trouble.append("the About link is not showing")
    actions = link.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if "Press" not in names:
        trouble.append(f"the About link cannot be pressed, only {names}")
        return
    actions.doAction(names.index("Press"))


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
CONSOLE = {(pyatspi.ROLE_TEXT, "Router console"),
           (pyatspi.ROLE_PUSH_BUTTON, "Copy"), (pyatspi.ROLE_PUSH_BUTTON, "Save As…")}
ABOUT = {(pyatspi.ROLE_PUSH_BUTTON, "OK")}


def check_window(window, expected):
    if window is None:
        return
    found = {(node.getRole(), node.name) for node in descendants(window)}
    for role, name in sorted(expected - found):
        trouble.append(f"{window.name!r} has no {name!r} of role {role}")


def check_windows(window_id):
    main = await_window(pyatspi.ROLE_FRAME, "Kolvane")
    if main is None:
        return
    check_window(main, MAIN_WINDOW)
    check_password_fields(main, window_id)
    # The passwords the simulator asks for are in: read its provider list.
    xdotool("key", "alt+g")
    xdotool("key", "F12")
    console = await_window(pyatspi.ROLE_DIALOG, "Router console")
    check_window(console, CONSOLE)
    if console is not None:
        check_console_text(console)
    xdotool("key", "Escape")
    press_about_link(main)
    check_window(await_window(pyatspi.ROLE_DIALOG, "About"), ABOUT)


def main():
    # A program that stops answering fails the call in seconds, not the
    # whole test at its time limit.
    pyatspi.setTimeout(5000, 15000)
    router, address = start_simulator(sys.argv[2])
    program = subprocess.Popen([sys.argv[1], "--address", address])
    try:
        window_id = kolvane_window()
        pyatspi.Registry.registerEventListener(hear, "object", "focus", "window")
        threading.Thread(target=drive, args=(window_id,), daemon=True).start()
        pyatspi.Registry.start()
        check_password_events()
        check_windows(window_id)
    except Exception:
        trouble.append(traceback.format_exc())
    finally:
        program.terminate()
        program.wait()
        router.terminate()
        router.wait()
    for line in trouble:
        print("FAIL:", line)
    return 1 if trouble else 0


if __name__ == "__main__":
    sys.exit(main())
