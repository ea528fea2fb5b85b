#!/usr/bin/env python3
"""Writes tests/common/GeometryCases.h: reference values for the geodesic direct problem
and for the approach geometry of real blocks, computed here independently of
the C++ code.

The geodesics are Vincenty's direct and inverse formulae (Survey Review 23,
1975) written afresh below in plain double precision. When GeographicLib's
Python package is importable (Debian: python3-geographiclib, Karney's
algorithms, accurate to nanometres) every line is computed with it as well and
the largest disagreement is printed; the file is written only if it stays
below 0.1 mm and 1e-7 degree (Vincenty's series leave some 0.07 mm on lines of
12,000 km and more; on the lines of an approach they agree to a micrometre).

The block fields are decoded here from the bytes, without the program's codec.

Run from the repository root:
    python3 tests/geometry/make_geometry_cases.py > tests/common/GeometryCases.h
"""

import math
import sys

A = 6378137.0
F = 1 / 298.257223563
B = A * (1 - F)
E2 = F * (2 - F)
NM = 1852.0
GARP_BEYOND_FPAP = 305.0
RANGE_NM = 10


def wrap180(x):
    """Degrees into [-180, 180)."""
    y = math.fmod(x + 180.0, 360.0)
    if y < 0:
        y += 360.0
    return y - 180.0


def vincenty_direct(lat1, lon1, az1, s):
    """Degrees and metres in; lat2, lon2, forward azimuth at point 2 (degrees) out."""
    phi1, alpha1 = math.radians(lat1), math.radians(az1)
    sin_a1, cos_a1 = math.sin(alpha1), math.cos(alpha1)
    sin_u1, cos_u1 = (1 - F) * math.sin(phi1), math.cos(phi1)
    n = math.hypot(sin_u1, cos_u1)
    sin_u1, cos_u1 = sin_u1 / n, cos_u1 / n
    if abs(lat1) == 90:
        cos_u1 = 0.0
    sigma1 = math.atan2(sin_u1, cos_u1 * cos_a1)
    sin_alpha = cos_u1 * sin_a1
    cos2_alpha = 1 - sin_alpha**2
    u2 = cos2_alpha * (A * A - B * B) / (B * B)
    a_ = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)))
    b_ = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)))
    sigma = s / (B * a_)
    for _ in range(100):
        c2sm = math.cos(2 * sigma1 + sigma)
        ss, cs = math.sin(sigma), math.cos(sigma)
        ds = b_ * ss * (c2sm + b_ / 4 * (cs * (-1 + 2 * c2sm**2) - b_ / 6 * c2sm * (-3 + 4 * ss**2) * (-3 + 4 * c2sm**2)))
        nxt = s / (B * a_) + ds
        if abs(nxt - sigma) < 1e-14:
            sigma = nxt
            break
        sigma = nxt
    c2sm = math.cos(2 * sigma1 + sigma)
    ss, cs = math.sin(sigma), math.cos(sigma)
    tmp = sin_u1 * ss - cos_u1 * cs * cos_a1
    phi2 = math.atan2(sin_u1 * cs + cos_u1 * ss * cos_a1, (1 - F) * math.hypot(sin_alpha, tmp))
    lam = math.atan2(ss * sin_a1, cos_u1 * cs - sin_u1 * ss * cos_a1)
    c = F / 16 * cos2_alpha * (4 + F * (4 - 3 * cos2_alpha))
    big_l = lam - (1 - c) * F * sin_alpha * (sigma + c * ss * (c2sm + c * cs * (-1 + 2 * c2sm**2)))
    az2 = math.degrees(math.atan2(sin_alpha, -tmp)) % 360.0
    return math.degrees(phi2), wrap180(lon1 + math.degrees(big_l)), az2


