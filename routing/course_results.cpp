#include "routing/course_results.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/date_time.h"

namespace corvane {

namespace {

// The least VMG starts above any a boat makes, knots.
constexpr double kTrackMinVMGStart = 255;

// The velocity over ground of a piece, knots (x east, y north), in the
// plane of the piece's middle latitude, as routing sailed it.
TCartesian OverGround(const TCoursePiece& piece) {
  if (!(piece.Hours > 0)) return {};
  const double east = (piece.To.Lon - piece.From.Lon) * std::cos((piece.From.Lat + piece.To.Lat) / 2 * kMinutesToRadians);
  return TCartesian{east / piece.Hours, (piece.To.Lat - piece.From.Lat) / piece.Hours};
}

}  // namespace

void SetBestCourse(const TSailedCourse& course, TRoutingData& track) {
  track.ListBestCourse.Clear();
  track.ListBoat.Clear();
  track.TimeBestCourse = course.Hours();
  track.ListBestCourse.Add(track.TrackFinish);

  const double trackAngle = track.TrackAngle * kDegreesToRadians;
  const TCartesian along{std::sin(trackAngle), std::cos(trackAngle)};
  double madeGood = 0;
  double minMadeGood = kTrackMinVMGStart;
  TCartesian stream;
  const auto& pieces = course.Pieces;
  for (std::size_t k = pieces.size(); k-- > 0;) {
    const TCoursePiece& piece = pieces[k];
    track.ListBestCourse.Add(piece.From);
    TBoat& boat = track.ListBoat.Add();
    boat.CoordM = piece.From;
    boat.Tack = k > 0 && (piece.Angle > 0) != (pieces[k - 1].Angle > 0);
    boat.Angle = piece.Heading;
    boat.Bug = piece.Angle > 0 ? 2 : 1;
    const TCartesian overGround = OverGround(piece);
    // The angle the stream sets the boat off its heading, [0, 180].
    boat.Attack = overGround.x != 0 || overGround.y != 0
                      ? std::fabs(std::remainder(std::atan2(overGround.x, overGround.y) - boat.Angle, kTwoPi)) *
                            kRadiansToDegrees
                      : 0;
    boat.Time = piece.StartHours;
    const double vmg = overGround.x * along.x + overGround.y * along.y;
    madeGood += vmg * piece.Hours;
    if (piece.Hours > 0) minMadeGood = std::min(minMadeGood, vmg);
    stream.x += piece.Stream.x * piece.Hours;
    stream.y += piece.Stream.y * piece.Hours;
  }
  if (track.ListBoat.Count() > 0) track.ListBoat.Items.back().Angle = trackAngle;
  const double hours = track.TimeBestCourse;
  track.TrackVMG = hours > 0 ? madeGood / hours : 0;
  track.TrackMinVMG = minMadeGood;
  track.StreamOnTrack = hours > 0 ? TCartesian{stream.x / hours, stream.y / hours} : TCartesian{};
  // Whole seconds, halves to even (the default rounding mode).
  const auto seconds = static_cast<std::int64_t>(std::nearbyint(hours * 3600));
  track.DateTimeFinishGMT = IncSecond(track.DateTimeStartGMT, seconds);
  track.DateTimeFinishLOC = IncSecond(track.DateTimeStartLOC, seconds);
}

void SetLayline(const std::optional<TSailedCourse>& route, bool left, TRoutingData& track) {
  TListCoords& list = left ? track.ListLaylineLeft : track.ListLaylineRight;
  list.Clear();
  double loss = 0;
  if (route && !route->Pieces.empty()) {
    list.Add(track.TrackFinish);
    for (std::size_t k = route->Pieces.size(); k-- > 0;) list.Add(route->Pieces[k].From);
    loss = route->Hours() - track.TimeBestCourse;
    if (!(loss >= kLaylineLossMin)) loss = 0;
  }
  // The left route is the left layline seen upwind; downwind the sides swap.
  const bool leftLoss = left == (track.TypeOfCourse == kCourseBeat);
  (leftLoss ? track.TimeLaylineLeft : track.TimeLaylineRight) = loss;
}

void SetTopMarkApproach(TRoutingData& track) {
  if (track.TypeOfCourse != kCourseBeat) return;
  const TMathTools math;
  // A beat that lays the mark without a tack approaches it from the start.
  track.FinalTack = track.TrackStart;
  for (const TBoat& boat : track.ListBoat.Items) {
    if (!boat.Tack) continue;
    track.FinalTack = boat.CoordM;
    break;
  }
  track.FinalCourse = math.AngleOfMinutes(track.FinalTack, track.TrackFinish);
}

void SetLaylineCorners(int TypeOfCourse, double boatAngle, double windDirection, TRoutingData& track) {
  const TMathTools math;
  if (TypeOfCourse == kCourseRun) boatAngle = math.AddDeg(180, -boatAngle);
  double course = 0;
  if (TypeOfCourse == kCourseBeat) course = track.TrackAngle * kDegreesToRadians;
  if (TypeOfCourse == kCourseRun) course = math.AddRad(track.TrackAngle * kDegreesToRadians, kPi);
  const double windOffCourse = math.AddRad(windDirection, -course);
  // The diamond's interior angles at the marks: the boat angle opened or
  // closed by the wind's angle to the course.
  const double beta = boatAngle * kDegreesToRadians;
  const double alpha1 = math.AddRad(beta, windOffCourse);
  const double alpha2 = math.AddRad(beta, -windOffCourse);
  const TBogen start = math.MinutesToBogen(track.TrackStart);
  const TBogen finish = math.MinutesToBogen(track.TrackFinish);
  track.LayLineCrossRight = math.BogenToMinutes(math.GetIntersection(start, finish, alpha1, alpha2));
  track.LayLineCrossLeft = math.BogenToMinutes(math.GetIntersection(finish, start, alpha1, alpha2));
}

}  // namespace corvane
