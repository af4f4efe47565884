#pragma once
// A sailor's own rating certificate as a polar.
//
// Rating bodies publish the velocity prediction of every certified boat;
// sailors keep their own boat's certificate as JSON, laid out as the public
// collection of certificates writes them (other members are ignored):
//
//   { "boat": { "sizes": { "displacement": 4391.0, "crew": 860.0, ... } },
//     "vpp": { "speeds": [6, 8, 10, 12, 14, 16, 20],
//              "angles": [52, 60, 75, 90, 110, 120, 135, 150],
//              "52": [6.37, 7.69, ...],  one row per angle, one boat speed
//              ...                       under each wind speed of "speeds"
//              "beat_angle": [...], "beat_vmg": [...],
//              "run_angle": [...], "run_vmg": [...] } }
//
// Units: wind speeds, boat speeds and velocities made good in knots; angles
// in degrees of true wind angle; displacement (the boat without crew) and
// crew in kilograms. Each angle's row and each beat and run series holds one
// value per entry of "speeds", in the same order.
//
// The table takes its wind columns (6 to 20 knots) and fixed-angle rows (52
// to 150 degrees) from the certificate by value, so a certificate that
// gives more wind speeds (newer ones add 4 and 24 knots) or more angles
// imports alike; values under a wind speed the table has no column for are
// not looked at. The beat and run speeds are the boat speeds on the beat and
// run angles, VMG / |cos(angle)|; the tack times follow from displacement and
// crew (polars/tack_time.h), as for the built-in classes.
//
// Faults. A certificate that lacks a member the table needs, or holds a value
// that is no number or lies outside its range, is rejected with one message
// that names the member, e.g. "boat.sizes.displacement is missing",
// "vpp.90 has 6 values, vpp.speeds has 7", "vpp.speeds lacks 14 kts" or
// "vpp.beat_angle at 10 kts is 95, a beat angle lies above 0 and below 90
// degrees".

#include <string>

#include "polars/polar_exchange.h"

namespace corvane {

// Reads a certificate from the text of its file (UTF-8 JSON, without a
// byte-order mark). Repairs stay empty: a certificate is taken as it is or
// rejected.
TPolarImport ReadRatingCertificate(const std::string& Text);

}  // namespace corvane
