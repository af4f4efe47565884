// Builds the chart data sets of the racing area from the full-resolution
// shoreline and the land mask rasterised from it:
//   chart_generator <shoreline.txt> <landmask.i8> <land_mask.bin> <datasets folder>
// shoreline.txt: shoreline polylines in degrees as dumped by the coast tool;
// landmask.i8: one signed byte per cell (1 land, 0 water), rows from the
// north, over the mask grid below. Writes the compact land mask and the data
// sets MAPINI, TILES, TILESB, BUOYS, TOWNS and FLATS. The output depends on
// the inputs only (no clock, no unseeded randomness).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math_tools.h"
#include "data/map_tiles.h"
#include "tools/datagen/bathymetry/depth_model.h"
#include "tools/datagen/bathymetry/land_mask.h"
#include "tools/datagen/chart/chart_catalogue.h"
#include "tools/datagen/chart/chart_sets.h"
#include "tools/datagen/chart/contour_rings.h"
#include "tools/datagen/chart/geos_tools.h"
#include "tools/datagen/chart/shoreline_staircases.h"

namespace corvane {
namespace {

// The mask grid: 2' wider than the chart frame on every side, so that the
// distances to the coast near the frame see the land beyond it. Thousandths
// of a minute of arc.
constexpr int kMaskWestT = -102000;
constexpr int kMaskSouthT = 3030000;
constexpr int kCellT = 10;  // 0.01' = 18.5 m of latitude
constexpr int kMaskColumns = 4400;
constexpr int kMaskRows = 2400;

// The chart frame and its tiles.
constexpr double kFrameWest = -100, kFrameEast = -60, kFrameSouth = 3032, kFrameNorth = 3052;
constexpr int kTileColumns = 8, kTileRows = 10;
constexpr int kTileWidthT = 5000, kTileHeightT = 2000;

// Simplification tolerances (minutes): the shoreline keeps its detail within
// about 5 m; the outlines of the depth areas, traced between the depth
// model's samples, stay within 0.0004' (0.7 m) of the trace, less than a
// pixel at the chart's largest zoom in a window of 1920 pixels (1248 pixels
// to the minute of longitude, 1971 to the minute of latitude).
constexpr double kCoastTolerance = 0.003;
constexpr double kTraceTolerance = 0.0004;
// The depth model is a function of the land mask, so within a cell or two of
// the shore its outlines follow the mask's cells, and where they come that
// close to the shoreline they leave strips and teeth between the two that are
// narrower than a cell. Depth areas keep only their parts wide enough to hold
// a disc of this radius (minutes, 9 m of longitude, 15 m of latitude).
constexpr double kNarrowestPart = 0.008;
// Polygons and holes smaller than this (square minutes, about 70 m2) are
// slivers of the clipping, not features.
constexpr double kMinArea = 2e-5;

// Depth areas of the chart (m below chart datum) and of the draft lines.
constexpr double kDeepLine = 10, kShallowLine = 5;
constexpr std::array<double, 4> kDraftDepths = {0.0, 2.0, 3.5, 5.0};
// No land heights were measured, so the land is drawn in the one tint of the
// coast layer: each tile keeps the nine slots of the chart's height colours,
// as empty polygons.
constexpr std::size_t kHeightSlots = 9;

constexpr std::uint32_t kRacingMarkSeed = 20160601;
constexpr int kRacingMarks = 175;
constexpr int kNavigationMarks = 18;
constexpr int kFirstRacingMark = 2 + kNavigationMarks;
constexpr int kDefaultStartIndex = 183, kDefaultTopIndex = 177;
constexpr int kTowns = 12, kFlats = 15;

double LonOf(int column) { return (kMaskWestT + column * kCellT) / 1000.0; }
double LatOf(int row) { return (kMaskSouthT + row * kCellT) / 1000.0; }
int ColumnOfT(int lonT) { return (lonT - kMaskWestT) / kCellT; }
int RowOfT(int latT) { return (latT - kMaskSouthT) / kCellT; }

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

TLandMask MaskFromRaw(const std::vector<std::uint8_t>& raw) {
  const std::size_t expected = static_cast<std::size_t>(kMaskColumns) * kMaskRows;
  if (raw.size() != expected) {
    throw std::runtime_error("land mask raster has " + std::to_string(raw.size()) +
                             " bytes, expected " + std::to_string(expected));
  }
  TLandMask mask(kMaskWestT / 1000.0L, kMaskSouthT / 1000.0L, kCellT / 1000.0L, kMaskColumns,
                 kMaskRows);
  for (int fileRow = 0; fileRow < kMaskRows; ++fileRow) {
    const int row = kMaskRows - 1 - fileRow;  // the raster starts in the north
    for (int column = 0; column < kMaskColumns; ++column) {
      mask.SetLandCell(column, row, raw[static_cast<std::size_t>(fileRow) * kMaskColumns + column] != 0);
    }
  }
  return mask;
}

// Shoreline polylines in minutes of arc, rounded to 1e-7' so that the ends
// shared by neighbouring pieces and the cut at the region edge coincide.
std::vector<std::vector<TPt>> ReadShoreline(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::vector<TPt>> lines;
  std::string text;
  auto snap = [](double degrees) { return std::round(degrees * 60 * 1e7) / 1e7; };
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    if (text[0] == '>') {
      lines.emplace_back();
      continue;
    }
    std::istringstream fields(text);
    double lon = 0, lat = 0;
    if (!(fields >> lon >> lat)) continue;
    if (lines.empty()) lines.emplace_back();
    TPt p{snap(lon), snap(lat)};
    if (lines.back().empty() || lines.back().back().x != p.x || lines.back().back().y != p.y) {
      lines.back().push_back(p);
    }
  }
  std::erase_if(lines, [](const std::vector<TPt>& line) { return line.size() < 2; });
  return lines;
}

// Land of the mask region as polygons: the shoreline and the region's edge
// are noded and polygonised, and each face is land or water as the mask says
// at the centre of its largest inscribed circle (far from any face edge, so
// the raster's cell rounding cannot decide it).
TGeos::TGeom BuildLand(const TGeos& geos, const std::vector<std::vector<TPt>>& shoreline,
                       const TLandMask& mask, double& faceArea) {
  const double w = LonOf(0), e = LonOf(kMaskColumns), s = LatOf(0), n = LatOf(kMaskRows);
  std::vector<TGeos::TGeom> parts;
  for (const auto& line : shoreline) parts.push_back(geos.LineString(line));
  parts.push_back(geos.LineString({{w, s}, {e, s}, {e, n}, {w, n}, {w, s}}));
  const TGeos::TGeom noded = geos.UnaryUnion(geos.Collection(std::move(parts), GEOS_MULTILINESTRING));
  std::vector<TGeos::TGeom> land;
  faceArea = 0;
  for (TGeos::TGeom& face : geos.Polygonize(noded)) {
    faceArea += geos.Area(face);
    const TPt centre = geos.InteriorCentre(face, 1e-4);
    if (mask.IsLand(centre.x, centre.y)) land.push_back(std::move(face));
  }
  const TGeos::TGeom united = geos.UnaryUnion(geos.Collection(std::move(land), GEOS_MULTIPOLYGON));
  return geos.MakeValid(geos.Simplify(united, kCoastTolerance));
}

// The depth model's values at the centres of the mask cells over the chart
// frame and two cells beyond it, for tracing the depth areas.
TContourGrid FrameDepths(const TDepthModel& model) {
  const int c0 = ColumnOfT(static_cast<int>(kFrameWest * 1000)) - 2;
  const int c1 = ColumnOfT(static_cast<int>(kFrameEast * 1000)) + 2;
  const int r0 = RowOfT(static_cast<int>(kFrameSouth * 1000)) - 2;
  const int r1 = RowOfT(static_cast<int>(kFrameNorth * 1000)) + 2;
  TContourGrid grid;
  grid.West = (kMaskWestT + c0 * kCellT + kCellT / 2.0) / 1000;
  grid.South = (kMaskSouthT + r0 * kCellT + kCellT / 2.0) / 1000;
  grid.Step = kCellT / 1000.0;
  grid.Columns = c1 - c0;
  grid.Rows = r1 - r0;
  grid.Values.reserve(static_cast<std::size_t>(grid.Columns) * grid.Rows);
  for (int r = r0; r < r1; ++r)
    for (int c = c0; c < c1; ++c) grid.Values.push_back(model.DepthOfCell(c, r));
  return grid;
}

// The water deeper (deeper true) or shallower than a depth below chart datum
// (m): its outline traced between the samples and cut by the shoreline, its
// parts narrower than kNarrowestPart left out, and simplified. Land counts
// as shallower than any depth, so that a shallow area reaches under the land
// and the cut ends it on the shoreline itself: no gap between the two.
TGeos::TGeom DepthArea(const TGeos& geos, const TContourGrid& depths, double depth, bool deeper,
                       const TGeos::TGeom& water) {
  const TGeos::TGeom traced = geos.Intersection(geos.AreaOfRings(ContourRings(depths, depth, deeper)), water);
  return geos.MakeValid(geos.Simplify(geos.Opening(traced, kNarrowestPart), kTraceTolerance));
}

// A ring as the data sets store it: thousandths, no repeated neighbours,
// closed; empty when fewer than three distinct corners remain.
TPolygon Stored(const TRing& ring) {
  TPolygon out;
  for (const TPt& p : ring) {
    const TPointF q{StoredCoordinate(p.x), StoredCoordinate(p.y)};
    if (!out.empty() && out.back().X == q.X && out.back().Y == q.Y) continue;
    out.push_back(q);
  }
  if (!out.empty() && (out.front().X != out.back().X || out.front().Y != out.back().Y)) {
    out.push_back(out.front());
  }
  if (out.size() < 4) out.clear();
  return out;
}

std::vector<TRingPolygon> Significant(const TGeos& geos, const TGeos::TGeom& g) {
  std::vector<TRingPolygon> out;
  for (TRingPolygon& polygon : geos.Polygons(g)) {
    if (RingArea(polygon.Exterior) < kMinArea) continue;
    std::erase_if(polygon.Holes, [](const TRing& hole) { return RingArea(hole) < kMinArea; });
    out.push_back(std::move(polygon));
  }
  return out;
}

// One polygon per part, holes joined into it.
TListPolygon JoinedParts(const TGeos& geos, const TGeos::TGeom& g) {
  TListPolygon out;
  for (const TRingPolygon& polygon : Significant(geos, g)) {
    TPolygon stored = Stored(JoinPolygon(polygon));
    if (!stored.empty()) out.push_back(std::move(stored));
  }
  return out;
}

// A tile's frame in thousandths of a minute: row 1 in the north, column 1
// in the west.
struct TTileFrameT {
  int West = 0, South = 0, East = 0, North = 0;
};

TTileFrameT FrameOfTile(int row, int column) {
  const int westT = static_cast<int>(kFrameWest * 1000) + (column - 1) * kTileWidthT;
  const int northT = static_cast<int>(kFrameNorth * 1000) - (row - 1) * kTileHeightT;
  return {westT, northT - kTileHeightT, westT + kTileWidthT, northT};
}

TMapTiles TileFrame(int row, int column) {
  const TTileFrameT f = FrameOfTile(row, column);
  TMapTiles tile;
  tile.P1 = {f.West / 1000.0L, f.South / 1000.0L};
  tile.P2 = {f.East / 1000.0L, f.North / 1000.0L};
  tile.IndexH = column;
  tile.IndexV = row;
  return tile;
}

TGeos::TGeom TileBox(const TGeos& geos, const TMapTiles& tile) {
  const TTileFrameT f = FrameOfTile(tile.IndexV, tile.IndexH);
  return geos.Rectangle(f.West / 1000.0, f.South / 1000.0, f.East / 1000.0, f.North / 1000.0);
}

// The tile's water and what the afloat test reads of it: its type (1 when
// no water worth drawing is left) and its in-water outlines. Returns the
// water.
TGeos::TGeom SetTileWater(const TGeos& geos, const TGeos::TGeom& land, const TGeos::TGeom& box, TMapTiles& tile) {
  TGeos::TGeom tileWater = geos.Difference(box, land);
  tile.Typ = Significant(geos, tileWater).empty() ? 1 : 0;
  if (tile.Typ == 0) tile.InWaterLines = JoinedParts(geos, tileWater);
  return tileWater;
}

// The tiles as far as the afloat test reads them, for another land.
TListMapTiles WaterTiles(const TGeos& geos, const TGeos::TGeom& land) {
  TListMapTiles tiles;
  for (int row = 1; row <= kTileRows; ++row) {
    for (int column = 1; column <= kTileColumns; ++column) {
      TMapTiles tile = TileFrame(row, column);
      SetTileWater(geos, land, TileBox(geos, tile), tile);
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

class TAfloat {
 public:
  explicit TAfloat(const TListMapTiles& tiles) : tiles_(tiles) {}
  // The chart's afloat test: inside an in-water polygon of a tile not of Typ 1.
  bool operator()(const TMinutes& p) const {
    for (const TMapTiles& tile : tiles_) {
      if (tile.Typ == 1) continue;
      for (const TPolygon& polygon : tile.InWaterLines) {
        if (math_.GetInPolygon(p, polygon)) return true;
      }
    }
    return false;
  }

 private:
  const TListMapTiles& tiles_;
  TMathTools math_;
};

TMinutes StoredPosition(ext lon, ext lat) {
  return {std::llround(lon * 1000) / 1000.0L, std::llround(lat * 1000) / 1000.0L};
}

// Local plane distance in nautical miles (minutes of latitude).
double DistanceNm(const TMinutes& a, const TMinutes& b) {
  const double cosLat = std::cos(static_cast<double>(a.Lat + b.Lat) / 2 / 60 * std::numbers::pi / 180);
  const double dx = static_cast<double>(b.Lon - a.Lon) * cosLat;
  const double dy = static_cast<double>(b.Lat - a.Lat);
  return std::sqrt(dx * dx + dy * dy);
}

// The nearest position to start, on a 0.01' lattice around it, that fits;
// throws when none lies within 3'.
TMinutes Settle(const TMinutes& start, const std::function<bool(const TMinutes&)>& fits,
                const std::string& what) {
  const TMinutes origin = StoredPosition(start.Lon, start.Lat);
  for (int k = 0; k <= 300; ++k) {
    bool found = false;
    TMinutes best;
    double bestDistance = 0;
    for (int j = -k; j <= k; ++j) {
      for (int i = -k; i <= k; ++i) {
        if (std::max(std::abs(i), std::abs(j)) != k) continue;
        const TMinutes p{origin.Lon + i / 100.0L, origin.Lat + j / 100.0L};
        if (!fits(p)) continue;
        const double d = DistanceNm(origin, p);
        if (!found || d < bestDistance) {
          found = true;
          best = p;
          bestDistance = d;
        }
      }
    }
    if (found) return StoredPosition(best.Lon, best.Lat);
  }
  throw std::runtime_error("no place found for " + what);
}

double BearingDeg(const TMinutes& from, const TMinutes& to) {
  const double cosLat = std::cos(static_cast<double>(from.Lat + to.Lat) / 2 / 60 * std::numbers::pi / 180);
  const double b = std::atan2(static_cast<double>(to.Lon - from.Lon) * cosLat,
                              static_cast<double>(to.Lat - from.Lat)) * 180 / std::numbers::pi;
  return b < 0 ? b + 360 : b;
}

int Run(const std::string& shorelinePath, const std::string& maskRawPath,
        const std::string& maskOutPath, const std::string& datasets) {
  const TLandMask mask = MaskFromRaw(ReadBytes(maskRawPath));
  if (!mask.Save(maskOutPath)) throw std::runtime_error("cannot write " + maskOutPath);
  std::string error;
  const std::optional<TLandMask> reread = TLandMask::Load(maskOutPath, error);
  if (!reread || !(*reread == mask)) throw std::runtime_error("land mask does not read back: " + error);
  std::cout << "land mask: " << mask.Encode().size() << " bytes\n";

  const TDepthModel model(mask);
  const TGeos geos;
  // The marks are placed on the database's own shoreline, as they always
  // were, so that no mark moves or changes its number; the chart draws the
  // shoreline with its stairs mended, and a mark that the mended coast
  // reaches is then moved off it (below).
  const std::vector<std::vector<TPt>> databaseShoreline = ReadShoreline(shorelinePath);
  std::vector<std::vector<TPt>> shoreline = databaseShoreline;
  TStaircaseMending mended;
  for (std::vector<TPt>& line : shoreline) {
    const TStaircaseMending m = MendStaircases(line);
    mended.Stretches += m.Stretches;
    mended.CornersRemoved += m.CornersRemoved;
    mended.LargestShift = std::max(mended.LargestShift, m.LargestShift);
  }
  std::cout << "shoreline: " << mended.Stretches << " stretches digitised in stairs drawn along their slope ("
            << mended.CornersRemoved << " corners, moved by " << mended.LargestShift << "' at most)\n";
  const double regionArea = (LonOf(kMaskColumns) - LonOf(0)) * (LatOf(kMaskRows) - LatOf(0));
  const auto closedLand = [&](const std::vector<std::vector<TPt>>& lines) {
    double faceArea = 0;
    TGeos::TGeom built = BuildLand(geos, lines, mask, faceArea);
    if (std::abs(faceArea - regionArea) > 1e-6 * regionArea) {
      throw std::runtime_error("shoreline faces cover " + std::to_string(faceArea) + " of " +
                               std::to_string(regionArea) + " square minutes: shoreline not closed");
    }
    return built;
  };
  const TGeos::TGeom land = closedLand(shoreline);
  const TGeos::TGeom databaseLand = closedLand(databaseShoreline);
  const TGeos::TGeom frame = geos.Rectangle(kFrameWest, kFrameSouth, kFrameEast, kFrameNorth);
  const TGeos::TGeom water = geos.Difference(frame, land);

  // The depth areas over the whole frame, traced once so that they meet
  // across the tiles' edges.
  const TContourGrid depths = FrameDepths(model);
  const TGeos::TGeom deepArea = DepthArea(geos, depths, kDeepLine, true, water);
  const TGeos::TGeom shallowArea = DepthArea(geos, depths, kShallowLine, false, water);
  const TGeos::TGeom dryingArea = DepthArea(geos, depths, 0, false, water);

  TListMapTiles tiles;
  std::vector<TGeos::TGeom> dryingPieces;
  for (int row = 1; row <= kTileRows; ++row) {
    for (int column = 1; column <= kTileColumns; ++column) {
      TMapTiles tile = TileFrame(row, column);
      const TGeos::TGeom box = TileBox(geos, tile);
      const TGeos::TGeom tileLand = geos.Intersection(land, box);
      const TGeos::TGeom tileWater = SetTileWater(geos, land, box, tile);
      tile.CoastLines = JoinedParts(geos, tileLand);
      if (tile.Typ == 0) {
        // Deep water: the outlines in Lines10m; what lies inside them but is
        // shallower goes into Waters, which the chart paints over them.
        for (const TRingPolygon& polygon : Significant(geos, geos.Intersection(deepArea, tileWater))) {
          TPolygon outline = Stored(polygon.Exterior);
          if (!outline.empty()) tile.Lines10m.push_back(std::move(outline));
          for (const TRing& hole : polygon.Holes) {
            TPolygon inner = Stored(hole);
            if (!inner.empty()) tile.Waters.push_back(std::move(inner));
          }
        }
        tile.Lines5m = JoinedParts(geos, geos.Intersection(shallowArea, tileWater));
        TGeos::TGeom drying = geos.Intersection(dryingArea, tileWater);
        tile.ShallowWaters = JoinedParts(geos, drying);
        dryingPieces.push_back(std::move(drying));
      }
      tile.Heights.assign(kHeightSlots, {});
      tiles.push_back(std::move(tile));
    }
  }

  // Draft areas: the connected deep-enough water that holds the open sea,
  // its holes the islands and shoals inside it.
  TListPolygon drafts;
  std::vector<TListPolygon> invDrafts;
  for (const double depth : kDraftDepths) {
    const TGeos::TGeom area = DepthArea(geos, depths, depth, true, water);
    std::vector<TRingPolygon> parts = Significant(geos, area);
    if (parts.empty()) throw std::runtime_error("no water deeper than the draft line");
    const auto largest = std::max_element(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
      return RingArea(a.Exterior) < RingArea(b.Exterior);
    });
    drafts.push_back(Stored(largest->Exterior));
    TListPolygon holes;
    for (const TRing& hole : largest->Holes) {
      TPolygon stored = Stored(hole);
      if (!stored.empty()) holes.push_back(std::move(stored));
    }
    invDrafts.push_back(std::move(holes));
  }

  const TAfloat afloat(tiles);
  auto waterAround = [&](const TMinutes& p, int cells) {
    const int c = mask.ColumnOf(p.Lon), r = mask.RowOf(p.Lat);
    for (int j = -cells; j <= cells; ++j)
      for (int i = -cells; i <= cells; ++i)
        if (mask.IsLandCell(c + i, r + j)) return false;
    return true;
  };
  auto landAround = [&](const TMinutes& p, int cells) {
    const int c = mask.ColumnOf(p.Lon), r = mask.RowOf(p.Lat);
    for (int j = -cells; j <= cells; ++j)
      for (int i = -cells; i <= cells; ++i)
        if (!mask.IsLandCell(c + i, r + j)) return false;
    return true;
  };
  // Where a mark fits, by one afloat test or the other: the chart's (the
  // mended shoreline) or the database's (where the marks are placed).
  const TListMapTiles databaseTiles = WaterTiles(geos, databaseLand);
  const TAfloat databaseAfloat(databaseTiles);
  using TFits = std::function<bool(const TMinutes&)>;
  auto afloatMarkOn = [&](const TAfloat& test, double minDepth) -> TFits {
    return [&, minDepth](const TMinutes& p) {
      return test(p) && waterAround(p, 2) && model.DepthBelowDatum(p.Lon, p.Lat) >= minDepth;
    };
  };
  auto onLandOn = [&](const TAfloat& test) -> TFits {
    return [&](const TMinutes& p) { return !test(p) && landAround(p, 2); };
  };
  auto afloatMark = [&](double minDepth) { return afloatMarkOn(databaseAfloat, minDepth); };
  const TFits onLand = onLandOn(databaseAfloat);

  // Buoys: the two movable marks, the navigation marks, then the racing marks.
  std::vector<TChartPoint> buoys;
  auto alignOf = [](const TMinutes& p) -> std::uint8_t { return p.Lon < -66 ? 1 : 2; };
  for (int i = 0; i < 2; ++i) {
    const TMinutes p = Settle(kMovableMarkNear[i], afloatMark(3), "movable mark");
    buoys.push_back({p, std::to_string(i + 1), 1, 13, ""});
  }
  for (const TCatalogueEntry& entry : CatalogueNavigationMarks()) {
    const TMinutes p = entry.OnLand ? Settle(entry.Near, onLand, entry.Name)
                                    : Settle(entry.Near, afloatMark(2), entry.Name);
    buoys.push_back({p, entry.Name, alignOf(p), entry.Type, ""});
  }
  if (static_cast<int>(buoys.size()) != kFirstRacingMark) throw std::logic_error("navigation mark count");

  // Racing mark types: big and small marks in the proportions of a club's
  // inventory, spread over the list with a stride prime to its length.
  std::vector<std::uint8_t> typePool;
  for (const auto& [type, count] : std::vector<std::pair<int, int>>{
           {1, 40}, {2, 25}, {16, 30}, {17, 20}, {18, 15}, {19, 15}, {20, 15}, {24, 15}}) {
    typePool.insert(typePool.end(), count, static_cast<std::uint8_t>(type));
  }
  if (static_cast<int>(typePool.size()) != kRacingMarks) throw std::logic_error("racing type pool");
  const std::vector<std::string> codes = ShortCutCodes();
  if (static_cast<int>(codes.size()) != kRacingMarks) throw std::logic_error("shortcut code count");

  std::vector<TMinutes> racing(kRacingMarks);
  std::vector<bool> placed(kRacingMarks, false);
  const int startSlot = kDefaultStartIndex - kFirstRacingMark, topSlot = kDefaultTopIndex - kFirstRacingMark;
  racing[startSlot] = Settle(kDefaultCourseStartNear, afloatMark(3), "default course start");
  racing[topSlot] = Settle(kDefaultCourseTopNear, afloatMark(3), "default course top mark");
  placed[startSlot] = placed[topSlot] = true;
  const double legNm = DistanceNm(racing[startSlot], racing[topSlot]);
  const double legBearing = BearingDeg(racing[startSlot], racing[topSlot]);
  if (!(legNm >= 2 && legNm <= 4 && legBearing >= 30 && legBearing <= 90)) {
    throw std::runtime_error("default course leg " + std::to_string(legNm) + " nm at " + std::to_string(legBearing) +
                             " deg");
  }
  std::vector<TMinutes> taken;
  for (const TChartPoint& b : buoys) taken.push_back(b.Position);
  taken.push_back(racing[startSlot]);
  taken.push_back(racing[topSlot]);
  // The racing area: the strait and its approaches.
  const int areaWestT = -95000, areaEastT = -62000, areaSouthT = 3038000, areaNorthT = 3051000;
  std::mt19937 random(kRacingMarkSeed);
  int attempts = 0;
  for (int slot = 0; slot < kRacingMarks; ++slot) {
    if (placed[slot]) continue;
    while (true) {
      if (++attempts > 2000000) throw std::runtime_error("racing marks: no room left");
      const TMinutes p{(areaWestT + static_cast<int>(random() % (areaEastT - areaWestT))) / 1000.0L,
                       (areaSouthT + static_cast<int>(random() % (areaNorthT - areaSouthT))) / 1000.0L};
      // Open water only: no racing marks up the harbours' channels.
      if (!afloatMark(3)(p) || !(model.Shelter(p.Lon, p.Lat) < 0.55)) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](const TMinutes& q) { return DistanceNm(p, q) < 0.45; }))
        continue;
      racing[slot] = p;
      taken.push_back(p);
      break;
    }
  }
  for (int slot = 0; slot < kRacingMarks; ++slot) {
    std::uint8_t type = typePool[(static_cast<std::size_t>(slot) * 11) % typePool.size()];
    if (slot == startSlot) type = 2;
    if (slot == topSlot) type = 1;
    buoys.push_back({racing[slot], RacingMarkName(slot), alignOf(racing[slot]), type, codes[slot]});
  }

