#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

// quillon-cli geometry: the approach of one or two blocks as numbers (text or
// JSON), as a GeoJSON FeatureCollection, a KML document or an SVG picture.

enum class TGeometryFormat { Text, Json, GeoJson, Kml, Svg };

struct TGeometryCommandOptions {
  bool Json = false;
  bool GeoJson = false;
  bool Kml = false;
  bool Svg = false;
  std::vector<std::string> Blocks;  // A, then optionally B

  TGeometryFormat Format() const;
};

// Adds the command with its options and help to App.
CLI::App* AddGeometryCommand(CLI::App& app, TGeometryCommandOptions& options);

// Writes the chosen output to Out and error messages to standard error.
// Returns the exit code: 0 when every block given has a geometry, 1 when one
// cannot be decoded or has none (the others are still written; nothing is
// written when none has one).
int RunGeometry(const TGeometryCommandOptions& options, std::string& out);
