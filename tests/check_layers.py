#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it may not use.

    tests/check_layers.py LAYERS_TABLE [SOURCE_ROOT]

LAYERS_TABLE is written by CMake (build/layers.txt): one line per layer, its
target, its folder below src/ and the layers it links. A file may include
headers of its own layer and of every layer its layer reaches through those
links; anything else (a lower layer reaching up, a feature reaching a feature
it does not depend on) is printed and fails the check. System and Qt headers
are not looked at.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main():
    table_path = sys.argv[1]
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '..', 'src')
    root = os.path.abspath(root)

    folders, depends = {}, {}
    with open(table_path, encoding='utf-8') as table:
        for line in table:
            words = line.split()
            if words:
                folders[words[0]] = words[1]
                depends[words[0]] = words[2:]

    def reach(target, seen=None):
        seen = set() if seen is None else seen
        if target not in seen:
            seen.add(target)
            for dep in depends.get(target, []):
                reach(dep, seen)
        return seen

    # The deepest folder wins: presentation/features/exams before presentation.
    by_depth = sorted(folders.items(), key=lambda item: -len(item[1]))

    def layer_of(path):
        for target, folder in by_depth:
            if path == folder or path.startswith(folder + '/'):
                return target
        return None

    problems, files = [], 0
    for directory, _, names in os.walk(root):
        for name in names:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, '/')
            own = layer_of(path)
            if own is None:
                problems.append(f'{path}: belongs to no layer')
                continue
            files += 1
            allowed = reach(own)
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
                text = source.read()
            for included in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(root, included)):
                    continue  # a generated or outside header
                target = layer_of(included)
                if target is not None and target not in allowed:
                    problems.append(f'{path} ({folders[own]}) includes {included} ({folders[target]})')

    if problems:
        print('Includes that reach a layer above or beside their own:', file=sys.stderr)
        for problem in sorted(problems):
            print('  ' + problem, file=sys.stderr)
        return 1
    print(f'check_layers: {files} files include only their own layer and the layers below it')
    return 0


if __name__ == '__main__':
    sys.exit(main())