  // Towns on land.
  std::vector<TChartPoint> towns;
  for (const TCatalogueEntry& entry : CatalogueTowns()) {
    const TMinutes p = Settle(entry.Near, [&](const TMinutes& q) { return onLand(q) && landAround(q, 4); }, entry.Name);
    towns.push_back({p, entry.Name, entry.Align, 0, ""});
  }
  if (static_cast<int>(towns.size()) != kTowns) throw std::logic_error("town count");

  // A mark or town that the mended coast reaches moves to the nearest place
  // that fits on the chart as drawn, keeping its number.
  int moved = 0;
  const auto keepOnChart = [&](TChartPoint& point, const TFits& fits) {
    if (fits(point.Position)) return;
    point.Position = Settle(point.Position, fits, point.Name);
    ++moved;
  };
  const std::vector<TCatalogueEntry>& navigationMarks = CatalogueNavigationMarks();
  for (std::size_t k = 0; k < buoys.size(); ++k) {
    const bool navigation = k >= 2 && k < static_cast<std::size_t>(kFirstRacingMark);
    const bool ashore = navigation && navigationMarks[k - 2].OnLand;
    keepOnChart(buoys[k], ashore ? onLandOn(afloat) : afloatMarkOn(afloat, navigation ? 2 : 3));
    if (k >= 2) buoys[k].Align = alignOf(buoys[k].Position);
  }
  const TFits townOnChart = [&, onChartLand = onLandOn(afloat)](const TMinutes& q) {
    return onChartLand(q) && landAround(q, 4);
  };
  for (TChartPoint& town : towns) keepOnChart(town, townOnChart);
  std::cout << "marks and towns moved off the mended coast: " << moved << "\n";

