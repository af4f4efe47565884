#include "support/reachability_reference.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <queue>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/constants.h"
#include "core/math_tools.h"
#include "polars/package_polars.h"

namespace corvane::test_support {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The polar curve between the beat and gybe angles is sampled this finely;
// the chord of a degree on a curve of radius r lies r * 4e-5 inside it.
constexpr double kHullStepDeg = 1;
// Hulls are built for the wind speed rounded to 1 / kHullKeysPerKnot knots.
constexpr double kHullKeysPerKnot = 100;
// A still-water search for the time cap runs on a lattice this much coarser:
// only a factor of four of its answer is used.
constexpr double kCapLatticeFactor = 3;
constexpr int kCapStencilRadius = 4;
constexpr double kCapFactor = 4;
constexpr double kCapWhenUnknownHours = 6;
constexpr double kMinMarginNm = 1;
constexpr double kMarginPerDistance = 0.6;
// Beyond this many nodes the lattice would take gigabytes.
constexpr std::size_t kMaxNodes = 4'000'000;
// Time bins kept per midpoint: the edges through a midpoint pass it within
// a minute or two, in two or three bins of 30 s. Two slots miss a quarter of
// the reads, one half; four save few more and cost more memory traffic than
// cheap conditions cost to read.
constexpr std::size_t kSlotsPerMidpoint = 2;
// Edges ahead whose cache slots are fetched while one edge is worked out.
constexpr std::size_t kPrefetchAhead = 4;
// The middle of a piece is read at most this many hours after its start.
// A piece the boat can barely sail in the conditions where it begins would
// otherwise be timed in those of hours later (a stream that has turned by
// then), as if the boat had sailed it after the turn but arrived before.
constexpr double kLongestGuessHours = 0.1;
// Where manoeuvres are paid for, an edge whose course lies between the two
// tacks (or gybes) is sailed with one only when it is at most this many
// lattice steps long: a diagonal neighbour, no farther.
constexpr double kLongestTwoBoardSteps = 1.5;

struct TVec {
  double x = 0;
  double y = 0;
};

double Dot(TVec a, TVec b) { return a.x * b.x + a.y * b.y; }
double Cross(TVec a, TVec b) { return a.x * b.y - a.y * b.x; }
double Length(TVec a) { return std::sqrt(Dot(a, a)); }

// ------------------------------------------------------------------ frame

// A flat frame around the start: nautical miles east and north. Its
// east-west scale is the start's: a mile north or south of the start it is
// tan(latitude) / 3438 off, 0.035 % at 50 degrees.
class TFrame {
 public:
  explicit TFrame(const TMinutes& origin)
      : Origin(origin), CosLat(std::cos(origin.Lat * kMinutesToRadians)) {}

  TVec ToLocal(const TMinutes& p) const { return TVec{(p.Lon - Origin.Lon) * CosLat, p.Lat - Origin.Lat}; }
  TMinutes ToMinutes(TVec p) const { return TMinutes{Origin.Lon + p.x / CosLat, Origin.Lat + p.y}; }