def vincenty_inverse(lat1, lon1, lat2, lon2):
    """Degrees in; distance (m), azimuth at 1, azimuth at 2 (forward, degrees) out."""
    big_l = math.radians(wrap180(lon2 - lon1))
    u1 = math.atan((1 - F) * math.tan(math.radians(lat1)))
    u2 = math.atan((1 - F) * math.tan(math.radians(lat2)))
    su1, cu1, su2, cu2 = math.sin(u1), math.cos(u1), math.sin(u2), math.cos(u2)
    lam = big_l
    for _ in range(200):
        sl, cl = math.sin(lam), math.cos(lam)
        ss = math.hypot(cu2 * sl, cu1 * su2 - su1 * cu2 * cl)
        if ss == 0:
            return 0.0, 0.0, 0.0
        cs = su1 * su2 + cu1 * cu2 * cl
        sigma = math.atan2(ss, cs)
        sa = cu1 * cu2 * sl / ss
        c2a = 1 - sa * sa
        c2sm = cs - 2 * su1 * su2 / c2a if c2a != 0 else 0.0
        c = F / 16 * c2a * (4 + F * (4 - 3 * c2a))
        prev = lam
        lam = big_l + (1 - c) * F * sa * (sigma + c * ss * (c2sm + c * cs * (-1 + 2 * c2sm**2)))
        if abs(lam - prev) < 1e-14:
            break
    uu = c2a * (A * A - B * B) / (B * B)
    a_ = 1 + uu / 16384 * (4096 + uu * (-768 + uu * (320 - 175 * uu)))
    b_ = uu / 1024 * (256 + uu * (-128 + uu * (74 - 47 * uu)))
    ds = b_ * ss * (c2sm + b_ / 4 * (cs * (-1 + 2 * c2sm**2) - b_ / 6 * c2sm * (-3 + 4 * ss**2) * (-3 + 4 * c2sm**2)))
    s = B * a_ * (sigma - ds)
    az1 = math.degrees(math.atan2(cu2 * math.sin(lam), cu1 * su2 - su1 * cu2 * math.cos(lam))) % 360.0
    az2 = math.degrees(math.atan2(cu1 * math.sin(lam), -su1 * cu2 + cu1 * su2 * math.cos(lam))) % 360.0
    return s, az1, az2


# ---- Cross-check against GeographicLib, when it is there ----------------------

try:
    sys.path.append("/usr/lib/python3/dist-packages")
    from geographiclib.geodesic import Geodesic

    WGS84 = Geodesic.WGS84
except ImportError:
    WGS84 = None

worst = {"m": 0.0, "deg": 0.0}


def angle_diff(a, b):
    return abs(wrap180(a - b))


def direct(lat1, lon1, az1, s):
    lat2, lon2, az2 = vincenty_direct(lat1, lon1, az1, s)
    if WGS84 is not None:
        g = WGS84.Direct(lat1, lon1, az1, s)
        off = WGS84.Inverse(lat2, lon2, g["lat2"], g["lon2"])["s12"]
        worst["m"] = max(worst["m"], off)
        worst["deg"] = max(worst["deg"], angle_diff(az2, g["azi2"]))
    return lat2, lon2, az2


def inverse(lat1, lon1, lat2, lon2):
    s, az1, az2 = vincenty_inverse(lat1, lon1, lat2, lon2)
    if WGS84 is not None:
        g = WGS84.Inverse(lat1, lon1, lat2, lon2)
        worst["m"] = max(worst["m"], abs(s - g["s12"]))
        worst["deg"] = max(worst["deg"], angle_diff(az1, g["azi1"]), angle_diff(az2, g["azi2"]))
    return s, az1, az2


# ---- Blocks: the fields the geometry reads, decoded from the bytes --------------


def signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def field(data, first, count):
    return int.from_bytes(data[first:first + count], "little")


