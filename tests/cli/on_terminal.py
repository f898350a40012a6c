#!/usr/bin/env python3
"""Runs a command on a terminal of its own and answers its prompts as a
person would, for the tests of kolvanectl's password prompts:

    on_terminal.py OUTPUT [PROMPT ANSWER PAUSE]... -- COMMAND...

Once the command has printed PROMPT, waits PAUSE seconds and types ANSWER
and Enter; each prompt in turn. Then reads on until the command ends, puts
everything the terminal showed in OUTPUT and exits with the command's exit
code. Exits 125, saying why, when a prompt never comes or the command is
silent for 20 seconds.
"""
import os
import pty
import select
import sys
import time

split = sys.argv.index("--")
output, answers, command = sys.argv[1], sys.argv[2:split], sys.argv[split + 1:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(command[0], command)

seen = b""


def give_up(reason):
    print(reason, file=sys.stderr)
    sys.exit(125)


def read_more():
    """False once the command has closed the terminal."""
    global seen
    if not select.select([fd], [], [], 20)[0]:
        os.kill(pid, 9)
        give_up(f"{command[0]} is silent: {seen!r}")
    try:
        chunk = os.read(fd, 4096)
    except OSError:  # the command has ended
        return False
    seen += chunk
    return bool(chunk)


try:
    for prompt, answer, pause in zip(answers[0::3], answers[1::3], answers[2::3]):
        while prompt.encode() not in seen:
            if not read_more():
                give_up(f"no {prompt!r} in {seen!r}")
        time.sleep(float(pause))
        os.write(fd, answer.encode() + b"\n")
    while read_more():
        pass
finally:
    with open(output, "wb") as shown:
        shown.write(seen)
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))
