// One course timing everywhere: a course of three legs routed by each front
// end at one moment (corvane route with its JSON and its GPX file, corvane
// sweep with a single start, corvane print with its summary lines, and the
// sheets of the print job as the print manager builds them), and every leg
// given the same start and the same time, to the second: the first leg at
// the chosen moment, each later leg when the leg before finishes. The front
// ends are compared with each other and with route's JSON, never with
// pinned times, so that a change of the routing engine moves them together.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "chart/mobile_graphics.h"
#include "cli/cli_context.h"
#include "cli/offscreen_application.h"
#include "cli/scenario_options.h"
#include "cli/scenario_routing.h"
#include "core/date_time.h"
#include "core/string_tools.h"
#include "print/page_target.h"
#include "print/post_press_tracks.h"
#include "print/print_controller_apps.h"
#include "print/print_fixture.h"
#include "run_corvane.h"

namespace corvane {
namespace {

using testing_print::ValueOf;

// A boat the chart draws along a best course: where, and hours after the
// leg's start.
struct TBoatPoint {
  double Lon = 0;
  double Lat = 0;
  double Time = 0;
  bool operator==(const TBoatPoint&) const = default;
};

void PrintTo(const TBoatPoint& boat, std::ostream* os) {
  *os << "(" << boat.Lon << ", " << boat.Lat << ") at " << boat.Time << " h";
}

// When a leg starts, in seconds after the chosen moment, and how long it
// takes, in whole seconds.
struct TLegTiming {
  std::int64_t Start = 0;
  std::int64_t Seconds = 0;
  bool operator==(const TLegTiming&) const = default;
};

void PrintTo(const TLegTiming& leg, std::ostream* os) {
  *os << "start +" << leg.Start << " s, " << leg.Seconds << " s";
}

// Seconds since the epoch of "YYYY-MM-DD hh:mm", "YYYY-MM-DD hh:mm:ss" or
// GPX's "YYYY-MM-DDThh:mm:ssZ"; -1 for other text.
std::int64_t SecondsOf(const std::string& text) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  char separator = 0;
  const int read = std::sscanf(text.c_str(), "%d-%u-%u%c%d:%d:%d", &year, &month, &day, &separator, &hour,
                               &minute, &second);
  if (read < 6 || (separator != ' ' && separator != 'T')) return -1;
  const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  return (date.time_since_epoch() + std::chrono::hours{hour} + std::chrono::minutes{minute} +
          std::chrono::seconds{second})
      .count();
}

// A leg's time in whole seconds, rounded as the routing times a leg's finish.
std::int64_t WholeSeconds(double hours) { return static_cast<std::int64_t>(std::nearbyint(hours * 3600)); }

struct TCourseCase {
  const char* Name;
  std::string Course;
  std::string Wind;
  std::string Time;       // the chosen moment, local
  std::string MomentGMT;  // the same moment in GMT
};

std::vector<std::string> ScenarioArgs(const TCourseCase& c, bool withTime = true) {
  std::vector<std::string> args{"--course", c.Course, "--wind", c.Wind};
  if (withTime) args.insert(args.end(), {"--time", c.Time});
  return args;
}

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// What corvane route --json gives of each leg.
struct TRoutedLeg {
  std::string StartLOC;  // "yyyy-mm-dd hh:nn:ss"
  std::string FinishLOC;
  double Hours = 0;
  TLegTiming Timing;
  std::vector<TBoatPoint> Boats;
};

std::vector<TRoutedLeg> RoutedLegs(const nlohmann::json& json, const TCourseCase& c) {
  std::vector<TRoutedLeg> legs;
  for (const nlohmann::json& track : json.at("tracks")) {
    TRoutedLeg& leg = legs.emplace_back();
    leg.StartLOC = track.at("DateTimeStartLOC").get<std::string>();
    leg.FinishLOC = track.at("DateTimeFinishLOC").get<std::string>();
    leg.Hours = track.at("TimeBestCourse").get<double>();
    leg.Timing = {SecondsOf(leg.StartLOC) - SecondsOf(c.Time), WholeSeconds(leg.Hours)};
    for (const nlohmann::json& boat : track.at("ListBoat")) {
      leg.Boats.push_back({boat.at("CoordM").at("Lon").get<double>(), boat.at("CoordM").at("Lat").get<double>(),
                           boat.at("Time").get<double>()});
    }
  }
  return legs;
}

// The best course of each leg in a GPX file: its first point's time and the
// seconds to its last point's, by the leg's number from 1.
std::map<int, TLegTiming> GpxLegs(const std::string& file, const TCourseCase& c) {
  std::map<int, std::vector<std::string>> times;  // leg -> its best course's point times
  QFile input(QString::fromStdString(file));
  if (!input.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&input);
  int leg = 0;  // the best course being read; 0 outside one
  std::string parent;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == QStringLiteral("rte")) leg = 0;
    if (!xml.isStartElement()) continue;
    const std::string name = xml.name().toString().toStdString();
    if (name == "rte" || name == "rtept" || name == "wpt") {
      parent = name;
      if (name == "rtept" && leg > 0) times[leg].emplace_back();
    } else if (name == "name" && parent == "rte") {
      const std::string text = xml.readElementText().toStdString();
      int number = 0;
      if (std::sscanf(text.c_str(), "Track %d", &number) == 1 && text.ends_with(" best course")) leg = number;
    } else if (name == "time" && parent == "rtept" && leg > 0) {
      times[leg].back() = xml.readElementText().toStdString();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  std::map<int, TLegTiming> legs;
  for (const auto& [number, points] : times) {
    SCOPED_TRACE("GPX best course of leg " + std::to_string(number));
    EXPECT_GE(points.size(), 2u);
    if (points.size() < 2) continue;
    // Only the ends of a best course are timed.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) EXPECT_EQ(points[i], "");
    const std::int64_t start = SecondsOf(points.front());
    legs[number] = {start - SecondsOf(c.MomentGMT), SecondsOf(points.back()) - start};
  }
  return legs;
}

// The leg figures of `corvane print`'s summary lines ("  Track N  ..., Beat
// in 00:37:11 h:m:s"): the time text by the leg's number from 1.
std::map<int, std::string> PrintedTimes(const std::string& out) {
  std::map<int, std::string> times;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    int number = 0;
    if (std::sscanf(line.c_str(), "  Track %d ", &number) != 1) continue;
    const std::size_t in = line.rfind(" in ");
    times[number] = in == std::string::npos ? line : line.substr(in + 4);
  }
  return times;
}

