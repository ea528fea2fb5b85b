#!/usr/bin/env python3
"""Writes an ARINC 424 navigation data file for `quillon-cli arinc` and the
window's import: 132-character records, airport by airport, shaped like a
national database (a header, then per airport its airport record, runways,
terminal waypoints, SID/STAR legs, the legs of each RNAV approach with its
SBAS level of service, and for each an SBAS path point primary record with its
continuation). The airport (PA), runway (PG) and approach (PF) records carry
the fields the path point records are checked against, in agreement with
them as in real data. About one line in 80 is a path point primary record,
as in the FAA CIFP file; of those about 1 in 100 has a wrong CRC remainder
and 1 in 100 a field off the block's grid, about 1 in 50 disagrees with its
runway or final approach leg (a threshold 50 m off, a glide path angle 0.10
degree off the vertical angle, a TCH in metres coded as feet, a course 5
degrees off the runway), and about 1 approach in 200 says LPV without a path
point record. The mix is fixed by the seed, so runs are comparable.

With NEXT, a second cycle of the same data goes there, as a data house gets
it 28 days later: the cycle column is the next one, about 1 path point record
in 100 has its LTP/FTP moved (its CRC remainder recomputed), 1 in 200 is gone
and 1 in 200 approaches gets a second path point record of its own. For
`quillon-cli arinc-diff`.

Usage: make_arinc_input.py LINES OUTPUT [NEXT]
"""

import math
import random
import string
import sys

RECORD = 132
POLY = 0x814141AB
FOOT = 0.3048
COUNTS_PER_DEGREE = 3600 * 2000  # 0.0005 arc second
# WGS-84, for placing the FPAP on the plane tangent at the threshold.
SEMI_MAJOR = 6378137.0
E2 = (1 / 298.257223563) * (2 - 1 / 298.257223563)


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


def centi_text(count, lat):
    """A count of 0.0005 arc second rounded to 0.01 arc second: N42211455 / W071003727."""
    hemi = ("N" if count >= 0 else "S") if lat else ("E" if count >= 0 else "W")
    centi = (abs(count) + 10) // 20
    sec, frac = divmod(centi, 100)
    deg, rest = divmod(sec, 3600)
    minutes, sec = divmod(rest, 60)
    return f"{hemi}{deg:0{2 if lat else 3}d}{minutes:02d}{sec:02d}{frac:02d}"


def offset(lat_count, lon_count, course_deg, metres):
    """The point Metres from (lat, lon) along the true course, on the plane
    tangent there (within a decimetre over a few kilometres), as counts."""
    lat = math.radians(lat_count / COUNTS_PER_DEGREE)
    w = math.sqrt(1 - E2 * math.sin(lat) ** 2)
    meridian = SEMI_MAJOR * (1 - E2) / w ** 3
    normal = SEMI_MAJOR / w
    north = metres * math.cos(math.radians(course_deg))
    east = metres * math.sin(math.radians(course_deg))
    dlat = math.degrees(north / meridian)
    dlon = math.degrees(east / (normal * math.cos(lat)))
    return lat_count + round(dlat * COUNTS_PER_DEGREE), lon_count + round(dlon * COUNTS_PER_DEGREE)


def fit(text, width):
    return text[:width].ljust(width)


class Line:
    """A 132-character record filled field by field (1-based columns)."""

    def __init__(self, key):
        self.chars = list(" " * RECORD)
        self.put(1, key)

    def put(self, column, text):
        self.chars[column - 1 : column - 1 + len(text)] = list(text)
        return self

    def text(self, rec_no, cycle):
        self.put(124, f"{rec_no % 100000:05d}").put(129, cycle)
        line = "".join(self.chars)
        assert len(line) == RECORD, line
        return line


def feet_text(feet, width=5):
    return f"{feet:0{width}d}" if feet >= 0 else "-" + f"{-feet:0{width - 1}d}"


def path_point(rng, area, airport, icao, approach, rw, route, path_ident, rec_no, cycle, fault, moved=0, seed=None):
    """A path point primary record and its continuation for runway Rw (its
    threshold, course and heights as its runway record has them); the CRC
    remainder is that of the block the record rebuilds to unless Fault says
    otherwise. Seed spoils one value against the runway or final approach leg.
    The LTP/FTP goes Moved counts (0.0005 arc second) north of the threshold."""
    provider = 0
    designator = rng.choice([0, 0, 1])
    lat = rw["lat"] + moved
    lon = rw["lon"]
    height = rw["ellipsoidal"]  # tenths of a metre
    gpa = rw["gpa"]
    cw = 8000 + 25 * rng.randrange(0, 256)
    lo = 8 * rng.randrange(0, 80)
    tch = rw["tch"]  # tenths of a foot
    course = rw["true"] + rng.uniform(-0.4, 0.4)
    if seed == "gpa":
        gpa += 10
    elif seed == "tch":
        tch = round(tch * FOOT)  # the value in metres, coded as feet
    elif seed == "course":
        course += 5
    fpap_lat, fpap_lon = offset(lat, lon, course, rw["to_stop_end"] + lo)
    dlat = fpap_lat - lat
    dlon = fpap_lon - lon
    hal = 400
    val = 500 if designator == 0 else 350
    if rw["service"] == "LP":
        val = 0
    if fault == "grid":
        val = 499

    block = bytearray(40)
    block[0] = provider << 4
    put_ident(block, 1, airport.ljust(4))
    number = int(rw["ident"][2:4])
    letter = {"R": 1, "C": 2, "L": 3}.get(rw["ident"][4:5], 0)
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

    key = f"S{area}P {fit(airport, 4)}{icao}P{fit(approach, 6)}{fit(rw['ident'], 5)}"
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
    ortho = rw["orthometric"]
    cont = fit(
        key + "002E      " + f"{'+' if ortho >= 0 else '-'}{abs(ortho):05d}" * 2 + fit(rw["service"], 10)
        + f"{rng.randrange(40000, 99999):05d}",
        123,
    ) + f"{(rec_no + 1) % 100000:05d}" + cycle
    assert len(primary) == RECORD and len(cont) == RECORD, (primary, cont)
    return [primary, cont]


