#pragma once
// A leg's waters as the routing sails them: its plane (leg_frame.h), the
// stream, the wind and the land of the conditions at any point of the plane
// and any hour of the leg, and the two ways a boat moves through them: one
// piece on one heading for a given time, and the last stretch to the mark.
// Each piece is sailed in the stream and the wind at its own middle (found by
// sailing it once in those of its start), at the same angle to the wind on
// the water, and counts only when it stays afloat its whole length.

#include <optional>
#include <vector>

#include "routing/boat_performance.h"
#include "routing/leg_context.h"
#include "routing/leg_frame.h"
#include "routing/mark_approach.h"
#include "routing/sailed_course.h"

namespace corvane {

class TLegWaters {
 public:
  // Reads the leg's marks and conditions from `leg`, which must outlive it.
  TLegWaters(TLegContext& leg, const TBoatPerformance& performance, const TManoeuvreTimes& manoeuvres);

  const TLegFrame& Frame() const { return frame_; }
  const TBoatPerformance& Performance() const { return performance_; }
  const TManoeuvreTimes& Manoeuvres() const { return manoeuvres_; }
  TLegContext& Leg() const { return leg_; }
  // The finish mark in the plane.
  const TCartesian& Mark() const { return mark_; }

  TCartesian StreamAt(const TCartesian& p, double hours) const;
  TCartesian WindAt(const TCartesian& p, double hours) const;
  TWindOnWater WindOnWater(const TCartesian& wind, const TCartesian& stream) const;
  bool Afloat(const TCartesian& from, const TCartesian& to) const;

  // A piece from `from` at leg hour `startHours`: a turn of `manoeuvreHours`
  // (drifting), then sailing at the signed `angle` (held between the beat and
  // the gybe angle of the wind found there) for the rest of `hours`. `stream`
  // and `wind` are those at `from`, for the first guess of the middle.
  // Nothing when the wind there lies outside the polar or the piece runs
  // aground.
  std::optional<TCoursePiece> Sail(const TCartesian& from, double startHours, double angle, double manoeuvreHours,
                                   double hours, const TCartesian& stream, const TCartesian& wind) const;

  // One piece from `from` at leg hour `startHours` straight to the mark on
  // the heading that lays it, in the stream and the wind of its middle; a
  // turn from `currentAngle` onto the other side is paid. Nothing when no
  // heading lays the mark or the piece runs aground.
  std::optional<TCoursePiece> SailToMark(const TCartesian& from, double startHours, double currentAngle,
                                         const TCartesian& stream, const TCartesian& wind) const;

  // The last stretch from `from` at leg hour `startHours`, sailing at
  // `currentAngle` (0: no heading yet), to the mark: planned in the stream
  // and the wind midway (mark_approach.h), then sailed piece by piece, each
  // in the conditions of its own middle, the last laying the mark from
  // where the one before ended. Nothing when the mark cannot be approached
  // from there or a piece runs aground.
  std::optional<std::vector<TCoursePiece>> Approach(const TCartesian& from, double startHours, double currentAngle,
                                                    const TCartesian& stream, const TCartesian& wind) const;

 private:
  // Approach, started again from the end of a first stretch `again` times.
  std::optional<std::vector<TCoursePiece>> Approach(const TCartesian& from, double startHours, double currentAngle,
                                                    const TCartesian& stream, const TCartesian& wind, int again) const;

  TLegContext& leg_;
  const TBoatPerformance& performance_;
  TManoeuvreTimes manoeuvres_;
  TLegFrame frame_;
  TCartesian mark_;
};

}  // namespace corvane
