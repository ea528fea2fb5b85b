#!/usr/bin/env python3
"""Writes an ARINC 424 navigation data file for `quillon-cli arinc` and the
window's import: 132-character records, airport by airport, shaped like a
national database (a header, then per airport its airport record, runways,
terminal waypoints, SID/STAR and approach procedure legs, and for each RNAV
approach an SBAS path point primary record with its continuation). About one
line in 80 is a path point primary record, as in the FAA CIFP file; of those
about 1 in 100 has a wrong CRC remainder and 1 in 100 a field off the block's
grid. The mix is fixed by the seed, so runs are comparable.

With NEXT, a second cycle of the same data goes there, as a data house gets
it 28 days later: the cycle column is the next one, about 1 path point record
in 100 has its LTP/FTP moved (its CRC remainder recomputed), 1 in 200 is gone
and 1 in 200 approaches gets a second path point record of its own. For
`quillon-cli arinc-diff`.

Usage: make_arinc_input.py LINES OUTPUT [NEXT]
"""

import random
import string
import sys

RECORD = 132
POLY = 0x814141AB


def reflect32(x):
    return int(f"{x:032b}"[::-1], 2)


def crc_table():
    poly = reflect32(POLY)
    table = []
    for i in range(256):
        c = i
        for _ in range(8):
            c = (c >> 1) ^ poly if c & 1 else c >> 1
        table.append(c)
    return table


TABLE = crc_table()


def fas_crc(data):
    """The CRC remainder of a FAS data block's bytes 0..35, as bytes 36..39."""
    c = 0
    for b in data:
        c = (c >> 8) ^ TABLE[(c ^ b) & 0xFF]
    return c.to_bytes(4, "little")


def ident_code(ch):
    if ch == " ":
        return 0x20
    if ch.isdigit():
        return 0x30 + int(ch)
    return 1 + ord(ch) - ord("A")


def put_ident(block, first, text):
    for i, ch in enumerate(text):
        block[first + len(text) - 1 - i] = ident_code(ch)


def coord_text(count, lat):
    """A count of 0.0005 arc second as N4427519665 / W07309040730."""
    hemi = ("N" if count >= 0 else "S") if lat else ("E" if count >= 0 else "W")
    ticks = abs(count) * 5
    sec, frac = divmod(ticks, 10000)
    deg, rest = divmod(sec, 3600)
    minutes, sec = divmod(rest, 60)
    return f"{hemi}{deg:0{2 if lat else 3}d}{minutes:02d}{sec:02d}{frac:04d}"


def fit(text, width):
    return text[:width].ljust(width)


def path_point(rng, area, airport, icao, approach, runway, route, path_ident, rec_no, cycle, fault, moved=0):
    """A path point primary record and its continuation; the CRC remainder is
    that of the block the record rebuilds to unless Fault says otherwise. The
    LTP/FTP goes Moved counts (0.0005 arc second) north of where Rng puts it."""
    provider = 0
    designator = rng.choice([0, 0, 1])
    lat = rng.randrange(25 * 7200000, 49 * 7200000) + moved
    lon = -rng.randrange(67 * 7200000, 124 * 7200000)
    height = rng.randrange(-300, 20000)  # tenths of a metre
    gpa = rng.choice([290, 300, 300, 300, 310, 320])
    dlat = rng.randrange(-60000, 60000)
    dlon = rng.randrange(-60000, 60000)
    cw = 8000 + 25 * rng.randrange(0, 256)
    lo = 8 * rng.randrange(0, 255)  # 2040 m (byte FF) is beyond the range the codec accepts
    tch = rng.randrange(300, 700)  # tenths of a foot
    hal = 400
    val = 500 if designator == 0 else 0
    if fault == "grid":
        val = 499

    block = bytearray(40)
    block[0] = provider << 4
    put_ident(block, 1, airport.ljust(4))
    number = int(runway[2:4])
    letter = {"R": 1, "C": 2, "L": 3}.get(runway[4:5], 0)
    block[5] = number | letter << 6
    block[6] = designator | (0 if route == " " else ident_code(route)) << 3
    block[7] = 0
    put_ident(block, 8, path_ident)
    block[12:16] = lat.to_bytes(4, "little", signed=True)
    block[16:20] = lon.to_bytes(4, "little", signed=True)
    block[20:22] = (height + 5120).to_bytes(2, "little")
    block[22:25] = dlat.to_bytes(3, "little", signed=True)
    block[25:28] = dlon.to_bytes(3, "little", signed=True)
    block[28:30] = tch.to_bytes(2, "little")
    block[30:32] = gpa.to_bytes(2, "little")
    block[32] = (cw - 8000) // 25
    block[33] = lo // 8
    block[34] = hal // 2
    block[35] = val // 2
    crc = bytearray(fas_crc(block[:36]))
    if fault == "crc":
        crc[3] ^= 0x01

    key = f"S{area}P {fit(airport, 4)}{icao}P{fit(approach, 6)}{fit(runway, 5)}"
    primary = (
        key
        + "00"
        + "1"
        + route
        + f"{provider:02d}"
        + "00"
        + path_ident
        + str(designator)
        + coord_text(lat, True)
        + coord_text(lon, False)
        + ("+" if height >= 0 else "-")
        + f"{abs(height):05d}"
        + f"{gpa:04d}"
        + coord_text(lat + dlat, True)
        + coord_text(lon + dlon, False)
        + f"{cw:05d}"
        + f"{lo:04d}"
        + f"{tch:06d}"
        + "F"
        + f"{hal:03d}"
        + f"{val:03d}"
        + crc.hex().upper()
        + f"{rec_no % 100000:05d}"
        + cycle
    )
    cont = fit(
        key + "002E      +01015+01015" + ("LPV" if val else "LP ") + "       " + f"{rng.randrange(40000, 99999):05d}",
        123,
    ) + f"{(rec_no + 1) % 100000:05d}" + cycle
    assert len(primary) == RECORD and len(cont) == RECORD, (primary, cont)
    return [primary, cont]


