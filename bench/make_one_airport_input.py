#!/usr/bin/env python3
"""Writes the records of one airport with many approaches, for the time and
memory of `quillon-cli arinc --findings` on an airport far larger than any
real one: per approach its level of service record (LPV provided) and a path
point record with its continuation (the real KBTV RWY 01 record under another
approach identifier, so its CRC remainder no longer matches), or with
--path-points-only only the path point records, until the file has SIZE
bytes.

Usage: make_one_airport_input.py APPROACHES OUTPUT [--path-points-only]
       make_one_airport_input.py --bytes SIZE OUTPUT
"""

import sys

PRIMARY = ("SUSAP KBTVK6PR01   RW01 001 0000W01A0N4427519665W07309040730+007260400N4429200680W07309226345"
           "106751568000300F40050092BEE55B413792205")
CONTINUATION = "SUSAP KBTVK6PR01   RW01 002E      +01015+01015LPV       58044".ljust(123) + "413802205"
SERVICE = "SUSAP KBTVK6FR01   R      020MILTTK6PC2WALPV       ALNAV/VNAV ALNAV".ljust(118) + "JS   392492004"
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def ident(n):
    """R and 5 base-36 digits: 60 million approach identifiers."""
    text = ""
    for _ in range(5):
        text = DIGITS[n % 36] + text
        n //= 36
    return "R" + text


def with_ident(record, n):
    return record[:13] + ident(n) + record[19:]


def main():
    if sys.argv[1] == "--bytes":
        size, path, services = int(sys.argv[2]), sys.argv[3], False
        count = None
    else:
        count, path = int(sys.argv[1]), sys.argv[2]
        services = "--path-points-only" not in sys.argv
    with open(path, "w", newline="\n") as out:
        n = 0
        written = 0
        while (count is None and written < size) or (count is not None and n < count):
            lines = [with_ident(SERVICE, n)] if services else []
            lines += [with_ident(PRIMARY, n), with_ident(CONTINUATION, n)]
            text = "".join(line + "\n" for line in lines)
            out.write(text)
            written += len(text)
            n += 1


if __name__ == "__main__":
    main()