def record(head, rec_no, cycle, rng, filler=string.ascii_uppercase + string.digits + "  +-"):
    """Any other record: its key columns, then plausible filler."""
    body = "".join(rng.choice(filler) for _ in range(123 - len(head)))
    return head + body + f"{rec_no % 100000:05d}" + cycle


def airport_record(key, apt, rec_no, cycle):
    line = Line(key + "A").put(14, fit(apt["iata"], 3)).put(22, "0").put(28, f"{apt['longest']:03d}").put(31, "YH")
    line.put(33, centi_text(apt["lat"], True)).put(42, centi_text(apt["lon"], False))
    variation = apt["variation"]  # tenths, east positive
    line.put(52, ("E" if variation >= 0 else "W") + f"{abs(variation):04d}").put(57, feet_text(apt["elevation"]))
    line.put(71, "1800018000C").put(86, "MNAR").put(94, fit("GENERATED AIRPORT " + apt["iata"], 30))
    return line.text(rec_no, cycle)


def runway_record(key, rw, rec_no, cycle):
    line = Line(key + "G").put(14, fit(rw["ident"], 5)).put(22, "0").put(23, f"{rw['length']:05d}")
    line.put(28, f"{rw['magnetic']:04d}").put(33, centi_text(rw["pg_lat"], True)).put(42, centi_text(rw["pg_lon"], False))
    e = rw["ellipsoidal"]
    line.put(61, f"{'+' if e >= 0 else '-'}{abs(e):05d}").put(67, feet_text(rw["elevation"]))
    line.put(72, f"{rw['displacement']:04d}").put(76, f"{rw['pg_tch']:02d}").put(78, "150").put(81, rw["tch_indicator"])
    return line.text(rec_no, cycle)