 private:
  TMinutes Origin;
  double CosLat;
};

// ------------------------------------------------------------------- hull

// A number that grows with the direction of v counter-clockwise from east,
// in [0, 4): one division in place of an arc tangent ("diamond angle").
double PseudoAngle(TVec v) {
  if (v.y >= 0) return v.x >= 0 ? v.y / (v.x + v.y) : 1 - v.x / (v.y - v.x);
  return v.x < 0 ? 2 - v.y / (-v.x - v.y) : 3 + v.x / (v.x - v.y);
}

// The hull H of the boat's velocities through the water in the wind's frame:
// y toward where the wind comes from, x to its right. Vertices run
// counter-clockwise round the origin, which H holds, from the one of least
// pseudo-angle; edge k joins vertex k to vertex k + 1 and holds the points q
// with Normals[k] . q <= Offsets[k].
class THull {
 public:
  THull() = default;
  THull(double windSpeed, const TPolars& polars, const TPackagePolars& lookups) {
    const TPolar wind{windSpeed, 0};
    const double beat = lookups.GetBeatAngle(wind, polars);
    const double gybe = lookups.GetGybeAngle(wind, polars);
    if (!(beat > 0 && beat < 90 && gybe > 90 && gybe <= 180)) return;
    std::vector<double> angles{beat};
    for (double a = std::ceil(beat / kHullStepDeg) * kHullStepDeg; a < gybe; a += kHullStepDeg) {
      if (a > beat) angles.push_back(a);
    }
    angles.push_back(gybe);
    std::vector<TVec> points;
    for (double deg : angles) {
      const double a = deg * kDegreesToRadians;
      const double speed = lookups.GetReachSpeed(wind, a, polars);
      if (!(speed > 0)) continue;
      points.push_back(TVec{speed * std::sin(a), speed * std::cos(a)});
      points.push_back(TVec{-speed * std::sin(a), speed * std::cos(a)});
    }
    std::vector<TVec> hull = ConvexHull(std::move(points));
    const std::size_t n = hull.size();
    if (n < 3) return;
    double inRadius = kInfinity;
    for (std::size_t k = 0; k < n; ++k) {
      const TVec a = hull[k];
      const TVec b = hull[(k + 1) % n];
      const double length = Length(TVec{b.x - a.x, b.y - a.y});
      inRadius = std::min(inRadius, ((b.y - a.y) * a.x - (b.x - a.x) * a.y) / length);
    }
    // A boat that cannot both beat and run has no hull round the origin.
    if (!(inRadius > 0)) return;
    InRadius = inRadius;

    std::size_t first = 0;
    for (std::size_t k = 1; k < n; ++k) {
      if (PseudoAngle(hull[k]) < PseudoAngle(hull[first])) first = k;
    }
    std::rotate(hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(first), hull.end());
    Vertices = std::move(hull);
    for (std::size_t k = 0; k < n; ++k) {
      const TVec a = Vertices[k];
      const TVec b = Vertices[(k + 1) % n];
      const double length = Length(TVec{b.x - a.x, b.y - a.y});
      const TVec normal{(b.y - a.y) / length, -(b.x - a.x) / length};
      Normals.push_back(normal);
      Offsets.push_back(Dot(normal, a));
      Angles.push_back(PseudoAngle(a));
    }
    // Each edge's side of the wind: a vertex on the wind's axis belongs to
    // both sides.
    for (std::size_t k = 0; k < n; ++k) {
      const TVec a = Vertices[k];
      const TVec b = Vertices[(k + 1) % n];
      const bool right = a.x >= -kOnTheAxis && b.x >= -kOnTheAxis;
      const bool left = a.x <= kOnTheAxis && b.x <= kOnTheAxis;
      EdgeSides.push_back(right ? kRightSide : left ? kLeftSide : kBothSides);
      EdgeUpwind.push_back(a.y + b.y > 0 ? 1 : 0);
    }
    EdgeOfBin.resize(kBins);
    std::size_t k = 0;
    for (std::size_t b = 0; b < kBins; ++b) {
      const double angle = 4.0 * static_cast<double>(b) / kBins;
      while (k + 2 < n && Angles[k + 1] <= angle) ++k;
      EdgeOfBin[b] = static_cast<std::uint32_t>(k);
    }
  }

  static constexpr std::size_t kNoEdge = std::numeric_limits<std::size_t>::max();
  // The sides of the wind a boat sails on to move along an edge of the
  // hull: the wind on its right (the hull's x >= 0) or left on one heading
  // or a mix of headings, or both: the faces between the two beats and
  // between the two gybes, which only tacking (gybing) sails.
  static constexpr std::uint8_t kRightSide = 0;
  static constexpr std::uint8_t kLeftSide = 1;
  static constexpr std::uint8_t kBothSides = 2;

  // The sides the exit edge of a ray needs (kNoEdge: both, as a ray from
  // outside the hull may need), and whether it heads upwind.
  std::uint8_t SidesOf(std::size_t edge) const { return edge < EdgeSides.size() ? EdgeSides[edge] : kBothSides; }
  bool Upwind(std::size_t edge) const { return edge < EdgeUpwind.size() && EdgeUpwind[edge] != 0; }

  // The largest lambda >= 0 with from + lambda * u inside the hull (u a unit
  // vector); 0 when the ray misses it. `edge` comes in as a guess of the
  // edge the ray leaves through (kNoEdge: none) and goes out as that edge,
  // so that rays of neighbouring directions or conditions start close to
  // their answer.
  double Exit(TVec from, TVec u, std::size_t& edge) const {
    return Exit(from.x, from.y, u.x, u.y, edge);
  }

 private:
  static constexpr std::size_t kBins = 1024;
  static constexpr int kWalk = 12;
  static constexpr double kOnTheAxis = 1e-9;

  // Coordinates one by one: packing them into vector registers across the
  // call costs more than the walk.
  double Exit(double fx, double fy, double ux, double uy, std::size_t& edge) const {
    if (Vertices.empty()) return 0;
    const double inside = InRadius * InRadius * (1 - 1e-9);
    if (fx * fx + fy * fy < inside) return ExitFromInside(fx, fy, ux, uy, edge);
    // From outside (a stream stronger than the boat in some direction): the
    // ray's point nearest the origin is inside when it passes within the
    // hull's inscribed circle; leave from there.
    const double toNearest = -(fx * ux + fy * uy);
    const double nx = fx + toNearest * ux;
    const double ny = fy + toNearest * uy;
    if (nx * nx + ny * ny < inside) {
      const double beyond = ExitFromInside(nx, ny, ux, uy, edge);
      return beyond > 0 ? std::max(toNearest + beyond, 0.0) : 0;
    }
    edge = kNoEdge;
    return ExitByClipping(TVec{fx, fy}, TVec{ux, uy});
  }

