#include "routing/leg_type.h"

#include <vector>

#include "routing/routing_data.h"

namespace corvane {

namespace {

constexpr int kConeSteps = 60;      // steps of the leg's first estimate
constexpr int kConeStepsMax = 180;  // hard limit of steps
// Each edge is followed until it has covered this many track distances: far
// enough past the finish to enclose it when it lies inside, not so far that a
// cone curving in the stream closes back on it.
constexpr double kConeReach = 2.5;
constexpr int kConeProgressEvery = 18;

const char* const kMessageMarksAshore = "Error: Course marks in shallow waters!";

// A point of one edge of the cone.
struct TConePoint {
  TBogen Position;
  TCartesian Stream;
  double Hours = 0;
};

}  // namespace

void TLegTypeDetection::GetCourseInWater(TLegContext& Leg) const {
  if (!Leg.Navigable(Leg.Track.TrackStart) || !Leg.Navigable(Leg.Track.TrackFinish)) {
    Leg.Fail(TRoutingFailure::MarksAshore, kMessageMarksAshore);
  }
}

bool TLegTypeDetection::GetFinishInLaylines(int TypeOfCourse, TLegContext& Leg) const {
  const TMathTools& math = Physics.MathTools;
  const TRoutingData& track = Leg.Track;
  const double step = Physics.GetGridTimeDefault(TypeOfCourse, kConeSteps, Leg);
  const TCartesian trueWind = Leg.TrueWindVector;

  TConePoint start;
  start.Position = math.MinutesToBogen(track.TrackStart);
  start.Stream = Leg.StreamAt(start.Position, 0);
  std::vector<TConePoint> left{start};
  std::vector<TConePoint> right{start};
  double sumLeft = 0;
  double sumRight = 0;
  const double reach = kConeReach * track.TrackDistance;
  const auto advance = [&](const TConePoint& before, double sign, double& sum) {
    const double angle = Physics.GetAngleBoatWindOnWater(TypeOfCourse, trueWind, before.Stream, Leg);
    const TPolar overGround =
        Physics.GetBoatVektorOverGround(TypeOfCourse, Leg.Polars, trueWind, before.Stream, sign * angle);
    const TPolar displacement{overGround.Betrag * step, overGround.Winkel};
    TConePoint point;
    math.GetOrtWegOrt(before.Position, displacement, point.Position);
    point.Hours = before.Hours + step;
    point.Stream = Leg.StreamAt(point.Position, point.Hours);
    sum += displacement.Betrag;
    return point;
  };
  int lines = 1;
  while (!(sumLeft > reach && sumRight > reach) && lines < kConeStepsMax) {
    left.push_back(advance(left.back(), -1, sumLeft));
    right.push_back(advance(right.back(), +1, sumRight));
    ++lines;
    if (lines % kConeProgressEvery == 0) Leg.Step("Detecting course type", 1);
  }

  // The cone: down the left edge, back up the right edge, closed.
  TListCoords cone;
  for (const TConePoint& point : left) cone.Add(math.BogenToMinutes(point.Position));
  for (std::size_t i = right.size(); i-- > 1;) cone.Add(math.BogenToMinutes(right[i].Position));
  cone.Add(cone.Items.front().CoordM);
  if (TypeOfCourse == kCourseBeat) Leg.Detection.Clone(cone);
  return cone.GetInPolygon(track.TrackFinish, true);
}

void TLegTypeDetection::GetTypeOfCourse(TLegContext& Leg) const {
  Leg.Track.TypeOfCourse = kCourseReach;
  if (GetFinishInLaylines(kCourseBeat, Leg)) {
    Leg.Track.TypeOfCourse = kCourseBeat;
  } else if (GetFinishInLaylines(kCourseRun, Leg)) {
    Leg.Track.TypeOfCourse = kCourseRun;
  }
}

}  // namespace corvane
