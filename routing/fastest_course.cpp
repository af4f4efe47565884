#include "routing/fastest_course.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "core/constants.h"
#include "core/type_names.h"

namespace corvane {

namespace {

// The fan from an isochrone point: every 5 degrees from the beat to the gybe
// angle on either side. Between two of them the boat can mix headings on the
// same side at no cost, so the fan sails the polar's hull to within a tenth
// of a percent.
constexpr double kFanStep = 5 * kDegreesToRadians;
constexpr std::size_t kMostFanHeadings = 37;  // 180 degrees in kFanStep steps, both ends
// A point on the edge of the reachable set grows outwards: only headings
// within this angle of its direction from the pole can keep it on the edge.
// The beat and gybe angles on both sides are always sailed, for the flat
// upwind and downwind faces of the hull that tacking and gybing make.
constexpr double kFanHalfWidth = 60 * kDegreesToRadians;
// Short boards are tried from a point whose direction from the pole lies
// within this angle of dead up (or down) wind.
constexpr double kBoardsHalfWidth = 90 * kDegreesToRadians;
// Isochrone points are kept within a window either side of the bearing of
// the mark from the start, seen from the pole: a course that first runs
// away from the mark through the water never wins. The window is at least
// kLeastHalfWindow wide, and takes in every close-hauled or gybing heading
// at the start that points less than kAheadOfAbeam off the mark, freed off
// by kFreeing: with the wind well off the mark's bearing one board of a
// beat heads nearly abeam, and a stream to that side may be worth a board
// freer still.
constexpr double kLeastHalfWindow = 70 * kDegreesToRadians;
constexpr double kAheadOfAbeam = 95 * kDegreesToRadians;
constexpr double kFreeing = 15 * kDegreesToRadians;
constexpr double kMostHalfWindow = 110 * kDegreesToRadians;
// Candidates kept per sector, best first: the next is taken when the best
// one's piece runs aground.
constexpr int kCandidatesPerSector = 2;
// Where within a step a boat may tack (gybe) besides at its ends: short
// boards against a foul stream along a shore are shorter than a step.
constexpr double kSplits[] = {0.25, 0.5, 0.75};
// The mark is tried from points this many steps of the fastest sailing
// away: the last stretch is sailed in the conditions of its middle, so it
// must stay short.
constexpr double kApproachSteps = 1.5;
// The finest sectors are joined by up to 2^kSectorJoins while the isochrone
// is small, so that its points lie no closer than the sector width apart.
constexpr int kSectorJoins = 5;
constexpr int kMaxSectors = 2048;
// Kept points whose pieces one task sails, and points of the front whose
// candidates one task offers.
constexpr int kSlotsPerTask = 16;
constexpr std::size_t kNodesPerOfferTask = 32;
constexpr float kProgressStart = kLegProgressAfterCourseType;
constexpr float kProgressSearched = 2 * kProgressK + 70;

// An angle within three turns of 0 brought into [-pi, pi].
double WrapNear(double angle) {
  while (angle > kPi) angle -= kTwoPi;
  while (angle < -kPi) angle += kTwoPi;
  return angle;
}

// atan2(y, x) to within 1e-5 radians (Abramowitz and Stegun's 4.4.49-style
// polynomial for the arctangent on [0, 1]): the sectors only need to tell
// bearings apart consistently, a hundred times more coarsely.
double FastAtan2(double y, double x) {
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const double big = std::max(ax, ay);
  if (big == 0) return 0;
  const double a = std::min(ax, ay) / big;
  const double s = a * a;
  double r = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * a + a;
  if (ay > ax) r = kPi / 2 - r;
  if (x < 0) r = kPi - r;
  return y < 0 ? -r : r;
}

TCartesian Add(const TCartesian& a, const TCartesian& b) { return {a.x + b.x, a.y + b.y}; }
TCartesian Scale(const TCartesian& a, double f) { return {a.x * f, a.y * f}; }
TCartesian Sub(const TCartesian& a, const TCartesian& b) { return {a.x - b.x, a.y - b.y}; }
double Length(const TCartesian& a) { return std::hypot(a.x, a.y); }

// A point of an isochrone and the piece that reached it (none at the start).
struct TNode {
  TCartesian Position;  // in the leg's plane, nautical miles
  double Hours = 0;     // leg hours
  int Parent = -1;
  TCoursePiece Piece;   // Angle 0 at the start: no heading yet
  // A step may tack (gybe) within it: then Piece is the stretch before the
  // turn and Turned the one after it.
  std::optional<TCoursePiece> Turned;
  TCartesian Stream;    // for its next pieces' first guess: the last piece's
  TCartesian Wind;
  // The wind over the water those make and the boat's top speed in it,
  // asked for by every use of the node.
  TWindOnWater OnWater;
  double TopSpeed = 0;
  // The boat angle the node is reached on (0 at the start).
  double Angle() const { return Turned ? Turned->Angle : Piece.Angle; }
};

// A candidate for a sector: sail from Source at Angle, for the share Split
// of the step (a turn onto Angle first included), then turn onto
// TurnedAngle for the rest when Split < 1.
struct TCandidate {
  double Reach = -1;  // squared distance from the pole
  int Source = -1;
  double Angle = 0;
  double ManoeuvreHours = 0;
  double Split = 1;
  double TurnedAngle = 0;
  double TurnHours = 0;
};

// Offers `entry` to the kCandidatesPerSector slots of a sector, farthest
// from the pole first; a tie keeps the one there already.
void KeepBest(TCandidate* slot, TCandidate entry) {
  for (int k = 0; k < kCandidatesPerSector; ++k) {
    if (entry.Reach > slot[k].Reach) std::swap(entry, slot[k]);
  }
}

struct TArrival {
  double Hours = 0;
  int Node = -1;
  std::vector<TCoursePiece> Pieces;
};

class TIsochroneSearch {
 public:
  TIsochroneSearch(const TLegWaters& waters, const TCourseSearchOptions& options)
      : waters_(waters), options_(options) {}

