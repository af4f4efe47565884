/*
 * Answers the leg's questions about position and time by passing StartHours plus elapsed hours to
 * the conditions' callbacks, so the callbacks see the leg's start time plus elapsed hours. When a
 * callback is missing, the answer falls back: no stream, the chosen true wind everywhere, and
 * every position navigable. It also keeps the leg's progress value and reports it to an optional
 * listener.
 */
#include "routing/leg_context.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace corvane {

namespace {

// Nautical miles between the positions tested along a piece when the
// conditions can only test positions: narrower than any spit or bank the
// chart draws.
constexpr double kPieceSampling = 0.01;

}  // namespace

TLegContext::TLegContext(const TRoutingData& leg, double startHours, const TPolars& polars,
                         const TRoutingConditions& conditions, const TRoutingOptions& options,
                         TRoutingProgress* progress)
    : Track(leg),
      Polars(polars),
      Conditions(conditions),
      Options(options),
      StartHours(startHours),
      TrueWindVector(MathTools.PolarToCartesian(conditions.TrueWind)),
      progress_(progress) {}

TCartesian TLegContext::StreamAt(const TMinutes& position, double elapsed) const {
  return Conditions.Stream ? Conditions.Stream(position, StartHours + elapsed) : TCartesian{};
}

TCartesian TLegContext::StreamAt(const TBogen& position, double elapsed) const {
  return StreamAt(MathTools.BogenToMinutes(position), elapsed);
}

TCartesian TLegContext::WindAt(const TBogen& position, double elapsed) const {
  return WindAt(MathTools.BogenToMinutes(position), elapsed);
}

TCartesian TLegContext::WindAt(const TMinutes& position, double elapsed) const {
  // Without a wind callback the same vector, built once in the constructor, is returned at every
  // position and time.
  if (!Conditions.Wind) return TrueWindVector;
  return Conditions.Wind(position, StartHours + elapsed);
}

bool TLegContext::Navigable(const TMinutes& position) const {
  return !Conditions.Navigable || Conditions.Navigable(position);
}

bool TLegContext::NavigableBetween(const TMinutes& from, const TMinutes& to) const {
  if (Conditions.NavigableBetween) return Conditions.NavigableBetween(from, to);
  if (!Conditions.Navigable) return true;
  // The longitude difference is scaled by the cosine of the mean latitude, so the length is in
  // minutes of latitude, that is nautical miles.
  const double east = (to.Lon - from.Lon) * std::cos((from.Lat + to.Lat) / 2 * kMinutesToRadians);
  const double length = std::hypot(east, to.Lat - from.Lat);
  // A 1 nm piece gives 100 pieces and 101 tested positions, both ends included. A zero-length
  // piece still gets one piece, which tests both ends.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPieceSampling)));
  for (int i = 0; i <= pieces; ++i) {
    const double f = static_cast<double>(i) / pieces;
    if (!Conditions.Navigable(TMinutes{from.Lon + f * (to.Lon - from.Lon), from.Lat + f * (to.Lat - from.Lat)})) {
      return false;
    }
  }
  return true;
}

void TLegContext::Step(const std::string& text, float step) {
  // A step that would pass the end leaves the value unchanged, but it is still reported.
  if (kLegProgressEnd - step >= progressValue_) progressValue_ += step;
  if (progress_ != nullptr) progress_->Report(text, progressValue_);
}

// Any value is accepted, including one lower than the current value.
void TLegContext::Fill(const std::string& text, float value) {
  progressValue_ = value;
  if (progress_ != nullptr) progress_->Report(text, progressValue_);
}

}  // namespace corvane
