#pragma once

#include <string>

#include "geometry/GeometryPicture.h"
#include "geometry/GeometrySet.h"

// The geometry of one or two blocks as texts for other programs, all UTF-8.
// Positions are written in degrees with 9 decimals (0.1 mm; the FAS grid of
// 0.0005 arc second is 1.4e-7 degree), lengths and heights in metres with 3,
// angles in degrees with 6.

// The numbers. One block given:
//   {"ltp": {"lat", "lon"}, "ltpHeightM", "fpap": {...}, "garp": {...},
//    "courseDeg", "distanceM", "fullScaleAngleDeg",
//    "glidePath": [{"nm", "heightM"}, ...]}
// with degrees north and east positive and the course true, 0..360;
// ltpHeightM ellipsoidal, heightM above the LTP (see TGlidePathMark). A block
// whose FPAP is its LTP has its LTP, height, FPAP and glide path, and null for
// the GARP, course, distance and full-scale angle. Two blocks given:
//   {"a": {...}, "b": {...}, "ltpMoveM", "ltpMoveBearingDeg", "fpapMoveM",
//    "courseChangeDeg"}
// Any other block without a geometry is null; the pair's numbers are null
// unless both blocks have a geometry; the
// bearing is null when the two LTPs coincide.
std::string GeometryJsonText(const TGeometrySet& set);

// A GeoJSON FeatureCollection (RFC 7946): positions [longitude, latitude],
// the LTP with its ellipsoidal height and the glide path with the heights of
// its marks above the ellipsoid as third value. For each block: the points
// LTP, FPAP and GARP, the course line from the range before the threshold to
// the GARP, the two splay lines, the threshold's course width and the glide
// path; with two blocks also the LTP move. Every feature has the properties
// "block" ("A" or "B") and "feature"; the LTP also carries the block's rows,
// each named as its row. Lines are given a point every nautical mile, so that
// straight segments in longitude and latitude follow the geodesics to well
// under a metre, and a line across the antimeridian is cut in two there
// (a MultiLineString), as RFC 7946 section 3.1.9 asks.
std::string GeoJsonText(const TGeometrySet& set);

// The same features as a KML 2.2 document for QGIS and Google Earth: one
// folder per block with the placemarks, lines clamped to the ground (KML
// heights are above mean sea level, not the ellipsoid), the glide path as one
// placemark per nautical mile with its height in the description, the rows of
// the block as extended data of the LTP.
std::string KmlText(const TGeometrySet& set);

// The picture as an SVG 1.1 document, Width x Height user units as pixels:
// the items in order, texts in a sans-serif font with their anchors resolved
// here (no reliance on dominant-baseline), and each hotspot as an invisible
// circle whose title a browser shows on hover.
std::string SvgText(const TGeometryPicture& picture);