def decode(hex_text):
    d = bytes.fromhex(hex_text)
    sec = 0.0005 / 3600.0
    lat = signed(field(d, 12, 4), 32) * sec
    lon = signed(field(d, 16, 4), 32) * sec
    height = field(d, 20, 2) * 0.1 - 512
    dlat = signed(field(d, 22, 3), 24) * sec
    dlon = signed(field(d, 25, 3), 24) * sec
    tch_raw = field(d, 28, 2)
    tch_m = (tch_raw & 0x7FFF) * 0.05 if tch_raw & 0x8000 else (tch_raw & 0x7FFF) * 0.1 * 0.3048
    gpa = field(d, 30, 2) * 0.01
    cw = 80 + d[32] * 0.25
    return {"lat": lat, "lon": lon, "h": height, "flat": lat + dlat, "flon": wrap180(lon + dlon),
            "tch": tch_m, "gpa": gpa, "cw": cw}


def curvature_radius(lat_deg, az_deg):
    """Radius of curvature of the ellipsoid at the latitude in the azimuth (Euler)."""
    s2 = math.sin(math.radians(lat_deg))**2
    w = math.sqrt(1 - E2 * s2)
    m = A * (1 - E2) / w**3
    n = A / w
    ca, sa = math.cos(math.radians(az_deg)), math.sin(math.radians(az_deg))
    return 1 / (ca * ca / m + sa * sa / n)


def geometry(hex_text):
    b = decode(hex_text)
    d, course, az_at_fpap = inverse(b["lat"], b["lon"], b["flat"], b["flon"])
    garp = direct(b["flat"], b["flon"], az_at_fpap, GARP_BEYOND_FPAP)
    fsa = math.degrees(math.atan(b["cw"] / (d + GARP_BEYOND_FPAP)))
    rng = RANGE_NM * NM
    ends = []
    for side in (-90.0, 90.0):  # left, then right, seen flying the course
        lat_o, lon_o, _ = direct(b["lat"], b["lon"], course + side, b["cw"])
        dg, azg, _ = inverse(garp[0], garp[1], lat_o, lon_o)
        ends.append(direct(garp[0], garp[1], azg, dg * (d + GARP_BEYOND_FPAP + rng) / (d + GARP_BEYOND_FPAP)))
    start = direct(b["lat"], b["lon"], course + 180.0, rng)
    rc = curvature_radius(b["lat"], course)
    rho = rc + b["h"]
    theta = math.radians(b["gpa"])
    heights = [(rho + b["tch"]) * math.cos(theta) / math.cos(theta + n * NM / rc) - rho for n in range(RANGE_NM + 1)]
    return {"b": b, "d": d, "course": course, "garp": garp, "fsa": fsa, "left": ends[0], "right": ends[1],
            "start": start, "heights": heights}


# ---- Output --------------------------------------------------------------------


def num(x, decimals):
    return f"{x:.{decimals}f}"


DIRECT_LINES = [
    ("short line near Helsinki", 60.5, 24.25, 15.3, 3000.0),
    ("along the equator", 0.0, 0.0, 90.0, 1000000.0),
    ("long line from Sydney", -33.9, 151.2, 250.0, 12000000.0),
    ("north along a meridian", 10.0, -70.0, 0.0, 500000.0),
    ("backwards, negative distance", 45.0, 10.0, 60.0, -5000.0),
    ("across the antimeridian", 10.0, 179.99, 90.0, 5000.0),
    ("from the north pole", 90.0, 20.0, 30.0, 100000.0),
    ("half around the world", 30.0, 0.0, 135.0, 19000000.0),
]

def block_at(lat, lon, dlat, dlon):
    """The worked example moved: LTP and FPAP deltas replaced (degrees, on the
    0.0005 arc second grid). Its CRC is left as it was: the geometry does not
    read it."""
    d = bytearray(bytes.fromhex(BLOCKS[0][2]))
    count = lambda deg: round(deg * 3600 / 0.0005)
    d[12:16] = count(lat).to_bytes(4, "little", signed=True)
    d[16:20] = count(lon).to_bytes(4, "little", signed=True)
    d[22:25] = count(dlat).to_bytes(3, "little", signed=True)
    d[25:28] = count(dlon).to_bytes(3, "little", signed=True)
    return d.hex().upper()


