#include "polars/rating_certificate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>

#include "polars/tack_time.h"

namespace corvane {

namespace {

using nlohmann::json;

// The table's data columns and fixed-angle rows.
constexpr int kFirstColumn = 1;
constexpr int kLastColumn = 7;
constexpr int kFirstFixedRow = 1;
constexpr int kLastFixedRow = 8;
constexpr std::size_t kTableColumns = 9;
constexpr std::size_t kTableRows = 10;

// A wind speed or angle of the certificate is the table's when it lies this
// close (certificates carry whole numbers there).
constexpr double kSame = 1e-6;
constexpr double kBeamAngle = 90;  // degrees: beats lie below, runs above
constexpr double kDeadRun = 180;   // degrees
constexpr double kRadPerDeg = std::numbers::pi / 180;

// Why a certificate is rejected. Thrown and caught inside this file only:
// the reader returns it as the import's Error.
struct TFault {
  std::string Message;
};

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A number in a message: the shortest text that reads back as the value,
// with a decimal point in every locale.
std::string Num(double value) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return error == std::errc() ? std::string(buffer.data(), end) : "?";
}

// The member key of parent, named path in messages; null counts as missing
// (exports write null where a value is unknown).
const json& Member(const json& parent, const std::string& key, const std::string& path) {
  const auto found = parent.find(key);
  if (found == parent.end() || found->is_null()) throw TFault{path + " is missing"};
  return *found;
}

const json& Object(const json& parent, const std::string& key, const std::string& path) {
  const json& member = Member(parent, key, path);
  if (!member.is_object()) throw TFault{path + " is not an object"};
  return member;
}

const json& List(const json& parent, const std::string& key, const std::string& path) {
  const json& member = Member(parent, key, path);
  if (!member.is_array()) throw TFault{path + " is not a list"};
  return member;
}

double Number(const json& value, const std::string& what) {
  if (!value.is_number()) throw TFault{what + " is not a number"};
  const double number = value.get<double>();
  if (!std::isfinite(number)) throw TFault{what + " is not a finite number"};
  return number;
}

// Rejects a value that breaks its rule, with the rule in the message. The
// callers write holds so that a NaN fails it.
void Require(bool holds, const std::string& what, double value, const std::string& rule) {
  if (!holds) throw TFault{what + " is " + Num(value) + ", " + rule};
}

double Speed(const json& value, const std::string& what) {
  const double speed = Number(value, what);
  Require(speed >= 0 && speed <= kPolarMaxBoatSpeed, what, speed,
          "a speed lies between 0 and " + Num(kPolarMaxBoatSpeed) + " kts");
  return speed;
}

// Where value first stands in the list of numbers named path; none when it
// is not there.
std::optional<std::size_t> PlaceOf(const json& list, double value, const std::string& path) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (std::fabs(Number(list[i], path + "[" + std::to_string(i) + "]") - value) < kSame) return i;
  }
  return std::nullopt;
}

// Where each data column's wind speed stands in vpp.speeds.
std::array<std::size_t, kTableColumns> ColumnsOf(const json& speeds, const TPolars& table) {
  std::array<std::size_t, kTableColumns> where{};
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    const double wind = table.WindVelocity[At(c)];
    const std::optional<std::size_t> place = PlaceOf(speeds, wind, "vpp.speeds");
    if (!place) throw TFault{"vpp.speeds lacks " + Num(wind) + " kts"};
    where[At(c)] = *place;
  }
  return where;
}

// A series of vpp with one value per wind speed.
const json& Series(const json& vpp, const std::string& key, std::size_t winds) {
  const json& series = List(vpp, key, "vpp." + key);
  if (series.size() != winds) {
    throw TFault{"vpp." + key + " has " + std::to_string(series.size()) + " values, vpp.speeds has " +
                 std::to_string(winds)};
  }
  return series;
}

// The text of a fixed angle as the certificate's member names write it.
std::string AngleKey(double angle) { return std::to_string(std::lround(angle)); }

void CheckAnglesListed(const json& angles, const TPolars& table) {
  for (int r = kFirstFixedRow; r <= kLastFixedRow; ++r) {
    const double angle = table.WindAngles[At(r)];
    if (!PlaceOf(angles, angle, "vpp.angles")) throw TFault{"vpp.angles lacks " + AngleKey(angle)};
  }
}