  double ExitFromInside(double fx, double fy, double ux, double uy, std::size_t& edge) const {
    const std::size_t n = Vertices.size();
    std::size_t k = edge < n ? edge : EdgeToward(TVec{ux, uy});
    // From inside, the ray leaves through the edge whose ends lie on either
    // side of it: walk there from the guess while it is close. A vertex v
    // lies left of the ray when Cross(v - from, u) < 0, that is when
    // Cross(v, u) < Cross(from, u).
    const double side = fx * uy - fy * ux;
    const TVec* vertices = Vertices.data();
    bool found = false;
    for (int step = 0; step < kWalk; ++step) {
      if (vertices[k].x * uy - vertices[k].y * ux < side) {
        k = k == 0 ? n - 1 : k - 1;
        continue;
      }
      const std::size_t k1 = k + 1 == n ? 0 : k + 1;
      if (vertices[k1].x * uy - vertices[k1].y * ux >= side) {
        k = k1;
        continue;
      }
      found = true;
      break;
    }
    if (!found) k = EdgeFromAfar(TVec{fx, fy}, TVec{ux, uy});
    edge = k;
    const double nx = Normals[k].x;
    const double ny = Normals[k].y;
    const double along = nx * ux + ny * uy;
    return along > 0 ? (Offsets[k] - nx * fx - ny * fy) / along : 0;
  }

