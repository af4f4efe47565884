/*
 * Sails one layline route piece by piece. Each pass reads the wind on the water at the boat, holds
 * the beat or gybe angle on the starting side, and asks SplitBetweenHeadings how long to stay on
 * that side before the other side lays the mark. When the turn comes within one step, it sails up
 * to the turn and hands the rest to the leg's approach. Otherwise it sails a full step and tries
 * again. Position, time, angle, stream and wind change only inside the sail lambda.
 */
#include "routing/layline_routes.h"

#include <cmath>

namespace corvane {

std::optional<TSailedCourse> SailLayline(const TLegWaters& waters, double sign, bool upwind, double stepHours,
                                         double giveUpHours) {
  TSailedCourse route;
  TCartesian at;
  double hours = 0;
  double current = 0;  // no heading before the start
  TCartesian stream = waters.StreamAt(at, 0);
  TCartesian wind = waters.WindAt(at, 0);
  // Sails a piece; false when it runs aground.
  const auto sail = [&](double angle, double turn, double pieceHours) {
    const std::optional<TCoursePiece> piece = waters.Sail(at, hours, angle, turn, pieceHours, stream, wind);
    if (!piece) return false;
    route.Pieces.push_back(*piece);
    at = waters.Frame().ToPlane(piece->To);
    hours = piece->EndHours();
    current = piece->Angle;
    stream = piece->Stream;
    wind = piece->Wind;
    return true;
  };
  const auto finish = [&]() -> std::optional<TSailedCourse> {
    std::optional<std::vector<TCoursePiece>> last = waters.Approach(at, hours, current, stream, wind);
    if (!last) return std::nullopt;
    route.Pieces.insert(route.Pieces.end(), last->begin(), last->end());
    return route;
  };
  while (hours <= giveUpHours) {
    const TWindOnWater windOnWater = waters.WindOnWater(wind, stream);
    if (!windOnWater.Columns.Sailable) return std::nullopt;
    const double angle = sign * (upwind ? windOnWater.Columns.BeatAngle : windOnWater.Columns.GybeAngle);
    const TCartesian toMark{waters.Mark().x - at.x, waters.Mark().y - at.y};
    const std::optional<TSplit> split = SplitBetweenHeadings(toMark, stream, windOnWater, waters.Performance(),
                                                             current, angle, -angle, waters.Manoeuvres());
    // A split is used only when its second stretch is not negative.
    if (split && split->Second >= 0) {
      // Past the layline already: turn now and let the approach lay the mark.
      if (split->First < 0) return finish();
      if (split->First <= stepHours) {
        // Sail subtracts the manoeuvre time from the piece's hours, so adding TurnFirst leaves
        // exactly First hours under sail. With a zero First no piece is sailed, and the approach
        // turns from the current heading.
        if (split->First > 0 && !sail(angle, split->TurnFirst, split->TurnFirst + split->First)) return std::nullopt;
        return finish();
      }
    }
    // The turn cost is taken from the previous angle. On the first step that angle is 0, so the
    // manoeuvre table decides what starting costs.
    if (!sail(angle, waters.Manoeuvres().Between(current, angle), stepHours)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace corvane