  // Flats: the largest drying areas, named at the centre of the largest
  // circle inside each, one name per nautical mile at most.
  const TGeos::TGeom drying = geos.UnaryUnion(geos.Collection(std::move(dryingPieces), GEOS_GEOMETRYCOLLECTION));
  std::vector<TRingPolygon> dryParts = Significant(geos, drying);
  std::stable_sort(dryParts.begin(), dryParts.end(),
                   [](const auto& a, const auto& b) { return RingArea(a.Exterior) > RingArea(b.Exterior); });
  std::vector<TChartPoint> flats;
  auto inShallowWaters = [&](const TMinutes& p) {
    const TMathTools math;
    for (const TMapTiles& tile : tiles) {
      if (tile.Typ == 1) continue;
      for (const TPolygon& polygon : tile.ShallowWaters)
        if (math.GetInPolygon(p, polygon)) return true;
    }
    return false;
  };
  for (const TRingPolygon& part : dryParts) {
    if (static_cast<int>(flats.size()) == kFlats) break;
    const TPt centre = geos.InteriorCentre(geos.Polygon(part), 1e-4);
    const TMinutes p = StoredPosition(centre.x, centre.y);
    if (!inShallowWaters(p) || !(model.DepthBelowDatum(p.Lon, p.Lat) < 0) || !afloat(p)) continue;
    if (std::any_of(flats.begin(), flats.end(), [&](const TChartPoint& f) { return DistanceNm(p, f.Position) < 1; }))
      continue;
    // Centred below the point, or to the side that keeps the name on the chart.
    const std::uint8_t align = p.Lon > -64 ? 2 : p.Lon < -96 ? 1 : 0;
    flats.push_back({p, CatalogueFlatNames()[flats.size()], align, 0, ""});
  }
  if (static_cast<int>(flats.size()) != kFlats) {
    throw std::runtime_error("only " + std::to_string(flats.size()) + " drying flats to name");
  }

