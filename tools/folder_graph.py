#!/usr/bin/env python3
"""Draws which folder of src/ includes which, from the code's own #include lines.

Writes a Graphviz dot file (FILE.dot), a plain-text table of the arrows (FILE.txt) and, when
`dot` is installed, a picture (FILE.svg). An arrow A -> B means some file of A includes a file
of B; its weight is the number of such include lines. Folders are drawn bottom-up in the
order of LAYERS; an arrow from a lower folder to a higher one is an up arrow, drawn red and
counted apart. The engine (platform) is left out of the drawing: everything may include it.

    python3 tools/folder_graph.py OUT_BASENAME [--src DIR] [--title TEXT]
"""

import argparse
import collections
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_includes import folder_includes  # noqa: E402

# Low to high. The stores and the sound are used by everything; the services sit over them;
# in a run, weapons hit enemies, enemies hit the hero, the run directs all three and the bosses
# are the run's set pieces; the screens come last, the pet and hero screens inside the menus.
LAYERS = ["progress", "sound", "services", "weapons", "enemies", "player", "run", "bosses",
          "heroes", "collection", "menus"]
ENGINE = "platform"
OPEN = ["scenes", "app"]


def arrows(src_root):
    folders = set(LAYERS) | {ENGINE} | set(OPEN)
    counts = collections.Counter()
    for folder in LAYERS:
        for _path, _number, _line, target in folder_includes(src_root, folder, folders):
            if target in LAYERS and target != folder:
                counts[(folder, target)] += 1
    return counts


def is_up(source, target):
    return LAYERS.index(source) < LAYERS.index(target)


def write_dot(counts, title):
    lines = ["digraph folders {", f'  label="{title}"; labelloc=t; rankdir=BT;',
             '  node [shape=box, style=rounded, fontname="sans-serif"];',
             '  edge [fontname="sans-serif", fontsize=9];']
    for rank, folder in enumerate(LAYERS):
        lines.append(f'  {folder} [label="{rank + 1} {folder}"];')
    # Same-rank chains keep the folders in layer order from bottom to top.
    for low, high in zip(LAYERS, LAYERS[1:]):
        lines.append(f"  {low} -> {high} [style=invis, weight=10];")
    for (source, target), n in sorted(counts.items()):
        colour = "red" if is_up(source, target) else "gray40"
        lines.append(f'  {source} -> {target} [label="{n}", color={colour}, fontcolor={colour}, constraint=false];')
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_table(counts, title):
    up = sorted(k for k in counts if is_up(*k))
    down = sorted(k for k in counts if not is_up(*k))
    out = [title, "", "Layers, low to high: " + " < ".join(LAYERS), "",
           f"{len(counts)} arrows, {len(up)} up, {len(down)} down; include lines per arrow in brackets", "",
           "Up (a lower folder includes a higher one):"]
    out += [f"  {s} -> {t}  ({counts[(s, t)]})" for s, t in up] or ["  none"]
    out += ["", "Down:"]
    out += [f"  {s} -> {t}  ({counts[(s, t)]})" for s, t in down]
    return "\n".join(out) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="path without suffix, e.g. docs/structure_after")
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--title", default="Folder includes of src/")
    args = parser.parse_args(argv)
    counts = arrows(os.path.normpath(args.src))
    with open(args.out + ".dot", "w", encoding="utf-8") as f:
        f.write(write_dot(counts, args.title))
    table = write_table(counts, args.title)
    with open(args.out + ".txt", "w", encoding="utf-8") as f:
        f.write(table)
    if shutil.which("dot"):
        subprocess.run(["dot", "-Tsvg", args.out + ".dot", "-o", args.out + ".svg"], check=True)
    print(table, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
