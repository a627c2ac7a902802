#!/usr/bin/env python3
"""Compares `morvalen --dump` of every DBC file of a folder with a reading of its own.

Every signal line (a line "SG_ name : start|length@order sign ...", outside any string of the
file) must give one row, in file order, with the whole name (its words joined by one blank), the
message id of the message line before it and the id width. Strings may span lines; a quote
preceded by an odd run of backslashes does not end one.

usage: dbc_corpus_check.py MORVALEN_EXECUTABLE CORPUS_FOLDER
Exit 0 when every file agrees, 1 when one does not, 77 (skipped) when the folder is missing,
unless the environment variable CI is set: there a missing corpus is an error.
"""
import os
import re
import subprocess
import sys

SIGNAL = re.compile(rb"^[ \t]*SG_[ \t]+(.*?)[ \t]*:[ \t]*[-+]?\d+\|[-+]?\d+@[01][+-]")
MESSAGE = re.compile(rb"^[ \t]*BO_[ \t]+([-+]?\d+)")


def lines_outside_strings(data):
    """The lines of data that start outside a string, with their text."""
    inside = False
    for line in data.split(b"\n"):
        if not inside:
            yield line.rstrip(b"\r")
        k = 0
        while True:
            q = line.find(b'"', k)
            if q < 0:
                break
            run = 0
            while q - run - 1 >= 0 and line[q - run - 1] == 0x5C:
                run += 1
            if run % 2 == 0:
                inside = not inside
            k = q + 1


def expected_rows(data):
    encoding = "utf-8"
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        encoding = "cp1252"
    rows = []
    message_id, width = 0, ""
    for line in lines_outside_strings(data):
        m = MESSAGE.match(line)
        if m:
            value = int(m.group(1)) & 0xFFFFFFFF
            message_id, width = (value & 0x1FFFFFFF, "29") if value & 0x80000000 else (value, "11")
            continue
        m = SIGNAL.match(line)
        if m:
            name = b" ".join(m.group(1).split())
            rows.append((name.decode(encoding, errors="replace"), str(message_id), width))
    return rows


def dumped_rows(executable, path):
    out = subprocess.run([executable, "--dump", path], check=True, capture_output=True).stdout
    rows = []
    for line in out.decode("utf-8").split("\n")[1:]:
        if line:
            cells = line.split("\t")
            rows.append((cells[0].replace("\\\\", "\\"), cells[4], cells[5]))
    return rows


def main():
    executable, folder = sys.argv[1], sys.argv[2]
    if not os.path.isdir(folder):
        print("no DBC corpus at " + folder)
        return 1 if os.environ.get("CI") else 77
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(folder) for f in names if f.endswith(".dbc"))
    signals = 0
    failures = 0
    for path in files:
        with open(path, "rb") as f:
            expected = expected_rows(f.read())
        dumped = dumped_rows(executable, path)
        signals += len(expected)
        if dumped != expected:
            failures += 1
            print("MISMATCH " + path + ": %d rows dumped, %d signal lines" % (len(dumped), len(expected)))
            for k, (a, b) in enumerate(zip(dumped, expected)):
                if a != b:
                    print("  first difference at row %d: dumped %r, file %r" % (k, a, b))
                    break
    print("%d files, %d signal lines, %d files differ" % (len(files), signals, failures))
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main())