  // Andrew's monotone chain (A. M. Andrew, Inf. Proc. Letters 9, 1979),
  // counter-clockwise, collinear points dropped.
  static std::vector<TVec> ConvexHull(std::vector<TVec> points) {
    std::sort(points.begin(), points.end(),
              [](TVec a, TVec b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<TVec> hull(2 * points.size());
    std::size_t k = 0;
    auto turn = [&](TVec o, TVec a, TVec b) { return Cross(TVec{a.x - o.x, a.y - o.y}, TVec{b.x - o.x, b.y - o.y}); };
    for (const TVec& p : points) {
      while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
      hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
      while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
      hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
  }

  // The edge that the ray from the origin toward q crosses.
  std::size_t EdgeToward(TVec q) const {
    const double angle = PseudoAngle(q);
    const std::size_t last = Vertices.size() - 1;
    if (!(angle >= Angles[0] && angle < Angles[last])) return last;
    std::size_t k = EdgeOfBin[std::min(static_cast<std::size_t>(angle * (kBins / 4.0)), kBins - 1)];
    while (Angles[k + 1] <= angle) ++k;
    return k;
  }

  // The exit edge of a ray from inside with no guess near it. Where the ray
  // meets the line of an edge it faces is at or beyond the exit; the
  // origin's ray toward that point crosses an edge whose line the ray meets
  // sooner, so the meeting points move back along the ray to the exit, in a
  // few steps on a hull of many short edges.
  std::size_t EdgeFromAfar(TVec from, TVec u) const {
    std::size_t k = EdgeToward(u);
    for (int step = 0; step < 64; ++step) {
      const double along = Dot(Normals[k], u);
      if (!(along > 0)) break;
      const double lambda = (Offsets[k] - Dot(Normals[k], from)) / along;
      const std::size_t next = EdgeToward(TVec{from.x + lambda * u.x, from.y + lambda * u.y});
      if (next == k) break;
      k = next;
    }
    return k;
  }

  // Any start (a stream stronger than the boat in some direction puts it
  // outside): the ray clipped by every edge's half-plane.
  double ExitByClipping(TVec from, TVec u) const {
    double lowest = 0;
    double highest = kInfinity;
    for (std::size_t k = 0; k < Normals.size(); ++k) {
      const double along = Dot(Normals[k], u);
      const double room = Offsets[k] - Dot(Normals[k], from);
      if (along > 1e-12) {
        highest = std::min(highest, room / along);
      } else if (along < -1e-12) {
        lowest = std::max(lowest, room / along);
      } else if (room < 0) {
        return 0;
      }
    }
    return highest >= lowest && highest < kInfinity ? highest : 0;
  }

  std::vector<TVec> Vertices;
  std::vector<TVec> Normals;
  std::vector<double> Offsets;
  std::vector<double> Angles;  // pseudo-angles of the vertices, ascending
  std::vector<std::uint32_t> EdgeOfBin;
  std::vector<std::uint8_t> EdgeSides;
  std::vector<std::uint8_t> EdgeUpwind;
  double InRadius = 0;
};

// Hulls by rounded wind speed, built on first use; owned by one search.
class THullCache {
 public:
  explicit THullCache(const TPolars& polars) : Polars(polars), Hulls(kKeys) {}

  // The key of a wind speed: hundredths of a knot; kKeys for none.
  static std::uint32_t KeyOf(double windSpeed) {
    const double key = std::round(windSpeed * kHullKeysPerKnot);
    return key >= 0 && key < kKeys ? static_cast<std::uint32_t>(key) : static_cast<std::uint32_t>(kKeys);
  }

  const THull* ByKey(std::uint32_t key) {
    if (key >= kKeys) return &NoHull;
    std::unique_ptr<THull>& hull = Hulls[key];
    if (!hull) hull = std::make_unique<THull>(static_cast<double>(key) / kHullKeysPerKnot, Polars, Lookups);
    return hull.get();
  }

 private:
  // Polar tables end at 50 knots; above 100 the boat has no way.
  static constexpr std::size_t kKeys = static_cast<std::size_t>(100 * kHullKeysPerKnot) + 1;

  const TPolars& Polars;
  TPackagePolars Lookups;
  std::vector<std::unique_ptr<THull>> Hulls;
  const THull NoHull;
};

// --------------------------------------------------------------- conditions

// What an edge needs of the conditions at a place and time: the stream, the
// direction the wind over the water comes from (a unit vector) and the hull
// for its speed.
struct TLocal {
  TVec Stream;
  TVec WindUnit{0, 1};
  std::uint32_t HullKey = 0;
  const THull* Hull = nullptr;

  // The largest speed over ground along the unit vector u (world frame): the
  // stream plus a velocity of the hull; 0 when u cannot be sailed. `edge`
  // as at THull::Exit.
  double SpeedAlong(TVec u, std::size_t& edge) const {
    // World to wind frame (a rotation): y along the wind's unit vector, x
    // to its right.
    const double ex = WindUnit.x;
    const double ey = WindUnit.y;
    return Hull->Exit(TVec{Stream.y * ex - Stream.x * ey, -(Stream.x * ex + Stream.y * ey)},
                      TVec{u.x * ey - u.y * ex, u.x * ex + u.y * ey}, edge);
  }
  double SpeedAlong(TVec u) const {
    std::size_t edge = THull::kNoEdge;
    return SpeedAlong(u, edge);
  }

  // Equal as the cache keeps them (32-bit floats): then every speed is.
  bool SameAs(const TLocal& other) const {
    return HullKey == other.HullKey && static_cast<float>(Stream.x) == static_cast<float>(other.Stream.x) &&
           static_cast<float>(Stream.y) == static_cast<float>(other.Stream.y) &&
           static_cast<float>(WindUnit.x) == static_cast<float>(other.WindUnit.x) &&
           static_cast<float>(WindUnit.y) == static_cast<float>(other.WindUnit.y);
  }
};

class TConditionReader {
 public:
  TConditionReader(const TRoutingConditions& conditions, const TFrame& frame, THullCache& hulls)
      : Conditions(conditions), Frame(frame), Hulls(hulls),
        TrueWind(TMathTools().PolarToCartesian(conditions.TrueWind)) {}

  TLocal At(TVec position, double hours) const {
    const TMinutes p = Frame.ToMinutes(position);
    TLocal local;
    if (Conditions.Stream) {
      const TCartesian s = Conditions.Stream(p, hours);
      local.Stream = TVec{s.x, s.y};
    }
    const TCartesian w = Conditions.Wind ? Conditions.Wind(p, hours) : TrueWind;
    const TVec onWater{w.x + local.Stream.x, w.y + local.Stream.y};
    const double speed = Length(onWater);
    if (speed > 0) local.WindUnit = TVec{onWater.x / speed, onWater.y / speed};
    local.HullKey = THullCache::KeyOf(speed);
    local.Hull = Hulls.ByKey(local.HullKey);
    return local;
  }

  const THull* Hull(std::uint32_t key) const { return Hulls.ByKey(key); }

 private:
  const TRoutingConditions& Conditions;
  const TFrame& Frame;
  THullCache& Hulls;
  TCartesian TrueWind;
};

// ------------------------------------------------------------------ search

struct TStretch {
  double Length = 0;
  std::ptrdiff_t MidOffset = 0;  // on the half-step lattice, from the edge's start
  TVec Middle;                    // twice the offset of that point, as Midpoint takes a step
};

struct TEdge {
  int Di = 0;
  int Dj = 0;
  TVec Step;    // nautical miles
  TVec Unit;
  double Length = 0;
  std::ptrdiff_t NodeOffset = 0;
  std::ptrdiff_t MidOffset = 0;  // on the half-step lattice
  int Pieces = 0;                // land is checked at the far end of each
  // The stretches the edge is timed by: their length and the half-step
  // point nearest their middle.
  std::vector<TStretch> Stretches;
};

// How a piece is sailed: its hours, the sides of the wind its course needs
// (THull::kRightSide, kLeftSide or kBothSides) and whether it heads upwind.
struct TSailing {
  double Hours = kInfinity;
  std::uint8_t Sides = 2;
  bool Upwind = false;
  void Join(std::uint8_t sides, bool upwind) {
    if (sides != Sides) Sides = 2;
    Upwind = Upwind || upwind;
  }
};

struct TSearchInput {
  TMinutes Start;
  TMinutes Finish;
  double StartHours = 0;
  double Step = 0;
  int Radius = 0;
  double MarginNm = 0;
  double CapHours = kInfinity;
  double TimeBin = 0;
  double TackHours = 0;
  double GybeHours = 0;
};

class TLatticeSearch {
 public:
  TLatticeSearch(const TSearchInput& in, const TPolars& polars, const TRoutingConditions& conditions)
      : In(in), Conditions(conditions), Frame(in.Start), Hulls(polars), Reader(conditions, Frame, Hulls) {}

  TReferenceAnswer Run() {
    const TVec finish = Frame.ToLocal(In.Finish);
    if (!Afloat(TVec{}) || !Afloat(finish)) return {};
    if (Length(finish) == 0) return TReferenceAnswer{true, 0, {In.Start, In.Finish}, {0, 0}};
    LayLattice(finish);
    if (Conditions.Navigable) ChartWater();

    const double reachSq = std::pow(In.Radius * In.Step, 2);
    // Where manoeuvres are paid for, a node is reached on either side of
    // the wind: the search runs over (node, side) states.
    const bool paying = In.TackHours > 0 || In.GybeHours > 0;
    const std::size_t states = paying ? 2 : 1;
    const std::size_t count = Nx * Ny * states;
    std::vector<double> times(count, kInfinity);
    std::vector<std::int32_t> parents(count, -1);
    std::vector<std::uint8_t> settled(count, 0);
    using TEntry = std::pair<double, std::int32_t>;
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<>> heap;

    // The first heading costs nothing, on either side.
    const std::size_t startNode = NodeIndex(I0, J0);
    for (std::size_t side = 0; side < states; ++side) {
      times[startNode * states + side] = 0;
      heap.emplace(0, static_cast<std::int32_t>(startNode * states + side));
    }
    double best = kInfinity;
    std::int32_t bestParent = -1;
    bool bestTurns = false;  // the last piece begins with a manoeuvre
    const auto manoeuvre = [&](const TSailing& sailing, std::size_t side) {
      return paying && sailing.Hours > 0 && sailing.Sides != side;
    };

    while (!heap.empty()) {
      const auto [t, id] = heap.top();
      heap.pop();
      if (!(t < best) || t > In.CapHours) break;
      const auto key = static_cast<std::size_t>(id);
      if (settled[key]) continue;
      settled[key] = 1;
      const std::size_t node = key / states;
      const std::size_t side = key % states;
      const int i = static_cast<int>(node % Nx);
      const int j = static_cast<int>(node / Nx);
      const TVec here = Position(i, j);
      const double hours = In.StartHours + t;
      const TLocal local = Reader.At(here, hours);

      const TVec toFinish{finish.x - here.x, finish.y - here.y};
      if (Dot(toFinish, toFinish) <= reachSq) {
        const TSailing last = LegToFinish(here, toFinish, hours, local);
        const bool turns = manoeuvre(last, side);
        const bool strays = paying && last.Sides == THull::kBothSides &&
                            Length(toFinish) > kLongestTwoBoardSteps * In.Step;
        const double arrival = t + last.Hours + (turns ? ManoeuvreHours(last) : 0);
        if (!strays && arrival < best) {
          best = arrival;
          bestParent = id;
          bestTurns = turns;
        }
      }

      const bool inner = i >= In.Radius && j >= In.Radius && i < static_cast<int>(Nx) - In.Radius &&
                         j < static_cast<int>(Ny) - In.Radius;
      const bool clear = !Conditions.Navigable || ClearAround(i, j);
      const std::size_t halfHere = HalfIndex(2 * i, 2 * j);
      // Edges run counter-clockwise, so each ray's exit lies a few hull
      // edges on from the last one's.
      std::size_t hullEdge = THull::kNoEdge;
      for (std::size_t e = 0; e < Edges.size(); ++e) {
        const TEdge& edge = Edges[e];
        // The cache is large and read at scattered places: ask for the
        // slots of a later edge while this one is worked out.
        if (e + kPrefetchAhead < Edges.size()) {
          PrefetchMidpoint(static_cast<std::ptrdiff_t>(halfHere) + Edges[e + kPrefetchAhead].MidOffset);
        }
        if (!inner && !InBox(i + edge.Di, j + edge.Dj)) continue;
        const auto next = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node) + edge.NodeOffset);
        if (settled[next * states] && settled[next * states + states - 1]) continue;
        const double first = local.SpeedAlong(edge.Unit, hullEdge);
        TSailing sailing{0, local.Hull->SidesOf(hullEdge), local.Hull->Upwind(hullEdge)};
        // The edge is sailed stretch by stretch, none longer than a lattice
        // step and a half, each in the conditions of its own middle when the
        // boat passes it: across a strong gradient the conditions of the
        // edge's middle alone could time it far too fast or too slow.
        double sailed = 0;
        double speed = first;
        std::size_t midEdge = hullEdge;
        for (const TStretch& stretch : edge.Stretches) {
          const double guess = speed > 0 ? std::min(stretch.Length / speed, kLongestGuessHours) : 0;
          const TLocal mid = Midpoint(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(halfHere) + stretch.MidOffset),
                                       here, stretch.Middle, hours + sailed + guess / 2);
          if (!mid.SameAs(local)) {
            speed = mid.SpeedAlong(edge.Unit, midEdge);
            sailing.Join(mid.Hull->SidesOf(midEdge), mid.Hull->Upwind(midEdge));
          } else {
            speed = first;
          }
          if (!(speed > 0)) break;
          sailed += stretch.Length / speed;
        }
        if (!(speed > 0)) continue;
        sailing.Hours = sailed;
        double arrival = t + sailed;
        std::size_t nextSide = side;
        if (manoeuvre(sailing, side)) {
          // Onto the other side: sailed there alone, or tacked (gybed) once
          // within the edge when its course lies between the two sides. Its
          // two boards stray from the edge, by a third of its length close
          // hauled, into water whose stream the edge's stretches do not
          // read: only the shortest edges are sailed so.
          if (sailing.Sides == THull::kBothSides && edge.Length > kLongestTwoBoardSteps * In.Step) continue;
          arrival += ManoeuvreHours(sailing);
          nextSide = sailing.Sides == THull::kBothSides ? 1 - side : sailing.Sides;
        }
        const std::size_t nextKey = next * states + nextSide;
        if (!(arrival < times[nextKey]) || arrival > In.CapHours) continue;
        if (!clear && !EdgeAfloat(here, edge)) continue;
        times[nextKey] = arrival;
        parents[nextKey] = id;
        heap.emplace(arrival, static_cast<std::int32_t>(nextKey));
      }
    }

    if (bestParent < 0 || best > In.CapHours) return {};
    TReferenceAnswer answer{true, best, {}, {}};
    answer.Path.push_back(In.Finish);
    answer.PathHours.push_back(best);
    answer.Manoeuvres = bestTurns ? 1 : 0;
    for (std::int32_t id = bestParent; id >= 0; id = parents[static_cast<std::size_t>(id)]) {
      const auto key = static_cast<std::size_t>(id);
      const std::size_t node = key / states;
      const std::int32_t parent = parents[key];
      if (parent >= 0 && static_cast<std::size_t>(parent) % states != key % states) ++answer.Manoeuvres;
      answer.Path.push_back(node == startNode ? In.Start : Frame.ToMinutes(Position(
                                                              static_cast<int>(node % Nx), static_cast<int>(node / Nx))));
      answer.PathHours.push_back(times[key]);
    }
    std::reverse(answer.Path.begin(), answer.Path.end());
    std::reverse(answer.PathHours.begin(), answer.PathHours.end());
    return answer;
  }

