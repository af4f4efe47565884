// The raster answers as the polygons do: a position by the even-odd rule of
// every polygon, and a straight piece by cutting it at every polygon edge it
// crosses and asking the polygons at its ends and between the cuts, done here
// over all edges with no raster at all.

#include "core/region_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/math_tools.h"
#include "support/random_ring.h"

namespace corvane {
namespace {

TPolygon RandomRing(std::mt19937& random, float lon, float lat, float size, int n, bool tangled) {
  return test_support::RandomRing(random, lon, lat, 0.1f * size, size, n, tangled);
}

TPolygon Box(float west, float south, float east, float north) {
  return TPolygon{{west, south}, {east, south}, {east, north}, {west, north}};
}

std::vector<const TPolygon*> Pointers(const std::vector<TPolygon>& polygons) {
  std::vector<const TPolygon*> pointers;
  for (const TPolygon& p : polygons) pointers.push_back(&p);
  return pointers;
}

// The region asked of every polygon in turn, with no index and no raster.
struct TBruteRegion {
  std::vector<TPolygon> Include;
  std::vector<TPolygon> Exclude;
  TMathTools Math;

  bool Contains(double lon, double lat) const {
    const TMinutes p{lon, lat};
    const auto any = [&](const std::vector<TPolygon>& set) {
      return std::any_of(set.begin(), set.end(), [&](const TPolygon& ring) { return Math.GetInPolygon(p, ring); });
    };
    return any(Include) && !any(Exclude);
  }

  bool ContainsPiece(const TMinutes& from, const TMinutes& to) const {
    const double dx = to.Lon - from.Lon;
    const double dy = to.Lat - from.Lat;
    std::vector<double> cuts{0, 1};
    for (const std::vector<TPolygon>* set : {&Include, &Exclude}) {
      for (const TPolygon& ring : *set) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
          const TPointF& a = ring[i];
          const TPointF& b = ring[(i + 1) % ring.size()];
          const double ex = b.X - a.X;
          const double ey = b.Y - a.Y;
          const double denominator = dx * ey - dy * ex;
          if (denominator == 0) continue;
          const double qx = a.X - from.Lon;
          const double qy = a.Y - from.Lat;
          const double t = (qx * ey - qy * ex) / denominator;
          const double s = (qx * dy - qy * dx) / denominator;
          if (t > 0 && t < 1 && s >= 0 && s <= 1) cuts.push_back(t);
        }
      }
    }
    std::sort(cuts.begin(), cuts.end());
    if (!Contains(from.Lon, from.Lat) || !Contains(to.Lon, to.Lat)) return false;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
      const double t = (cuts[i - 1] + cuts[i]) / 2;
      if (!Contains(from.Lon + t * dx, from.Lat + t * dy)) return false;
    }
    return true;
  }
};

