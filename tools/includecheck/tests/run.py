#!/usr/bin/env python3
"""Runs the include check on small trees, each seeded with the faults it
names, and compares what the check reports with the case's expected.txt (an
empty file: the tree is clean). A case is a folder of cases/; the check must
fail exactly when it expects faults. A case may also hold public-headers.txt:
a library's name, then the public headers the check must list for it."""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
check = os.path.join(here, "..", "check.py")


def readLines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def report(case, what, expected, got):
    print(f"case {case}: {what}")
    print("  expected:\n    " + "\n    ".join(expected or ["(nothing)"]))
    print("  got:\n    " + "\n    ".join(got or ["(nothing)"]))


def runFaults(case, root):
    expected = readLines(os.path.join(root, "expected.txt"))
    run = subprocess.run([sys.executable, check, "--root", root], capture_output=True, text=True)
    got = [line for line in run.stdout.splitlines() + run.stderr.splitlines() if line.strip()]
    if got == expected and (run.returncode != 0) == bool(expected):
        return True
    report(case, f"exit {run.returncode}", expected, got)
    return False


def runPublicHeaders(case, root):
    listing = os.path.join(root, "public-headers.txt")
    if not os.path.isfile(listing):
        return True
    library, *expected = readLines(listing)
    run = subprocess.run([sys.executable, check, "--root", root, "--public-headers", library],
                         capture_output=True, text=True)
    got = [os.path.relpath(line, root) for line in run.stdout.splitlines() if line.strip()]
    if got == expected and run.returncode == 0:
        return True
    report(case, f"public headers of {library}, exit {run.returncode}", expected, got + run.stderr.splitlines())
    return False


failed = 0
for case in sorted(os.listdir(os.path.join(here, "cases"))):
    root = os.path.join(here, "cases", case)
    ok = runFaults(case, root) & runPublicHeaders(case, root)
    failed += not ok
    if ok:
        print(f"case {case}: ok")
sys.exit(1 if failed else 0)
