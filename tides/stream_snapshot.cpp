/*
 * Turns a packed stream atlas into per-cube points, polygons, search buckets and Cartesian field
 * vectors, then reads the stream at a position and time from the result. UnpackStreamAtlas builds
 * each cube through StreamCubeOf and fills in its fields. TStreamAtlasCache holds up to six of
 * these unpackings, keyed by atlas address, total point count and the four unpacking parameters. A
 * TStreamSnapshot pairs one unpacked atlas with a chart window and a shifted moment. Its At method
 * finds the cube, the two bracketing charts and the three nearest points, then blends the two
 * interpolated vectors in time.
 */
#include "tides/stream_snapshot.h"

#include <algorithm>
#include <cmath>

#include "core/date_time.h"

namespace corvane {

TUnpackedStreamAtlas::TCube StreamCubeOf(const TVektorCubeLight& cube) {
  TUnpackedStreamAtlas::TCube out;
  out.Points = cube.CoordM;
  out.Radians = cube.CoordB;
  out.Area = cube.VektorArea;
  // These sentinels lie outside any vertex value, so the first vertex replaces them. With an empty
  // polygon the box stays inverted and At skips the cube.
  out.MinLon = out.MinLat = 65535;
  out.MaxLon = out.MaxLat = -65535;
  for (const TMinutes& vertex : out.Area) {
    out.MinLon = std::min(out.MinLon, static_cast<float>(vertex.Lon));
    out.MaxLon = std::max(out.MaxLon, static_cast<float>(vertex.Lon));
    out.MinLat = std::min(out.MinLat, static_cast<float>(vertex.Lat));
    out.MaxLat = std::max(out.MaxLat, static_cast<float>(vertex.Lat));
  }
  out.AreaIndex = TPolygonSetIndex(std::vector<const TListMinutes*>{&out.Area});
  std::vector<std::uint32_t> all(out.Points.size());
  // Listing every point index from 0 to n-1 makes the buckets cover the whole cube.
  for (std::size_t j = 0; j < all.size(); ++j) all[j] = static_cast<std::uint32_t>(j);
  BuildStreamPointBuckets(out.Points, out.Radians, all, out.Buckets);
  return out;
}

std::shared_ptr<const TUnpackedStreamAtlas> UnpackStreamAtlas(const TListVektorCubeLight& atlas,
                                                              double neapRange, double springRange,
                                                              double tideRange, double speedFactor) {
  auto unpacked = std::make_shared<TUnpackedStreamAtlas>();
  for (const TVektorCubeLight& cube : atlas.ListVektorCube) {
    TUnpackedStreamAtlas::TCube& out = unpacked->Cubes.emplace_back(StreamCubeOf(cube));
    for (const TVektorFieldLight& field : cube.ListVektorField) {
      TListCartesian& values = out.Fields.emplace_back();
      // Values are appended in ValuePacked order, one Cartesian vector per packed value.
      values.reserve(field.ValuePacked.size());
      for (const std::int32_t packed : field.ValuePacked) {
        values.push_back(atlas.MathTools.PolarToCartesian(
            UnpackStreamVektor(packed, neapRange, springRange, tideRange, speedFactor)));
      }
    }
  }
  return unpacked;
}

std::shared_ptr<const TUnpackedStreamAtlas> TStreamAtlasCache::Get(const TListVektorCubeLight& atlas,
                                                                   double neapRange, double springRange,
                                                                   double tideRange, double speedFactor) {
  std::size_t points = 0;
  // The summed point count joins the address in the key, so an atlas reloaded in place with a
  // different size misses the cache.
  for (const TVektorCubeLight& cube : atlas.ListVektorCube) points += cube.CoordM.size();
  const auto same = [&](const TEntry& e) {
    // Parameters compare exactly, so two tide ranges differing only in the last bit are unpacked
    // and stored separately.
    return e.Atlas == &atlas && e.Points == points && e.NeapRange == neapRange &&
           e.SpringRange == springRange && e.TideRange == tideRange && e.SpeedFactor == speedFactor;
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), same);
    if (found != entries_.end()) {
      // The entry is copied before the erase invalidates found. Pushing it back at the end marks
      // it most recently used.
      TEntry entry = *found;
      entries_.erase(found);
      entries_.push_back(entry);
      return entry.Unpacked;
    }
  }
  // Unpacked outside the lock: two threads asking for the same day at once
  // both unpack it, which costs time but never a wrong answer.
  std::shared_ptr<const TUnpackedStreamAtlas> unpacked =
      UnpackStreamAtlas(atlas, neapRange, springRange, tideRange, speedFactor);
  std::lock_guard<std::mutex> lock(mutex_);
  // The front entry is the least recently used: with six entries held, a seventh evicts the one
  // untouched longest.
  if (entries_.size() >= kEntries) entries_.erase(entries_.begin());
  entries_.push_back(TEntry{&atlas, points, neapRange, springRange, tideRange, speedFactor, unpacked});
  return unpacked;
}

void TStreamAtlasCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Callers still holding a returned pointer keep that unpacked atlas alive; only the cache's own
  // references go.
  entries_.clear();
}

TChartWindow ChartWindowOf(const TListVektorCubeLight& indexed) {
  TChartWindow window;
  // Place i takes its time and its field index from the same i, so Times and Fields stay the same
  // length.
  const int count = static_cast<int>(indexed.TimeField.size());
  for (int i = 0; i < count; ++i) {
    window.Times.push_back(indexed.GetFieldTime(i));
    window.Fields.push_back(indexed.GetFieldIndex(i));
  }
  return window;
}

TStreamSnapshot::TStreamSnapshot(std::shared_ptr<const TUnpackedStreamAtlas> atlas, TChartWindow window,
                                 TDateTime moment, double shiftMinutes)
    : atlas_(std::move(atlas)),
      window_(std::move(window)),
      shiftedMoment_(IncMinute(moment, -std::llround(shiftMinutes))) {}

TCartesian TStreamSnapshot::At(const TMinutes& position, double hours) const {
  // trunc goes toward zero: 1.5 h gives 5400 s, and -0.0004 h (-1.44 s) gives -1 s.
  const TDateTime t = IncSecond(shiftedMoment_, static_cast<std::int64_t>(std::trunc(hours * 3600)));
  // The first cube whose validity polygon holds the position.
  std::size_t c = 0;
  for (; c < atlas_->Cubes.size(); ++c) {
    const TUnpackedStreamAtlas::TCube& cube = atlas_->Cubes[c];
    if (position.Lon < cube.MinLon || position.Lon > cube.MaxLon || position.Lat < cube.MinLat ||
        position.Lat > cube.MaxLat) {
      continue;
    }
    // With the box above, the test of TMathTools::GetInPolygon, by bands.
    if (cube.AreaIndex.Contains(position)) break;
  }
  if (c == atlas_->Cubes.size()) return {};
  const TUnpackedStreamAtlas::TCube& cube = atlas_->Cubes[c];

  // The pair of charts around the moment, as GetFieldsAround pairs them.
  const std::size_t places = window_.Times.size();
  std::size_t i = 0;
  while (i + 1 < places && !(window_.Times[i] <= t && t <= window_.Times[i + 1])) ++i;
  // With fewer than two charts, or t before the first or after the last chart, a default
  // TCartesian is returned.
  if (i + 1 >= places) return {};
  const auto field = [&](std::size_t place) -> const TListCartesian* {
    const int f = window_.Fields[place];
    // A negative or too-large field index yields no field instead of indexing past cube.Fields.
    if (f < 0 || static_cast<std::size_t>(f) >= cube.Fields.size()) return nullptr;
    return &cube.Fields[static_cast<std::size_t>(f)];
  };
  const TListCartesian* before = field(i);
  const TListCartesian* after = field(i + 1);
  if (before == nullptr || after == nullptr || cube.Points.size() < 3) return {};

  // Both fields share the cube's points, so one search serves the two.
  const TNearestPositions nearest = FindNearestPositions(cube.Buckets, math_, position);
  // A negative third neighbour leaves no three-point weighting, so the default is returned.
  if (nearest[2].Point < 0) return {};
  const TCartesian cb = WeightedStreamVektor(nearest, *before);
  const TCartesian ca = WeightedStreamVektor(nearest, *after);
  return BlendStreamVektors(math_, cb, math_.CartesianToPolar(cb), window_.Times[i], ca,
                            math_.CartesianToPolar(ca), window_.Times[i + 1], t);
}

TStreamLookup TStreamSnapshot::Everywhere() const {
  // The snapshot must be owned by a shared_ptr. The captured copy keeps it and its atlas alive for
  // as long as the lookup lives.
  std::shared_ptr<const TStreamSnapshot> self = shared_from_this();
  return [self](const TMinutes& position, double hours) { return self->At(position, hours); };
}

}  // namespace corvane