TEST(RegionRasterTest, AnswersAsThePolygonsForPositionsAndPieces) {
  std::mt19937 random(4711);
  struct Case {
    const char* name;
    TBruteRegion region;
    double cell;
    double pieceLength;  // minutes, the longest random piece
  };
  std::vector<Case> cases;
  {
    TBruteRegion r;
    for (int k = 0; k < 3; ++k) r.Include.push_back(RandomRing(random, -80.0f + 0.4f * k, 3045.0f, 0.6f, 40, false));
    cases.push_back({"overlapping rings of water", r, 0.02, 0.3});
    cases.push_back({"the same on cells coarser than the rings", r, 0.7, 0.3});
    cases.push_back({"the same on cells finer than the edges", r, 0.0037, 0.05});
  }
  {
    TBruteRegion r;
    r.Include.push_back(RandomRing(random, -80.0f, 3045.0f, 0.8f, 25, true));
    r.Include.push_back(RandomRing(random, -79.7f, 3045.2f, 0.5f, 25, true));
    cases.push_back({"self-crossing rings", r, 0.02, 0.08});
  }
  {
    // The water of a chart comes in tiles that meet edge to edge, with
    // islands cut out of it, one of them across a seam.
    TBruteRegion r;
    r.Include = {Box(-81, 3044, -80, 3045), Box(-80, 3044, -79, 3045), Box(-81, 3045, -80, 3046),
                 Box(-80, 3045, -79, 3046)};
    r.Exclude.push_back(RandomRing(random, -80.0f, 3045.3f, 0.2f, 30, false));
    r.Exclude.push_back(RandomRing(random, -80.5f, 3044.5f, 0.3f, 30, false));
    cases.push_back({"tiles with islands", r, 0.02, 0.6});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRegionRaster raster(Pointers(c.region.Include), Pointers(c.region.Exclude), c.cell);
    std::uniform_real_distribution<double> lon(-81.3, -78.7);
    std::uniform_real_distribution<double> lat(3043.7, 3046.3);
    std::uniform_real_distribution<double> offset(-c.pieceLength, c.pieceLength);
    std::vector<TMinutes> positions;
    for (int k = 0; k < 3000; ++k) positions.push_back({lon(random), lat(random)});
    for (const std::vector<TPolygon>* set : {&c.region.Include, &c.region.Exclude}) {
      for (const TPolygon& ring : *set) {
        for (const TPointF& v : ring) positions.push_back({v.X, v.Y});
      }
    }
    int wrongPositions = 0;
    for (const TMinutes& p : positions) {
      if (raster.Contains(p) != c.region.Contains(p.Lon, p.Lat)) ++wrongPositions;
    }
    EXPECT_EQ(wrongPositions, 0);

    int wrongPieces = 0;
    int piecesInside = 0;
    for (const TMinutes& from : positions) {
      const TMinutes to{from.Lon + offset(random), from.Lat + offset(random)};
      const bool expected = c.region.ContainsPiece(from, to);
      piecesInside += expected ? 1 : 0;
      if (raster.ContainsPiece(from, to) != expected) ++wrongPieces;
    }
    EXPECT_EQ(wrongPieces, 0);
    // Both answers occur often enough for the comparison to mean something.
    EXPECT_GT(piecesInside, 50);
    EXPECT_LT(piecesInside, static_cast<int>(positions.size()) - 50);
  }
}

TEST(RegionRasterTest, APieceAcrossASpitThinnerThanACellIsNotInTheRegion) {
  // Water with a spit of land 0.002' wide reaching into it, inside one cell:
  // both ends of the piece and its middle are afloat.
  const TPolygon water = Box(-80, 3045, -79, 3046);
  const TPolygon spit{{-79.5f, 3045.0f}, {-79.499f, 3045.0f}, {-79.499f, 3045.5f}, {-79.5f, 3045.5f}};
  const TRegionRaster raster({&water}, {&spit}, 0.02);
  const TMinutes west{-79.505, 3045.49};
  const TMinutes east{-79.4951, 3045.49};
  ASSERT_TRUE(raster.Contains(west));
  ASSERT_TRUE(raster.Contains(east));
  ASSERT_TRUE(raster.Contains({(west.Lon + east.Lon) / 2, 3045.49}));
  EXPECT_FALSE(raster.ContainsPiece(west, east));
  // Round the spit's end it is open water.
  EXPECT_TRUE(raster.ContainsPiece({-79.505, 3045.51}, {-79.4951, 3045.51}));
  // Across the seam of two tiles of water the piece stays afloat.
  const TPolygon westTile = Box(-80, 3045, -79.5, 3046);
  const TPolygon eastTile = Box(-79.5, 3045, -79, 3046);
  const TRegionRaster tiles({&westTile, &eastTile}, {}, 0.02);
  EXPECT_TRUE(tiles.ContainsPiece({-79.7, 3045.3}, {-79.3, 3045.4}));
}

TEST(RegionRasterTest, NothingIsInAnEmptyRegionOrAtAnUnknownPosition) {
  const TRegionRaster empty({}, {});
  EXPECT_FALSE(empty.Contains({-80, 3045}));
  EXPECT_FALSE(empty.ContainsPiece({-80, 3045}, {-80, 3045.1}));
  const TPolygon water = Box(-80, 3045, -79, 3046);
  const TRegionRaster raster({&water}, {});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(raster.Contains({nan, 3045.5}));
  EXPECT_FALSE(raster.ContainsPiece({-79.5, 3045.5}, {nan, 3045.5}));
  EXPECT_FALSE(raster.ContainsPiece({-79.5, 3045.5}, {-78.5, 3045.5}));  // runs out of the chart
}

}  // namespace
}  // namespace corvane
