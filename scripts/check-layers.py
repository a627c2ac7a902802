#!/usr/bin/env python3
"""Fails when a source file includes a folder that its layer may not use, or when a library's
CMake target does not link exactly the targets whose folders its sources include.

The layers, bottom up: text, then table (the ground floor), resources, document, the readers, lists,
the list and tree rules; above them the Qt layer: resources/ui/ (what every Qt part shares:
texts from the string tables, the conversion between bytes or paths and Qt text, the user
messages, the wait cursor), the other */ui folders, and app/ on top; beside the Qt layer, cli/ (the
command-line program) on the core alone. A folder may include itself
and what its row below names; nothing may include upwards. Tests, benchmarks and fuzz targets may
use everything.

Each core folder is one library, defined in the folder's CMakeLists.txt; app/CMakeLists.txt defines
the Qt library from app/ and the folders its source globs name. A library links a target exactly
when its folders include a folder of that target.
"""
import pathlib
import re
import sys

CORE = {
    "text": set(),
    "table": {"text"},
    "resources": set(),
    "document": {"text", "table", "resources"},
    "formats/dbc": {"text", "table"},
    "formats/fibex": {"text", "table"},
    "lists": {"text", "table", "resources", "document"},
    "views/list": {"text", "table", "resources", "document", "formats/dbc", "formats/fibex", "lists"},
    "views/tree": {"text", "table", "resources", "document", "formats/fibex", "views/list"},
    "views/detail": {"text", "table", "resources", "views/list"},
}
CORE_ALL = set(CORE) | {f for uses in CORE.values() for f in uses}
UI = {
    "resources/ui": CORE_ALL,
    "document/ui": CORE_ALL | {"resources/ui"},
    "lists/ui": CORE_ALL | {"resources/ui"},
    "views/list/ui": CORE_ALL | {"resources/ui", "lists/ui", "views/detail/ui"},
    "views/tree/ui": CORE_ALL | {"resources/ui", "document/ui"},
    "views/detail/ui": CORE_ALL | {"resources/ui"},
    "app": CORE_ALL | {"resources/ui", "document/ui", "lists/ui", "views/list/ui", "views/tree/ui",
            "views/detail/ui"},
}
# The command-line program stands beside the Qt layer on the core alone.
CLI = {"cli": CORE_ALL}
ALLOWED = {**CORE, **CLI, **UI}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)/[^/"]+"', re.M)
DEFINE = re.compile(r"(?:morvalen_core_library|add_library)\(\s*(\w+)")
GLOBBED = re.compile(r"\$\{PROJECT_SOURCE_DIR\}/([\w/]+)/\*\.cpp")
LINK = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)")
OWN_TARGET = re.compile(r"\bmorvalen_\w+")


def included_folders(root: pathlib.Path, folder: str) -> dict[str, list[pathlib.Path]]:
    """Every folder the folder's sources include, with the files that include it."""
    found: dict[str, list[pathlib.Path]] = {}
    for path in sorted((root / folder).glob("*")):
        if path.suffix in {".h", ".cpp"}:
            for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
                found.setdefault(included, []).append(path.relative_to(root))
    return found


def upward_includes(root: pathlib.Path) -> list[str]:
    faults = []
    for folder, uses in ALLOWED.items():
        for included, paths in included_folders(root, folder).items():
            if included != folder and included not in uses:
                faults += [f"{path}: includes {included}/, which {folder}/ may not use" for path in paths]
    return faults


def library_links(root: pathlib.Path) -> list[str]:
    folders_of: dict[str, list[str]] = {}  # library target -> the folders it builds
    links: dict[str, set[str]] = {}
    for folder in ALLOWED:
        cmake = root / folder / "CMakeLists.txt"
        if not cmake.exists():
            continue
        text = cmake.read_text(encoding="utf-8")
        for target in DEFINE.findall(text):
            folders_of[target] = [folder] + [f for f in GLOBBED.findall(text) if f != folder]
        for target, libraries in LINK.findall(text):
            links.setdefault(target, set()).update(OWN_TARGET.findall(libraries))
    target_of = {folder: target for target, folders in folders_of.items() for folder in folders}
    faults = []
    for target, folders in folders_of.items():
        included = {f for folder in folders for f in included_folders(root, folder)}
        needed = {target_of.get(f, f"{f}/ (no library)") for f in included} - {target}
        linked = links.get(target, set()) - {"morvalen_config"}
        name = f"{target} ({', '.join(folders)})"
        faults += [f"{name} includes {n} but does not link it" for n in sorted(needed - linked)]
        faults += [f"{name} links {n} but includes none of its headers" for n in sorted(linked - needed)]
    return faults


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    upward = upward_includes(root)
    linking = library_links(root)
    for fault in upward + linking:
        print(fault)
    print(f"layer check: {len(upward)} upward include(s)" if upward else "layer check: every include follows the layers")
    print(f"link check: {len(linking)} fault(s)" if linking else "link check: each library links what it includes")
    return 1 if upward or linking else 0


if __name__ == "__main__":
    sys.exit(main())
