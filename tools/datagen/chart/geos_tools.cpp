/*
 * Wraps one reentrant GEOS context: every method passes its handle, and Own turns each raw result
 * into a TGeom that throws std::runtime_error on a null result and destroys the geometry through
 * the same context. Rings become GEOS lines and polygons, go through GEOS set operations, and come
 * back through RingOf and CollectPolygons. AreaOfRings polygonizes the contour rings and keeps the
 * faces whose outer ring ran anticlockwise. JoinRings and JoinPolygon then flatten polygons with
 * holes into single bridged rings. Each TGeom must be destroyed before the TGeos whose handle its
 * deleter holds.
 */
#include "tools/datagen/chart/geos_tools.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

namespace corvane {

namespace {

// Serves as both the notice and the error handler, printing GEOS's formatted message to stderr on
// one line each.
void GeosMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}

}  // namespace

// The handlers are set before any geometry is made, so messages from every later call reach
// stderr.
TGeos::TGeos() : handle_(GEOS_init_r()) {
  GEOSContext_setNoticeHandler_r(handle_, GeosMessage);
  GEOSContext_setErrorHandler_r(handle_, GeosMessage);
}

TGeos::~TGeos() { GEOS_finish_r(handle_); }

// The deleter carries this context's handle, so the geometry is freed with the context that made
// it.
TGeos::TGeom TGeos::Own(GEOSGeometry* geometry, const char* what) const {
  if (geometry == nullptr) throw std::runtime_error(std::string("GEOS failed: ") + what);
  return TGeom(geometry, Deleter{handle_});
}

TGeos::TGeom TGeos::LineString(const std::vector<TPt>& points) const {
  // A two-dimensional sequence. The line string created from it takes ownership of it, so it is
  // not freed here.
  GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(handle_, static_cast<unsigned>(points.size()), 2);
  for (unsigned i = 0; i < points.size(); ++i) {
    GEOSCoordSeq_setXY_r(handle_, sequence, i, points[i].x, points[i].y);
  }
  return Own(GEOSGeom_createLineString_r(handle_, sequence), "line");
}

TGeos::TGeom TGeos::Polygon(const TRingPolygon& polygon) const {
  // Returns a raw ring. GEOSGeom_createPolygon_r takes ownership of the shell and the holes, so
  // they need no TGeom. Each TRing must already be closed.
  auto ring = [this](const TRing& points) {
    GEOSCoordSequence* sequence =
        GEOSCoordSeq_create_r(handle_, static_cast<unsigned>(points.size()), 2);
    for (unsigned i = 0; i < points.size(); ++i) {
      GEOSCoordSeq_setXY_r(handle_, sequence, i, points[i].x, points[i].y);
    }
    return GEOSGeom_createLinearRing_r(handle_, sequence);
  };
  std::vector<GEOSGeometry*> holes;
  for (const TRing& hole : polygon.Holes) holes.push_back(ring(hole));
  return Own(GEOSGeom_createPolygon_r(handle_, ring(polygon.Exterior), holes.data(),
                                      static_cast<unsigned>(holes.size())),
             "polygon");
}

