#!/usr/bin/env python3
"""Checks a manual page against its program. "lint": groff reads the page without a warning
(exit 77, skipped, where groff is missing). "options": the page names every option and command
that the program's --help (and each command's --help) prints, and no option it does not print.
Arguments: lint|options PAGE PROGRAM."""
import os
import re
import shutil
import subprocess
import sys

SKIPPED = 77
OPTION = re.compile(r"--[a-z][a-z0-9-]*")


def run_help(program, *words):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = subprocess.run([program, *words, "--help"], capture_output=True, text=True,
                            timeout=60, env=environment)
    if result.returncode != 0:
        raise SystemExit(f"{program} {' '.join(words)} --help exited with {result.returncode}")
    return result.stdout


def commands_of(help_text):
    """The first word of each indented line under "Commands:"."""
    _, found, rest = help_text.partition("\nCommands:\n")
    if not found:
        return []
    return [line.split()[0] for line in rest.splitlines() if line.startswith("  ") and line.split()]


def page_text(page):
    """The page's words without roff escapes for dashes, fonts and zero-width breaks."""
    with open(page, encoding="utf-8") as source:
        text = source.read()
    text = text.replace("\\-", "-").replace("\\&", "").replace("\\e", "\\")
    return re.sub(r"\\f[BIRP]", "", text)


def lint(page):
    groff = shutil.which("groff")
    if not groff:
        print("groff not found: the page is not checked")
        return SKIPPED
    result = subprocess.run([groff, "-man", "-z", "-ww", page], capture_output=True, text=True)
    if result.returncode != 0 or result.stderr:
        print(f"groff on {page}: exit {result.returncode}\n{result.stderr}")
        return 1
    return 0


def options(page, program):
    main_help = run_help(program)
    commands = commands_of(main_help)
    printed = set(OPTION.findall(main_help))
    for command in commands:
        printed |= set(OPTION.findall(run_help(program, command)))
    text = page_text(page)
    written = set(OPTION.findall(text))
    faults = [f"the page does not name {option}" for option in sorted(printed - written)]
    faults += [f"the page names {option}, which --help does not print"
               for option in sorted(written - printed)]
    faults += [f"the page does not describe the command {command}" for command in commands
               if not re.search(rf"^\.B {re.escape(command)}$", text, re.MULTILINE)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


def main():
    mode, page, program = sys.argv[1], sys.argv[2], sys.argv[3]
    if mode == "lint":
        return lint(page)
    return options(page, program)


if __name__ == "__main__":
    sys.exit(main())