BLOCKS = [
    ("worked example", "Worked",
     "100403020149D0001A39300580BAF619402F680AF715803202C0E6FEF4012C016400C8FA52CE1B7B"),
    ("real block KBTV 01", "RealKbtv",
     "001614020B010000013130173D0215136E609BE0D6164BB002FD6EFF2C0190016BC4C8FA92BEE55B"),
    ("real block LSGC 24", "RealLsgc",
     "100307130C18000001343205D810351460DAEA02BE3DA005FF5C02FE2C815E01645CC8FA1D00D43F"),
]


BLOCKS.append(("FPAP across the antimeridian", "AcrossAntimeridian", block_at(-16.5, 179.995, -0.003, 0.02)))


def main():
    out = []
    w = out.append
    w("#pragma once")
    w("")
    w("// Generated by tests/geometry/make_geometry_cases.py: reference values computed")
    w("// independently of the program (Vincenty's formulae in plain Python, checked")
    w("// against GeographicLib). Do not edit by hand.")
    w("")
    w("#include <array>")
    w("#include <string_view>")
    w("")
    w("namespace geometrycases {")
    w("")
    w("// A geodesic direct problem: degrees, metres.")
    w("struct TDirectCase {")
    w("  std::string_view Name;")
    w("  double Lat1, Lon1, Az1, Dist;")
    w("  double Lat2, Lon2, Az2;")
    w("};")
    w("")
    w(f"inline constexpr std::array<TDirectCase, {len(DIRECT_LINES)}> DirectCases = {{{{")
    for name, lat1, lon1, az1, s in DIRECT_LINES:
        lat2, lon2, az2 = direct(lat1, lon1, az1, s)
        w(f'    {{"{name}", {lat1!r}, {lon1!r}, {az1!r}, {s!r}, {num(lat2, 12)}, {num(lon2, 12)}, {num(az2, 12)}}},')
    w("}};")
    w("")
    w("// The approach geometry of one block (GARP 305 m beyond the FPAP, splays and")
    w(f"// glide path out to {RANGE_NM} NM before the threshold): degrees and metres.")
    w("struct TPoint {")
    w("  double Lat, Lon;")
    w("};")
    w("struct TGeometryCase {")
    w("  std::string_view Name;")
    w("  std::string_view Hex;")
    w("  TPoint Ltp, Fpap, Garp, Start, LeftEnd, RightEnd;")
    w("  double CourseDeg, DistanceM, FullScaleAngleDeg;")
    w(f"  std::array<double, {RANGE_NM + 1}> HeightsM;  // above the LTP at 0, 1, ... NM")
    w("};")
    w("")
    w(f"inline constexpr std::array<TGeometryCase, {len(BLOCKS)}> GeometryCases = {{{{")

    def pt(p):
        return f"{{{num(p[0], 12)}, {num(p[1], 12)}}}"

    for name, _, hex_text in BLOCKS:
        g = geometry(hex_text)
        b = g["b"]
        w(f'    {{"{name}",')
        w(f'     "{hex_text}",')
        w(f"     {pt((b['lat'], b['lon']))}, {pt((b['flat'], b['flon']))}, {pt(g['garp'])},")
        w(f"     {pt(g['start'])}, {pt(g['left'])}, {pt(g['right'])},")
        w(f"     {num(g['course'], 12)}, {num(g['d'], 6)}, {num(g['fsa'], 12)},")
        w("     {" + ", ".join(num(h, 6) for h in g["heights"]) + "}},")
    w("}};")
    w("")
    w("}  // namespace geometrycases")
    if WGS84 is not None:
        print(f"GeographicLib agrees within {worst['m'] * 1000:.6f} mm and {worst['deg']:.2e} degree",
              file=sys.stderr)
        if worst["m"] > 1e-4 or worst["deg"] > 1e-7:
            sys.exit("disagreement with GeographicLib too large: nothing written")
    else:
        print("GeographicLib not found: values not cross-checked", file=sys.stderr)
    print("\n".join(out))


if __name__ == "__main__":
    main()
