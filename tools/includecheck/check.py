#!/usr/bin/env python3
"""The include rules of the project, checked over the source tree.

Every library of the project (the platform layer, each runtime library, the
benchmarks, the host tools) describes itself in a `layers.txt` in its folder:
where its sources and its public headers lie, which libraries below it it may
include, and the layers its files belong to, lowest first. This script reads
every such file and checks each C++ file of the tree:

- every file of a library belongs to exactly one of its layers, and every
  name a layer lists matches a file;
- an include of another library's header is allowed only when the including
  library `uses` that library, and only of a public header;
- within a library, a file includes only files of its own layer or below;
- a public header includes no private header;
- no header includes itself through others.

Client folders of a library (its tests, the generators linked to it) are not
layered; their includes are checked against the libraries like any other.

    check.py [--root DIR]                 check the tree, report every fault
    check.py --public-headers LIBRARY     print the library's public headers

Faults are printed as `file:line: message`; the exit status is 1 when there
is any.
"""

import argparse
import fnmatch
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# Folders never searched for layer files or sources.
SKIPPED_DIRS = {".git", "tests"}


class Fault(Exception):
    pass


class Library:
    def __init__(self, path):
        self.layerFile = path
        self.name = None
        self.sources = None
        self.public = None
        self.uses = []
        self.clients = []
        self.layers = []          # [(name, [entries])]
        self.files = {}           # relative path -> layer index, for layered files
        self.clientFiles = []
        self.unlayered = []
        self.entryLines = {}      # entry -> line in the layer file

    def isPublic(self, path):
        return self.public is not None and path.startswith(self.public + os.sep)


def parseLayerFile(root, path):
    library = Library(os.path.relpath(path, root))
    current = None
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            text = line.split("#", 1)[0].split()
            if not text:
                continue
            key, values = text[0], text[1:]
            where = f"{library.layerFile}:{number}"
            if key == "library" and len(values) == 1:
                library.name = values[0]
            elif key == "sources" and len(values) == 1:
                library.sources = os.path.normpath(values[0])
            elif key == "public" and len(values) == 1:
                library.public = os.path.normpath(values[0])
            elif key == "uses":
                library.uses.extend(values)
            elif key == "clients":
                library.clients.extend(values)
            elif key == "layer" and len(values) == 1:
                current = []
                library.layers.append((values[0], current))
            elif line[:1].isspace() and current is not None:
                for value in text:
                    current.append(value)
                    library.entryLines[value] = where
            else:
                raise Fault(f"{where}: cannot read '{line.strip()}'")
    if not library.name or not library.sources:
        raise Fault(f"{library.layerFile}: names no library or no sources")
    return library


def findLayerFiles(root):
    found = []
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        if "layers.txt" in files:
            found.append(os.path.join(directory, "layers.txt"))
    return found


def sourceFiles(root, directory, excluded=()):
    result = []
    base = os.path.join(root, directory)
    for current, dirs, files in os.walk(base):
        dirs[:] = sorted(dirs)
        relative = os.path.relpath(current, root)
        if any(relative == e or relative.startswith(e + os.sep) for e in excluded):
            dirs[:] = []
            continue
        result.extend(os.path.normpath(os.path.join(relative, f)) for f in sorted(files)
                      if f.endswith(SOURCE_SUFFIXES))
    return result


def assignLayers(root, library, faults):
    clientDirs = []
    for pattern in library.clients:
        for current, dirs, _ in os.walk(os.path.join(root, library.sources)):
            relative = os.path.relpath(current, os.path.join(root, library.sources))
            if fnmatch.fnmatch(relative, pattern):
                clientDirs.append(os.path.normpath(os.path.join(library.sources, relative)))
    library.clientFiles = [f for d in clientDirs for f in sourceFiles(root, d)]
    # Every file of the library's own folder must be claimed; a public folder
    # outside it may be shared with other libraries, which claim their own.
    required = set(sourceFiles(root, library.sources, clientDirs))
    candidates = set(required)
    if library.public and not (library.public + os.sep).startswith(library.sources + os.sep):
        candidates.update(sourceFiles(root, library.public))
    # Named files first, then units (file stems), then wildcards.
    claims = {}
    for kind in ("file", "unit", "pattern"):
        for index, (_, entries) in enumerate(library.layers):
            for entry in entries:
                isFile = entry.endswith(SOURCE_SUFFIXES) and not any(c in entry for c in "*?[")
                isPattern = any(c in entry for c in "*?[")
                entryKind = "file" if isFile else "pattern" if isPattern else "unit"
                if entryKind != kind:
                    continue
                matched = []
                for path in candidates:
                    name = os.path.basename(path)
                    if kind == "file":
                        hit = name == entry
                    elif kind == "unit":
                        hit = os.path.splitext(name)[0] == entry
                    else:
                        hit = fnmatch.fnmatch(os.path.relpath(path, library.sources), entry)
                    if hit:
                        matched.append(path)
                if not matched:
                    faults.append(f"{library.entryLines[entry]}: '{entry}' names no file of {library.name}")
                for path in matched:
                    if path in claims:
                        if claims[path][0] == kind and kind != "pattern":
                            faults.append(f"{library.entryLines[entry]}: {path} is listed twice")
                        continue
                    claims[path] = (kind, index)
    for path in sorted(candidates):
        if path in claims:
            library.files[path] = claims[path][1]
        elif path in required:
            faults.append(f"{path}:1: belongs to no layer of {library.name} ({library.layerFile})")
            library.unlayered.append(path)


