#!/usr/bin/env python3
"""Writes batch input for `quillon-cli check`: one block per line, valid and
invalid blocks mixed (good, CRC errors, round-trip errors, wrong length,
non-hex), with labels after a tab or a comma on most lines and a few comment
and blank lines. The mix is fixed by the seed, so runs are comparable.

Usage: make_check_input.py LINES OUTPUT
"""

import random
import sys

# Blocks that decode with a good CRC: the worked example, two real blocks and
# variants of the worked example with their CRC recomputed.
GOOD = [
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B",
    "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B",
    "100307130C18000001343205D810351460DAEA02BE3DA005FF5C02FE2C815E01645CC8FA1D00D43F",
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012D016400C8FA78394F11",
    "100403020149D0001A39300581BAF619402F680AF715803202C0E6FEF4012C016400C8FA9D1EF138",
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FE31812C016400C8FA176EDFEA",
    "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016800C8FAE0142506",
]
# Decodes, but the re-encoded block differs (operation type 1).
ROUND_TRIP = "110403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B"
HEX = "0123456789ABCDEF"


def crc_error(rng):
    block = rng.choice(GOOD)
    last = HEX[(HEX.index(block[-1]) + rng.randrange(1, 16)) % 16]
    return block[:-1] + last


def wrong_length(rng):
    block = rng.choice(GOOD)
    return block[: rng.choice([0, 1, 40, 78, 79])] if rng.random() < 0.7 else block + "0"


def non_hex(rng):
    block = list(rng.choice(GOOD))
    block[rng.randrange(80)] = rng.choice("GXZ-.")
    return "".join(block)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = int(sys.argv[1])
    rng = random.Random(20260101)
    kinds = (
        [lambda r: r.choice(GOOD)] * 70
        + [crc_error] * 10
        + [lambda r: ROUND_TRIP] * 5
        + [wrong_length] * 10
        + [non_hex] * 5
    )
    with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
        for n in range(1, lines + 1):
            if n % 1000 == 0:
                out.write("# checkpoint %d\n" % n if n % 2000 == 0 else "\n")
                continue
            block = rng.choice(kinds)(rng)
            style = n % 4
            if style == 0:
                out.write(block + "\n")
            elif style == 1:
                out.write("APP-%07d\t%s\n" % (n, block))
            elif style == 2:
                out.write("EF%02d RWY %02dL,%s\n" % (n % 100, n % 36 + 1, block))
            else:
                out.write("%d,%s\n" % (n, " ".join(block[i : i + 2] for i in range(0, len(block), 2))))


if __name__ == "__main__":
    main()
