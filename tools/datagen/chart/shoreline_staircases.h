#pragma once
// Some stretches of the coastline database were digitised from a raster:
// there the shoreline runs in stairs of north-south and east-west pieces a
// few hundred metres long, joined by short diagonals, which the chart would
// draw as steps at every zoom. Such stretches are found by their shape and
// drawn through the middles of their pieces instead; everything else of the
// shoreline, and the ends of every line, stay where the database has them.

#include <vector>

#include "tools/datagen/chart/ring.h"

namespace corvane {

struct TStaircaseMending {
  int Stretches = 0;        // stairs found and mended
  int CornersRemoved = 0;   // their corners (vertices) replaced
  double LargestShift = 0;  // minutes of arc: the farthest a mended line moved from its corners
};

// A piece counts as a stair piece when it runs within kStairAxisTolerance of
// north-south or east-west and is at most kLongestStairPiece long; a stretch
// is a stair when at least kStairPiecesInAStretch such pieces follow one
// another with at most one other short piece between two of them.
inline constexpr double kStairAxisTolerance = 0.006;  // minutes of arc
inline constexpr double kLongestStairPiece = 0.5;     // minutes of arc
inline constexpr int kStairPiecesInAStretch = 3;
// A stretch whose middles line would pass farther than this from one of its
// corners is a bend of the coast, not a staircase, and stays.
inline constexpr double kMostStairShift = 0.1;  // minutes of arc

// Mends the stairs of one line in place (minutes of arc, x east, y north;
// longitudes in minutes are as long as latitudes here only to within the
// cosine of the latitude, which the tolerances allow for).
TStaircaseMending MendStaircases(std::vector<TPt>& line);

}  // namespace corvane
