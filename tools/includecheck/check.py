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

A library whose `layers.txt` says `layout folders` keeps each layer in a
folder of its own and is checked by units, a header and the source of its
stem: no unit reaches a unit of a higher layer, and units form no cycle but
those listed, with their reasons, under "Listed ties" in
docs/headers-and-layers.md.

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
# Where the includes that may close a unit cycle or reach up are listed.
TIES_DOC = os.path.join("docs", "headers-and-layers.md")
TIES_HEADING = "### Listed ties"
TIES_COLUMNS = ["library", "file", "includes", "why"]
HEADING = re.compile(r"^#{1,6}\s")


class Fault(Exception):
    pass


class Library:
    def __init__(self, path):
        self.layerFile = path
        self.name = None
        self.sources = None
        self.public = None
        self.folders = False      # `layout folders`: a layer is a folder
        self.uses = []
        self.clients = []
        self.layers = []          # [(name, [entries])]
        self.files = {}           # relative path -> layer index, for layered files
        self.clientFiles = []
        self.unlayered = []
        self.entryLines = {}      # entry -> line in the layer file
        # Only for `layout folders`:
        self.folderLayer = {}     # file of a layer folder -> its layer index
        self.sourcesByStem = {}   # stem -> the .cpp files of the layer folders
        self.partner = {}         # public header -> the source it forms a unit with
        self.unitOf = {}          # layered file -> unit name
        self.unitLayer = {}       # unit name -> layer index

    def isPublic(self, path):
        return self.public is not None and path.startswith(self.public + os.sep)

    def layerName(self, index):
        return self.layers[index][0]


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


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
            elif key == "layout" and values == ["folders"]:
                library.folders = True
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


def isBuildTree(name):
    """A build folder ("build", "build-asan", ...), not a source folder whose
    name only begins the same way ("builder")."""
    return name == "build" or name.startswith("build-")


def findLayerFiles(root):
    found = []
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not isBuildTree(d))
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


def clientDirectories(root, library):
    """The folders of `sources` that a `clients` pattern matches."""
    base = os.path.join(root, library.sources)
    found = []
    for pattern in library.clients:
        for current, _, _ in os.walk(base):
            relative = os.path.relpath(current, base)
            if fnmatch.fnmatch(relative, pattern):
                found.append(os.path.normpath(os.path.join(library.sources, relative)))
    return found


def entryKind(entry):
    if any(c in entry for c in "*?["):
        return "pattern"
    return "file" if entry.endswith(SOURCE_SUFFIXES) else "unit"


def entryMatches(library, kind, entry, path):
    name = os.path.basename(path)
    if kind == "file":
        return name == entry
    if kind == "unit":
        return os.path.splitext(name)[0] == entry
    return fnmatch.fnmatch(os.path.relpath(path, library.sources), entry)


def assignLayers(root, library, faults):
    """Layers as lists: each entry claims the files it names."""
    clientDirs = clientDirectories(root, library)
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
                if entryKind(entry) != kind:
                    continue
                matched = [p for p in candidates if entryMatches(library, kind, entry, p)]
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


def topFolder(library, path):
    """The folder directly under `sources` that holds the file, or None for
    a file that lies in `sources` itself."""
    parts = os.path.relpath(path, library.sources).split(os.sep)
    return parts[0] if len(parts) > 1 else None


def assignFolderLayers(root, library, faults):
    """Layers as folders: a file of `<sources>/<layer>/` belongs to that
    layer; the entries place public headers and files outside the folders."""
    clientDirs = clientDirectories(root, library)
    library.clientFiles = [f for d in clientDirs for f in sourceFiles(root, d)]
    folders = {name: index for index, (name, _) in enumerate(library.layers)}
    outside = []
    for path in sourceFiles(root, library.sources, clientDirs):
        if library.isPublic(path):
            continue
        index = folders.get(topFolder(library, path))
        if index is None:
            outside.append(path)
            continue
        library.folderLayer[path] = index
        library.files[path] = index
        if path.endswith(".cpp"):
            library.sourcesByStem.setdefault(stem(path), []).append(path)
    publicFiles = sourceFiles(root, library.public) if library.public else []
    placeEntries(library, publicFiles, outside, faults)
    reportOutside(library, outside, faults)


