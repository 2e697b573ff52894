#!/usr/bin/env python3
"""Compiles each library of src/ as one file, syntax only, with the flags its
build uses, and prints what clashes.

    tools/check_unity_names.py BUILD_FOLDER [LIBRARY...]

A unity build (KORVANI_UNITY_BUILD) compiles a library's files a few at a
time as one, so two files of a library that define the same name in an
anonymous namespace (or a local name that hides another file's) fail as soon
as the batches put them together, which changes whenever a file is added.
Compiling every file of the library at once finds each such pair now.
BUILD_FOLDER is a built folder configured with KORVANI_UNITY_BUILD
(build-sanitize/ is); LIBRARY names a target (korvani_widgets); without one every library is
checked. Files a library compiles on their own (own flags) stay out.
"""
import concurrent.futures
import glob
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile


def libraries(build):
    """A compile command of each library and the files of its batches."""
    found = {}
    for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
        batch = re.search(r'CMakeFiles/(korvani_\w+)\.dir/Unity/unity_\d+_cxx\.cxx$', entry['file'])
        if batch:
            library = found.setdefault(batch.group(1), {'entry': entry, 'files': []})
            library['files'] += re.findall(r'#include "([^"]+)"', open(entry['file']).read())
    return found


def check(name, library, folder):
    entry = library['entry']
    unit = os.path.join(folder, name + '.cpp')
    with open(unit, 'w') as out:
        out.writelines(f'#include "{path}"\n' for path in sorted(set(library['files'])))
    words = shlex.split(entry['command'])
    compiler = max(i for i, word in enumerate(words) if os.path.basename(word) in ('c++', 'g++', 'clang++'))
    command, skip = [], False
    for word in words[compiler:]:
        if skip:
            skip = False
        elif word in ('-o', '-MF', '-MT'):
            skip = True
        elif word not in ('-c', '-MD') and not word.endswith(('.cpp', '.cxx')):
            command.append(word)
    result = subprocess.run(command + ['-fsyntax-only', unit], cwd=entry['directory'],
                            capture_output=True, text=True)
    return [line for line in result.stderr.splitlines() if 'error:' in line]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    found = libraries(sys.argv[1])
    names = sys.argv[2:] or sorted(found)
    failed = False
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for name, errors in zip(names, pool.map(lambda n: check(n, found[n], folder), names)):
            print(f'{name}: {len(found[name]["files"])} files, {"clean" if not errors else f"{len(errors)} errors"}')
            for line in errors:
                print('  ' + line)
            failed |= bool(errors)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
