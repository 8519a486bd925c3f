#!/usr/bin/env python3
"""Runs tools/include_graph.py on small source trees: an include resolved as the compiler does,
a loop through a bare include, a layer broken, and a clean tree."""
import os
import subprocess
import sys
import tempfile

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "include_graph.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True)
        return done.returncode, done.stdout


CASES = [
    # name, files, exit status, lines the output must hold, lines it must not
    ("a bare include names the file beside the including one",
     {"src/undo/Step.h": '#include "Types.h"\n', "src/undo/Types.h": "",
      "src/core/Types.h": ""},
     0, ["no cycle, layers kept"], ["undo             -> core"]),
    ("an include with a folder is looked up beside the including file first",
     {"src/help/Window.cpp": '#include "rtf/Reader.h"\n', "src/help/rtf/Reader.h": ""},
     0, ["help             -> help/rtf"], []),
    ("a bare include found on the include path is an edge to its folder",
     {"src/commands/Open.cpp": '#include "CommandLine.h"\n',
      "app/CommandLine.h": '#include "commands/Open.h"\n', "src/commands/Open.h": ""},
     1, ["commands         -> app", "cycle: app -> commands -> app"], []),
    ("a lower layer including a higher one fails",
     {"src/document/Doc.cpp": '#include "platform/Messages.h"\n',
      "src/platform/Messages.h": ""},
     1, ["layer broken: document -> platform (includes a higher layer)"], []),
    ("a folder with no layer fails",
     {"src/extra/Thing.cpp": '#include "core/Types.h"\n', "src/core/Types.h": ""},
     1, ["layer broken: extra -> core (a folder with no layer: add it to LAYERS)"], []),
    ("includes that name no file of the tree make no edge",
     {"src/core/A.cpp": '#include "gtest/gtest.h"\n#include "Missing.h"\n'},
     0, ["no cycle, layers kept"], ["core "]),
]


def main():
    failures = 0
    for name, files, status, present, absent in CASES:
        got_status, out = run(files)
        lines = out.splitlines()
        problems = []
        if got_status != status:
            problems.append(f"exit {got_status}, wanted {status}")
        problems += [f"missing line: {p}" for p in present if p not in lines]
        problems += [f"unwanted line: {a}" for a in absent if any(l.startswith(a) for l in lines)]
        if problems:
            failures += 1
            print(f"FAIL {name}:\n  " + "\n  ".join(problems) + "\n  output:\n    " + out.replace("\n", "\n    "))
        else:
            print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