def namedFiles(entry, paths, base):
    """The files an entry names: by path under `base` when it holds a
    slash, else by file name."""
    if "/" in entry:
        return [p for p in paths if os.path.relpath(p, base) == os.path.normpath(entry)]
    return [p for p in paths if os.path.basename(p) == entry]


def placeEntries(library, publicFiles, outside, faults):
    for index, (_, entries) in enumerate(library.layers):
        for entry in entries:
            where = library.entryLines[entry]
            # A public header first: a private header of the same name in a
            # layer folder is placed by its folder, not by the entry.
            matched = (namedFiles(entry, publicFiles, library.public)
                       or namedFiles(entry, outside, library.sources)
                       or namedFiles(entry, list(library.folderLayer), library.sources))
            if not matched:
                faults.append(f"{where}: '{entry}' names no file of {library.name}")
            for path in matched:
                placeEntry(library, path, index, where, faults)


def placeEntry(library, path, index, where, faults):
    home = library.folderLayer.get(path)
    if home is not None:
        if home != index:
            faults.append(f"{where}: {path} lies in the folder of layer {library.layerName(home)}, "
                          f"not of {library.layerName(index)}")
        return
    if path in library.files:
        faults.append(f"{where}: {path} is listed twice")
        return
    library.files[path] = index
    if library.isPublic(path):
        pairListedHeader(library, path, index, where, faults)


def pairListedHeader(library, header, index, where, faults):
    """A listed public header forms a unit with the source of its stem in
    its own layer's folder; one whose source lies in another layer's folder
    splits the unit over two layers."""
    found = library.sourcesByStem.get(stem(header), [])
    mine = [s for s in found if library.folderLayer[s] == index]
    if len(mine) == 1:
        library.partner[header] = mine[0]
        return
    if mine:
        faults.append(f"{where}: {os.path.basename(header)} pairs with several sources of "
                      f"{library.layerName(index)} ({', '.join(mine)})")
        return
    if found:
        faults.append(f"{where}: {os.path.basename(header)} is listed under {library.layerName(index)}, "
                      f"but its source {found[0]} lies in the folder of "
                      f"{library.layerName(library.folderLayer[found[0]])}: the unit is split")


def reportOutside(library, outside, faults):
    """Files of `sources` outside every layer folder that no entry places:
    one fault a file in `sources` itself, one a folder below it."""
    strayFolders = {}
    for path in outside:
        folder = topFolder(library, path)
        if folder is not None:
            strayFolders.setdefault(folder, path)
        if path in library.files:
            continue
        library.unlayered.append(path)
        if folder is None:
            faults.append(f"{path}:1: lies in no layer folder of {library.name} ({library.layerFile})")
    for folder in sorted(strayFolders):
        faults.append(f"{os.path.join(library.sources, folder)}: holds sources but is neither a layer "
                      f"nor a client folder of {library.name} ({library.layerFile})")


def pairUnlistedHeaders(root, library, claimed, faults):
    """A public header that no library lists joins the unit of the one
    source of its stem in the library's layer folders."""
    if not library.public:
        return
    for header in sourceFiles(root, library.public):
        if header in claimed:
            continue
        found = library.sourcesByStem.get(stem(header), [])
        if len(found) == 1:
            library.files[header] = library.folderLayer[found[0]]
            library.partner[header] = found[0]
        elif found:
            faults.append(f"{header}:1: a public header that pairs with several sources of "
                          f"{library.name} ({', '.join(found)}): list it under its layer")
            library.unlayered.append(header)


def buildUnits(library, faults):
    """A unit is a header and the source of its stem in one folder, or a
    public header and the source it pairs with; a file without partner is a
    unit of its own."""
    for path, index in sorted(library.files.items()):
        if library.isPublic(path):
            continue
        name = os.path.splitext(os.path.relpath(path, library.sources))[0]
        if library.unitLayer.setdefault(name, index) != index:
            faults.append(f"{path}:1: unit {name} is split over layers "
                          f"{library.layerName(library.unitLayer[name])} and {library.layerName(index)}")
        library.unitOf[path] = name
    for path, index in sorted(library.files.items()):
        if not library.isPublic(path):
            continue
        partner = library.partner.get(path)
        name = library.unitOf[partner] if partner else os.path.relpath(path, library.public)
        library.unitOf[path] = name
        library.unitLayer.setdefault(name, index)