  TCourseSearchResult Run();

 private:
  void TryArrival(int node);
  // The sectors of this step: the finest, joined while the isochrone is small.
  int SectorsFor(const std::vector<int>& front) const;
  // Hands `offer` every candidate from a node: its fan, and the short boards
  // within a step.
  template <typename Offer>
  void OfferCandidates(const TNode& node, int index, double dt, const Offer& offer) const;
  std::vector<int> Expand(const std::vector<int>& front, double hours);
  TSailedCourse Course() const;
  // The half-width of the window of sectors for the wind at the start.
  double HalfWindow(const TWindOnWater& wind) const;
  void SetWindOnWater(TNode& node) const {
    node.OnWater = waters_.WindOnWater(node.Wind, node.Stream);
    node.TopSpeed = waters_.Performance().TopSpeed(node.OnWater.Columns);
  }

  const TLegWaters& waters_;
  const TCourseSearchOptions& options_;
  TCartesian pole_;
  TCartesian poleNext_;
  int finestSectors_ = 1;
  double sectorSpan_ = 0;  // distance from the pole at which the finest sectors are SectorWidth wide
  // The bearing of the mark from the start, as a unit vector.
  TCartesian along_{0, 1};
  std::vector<TCandidate> candidates_;
  std::vector<std::vector<TCandidate>> groupCandidates_;
  std::vector<TNode> nodes_;
  std::optional<TArrival> best_;
  double halfWindow_ = kLeastHalfWindow;
};

double TIsochroneSearch::HalfWindow(const TWindOnWater& wind) const {
  const double mark = std::atan2(along_.x, along_.y);
  double half = kLeastHalfWindow;
  for (const double angle : {wind.Columns.BeatAngle, wind.Columns.GybeAngle}) {
    for (const double sign : {1.0, -1.0}) {
      const double off = std::fabs(WrapNear(wind.Direction + sign * angle - mark));
      if (off < kAheadOfAbeam) half = std::max(half, off + kFreeing);
    }
  }
  return std::min(half, kMostHalfWindow);
}

void TIsochroneSearch::TryArrival(int index) {
  const TNode& node = nodes_[static_cast<std::size_t>(index)];
  const double fastest = node.TopSpeed + Length(node.Stream);
  const double distance = Length(Sub(waters_.Mark(), node.Position));
  if (distance > kApproachSteps * options_.StepHours * fastest) return;
  // No approach from here can beat an arrival already found.
  if (best_ && node.Hours + distance / fastest >= best_->Hours) return;
  std::optional<std::vector<TCoursePiece>> pieces =
      waters_.Approach(node.Position, node.Hours, node.Angle(), node.Stream, node.Wind);
  if (!pieces) return;
  const double arrival = pieces->empty() ? node.Hours : pieces->back().EndHours();
  if (best_ && best_->Hours <= arrival) return;
  best_ = TArrival{arrival, index, std::move(*pieces)};
}

int TIsochroneSearch::SectorsFor(const std::vector<int>& front) const {
  // The sector boundaries stay in place for the whole search, so that a
  // point whose best continuation keeps its bearing from the pole stays in
  // its sector: boundaries that moved from one isochrone to the next would
  // hand points on to their neighbours at random and lose the good ones.
  // While the isochrone is small the finest sectors are joined in twos,
  // fours, ... (every boundary of the coarser is one of the finer).
  double radius = 0;
  for (const int i : front) {
    const TNode& node = nodes_[static_cast<std::size_t>(i)];
    radius = std::max(radius, Length(Sub(node.Position, pole_)) + node.TopSpeed * options_.StepHours);
  }
  int joined = 0;
  while (joined < kSectorJoins && 2 * radius < sectorSpan_) {
    radius *= 2;
    ++joined;
  }
  return finestSectors_ >> joined;
}

template <typename Offer>
void TIsochroneSearch::OfferCandidates(const TNode& node, int index, double dt, const Offer& offer) const {
  const TWindOnWater& wind = node.OnWater;
  if (!wind.Columns.Sailable) return;
  const TCartesian fromPole = Sub(node.Position, pole_);
  const bool centred = Length(fromPole) < options_.SectorWidth;
  const double outward = centred ? 0 : std::atan2(fromPole.x, fromPole.y);
  const double beat = wind.Columns.BeatAngle;
  const double gybe = wind.Columns.GybeAngle;
  const TCartesian drift = Add(node.Position, Scale(node.Stream, dt));
  const TManoeuvreTimes& manoeuvres = waters_.Manoeuvres();
  const TBoatPerformance& performance = waters_.Performance();
  const auto sail = [&](double angle, double speed, double sinHeading, double cosHeading) {
    const double manoeuvre = manoeuvres.Between(node.Angle(), angle);
    const double way = speed * std::max(dt - manoeuvre, 0.0);
    offer(TCandidate{0, index, angle, manoeuvre}, TCartesian{drift.x + way * sinHeading, drift.y + way * cosHeading});
  };
  // The speed depends on the size of the angle only: both sides share the
  // fan's speeds, found when first needed.
  std::array<double, kMostFanHeadings> fanSpeeds;
  fanSpeeds.fill(-1);
  // The close-hauled and gybing velocities on either side (index 0: the
  // wind on the right, sign +1), for the fan's ends and the short boards.
  const double beatSpeed = performance.Speed(wind.Columns, beat);
  const double gybeSpeed = performance.Speed(wind.Columns, gybe);
  std::array<TCartesian, 2> beatUnit, gybeUnit;
  for (const int side : {0, 1}) {
    const double sign = side == 0 ? 1.0 : -1.0;
    beatUnit[side] = TCartesian{std::sin(wind.Direction + sign * beat), std::cos(wind.Direction + sign * beat)};
    gybeUnit[side] = TCartesian{std::sin(wind.Direction + sign * gybe), std::cos(wind.Direction + sign * gybe)};
  }
  const double fanSin = std::sin(kFanStep);
  const double fanCos = std::cos(kFanStep);
  for (const int side : {0, 1}) {
    const double sign = side == 0 ? 1.0 : -1.0;
    // The headings of the fan turn by kFanStep at a time: their sines and
    // cosines follow by the sum of the angles.
    double sinHeading = beatUnit[side].x;
    double cosHeading = beatUnit[side].y;
    const double turnSin = sign * fanSin;
    std::size_t k = 0;
    for (double a = beat; a < gybe && k < kMostFanHeadings; a += kFanStep, ++k) {
      if (a == beat) {
        sail(sign * a, beatSpeed, sinHeading, cosHeading);
      } else if (centred || std::fabs(WrapNear(wind.Direction + sign * a - outward)) <= kFanHalfWidth) {
        if (fanSpeeds[k] < 0) fanSpeeds[k] = performance.Speed(wind.Columns, a);
        sail(sign * a, fanSpeeds[k], sinHeading, cosHeading);
      }
      const double turned = sinHeading * fanCos + cosHeading * turnSin;
      cosHeading = cosHeading * fanCos - sinHeading * turnSin;
      sinHeading = turned;
    }
    sail(sign * gybe, gybeSpeed, gybeUnit[side].x, gybeUnit[side].y);
  }
  // Short boards within the step: close hauled (or at the gybe angle) on one
  // side, then on the other. They make good dead up (or down) wind, so they
  // can keep a point on the edge only where that heads outward.
  for (const bool beating : {true, false}) {
    const double madeGood = beating ? wind.Direction : wind.Direction + kPi;
    if (!centred && std::fabs(WrapNear(madeGood - outward)) > kBoardsHalfWidth) continue;
    const double extreme = beating ? beat : gybe;
    const double speed = beating ? beatSpeed : gybeSpeed;
    const std::array<TCartesian, 2>& unit = beating ? beatUnit : gybeUnit;
    for (const int side : {0, 1}) {
      const double first = (side == 0 ? 1.0 : -1.0) * extreme;
      const double second = -first;
      const TCartesian v1 = Scale(unit[side], speed);
      const TCartesian v2 = Scale(unit[1 - side], speed);
      const double turnFirst = manoeuvres.Between(node.Angle(), first);
      const double turnSecond = manoeuvres.Between(first, second);
      for (const double split : kSplits) {
        const double way1 = std::max(split * dt - turnFirst, 0.0);
        const double way2 = std::max((1 - split) * dt - turnSecond, 0.0);
        offer(TCandidate{0, index, first, turnFirst, split, second, turnSecond},
              TCartesian{drift.x + way1 * v1.x + way2 * v2.x, drift.y + way1 * v1.y + way2 * v2.y});
      }
    }
  }
}

std::vector<int> TIsochroneSearch::Expand(const std::vector<int>& front, double hours) {
  const double dt = options_.StepHours;
  // The pole drifts on with the water, in the stream at the middle of its step.
  const TCartesian poleStream = waters_.StreamAt(pole_, hours);
  poleNext_ = Add(pole_, Scale(waters_.StreamAt(Add(pole_, Scale(poleStream, dt / 2)), hours + dt / 2), dt));

  const int sectors = SectorsFor(front);
  const double sectorScale = sectors / (2 * halfWindow_);
  // The front's candidates are offered in groups on the cores, each group
  // into slots of its own, merged group by group in the front's order: the
  // same candidates win as when offered one after the other (a tie keeps
  // the one offered first).
  const std::size_t slots = static_cast<std::size_t>(sectors * kCandidatesPerSector);
  const std::size_t groups = (front.size() + kNodesPerOfferTask - 1) / kNodesPerOfferTask;
  if (groupCandidates_.size() < groups) groupCandidates_.resize(groups);
  const auto offerGroup = [&](std::size_t group) {
    std::vector<TCandidate>& into = groupCandidates_[group];
    into.assign(slots, TCandidate{});
    const auto offer = [&](const TCandidate& candidate, const TCartesian& end) {
      const TCartesian fromPole = Sub(end, poleNext_);
      const double across = fromPole.x * along_.y - fromPole.y * along_.x;
      const double ahead = fromPole.x * along_.x + fromPole.y * along_.y;
      const double relative = FastAtan2(across, ahead);
      if (std::fabs(relative) > halfWindow_) return;
      const int sector = std::min(static_cast<int>((relative + halfWindow_) * sectorScale), sectors - 1);
      TCandidate entry = candidate;
      entry.Reach = across * across + ahead * ahead;
      KeepBest(&into[static_cast<std::size_t>(sector * kCandidatesPerSector)], entry);
    };
    const std::size_t end = std::min(front.size(), (group + 1) * kNodesPerOfferTask);
    for (std::size_t f = group * kNodesPerOfferTask; f < end; ++f) {
      OfferCandidates(nodes_[static_cast<std::size_t>(front[f])], front[f], dt, offer);
    }
  };
  tbb::parallel_for(std::size_t{0}, groups, offerGroup);
  candidates_.assign(slots, TCandidate{});
  for (std::size_t group = 0; group < groups; ++group) {
    const std::vector<TCandidate>& from = groupCandidates_[group];
    for (std::size_t slot = 0; slot < slots; slot += kCandidatesPerSector) {
      for (int k = 0; k < kCandidatesPerSector && from[slot + static_cast<std::size_t>(k)].Source >= 0; ++k) {
        KeepBest(&candidates_[slot], from[slot + static_cast<std::size_t>(k)]);
      }
    }
  }

  // The kept points, each piece sailed in the stream and the wind of its
  // middle (on the cores: the stream is read for every piece); a piece that
  // runs aground gives way to the sector's next best.
  std::vector<TNode> kept(static_cast<std::size_t>(sectors));
  const auto sailSectors = [&](const tbb::blocked_range<int>& range) {
    for (int sector = range.begin(); sector != range.end(); ++sector) {
      for (int k = 0; k < kCandidatesPerSector; ++k) {
        const TCandidate& candidate = candidates_[static_cast<std::size_t>(sector * kCandidatesPerSector + k)];
        if (candidate.Source < 0) break;
        const TNode& source = nodes_[static_cast<std::size_t>(candidate.Source)];
        const std::optional<TCoursePiece> piece =
            waters_.Sail(source.Position, hours, candidate.Angle, candidate.ManoeuvreHours, candidate.Split * dt,
                         source.Stream, source.Wind);
        if (!piece) continue;
        TNode& node = kept[static_cast<std::size_t>(sector)];
        if (candidate.Split < 1) {
          node.Turned = waters_.Sail(waters_.Frame().ToPlane(piece->To), piece->EndHours(), candidate.TurnedAngle,
                                     candidate.TurnHours, (1 - candidate.Split) * dt, piece->Stream, piece->Wind);
          if (!node.Turned) continue;
        }
        const TCoursePiece& last = node.Turned ? *node.Turned : *piece;
        node.Piece = *piece;
        node.Position = waters_.Frame().ToPlane(last.To);
        node.Hours = hours + dt;
        node.Parent = candidate.Source;
        // The last piece's stream and wind stand for those at the node until
        // the next piece reads its own middle.
        node.Stream = last.Stream;
        node.Wind = last.Wind;
        SetWindOnWater(node);
        break;
      }
    }
  };
  tbb::parallel_for(tbb::blocked_range<int>(0, sectors, kSlotsPerTask), sailSectors);

  std::vector<int> next;
  for (TNode& node : kept) {
    if (node.Parent < 0) continue;
    next.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back(std::move(node));
  }
  pole_ = poleNext_;
  return next;
}

TSailedCourse TIsochroneSearch::Course() const {
  TSailedCourse course;
  for (int i = best_->Node; i > 0; i = nodes_[static_cast<std::size_t>(i)].Parent) {
    const TNode& node = nodes_[static_cast<std::size_t>(i)];
    if (node.Turned) course.Pieces.push_back(*node.Turned);
    course.Pieces.push_back(node.Piece);
  }
  std::reverse(course.Pieces.begin(), course.Pieces.end());
  course.Pieces.insert(course.Pieces.end(), best_->Pieces.begin(), best_->Pieces.end());
  return course;
}

TCourseSearchResult TIsochroneSearch::Run() {
  TCourseSearchResult result;
  TNode start;
  start.Stream = waters_.StreamAt(start.Position, 0);
  start.Wind = waters_.WindAt(start.Position, 0);
  SetWindOnWater(start);
  if (!start.OnWater.Columns.Sailable) {
    result.Failure = TCourseSearchFailure::NoWind;
    return result;
  }
  nodes_.push_back(start);
  std::vector<int> front{0};
  const double distance = Length(waters_.Mark());
  if (distance > 0) along_ = Scale(waters_.Mark(), 1 / distance);
  // The finest sectors hold points SectorWidth apart at the mark's
  // distance; their count divides by every power of two they are joined by.
  sectorSpan_ = std::max(distance, options_.SectorWidth);
  halfWindow_ = HalfWindow(start.OnWater);
  const int finest = static_cast<int>(std::ceil(2 * halfWindow_ * sectorSpan_ / options_.SectorWidth));
  finestSectors_ = std::clamp((finest + (1 << kSectorJoins) - 1) >> kSectorJoins << kSectorJoins, 1 << kSectorJoins,
                              kMaxSectors);

  TLegContext& leg = waters_.Leg();
  const std::string text = "Building isochrones " + TTypes().GetTypeOfCourseSmall(leg.Track.TypeOfCourse);
  double hours = 0;
  for (;;) {
    for (const int i : front) TryArrival(i);
    const double next = hours + options_.StepHours;
    // Every later point is at least as late as its isochrone.
    if (best_ && best_->Hours <= next) break;
    if (next > options_.GiveUpHours) {
      if (best_) break;
      result.Failure = TCourseSearchFailure::NotReached;
      return result;
    }
    if (leg.StopRequested()) {
      result.Failure = TCourseSearchFailure::Cancelled;
      return result;
    }
    front = Expand(front, hours);
    hours = next;
    ++result.Isochrones;
    result.Points += static_cast<int>(front.size());
    if (front.empty()) {
      if (best_) break;
      result.Failure = TCourseSearchFailure::Aground;
      return result;
    }
    if (leg.Reporting()) {
      const double share = hours / std::max(options_.GiveUpHours / 4, hours + options_.StepHours);
      leg.Fill(text, kProgressStart + static_cast<float>(share) * (kProgressSearched - kProgressStart));
    }
  }
  result.Course = Course();
  return result;
}

}  // namespace

TCourseSearchResult SearchFastestCourse(const TLegWaters& waters, const TCourseSearchOptions& options) {
  return TIsochroneSearch(waters, options).Run();
}

}  // namespace corvane
