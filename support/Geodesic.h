#pragma once

// Geodesic inverse on WGS-84 (Vincenty 1975, Rainsford's iteration with
// Helmert's elliptical terms). Lat1, Lon1, Lat2, Lon2: radians, north and
// east positive. FwdAz: azimuth at point 1 towards point 2, BackAz: azimuth at
// point 2 towards point 1, both degrees clockwise from north in 0..360.
// Dist: metres. Coincident points give 0, 180 and 0. Near-antipodal points
// that do not converge in 40 iterations give the 40th iteration's values.
void GeodesicInverse(double lat1, double lon1, double lat2, double lon2, double& fwdAz, double& backAz, double& dist);

// Geodesic direct on WGS-84 (Vincenty 1975, the same ellipsoid and the same
// extended-precision evaluation as the inverse). Lat1, Lon1: radians, north
// and east positive; FwdAz: azimuth at point 1, degrees clockwise from north
// (any value); Dist: metres along the geodesic, negative to go backwards.
// Lat2, Lon2: radians, longitude folded into -pi..pi; Az2: the azimuth of the
// line at point 2, pointing the way FwdAz points at point 1 (so for a negative
// distance it points back towards point 1), degrees in 0..360. Dist 0 gives point 1 and FwdAz folded. At a pole the
// azimuth is taken as the limit of its meaning near the pole: leaving the north pole with azimuth A follows the
// meridian Lon1 + 180 - A degrees, as GeographicLib does. The iteration on the auxiliary sphere converges for every
// distance (there is no antipodal case); a NaN or infinite input gives NaN outputs.
void GeodesicDirect(double lat1, double lon1, double fwdAz, double dist, double& lat2, double& lon2, double& az2);

// The inverse estimated on the plane tangent at the mid-latitude, with the
// meridians' convergence taken off the azimuth, for a batch that must decide
// many short lines quickly. Degrees in and out, north and east positive; Dist
// in metres, FwdAz in 0..360. Within 3e-5 of the distance and 0.001 degree of
// the azimuth that GeodesicInverse gives (against it over 20,000 random pairs)
// for points within 0.1 degree of each other (north and, scaled to the ground,
// east) below 85 degrees of latitude; false beyond, where nothing is given.
bool GeodesicPlaneEstimate(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg, double& fwdAz, double& dist);