def approach_legs(rng, key, approach, rw, route_letter, rec_no, cycle):
    """The legs of an RNAV (GPS) approach: a transition, then the final
    approach route from the IF over the FAF (with its SBAS level of service)
    to the missed approach point at the runway threshold, and the missed
    approach."""
    head = key + "F" + fit(approach, 6)
    lines = []

    def leg(route, transition, seq, fix, section, cont, desc, term, alt_desc=" ", alt1="", va="", center=""):
        line = Line(head).put(20, route).put(21, fit(transition, 5)).put(27, f"{seq:03d}").put(30, fit(fix, 5))
        line.put(35, "K6" if fix.strip() else "  ").put(37, section).put(39, cont).put(40, desc).put(45, "010")
        line.put(48, term).put(83, alt_desc).put(85, alt1).put(103, va).put(107, fit(center, 5)).put(119, "JS")
        return line

    def wp():
        return "".join(rng.choice(string.ascii_uppercase) for _ in range(5))

    iaf = wp()
    for seq in range(10, 10 * rng.randrange(2, 6), 10):
        lines.append(leg("A", iaf, seq, wp(), "PC", "0", "E  A" if seq == 10 else "E   ", "TF", "+", "04000"))
    lines.append(leg("R", "", 10, wp(), "PC", "0", "E  I", "IF", "+", "03000"))
    faf = leg("R", "", 20, wp(), "PC", "1", "E  F", "TF", "+", "01900", center=rw["ident"])
    lines.append(faf)
    service = Line("".join(faf.chars[:38])).put(39, "2W").put(41, "A" + fit(rw["service"], 10))
    service.put(52, "ALNAV/VNAV A" + "LNAV").put(119, "JS")
    lines.append(service)
    va = f"-{rw['gpa']:03d}"
    for seq in range(21, 21 + rng.randrange(0, 3)):
        lines.append(leg("R", "", seq, wp(), "PC", "0", "E S ", "TF", "V", "01200", va))
    map_altitude = rw["elevation"] + round(rw["tch"] / 10)
    lines.append(leg("R", "", 30, fit(rw["ident"], 5), "PG", "0", "GY M", "TF", " ", f"{map_altitude:05d}", va))
    lines.append(leg("R", "", 40, "", "  ", "0", "  M ", "CA", "+", "01000"))
    hold = wp()
    for seq in range(50, 50 + 10 * rng.randrange(1, 6), 10):
        lines.append(leg("R", "", seq, hold, "PC", "0", "E   ", "TF", "+", "03000"))
    return [line.text(rec_no + i, cycle) for i, line in enumerate(lines)]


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
    key = f"S{area}P {ap}{icao}"
    apt = {
        "iata": airport[-3:],
        "lat": rng.randrange(25 * COUNTS_PER_DEGREE, 49 * COUNTS_PER_DEGREE),
        "lon": -rng.randrange(67 * COUNTS_PER_DEGREE, 124 * COUNTS_PER_DEGREE),
        "variation": 10 * rng.randrange(-20, 21),
        "elevation": rng.randrange(0, 6000),
        "longest": 0,
    }
    geoid = rng.randrange(-350, -100)  # tenths of a metre
    runways = []
    for _ in range(rng.randrange(1, 5)):
        number = rng.randrange(1, 37)
        suffix = rng.choice([" ", " ", "L", "R", "C"])
        if any(rw["ident"] == f"RW{number:02d}{suffix}" for rw in runways):
            continue  # one record per runway
        magnetic = 10 * (10 * number + rng.randrange(-4, 5))  # whole degrees, in tenths
        rw = {
            "ident": f"RW{number:02d}{suffix}",
            "magnetic": magnetic % 3600 or 3600,
            "true": ((magnetic + apt["variation"]) % 3600) / 10,
            "length": rng.randrange(4000, 12000),
            "displacement": rng.choice([0, 0, 0, rng.randrange(200, 1500)]),
            "elevation": apt["elevation"] - rng.randrange(0, 30),
            "tch": rng.randrange(400, 550),  # tenths of a foot
            "tch_indicator": rng.choice("RRI"),
            "gpa": rng.choice([290, 300, 300, 300, 310, 320]),
            "service": rng.choice(["LPV", "LPV", "LPV", "LP"]),
        }
        rw["lat"], rw["lon"] = offset(apt["lat"], apt["lon"], rng.uniform(0, 360), rng.uniform(200, 1500))
        rw["pg_lat"], rw["pg_lon"] = rw["lat"], rw["lon"]
        rw["to_stop_end"] = (rw["length"] - rw["displacement"]) * FOOT
        rw["orthometric"] = round(rw["elevation"] * FOOT * 10) + rng.randrange(-3, 4)
        rw["ellipsoidal"] = round(rw["elevation"] * FOOT * 10) + geoid
        rw["pg_tch"] = round(rw["tch"] / 10) if rw["tch_indicator"] == "R" else round(rw["tch"] / 10) + rng.randrange(-4, 5)
        apt["longest"] = max(apt["longest"], rw["length"] // 100)
        runways.append(rw)

    # Per runway with an approach: what its path point record is, and the one
    # value (if any) that disagrees with the runway or final approach leg.
    plans = []
    for rw in runways:
        if not want_path_points():
            continue
        route = rng.choice([" ", " ", " ", "Y", "Z"])
        roll = rng.random()
        seed = ("threshold" if roll < 0.005 else "gpa" if roll < 0.01 else "tch" if roll < 0.015
                else "course" if roll < 0.02 else "missing" if roll < 0.025 else None)
        if seed == "threshold":
            rw["pg_lat"], rw["pg_lon"] = offset(rw["lat"], rw["lon"], rng.uniform(0, 360), 50)
        plans.append((rw, route, seed))

    lines = [airport_record(key, apt, rec_no, cycle)]
    for _ in range(rng.randrange(3, 20)):  # terminal waypoints
        lines.append(record(f"{key}C" + fit("WP" + rng.choice(string.ascii_uppercase), 5), rec_no, cycle, rng))
    for sub in ("D", "E"):  # SID and STAR legs
        for _ in range(rng.randrange(0, 60)):
            lines.append(record(f"{key}{sub}" + fit("PROC" + rng.choice("123456"), 6), rec_no, cycle, rng))
    approaches = []
    for rw, route, seed in plans:
        approach = "R" + rw["ident"][2:4] + (rw["ident"][4] if rw["ident"][4] != " " else "") + (
            "-" + route if route != " " and rw["ident"][4] == " " else route.strip())
        approaches.append(approach)
        lines += approach_legs(rng, key, approach, rw, route, rec_no + len(lines), cycle)
    for rw in runways:
        lines.append(runway_record(key, rw, rec_no + len(lines), cycle))
    for (rw, route, seed), approach in zip(plans, approaches):
        roll = rng.random()
        fault = "crc" if roll < 0.01 else "grid" if roll < 0.02 else None
        path_ident = "W" + rw["ident"][2:4] + rng.choice("ABCD")
        what = change()
        point = path_point(rng, area, airport, icao, approach, rw, route, path_ident, rec_no + len(lines), cycle, fault,
                           moved=20 if what == "move" else 0, seed=seed)
        if what != "drop" and seed != "missing":
            lines += point
        if what == "add":
            lines += path_point(extra_rng, area, airport, icao, approach, rw, route, "W" + rw["ident"][2:4] + "E",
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