// A sheet as the print job built it.
struct TSheet {
  int Track = -1;  // from 0
  TLegTiming Timing;
  std::string StartDate;  // the sheet's "Start Time" line
  std::string StartClock;
  std::string BestCourse;
  std::vector<TBoatPoint> Boats;
};

// The sheets of a print job built exactly as corvane print builds them (the
// same start-up, scenario, services and print controller), each noted as
// the job prints it. mode 1 prints track `selected` (from 0); with
// routedAlone the track was first routed alone from the chosen moment, as
// the window's "Routing track" leaves it.
std::vector<TSheet> PrintJob(const TCourseCase& c, int mode, int selected, bool routedAlone) {
  const TTempFolder documents;
  cli::TCommonOptions common;
  common.Documents = documents.path().string();
  cli::TCliContext context(common, BuiltInResourceStore());
  cli::TScenarioOptions scenario;
  scenario.Course = c.Course;
  scenario.Wind = c.Wind;
  scenario.Time = c.Time;
  std::ostringstream notes;
  cli::ApplyScenario(context, scenario, notes);
  TInterfaceApplicationMobile& state = context.State;
  state.ListRoutingData.IndexTrack = selected;
  cli::TScenarioRouting routing(context, nullptr);
  if (routedAlone) {
    EXPECT_TRUE(routing.Run(true).AllRouted()) << state.AppMessage;
    EXPECT_EQ(state.ListRoutingData.GetItem(selected)->DateTimeStartGMT, state.DateTimeGMT);
  }

  const cli::TOffscreenApplication application;
  TMobileGraphics graphics;
  TPrintControllerApps controller(state, graphics, routing.Apps, routing.Controls, context.Store());
  TPostPressTracks printer;
  std::vector<TSheet> sheets;
  printer.SheetBuilt = [&](int n, const TInterfaceApplicationMobile& sheet) {
    const TRoutingData& track = *sheet.ListRoutingData.GetItem(n);
    EXPECT_TRUE(TPrePressText::Routed(&track, sheet)) << "sheet of track " << n + 1 << ": " << sheet.AppMessage;
    TSheet& s = sheets.emplace_back();
    s.Track = n;
    const double startDays = track.DateTimeStartLOC - sheet.DateTimeLOC;
    s.Timing = {static_cast<std::int64_t>(std::nearbyint(startDays * 86400)), WholeSeconds(track.TimeBestCourse)};
    s.StartDate = ValueOf(printer.ListPrintLine, "Start Time");
    s.StartClock = ValueOf(printer.ListPrintLine, "Start Time", kColTime);
    s.BestCourse = ValueOf(printer.ListPrintLine, "Best course");
    // The boats the sheet's chart draws along the track.
    for (const TBoat& boat : track.ListBoat.Items) s.Boats.push_back({boat.CoordM.Lon, boat.CoordM.Lat, boat.Time});
  };
  TPdfPageTarget target(QString::fromStdString((documents.path() / "sheets.pdf").string()), 72);
  EXPECT_TRUE(printer.PrintSheet(nullptr, mode, controller, target));
  return sheets;
}

