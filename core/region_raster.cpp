/*
 * Builds the raster once, at construction. It bounds the included polygons and sizes a grid with a
 * margin of empty cells. It marks cells Inside by scanning each row's middle parallel with
 * difference counts. It then marks every in-grid cell an edge walks through as Edge, filing those
 * edges per cell in the compressed lists cellStart_ and cellEdges_. Contains answers from a cell's
 * mark and asks the polygon indexes only on Edge cells. ContainsPiece walks the piece's cells and
 * rejects on any Outside cell; if it touched an Edge cell, it cuts the piece at its crossings with
 * those cells' edges and tests the ends and each stretch's middle exactly.
 */
#include "core/region_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace corvane {

namespace {

// A raster finer than this many cells coarsens its cells: a chart of a whole
// coast stays within some tens of megabytes.
constexpr double kMaxCells = 2.0e7;

// The z component of the 2D cross product: its sign tells which side b lies of a, and zero means
// parallel, e.g. Cross(1, 0, 0, 1) = 1.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// One crossing of a cell row's middle parallel with a polygon edge.
struct TRowCrossing {
  // Index of the cell row whose middle parallel is crossed.
  int Row;
  // True when the polygon comes from the exclude set.
  bool Exclude;
  // A running number over both sets, so crossings of different polygons are never paired with each
  // other.
  int Polygon;
  double Lon;
};

}  // namespace

// floor sends positions west of west_ to negative columns, which callers treat as off the grid;
// e.g. west_ = 10, cell_ = 0.02, lon 10.05 gives floor(2.5) = 2.
int TRegionRaster::Column(double lon) const { return static_cast<int>(std::floor((lon - west_) / cell_)); }
int TRegionRaster::Row(double lat) const { return static_cast<int>(std::floor((lat - south_) / cell_)); }

template <typename Visit>
bool TRegionRaster::Walk(double lon1, double lat1, double lon2, double lat2, Visit visit) const {
  // The cells a straight piece passes through, one after the other
  // (Amanatides and Woo's grid traversal); through a corner both
  // neighbouring cells are visited.
  const double u1 = (lon1 - west_) / cell_;
  const double v1 = (lat1 - south_) / cell_;
  const double u2 = (lon2 - west_) / cell_;
  const double v2 = (lat2 - south_) / cell_;
  // u and v are positions measured in cells, so the first and last cells are their floors.
  int column = static_cast<int>(std::floor(u1));
  int row = static_cast<int>(std::floor(v1));
  const int lastColumn = static_cast<int>(std::floor(u2));
  const int lastRow = static_cast<int>(std::floor(v2));
  const double du = u2 - u1;
  const double dv = v2 - v1;
  const int stepColumn = du > 0 ? 1 : (du < 0 ? -1 : 0);
  const int stepRow = dv > 0 ? 1 : (dv < 0 ? -1 : 0);
  constexpr double kNever = std::numeric_limits<double>::infinity();
  // nextU is the fraction of the piece at which it first meets a column boundary, and deltaU is
  // the fraction between boundaries; e.g. u1 = 2.3, u2 = 4.8 gives du = 2.5, nextU = 0.28 and
  // deltaU = 0.4, so boundaries fall at 0.28 and 0.68.
  double nextU = stepColumn > 0 ? (column + 1 - u1) / du : (stepColumn < 0 ? (u1 - column) / -du : kNever);
  double nextV = stepRow > 0 ? (row + 1 - v1) / dv : (stepRow < 0 ? (v1 - row) / -dv : kNever);
  const double deltaU = stepColumn != 0 ? 1 / std::fabs(du) : kNever;
  const double deltaV = stepRow != 0 ? 1 / std::fabs(dv) : kNever;
  // Each step moves one column or one row, so the cells number the column and row distance plus
  // one; this bound ends the loop even if rounding never lands exactly on the last cell.
  const int steps = std::abs(lastColumn - column) + std::abs(lastRow - row) + 1;
  for (int i = 0; i < steps; ++i) {
    if (!visit(column, row)) return false;
    if (column == lastColumn && row == lastRow) break;
    // On a tie the row steps first and the column on the next pass; with no column movement nextU
    // stays infinite, so only rows step.
    if (nextU < nextV) {
      column += stepColumn;
      nextU += deltaU;
    } else {
      row += stepRow;
      nextV += deltaV;
    }
  }
  return true;
}

