#pragma once
// Whether a position is afloat or navigable on the chart: the one test shared
// by the stream readout, the routing conditions and the mark editor. It reads
// only chart polygons (minutes of arc as 32-bit floats).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/math_tools.h"
#include "core/region_raster.h"
#include "core/types.h"
#include "data/map_tiles.h"

namespace corvane {

// Tiles of this type keep water layers that the afloat test ignores.
inline constexpr int kTileTypeIgnoredWater = 1;

// Whether a position (minutes of arc) lies inside one of the InWaterLines
// polygons of a tile whose Typ is not 1 (even-odd rule on the 32-bit float
// polygons). False for an empty tile list.
bool GetInWaterLines(const TMathTools& mathTools, const TMinutes& position, const TListMapTiles& tiles);

// Whether a position is navigable for a depth line, as TNavigableWater
// answers it, by walking the polygons once: for a single question.
bool GetInNavigableWater(const TMathTools& mathTools, const TMinutes& position, const TListMapTiles& tiles,
                         const TListPolygon& drafts, const std::vector<TListPolygon>& holes, int depthLine);

// The water a boat may sail for a depth line, indexed for many queries from
// any thread: with depth line 0 the InWaterLines of the tiles whose Typ is
// not 1; with depth line k the deep area drafts[k - 1] less the holes
// holes[k - 1]; nowhere for a depth line the chart does not have. Building
// it rasters the chart (some tens of milliseconds): build one per depth line
// and share it.
class TNavigableWater {
 public:
  TNavigableWater(const TListMapTiles& tiles, const TListPolygon& drafts,
                  const std::vector<TListPolygon>& holes, int depthLine);
  bool Contains(const TMinutes& position) const;
  // Whether the straight piece between two positions (minutes) is navigable
  // over its whole length.
  bool ContainsPiece(const TMinutes& from, const TMinutes& to) const;

 private:
  TRegionRaster water_;  // empty for a depth line the chart does not have
};

// Navigable waters by depth line, built on first use and shared, so that
// every routing run of a session reads the same raster. Safe to share
// between threads. The chart is known by a fingerprint of every point of
// the polygons the water is made of (a pass over them costs a fraction of a
// millisecond, the raster some tens): a chart changed in place is rastered
// anew.
class TNavigableWaterCache {
 public:
  std::shared_ptr<const TNavigableWater> Get(const TListMapTiles& tiles, const TListPolygon& drafts,
                                             const std::vector<TListPolygon>& holes, int depthLine);
  void Clear();

 private:
  struct TEntry {
    std::uint64_t Fingerprint;
    std::shared_ptr<const TNavigableWater> Water;
  };
  static constexpr std::size_t kEntries = 4;
  std::mutex mutex_;
  std::vector<TEntry> entries_;
};

}  // namespace corvane
