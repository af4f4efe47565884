#pragma once
// A region of the chart, inside at least one polygon of one set and inside
// none of another (each polygon by the even-odd rule), laid on a raster of
// small cells so that the questions routing asks by the thousand are cheap:
// whether a position lies in the region, and whether a straight piece lies
// in it over its whole length.
//
// A cell that no polygon edge passes through lies wholly in the region or
// wholly outside it, and answers for every position in it. Only cells that
// an edge passes through (along coasts, banks and the seams between chart
// tiles) ask the polygons themselves (TPolygonSetIndex, whose answers these
// are, to the bit). A piece is cut where it crosses an edge of any polygon;
// between two cuts it lies wholly in or wholly out of every polygon, so its
// middle speaks for it.
//
// Built once; questions only read, so threads may share a raster.

#include <cstdint>
#include <vector>

#include "core/polygon_set_index.h"
#include "core/types.h"

namespace corvane {

class TRegionRaster {
 public:
  TRegionRaster() = default;
  // Polygons in minutes of arc (X longitude, Y latitude); cellSize in
  // minutes of latitude (and as many minutes of longitude).
  TRegionRaster(const std::vector<const TPolygon*>& include, const std::vector<const TPolygon*>& exclude,
                double cellSize = 0.02);

  // Whether the position lies in the region.
  bool Contains(const TMinutes& position) const;
  // Whether every position of the straight piece from `from` to `to` (in
  // minutes, straight in longitude and latitude) lies in the region.
  bool ContainsPiece(const TMinutes& from, const TMinutes& to) const;

 private:
  enum class TCell : std::uint8_t { Outside, Inside, Edge };
  struct TEdge {
    double X1, Y1, X2, Y2;
  };
  bool Exact(double lon, double lat) const;
  // Calls visit(column, row) for every cell the piece passes through, in
  // order, until visit returns false; false when it stopped early.
  template <typename Visit>
  bool Walk(double lon1, double lat1, double lon2, double lat2, Visit visit) const;
  void AddRing(const TPolygon& polygon);
  int Column(double lon) const;
  int Row(double lat) const;
  std::size_t CellIndex(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }

  TPolygonSetIndex include_;
  TPolygonSetIndex exclude_;
  double cell_ = 0.02;
  double west_ = 0;
  double south_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<TCell> cells_;
  std::vector<TEdge> edges_;
  // The edges through each Edge cell: cellEdges_[cellStart_[i] ...
  // cellStart_[i + 1]) for cell i.
  std::vector<std::uint32_t> cellStart_;
  std::vector<std::uint32_t> cellEdges_;
};

}  // namespace corvane
