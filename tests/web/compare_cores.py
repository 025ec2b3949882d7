#!/usr/bin/env python3
"""The WebAssembly core (under node) against the native core: the scenes of
a sweep of situations, vertex for vertex and pen for pen, and the data
export of several situations, line for line and value for value (within a
few units in the last place, where node's sin and pow differ from the
C library's).
    compare_cores.py NATIVE_SCENE_DUMP WEB_SCENE_DUMP.js [COUNT]"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_test import compare_csv  # noqa: E402

NODE = ['node', '--no-experimental-fetch']
LINKS = [
    'demo=sinusoids&count=2',
    'demo=sinusoids&count=20&fibre=951&from=400&to=1600',
    'demo=sinusoids&count=13&fibre=500&from=1300&to=1700&model=sellmeier&glass=5',
    'demo=binary&fibre=600&from=1300&to=1310&pulse=300&scale=4&signal=01011001',
    'demo=binary&fibre=951&from=1&to=2000&pulse=1&scale=16&signal=11111111&glass=5',
    'demo=binary&fibre=500&from=1550&to=1551&pulse=200&scale=2&model=sellmeier',
]
# With a reference trace kept at the second situation (its column and legend).
REFERENCE_LINKS = [
    ('demo=sinusoids&count=20&fibre=951&from=400&to=1600', 'demo=sinusoids&count=20&fibre=300&from=400&to=1600'),
    ('demo=binary&fibre=951&from=1300&to=1310&pulse=300&scale=4', 'demo=binary&fibre=200&from=1300&to=1310&pulse=300&scale=4&model=sellmeier'),
]


def main():
    native, web = sys.argv[1], sys.argv[2]
    count = sys.argv[3] if len(sys.argv) > 3 else '640'
    a = subprocess.run([native, 'sweep', count], capture_output=True, text=True, check=True).stdout
    b = subprocess.run(NODE + [web, 'sweep', count], capture_output=True, text=True, check=True).stdout
    lines_a, lines_b = a.splitlines(), b.splitlines()
    same = sum(1 for x, y in zip(lines_a, lines_b) if x == y)
    print(f'scenes: {same} of {len(lines_a)} identical ({len(lines_b)} from the WebAssembly core)')
    bad = same != len(lines_a) or len(lines_a) != len(lines_b) or len(lines_a) != int(count)
    # Where they differ: how many vertices, by how many pixels at most (the
    # WebAssembly core computes in double where the desktop has long double,
    # so a coordinate within rounding error of a whole pixel could truncate
    # to the next one; none does in the sweep, and the test demands that).
    vertices, largest, shown = 0, 0, False
    for x, y in zip(lines_a, lines_b):
        if x == y:
            continue
        if not shown:
            print('native: ' + x[:300] + '\nweb:    ' + y[:300])
            shown = True
        numbers_a = [int(v) for v in re.findall(r'-?\d+', x.split('|', 1)[-1])]
        numbers_b = [int(v) for v in re.findall(r'-?\d+', y.split('|', 1)[-1])]
        if len(numbers_a) != len(numbers_b):
            print('  ... with another number of strokes or segments')
            continue
        deltas = [abs(p - q) for p, q in zip(numbers_a, numbers_b) if p != q]
        vertices += len(deltas)
        largest = max([largest] + deltas)
    if shown:
        print(f'  {len(lines_a) - same} scenes differ: {vertices} numbers, by up to {largest} pixels')
    for link in LINKS + REFERENCE_LINKS:
        arguments = ['csv', *link] if isinstance(link, tuple) else ['csv', link]
        x = subprocess.run([native, *arguments], capture_output=True, text=True, check=True).stdout
        y = subprocess.run(NODE + [web, *arguments], capture_output=True, text=True, check=True).stdout
        if isinstance(link, tuple):
            # The reference's column is there (the header names it).
            header = next(line for line in x.split('\n') if line and not line.startswith(('#', '\ufeff#')))
            bad = bad or header.count(',') < 3
            link = f'{link[0]} with the reference of {link[1]}'
        difference = compare_csv(y, x)
        exact = x == y
        print(f'csv {link}: ' + ('identical' if exact else difference or 'equal within a few ulps'))
        bad = bad or difference is not None
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
