#include "tools/datagen/chart/shoreline_staircases.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace corvane {

namespace {

double Length(const TPt& a, const TPt& b) { return std::hypot(b.x - a.x, b.y - a.y); }

TPt Middle(const TPt& a, const TPt& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool StairPiece(const TPt& a, const TPt& b) {
  const bool alongAxis = std::abs(b.x - a.x) <= kStairAxisTolerance || std::abs(b.y - a.y) <= kStairAxisTolerance;
  return alongAxis && Length(a, b) <= kLongestStairPiece;
}

// A staircase climbs one way: its east-west pieces all run east or all west,
// its north-south pieces all north or all south. A harbour wall, a pier or a
// fort turns back on itself and is no staircase, however square it is.
class TStairHeading {
 public:
  // Whether the piece keeps the heading of the pieces before it (and, if
  // it is the first of its kind, sets it).
  bool Follows(const TPt& a, const TPt& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    int& sign = std::abs(dx) > std::abs(dy) ? east_ : north_;
    const int piece = (std::abs(dx) > std::abs(dy) ? dx : dy) > 0 ? 1 : -1;
    if (sign == 0) sign = piece;
    return sign == piece;
  }

 private:
  int east_ = 0;   // +1 east, -1 west, 0 not seen yet
  int north_ = 0;  // +1 north, -1 south, 0 not seen yet
};

// Keeps the ends and draws the stretch through the middles of its stair
// pieces: on a regular staircase they lie on one line along its slope, so
// no ripple of the steps is left; the short diagonals between them add
// nothing.
std::vector<TPt> ThroughMiddles(const std::vector<TPt>& run) {
  std::vector<TPt> mended{run.front()};
  for (std::size_t i = 0; i + 1 < run.size(); ++i) {
    if (StairPiece(run[i], run[i + 1])) mended.push_back(Middle(run[i], run[i + 1]));
  }
  mended.push_back(run.back());
  return mended;
}

// The distance from p to the nearest point of a polyline.
double DistanceToLine(const TPt& p, const std::vector<TPt>& line) {
  double best = Length(p, line.front());
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const TPt& a = line[i];
    const TPt& b = line[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
    best = std::min(best, Length(p, {a.x + t * dx, a.y + t * dy}));
  }
  return best;
}

}  // namespace

TStaircaseMending MendStaircases(std::vector<TPt>& line) {
  TStaircaseMending mending;
  if (line.size() < 4) return mending;
  const std::size_t pieces = line.size() - 1;
  std::vector<TPt> mended{line.front()};
  std::size_t i = 0;
  while (i < pieces) {
    // A stretch starts at a stair piece and goes on while no two pieces in a
    // row are other pieces; it ends on its last stair piece.
    if (!StairPiece(line[i], line[i + 1])) {
      mended.push_back(line[i + 1]);
      ++i;
      continue;
    }
    std::size_t last = i;  // the last stair piece of the stretch
    int stairs = 1;
    TStairHeading heading;
    heading.Follows(line[i], line[i + 1]);
    for (std::size_t j = i + 1; j < pieces; ++j) {
      if (StairPiece(line[j], line[j + 1])) {
        if (!heading.Follows(line[j], line[j + 1])) break;
        last = j;
        ++stairs;
      } else if (Length(line[j], line[j + 1]) > kLongestStairPiece || j > last + 1) {
        break;
      }
    }
    const std::vector<TPt> run(line.begin() + static_cast<std::ptrdiff_t>(i),
                               line.begin() + static_cast<std::ptrdiff_t>(last + 2));
    const bool staircase = stairs >= kStairPiecesInAStretch;
    const std::vector<TPt> cut = staircase ? ThroughMiddles(run) : run;
    double shift = 0;
    if (staircase) {
      for (std::size_t k = 1; k + 1 < run.size(); ++k) shift = std::max(shift, DistanceToLine(run[k], cut));
    }
    if (!staircase || shift > kMostStairShift) {
      mended.insert(mended.end(), run.begin() + 1, run.end());
    } else {
      mending.LargestShift = std::max(mending.LargestShift, shift);
      mended.insert(mended.end(), cut.begin() + 1, cut.end());
      ++mending.Stretches;
      mending.CornersRemoved += static_cast<int>(run.size()) - 2;
    }
    i = last + 1;
  }
  line = std::move(mended);
  return mending;
}

}  // namespace corvane
