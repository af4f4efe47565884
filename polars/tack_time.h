#pragma once
// Seconds a keelboat loses per tack, from its sailing mass alone: the boat
// slows through the tack and needs time to regain speed. The time to
// accelerate grows with the cube root of the displacement in tonnes (mass
// over drive, the drive scaling with the sail area, the square of a length);
// in stronger wind the drive is higher and the loss a little smaller.
//
// The polar library's velocity prediction and the import of a rating
// certificate both take their tack times from here, so a boat of the same
// mass loses the same time whichever way its polar came.

namespace corvane {

// Seconds lost per tack of a boat of DisplacementKg (kilograms, hull and crew
// together, > 0) in a true wind of TrueWindKnots (knots). The wind's effect
// is held at its ends below 6 and above 20 knots: 1.1 times the still-air
// loss at 6 knots and below, 0.9 times at 20 knots and above.
double TackTimeSeconds(double DisplacementKg, double TrueWindKnots);

}  // namespace corvane