def readIncludes(root, path):
    result = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                result.append((number, match.group(1) == '"', match.group(2)))
    return result


class Tree:
    def __init__(self, root):
        self.root = root
        self.libraries = {}
        self.owner = {}           # path -> library, for every layered or client file
        faults = []
        for path in findLayerFiles(root):
            library = parseLayerFile(root, path)
            if library.name in self.libraries:
                raise Fault(f"{library.layerFile}: library {library.name} is described twice")
            self.libraries[library.name] = library
        for library in self.libraries.values():
            for used in library.uses:
                if used not in self.libraries:
                    faults.append(f"{library.layerFile}: {library.name} uses unknown library {used}")
            assignLayers(root, library, faults)
            for path in list(library.files) + library.clientFiles + library.unlayered:
                if path in self.owner and self.owner[path] is not library:
                    faults.append(f"{path}:1: claimed by both {self.owner[path].name} and {library.name}")
                self.owner[path] = library
        for library in self.libraries.values():
            if library.public:
                for path in sourceFiles(root, library.public):
                    if path not in self.owner:
                        faults.append(f"{path}:1: a public header that no library claims")
        self.faults = sorted(set(faults))

    def resolve(self, including, library, quoted, name):
        """The file an include names, searched as the compiler would search
        the include path of the library; None for a header of the system."""
        searched = []
        if quoted:
            searched.append(os.path.dirname(including))
        searched.append(library.sources)
        if library.public:
            searched.append(library.public)
        for used in library.uses:
            other = self.libraries.get(used)
            if other and other.public:
                searched.append(other.public)
        for directory in searched:
            candidate = os.path.normpath(os.path.join(directory, name))
            if os.path.isfile(os.path.join(self.root, candidate)):
                return candidate
        return None

    def findAnywhere(self, name):
        for path, library in self.owner.items():
            if path.endswith(os.sep + name) or path == name:
                return path, library
        for library in self.libraries.values():
            if library.public:
                candidate = os.path.normpath(os.path.join(library.public, name))
                if candidate in self.owner:
                    return candidate, self.owner[candidate]
        return None, None

    def check(self):
        faults = list(self.faults)
        graph = {}
        for path, library in sorted(self.owner.items(), key=lambda item: item[0]):
            layered = path in library.files
            for line, quoted, name in readIncludes(self.root, path):
                where = f"{path}:{line}"
                target = self.resolve(path, library, quoted, name)
                if target is None:
                    other, owner = self.findAnywhere(name)
                    if other and owner is not library:
                        kind = "a public" if owner.isPublic(other) else "a private"
                        faults.append(f"{where}: {name} is {kind} header of {owner.name}, "
                                      f"which {library.name} does not use")
                    elif other:
                        faults.append(f"{where}: {name} is not on {library.name}'s include path")
                    elif quoted:
                        faults.append(f"{where}: {name} not found")
                    continue
                owner = self.owner.get(target)
                if owner is None:
                    faults.append(f"{where}: {target} belongs to no library")
                    continue
                graph.setdefault(path, []).append((line, target))
                if owner is not library:
                    if owner.name not in library.uses:
                        faults.append(f"{where}: {library.name} may not include {owner.name} ({name})")
                    elif not owner.isPublic(target):
                        faults.append(f"{where}: {name} is a private header of {owner.name}")
                    continue
                if library.isPublic(path) and not library.isPublic(target):
                    faults.append(f"{where}: public header includes private header {name}")
                if layered and target in library.files:
                    mine, theirs = library.files[path], library.files[target]
                    if theirs > mine:
                        faults.append(f"{where}: {os.path.basename(path)} ({library.layers[mine][0]}) "
                                      f"includes {name} ({library.layers[theirs][0]}), a higher layer")
        faults.extend(findCycles(graph))
        return faults


def findCycles(graph):
    faults = []
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for line, target in graph.get(node, []):
            if state.get(target) == "open":
                cycle = stack[stack.index(target):] + [target]
                faults.append(f"{node}:{line}: include cycle: " + " -> ".join(os.path.basename(c) for c in cycle))
            elif target not in state:
                visit(target)
        stack.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--public-headers", metavar="LIBRARY")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    try:
        tree = Tree(root)
    except Fault as fault:
        print(fault, file=sys.stderr)
        return 1
    if args.public_headers:
        library = tree.libraries.get(args.public_headers)
        if not library:
            print(f"no library {args.public_headers}", file=sys.stderr)
            return 1
        for path in sorted(p for p in library.files if library.isPublic(p)):
            print(os.path.join(root, path))
        return 0
    faults = tree.check()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
