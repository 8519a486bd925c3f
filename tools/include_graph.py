#!/usr/bin/env python3
"""Prints which source folders include which, from the #include lines; fails on a loop or on a
folder that includes one of a higher layer.

Usage: tools/include_graph.py [repo root]

Each quoted include is resolved as the compiler resolves it: first beside the including file,
then on the include path (src/, app/). So a bare include "X.h" names the file beside the
including one when there is one. Folders are the directories under src/ (src/help/rtf is its
own, as is src/engine/codecs) and app. Exit status 1 on a cycle or a layer broken, else 0.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
INCLUDE_PATH = ("src", "app")

# The layers of the build's libraries, lowest first; a folder may include its own layer and
# those below. They match the targets in CMakeLists.txt: quillet_core, quillet_document,
# quillet_platform, quillet_commands, quillet_ui and the program.
LAYERS = {
    "core": 0, "engine": 0, "engine/codecs": 0, "files": 0, "formats/savestates": 0,
    "help/rtf": 0,
    "document": 1, "undo": 1,
    "platform": 2,
    "commands": 3,
    "mapwindow": 4, "tileviewer": 4, "tileeditor": 4, "help": 4,
    "app": 5,
}


def folder_of(path):
    """The folder of a file: its directory relative to src/, or app; None outside them."""
    parts = os.path.relpath(path, ROOT).split(os.sep)
    if parts[0] == "app":
        return "app"
    if parts[0] == "src" and len(parts) > 2:
        return "/".join(parts[1:-1])
    return None


def resolve(including_dir, name):
    """The file an include names, looked up as the compiler does; None for one outside."""
    for base in (including_dir,) + tuple(os.path.join(ROOT, p) for p in INCLUDE_PATH):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def folder_edges():
    edges = defaultdict(set)
    for top in INCLUDE_PATH:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                source = folder_of(full)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        found = resolve(dirpath, m.group(1))
                        target = folder_of(found) if found else None
                        if source and target and target != source:
                            edges[source].add(target)
    return edges


def find_cycles(edges):
    """Every back edge found by a depth-first search, as the loop it closes."""
    cycles, state, stack = [], {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                cycles.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return cycles


def layer_breaks(edges):
    breaks = []
    for source in sorted(edges):
        for target in sorted(edges[source]):
            if source not in LAYERS or target not in LAYERS:
                breaks.append(f"{source} -> {target} (a folder with no layer: add it to LAYERS)")
            elif LAYERS[target] > LAYERS[source]:
                breaks.append(f"{source} -> {target} (includes a higher layer)")
    return breaks


def main():
    edges = folder_edges()
    for source in sorted(edges):
        print(f"{source:16} -> {', '.join(sorted(edges[source]))}")
    cycles = find_cycles(edges)
    breaks = layer_breaks(edges)
    for cycle in cycles:
        print("cycle: " + " -> ".join(cycle))
    for line in breaks:
        print("layer broken: " + line)
    if cycles or breaks:
        return 1
    print("no cycle, layers kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
