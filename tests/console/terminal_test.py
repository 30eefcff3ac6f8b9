#!/usr/bin/env python3
"""The console host on a pseudo-terminal: each answer is shown once, the layout is the one a
pipe gets, and Ctrl-C cancels a prompt or the line at "Command: " without ending the host.

Usage: terminal_test.py <plinthos-host> <state folder>
"""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import termios
import time

HOST, STATE = sys.argv[1], sys.argv[2]

# Each line typed, and the text that shows the host is waiting again.
SESSION = [
    ("int 1 5", b"to 5: "),
    ("7", b"to 5: "),  # refused: asked again
    ("3", b"Command: "),
    ("cal", b"Expression: "),
    ("1+1", b"Expression: "),
    ("", b"Command: "),
    ("osmode", b"<35>: "),
    ("40", b"Command: "),
    ("", b"<40>: "),  # Enter repeats the last command
    ("", b"Command: "),
]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Terminal:
    def __init__(self, state):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "vt100"
            os.execv(HOST, [HOST, "--state=" + state])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 200, 0, 0))
        self.output = b""

    def until(self, token, timeout=20):
        """Reads until token has appeared; returns what came since the last call."""
        start = len(self.output)
        deadline = time.time() + timeout
        while token not in self.output[start:]:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.time()))
            if not ready:
                fail("waited for %r; the terminal shows %r" % (token, self.output[start:]))
            try:
                self.output += os.read(self.fd, 4096)
            except OSError:
                fail("the host ended while %r was awaited: %r" % (token, self.output[start:]))
        return self.output[start:]

    def type(self, text):
        os.write(self.fd, text.encode() if isinstance(text, str) else text)

    def finish(self):
        self.type("quit\r")
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status)


def screen(data):
    """What a person reads: the terminal's line ends and any editor control sequences gone."""
    text = data.replace(b"\r\n", b"\n").decode()
    return re.sub(r"\x1b\[[0-9;]*[A-Za-z]|\r", "", text)


def main():
    shutil.rmtree(STATE, ignore_errors=True)
    terminal = Terminal(STATE + "/tty")
    terminal.until(b"Command: ")
    for line, prompt in SESSION:
        terminal.type(line + "\r")
        shown = screen(terminal.until(prompt))
        if line == "7" and shown.count("7") != 1:
            fail("the answer is shown %d times: %r" % (shown.count("7"), shown))

    # Ctrl-C cancels a library prompt and a line half typed at "Command: ".
    terminal.type("int 1 5\r")
    terminal.until(b"to 5: ")
    terminal.type(b"\x03")
    shown = screen(terminal.until(b"Command: "))
    if "*Cancel*" not in shown or "No integer: cancelled." not in shown:
        fail("Ctrl-C at a prompt shows %r" % shown)
    terminal.type(b"getv\x03")
    shown = screen(terminal.until(b"Command: "))
    if "*Cancel*" not in shown:
        fail("Ctrl-C at Command: shows %r" % shown)
    status = terminal.finish()
    if status != 0:
        fail("the host ended with %d after Ctrl-C: %r" % (status, screen(terminal.output)[-300:]))

    # The same answers piped in give the same layout.
    piped = subprocess.run(
        [HOST, "--state=" + STATE + "/pipe"],
        input="".join(line + "\n" for line, _ in SESSION) + "quit\n",
        capture_output=True, text=True, check=True).stdout
    typed = screen(terminal.output)
    typed = typed[: typed.index("Command: int 1 5", typed.index("Command: int 1 5") + 1)]
    if not piped.startswith(typed):
        fail("terminal and pipe differ:\n--- terminal\n%s\n--- pipe\n%s" % (typed, piped))
    print("ok")


main()
