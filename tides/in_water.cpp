#include "tides/in_water.h"

#include <cstddef>

namespace corvane {

bool GetInWaterLines(const TMathTools& mathTools, const TMinutes& position, const TListMapTiles& tiles) {
  for (const TMapTiles& tile : tiles) {
    if (tile.Typ == kTileTypeIgnoredWater) continue;
    for (const TPolygon& polygon : tile.InWaterLines) {
      if (mathTools.GetInPolygon(position, polygon)) return true;
    }
  }
  return false;
}

bool GetInNavigableWater(const TMathTools& mathTools, const TMinutes& position, const TListMapTiles& tiles,
                         const TListPolygon& drafts, const std::vector<TListPolygon>& holes, int depthLine) {
  if (depthLine == 0) return GetInWaterLines(mathTools, position, tiles);
  const int k = depthLine - 1;
  if (k < 0 || k >= static_cast<int>(drafts.size())) return false;
  if (!mathTools.GetInPolygon(position, drafts[static_cast<std::size_t>(k)])) return false;
  if (k < static_cast<int>(holes.size())) {
    for (const TPolygon& hole : holes[static_cast<std::size_t>(k)]) {
      if (mathTools.GetInPolygon(position, hole)) return false;
    }
  }
  return true;
}

namespace {

std::vector<const TPolygon*> WaterOfTiles(const TListMapTiles& tiles) {
  std::vector<const TPolygon*> polygons;
  for (const TMapTiles& tile : tiles) {
    if (tile.Typ == kTileTypeIgnoredWater) continue;
    for (const TPolygon& polygon : tile.InWaterLines) polygons.push_back(&polygon);
  }
  return polygons;
}

}  // namespace

TNavigableWater::TNavigableWater(const TListMapTiles& tiles, const TListPolygon& drafts,
                                 const std::vector<TListPolygon>& holes, int depthLine) {
  if (depthLine == 0) {
    water_ = TRegionRaster(WaterOfTiles(tiles), {});
    return;
  }
  const int k = depthLine - 1;
  if (k < 0 || k >= static_cast<int>(drafts.size())) return;
  std::vector<const TPolygon*> cut;
  if (k < static_cast<int>(holes.size())) {
    for (const TPolygon& hole : holes[static_cast<std::size_t>(k)]) cut.push_back(&hole);
  }
  water_ = TRegionRaster({&drafts[static_cast<std::size_t>(k)]}, cut);
}

bool TNavigableWater::Contains(const TMinutes& position) const { return water_.Contains(position); }

bool TNavigableWater::ContainsPiece(const TMinutes& from, const TMinutes& to) const {
  return water_.ContainsPiece(from, to);
}

std::shared_ptr<const TNavigableWater> TNavigableWaterCache::Get(const TListMapTiles& tiles,
                                                                 const TListPolygon& drafts,
                                                                 const std::vector<TListPolygon>& holes,
                                                                 int depthLine) {
  const std::lock_guard<std::mutex> lock(mutex_);
  for (const TEntry& entry : entries_) {
    if (entry.Tiles == &tiles && entry.TileCount == tiles.size() && entry.Drafts == &drafts &&
        entry.DraftCount == drafts.size() && entry.Holes == &holes && entry.HoleCount == holes.size() &&
        entry.DepthLine == depthLine) {
      return entry.Water;
    }
  }
  auto water = std::make_shared<const TNavigableWater>(tiles, drafts, holes, depthLine);
  entries_.push_back(TEntry{&tiles, tiles.size(), &drafts, drafts.size(), &holes, holes.size(), depthLine, water});
  return water;
}

void TNavigableWaterCache::Clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace corvane
