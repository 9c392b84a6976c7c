#!/usr/bin/env python3
"""Checks the direction of every include in the tree.

The core (core/) includes only the C++ standard library and itself. Each front end (windows/,
x11/, web/) includes the standard library, its own system's headers, the core and itself, never
another front end. Prints each include that breaks this and exits 1, else exits 0.
Usage: include_check.py [ROOT]
"""
import pathlib
import re
import sys

FRONT_ENDS = ("windows", "x11", "web")
SOURCE_SUFFIXES = {".c", ".cpp", ".h", ".rc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The C++ standard library's headers carry no suffix and no folder, unlike every window system's.
STANDARD_HEADER = re.compile(r"^[a-z_]+$")


def wing_of(path, root):
    """The top folder a file belongs to: "core", a front end, or None for tests and the rest."""
    top = path.relative_to(root).parts[0]
    return top if top == "core" or top in FRONT_ENDS else None


def resolve(path, name, wing, root):
    """The file a quoted include reaches, searched as the compiler does: beside the file first,
    then in the wing's own include folder, then in the core's; last from the root, which no
    target searches but where a wrong include would most likely point."""
    folders = [path.parent, root / wing, root / "core", root]
    for folder in folders:
        candidate = (folder / name).resolve()
        if candidate.is_file():
            return candidate
    return None


def faults_of(path, root):
    wing = wing_of(path, root)
    if wing is None:
        return []
    faults = []
    lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, name = match.groups()
        closing = ">" if kind == "<" else '"'
        where = f"{path.relative_to(root)}:{number}: {kind}{name}{closing}"
        if kind == "<":
            if wing == "core" and not STANDARD_HEADER.match(name):
                faults.append(f"{where}: the core includes a system header")
            continue
        target = resolve(path, name, wing, root)
        if target is None:
            continue  # made by the build, such as the version header
        reached = wing_of(target, root)
        if reached not in ("core", wing):
            owner = reached or target.relative_to(root).parts[0]
            faults.append(f"{where}: {wing}/ reaches into {owner}/")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for path in sorted(root.rglob("*")):
        parts = path.relative_to(root).parts
        if path.suffix in SOURCE_SUFFIXES and not any(
            part == "build" or part == "node_modules" or part.startswith(".") for part in parts
        ):
            faults.extend(faults_of(path, root))
    for fault in faults:
        print(fault)
    print(f"include check: {len(faults)} includes against the layout")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