 private:
  // ------------------------------------------------------------- lattice

  void LayLattice(TVec finish) {
    const double margin = In.MarginNm;
    const double h = In.Step;
    const int iLow = static_cast<int>(std::floor((std::min(0.0, finish.x) - margin) / h));
    const int iHigh = static_cast<int>(std::ceil((std::max(0.0, finish.x) + margin) / h));
    const int jLow = static_cast<int>(std::floor((std::min(0.0, finish.y) - margin) / h));
    const int jHigh = static_cast<int>(std::ceil((std::max(0.0, finish.y) + margin) / h));
    Nx = static_cast<std::size_t>(iHigh - iLow + 1);
    Ny = static_cast<std::size_t>(jHigh - jLow + 1);
    I0 = -iLow;
    J0 = -jLow;
    Hx = 2 * Nx - 1;
    Hy = 2 * Ny - 1;

    const int r = In.Radius;
    for (int di = -r; di <= r; ++di) {
      for (int dj = -r; dj <= r; ++dj) {
        if ((di == 0 && dj == 0) || di * di + dj * dj > r * r || std::gcd(di, dj) != 1) continue;
        TEdge edge;
        edge.Di = di;
        edge.Dj = dj;
        edge.Step = TVec{di * h, dj * h};
        edge.Length = Length(edge.Step);
        edge.Unit = TVec{edge.Step.x / edge.Length, edge.Step.y / edge.Length};
        edge.NodeOffset = static_cast<std::ptrdiff_t>(dj) * static_cast<std::ptrdiff_t>(Nx) + di;
        edge.MidOffset = static_cast<std::ptrdiff_t>(dj) * static_cast<std::ptrdiff_t>(Hx) + di;
        edge.Pieces = static_cast<int>(std::ceil(edge.Length / (h / 2) - 1e-9));
        const int stretches = std::max(std::abs(di), std::abs(dj));
        for (int k = 0; k < stretches; ++k) {
          // The stretch's middle on the half-step lattice, to the nearest point.
          const int hi = static_cast<int>(std::lround(static_cast<double>((2 * k + 1) * di) / stretches));
          const int hj = static_cast<int>(std::lround(static_cast<double>((2 * k + 1) * dj) / stretches));
          TStretch stretch;
          stretch.Length = edge.Length / stretches;
          stretch.MidOffset = static_cast<std::ptrdiff_t>(hj) * static_cast<std::ptrdiff_t>(Hx) + hi;
          stretch.Middle = TVec{hi * h, hj * h};
          edge.Stretches.push_back(stretch);
        }
        Edges.push_back(edge);
      }
    }
    std::sort(Edges.begin(), Edges.end(), [](const TEdge& a, const TEdge& b) {
      return PseudoAngle(a.Unit) < PseudoAngle(b.Unit);
    });
    if (In.TimeBin > 0) AllocateSlots();
  }