TGeos::TGeom TGeos::Rectangle(double west, double south, double east, double north) const {
  // A closed, anticlockwise five-point ring with no holes.
  return Polygon({{{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}, {}});
}

TGeos::TGeom TGeos::Collection(std::vector<TGeom> parts, int type) const {
  std::vector<GEOSGeometry*> raw;
  // Releasing hands each part to the collection, and the emptied TGeoms free nothing on return, so
  // no part is destroyed twice.
  for (TGeom& part : parts) raw.push_back(part.release());
  return Own(GEOSGeom_createCollection_r(handle_, type, raw.data(), static_cast<unsigned>(raw.size())),
             "collection");
}

TGeos::TGeom TGeos::Empty() const {
  return Own(GEOSGeom_createEmptyPolygon_r(handle_), "empty");
}

TGeos::TGeom TGeos::Intersection(const TGeom& a, const TGeom& b) const {
  return Own(GEOSIntersection_r(handle_, a.get(), b.get()), "intersection");
}
TGeos::TGeom TGeos::Difference(const TGeom& a, const TGeom& b) const {
  return Own(GEOSDifference_r(handle_, a.get(), b.get()), "difference");
}
TGeos::TGeom TGeos::UnaryUnion(const TGeom& a) const {
  return Own(GEOSUnaryUnion_r(handle_, a.get()), "union");
}
TGeos::TGeom TGeos::Simplify(const TGeom& a, double tolerance) const {
  return Own(GEOSTopologyPreserveSimplify_r(handle_, a.get(), tolerance), "simplify");
}
TGeos::TGeom TGeos::MakeValid(const TGeom& a) const {
  return Own(GEOSMakeValid_r(handle_, a.get()), "make valid");
}

TGeos::TGeom TGeos::Opening(const TGeom& a, double radius) const {
  // Eight segments per quarter circle set how closely the rounded corners of both buffers follow a
  // true arc; the negative radius shrinks.
  constexpr int kQuadrantSegments = 8;
  const TGeom shrunk = Own(GEOSBuffer_r(handle_, a.get(), -radius, kQuadrantSegments), "buffer");
  const TGeom grown = Own(GEOSBuffer_r(handle_, shrunk.get(), radius, kQuadrantSegments), "buffer");
  return Intersection(grown, a);
}

std::vector<TGeos::TGeom> TGeos::Polygonize(const TGeom& lines) const {
  // The faces are cloned because the faces collection is freed when this returns.
  const GEOSGeometry* input[] = {lines.get()};
  TGeom faces = Own(GEOSPolygonize_r(handle_, input, 1), "polygonize");
  std::vector<TGeom> out;
  const int n = GEOSGetNumGeometries_r(handle_, faces.get());
  for (int i = 0; i < n; ++i) {
    out.push_back(Own(GEOSGeom_clone_r(handle_, GEOSGetGeometryN_r(handle_, faces.get(), i)), "face"));
  }
  return out;
}

namespace {

// The lexicographically least point of a ring: a key of the ring among rings
// that share no point.
std::pair<double, double> LeastPoint(const TRing& ring) {
  // Pairs compare x first, then y. For (2,1), (1,3), (1,0), the least is (1,0).
  std::pair<double, double> least{ring.front().x, ring.front().y};
  for (const TPt& p : ring) least = std::min(least, std::pair<double, double>{p.x, p.y});
  return least;
}

}  // namespace

TGeos::TGeom TGeos::AreaOfRings(const std::vector<TRing>& rings) const {
  // Contour rings share no point, so each ring's least point names it. It also names the ring in a
  // face's exterior however GEOS starts or orients that ring, so the orientation is read from the
  // given ring, not from GEOS's copy.
  std::map<std::pair<double, double>, bool> anticlockwise;
  std::vector<TGeom> lines;
  for (const TRing& ring : rings) {
    // A closed ring needs at least four points (a triangle plus its repeat).
    if (ring.size() < 4) continue;
    anticlockwise[LeastPoint(ring)] = TwiceSignedArea(ring) > 0;
    lines.push_back(LineString(ring));
  }
  std::vector<TGeom> inside;
  if (!lines.empty()) {
    // Polygonize needs noded lines; rings that never touch or cross already are.
    for (TGeom& face : Polygonize(Collection(std::move(lines), GEOS_MULTILINESTRING))) {
      const auto ring = anticlockwise.find(LeastPoint(RingOf(GEOSGetExteriorRing_r(handle_, face.get()))));
      if (ring == anticlockwise.end()) throw std::logic_error("a face whose outer ring is none of the rings");
      // A face bounded by a clockwise ring lies inside a hole and is dropped.
      if (ring->second) inside.push_back(std::move(face));
    }
  }
  // With no faces kept, this is an empty multipolygon.
  return Collection(std::move(inside), GEOS_MULTIPOLYGON);
}

TPt TGeos::InteriorCentre(const TGeom& polygon, double tolerance) const {
  // GEOS returns a line from the circle's centre to the nearest boundary point, so its first
  // coordinate is the centre.
  TGeom line = Own(GEOSMaximumInscribedCircle_r(handle_, polygon.get(), tolerance), "inscribed circle");
  const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(handle_, line.get());
  TPt centre;
  GEOSCoordSeq_getXY_r(handle_, sequence, 0, &centre.x, &centre.y);
  return centre;
}

TPt TGeos::PointOnSurface(const TGeom& geometry) const {
  TGeom point = Own(GEOSPointOnSurface_r(handle_, geometry.get()), "point on surface");
  TPt p;
  GEOSGeomGetX_r(handle_, point.get(), &p.x);
  GEOSGeomGetY_r(handle_, point.get(), &p.y);
  return p;
}

double TGeos::Area(const TGeom& a) const {
  double area = 0;
  // The status is not checked; the area stays 0 if GEOS fails.
  GEOSArea_r(handle_, a.get(), &area);
  return area;
}

// GEOSisEmpty_r returns 2 on an exception, which reads here as not empty.
bool TGeos::IsEmpty(const TGeom& a) const { return GEOSisEmpty_r(handle_, a.get()) == 1; }

TRing TGeos::RingOf(const GEOSGeometry* ring) const {
  const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(handle_, ring);
  unsigned size = 0;
  GEOSCoordSeq_getSize_r(handle_, sequence, &size);
  TRing out(size);
  // The closing repeat point is copied too, so the ring stays closed.
  for (unsigned i = 0; i < size; ++i) GEOSCoordSeq_getXY_r(handle_, sequence, i, &out[i].x, &out[i].y);
  return out;
}

void TGeos::CollectPolygons(const GEOSGeometry* geometry, std::vector<TRingPolygon>& out) const {
  const int type = GEOSGeomTypeId_r(handle_, geometry);
  if (type == GEOS_POLYGON) {
    // Empty polygons give no entry; types other than polygons and collections of them fall through
    // and are dropped.
    if (GEOSisEmpty_r(handle_, geometry)) return;
    TRingPolygon polygon;
    polygon.Exterior = RingOf(GEOSGetExteriorRing_r(handle_, geometry));
    const int holes = GEOSGetNumInteriorRings_r(handle_, geometry);
    for (int i = 0; i < holes; ++i) {
      polygon.Holes.push_back(RingOf(GEOSGetInteriorRingN_r(handle_, geometry, i)));
    }
    out.push_back(std::move(polygon));
  } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
    const int n = GEOSGetNumGeometries_r(handle_, geometry);
    for (int i = 0; i < n; ++i) CollectPolygons(GEOSGetGeometryN_r(handle_, geometry, i), out);
  }
}