  // Agreement of the afloat test with the mask, for the log.
  {
    std::mt19937 check(7);
    int agree = 0;
    const int samples = 10000;
    for (int i = 0; i < samples; ++i) {
      const TMinutes p{(-100000 + static_cast<int>(check() % 40000)) / 1000.0L,
                       (3032000 + static_cast<int>(check() % 20000)) / 1000.0L};
      if (afloat(p) == !mask.IsLand(p.Lon, p.Lat)) ++agree;
    }
    std::cout << "afloat test agrees with the land mask at " << agree << " of " << samples << " positions\n";
  }

  const std::string mapIni = ChartFrameText({kFrameWest, kFrameSouth}, {kFrameEast, kFrameNorth});
  WriteBytes(datasets + "/MAPINI", std::vector<std::uint8_t>(mapIni.begin(), mapIni.end()));
  WriteBytes(datasets + "/TILES", PackTiles(tiles));
  WriteBytes(datasets + "/TILESB", PackTilesB(tiles, drafts, invDrafts));
  WriteBytes(datasets + "/BUOYS", PackChartPoints(buoys, true));
  WriteBytes(datasets + "/TOWNS", PackChartPoints(towns, false));
  WriteBytes(datasets + "/FLATS", PackChartPoints(flats, false));

  int landTiles = 0;
  for (const TMapTiles& tile : tiles) landTiles += tile.Typ == 1;
  std::cout << "tiles: " << tiles.size() << " (" << landTiles << " land only)\n";
  for (std::size_t k = 0; k < drafts.size(); ++k) {
    std::cout << "draft " << kDraftDepths[k] << " m: " << drafts[k].size() << " points, "
              << invDrafts[k].size() << " holes\n";
  }
  std::cout << "default course leg: " << legNm << " nm at " << legBearing << " deg\n";
  return 0;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: chart_generator <shoreline.txt> <landmask.i8> <land_mask.bin> <datasets folder>\n";
    return 2;
  }
  try {
    return corvane::Run(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::cerr << "chart_generator: " << e.what() << "\n";
    return 1;
  }
}