  std::size_t NodeIndex(int i, int j) const { return static_cast<std::size_t>(j) * Nx + static_cast<std::size_t>(i); }
  std::size_t HalfIndex(int hi, int hj) const { return static_cast<std::size_t>(hj) * Hx + static_cast<std::size_t>(hi); }
  bool InBox(int i, int j) const {
    return i >= 0 && j >= 0 && i < static_cast<int>(Nx) && j < static_cast<int>(Ny);
  }
  TVec Position(int i, int j) const { return TVec{(i - I0) * In.Step, (j - J0) * In.Step}; }

  // ------------------------------------------------------------ the water

  bool Afloat(TVec p) const { return !Conditions.Navigable || Conditions.Navigable(Frame.ToMinutes(p)); }

  // The water on the half-step lattice of the whole box, summed so that any
  // square of it can be asked whether it holds land.
  void ChartWater() {
    LandSums.assign((Hx + 1) * (Hy + 1), 0);
    for (std::size_t hj = 0; hj < Hy; ++hj) {
      std::int32_t row = 0;
      for (std::size_t hi = 0; hi < Hx; ++hi) {
        const TVec p{(static_cast<double>(hi) / 2 - I0) * In.Step, (static_cast<double>(hj) / 2 - J0) * In.Step};
        row += Afloat(p) ? 0 : 1;
        LandSums[(hj + 1) * (Hx + 1) + hi + 1] = LandSums[hj * (Hx + 1) + hi + 1] + row;
      }
    }
  }