// Appends the ring's edges, closing it from the last vertex back to the first; zero-length edges
// are skipped since they bound nothing.
void TRegionRaster::AddRing(const TPolygon& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return;
  std::size_t i = n - 1;
  // i trails j and starts at the last vertex, so the first edge is (n - 1, 0).
  for (std::size_t j = 0; j < n; i = j++) {
    const TEdge edge{polygon[i].X, polygon[i].Y, polygon[j].X, polygon[j].Y};
    if (edge.X1 == edge.X2 && edge.Y1 == edge.Y2) continue;
    edges_.push_back(edge);
  }
}

TRegionRaster::TRegionRaster(const std::vector<const TPolygon*>& include,
                             const std::vector<const TPolygon*>& exclude, double cellSize)
    : include_(include), exclude_(exclude), cell_(cellSize > 0 ? cellSize : 0.02) {
  // Bounds come from included polygons only, since excluded ones can only take cells away.
  double minLon = std::numeric_limits<double>::infinity();
  double minLat = minLon;
  double maxLon = -minLon;
  double maxLat = -minLon;
  for (const TPolygon* polygon : include) {
    if (polygon == nullptr || polygon->size() < 3) continue;
    for (const TPointF& p : *polygon) {
      minLon = std::min<double>(minLon, p.X);
      maxLon = std::max<double>(maxLon, p.X);
      minLat = std::min<double>(minLat, p.Y);
      maxLat = std::max<double>(maxLat, p.Y);
    }
  }
  // With no usable included polygon the bounds stay inverted and the raster keeps zero rows and
  // columns, so every question answers false.
  if (!(minLon <= maxLon) || !(minLat <= maxLat)) return;
  const double area = (maxLon - minLon + 2 * cell_) * (maxLat - minLat + 2 * cell_);
  // Coarsens to exactly kMaxCells; e.g. about 100 by 100 minutes at 0.02 would be 2.5e7 cells, so
  // cell_ becomes sqrt(1e4 / 2e7) ≈ 0.0224.
  if (area / (cell_ * cell_) > kMaxCells) cell_ = std::sqrt(area / kMaxCells);
  // One cell of margin to the west and south, plus the extra columns and rows, leaves the
  // outermost ring of cells with no vertex in it.
  west_ = minLon - cell_;
  south_ = minLat - cell_;
  columns_ = static_cast<int>(std::ceil((maxLon - west_) / cell_)) + 2;
  rows_ = static_cast<int>(std::ceil((maxLat - south_) / cell_)) + 2;
  // All cells start Outside; the row scan sets Inside and the edge walk sets Edge over both.
  cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), TCell::Outside);

  // Every polygon's edges, and where each crosses the middle parallels of
  // the cell rows.
  std::vector<TRowCrossing> crossings;
  int polygonNumber = 0;
  for (const bool excluded : {false, true}) {
    for (const TPolygon* polygon : excluded ? exclude : include) {
      if (polygon == nullptr || polygon->size() < 3) continue;
      const std::size_t first = edges_.size();
      AddRing(*polygon);
      for (std::size_t k = first; k < edges_.size(); ++k) {
        const TEdge& e = edges_[k];
        // Rows whose middle parallel south_ + (row + 0.5) * cell_ lies within the edge's
        // latitudes; e.g. south_ = 0, cell_ = 1 and Y from 2.2 to 4.6 give rows ceil(1.7) = 2 to
        // floor(4.1) = 4.
        const int rowFrom = std::max(0, static_cast<int>(std::ceil((std::min(e.Y1, e.Y2) - south_) / cell_ - 0.5)));
        const int rowTo = std::min(rows_ - 1, static_cast<int>(std::floor((std::max(e.Y1, e.Y2) - south_) / cell_ - 0.5)));
        for (int row = rowFrom; row <= rowTo; ++row) {
          const double lat = south_ + (row + 0.5) * cell_;
          // As the polygon test counts it: an edge with exactly one end at or
          // north of the parallel crosses it.
          if ((e.Y1 >= lat) == (e.Y2 >= lat)) continue;
          // Linear interpolation X1 + (lat - Y1)(X2 - X1)/(Y2 - Y1), rearranged; the ends lie on
          // opposite sides of lat, so the divisor is never zero.
          const double lon = (e.X1 * e.Y2 + lat * (e.X2 - e.X1) - e.Y1 * e.X2) / (e.Y2 - e.Y1);
          crossings.push_back(TRowCrossing{row, excluded, polygonNumber, lon});
        }
      }
      ++polygonNumber;
    }
  }

  // Cells the region covers, row by row: inside a polygon between its odd
  // and even crossings, in the region when inside an included polygon and no
  // excluded one.
  std::sort(crossings.begin(), crossings.end(), [](const TRowCrossing& a, const TRowCrossing& b) {
    // Longitude sorts last, so each polygon's crossings on a row are contiguous and run west to
    // east, ready for pairing.
    return std::tie(a.Row, a.Exclude, a.Polygon, a.Lon) < std::tie(b.Row, b.Exclude, b.Polygon, b.Lon);
  });
  // Difference arrays: +1 at a span's first column and -1 one past its last, so the running sum
  // over columns counts the polygons whose spans cover each column's centre; the extra slot takes
  // the -1 past the final column.
  std::vector<int> included(static_cast<std::size_t>(columns_) + 1);
  std::vector<int> excluded(static_cast<std::size_t>(columns_) + 1);
  std::size_t k = 0;
  for (int row = 0; row < rows_; ++row) {
    std::fill(included.begin(), included.end(), 0);
    std::fill(excluded.begin(), excluded.end(), 0);
    while (k < crossings.size() && crossings[k].Row == row) {
      // One polygon's crossings on this row, paired in order of longitude.
      std::size_t end = k;
      while (end < crossings.size() && crossings[end].Row == row && crossings[end].Exclude == crossings[k].Exclude &&
             crossings[end].Polygon == crossings[k].Polygon) {
        ++end;
      }
      std::vector<int>& counts = crossings[k].Exclude ? excluded : included;
      // Even-odd rule: the polygon's inside runs from the first to the second crossing, the third
      // to the fourth, and so on.
      for (std::size_t i = k; i + 1 < end; i += 2) {
        // Columns whose centres lie between the two crossings; e.g. west_ = 0, cell_ = 1 and
        // crossings at 1.2 and 3.4 give columns ceil(0.7) = 1 to floor(2.9) = 2.
        const int from = std::max(0, static_cast<int>(std::ceil((crossings[i].Lon - west_) / cell_ - 0.5)));
        const int to =
            std::min(columns_ - 1, static_cast<int>(std::floor((crossings[i + 1].Lon - west_) / cell_ - 0.5)));
        // A span narrower than any cell centre marks nothing.
        if (from > to) continue;
        ++counts[static_cast<std::size_t>(from)];
        --counts[static_cast<std::size_t>(to) + 1];
      }
      k = end;
    }
    int in = 0;
    int out = 0;
    for (int column = 0; column < columns_; ++column) {
      in += included[static_cast<std::size_t>(column)];
      out += excluded[static_cast<std::size_t>(column)];
      // Only the cell's centre was tested here; cells an edge crosses are overwritten as Edge
      // below.
      if (in > 0 && out == 0) cells_[CellIndex(column, row)] = TCell::Inside;
    }
  }

  // Cells an edge passes through decide nothing themselves.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cellOfEdge;
  // Every cell an edge passes through becomes Edge, because the edge splits it and its centre
  // cannot answer for all of it.
  for (std::size_t e = 0; e < edges_.size(); ++e) {
    const TEdge& edge = edges_[e];
    Walk(edge.X1, edge.Y1, edge.X2, edge.Y2, [&](int column, int row) {
      if (column >= 0 && column < columns_ && row >= 0 && row < rows_) {
        cellOfEdge.emplace_back(static_cast<std::uint32_t>(CellIndex(column, row)), static_cast<std::uint32_t>(e));
      }
      return true;
    });
  }
  // Sorted by cell and then edge, each cell's edges become contiguous and are listed once.
  std::sort(cellOfEdge.begin(), cellOfEdge.end());
  cellOfEdge.erase(std::unique(cellOfEdge.begin(), cellOfEdge.end()), cellOfEdge.end());
  // Counting sort: each cell's count goes to cellStart_[cell + 1], and the prefix sum turns counts
  // into offsets; e.g. two edges in cell 5 and one in cell 7 give cellStart_[5..8] = 0, 2, 2, 3.
  cellStart_.assign(cells_.size() + 1, 0);
  for (const auto& [cell, edge] : cellOfEdge) {
    cells_[cell] = TCell::Edge;
    ++cellStart_[cell + 1];
  }
  for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellEdges_.reserve(cellOfEdge.size());
  // cellOfEdge is in cell order, so pushing its edges in turn fills each cell's slots.
  for (const auto& [cell, edge] : cellOfEdge) cellEdges_.push_back(edge);
}

