#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Counts the functions of src/ and names each one longer than a limit.

A function's length is the number of lines from the line of its body's opening
brace to the line of its closing brace, both counted: a body `{ return 1; }` on
one line is 1, a body whose braces stand on lines 10 and 70 is 61. Every
function with a body written in src/ counts once, wherever it is defined
(a source or a header, a free function, a member, a constructor, a destructor,
a conversion operator; a template once, not per instantiation); a lambda is
part of the function it stands in. Implicit functions the compiler makes count
not.

The functions are found in clang's syntax tree (`clang -Xclang -ast-dump=json
-fsyntax-only`), each translation unit compiled as its build compiles it: the
Qt window, the command line and the core through the native build's
compile_commands.json, the Win32 window and what only Windows compiles (as
the Windows file system) through the Windows build's (its MinGW compiler
replaced by clang for the x86_64-w64-mingw32 target).

Usage: tools/function_lengths.py [--native build-test] [--windows build-windows]
                                 [--limit 60] [--all] [--jobs 6]
Prints the count of functions, the longest, and every function over the limit
(`lines file:line name`), longest first; --all prints every function. Exits 1
when a function is over the limit, 2 when a translation unit could not be read.
"""

import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(REPO, "src") + os.sep
FUNCTION_KINDS = {
    "FunctionDecl",
    "CXXMethodDecl",
    "CXXConstructorDecl",
    "CXXDestructorDecl",
    "CXXConversionDecl",
}


def library_folders(compiler):
    """The C++ library's header folders that a MinGW compiler searches, which
    clang does not find by itself for that target."""
    done = subprocess.run([compiler, "-std=c++20", "-E", "-x", "c++", "-", "-v"],
                          input="", capture_output=True, text=True)
    lines = done.stderr.splitlines()
    try:
        first = lines.index("#include <...> search starts here:") + 1
        last = lines.index("End of search list.")
    except ValueError:
        return []
    folders = [line.strip() for line in lines[first:last]]
    return [word for folder in folders if "/include/c++" in folder
            for word in ("-isystem", folder)]


def clang_command(entry, windows):
    """The entry's compiler call as a clang call that dumps its syntax tree."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    kept = []
    skip = False
    for word in words[1:]:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD", "-Werror") or word.startswith("-ffile-prefix-map"):
            continue
        kept.append(word)
    target = ["--target=x86_64-w64-mingw32", "-nostdinc++", *library_folders(words[0])] \
        if windows else []
    return ["clang++", *target, "-Xclang", "-ast-dump=json", "-fsyntax-only", "-w", *kept]


class Walker:
    """Walks the dump in the order clang wrote it. A location names its file
    only when it differs from the location written before it, so the file of
    every location is the last one named."""

    def __init__(self, found):
        self.file = None
        self.found = found
        self.in_lambda = 0

    def location(self, loc):
        if "spellingLoc" in loc:
            self.location(loc["spellingLoc"])
            self.location(loc["expansionLoc"])
            return None
        if "file" in loc:
            self.file = loc["file"]
        return (self.file, loc.get("offset"), loc.get("tokLen", 0))

    def walk(self, node):
        if isinstance(node, list):
            for item in node:
                self.walk(item)
            return
        if not isinstance(node, dict):
            return
        if "offset" in node or "spellingLoc" in node:
            self.location(node)
            return
        named = None
        kind = node.get("kind")
        if kind in FUNCTION_KINDS and not node.get("isImplicit") and not self.in_lambda:
            named = node.get("name", "?")
        self.in_lambda += kind == "LambdaExpr"
        for key, value in node.items():
            if key == "inner" and named is not None:
                self.body(named, value)
            else:
                self.walk(value)
        self.in_lambda -= kind == "LambdaExpr"

    def body(self, name, inner):
        for child in inner:
            if child.get("kind") != "CompoundStmt" or "range" not in child:
                self.walk(child)
                continue
            begin = self.spelled(child["range"]["begin"])
            end = self.spelled(child["range"]["end"])
            self.walk(child.get("inner", []))
            if begin and end and begin[0] == end[0] and begin[1] is not None:
                self.found.add((begin[0], begin[1], end[1], name))

    def spelled(self, loc):
        if "spellingLoc" in loc:
            spelled = self.location(loc["spellingLoc"])
            self.location(loc["expansionLoc"])
            return spelled
        return self.location(loc)


def functions_of(entry, windows):
    """(file, opening brace offset, closing brace offset, name) of every body."""
    command = clang_command(entry, windows)
    done = subprocess.run(command, cwd=entry["directory"], capture_output=True, text=True)
    if done.returncode != 0 or not done.stdout:
        sys.stderr.write("cannot read %s: %s\n" % (entry["file"], done.stderr.strip()[:2000]))
        return None
    found = set()
    Walker(found).walk(json.loads(done.stdout))
    return found


def line_of(text_lines, offset):
    """The 1-based line of a byte offset, from the offsets where lines start."""
    low, high = 0, len(text_lines) - 1
    while low < high:
        middle = (low + high + 1) // 2
        if text_lines[middle] <= offset:
            low = middle
        else:
            high = middle - 1
    return low + 1


def line_starts(path):
    with open(path, "rb") as source:
        data = source.read()
    starts = [0]
    for index, byte in enumerate(data):
        if byte == 0x0A:
            starts.append(index + 1)
    return starts


def entries(build, wanted):
    path = os.path.join(build, "compile_commands.json")
    with open(path, encoding="utf-8") as commands:
        for entry in json.load(commands):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            cpp = source.endswith((".cpp", ".cc", ".cxx", ".c"))
            if cpp and source.startswith(SOURCES) and wanted(os.path.relpath(source, REPO)):
                yield entry


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--native", default=os.path.join(REPO, "build-test"))
    parser.add_argument("--windows", default=os.path.join(REPO, "build-windows"))
    parser.add_argument("--limit", type=int, default=60)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--jobs", type=int, default=6)
    options = parser.parse_args()

    units = [(e, False) for e in entries(options.native, lambda p: not p.startswith("src/win32/"))]
    native = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e, _ in units}
    units += [(e, True) for e in entries(options.windows, lambda p: True)
              if os.path.realpath(os.path.join(e["directory"], e["file"])) not in native]
    bodies = {}
    failed = False
    with concurrent.futures.ProcessPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(functions_of, *zip(*units)))
    for (entry, _), found in zip(units, results):
        if found is None:
            failed = True
            continue
        for file, begin, end, name in found:
            path = os.path.realpath(os.path.join(entry["directory"], file))
            if path.startswith(SOURCES):
                bodies[(os.path.relpath(path, REPO), begin)] = (end, name)

    starts = {}
    lengths = []
    for (path, begin), (end, name) in bodies.items():
        if path not in starts:
            starts[path] = line_starts(os.path.join(REPO, path))
        first = line_of(starts[path], begin)
        last = line_of(starts[path], end)
        lengths.append((last - first + 1, path, first, name))
    lengths.sort(key=lambda item: (-item[0], item[1], item[2]))

    print("functions: %d in %d translation units" % (len(lengths), len(units)))
    if lengths:
        print("longest: %d lines, %s:%d %s" % (lengths[0][0], lengths[0][1], lengths[0][2],
                                                 lengths[0][3]))
    over = [item for item in lengths if item[0] > options.limit]
    print("over %d lines: %d" % (options.limit, len(over)))
    for length, path, line, name in lengths if options.all else over:
        print("%5d %s:%d %s" % (length, path, line, name))
    if failed:
        return 2
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