  // Whether every half-step point within R steps of the node is afloat: then
  // each of its edges is, as far as points half a step apart can tell.
  bool ClearAround(int i, int j) const {
    const int r = 2 * In.Radius;
    const auto lo = [](int v) { return static_cast<std::size_t>(std::max(v, 0)); };
    const std::size_t x0 = lo(2 * i - r);
    const std::size_t y0 = lo(2 * j - r);
    const std::size_t x1 = std::min(static_cast<std::size_t>(2 * i + r + 1), Hx);
    const std::size_t y1 = std::min(static_cast<std::size_t>(2 * j + r + 1), Hy);
    const std::size_t w = Hx + 1;
    return LandSums[y1 * w + x1] - LandSums[y0 * w + x1] - LandSums[y1 * w + x0] + LandSums[y0 * w + x0] == 0;
  }

  // The piece's inner points every half step or closer, and its far end.
  bool PieceAfloat(TVec from, TVec step, int pieces) const {
    for (int k = 1; k <= pieces; ++k) {
      const double f = static_cast<double>(k) / pieces;
      if (!Afloat(TVec{from.x + f * step.x, from.y + f * step.y})) return false;
    }
    return true;
  }
  bool EdgeAfloat(TVec from, const TEdge& edge) const { return PieceAfloat(from, edge.Step, edge.Pieces); }

  // -------------------------------------------------------- the conditions

  // The conditions of one midpoint in one time bin, in 24 bytes: the cache
  // of a long leg holds millions.
  struct TSlot {
    std::uint32_t Bin;  // bins after the search's first, plus 1; 0: empty
    std::uint32_t HullKey;
    float StreamX, StreamY, WindX, WindY;
  };
  struct TFreeSlots {
    void operator()(TSlot* slots) const { std::free(slots); }
  };

  // Zeroed by calloc, whose fresh pages cost nothing until the search
  // reaches them.
  void AllocateSlots() {
    FirstBin = std::floor(In.StartHours / In.TimeBin);
    Slots.reset(static_cast<TSlot*>(std::calloc(Hx * Hy * kSlotsPerMidpoint, sizeof(TSlot))));
    if (!Slots) throw std::bad_alloc();
  }

  void PrefetchMidpoint(std::ptrdiff_t half) const {
    if (Slots && half >= 0 && static_cast<std::size_t>(half) < Hx * Hy) {
      __builtin_prefetch(Slots.get() + static_cast<std::size_t>(half) * kSlotsPerMidpoint);
    }
  }

  // The conditions at an edge's midpoint at `hours`, from the cache when
  // the time bins are on.
  TLocal Midpoint(std::size_t half, TVec from, TVec step, double hours) {
    const TVec mid{from.x + step.x / 2, from.y + step.y / 2};
    if (!Slots) return Reader.At(mid, hours);
    const double binNumber = std::floor(hours / In.TimeBin) - FirstBin;
    if (!(binNumber >= 0 && binNumber < 4e9)) return Reader.At(mid, hours);
    const auto bin = static_cast<std::uint32_t>(binNumber) + 1;
    TSlot& slot = Slots.get()[half * kSlotsPerMidpoint + bin % kSlotsPerMidpoint];
    if (slot.Bin == bin) {
      return TLocal{TVec{slot.StreamX, slot.StreamY}, TVec{slot.WindX, slot.WindY}, slot.HullKey,
                    Reader.Hull(slot.HullKey)};
    }
    const TLocal local = Reader.At(mid, (FirstBin + binNumber + 0.5) * In.TimeBin);
    slot = TSlot{bin,
                 local.HullKey,
                 static_cast<float>(local.Stream.x),
                 static_cast<float>(local.Stream.y),
                 static_cast<float>(local.WindUnit.x),
                 static_cast<float>(local.WindUnit.y)};
    return local;
  }

