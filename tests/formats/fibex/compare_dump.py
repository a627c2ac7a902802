#!/usr/bin/env python3
"""Compares the program's --dump of FIBEX files with fibex_rows.py, node by node.

    compare_dump.py MORVALEN_BINARY FILE...

For every node the independent reading gives a file (its clusters, or -1 for a file without
clusters) the two row lists, with all columns, are compared line by line; differences are
printed, and the exit status is 1 when there are any.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def run(args):
    return subprocess.run(args, capture_output=True, check=False).stdout


def main(binary, files):
    differing = 0
    for path in files:
        nodes = [int(n) for n in run([sys.executable, os.path.join(HERE, 'fibex_rows.py'), '--nodes', path]).split()]
        program_nodes = run([binary, '--clusters', path]).splitlines()
        if len(program_nodes) != len(nodes):
            print('%s: %d nodes, independent reading %d' % (path, len(program_nodes), len(nodes)))
            differing += 1
        for node in nodes or [0]:
            dumped = run([binary, '--dump', path, '--columns', 'all', '--cluster', str(node)]).splitlines()[1:]
            expected = run([sys.executable, os.path.join(HERE, 'fibex_rows.py'), '--columns', 'all', path,
                            str(node)]).splitlines()
            same = dumped == expected
            print('%s %s node %d: %d rows' % ('same' if same else 'DIFF', path, node, len(dumped)))
            if not same:
                differing += 1
                for a, b in zip(dumped + [b''] * len(expected), expected + [b''] * len(dumped)):
                    if a != b:
                        print('  dump:        %r\n  independent: %r' % (a, b))
    return 1 if differing else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2:]))
