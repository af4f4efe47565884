#pragma once
// A course as routing sails it: pieces on one heading each, from the start
// mark to the finish mark, each sailed in the stream and the wind of its own
// place and time.

#include <vector>

#include "core/types.h"

namespace corvane {

struct TCoursePiece {
  TMinutes From;
  TMinutes To;
  double StartHours = 0;      // hours after the leg's start, at From
  double Hours = 0;           // duration, the manoeuvre at From included
  double ManoeuvreHours = 0;  // a tack or gybe at From (0 when none)
  double Angle = 0;           // signed boat angle to the wind on the water, radians
  double Heading = 0;         // through the water, radians [0, 2 pi)
  double BoatSpeed = 0;       // through the water, knots
  TCartesian Stream;          // knots, the stream at the piece's middle
  TCartesian Wind;            // knots, wind over ground at its middle (toward where it comes from)

  double EndHours() const { return StartHours + Hours; }
};

struct TSailedCourse {
  std::vector<TCoursePiece> Pieces;  // in sailing order
  double Hours() const { return Pieces.empty() ? 0 : Pieces.back().EndHours(); }
  // Tacks and gybes sailed: changes of the side the wind comes from.
  int Manoeuvres() const {
    int count = 0;
    for (std::size_t i = 1; i < Pieces.size(); ++i) {
      count += (Pieces[i].Angle > 0) != (Pieces[i - 1].Angle > 0) ? 1 : 0;
    }
    return count;
  }
};

}  // namespace corvane
