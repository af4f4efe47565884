#pragma once
// Outlines of the areas where a gridded field lies above or below a level,
// traced with marching squares (Lorensen & Cline 1987, in its 2-D form):
// the outline crosses each grid line between two samples on either side of
// the level where the linear interpolation between them meets the level, so
// it runs smoothly between the samples instead of along the cells' edges.

#include <vector>

#include "tools/datagen/chart/ring.h"

namespace corvane {

// Samples on a regular grid: sample (i, j) lies at (West + i Step,
// South + j Step), minutes of arc; Values row by row from the south, i
// fastest; Values.size() must be Columns x Rows.
struct TContourGrid {
  double West = 0;
  double South = 0;
  double Step = 1;
  int Columns = 0;
  int Rows = 0;
  std::vector<float> Values;
};

// The closed rings around the samples whose value is above the level (above
// true) or below it (above false); a sample equal to the level is outside.
// Outside the grid counts as outside, so every ring closes within half a step
// of the grid. Each ring keeps the inside on its left: anticlockwise around
// an area, clockwise around a hole in it. Rings never touch or cross: a
// crossing point never lies on a sample, and a cell whose two inside corners
// face each other joins them through its middle when the mean of its four
// corners is inside, else leaves them apart. Throws std::invalid_argument
// when the values do not fill the grid.
std::vector<TRing> ContourRings(const TContourGrid& grid, double level, bool above);

}  // namespace corvane
