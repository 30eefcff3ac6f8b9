#!/usr/bin/env python3
"""The console host's options and state folder: what it refuses at start, a damaged settings
database kept aside, the old text hive taken in once, and settings that survive the host
being ended by a signal or a closed pipe.

Usage: state_test.py <plinthos-host> <scratch folder>
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

HOST, SCRATCH = sys.argv[1], sys.argv[2]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def host(*args, script=""):
    return subprocess.run([HOST, *args], input=script, capture_output=True, text=True)


def folder(name):
    path = os.path.join(SCRATCH, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def expect(condition, message, result=None):
    if not condition:
        if result is not None:
            message += "\nstatus %d\nstdout:\n%s\nstderr:\n%s" % (
                result.returncode, result.stdout, result.stderr)
        fail(message)


def options():
    result = host("--help")
    expect(result.returncode == 0 and "Usage: plinthos-host" in result.stdout
           and "--state=<folder>" in result.stdout and "XDG_STATE_HOME" in result.stdout
           and "CAL [expression]" in result.stdout and result.stderr == "",
           "--help", result)
    result = host("--version")
    expect(result.returncode == 0 and result.stdout.startswith("plinthos-host "), "--version",
           result)
    for refused in (["--state="], ["--state", ""], ["--bogus"]):
        result = host(*refused)
        expect(result.returncode == 2 and result.stdout == "" and result.stderr,
               "%r is not refused" % refused, result)
    # The resource library grows; its listing is checked for its form only.
    result = host("--state=" + folder("texts"), script="text\ntext 20319\ntext 9999\n")
    listing = [line for line in result.stdout.splitlines() if line.startswith("Texts: ")]
    expect(len(listing) == 1 and "20319" in listing[0]
           and re.fullmatch(r"Texts: \d+(-\d+)?(, \d+(-\d+)?)*", listing[0]),
           "TEXT lists no ids", result)
    expect(result.returncode == 1 and "No text 9999" in result.stdout,
           "a missing text is not an error", result)
    # So does the table of variables; VARS and SETVAR ? list it alike.
    result = host("--state=" + folder("vars"), script="vars\nsetvar ?\n")
    rows = [line.split() for line in result.stdout.splitlines() if line.startswith("  ")]
    expect(["OSMODE", "integer", "(16-bit)", "35"] in rows
           and ["DWGNAME", "text", '"Builtin.dwg"', "(read-only)"] in rows
           and ["EXTMAX", "3D", "point", "(10,", "6,", "0)", "(read-only)"] in rows
           and len(rows) % 2 == 0 and rows[: len(rows) // 2] == rows[len(rows) // 2:],
           "VARS and SETVAR ? do not list the variables", result)
    state = folder("equals")
    result = host("--state=" + state, script="option Equals 1\n")
    expect(result.returncode == 0 and os.path.exists(os.path.join(state, "registry.db")),
           "--state=DIR", result)


def damaged_database():
    state = folder("damaged")
    database = os.path.join(state, "registry.db")
    with open(database, "wb") as out:
        out.write(b"this is no database\n" * 100)
    result = host("--state", state, script="option Fresh 1\nquit\n")
    expect(result.returncode == 1, "a damaged database is not an error", result)
    expect("damaged" in result.stderr and "registry.db.damaged-1" in result.stderr,
           "the damaged database is not reported on stderr", result)
    expect("damaged" not in result.stdout and "Fresh = 1" in result.stdout,
           "the transcript", result)
    with open(database + ".damaged-1", "rb") as kept:
        expect(kept.read() == b"this is no database\n" * 100, "the damaged file is not kept")
    result = host("--state", state, script="option Fresh\n")
    expect(result.returncode == 0 and "Fresh = 1" in result.stdout and result.stderr == "",
           "the new database does not keep its settings", result)


def old_hive():
    state = folder("hive")
    key = "HKEY_CURRENT_USER\\Software\\Host\\R1\\Profiles\\<<Unnamed Profile>>\\Dialogs\\Options"
    option = "value 4 01000000 Imported\n"
    hive = os.path.join(state, "registry.hive")
    # Written on another system: CRLF line ends.
    with open(hive, "w", newline="\r\n") as out:
        out.write("plinthos-registry 1\nkey " + key + "\n" + option)
    result = host("--state", state, script="option Imported\noption Imported 0\n")
    expect(result.returncode == 0 and "Imported = 1" in result.stdout, "the hive is not read",
           result)
    result = host("--state", state, script="option Imported\n")
    expect("Imported = 0" in result.stdout, "the hive is read a second time", result)
    expect(os.path.exists(hive), "the old hive is removed")


def ended_abruptly(how):
    state = folder("ended-" + how)
    child = subprocess.Popen([HOST, "--state", state], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    child.stdin.write("option Survives 1\n")
    child.stdin.flush()
    deadline = time.time() + 20
    seen = ""
    while "Survives = 1" not in seen:
        line = child.stdout.readline()
        if not line or time.time() > deadline:
            fail("no answer before %s: %r" % (how, seen))
        seen += line
    if how == "SIGTERM" or how == "SIGHUP":
        child.send_signal(getattr(signal, how))
    else:  # the reader goes away; the next output meets a closed pipe
        child.stdout.close()
        child.stdin.write("help\nhelp\n")
        child.stdin.flush()
    try:
        child.stdin.close()
    except BrokenPipeError:
        pass
    child.wait(timeout=20)
    result = host("--state", state, script="option Survives\n")
    expect("Survives = 1" in result.stdout, "the setting is lost after " + how, result)


def main():
    shutil.rmtree(SCRATCH, ignore_errors=True)
    os.makedirs(SCRATCH)
    options()
    damaged_database()
    old_hive()
    for how in ("SIGTERM", "SIGHUP", "closed pipe"):
        ended_abruptly(how)
    print("ok")


main()