def record(head, rec_no, cycle, rng, filler=string.ascii_uppercase + string.digits + "  +-"):
    """Any other record: its key columns, then plausible filler."""
    body = "".join(rng.choice(filler) for _ in range(123 - len(head)))
    return head + body + f"{rec_no % 100000:05d}" + cycle


def airport_lines(rng, rec_no, cycle, want_path_points, change=lambda: None, extra_rng=None):
    """The lines of one airport. Change is asked once per path point record:
    None keeps it, "move" moves its LTP/FTP, "drop" leaves it out, "add" adds
    a second one (drawn from Extra_rng, so that Rng draws the same numbers in
    every cycle)."""
    area, icao = "USA", rng.choice(["K1", "K2", "K3", "K4", "K5", "K6", "K7", "PA"])
    airport = "K" + "".join(rng.choice(string.ascii_uppercase) for _ in range(3))
    if rng.random() < 0.1:
        airport = rng.choice(string.digits) + rng.choice(string.digits) + rng.choice(string.ascii_uppercase)
    ap = fit(airport, 4)
    lines = [record(f"S{area}P {ap}{icao}A{ap}   ", rec_no, cycle, rng)]
    runways = []
    for _ in range(rng.randrange(1, 5)):
        number = rng.randrange(1, 37)
        suffix = rng.choice([" ", " ", "L", "R", "C"])
        runways.append(f"RW{number:02d}{suffix}")
    for rw in runways:
        lines.append(record(f"S{area}P {ap}{icao}G{rw}   0", rec_no + len(lines), cycle, rng))
    for _ in range(rng.randrange(3, 20)):  # terminal waypoints
        lines.append(record(f"S{area}P {ap}{icao}C" + fit("WP" + rng.choice(string.ascii_uppercase), 5), rec_no, cycle, rng))
    for sub in ("D", "E"):  # SID and STAR legs
        for _ in range(rng.randrange(0, 60)):
            lines.append(record(f"S{area}P {ap}{icao}{sub}" + fit("PROC" + rng.choice("123456"), 6), rec_no, cycle, rng))
    for rw in runways:
        if not want_path_points():
            continue
        route = rng.choice([" ", " ", " ", "Y", "Z"])
        approach = "R" + rw[2:4] + (rw[4] if rw[4] != " " else "") + ("-" + route if route != " " else "")
        for _ in range(rng.randrange(8, 30)):  # approach procedure legs
            lines.append(record(f"S{area}P {ap}{icao}F" + fit(approach, 6) + "A", rec_no, cycle, rng))
        roll = rng.random()
        fault = "crc" if roll < 0.01 else "grid" if roll < 0.02 else None
        path_ident = "W" + rw[2:4] + rng.choice("ABCD")
        what = change()
        point = path_point(rng, area, airport, icao, approach, rw, route, path_ident, rec_no + len(lines), cycle, fault,
                            moved=20 if what == "move" else 0)
        if what != "drop":
            lines += point
        if what == "add":
            lines += path_point(extra_rng, area, airport, icao, approach, rw, route, "W" + rw[2:4] + "E",
                                rec_no + len(lines), cycle, None)
    return lines


def write_cycle(total, path, cycle, change=lambda: None, extra_rng=None):
    rng = random.Random(20260214)
    header = [
        fit("HDR01QUILLONBENCH   001P0132" + f"{total:07d}" + cycle + "  01-JAN-2026 00:00:00  GENERATED", 132),
        fit("HDR02 benchmark input for the ARINC 424 path point import", 132),
    ]
    written = 0
    with open(path, "w", encoding="ascii", newline="\n") as out:
        for line in header:
            out.write(line + "\n")
            written += 1
        while written < total:
            for line in airport_lines(rng, written + 1, cycle, lambda: rng.random() < 0.45, change, extra_rng):
                if written >= total:
                    break
                out.write(line + "\n")
                written += 1


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    total = int(sys.argv[1])
    write_cycle(total, sys.argv[2], "2602")
    if len(sys.argv) == 4:
        changes = random.Random(20260314)

        def change():
            roll = changes.random()
            return "move" if roll < 0.01 else "drop" if roll < 0.015 else "add" if roll < 0.02 else None

        write_cycle(total, sys.argv[3], "2603", change, random.Random(20260315))


if __name__ == "__main__":
    main()
