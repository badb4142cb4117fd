#!/usr/bin/env python3
"""Copies the screen positions of data/resource.txt into another language's table.

Positions are laid out in the English table; every other table keeps its own wording but takes
x and y from the English line of the same key (keys the English lacks keep theirs). Run from the
repository root after moving a button or label:

    python3 tools/words/sync_positions.py [data_spanish/resource.txt ...]
"""
import sys


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read().split("\n")[:-1]


def main():
    english = {}
    for line in read("data/resource.txt"):
        key, x, y, _ = line.split(",", 3)
        english[key] = (x, y)
    for path in sys.argv[1:] or ["data_spanish/resource.txt"]:
        out = []
        for line in read(path):
            key, x, y, text = line.split(",", 3)
            x, y = english.get(key, (x, y))
            out.append(f"{key},{x},{y},{text}")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
