#!/usr/bin/env python3
"""Finds files of a folder that depend on each other in a loop, by includes or by calls.

usage: scripts/file-loops.py BUILD_DIR [FOLDER]   (FOLDER defaults to game)

A file is a header and the source of the same name beside it; a source with no header of its own
name goes with the header whose name begins its own (LevelManagerMotion.cpp with LevelManager.h:
one class's sources, split by concern). File A depends on file B when one
of A's two includes B's header, directly or through other headers, as the compiler's dependency
output of the build says (the .o.d files beside the objects, or the compiler run with -MM where
there are none, and on each header that has no source), or when A's object refers to a symbol that only B's object
defines (nm): a call, a constructor, a variable. Calls through an interface name no symbol of
the class behind it, which is how a loop is broken. The build must be a GCC or Clang build of
the tree with compile_commands.json, built (the objects read are the ones that exist).

Prints each loop as its files and, for every dependency inside it, why (the header included or
a symbol used); exits 1 when there is a loop, 0 when there is none.
"""

import json
import os
import shlex
import subprocess
import sys
from collections import defaultdict


def unit_of(path, root):
    """The file a path belongs to: its path under the tree without the extension, or None."""
    real = os.path.realpath(path)
    if not real.startswith(root + os.sep):
        return None
    stem, ext = os.path.splitext(os.path.relpath(real, root))
    return stem if ext in (".h", ".cpp") else None


def read_depfile(text):
    """The prerequisites of a make rule as the compiler writes it."""
    body = text.replace("\\\n", " ").split(":", 1)[1]
    return [word for word in body.split() if word != "\\"]


def class_header(source, headers):
    """The header whose name begins the name of a source without a header of its own (the class
    a source split by concern belongs to, as LevelManagerMotion.cpp to LevelManager.h), or None."""
    name = os.path.splitext(os.path.basename(source))[0]
    matches = [header for header in headers if name.startswith(os.path.splitext(os.path.basename(header))[0])]
    return max(matches, key=lambda header: len(os.path.basename(header)), default=None)


def compile_command(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def header_dependencies(header, entry):
    """What `header` includes (its own path first), with the flags of `entry`, a source of its
    folder's target."""
    args = compile_command(entry)
    kept = [args[0]]
    skip = False
    for arg in args[1:]:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-MD", "-MMD") or arg == entry["file"]:
            continue
        kept.append(arg)
    result = subprocess.run(kept + ["-x", "c++", "-MM", header], cwd=entry["directory"], capture_output=True,
                            text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"file-loops: cannot read the includes of {header}:\n{result.stderr}")
    return read_depfile(result.stdout)


def symbols(obj):
    """(defined, referenced) symbols of an object; weak and local definitions are left out, as
    inline code of a header belongs to the header."""
    result = subprocess.run(["nm", "-P", obj], capture_output=True, text=True, check=True)
    defined, referenced = set(), set()
    for line in result.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            referenced.add(name)
        elif kind in "TDBRGSu":
            defined.add(name)
    return defined, referenced


def demangle(names):
    result = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True)
    return result.stdout.splitlines()


def strongly_connected(graph):
    """Tarjan's components of more than one node."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.split("\n\n")[1])
    build = os.path.realpath(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) == 3 else "game"
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    source_root = None
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        marker = os.sep + folder + os.sep
        if marker in path:
            source_root = path[: path.index(marker)]
            break
    if source_root is None:
        sys.exit(f"file-loops: no source of {folder}/ in {build}/compile_commands.json")
    root = os.path.join(source_root, folder)

    headers = [os.path.join(directory, name) for directory, _, files in os.walk(root) for name in files
               if name.endswith(".h")]
    graph = defaultdict(set)
    why = defaultdict(set)
    objects = {}
    folder_entry = {}
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        unit = unit_of(source, root)
        if unit is None:
            continue
        folder_entry.setdefault(os.path.dirname(source), entry)
        args = compile_command(entry)
        obj = os.path.join(entry["directory"], args[args.index("-o") + 1])
        if not os.path.exists(obj):
            sys.exit(f"file-loops: {obj} is missing: build the tree first")
        if os.path.exists(obj + ".d"):
            with open(obj + ".d", encoding="utf-8") as file:
                dependencies = read_depfile(file.read())[1:]
        else:
            # Ninja keeps the dependency files in its own log: ask the compiler again.
            dependencies = header_dependencies(source, entry)[1:]
        if not os.path.exists(os.path.splitext(source)[0] + ".h"):
            header = class_header(source, headers)
            unit = unit_of(header, root) if header else unit
        graph[unit]
        objects[obj] = unit
        for dependency in dependencies:
            other = unit_of(dependency, root)
            if other and other != unit:
                graph[unit].add(other)
                why[(unit, other)].add("includes " + os.path.relpath(os.path.realpath(dependency), root))

    for directory, _, files in os.walk(root):
        for name in files:
            path = os.path.join(directory, name)
            stem, ext = os.path.splitext(path)
            if ext != ".h" or os.path.exists(stem + ".cpp"):
                continue
            entry = folder_entry.get(directory)
            if entry is None:
                continue
            unit = unit_of(path, root)
            graph[unit]
            for dependency in header_dependencies(path, entry)[1:]:
                other = unit_of(dependency, root)
                if other and other != unit:
                    graph[unit].add(other)
                    why[(unit, other)].add("includes " + os.path.relpath(os.path.realpath(dependency), root))

    definer = {}
    references = {}
    for obj, unit in objects.items():
        defined, referenced = symbols(obj)
        for name in defined:
            definer.setdefault(name, set()).add(unit)
        references[unit] = references.get(unit, set()) | referenced
    for unit, referenced in references.items():
        for name in referenced:
            owners = definer.get(name, set())
            if len(owners) == 1:
                (other,) = owners
                if other != unit:
                    graph[unit].add(other)
                    why[(unit, other)].add("uses " + name)

    loops = strongly_connected(graph)
    edges = sum(len(targets) for targets in graph.values())
    print(f"{len(graph)} files of {folder}/, {edges} dependencies, {len(loops)} loop(s)")
    for number, loop in enumerate(loops, 1):
        print(f"loop {number}: {len(loop)} files: {', '.join(loop)}")
        members = set(loop)
        for unit in loop:
            for other in sorted(graph[unit] & members):
                reasons = sorted(why[(unit, other)])
                calls = [reason[5:] for reason in reasons if reason.startswith("uses ")]
                shown = [reason for reason in reasons if not reason.startswith("uses ")]
                shown += ["uses " + name for name in demangle(calls)[:4]]
                more = len(reasons) - len(shown)
                print(f"  {unit} -> {other}: {'; '.join(shown)}{f' and {more} more' if more > 0 else ''}")
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
