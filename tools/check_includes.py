#!/usr/bin/env python3
"""Checks the include graph of src/ against tools/include_rules.txt.

Every #include that reaches another folder of src/ must be allowed: the engine layer
includes only itself, the open folders include anything, and a game folder includes the
engine, itself and the folders its rules name. Prints each violating include as
FILE:LINE: and exits 1; exits 2 when the rules file itself is wrong.

    python3 tools/check_includes.py [--src DIR] [--rules FILE]
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
RULE = re.compile(r"^(\w+)\s*->\s*(\w+)\s*(#.*)?$")


class RulesError(Exception):
    pass


class Rules:
    def __init__(self):
        self.engine = None
        self.open = set()
        self.game = set()
        self.edges = {}  # (from, to) -> line number

    def folders(self):
        return {self.engine} | self.open | self.game

    def allows(self, source, target):
        if source == target or source in self.open:
            return True
        if source == self.engine:
            return False
        if target == self.engine:
            return True
        return (source, target) in self.edges


def parse_rules(text, name):
    rules = Rules()
    edges = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{name}:{number}"
        words = line.split()
        if words[0] in ("engine", "open", "game") and "->" not in line:
            folders = words[1:]
            if not folders:
                raise RulesError(f"{where}: '{words[0]}' names no folder")
            if words[0] == "engine":
                if len(folders) != 1 or rules.engine is not None:
                    raise RulesError(f"{where}: there is exactly one engine folder")
                rules.engine = folders[0]
            else:
                getattr(rules, words[0]).update(folders)
            continue
        match = RULE.match(line)
        if not match:
            raise RulesError(f"{where}: expected 'FROM -> TO   # who calls', got '{line}'")
        source, target, comment = match.groups()
        if not comment or not comment.lstrip("#").strip():
            raise RulesError(f"{where}: the rule {source} -> {target} does not say which class calls")
        edges.append((source, target, where))
    if rules.engine is None:
        raise RulesError(f"{name}: no engine folder")
    declared = [rules.engine] + sorted(rules.open) + sorted(rules.game)
    if len(declared) != len(set(declared)):
        raise RulesError(f"{name}: a folder is declared twice")
    for source, target, where in edges:
        for folder in (source, target):
            if folder not in rules.game:
                raise RulesError(f"{where}: '{folder}' is not a game folder")
        if source == target:
            raise RulesError(f"{where}: a folder always includes itself")
        if (source, target) in rules.edges:
            raise RulesError(f"{where}: {source} -> {target} is already allowed")
        rules.edges[(source, target)] = where
    return rules


def included_folder(src_root, including_file, path, folders):
    """The folder of src/ an include reaches, or None when it leaves src/ (a library)."""
    first = path.split("/", 1)[0]
    if "/" in path and first in folders:
        return first
    # A path relative to the including file ("../run/x.h", "x.h").
    resolved = os.path.normpath(os.path.join(os.path.dirname(including_file), path))
    relative = os.path.relpath(resolved, src_root)
    if relative.startswith("..") or not os.path.exists(resolved):
        return None
    top = relative.split(os.sep, 1)[0]
    return top if top in folders else None


def folder_includes(src_root, folder, folders):
    """Every include line of the sources under src/FOLDER that reaches a folder of src/:
    (file, line number, line, target folder), in a stable order."""
    base = os.path.join(src_root, folder)
    if not os.path.isdir(base):
        return
    for directory, subdirs, files in os.walk(base):
        subdirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_folder(src_root, path, match.group(2), folders)
                    if target is not None:
                        yield path, number, line, target


def check(src_root, rules):
    """Returns (violations, unknown folders): each violation is (file, line, text, message)."""
    folders = rules.folders()
    violations = []
    unknown = []
    for entry in sorted(os.listdir(src_root)):
        if os.path.isdir(os.path.join(src_root, entry)) and entry not in folders:
            unknown.append(entry)
    for folder in sorted(folders):
        for path, number, line, target in folder_includes(src_root, folder, folders):
            if rules.allows(folder, target):
                continue
            if folder == rules.engine:
                why = f"the engine layer ({folder}) includes nothing of the game"
            elif target in rules.open:
                why = f"{target}/ builds on the game; the game never includes it"
            else:
                why = f"no rule '{folder} -> {target}' in the rules"
            violations.append((os.path.relpath(path, os.path.dirname(src_root)), number, line.strip(), why))
    return violations, unknown


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--rules", default=os.path.join(here, "include_rules.txt"))
    args = parser.parse_args(argv)
    src_root = os.path.normpath(args.src)
    try:
        with open(args.rules, encoding="utf-8") as f:
            rules = parse_rules(f.read(), os.path.basename(args.rules))
    except (OSError, RulesError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    violations, unknown = check(src_root, rules)
    for folder in unknown:
        print(f"error: src/{folder}/ is in no list of {os.path.basename(args.rules)}; say whether it is engine, open or game")
    for path, number, text, why in violations:
        print(f"{path}:{number}: {text}: {why}")
    if violations or unknown:
        print(f"{len(violations)} include(s) break the layering; see {os.path.basename(args.rules)}")
        return 1
    print("Include graph: every include is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