def readIncludes(root, path):
    result = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                result.append((number, match.group(1) == '"', match.group(2)))
    return result


def tableCells(line):
    cells = [cell.strip().strip("`").strip() for cell in line.strip().strip("|").split("|")]
    return cells + [""] * (len(TIES_COLUMNS) - len(cells))


def readTieRows(root):
    """The rows of the table under the ties heading: (line, cells)."""
    path = os.path.join(root, TIES_DOC)
    if not os.path.isfile(path):
        return []
    rows = []
    inSection = inTable = False
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if HEADING.match(line):
                inSection, inTable = line.strip() == TIES_HEADING, False
                continue
            if not inSection or not line.strip().startswith("|"):
                continue
            cells = tableCells(line)
            if not inTable:
                inTable = cells == TIES_COLUMNS
            elif not all(set(cell) <= set("-: ") for cell in cells):
                rows.append((number, cells))
    return rows


class Ties:
    """The listed ties: includes left out of the unit rules."""

    def __init__(self, root, libraries):
        self.rows = {}            # (library, file, include) -> line in the doc
        self.used = set()
        self.faults = []
        for number, (library, path, include, why) in ((n, c[:4]) for n, c in readTieRows(root)):
            where = f"{TIES_DOC}:{number}"
            if library not in libraries:
                self.faults.append(f"{where}: the tie names unknown library {library}")
            elif not why:
                self.faults.append(f"{where}: the tie of {path} to {include} gives no reason")
            else:
                self.rows[(library, os.path.normpath(path), include)] = number

    def use(self, library, path, include):
        key = (library.name, path, include)
        if key not in self.rows:
            return False
        self.used.add(key)
        return True

    def stale(self):
        faults = []
        for key, number in sorted(self.rows.items(), key=lambda item: item[1]):
            if key not in self.used:
                _, path, include = key
                faults.append(f"{TIES_DOC}:{number}: the tie names no include of {key[0]}: "
                              f"{path} does not include {include}")
        return faults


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
            (assignFolderLayers if library.folders else assignLayers)(root, library, faults)
        self.pairPublicHeaders(faults)
        for library in self.libraries.values():
            for path in list(library.files) + library.clientFiles + library.unlayered:
                if path in self.owner and self.owner[path] is not library:
                    faults.append(f"{path}:1: claimed by both {self.owner[path].name} and {library.name}")
                self.owner[path] = library
        faults.extend(self.unclaimedPublicHeaders())
        self.faults = sorted(set(faults))
        self.ties = Ties(root, self.libraries)

    def pairPublicHeaders(self, faults):
        """Once every library has listed its headers, the libraries laid out
        in folders pair the rest by stem and form their units."""
        claimed = {path for library in self.libraries.values()
                   for path in list(library.files) + library.unlayered}
        for library in self.libraries.values():
            if library.folders:
                pairUnlistedHeaders(self.root, library, claimed, faults)
                buildUnits(library, faults)

    def unclaimedPublicHeaders(self):
        faults = []
        for library in self.libraries.values():
            if not library.public:
                continue
            for path in sourceFiles(self.root, library.public):
                if path in self.owner:
                    continue
                fault = f"{path}:1: a public header that no library claims"
                if any(other.folders and other.public == library.public for other in self.libraries.values()):
                    fault += " and no source of its stem pairs with: list it under its layer"
                faults.append(fault)
        return faults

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

    def unresolved(self, where, library, quoted, name):
        other, owner = self.findAnywhere(name)
        if other and owner is not library:
            kind = "a public" if owner.isPublic(other) else "a private"
            return f"{where}: {name} is {kind} header of {owner.name}, which {library.name} does not use"
        if other:
            return f"{where}: {name} is not on {library.name}'s include path"
        if quoted:
            return f"{where}: {name} not found"
        return None

    def check(self):
        faults = list(self.faults)
        graph = {}                # file -> [(line, included file)]
        unitEdges = {}            # library -> unit -> unit -> (where, include)
        for path, library in sorted(self.owner.items(), key=lambda item: item[0]):
            for line, quoted, name in readIncludes(self.root, path):
                tied = self.ties.use(library, path, name)
                where = f"{path}:{line}"
                target = self.resolve(path, library, quoted, name)
                if target is None:
                    fault = self.unresolved(where, library, quoted, name)
                    if fault:
                        faults.append(fault)
                    continue
                owner = self.owner.get(target)
                if owner is None:
                    faults.append(f"{where}: {target} belongs to no library")
                    continue
                graph.setdefault(path, []).append((line, target))
                if owner is not library:
                    faults.extend(self.foreignIncludeFaults(where, library, owner, target, name))
                    continue
                if library.isPublic(path) and not library.isPublic(target):
                    faults.append(f"{where}: public header includes private header {name}")
                if library.folders:
                    faults.extend(unitEdge(where, library, path, target, name, tied, unitEdges))
                else:
                    faults.extend(fileLayerFaults(where, library, path, target, name))
        faults.extend(findCycles(graph))
        for name in sorted(unitEdges):
            faults.extend(findUnitCycles(unitEdges[name]))
        return faults + self.ties.faults + self.ties.stale()

    @staticmethod
    def foreignIncludeFaults(where, library, owner, target, name):
        if owner.name not in library.uses:
            return [f"{where}: {library.name} may not include {owner.name} ({name})"]
        if not owner.isPublic(target):
            return [f"{where}: {name} is a private header of {owner.name}"]
        return []


