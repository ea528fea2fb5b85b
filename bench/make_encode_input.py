#!/usr/bin/env python3
"""Writes JSON Lines input for `quillon-cli encode --jsonl`: one object per
line with the keys of decode --json's "fields", as a State's list of
published procedures would give them. Positions come as decimal degrees (as
decode writes them), as row texts (442751.9665N) or as degrees, minutes and
seconds; about 1 line in 50 has a value that needs rounding, 1 in 100 a
value outside its range, 1 in 100 a published CRC; a few comment lines are
mixed in. The mix is fixed by the seed, so runs are comparable.

Usage: make_encode_input.py LINES OUTPUT
"""

import json
import random
import sys

COUNTS_PER_DEGREE = 3600 * 2000


def row_text(count, latitude):
    """The block's row text of a count of 0.0005 arc second."""
    hemisphere = ("N" if count >= 0 else "S") if latitude else ("E" if count >= 0 else "W")
    ticks = abs(count) * 5
    seconds, frac = divmod(ticks, 10000)
    deg, rest = divmod(seconds, 3600)
    minutes, sec = divmod(rest, 60)
    return f"{deg:0{2 if latitude else 3}d}{minutes:02d}{sec:02d}.{frac:04d}{hemisphere}"


def dms_text(count, latitude):
    text = row_text(count, latitude)
    d = 2 if latitude else 3
    return f"{int(text[:d])} {text[d:d + 2]} {text[d + 2:-1]} {text[-1]}"


def position(rng, count, latitude):
    style = rng.randrange(3)
    if style == 0:
        return count / COUNTS_PER_DEGREE
    if style == 1:
        return row_text(count, latitude)
    return dms_text(count, latitude)


def fields(rng, n):
    lat = rng.randrange(-60 * COUNTS_PER_DEGREE, 70 * COUNTS_PER_DEGREE)
    lon = rng.randrange(-179 * COUNTS_PER_DEGREE, 179 * COUNTS_PER_DEGREE)
    dlat = rng.randrange(-20000, 20000)
    dlon = rng.randrange(-30000, 30000)
    feet = rng.random() < 0.8
    f = {
        "operationType": 0,
        "provider": rng.choice([0, 0, 0, 1, 1, 2, 3]),
        "airport": "K%03d" % (n % 1000) if rng.random() < 0.9 else "%02dA" % (n % 100),
        "runway": "%02d%s" % (rng.randrange(1, 37), rng.choice(["", "", "L", "R", "C"])),
        "approachPerformanceDesignator": 0,
        "routeIndicator": rng.choice([" ", " ", "Z", "Y"]),
        "referencePathDataSelector": 0,
        "referencePathIdentifier": "W%02dA" % rng.randrange(1, 37),
        "ltpLatDeg": position(rng, lat, True),
        "ltpLonDeg": position(rng, lon, False),
        "ltpHeightM": rng.randrange(-200, 30000) / 10,
        "fpapLatDeg": position(rng, lat + dlat, True),
        "fpapLonDeg": position(rng, lon + dlon, False),
        "tch": rng.randrange(300, 600) / 10 if feet else rng.randrange(200, 340) * 5 / 100,
        "tchInFeet": feet,
        "tchFeet": 50.0,
        "glidePathAngleDeg": rng.choice([300, 300, 300, 290, 310, 350]) / 100,
        "courseWidthM": rng.choice([106.75, 106.75, 105.0, 104.25]),
        "lengthOffsetM": rng.randrange(0, 254) * 8 if rng.random() < 0.95 else None,
        "halM": 40.0,
        "valM": rng.choice([50.0, 35.0, 0.0]),
        "calcCrc": "",
    }
    roll = rng.random()
    if roll < 0.02:
        f["halM"] = 40.1  # rounded to 40.2
    elif roll < 0.03:
        f["valM"] = 51.0  # outside the range
    elif roll < 0.04:
        f["suppliedCrc"] = "%08X" % rng.getrandbits(32)
    return f


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = int(sys.argv[1])
    rng = random.Random(20260113)
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        for n in range(1, lines + 1):
            if n % 5000 == 0:
                out.write("# next State\n")
                continue
            out.write(json.dumps(fields(rng, n), separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
