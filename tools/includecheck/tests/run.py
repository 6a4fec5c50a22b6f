#!/usr/bin/env python3
"""Runs the include check on small trees, each seeded with the faults it
names, and compares what the check reports with the case's expected.txt (an
empty file: the tree is clean). A case is a folder of cases/; the check must
fail exactly when it expects faults."""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = os.path.join(here, "..", "check.py")
failed = 0
for case in sorted(os.listdir(os.path.join(here, "cases"))):
    root = os.path.join(here, "cases", case)
    with open(os.path.join(root, "expected.txt"), encoding="utf-8") as f:
        expected = [line.rstrip("\n") for line in f if line.strip()]
    run = subprocess.run([sys.executable, check, "--root", root], capture_output=True, text=True)
    got = [line for line in run.stdout.splitlines() + run.stderr.splitlines() if line.strip()]
    status_ok = (run.returncode != 0) == bool(expected)
    if got != expected or not status_ok:
        failed += 1
        print(f"case {case}: exit {run.returncode}")
        print("  expected:\n    " + "\n    ".join(expected or ["(nothing)"]))
        print("  got:\n    " + "\n    ".join(got or ["(nothing)"]))
    else:
        print(f"case {case}: ok")
sys.exit(1 if failed else 0)