  // Hours from a node to the finish straight, the conditions of its midpoint
  // read as on any edge but without the cache; infinite when it cannot be
  // sailed or crosses land.
  TSailing LegToFinish(TVec here, TVec toFinish, double hours, const TLocal& local) const {
    const double length = Length(toFinish);
    if (length == 0) return TSailing{0, 0, false};
    const TVec unit{toFinish.x / length, toFinish.y / length};
    const double first = local.SpeedAlong(unit);
    const double guess = first > 0 ? std::min(length / first, kLongestGuessHours) : 0;
    const TLocal mid = Reader.At(TVec{here.x + toFinish.x / 2, here.y + toFinish.y / 2}, hours + guess / 2);
    std::size_t edge = THull::kNoEdge;
    const double speed = mid.SpeedAlong(unit, edge);
    if (!(speed > 0)) return {};
    if (Conditions.Navigable &&
        !PieceAfloat(here, toFinish, static_cast<int>(std::ceil(length / (In.Step / 2) - 1e-9)))) {
      return {};
    }
    return TSailing{length / speed, mid.Hull->SidesOf(edge), mid.Hull->Upwind(edge)};
  }

  double ManoeuvreHours(const TSailing& sailing) const { return sailing.Upwind ? In.TackHours : In.GybeHours; }

  const TSearchInput In;
  const TRoutingConditions& Conditions;
  const TFrame Frame;
  THullCache Hulls;
  TConditionReader Reader;

  std::size_t Nx = 0, Ny = 0;  // nodes
  std::size_t Hx = 0, Hy = 0;  // half-step points
  int I0 = 0, J0 = 0;          // the start's node
  std::vector<TEdge> Edges;
  std::unique_ptr<TSlot, TFreeSlots> Slots;
  double FirstBin = 0;
  std::vector<std::int32_t> LandSums;
};

TSearchInput CheckedInput(const TMinutes& start, const TMinutes& finish, double startHours,
                          const TReferenceOptions& options) {
  if (!(options.LatticeStep > 0) || !std::isfinite(options.LatticeStep)) {
    throw std::invalid_argument("reachability lattice step must be positive, not " +
                                std::to_string(options.LatticeStep));
  }
  if (options.StencilRadius < 1) {
    throw std::invalid_argument("reachability stencil radius must be at least 1, not " +
                                std::to_string(options.StencilRadius));
  }
  if (!(options.MaxHours >= 0) || !(options.MarginNm >= 0) || !(options.TimeBinHours >= 0) ||
      !(options.TackHours >= 0) || !(options.GybeHours >= 0)) {
    throw std::invalid_argument("reachability hours, margin, time bin and manoeuvre times must not be negative");
  }
  if (!std::isfinite(start.Lon + start.Lat + finish.Lon + finish.Lat + startHours)) {
    throw std::invalid_argument("reachability start, finish and hours must be finite");
  }
  TSearchInput in;
  in.Start = start;
  in.Finish = finish;
  in.StartHours = startHours;
  in.Step = options.LatticeStep;
  in.Radius = options.StencilRadius;
  const double distance = Length(TFrame(start).ToLocal(finish));
  in.MarginNm = options.MarginNm > 0 ? options.MarginNm : std::max(kMinMarginNm, kMarginPerDistance * distance);
  in.TimeBin = options.TimeBinHours;
  in.TackHours = options.TackHours;
  in.GybeHours = options.GybeHours;
  // The box's nodes, counted before anything is allocated or searched.
  const double side = 2 * in.MarginNm / in.Step + 2;
  const TVec finishLocal = TFrame(start).ToLocal(finish);
  const double nodes = (std::fabs(finishLocal.x) / in.Step + side) * (std::fabs(finishLocal.y) / in.Step + side);
  if (!(nodes <= static_cast<double>(kMaxNodes))) {
    throw std::length_error("reachability lattice of about " + std::to_string(static_cast<long long>(nodes)) +
                            " nodes exceeds " + std::to_string(kMaxNodes) + "; use a coarser step or a shorter leg");
  }
  return in;
}

}  // namespace

TReferenceAnswer ReachabilityLegTime(const TMinutes& start, const TMinutes& finish, double startHours,
                                     const TPolars& polars, const TRoutingConditions& conditions,
                                     const TReferenceOptions& options) {
  TSearchInput in = CheckedInput(start, finish, startHours, options);
  if (options.MaxHours > 0) {
    in.CapHours = options.MaxHours;
  } else {
    TRoutingConditions stillWater = conditions;
    stillWater.Stream = nullptr;
    TSearchInput still = in;
    still.Step = in.Step * kCapLatticeFactor;
    still.Radius = std::min(in.Radius, kCapStencilRadius);
    still.TackHours = still.GybeHours = 0;
    const TReferenceAnswer slack = TLatticeSearch(still, polars, stillWater).Run();
    in.CapHours = slack.Reached ? kCapFactor * slack.Hours : kCapWhenUnknownHours;
  }
  return TLatticeSearch(in, polars, conditions).Run();
}

}  // namespace corvane::test_support
