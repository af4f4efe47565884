#include "tides/in_water.h"

#include <cstddef>
#include <cstring>

namespace corvane {

bool GetInWaterLines(const TMathTools& mathTools, const TMinutes& position, const TListMapTiles& tiles) {
  for (const TMapTiles& tile : tiles) {
    // Tiles of the ignored type never count as water, even where their polygons cover the
    // position.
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
  // A depth line below 0, or above the number of draft polygons, is nowhere navigable.
  if (k < 0 || k >= static_cast<int>(drafts.size())) return false;
  if (!mathTools.GetInPolygon(position, drafts[static_cast<std::size_t>(k)])) return false;
  // The hole lists may be shorter than drafts; a depth line without a hole list is cut by nothing.
  if (k < static_cast<int>(holes.size())) {
    for (const TPolygon& hole : holes[static_cast<std::size_t>(k)]) {
      if (mathTools.GetInPolygon(position, hole)) return false;
    }
  }
  return true;
}

namespace {

// Collects pointers into the caller's tiles, choosing polygons by the same rule as
// GetInWaterLines, so the raster and the walk agree.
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
  // water_ is left as constructed by default, which the header gives as the empty region for a
  // depth line the chart lacks.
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

namespace {

// FNV-1a over the bits of every point of the polygons the water of a depth
// line is made of, with their counts and the depth line.
class TFingerprint {
 public:
  // Hashes the eight bytes of the value, lowest byte first: each byte is XORed in, then multiplied
  // by the 64-bit FNV prime.
  void Add(std::uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
      hash_ ^= (value >> (8 * byte)) & 0xFF;
      hash_ *= 1099511628211ULL;
    }
  }
  void Add(const TPolygon& polygon) {
    Add(polygon.size());
    for (const TPointF& p : polygon) {
      std::uint32_t x = 0;
      std::uint32_t y = 0;
      // The float bits are copied rather than converted, so two points differing in any bit give
      // different input.
      std::memcpy(&x, &p.X, sizeof x);
      std::memcpy(&y, &p.Y, sizeof y);
      Add((static_cast<std::uint64_t>(x) << 32) | y);
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace

std::shared_ptr<const TNavigableWater> TNavigableWaterCache::Get(const TListMapTiles& tiles,
                                                                 const TListPolygon& drafts,
                                                                 const std::vector<TListPolygon>& holes,
                                                                 int depthLine) {
  TFingerprint fingerprint;
  // The depth line goes in first, so identical polygons used under two depth lines get different
  // keys.
  fingerprint.Add(static_cast<std::uint64_t>(depthLine));
  if (depthLine == 0) {
    for (const TMapTiles& tile : tiles) {
      fingerprint.Add(static_cast<std::uint64_t>(tile.Typ));
      // Tile types and polygon counts are hashed too, so the same points regrouped among tiles or
      // polygons change the key.
      fingerprint.Add(tile.InWaterLines.size());
      for (const TPolygon& polygon : tile.InWaterLines) fingerprint.Add(polygon);
    }
  } else {
    const std::size_t k = static_cast<std::size_t>(depthLine - 1);
    // A depth line below 1 makes k wrap to a huge size_t, so only the depth line is hashed.
    if (k < drafts.size()) fingerprint.Add(drafts[k]);
    if (k < holes.size()) {
      for (const TPolygon& hole : holes[k]) fingerprint.Add(hole);
    }
  }
  const std::uint64_t key = fingerprint.Value();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const TEntry& entry : entries_) {
      if (entry.Fingerprint == key) return entry.Water;
    }
  }
  // Rastered outside the lock: another thread may raster the same water at
  // the same time, and one of the two copies is kept.
  auto water = std::make_shared<const TNavigableWater>(tiles, drafts, holes, depthLine);
  const std::lock_guard<std::mutex> lock(mutex_);
  // When full, the oldest entry (the front) is dropped; racing builders may push two entries with
  // one key, and lookup returns the first.
  if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
  entries_.push_back(TEntry{key, water});
  return water;
}

// Rasters already handed out stay alive through their shared_ptr holders.
void TNavigableWaterCache::Clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
}

}  // namespace corvane