// The exact answer from the polygon set indexes, used only where a cell's mark cannot decide.
bool TRegionRaster::Exact(double lon, double lat) const {
  const TMinutes p{lon, lat};
  return include_.Contains(p) && !exclude_.Contains(p);
}

bool TRegionRaster::Contains(const TMinutes& position) const {
  // Non-finite coordinates are rejected before they reach floor and the int conversion.
  if (!std::isfinite(position.Lon) || !std::isfinite(position.Lat)) return false;
  const int column = Column(position.Lon);
  const int row = Row(position.Lat);
  // Off the grid means beyond the included polygons' bounds, so outside the region.
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return false;
  const TCell cell = cells_[CellIndex(column, row)];
  if (cell == TCell::Edge) return Exact(position.Lon, position.Lat);
  return cell == TCell::Inside;
}

bool TRegionRaster::ContainsPiece(const TMinutes& from, const TMinutes& to) const {
  if (!std::isfinite(from.Lon) || !std::isfinite(from.Lat) || !std::isfinite(to.Lon) || !std::isfinite(to.Lat)) {
    return false;
  }
  bool nearEdge = false;
  // Stops the walk at an off-grid or Outside cell, since an Outside cell holds no edge and so lies
  // wholly outside the region; it also notes whether any Edge cell was met.
  const auto known = [&](int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return false;
    const TCell cell = cells_[CellIndex(column, row)];
    if (cell == TCell::Edge) nearEdge = true;
    return cell != TCell::Outside;
  };
  if (!Walk(from.Lon, from.Lat, to.Lon, to.Lat, known)) return false;
  // Only Inside cells were passed, so the whole piece lies in the region.
  if (!nearEdge) return true;

  // Cut the piece where it crosses the edges of the cells it passes, and ask
  // the polygons at its ends and the middle of every stretch between cuts.
  const double dx = to.Lon - from.Lon;
  const double dy = to.Lat - from.Lat;
  // Cuts are fractions of the piece from 0 at `from` to 1 at `to`.
  std::vector<double> cuts{0, 1};
  // The first walk finished, so every cell on this path is on the grid and needs no bounds check.
  Walk(from.Lon, from.Lat, to.Lon, to.Lat, [&](int column, int row) {
    const std::size_t cell = CellIndex(column, row);
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      const TEdge& e = edges_[cellEdges_[k]];
      const double ex = e.X2 - e.X1;
      const double ey = e.Y2 - e.Y1;
      // Parallel or collinear edges give zero and add no cut.
      const double denominator = Cross(dx, dy, ex, ey);
      if (denominator == 0) continue;
      const double qx = e.X1 - from.Lon;
      const double qy = e.Y1 - from.Lat;
      // t is the crossing's fraction along the piece and s its fraction along the edge; e.g. piece
      // (0,0)-(2,0) and edge (1,-1)-(1,1) give a divisor of 4 and t = s = 0.5.
      const double t = Cross(qx, qy, ex, ey) / denominator;
      const double s = Cross(qx, qy, dx, dy) / denominator;
      // Crossings at the piece's very ends add nothing, since both ends are tested on their own.
      if (t > 0 && t < 1 && s >= 0 && s <= 1) cuts.push_back(t);
    }
    return true;
  });
  std::sort(cuts.begin(), cuts.end());
  // The ends are tested exactly, because the stretch middles never reach them.
  if (!Exact(from.Lon, from.Lat) || !Exact(to.Lon, to.Lat)) return false;
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    // The middle of each stretch between neighbouring cuts; e.g. cuts {0, 0.5, 1} test t = 0.25
    // and 0.75.
    const double t = (cuts[i - 1] + cuts[i]) / 2;
    if (!Exact(from.Lon + t * dx, from.Lat + t * dy)) return false;
  }
  return true;
}

}  // namespace corvane
