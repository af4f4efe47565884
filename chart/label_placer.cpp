/*
 * Tracks the boxes already taken on screen and places new label boxes clear of them. Hard boxes
 * are never overlapped, and soft boxes are avoided only when a candidate allows it. Each kind
 * keeps its boxes in a vector plus a map from cell keys to indices in that vector, so a test looks
 * only at boxes in the cells it touches before the exact overlap check. Place tries candidates in
 * order, and PlaceInOrder runs a batch of obstacles and labels through one placer by priority.
 */
#include "chart/label_placer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace corvane {

// Edges that only touch do not overlap, since the tests are strict; an empty or inverted box
// overlaps nothing.
bool BoxesOverlap(const TRectF& a, const TRectF& b) {
  // Written so that a NaN corner makes every comparison false: no overlap.
  const bool aValid = a.Left < a.Right && a.Top < a.Bottom;
  const bool bValid = b.Left < b.Right && b.Top < b.Bottom;
  if (!aValid || !bValid) return false;
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRectF GrowBox(const TRectF& box, double margin) {
  const auto m = static_cast<float>(margin);
  return TRectF{box.Left - m, box.Top - m, box.Right + m, box.Bottom + m};
}

TRectF BoundsOf(const TPolygon& polygon) {
  // An empty polygon gives a zero box, which the overlap tests treat as empty.
  if (polygon.empty()) return TRectF{0, 0, 0, 0};
  TRectF box{polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
  for (const TPointF& q : polygon) {
    box.Left = std::min(box.Left, q.X);
    box.Top = std::min(box.Top, q.Y);
    box.Right = std::max(box.Right, q.X);
    box.Bottom = std::max(box.Bottom, q.Y);
  }
  return box;
}

namespace {

// The range of cells a box touches; false for a box that overlaps nothing
// (empty, inverted, NaN) or lies absurdly far out.
struct TCellRange {
  // The defaults put X1 and Y1 below X0 and Y0, so loops over an unfilled range run zero times.
  std::int64_t X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
};
bool CellsOf(const TRectF& box, double cell, TCellRange& range) {
  if (!(box.Left < box.Right && box.Top < box.Bottom)) return false;
  // Boxes beyond this many pixels are not filed, which keeps the floor and cast below within
  // int64.
  constexpr double kFar = 1e9;  // pixels
  if (!(std::fabs(box.Left) < kFar && std::fabs(box.Right) < kFar && std::fabs(box.Top) < kFar &&
        std::fabs(box.Bottom) < kFar)) {
    return false;
  }
  range.X0 = static_cast<std::int64_t>(std::floor(box.Left / cell));
  range.X1 = static_cast<std::int64_t>(std::floor(box.Right / cell));
  range.Y0 = static_cast<std::int64_t>(std::floor(box.Top / cell));
  range.Y1 = static_cast<std::int64_t>(std::floor(box.Bottom / cell));
  return true;
}
// Folds column and row into one map key. Hits still runs BoxesOverlap on each box it finds, so the
// key only narrows the search.
std::int64_t CellKey(std::int64_t x, std::int64_t y) { return x * 4000037 + y; }

}  // namespace

// A box spanning several cells is listed in each one. A box that CellsOf rejects stays in the
// vector but is never found, which agrees with BoxesOverlap never counting it.
void TLabelPlacer::File(TCells& cells, const TRectF& box, std::size_t index) {
  TCellRange r;
  if (!CellsOf(box, kCell, r)) return;
  for (std::int64_t x = r.X0; x <= r.X1; ++x) {
    for (std::int64_t y = r.Y0; y <= r.Y1; ++y) cells[CellKey(x, y)].push_back(index);
  }
}

bool TLabelPlacer::Hits(const TCells& cells, const std::vector<TRectF>& boxes, const TRectF& box) {
  TCellRange r;
  if (!CellsOf(box, kCell, r)) return false;
  for (std::int64_t x = r.X0; x <= r.X1; ++x) {
    for (std::int64_t y = r.Y0; y <= r.Y1; ++y) {
      const auto found = cells.find(CellKey(x, y));
      if (found == cells.end()) continue;
      for (std::size_t i : found->second) {
        if (BoxesOverlap(box, boxes[i])) return true;
      }
    }
  }
  return false;
}

void TLabelPlacer::Clear() {
  // The vectors and cell maps are cleared together because the cells hold indices into the
  // vectors.
  occupied_.clear();
  soft_.clear();
  occupiedCells_.clear();
  softCells_.clear();
}

void TLabelPlacer::Reserve(const TRectF& box) {
  occupied_.push_back(box);
  File(occupiedCells_, box, occupied_.size() - 1);
}

void TLabelPlacer::ReserveSoft(const TRectF& box) {
  soft_.push_back(box);
  File(softCells_, box, soft_.size() - 1);
}

bool TLabelPlacer::Collides(const TRectF& box) const { return Hits(occupiedCells_, occupied_, box); }

std::optional<std::size_t> TLabelPlacer::Place(const std::vector<TRectF>& candidates) {
  // The first pass wants a candidate clear of both hard and soft boxes, and the second settles for
  // one clear of hard boxes only; the winner is reserved as hard. With [A, B], where A hits only a
  // soft box and B is free, B is taken; if both hit soft boxes, A is taken on the second pass.
  for (const bool avoidSoft : {true, false}) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (Collides(candidates[i]) || (avoidSoft && Hits(softCells_, soft_, candidates[i]))) continue;
      Reserve(candidates[i]);
      return i;
    }
  }
  return std::nullopt;
}

std::vector<std::optional<std::size_t>> PlaceInOrder(const std::vector<TLabelRequest>& requests,
                                                     TLabelPlacer& placer) {
  std::vector<std::size_t> order(requests.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Obstacles of a priority first, so that a label never sits on a symbol
  // of its own kind offered after it.
  auto soft = [&](const TLabelRequest& r) { return r.Obstacle && r.Soft; };
  // Soft obstacles sort ahead of everything, then lower Priority values come first. Within a
  // priority, obstacles precede labels, and stable_sort keeps input order among equals.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const TLabelRequest& ra = requests[a];
    const TLabelRequest& rb = requests[b];
    if (soft(ra) != soft(rb)) return soft(ra);
    if (ra.Priority != rb.Priority) return ra.Priority < rb.Priority;
    return ra.Obstacle && !rb.Obstacle;
  });
  // Indexed by original request position: 0 for an obstacle, which always takes its first
  // candidate, and nullopt for a request with no candidates or a label that found no place.
  std::vector<std::optional<std::size_t>> taken(requests.size());
  for (std::size_t i : order) {
    const TLabelRequest& request = requests[i];
    if (request.Candidates.empty()) continue;
    if (request.Obstacle && request.Soft) {
      placer.ReserveSoft(request.Candidates.front());
      taken[i] = 0;
    } else if (request.Obstacle) {
      placer.Reserve(request.Candidates.front());
      taken[i] = 0;
    } else {
      taken[i] = placer.Place(request.Candidates);
    }
  }
  return taken;
}

}  // namespace corvane
