#pragma once
// A plane in nautical miles laid over one leg: x east, y north, from the
// leg's start. Over the few miles of a leg the meridians converge by well
// under a percent, so distances and bearings in the plane stand for the
// great-circle ones; routing moves boats in the plane and reads the chart,
// the stream and the wind at the positions it maps back to.

#include <cmath>

#include "core/constants.h"
#include "core/types.h"

namespace corvane {

class TLegFrame {
 public:
  // The plane's scale is that of the parallel halfway between the marks.
  TLegFrame(const TMinutes& start, const TMinutes& finish)
      : origin_(start), eastScale_(std::cos((start.Lat + finish.Lat) / 2 * kMinutesToRadians)) {}

  TCartesian ToPlane(const TMinutes& p) const {
    return TCartesian{(p.Lon - origin_.Lon) * eastScale_, p.Lat - origin_.Lat};
  }
  TMinutes ToMinutes(const TCartesian& p) const {
    return TMinutes{origin_.Lon + p.x / eastScale_, origin_.Lat + p.y};
  }

 private:
  TMinutes origin_;
  double eastScale_;
};

}  // namespace corvane
