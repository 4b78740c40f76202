#!/usr/bin/env python3
"""Proposes Italian words for a lesson's sentences: the words of a word list (Debian's witalian,
/usr/share/dict/italian) written only with the given characters, those holding the lesson's new
characters first. An aid to writing the sentences; it plays no part in the build.

usage: propose-words.py TAUGHT [NEW] [--list FILE] [--max N]
  TAUGHT  every character the lesson may use, e.g. "asdflghioe"
  NEW     the lesson's new characters; shorter words first, then those with more of the new ones
"""
import argparse
import sys


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("taught")
    p.add_argument("new", nargs="?", default="")
    p.add_argument("--list", default="/usr/share/dict/italian")
    p.add_argument("--max", type=int, default=200)
    a = p.parse_args()
    taught = set(a.taught) | set(a.new)
    try:
        with open(a.list, encoding="utf-8") as f:
            words = {w.strip() for w in f if w.strip()}
    except OSError as e:
        sys.exit(f"propose-words: {e} (apt-get install witalian)")
    fits = [w for w in words if set(w) <= taught]
    fits.sort(key=lambda w: (len(w), -sum(w.count(c) for c in a.new), w))
    if a.new:
        fits = [w for w in fits if any(c in w for c in a.new)] or fits
    print(" ".join(fits[: a.max]))


if __name__ == "__main__":
    main()
