#!/usr/bin/env python3
"""Fails when the program would load our layers' libraries, or when one of
its plugins would not find what it needs in the program.

    tests/check_program_links.py PROGRAM [PLUGIN...]

The program is linked from the layers' objects and must need none of the
layers' shared libraries: loading them would cost start-up its time and, once
a plugin loads, put a second copy of our code beside the first. Each plugin is
the program's own copy, which must need no layer library either, and every
symbol it leaves undefined must be defined by the program or by a library the
plugin needs, or the plugin fails when the program loads it (or, with lazy
binding, later, at its first call).
"""
import concurrent.futures
import functools
import re
import subprocess
import sys

OUR_LIBRARY = re.compile(r'^libkorvani_')


def needed(path):
    output = subprocess.run(['readelf', '-d', path], capture_output=True, text=True, check=True).stdout
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', output)


@functools.cache
def dynamic_symbols(path, defined):
    # readelf rather than nm, which loads the linker plugins (LLVM's among
    # them) on every start.
    output = subprocess.run(['readelf', '-W', '--dyn-syms', path],
                            capture_output=True, text=True, check=True).stdout
    symbols = set()
    for line in output.splitlines():
        words = line.split()
        if len(words) < 8 or not words[0].endswith(':'):
            continue
        bind, section, name = words[4], words[6], words[7]
        if bind == 'LOCAL' or (section != 'UND') != defined:
            continue
        if not defined and bind == 'WEAK':
            continue   # weak: may stay unresolved
        symbols.add(name.split('@')[0])
    return frozenset(symbols)


def resolved_libraries(path):
    output = subprocess.run(['ldd', path], capture_output=True, text=True, check=True).stdout
    libraries, missing = [], []
    for line in output.splitlines():
        match = re.match(r'\s*(\S+) => (\S+)', line)
        if not match:
            continue
        if match.group(2) == 'not':
            missing.append(match.group(1))
        else:
            libraries.append(match.group(2))
    return libraries, missing


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program, plugins = sys.argv[1], sys.argv[2:]
    problems = []

    for path in [program] + plugins:
        for library in needed(path):
            if OUR_LIBRARY.match(library):
                problems.append(f'{path} needs {library}')

    provided = dynamic_symbols(program, defined=True)
    resolved = {plugin: resolved_libraries(plugin) for plugin in plugins}
    # Each library's symbols are read once, several at a time: the plugins
    # share most of their libraries.
    every_library = sorted({library for libraries, _ in resolved.values() for library in libraries})
    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(lambda library: dynamic_symbols(library, defined=True), every_library))
    for plugin in plugins:
        libraries, missing = resolved[plugin]
        problems += [f'{plugin} needs {name}, which is not found' for name in missing]
        available = set(provided)
        for library in libraries:
            available |= dynamic_symbols(library, defined=True)
        for symbol in sorted(dynamic_symbols(plugin, defined=False) - available):
            problems.append(f'{plugin} leaves {symbol} undefined, and neither the program nor its libraries define it')

    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f'{program} and {len(plugins)} plugins: no layer library needed, every symbol found')
    return 0


if __name__ == '__main__':
    sys.exit(main())
