#!/usr/bin/env python3
"""Checks the direction of every include in the tree.

The core (core/) includes only the C++ standard library and itself, and inside it each folder
only the folders of its layer and those below: the parameters at the bottom, then what the search
and the rules share, the neighbour search, the flock's rules, and the pixel geometry on top. Each
front end (windows/, x11/, web/) includes the standard library, its own system's headers, the
core and itself, never another front end. No two files include each other however far round, a
header and its source taken as one. Prints each include that breaks this and exits 1, else
exits 0.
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
# The core's folders from the bottom up.
CORE_LAYERS = ("config", "creatures", "neighbours", "flock", "render")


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


def core_layer_of(path, root):
    """The layer of a core file's folder, or None for a file outside the core's layers."""
    parts = path.relative_to(root).parts
    if len(parts) < 3 or parts[0] != "core" or parts[1] not in CORE_LAYERS:
        return None
    return CORE_LAYERS.index(parts[1])


def unit_of(path, root):
    """A header and its source as one: the path without its suffix."""
    return str(path.relative_to(root).with_suffix(""))


def faults_of(path, root, includes):
    """The includes of one file against the layout; adds each reached file's unit to `includes`."""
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
        if unit_of(target, root) != unit_of(path, root):
            includes.setdefault(unit_of(path, root), set()).add(unit_of(target, root))
        reached = wing_of(target, root)
        if reached not in ("core", wing):
            owner = reached or target.relative_to(root).parts[0]
            faults.append(f"{where}: {wing}/ reaches into {owner}/")
        layer = core_layer_of(path, root)
        reached_layer = core_layer_of(target, root)
        if wing == "core" and layer is not None and reached_layer is not None:
            if reached_layer > layer:
                faults.append(
                    f"{where}: {CORE_LAYERS[layer]}/ reaches up into {CORE_LAYERS[reached_layer]}/"
                )
    return faults


def cycles_of(includes):
    """One fault for each unit that a chain of includes leads back to."""
    faults = []
    state = {}  # a unit on the chain being followed is "open", one fully followed "done"

    def follow(unit, chain):
        state[unit] = "open"
        for reached in sorted(includes.get(unit, ())):
            if state.get(reached) == "open":
                loop = chain[chain.index(reached) :] + [reached]
                faults.append("include cycle: " + " -> ".join(loop))
            elif reached not in state:
                follow(reached, chain + [reached])
        state[unit] = "done"

    for unit in sorted(includes):
        if unit not in state:
            follow(unit, [unit])
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    includes = {}
    for path in sorted(root.rglob("*")):
        parts = path.relative_to(root).parts
        if path.suffix in SOURCE_SUFFIXES and not any(
            part == "build" or part == "node_modules" or part.startswith(".") for part in parts
        ):
            faults.extend(faults_of(path, root, includes))
    faults.extend(cycles_of(includes))
    for fault in faults:
        print(fault)
    print(f"include check: {len(faults)} includes against the layout")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
