#pragma once
// Placing chart labels so that none covers another: a set of occupied boxes
// (pixels, origin top-left, y down) filled in priority order. A label is
// offered with one or more candidate boxes (its usual place first, then
// shifted places); the first candidate that overlaps no occupied box is
// taken, otherwise the label is dropped. Symbols and the screen overlays
// (scale bar, legends) are occupied boxes that are never dropped. Soft
// boxes (the stream arrows) are avoided where a candidate allows it but
// never make a label drop.
//
// Pure geometry: the renderer measures the texts and draws what was placed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/types.h"

namespace corvane {

// What a label is, most important first: the placer takes the labels in
// this order, so a later kind yields to an earlier one.
enum class TLabelPriority {
  Overlay = 0,     // scale bar, legends, grid labels (screen overlays)
  CourseMark = 1,  // marks of the course, movable marks, routing texts
  Buoy = 2,        // buoy names
  Stream = 3,      // tidal stream speeds and slack labels
  Area = 4,        // drying areas, towns, the stream model's name
};

// Whether two boxes share interior pixels; boxes that only touch along an
// edge, and empty or inverted boxes (including NaN corners), do not overlap.
bool BoxesOverlap(const TRectF& a, const TRectF& b);

// The box grown by margin pixels on every side.
TRectF GrowBox(const TRectF& box, double margin);

// The smallest box holding every point of the polygon; empty (all 0) for
// no points.
TRectF BoundsOf(const TPolygon& polygon);

class TLabelPlacer {
 public:
  // Forgets every occupied box.
  void Clear();
  // Occupies a box whatever lies there already (a symbol, an overlay).
  void Reserve(const TRectF& box);
  // A box labels keep off when one of their candidates can.
  void ReserveSoft(const TRectF& box);
  // Whether the box overlaps an occupied box.
  bool Collides(const TRectF& box) const;
  // The index of the first candidate that overlaps neither an occupied nor
  // a soft box, else of the first that overlaps no occupied box; that box
  // becomes occupied. Empty (and nothing occupied) when every candidate
  // collides or there is no candidate.
  std::optional<std::size_t> Place(const std::vector<TRectF>& candidates);
  const std::vector<TRectF>& Occupied() const { return occupied_; }

 private:
  // The boxes are also filed in square cells of kCell pixels, so that a
  // test looks only at the boxes of the cells it touches (a chart holds
  // thousands of stream arrows and labels).
  static constexpr double kCell = 64;
  using TCells = std::unordered_map<std::int64_t, std::vector<std::size_t>>;
  static void File(TCells& cells, const TRectF& box, std::size_t index);
  static bool Hits(const TCells& cells, const std::vector<TRectF>& boxes, const TRectF& box);
  std::vector<TRectF> occupied_;
  std::vector<TRectF> soft_;
  TCells occupiedCells_;
  TCells softCells_;
};

// One label offered to PlaceInOrder: its priority, its candidate boxes
// and, for an obstacle, the box it occupies.
struct TLabelRequest {
  TLabelPriority Priority = TLabelPriority::Area;
  std::vector<TRectF> Candidates;
  bool Obstacle = false;  // Reserve(Candidates.front()) instead of Place
  bool Soft = false;      // with Obstacle: ReserveSoft instead of Reserve
};

// Places the requests on the placer: every soft obstacle first, then by
// priority (equal priorities in the order given; obstacles of a priority
// before its labels), and returns for
// each request, in the order given, the index of the candidate taken or
// empty when it was dropped (obstacles always get 0).
std::vector<std::optional<std::size_t>> PlaceInOrder(const std::vector<TLabelRequest>& requests,
                                                     TLabelPlacer& placer);

}  // namespace corvane