def fileLayerFaults(where, library, path, target, name):
    """Layers as lists: a file includes only files of its layer or below."""
    if path not in library.files or target not in library.files:
        return []
    mine, theirs = library.files[path], library.files[target]
    if theirs <= mine:
        return []
    return [f"{where}: {os.path.basename(path)} ({library.layerName(mine)}) "
            f"includes {name} ({library.layerName(theirs)}), a higher layer"]


def unitEdge(where, library, path, target, name, tied, unitEdges):
    """Layers as folders: records the include as an edge between two units
    and reports it when it reaches a higher layer. A listed tie is no edge."""
    mine, theirs = library.unitOf.get(path), library.unitOf.get(target)
    if mine is None or theirs is None or mine == theirs or tied:
        return []
    unitEdges.setdefault(library.name, {}).setdefault(mine, {}).setdefault(theirs, (where, name))
    low, high = library.unitLayer[mine], library.unitLayer[theirs]
    if high <= low:
        return []
    return [f"{where}: unit {mine} ({library.layerName(low)}) reaches unit {theirs} "
            f"({library.layerName(high)}), a higher layer"]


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


def stronglyConnected(graph):
    """The strongly connected components of a graph {node: {node: ...}},
    each sorted (Tarjan's algorithm)."""
    index, low, stack, onStack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        onStack.add(node)
        for target in sorted(graph.get(node, {})):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in onStack:
                low[node] = min(low[node], index[target])
        if low[node] != index[node]:
            return
        component = []
        while not component or component[-1] != node:
            component.append(stack.pop())
            onStack.discard(component[-1])
        components.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return components


def shortestCycle(graph, component):
    """The shortest way from the component's first unit back to itself."""
    start, members = component[0], set(component)
    previous = {start: None}
    queue = [start]
    for node in queue:
        for target in sorted(graph.get(node, {})):
            if target == start:
                way = [node]
                while previous[way[-1]] is not None:
                    way.append(previous[way[-1]])
                return list(reversed(way)) + [start]
            if target in members and target not in previous:
                previous[target] = node
                queue.append(target)
    return [start]


def findUnitCycles(graph):
    faults = []
    for component in stronglyConnected(graph):
        if len(component) < 2:
            continue
        cycle = shortestCycle(graph, component)
        steps = [graph[a][b] for a, b in zip(cycle, cycle[1:])]
        fault = (f"{steps[0][0]}: unit cycle: {' -> '.join(cycle)} ("
                 + "; ".join(f"{where} includes {name}" for where, name in steps) + ")")
        rest = [unit for unit in component if unit not in cycle]
        if rest:
            fault += "; in the same knot: " + ", ".join(rest)
        faults.append(fault)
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
