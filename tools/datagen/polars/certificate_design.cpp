#include "tools/datagen/polars/certificate_design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/datagen/polars/catalogue.h"

namespace corvane::vpp {

namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kKilogramsPerLongTon = 1016.047;
constexpr double kCrewMemberMass = 85;  // kg, to count the crew from its weight

// The style of a certificate's boat, told by its displacement-length ratio
// (long tons / (LWL ft / 100)^3) as in the catalogue's families: the sail
// coefficient set, ballast, crew on the rail and heel limit follow from it.
struct TStyle {
  double UpToDlr;
  THullType Hull;
  double BallastRatio;
  double RailFactor;
  double MaxHeel;
};
constexpr TStyle kStyles[] = {
    {110, THullType::Sportboat, 0.40, 1.00, 18},    {150, THullType::Racer, 0.42, 0.95, 22},
    {210, THullType::CruiserRacer, 0.36, 0.80, 24}, {270, THullType::Cruiser, 0.32, 0.60, 25},
    {1e9, THullType::Bluewater, 0.36, 0.50, 25},
};

bool Positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

std::optional<TBoatDesign> DesignFromCertificate(const TCertificate& c) {
  if (!(Positive(c.Loa) && Positive(c.Beam) && Positive(c.Draft) && Positive(c.Displacement) && Positive(c.Main) &&
        Positive(c.Crew))) {
    return std::nullopt;
  }
  TBoatDesign d;
  d.Name = "certificate";
  d.Loa = c.Loa;
  // The certificate gives neither waterline length nor waterline beam: the
  // catalogue's middle proportions stand in for them.
  d.Lwl = 0.88 * c.Loa;
  d.Beam = c.Beam;
  d.BeamWl = 0.85 * c.Beam;
  d.Freeboard = 0.07 * c.Loa + 0.45;
  d.Draft = c.Draft;
  d.BoatMass = c.Displacement;

  const double dlr = c.Displacement / kKilogramsPerLongTon / std::pow(d.Lwl / kMetresPerFoot / 100, 3);
  const TStyle* style = &kStyles[0];
  while (dlr > style->UpToDlr) ++style;
  d.Hull = style->Hull;
  if (d.Hull == THullType::Sportboat && c.Loa > 10) d.Hull = THullType::Racer;
  d.BallastRatio = style->BallastRatio;
  d.MaxHeel = style->MaxHeel;

  d.CrewCount = std::max(1, static_cast<int>(std::lround(c.Crew / kCrewMemberMass)));
  d.CrewMass = c.Crew / d.CrewCount;
  d.CrewArm = style->RailFactor * d.Beam / 2;

  const double jib = std::isfinite(c.Genoa) ? std::max(0.0, c.Genoa) : 0.0;
  d.Rig = jib > 1.1 * c.Main ? TRigType::Masthead : TRigType::Fractional;
  d.MainArea = c.Main;
  d.JibArea = jib;
  const double symmetric = std::isfinite(c.Spinnaker) ? c.Spinnaker : 0.0;
  const double asymmetric = std::isfinite(c.SpinnakerAsym) ? c.SpinnakerAsym : 0.0;
  if (c.WhiteSails || std::max(symmetric, asymmetric) <= 0) {
    d.Spinnaker = TSpinnakerType::None;
  } else if (symmetric >= asymmetric) {
    d.Spinnaker = TSpinnakerType::Symmetric;
    d.DownwindArea = symmetric;
  } else {
    d.Spinnaker = TSpinnakerType::Asymmetric;
    d.DownwindArea = asymmetric;
  }
  // A draft well below the catalogue's deep-keel norm is a shoal keel.
  d.Keel = c.Draft < 0.9 * 0.31 * std::pow(c.Loa, 0.8) ? TKeelType::Shoal : TKeelType::Deep;
  SetRigAndAppendages(d);
  const bool racing = d.Hull == THullType::Sportboat || d.Hull == THullType::Racer;
  d.Cp = racing ? 0.56 : 0.55;
  d.Lcb = racing ? 0.535 : 0.530;
  d.Lcf = racing ? 0.555 : 0.550;
  return d;
}

TPerformance PredictPerformance(const TCertificate& certificate, std::span<const std::size_t> winds) {
  TPerformance out = UnknownPerformance();
  const std::optional<TBoatDesign> design = DesignFromCertificate(certificate);
  if (!design) return out;
  std::optional<TVpp> vpp;
  try {
    vpp.emplace(*design);
  } catch (const std::invalid_argument&) {
    return out;
  }
  TPolars polars;
  polars.Reset();
  constexpr double kRadPerDeg = std::numbers::pi / 180;
  for (const std::size_t w : winds) {
    // The table's wind columns 1..7 are the certificate's wind speeds.
    const std::size_t col = w + 1;
    FillPolarsColumn(*vpp, static_cast<int>(col), true, polars);
    const auto& v = polars.Velocity[col];
    out[w][kBeatAngle] = polars.BeatAngles[col];
    out[w][kBeatVmg] = v.front() * std::cos(polars.BeatAngles[col] * kRadPerDeg);
    for (std::size_t r = 1; r + 1 < v.size(); ++r) out[w][kFirstFixedAngle + r - 1] = v[r];
    out[w][kRunAngle] = polars.GybeAngles[col];
    out[w][kRunVmg] = v.back() * std::abs(std::cos(polars.GybeAngles[col] * kRadPerDeg));
  }
  return out;
}

TPerformance PredictPerformance(const TCertificate& certificate) {
  constexpr std::array<std::size_t, kCertificateWinds.size()> kAll{0, 1, 2, 3, 4, 5, 6};
  return PredictPerformance(certificate, kAll);
}

}  // namespace corvane::vpp
