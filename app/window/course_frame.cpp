#include "app/window/course_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace corvane {
namespace {

// Share of the image the marks may fill: their symbols and names need room
// at the edges, and the legend sits in a corner.
constexpr double kFill = 0.8;

constexpr double kMinutesPerRadian = 180 * 60 / std::numbers::pi;

// Mercator ordinate in minutes of longitude, so both axes share one scale.
double MercatorY(double latMinutes) {
  const double phi = latMinutes / kMinutesPerRadian;
  return std::log(std::tan(std::numbers::pi / 4 + phi / 2)) * kMinutesPerRadian;
}

double LatitudeOfMercatorY(double y) {
  return (2 * std::atan(std::exp(y / kMinutesPerRadian)) - std::numbers::pi / 2) * kMinutesPerRadian;
}

}  // namespace

TCourseFrame FrameCourse(const std::vector<TMinutes>& marks, double width, double height,
                         double pixelsPerMinuteHome, double zoomMax) {
  TCourseFrame frame;
  if (marks.empty()) return frame;
  double west = marks.front().Lon, east = west;
  double south = MercatorY(marks.front().Lat), north = south;
  for (const TMinutes& mark : marks) {
    west = std::min<double>(west, mark.Lon);
    east = std::max<double>(east, mark.Lon);
    south = std::min(south, MercatorY(mark.Lat));
    north = std::max(north, MercatorY(mark.Lat));
  }
  frame.Centre = TMinutes{(west + east) / 2, LatitudeOfMercatorY((south + north) / 2)};
  const double across = east - west;
  const double up = north - south;
  if (pixelsPerMinuteHome <= 0 || width <= 0 || height <= 0) return frame;
  double pixelsPerMinute = std::numeric_limits<double>::infinity();
  if (across > 0) pixelsPerMinute = std::min(pixelsPerMinute, kFill * width / across);
  if (up > 0) pixelsPerMinute = std::min(pixelsPerMinute, kFill * height / up);
  frame.Zoom = std::isfinite(pixelsPerMinute) ? std::clamp(pixelsPerMinute / pixelsPerMinuteHome - 1, 0.0, zoomMax)
                                              : zoomMax;
  return frame;
}

}  // namespace corvane