// The sailing mass the tack times are computed from: the boat with its crew.
double SailingMass(const json& certificate) {
  const json& sizes = Object(Object(certificate, "boat", "boat"), "sizes", "boat.sizes");
  const double displacement =
      Number(Member(sizes, "displacement", "boat.sizes.displacement"), "boat.sizes.displacement");
  if (!(displacement > 0)) {
    throw TFault{"boat.sizes.displacement is " + Num(displacement) + ", a displacement lies above 0 kg"};
  }
  const double crew = Number(Member(sizes, "crew", "boat.sizes.crew"), "boat.sizes.crew");
  if (!(crew >= 0)) throw TFault{"boat.sizes.crew is " + Num(crew) + ", a crew weighs 0 kg or more"};
  return displacement + crew;
}

TPolars ReadTable(const json& certificate) {
  if (!certificate.is_object()) throw TFault{"the certificate is not a JSON object"};
  const double mass = SailingMass(certificate);
  const json& vpp = Object(certificate, "vpp", "vpp");
  TPolars table;
  table.Reset();
  const json& speeds = List(vpp, "speeds", "vpp.speeds");
  const auto column = ColumnsOf(speeds, table);
  CheckAnglesListed(List(vpp, "angles", "vpp.angles"), table);
  const std::size_t winds = speeds.size();
  const json& beatAngle = Series(vpp, "beat_angle", winds);
  const json& beatVmg = Series(vpp, "beat_vmg", winds);
  const json& runAngle = Series(vpp, "run_angle", winds);
  const json& runVmg = Series(vpp, "run_vmg", winds);
  std::array<const json*, kTableRows> rows{};
  for (int r = kFirstFixedRow; r <= kLastFixedRow; ++r) {
    rows[At(r)] = &Series(vpp, AngleKey(table.WindAngles[At(r)]), winds);
  }
  const std::size_t runRow = At(table.nRows - 1);
  const std::string tooFast = "above the " + Num(kPolarMaxBoatSpeed) + " kts a polar may hold";

  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    const std::size_t col = At(c);
    const std::size_t i = column[col];
    const std::string at = " at " + Num(table.WindVelocity[col]) + " kts";

    const double beat = Number(beatAngle[i], "vpp.beat_angle" + at);
    Require(beat > 0 && beat < kBeamAngle, "vpp.beat_angle" + at, beat,
            "a beat angle lies above 0 and below " + Num(kBeamAngle) + " degrees");
    const double run = Number(runAngle[i], "vpp.run_angle" + at);
    Require(run > kBeamAngle && run <= kDeadRun, "vpp.run_angle" + at, run,
            "a run angle lies above " + Num(kBeamAngle) + " and at most " + Num(kDeadRun) + " degrees");
    // The certificate gives the beat and run as velocities made good; the
    // table holds the boat speed on that course.
    const double beatSpeed = Speed(beatVmg[i], "vpp.beat_vmg" + at) / std::cos(beat * kRadPerDeg);
    const double runSpeed = Speed(runVmg[i], "vpp.run_vmg" + at) / std::fabs(std::cos(run * kRadPerDeg));
    Require(beatSpeed <= kPolarMaxBoatSpeed, "the beat speed" + at + " (vpp.beat_vmg / cos vpp.beat_angle)", beatSpeed,
            tooFast);
    Require(runSpeed <= kPolarMaxBoatSpeed, "the run speed" + at + " (vpp.run_vmg / |cos vpp.run_angle|)", runSpeed,
            tooFast);

    table.BeatAngles[col] = beat;
    table.Velocity[col][0] = beatSpeed;
    table.GybeAngles[col] = run;
    table.Velocity[col][runRow] = runSpeed;
    table.TackTime[col] = TackTimeSeconds(mass, table.WindVelocity[col]);
    for (int r = kFirstFixedRow; r <= kLastFixedRow; ++r) {
      const std::size_t row = At(r);
      table.Velocity[col][row] = Speed((*rows[row])[i], "vpp." + AngleKey(table.WindAngles[row]) + at);
    }
  }
  return table;
}

}  // namespace

TPolarImport ReadRatingCertificate(const std::string& Text) {
  json certificate;
  try {
    certificate = json::parse(Text);
  } catch (const json::exception& error) {
    // A syntax error, or a number too large for a double. The library's
    // message begins with its own error code in brackets.
    std::string message = error.what();
    const std::size_t code = message.find("] ");
    if (code != std::string::npos) message.erase(0, code + 2);
    return RejectedPolarImport("the certificate is not valid JSON: " + message);
  }
  try {
    TPolarImport result;
    result.Polars = ReadTable(certificate);
    result.Ok = true;
    return result;
  } catch (const TFault& fault) {
    return RejectedPolarImport(fault.Message);
  }
}

}  // namespace corvane
