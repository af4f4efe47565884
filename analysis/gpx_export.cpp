#include "analysis/gpx_export.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "core/date_time.h"
#include "core/string_tools.h"

namespace corvane {
namespace {

// Decimal degrees in the GPX file: 1e-7 degrees is about a centimetre.
constexpr int kGpxDigits = 7;

// A moment as GPX writes it: xsd:dateTime in UTC, to the second.
std::string GpxTime(TDateTime gmt) { return FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss\"Z\"", gmt); }

// lat and lon attributes in decimal degrees, north and east positive; the
// time element, when given, comes before the name, as GPX 1.1 orders them.
std::string GpxPoint(const std::string& element, const TMinutes& position, const std::string& name,
                     const std::string& time = "") {
  std::ostringstream point;
  point << std::fixed << std::setprecision(kGpxDigits) << "<" << element << " lat=\""
        << static_cast<double>(position.Lat / 60) << "\" lon=\"" << static_cast<double>(position.Lon / 60) << "\">";
  if (!time.empty()) point << "<time>" << time << "</time>";
  point << "<name>" << XmlText(name) << "</name></" << element << ">";
  return point.str();
}

// One route; points in the given order, each named by the route's prefix
// and its number from 1. With times, the first point carries `start` and
// the last `finish`: a plotter then knows when the leg is sailed.
void GpxRoute(std::ostream& gpx, const std::string& name, const std::string& prefix,
              const std::vector<TMinutes>& points, const std::string& start = "", const std::string& finish = "") {
  if (points.size() < 2) return;
  gpx << "  <rte>\n    <name>" << XmlText(name) << "</name>\n";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string time = i == 0 ? start : i + 1 == points.size() ? finish : "";
    gpx << "    " << GpxPoint("rtept", points[i], prefix + std::to_string(i + 1), time) << "\n";
  }
  gpx << "  </rte>\n";
}

// The positions of a course kept from the finish back to the start, from
// the start on.
std::vector<TMinutes> FromTheStart(const TListCoords& list) {
  std::vector<TMinutes> points;
  for (auto coords = list.Items.rbegin(); coords != list.Items.rend(); ++coords) points.push_back(coords->CoordM);
  return points;
}

}  // namespace

std::string XmlText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// GPX 1.1: the marks of the routed tracks as waypoints (each mark once),
// then per routed track the best course from start to finish, timed at both
// ends, and, for a beat or a run, its two laylines, as routes.
void WriteGpx(std::ostream& gpx, const TInterfaceApplicationMobile& state, int first, int last) {
  const TStringTools tools;
  gpx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<gpx version=\"1.1\" creator=\"" << XmlText(state.AppName)
      << "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      << "  <metadata><name>" << XmlText(state.RegionName + " course " + state.ListWayPoints)
      << "</name></metadata>\n";
  std::vector<int> marks;
  const auto addMark = [&](int buoy, const TMinutes& position, const std::string& name) {
    for (const int known : marks) {
      if (known == buoy) return;
    }
    marks.push_back(buoy);
    gpx << "  " << GpxPoint("wpt", position, tools.ToExtendedNameMovableMark(name)) << "\n";
  };
  for (int i = first; i <= last; ++i) {
    const TRoutingData& track = *state.ListRoutingData.GetItem(i);
    addMark(track.IndexStart, track.TrackStart, track.BuoyStart);
    addMark(track.IndexFinish, track.TrackFinish, track.BuoyFinish);
  }
  for (int i = first; i <= last; ++i) {
    const TRoutingData& track = *state.ListRoutingData.GetItem(i);
    if (!track.RoutingEnabled || !state.RoutingValid) continue;
    const std::string number = std::to_string(i + 1);
    const std::string legName = "Track " + number + " " + tools.ToExtendedNameMovableMark(track.BuoyStart) + " to " +
                                tools.ToExtendedNameMovableMark(track.BuoyFinish);
    // The courses are kept from the finish back to the start; a route is
    // sailed from the start.
    GpxRoute(gpx, legName + " best course", "T" + number + "-BC", FromTheStart(track.ListBestCourse),
             GpxTime(track.DateTimeStartGMT), GpxTime(track.DateTimeFinishGMT));
    if (track.TypeOfCourse != kCourseReach && track.LayLinesValid) {
      GpxRoute(gpx, legName + " layline left", "T" + number + "-LL", FromTheStart(track.ListLaylineLeft));
      GpxRoute(gpx, legName + " layline right", "T" + number + "-LR", FromTheStart(track.ListLaylineRight));
    }
  }
  gpx << "</gpx>\n";
}

}  // namespace corvane
