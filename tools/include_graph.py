#!/usr/bin/env python3
"""Prints which source folders include which, from the #include lines, and any loops.

Usage: tools/include_graph.py [repo root]. Folders are src/<name> (src/help/rtf on its
own) and app.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SUBFOLDERS = ("help/rtf",)


def folder_of(path):
    """The folder name of a path relative to src/ (or app)."""
    for sub in SUBFOLDERS:
        if path.startswith(sub + "/"):
            return sub
    return path.split("/")[0] if "/" in path else None


def main():
    edges = defaultdict(set)
    for top in ("src", "app"):
        base = os.path.join(ROOT, top)
        for dirpath, _, files in os.walk(base):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, base)
                source = "app" if top == "app" else folder_of(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = folder_of(m.group(1))
                        if target is None:
                            target = "app" if top == "app" else source
                        if target != source:
                            edges[source].add(target)
    for source in sorted(edges):
        print(f"{source:16} -> {', '.join(sorted(edges[source]))}")
    loops = sorted({tuple(sorted((a, b))) for a in edges for b in edges[a] if a in edges.get(b, ())})
    print("two-way pairs:", ", ".join(f"{a} <-> {b}" for a, b in loops) if loops else "none")
    # Longer cycles: a depth-first search for a back edge.
    state = {}
    cycle = []

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1 and not cycle:
                cycle.extend(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    print("a loop:", " -> ".join(cycle) if cycle else "none")


if __name__ == "__main__":
    main()
