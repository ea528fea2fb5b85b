#pragma once

#include <string>
#include <vector>

#include "geometry/GeoPoint.h"
#include "geometry/GeometryPalette.h"
#include "geometry/GeometrySet.h"

// The plan and profile pictures of one or two approaches, laid out as a list
// of drawing items: lines, circles and texts at positions in picture units
// (the window's logical pixels, millimetres on the PDF page, user units in
// SVG), x to the right and y down. The layout decides everything a picture
// shows; a painter only draws the items in order, so the window, the PDF page
// and the SVG text show the same picture.
//
// Plan: north up, on the azimuthal equidistant projection around block A's
// LTP (B's when A has none), equal scale both ways, in two maps: the whole
// approach, and the runway's surroundings (LTP, FPAP and GARP of both blocks)
// at a larger scale, lines cut at each map's frame; for each block the course
// line from the range before the threshold to the GARP, the two splay lines,
// the course width at the threshold, LTP (filled circle), FPAP (open circle)
// and GARP (open diamond), labelled where a label finds room clear of every
// other label, marker and line end (the less important ones left out); the
// LTP move between the blocks as a red dotted line; a north arrow and a scale
// bar. Profile: height above block A's LTP against distance before A's
// threshold (threshold on the right), both glide paths drawn against A's
// threshold (B's moved along A's course and raised by the difference of the
// LTP heights) with a dot at each nautical mile, TCH marked at each
// threshold; beside or below it a close view of the last 1000 m in metres,
// where a TCH changed by a few feet shows, the TCHs labelled (left out, with
// a note, where it would be too small to read). Each panel has a title and a
// legend naming the blocks in their colours. No text is crossed by a line.

struct TPictureXY {
  double X = 0;
  double Y = 0;
};

enum class TItemKind { Path, Circle, Text };
enum class TDash { Solid, Dashed, Dotted };
enum class THAlign { Left, Centre, Right };
enum class TVAlign { Top, Middle, Bottom };

struct TPictureItem {
  TItemKind Kind = TItemKind::Path;
  TPictureColor Color;
  // Path: the points in order, closed back to the first when Closed; a closed
  // path is filled with FillColor when Filled.
  std::vector<TPictureXY> Points;
  bool Closed = false;
  bool Filled = false;
  TPictureColor FillColor;
  double Width = 1;  // pen width, picture units
  TDash Dash = TDash::Solid;
  // Circle: centre and radius, outlined with the pen, filled when Filled.
  // Text: the anchor point and how the text sits on it.
  TPictureXY At;
  double Radius = 0;
  std::string Text;  // Windows-1252, one line
  double Size = 0;   // font size (height of the em), picture units
  bool Bold = false;
  THAlign HAlign = THAlign::Left;
  TVAlign VAlign = TVAlign::Top;
};

// A spot with a text shown when the pointer rests within Radius of it.
struct THotspot {
  TPictureXY At;
  double Radius = 0;
  std::string Text;  // Windows-1252, lines separated by line feeds
};

// How the picture units relate to the approach, kept for the pointer texts.
struct TPlanFrame {
  bool Valid = false;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // the drawing area
  TGeoPoint Centre;                                 // the projection's centre
  TPictureXY CentreAt;                              // where the centre is drawn
  double UnitsPerMetre = 1;
};
struct TProfileFrame {
  bool Valid = false;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // the plot area
  double ThresholdX = 0;                            // x of 0 NM
  double GroundY = 0;                               // y of height 0 above the LTP
  double UnitsPerNm = 1;
  double UnitsPerMetre = 1;  // vertically
  bool Metres = false;       // the pointer tells distances in metres
  // The block whose threshold and LTP the plot measures from when it shows
  // two ('A'), else '\0' ("the threshold").
  char Reference = '\0';
};

struct TGeometryPicture {
  double Width = 0;
  double Height = 0;
  std::vector<TPictureItem> Items;  // in drawing order
  std::vector<THotspot> Hotspots;
  // The plan's maps: the whole approach, then the runway's surroundings.
  std::vector<TPlanFrame> Plans;
  // The profile: the whole approach, and a close view of its last part (the
  // last 1000 m, more when a threshold lies further out) where a few feet of
  // TCH show.
  TProfileFrame Profile;
  TProfileFrame CloseProfile;
  TGeoPoint ReferenceLtp;  // the LTP the plan's pointer distances are measured from
  char ReferenceSide = 'A';
};

struct TPictureStyle {
  double FontSize = 11;  // picture units
  double LineWidth = 1;  // the thinnest pen, picture units
  // Average advance of a character as a fraction of the font size: how wide
  // the layout takes a text to be when it makes room for it.
  double CharWidth = 0.6;
};

// Which panels a picture holds.
enum class TPictureParts { Both, PlanOnly, ProfileOnly };

// Lays out the pictures of Set in a Width x Height area. Both panels side by
// side when the area is at least 1.5 times as wide as high, else the plan
// above the profile. A set without any geometry gives one centred text that
// says why. Nothing is drawn outside the area; a very small area gives a
// cramped but complete picture.
TGeometryPicture LayOutGeometryPicture(const TGeometrySet& set, double width, double height,
                                       const TPictureStyle& style = {}, TPictureParts parts = TPictureParts::Both);

// What the pointer at (X, Y) shows: the hotspot text when it rests on one
// (the nearest), else the position under it in the plan (format 4, with the
// distance and bearing from the reference LTP) or the distance and height
// under it in the profile; empty elsewhere.
std::string PointerText(const TGeometryPicture& picture, double x, double y);

// The width Text takes at font size Size under Style, picture units.
double TextWidth(const std::string& text, double size, const TPictureStyle& style);
