#!/usr/bin/env python3
"""Compares the layout problems `morvalen --check` names in every DBC file of a folder with a
reading of its own.

Per message (a line "BO_ id name: bytes ..."): a second message of one id; per signal line
("SG_ name [m3|M|m3M] : start|length@order sign"): bits outside the message's bytes, and a name
or bits that a signal sent at the same time has already (a plain signal is sent with every other,
a signal of switch value n with those of value n). The bits are
walked one by one, big-endian ones from the most significant bit down through each byte and on
to the next byte. The message VECTOR__INDEPENDENT_SIG_MSG holds signals of no message: only
their names are checked. Besides, no file of the folder may have a line the reader could not read.

usage: dbc_problems_check.py MORVALEN_EXECUTABLE CORPUS_FOLDER
Exit 0 when every file agrees, 1 when one does not, 77 (skipped) when the folder is missing,
unless the environment variable CI is set: there a missing corpus is an error.
"""
import os
import re
import subprocess
import sys

SIGNAL = re.compile(r"^\s*SG_\s+(\S+)\s*(\S*)\s*:\s*(\d+)\|(\d+)@([01])[+-]")
MESSAGE = re.compile(r"^\s*BO_\s+(\d+)\s+(\S+?)\s*:\s*(\d+)")
SWITCH_VALUE = re.compile(r"^m(\d+)M?$")
KINDS = {
    "a message of this id is defined already": "id",
    "the message has a signal of this name already": "name",
    "the signal's bits reach past the message's data bytes": "outside",
    "the signal uses bits of an earlier signal sent at the same time": "overlap",
}
NOT_READ = ("signal line not read", "message line not read")


def signal_bits(start, length, intel):
    if intel:
        return [start + k for k in range(length)]
    bits, position = [], start
    for _ in range(length):
        bits.append(position)
        position = position + 15 if position % 8 == 0 else position - 1
    return bits


def expected_problems(text):
    found, ids, message = set(), set(), None
    for number, line in enumerate(text.split("\n"), 1):
        match = MESSAGE.match(line)
        if match and not line.lstrip().startswith("BO_TX_BU_"):
            if int(match.group(1)) in ids:
                found.add((number, "id"))
            ids.add(int(match.group(1)))
            message = {"bits": int(match.group(3)) * 8, "name": match.group(2), "names": {}, "signals": []}
            continue
        match = SIGNAL.match(line)
        if not match or message is None:
            continue
        name, indicator, start, length, order = match.groups()
        value = SWITCH_VALUE.match(indicator)
        value = int(value.group(1)) if value else None
        together = [v for v in message["names"].get(name, []) if value is None or v is None or v == value]
        if together:
            found.add((number, "name"))
        message["names"].setdefault(name, []).append(value)
        if message["name"] == "VECTOR__INDEPENDENT_SIG_MSG":
            continue
        bits = set(signal_bits(int(start), min(int(length), 4096), order == "1"))
        if bits and any(b < 0 or b >= message["bits"] for b in bits):
            found.add((number, "outside"))
        inside = {b for b in bits if 0 <= b < min(message["bits"], 512)}
        if any((value is None or other is None or value == other) and used & inside
               for used, other in message["signals"]):
            found.add((number, "overlap"))
        message["signals"].append((inside, value))
    return found


def checked_problems(executable, path):
    run = subprocess.run([executable, "--check", path], capture_output=True)
    found, not_read = set(), []
    for line in run.stdout.decode("utf-8").split("\n"):
        match = re.match(r".*?:(\d+):\d+: (?:error|warning): (.*)", line)
        if not match:
            continue
        message = match.group(2).split(': "')[0]
        if message in KINDS:
            found.add((int(match.group(1)), KINDS[message]))
        if message.startswith(NOT_READ):
            not_read.append(line)
    return found, not_read


def main():
    executable, folder = sys.argv[1], sys.argv[2]
    if not os.path.isdir(folder):
        print("no DBC corpus at " + folder)
        return 1 if os.environ.get("CI") else 77
    files = sorted(os.path.join(d, f) for d, _, names in os.walk(folder) for f in names if f.endswith(".dbc"))
    problems = 0
    failures = 0
    for path in files:
        with open(path, encoding="latin-1") as f:
            expected = expected_problems(f.read())
        found, not_read = checked_problems(executable, path)
        problems += len(expected)
        if found != expected or not_read:
            failures += 1
            print("MISMATCH " + path)
            print("  only in the reading here: %s" % sorted(expected - found)[:5])
            print("  only in the check: %s" % sorted(found - expected)[:5])
            for line in not_read[:5]:
                print("  " + line)
    print("%d files, %d layout problems, %d files differ" % (len(files), problems, failures))
    return 1 if failures or not files else 0


if __name__ == "__main__":
    sys.exit(main())
