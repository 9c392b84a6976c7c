#!/usr/bin/env python3
"""Turns a frame_bench run with repetitions, written as JSON, into the README's table: medians,
and each flock's frame beside the pair floor on the same positions and the plain steps of the
same run."""
import json
import sys

SHAPES = [
    ("formed flock", "formed"),
    ("many panic", "manyPanic"),
    ("many panic, 20 considered", "manyPanicTwentyTaken"),
    ("random cloud", "cloud"),
    ("formed, one at NaN", "oneAtNaN"),
    ("scattered over 40 x 40", "scattered"),
    ("range 1e30, all panic", "allInSightPanicking"),
    ("many panic, 21st at NaN", "manyPanicNearNaN"),
    ("stacks of five, all panic", "stackedPanicking"),
    ("on a lattice, all panic", "latticePanicking"),
    ("everyone at NaN", "allAtNaN"),
]


def medians(path):
    with open(path) as f:
        run = json.load(f)
    found = {}
    for b in run["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name, size = b["run_name"].split("/")
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        found[(name, int(size))] = (b["real_time"] * scale, b.get("panicking"))
    return found


def ratio(a, b):
    """a / b, written as a fraction of 1 below a tenth, else to two places."""
    return f"1/{b / a:.0f}" if a * 10 < b else f"{a / b:.2f}"


def main(path):
    found = medians(path)
    print("| flock | N | frame ms | ns per creature | pair floor ms | frame / floor "
          "| plain steps ms | frame / plain | panicking |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    sizes = sorted({size for (_, size) in found})
    for label, shape in SHAPES:
        for size in sizes:
            if ("Frame_" + shape, size) not in found:
                continue
            ms, panicking = found[("Frame_" + shape, size)]
            floor = found.get(("PairFloor_" + shape, size), (None,))[0]
            plain_ms = found.get(("PlainFrame_" + shape, size), (None,))[0]
            cells = [label, str(size), f"{ms:.3f}", f"{ms * 1e6 / size:.0f}",
                     f"{floor:.3f}" if floor else "",
                     ratio(ms, floor) if floor else "",
                     f"{plain_ms:.3f}" if plain_ms else "",
                     ratio(ms, plain_ms) if plain_ms else "",
                     f"{panicking:.0%}" if panicking is not None else ""]
            print("| " + " | ".join(cells) + " |")

if __name__ == "__main__":
    main(sys.argv[1])