TEST(CourseTimingTest, EveryFrontEndStartsEachLegWhenTheLegBeforeFinishes) {
  const std::vector<TCourseCase> cases{
      {"three legs at the default moment", "183,177,37,183", "12@95", "2016-09-01 15:00", "2016-09-01 14:00"},
      {"three legs in the morning flood", "183,177,37,183", "12@95", "2016-09-01 09:30", "2016-09-01 08:30"},
  };
  const TStringTools tools;
  for (const TCourseCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TCorvaneRunner runner;
    const std::string gpxFile = (runner.Documents().path() / "course.gpx").string();

    // The reference: route's JSON, whose legs follow one another.
    const TCorvaneOutcome route = runner.Run(Joined({"route", "--json", "--gpx", gpxFile}, ScenarioArgs(c)));
    ASSERT_EQ(route.code, 0) << route.err;
    const nlohmann::json routeJson = nlohmann::json::parse(route.out, nullptr, false);
    ASSERT_FALSE(routeJson.is_discarded()) << route.out;
    const std::vector<TRoutedLeg> routed = RoutedLegs(routeJson, c);
    ASSERT_EQ(routed.size(), 3u);
    std::vector<TLegTiming> reference;
    std::int64_t start = 0;
    for (std::size_t i = 0; i < routed.size(); ++i) {
      SCOPED_TRACE("route, leg " + std::to_string(i + 1));
      EXPECT_EQ(routed[i].Timing.Start, start) << routed[i].StartLOC;
      EXPECT_EQ(SecondsOf(routed[i].FinishLOC) - SecondsOf(routed[i].StartLOC), routed[i].Timing.Seconds);
      EXPECT_GT(routed[i].Timing.Seconds, 0);
      start += routed[i].Timing.Seconds;
      reference.push_back(routed[i].Timing);
    }

    // Every other front end, by leg number from 1.
    struct TFrontEnd {
      std::string Name;
      std::vector<int> Legs;  // the legs it gives
      std::map<int, TLegTiming> Timings;
    };
    std::vector<TFrontEnd> frontEnds;

    frontEnds.push_back({"route --gpx", {1, 2, 3}, GpxLegs(gpxFile, c)});

    const TCorvaneOutcome sweep =
        runner.Run(Joined({"sweep", "--json", "--from", c.Time, "--to", c.Time}, ScenarioArgs(c, false)));
    ASSERT_EQ(sweep.code, 0) << sweep.err;
    const nlohmann::json sweepJson = nlohmann::json::parse(sweep.out, nullptr, false);
    ASSERT_FALSE(sweepJson.is_discarded()) << sweep.out;
    ASSERT_EQ(sweepJson.at("Starts").size(), 1u);
    const nlohmann::json& swept = sweepJson.at("Starts")[0];
    EXPECT_EQ(SecondsOf(swept.at("StartLOC").get<std::string>()), SecondsOf(c.Time));
    EXPECT_EQ(swept.at("FinishLOC").get<std::string>(), routed.back().FinishLOC);
    TFrontEnd& sweepLegs = frontEnds.emplace_back(TFrontEnd{"sweep", {1, 2, 3}, {}});
    for (const nlohmann::json& leg : swept.at("Legs")) {
      sweepLegs.Timings[static_cast<int>(sweepLegs.Timings.size()) + 1] = {
          SecondsOf(leg.at("StartLOC").get<std::string>()) - SecondsOf(c.Time),
          WholeSeconds(leg.at("Hours").get<double>())};
    }

    // The sheets, printed all together and one by one, also after the
    // track was routed alone.
    struct TJob {
      std::string Name;
      int Mode;
      int Selected;  // from 0
      bool RoutedAlone;
    };
    std::vector<TJob> jobs{{"print all", kPrintAllTracks, 0, false}};
    for (int n = 0; n < 3; ++n) {
      const std::string track = std::to_string(n + 1);
      jobs.push_back({"print track " + track, kPrintCurrentTrack, n, false});
      jobs.push_back({"print track " + track + " after routing it alone", kPrintCurrentTrack, n, true});
    }
    for (const TJob& job : jobs) {
      SCOPED_TRACE(job.Name);
      TFrontEnd& printed = frontEnds.emplace_back(TFrontEnd{"sheets of " + job.Name, {}, {}});
      if (job.Mode == kPrintAllTracks) {
        printed.Legs = {1, 2, 3};
      } else {
        printed.Legs = {job.Selected + 1};
      }
      for (const TSheet& sheet : PrintJob(c, job.Mode, job.Selected, job.RoutedAlone)) {
        SCOPED_TRACE("sheet of track " + std::to_string(sheet.Track + 1));
        ASSERT_GE(sheet.Track, 0);
        ASSERT_LT(sheet.Track, 3);
        const TRoutedLeg& leg = routed[static_cast<std::size_t>(sheet.Track)];
        printed.Timings[sheet.Track + 1] = sheet.Timing;
        // What the sailor reads: the start's date and clock and the leg's time.
        EXPECT_EQ(sheet.StartDate, leg.StartLOC.substr(8, 2) + "." + leg.StartLOC.substr(5, 2) + "." +
                                       leg.StartLOC.substr(0, 4));
        EXPECT_EQ(sheet.StartClock, leg.StartLOC.substr(11, 5));
        EXPECT_EQ(sheet.BestCourse, tools.ToTimes(leg.Hours, true));
        EXPECT_EQ(sheet.Boats, leg.Boats);
      }
    }

    for (const TFrontEnd& frontEnd : frontEnds) {
      SCOPED_TRACE(frontEnd.Name);
      std::vector<int> given;
      for (const auto& [number, timing] : frontEnd.Timings) given.push_back(number);
      EXPECT_EQ(given, frontEnd.Legs);
      for (const auto& [number, timing] : frontEnd.Timings) {
        if (number < 1 || number > 3) continue;
        EXPECT_EQ(timing, reference[static_cast<std::size_t>(number - 1)]) << "leg " << number;
      }
    }

    // corvane print's summary lines, all tracks and each track alone: the
    // leg's time as route's table words it.
    struct TPrint {
      std::vector<std::string> Args;
      std::vector<int> Legs;
    };
    const TPrint prints[] = {
        {{"--all"}, {1, 2, 3}}, {{"--track", "1"}, {1}}, {{"--track", "2"}, {2}}, {{"--track", "3"}, {3}}};
    for (const TPrint& which : prints) {
      SCOPED_TRACE("corvane print " + which.Args.front() + (which.Args.size() > 1 ? " " + which.Args.back() : ""));
      const std::string pdf = (runner.Documents().path() / "sheets.pdf").string();
      const TCorvaneOutcome print = runner.Run(Joined(Joined({"print", "--out", pdf}, which.Args), ScenarioArgs(c)));
      ASSERT_EQ(print.code, 0) << print.err;
      std::map<int, std::string> expected;
      for (const int number : which.Legs) {
        expected[number] = tools.ToTimes(routed[static_cast<std::size_t>(number - 1)].Hours, true);
      }
      EXPECT_EQ(PrintedTimes(print.out), expected) << print.out;
    }
  }
}

}  // namespace
}  // namespace corvane
