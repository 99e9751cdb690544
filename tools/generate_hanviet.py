#!/usr/bin/env python3
"""Builds assets/hanviet/hanviet.tsv from the Unihan kVietnamese readings.

Each Han character gets its first listed Sino-Vietnamese reading, lower-cased, one line
per character: the character, a tab, the reading. The source is Debian's unicode-data
package (Unihan_Readings.txt, plain or bz2-compressed).

Usage: tools/generate_hanviet.py [Unihan_Readings.txt[.bz2]] [output.tsv]
"""

import bz2
import pathlib
import sys

DEFAULT_SOURCE = "/usr/share/unicode/Unihan_Readings.txt.bz2"
DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets/hanviet/hanviet.tsv"


def open_source(path):
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    return open(path, encoding="utf-8")


def readings(lines):
    table = {}
    for line in lines:
        if line.startswith("#") or "\tkVietnamese\t" not in line:
            continue
        code, _, value = line.rstrip("\n").split("\t", 2)
        first = value.split()[0] if value.split() else ""
        if first:
            table[int(code[2:], 16)] = first.lower()
    return table


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SOURCE
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_OUTPUT
    with open_source(source) as lines:
        table = readings(lines)
    if not table:
        sys.exit("no kVietnamese readings found in " + source)
    output.parent.mkdir(parents=True, exist_ok=True)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        for code in sorted(table):
            out.write(f"{chr(code)}\t{table[code]}\n")
    print(f"{len(table)} readings written to {output}")


if __name__ == "__main__":
    main()
