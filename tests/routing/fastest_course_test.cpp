// The fastest course against what the conditions allow, in small worlds
// where the stream varies in space and time and land stands in the way:
// every piece of a course is checked against the polar lookups, the
// stream and wind lambdas and the water, and the routed leg's time against
// the reachability reference, a slow search that shares no code with the
// router.

#include "routing/fastest_course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "polars/package_polars.h"
#include "routing/leg_frame.h"
#include "routing/route_leg.h"
#include "routing_test_world.h"
#include "support/reachability_reference.h"

namespace corvane {
namespace {

using routing_test::EastOfStart;
using routing_test::kStart;
using routing_test::LandAround;
using routing_test::TWorld;

TCartesian Toward(double speed, double towardDeg) {
  return TCartesian{speed * std::sin(towardDeg * kDegreesToRadians), speed * std::cos(towardDeg * kDegreesToRadians)};
}

struct TScenario {
  std::string Name;
  double Bearing;   // of the leg, degrees
  double Distance;  // nautical miles
  TWorld World;     // wind 12 knots from the north unless changed
};

std::vector<TScenario> Scenarios() {
  std::vector<TScenario> scenarios;
  {
    TScenario s{"a beat across a stream", 0, 3, {}};
    s.World.Conditions.Stream = routing_test::CrossStream(1.5, 0);
    scenarios.push_back(s);
  }
  {
    // A foul stream of 2.2 knots that slackens over the last 1.2 nm before
    // the west shore: the fastest beat works up along the shore.
    TScenario s{"a beat with slack water along the west shore", 0, 3, {}};
    s.World.Conditions.Stream = [](const TMinutes& p, double) {
      return Toward(2.2 * std::clamp((EastOfStart(p.Lon) + 0.6) / 1.2, 0.0, 1.0), 180);
    };
    s.World.Conditions.Navigable = routing_test::WaterBut({LandAround(-5, -0.6, -3, 6)});
    scenarios.push_back(s);
  }
  {
    // Foul at the start, turning a quarter of a circle an hour.
    TScenario s{"a run into a stream that turns", 180, 3, {}};
    s.World.Conditions.Stream = [](const TMinutes&, double hours) { return Toward(1.5, 90 * hours); };
    scenarios.push_back(s);
  }
  {
    TScenario s{"a reach through a stream that strengthens along the leg", 90, 3, {}};
    s.World.Conditions.Stream = [](const TMinutes& p, double) {
      return Toward(0.8 * std::max(EastOfStart(p.Lon), 0.0), 0);
    };
    scenarios.push_back(s);
  }
  {
    TScenario s{"a beat round a headland in a cross stream", 0, 4, {}};
    s.World.Conditions.Stream = routing_test::CrossStream(1, 0);
    s.World.Conditions.Navigable = routing_test::WaterBut({LandAround(-5, 0.25, 1.8, 2.3)});
    scenarios.push_back(s);
  }
  return scenarios;
}

double Wrapped(double angle) {
  while (angle > kPi) angle -= kTwoPi;
  while (angle <= -kPi) angle += kTwoPi;
  return angle;
}

TEST(FastestCourseTest, EveryPieceIsSailedAsThePolarTheStreamAndTheWaterAllow) {
  const TPackagePolars lookups;
  for (const TScenario& s : Scenarios()) {
    SCOPED_TRACE(s.Name);
    const TRoutingData leg = routing_test::Leg(s.Bearing, s.Distance);
    TLegContext context = s.World.Context(leg);
    const TBoatPerformance performance(s.World.Polars);
    const TManoeuvreTimes manoeuvres{7.2 / 3600, 2.0 / 3600};
    const TLegWaters waters(context, performance, manoeuvres);
    const TCourseSearchResult result = SearchFastestCourse(waters, {0.025, 3, 0.04});
    ASSERT_TRUE(result.Course.has_value());
    const std::vector<TCoursePiece>& pieces = result.Course->Pieces;
    ASSERT_FALSE(pieces.empty());

    const TLegFrame frame(leg.TrackStart, leg.TrackFinish);
    const TCartesian mark = frame.ToPlane(leg.TrackFinish);
    const TCartesian end = frame.ToPlane(pieces.back().To);
    EXPECT_EQ(pieces.front().From.Lon, leg.TrackStart.Lon);
    EXPECT_EQ(pieces.front().From.Lat, leg.TrackStart.Lat);
    EXPECT_NEAR(std::hypot(end.x - mark.x, end.y - mark.y), 0, 1e-6) << "the course ends on the mark";
    EXPECT_EQ(pieces.front().StartHours, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const TCoursePiece& piece = pieces[i];
      SCOPED_TRACE("piece " + std::to_string(i));
      if (i > 0) {
        EXPECT_EQ(piece.From.Lon, pieces[i - 1].To.Lon);
        EXPECT_EQ(piece.From.Lat, pieces[i - 1].To.Lat);
        EXPECT_NEAR(piece.StartHours, pieces[i - 1].EndHours(), 1e-12);
        const double turn = manoeuvres.Between(pieces[i - 1].Angle, piece.Angle);
        EXPECT_NEAR(piece.ManoeuvreHours, turn, 1e-12) << "a change of side pays its tack or gybe";
      }
      const double sailing = piece.Hours - piece.ManoeuvreHours;
      ASSERT_GE(sailing, 0);

      // The stream and the wind are those of the piece's middle, when the
      // boat passes it.
      const TMinutes middle{(piece.From.Lon + piece.To.Lon) / 2, (piece.From.Lat + piece.To.Lat) / 2};
      const double middleHours = piece.StartHours + piece.Hours / 2;
      const TCartesian stream = s.World.Conditions.Stream(middle, middleHours);
      EXPECT_NEAR(piece.Stream.x, stream.x, 0.02);
      EXPECT_NEAR(piece.Stream.y, stream.y, 0.02);
      EXPECT_NEAR(piece.Wind.x, 0, 1e-12);
      EXPECT_NEAR(piece.Wind.y, routing_test::kWindSpeed, 1e-12);

      // Through the water the boat sails the polar's speed at its angle to
      // the wind it feels, between the beat and the gybe angle.
      const TCartesian felt{piece.Wind.x + piece.Stream.x, piece.Wind.y + piece.Stream.y};
      const TPolar feltWind{std::hypot(felt.x, felt.y), 0};
      const double angle = Wrapped(piece.Heading - std::atan2(felt.x, felt.y));
      EXPECT_NEAR(angle, piece.Angle, 1e-9);
      const double degrees = std::fabs(angle) * kRadiansToDegrees;
      EXPECT_GE(degrees, lookups.GetBeatAngle(feltWind, s.World.Polars) - 1e-9);
      EXPECT_LE(degrees, lookups.GetGybeAngle(feltWind, s.World.Polars) + 1e-9);
      EXPECT_NEAR(piece.BoatSpeed, lookups.GetReachSpeed(feltWind, angle, s.World.Polars), 1e-9);

      // Over ground: the stream for the whole piece, the boat's way for the
      // time it sails.
      const TCartesian from = frame.ToPlane(piece.From);
      const TCartesian to = frame.ToPlane(piece.To);
      const TCartesian made{piece.Stream.x * piece.Hours + piece.BoatSpeed * std::sin(piece.Heading) * sailing,
                            piece.Stream.y * piece.Hours + piece.BoatSpeed * std::cos(piece.Heading) * sailing};
      EXPECT_NEAR(to.x - from.x, made.x, 1e-6);
      EXPECT_NEAR(to.y - from.y, made.y, 1e-6);

      // Afloat every 5 m of the way.
      const double length = std::hypot(to.x - from.x, to.y - from.y);
      const int samples = static_cast<int>(length / 0.0025) + 1;
      for (int k = 0; k <= samples; ++k) {
        const double f = static_cast<double>(k) / samples;
        const TMinutes p{piece.From.Lon + f * (piece.To.Lon - piece.From.Lon),
                         piece.From.Lat + f * (piece.To.Lat - piece.From.Lat)};
        if (s.World.Conditions.Navigable) {
          ASSERT_TRUE(s.World.Conditions.Navigable(p)) << p.Lon << ", " << p.Lat;
        }
      }
    }
  }
}

// The reference's answer is the least time plus its lattice's error (at
// most about 1 %) with free tacks; a routed leg may beat it by no more than
// that error, and with its tacks paid back it should lose little to it.
constexpr double kReferenceError = 0.01;
constexpr double kRoutingLoss = 0.05;

TEST(FastestCourseTest, RoutedLegsLieJustAboveTheReachabilityReference) {
  for (const TScenario& s : Scenarios()) {
    SCOPED_TRACE(s.Name);
    const TRoutingData leg = routing_test::Leg(s.Bearing, s.Distance);
    const TLegRouting routed = s.World.Route(leg);
    ASSERT_TRUE(routed.Routed()) << routed.Error->Message;
    const test_support::TReferenceAnswer reference = test_support::ReachabilityLegTime(
        leg.TrackStart, leg.TrackFinish, 0, s.World.Polars, s.World.Conditions);
    ASSERT_TRUE(reference.Reached);

    const double hours = routed.Track.TimeBestCourse;
    // Every manoeuvre paid as a tack, the longer of the two turns.
    const double sailing = hours - routed.Manoeuvres * 7.2 / 3600;
    EXPECT_GE(hours, (1 - kReferenceError) * reference.Hours);
    EXPECT_LE(sailing, (1 + kRoutingLoss) * reference.Hours)
        << hours << " h routed with " << routed.Manoeuvres << " manoeuvres, reference " << reference.Hours << " h";
  }
}

TEST(FastestCourseTest, ABeatAgainstAStreamThatSlackensInshoreWorksUpTheShore) {
  const std::vector<TScenario> scenarios = Scenarios();
  const TScenario& s = scenarios[1];
  const TLegRouting routed = s.World.Route(routing_test::Leg(s.Bearing, s.Distance));
  ASSERT_TRUE(routed.Routed());
  // Most of the way the course keeps within the slack water, whose edge
  // lies 0.6 nm west of the rhumb line.
  double westOfRhumb = 0;
  double total = 0;
  const std::vector<TCoords>& items = routed.Track.ListBestCourse.Items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const TMinutes& a = items[i - 1].CoordM;
    const TMinutes& b = items[i].CoordM;
    const double length = std::hypot(EastOfStart(b.Lon) - EastOfStart(a.Lon), b.Lat - a.Lat);
    total += length;
    if ((EastOfStart(a.Lon) + EastOfStart(b.Lon)) / 2 < -0.2) westOfRhumb += length;
  }
  EXPECT_GT(westOfRhumb, 0.6 * total);
  // Up the middle of the foul stream the beat would take far longer.
  TWorld open;
  open.Conditions.Stream = routing_test::UniformStream(2.2, 180);
  const TLegRouting middle = open.Route(routing_test::Leg(s.Bearing, s.Distance));
  ASSERT_TRUE(middle.Routed());
  EXPECT_LT(routed.Track.TimeBestCourse, 0.8 * middle.Track.TimeBestCourse);
}

}  // namespace
}  // namespace corvane
