#!/usr/bin/env python3
"""The command-line programs as processes: morvalen-cli links no Qt library, answers --help and
--version at once, and dumps a sample file; the window program answers --help and --version
without a display. Arguments: the morvalen-cli program, the examples folder, and optionally the
morvalen program."""
import os
import shutil
import subprocess
import sys


def run(*command):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run(command, capture_output=True, timeout=60, env=environment)


def main() -> int:
    cli, examples = sys.argv[1], sys.argv[2]
    gui = sys.argv[3] if len(sys.argv) > 3 else ""
    faults = []

    if shutil.which("ldd"):
        libraries = subprocess.run(["ldd", cli], capture_output=True, text=True).stdout
        if "libQt" in libraries:
            faults.append("morvalen-cli links Qt:\n" + libraries)

    version = run(cli, "--version")
    if version.returncode != 0 or not version.stdout.startswith(b"morvalen-cli "):
        faults.append(f"morvalen-cli --version: {version.returncode} {version.stdout!r}")
    for command in ([], ["dump"], ["export"], ["clusters"], ["check"], ["diff"]):
        shown = run(cli, *command, "--help")
        if shown.returncode != 0 or not shown.stdout.startswith(b"usage: morvalen-cli"):
            faults.append(f"morvalen-cli {' '.join(command)} --help: {shown.returncode} {shown.stdout!r}")

    dump = run(cli, "dump", os.path.join(examples, "Sample.msl"))
    if dump.returncode != 0 or not dump.stdout.startswith(b"MNr\tMessstelle\t"):
        faults.append(f"morvalen-cli dump: {dump.returncode} {dump.stdout[:80]!r} {dump.stderr!r}")

    if gui:
        for option, start in (("--help", b"usage: morvalen "), ("--version", b"morvalen ")):
            answer = run(gui, option)
            if answer.returncode != 0 or not answer.stdout.startswith(start):
                faults.append(f"morvalen {option}: {answer.returncode} {answer.stdout!r} {answer.stderr!r}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
