#!/usr/bin/env python3
"""Fails when a source file includes a folder that its layer may not use.

The layers, bottom up: text and table (ground floor), resources, document, the readers, lists,
the list and tree rules; above them the Qt layer: resources/ui/ (what every Qt part shares:
texts from the string tables, the conversion between bytes or paths and Qt text, the user
messages, the wait cursor), the other */ui folders, and app/ on top. A folder may include itself
and what its row below names; nothing may include upwards. Tests, benchmarks and fuzz targets may use everything.
"""
import pathlib
import re
import sys

CORE = {
    "text": set(),
    "table": set(),
    "resources": set(),
    "document": {"text", "table", "resources"},
    "formats/dbc": {"text", "table"},
    "formats/fibex": {"text", "table"},
    "lists": {"text", "table", "resources", "document"},
    "views/list": {"text", "table", "resources", "document", "formats/dbc", "formats/fibex", "lists"},
    "views/tree": {"text", "table", "resources", "document", "formats/fibex", "views/list"},
}
CORE_ALL = set(CORE) | {f for uses in CORE.values() for f in uses}
UI = {
    "resources/ui": CORE_ALL,
    "document/ui": CORE_ALL | {"resources/ui"},
    "lists/ui": CORE_ALL | {"resources/ui", "views/list/ui"},
    "views/list/ui": CORE_ALL | {"resources/ui"},
    "views/tree/ui": CORE_ALL | {"resources/ui", "document/ui"},
    "app": CORE_ALL | {"resources/ui", "document/ui", "lists/ui", "views/list/ui", "views/tree/ui"},
}
ALLOWED = {**CORE, **UI}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)/[^/"]+"', re.M)


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = []
    for folder, uses in ALLOWED.items():
        for path in sorted((root / folder).glob("*")):
            if path.suffix not in {".h", ".cpp"}:
                continue
            for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                if included != folder and included not in uses:
                    faults.append(f"{path.relative_to(root)}: includes {included}/, which {folder}/ may not use")
    for fault in faults:
        print(fault)
    print(f"layer check: {len(faults)} upward include(s)" if faults else "layer check: every include follows the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