std::vector<TRingPolygon> TGeos::Polygons(const TGeom& a) const {
  std::vector<TRingPolygon> out;
  CollectPolygons(a.get(), out);
  return out;
}

TRing JoinRings(const std::vector<TRing>& rings) {
  // Work on open rings (no repeated closing point).
  auto open = [](const TRing& ring) {
    TRing out = ring;
    // The closing point is removed so the bridge can be spliced in without leaving a duplicate
    // vertex in the middle.
    if (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y) out.pop_back();
    return out;
  };
  TRing joined;
  for (const TRing& ring : rings) {
    TRing next = open(ring);
    // Fewer than three distinct points bound no area, so the ring is skipped.
    if (next.size() < 3) continue;
    if (joined.empty()) {
      joined = next;
      continue;
    }
    // The nearest pair of vertices between the joined ring and the next one.
    std::size_t bestI = 0, bestJ = 0;
    double best = std::numeric_limits<double>::infinity();
    // Compares every pair of vertices, so the cost grows with the product of the two rings' sizes.
    for (std::size_t i = 0; i < joined.size(); ++i) {
      for (std::size_t j = 0; j < next.size(); ++j) {
        const double dx = joined[i].x - next[j].x, dy = joined[i].y - next[j].y;
        const double d = dx * dx + dy * dy;
        if (d < best) {
          best = d;
          bestI = i;
          bestJ = j;
        }
      }
    }
    // For joined A,B,C with bestI 1 and next P,Q,R with bestJ 2, this builds A,B then R,P,Q,R then
    // B,C. The bridge B–R is walked out and back.
    TRing merged(joined.begin(), joined.begin() + static_cast<std::ptrdiff_t>(bestI) + 1);
    for (std::size_t k = 0; k <= next.size(); ++k) merged.push_back(next[(bestJ + k) % next.size()]);
    merged.insert(merged.end(), joined.begin() + static_cast<std::ptrdiff_t>(bestI), joined.end());
    joined = std::move(merged);
  }
  // Re-closes the result. A ring that joined nothing still comes back closed.
  if (!joined.empty()) joined.push_back(joined.front());
  return joined;
}

TRing JoinPolygon(const TRingPolygon& polygon) {
  // The exterior goes first, so each hole is bridged onto it or onto an earlier hole.
  std::vector<TRing> rings{polygon.Exterior};
  rings.insert(rings.end(), polygon.Holes.begin(), polygon.Holes.end());
  return JoinRings(rings);
}

double RingArea(const TRing& ring) { return std::abs(TwiceSignedArea(ring)) / 2; }

}  // namespace corvane
