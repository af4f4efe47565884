#include "tools/datagen/chart/contour_rings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace corvane {

namespace {

// Keeps a crossing off the samples at the ends of its grid line, so that two
// rings never share a point.
constexpr double kEndMargin = 1e-4;

// The field's distance above the level on the inside, on a grid padded by one
// row or column of NaN samples (outside) on every side.
class TPaddedField {
 public:
  TPaddedField(const TContourGrid& grid, double level, bool above)
      : grid_(grid),
        columns_(grid.Columns + 2),
        rows_(grid.Rows + 2),
        inside_(static_cast<std::size_t>(columns_) * rows_, std::numeric_limits<float>::quiet_NaN()) {
    for (int j = 0; j < grid.Rows; ++j) {
      for (int i = 0; i < grid.Columns; ++i) {
        const double v = grid.Values[static_cast<std::size_t>(j) * grid.Columns + i];
        inside_[Index(i + 1, j + 1)] = static_cast<float>(above ? v - level : level - v);
      }
    }
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Padded sample (pi, pj): how far inside (> 0 inside; NaN beyond the grid).
  float Inside(int pi, int pj) const { return inside_[Index(pi, pj)]; }
  bool IsInside(int pi, int pj) const { return Inside(pi, pj) > 0; }

  // Grid lines: the line from padded sample (pi, pj) east to (pi + 1, pj)
  // has key 2 (pj columns + pi), the one north to (pi, pj + 1) that key + 1.
  std::int64_t EastKey(int pi, int pj) const { return 2 * (static_cast<std::int64_t>(pj) * columns_ + pi); }
  std::int64_t NorthKey(int pi, int pj) const { return EastKey(pi, pj) + 1; }

  // Where the level crosses the grid line of the key.
  TPt Crossing(std::int64_t key) const {
    const bool north = key % 2 == 1;
    const std::int64_t sample = key / 2;
    const int pi = static_cast<int>(sample % columns_), pj = static_cast<int>(sample / columns_);
    const double a = Inside(pi, pj), b = north ? Inside(pi, pj + 1) : Inside(pi + 1, pj);
    // Beyond the grid there is no value to interpolate: half way.
    double t = std::isnan(a) || std::isnan(b) ? 0.5 : a / (a - b);
    t = std::clamp(t, kEndMargin, 1 - kEndMargin);
    const double i = pi - 1 + (north ? 0 : t), j = pj - 1 + (north ? t : 0);
    return {grid_.West + i * grid_.Step, grid_.South + j * grid_.Step};
  }

 private:
  std::size_t Index(int pi, int pj) const { return static_cast<std::size_t>(pj) * columns_ + pi; }

  const TContourGrid& grid_;
  int columns_;
  int rows_;
  std::vector<float> inside_;
};

}  // namespace

std::vector<TRing> ContourRings(const TContourGrid& grid, double level, bool above) {
  if (grid.Columns < 0 || grid.Rows < 0 ||
      grid.Values.size() != static_cast<std::size_t>(grid.Columns) * static_cast<std::size_t>(grid.Rows)) {
    throw std::invalid_argument("contour grid of " + std::to_string(grid.Columns) + " x " + std::to_string(grid.Rows) +
                                " samples holds " + std::to_string(grid.Values.size()) + " values");
  }
  const TPaddedField field(grid, level, above);

  // Each cell's pieces of outline, as links from the grid line where the
  // outline enters the cell to the one where it leaves. Walking the cell's
  // edges anticlockwise, the inside's outline leaves the edges where they
  // pass from inside to outside (an exit) and comes back to them where they
  // pass from outside to inside (an entry); its piece through the cell runs
  // from an exit to an entry, with the inside on its left.
  std::unordered_map<std::int64_t, std::int64_t> next;
  std::vector<std::int64_t> starts;
  for (int pj = 0; pj + 1 < field.Rows(); ++pj) {
    for (int pi = 0; pi + 1 < field.Columns(); ++pi) {
      const std::array<bool, 4> in = {field.IsInside(pi, pj), field.IsInside(pi + 1, pj),
                                      field.IsInside(pi + 1, pj + 1), field.IsInside(pi, pj + 1)};
      if (in[0] == in[1] && in[1] == in[2] && in[2] == in[3]) continue;
      // The edges anticlockwise from the south-west corner.
      const std::array<std::int64_t, 4> edge = {field.EastKey(pi, pj), field.NorthKey(pi + 1, pj),
                                                field.EastKey(pi, pj + 1), field.NorthKey(pi, pj)};
      std::array<std::int64_t, 4> crossing{};
      int count = 0, firstExit = -1;
      for (int k = 0; k < 4; ++k) {
        if (in[k] == in[(k + 1) % 4]) continue;
        if (in[k] && firstExit < 0) firstExit = count;
        crossing[count++] = edge[k];
      }
      auto link = [&](std::int64_t from, std::int64_t to) {
        next.emplace(from, to);
        starts.push_back(from);
      };
      auto at = [&](int k) { return crossing[(firstExit + k) % count]; };
      if (count == 2) {
        link(at(0), at(1));
        continue;
      }
      // A saddle: exit, entry, exit, entry. With its middle (the mean of its
      // corners) inside, each piece cuts off one outside corner; else each
      // closes one inside corner.
      const double corners = static_cast<double>(field.Inside(pi, pj)) + field.Inside(pi + 1, pj) +
                             field.Inside(pi + 1, pj + 1) + field.Inside(pi, pj + 1);
      if (corners > 0) {
        link(at(0), at(1));
        link(at(2), at(3));
      } else {
        link(at(0), at(3));
        link(at(2), at(1));
      }
    }
  }

  std::vector<TRing> rings;
  for (const std::int64_t start : starts) {
    if (!next.count(start)) continue;  // already on a ring
    TRing ring;
    std::int64_t key = start;
    for (auto it = next.find(key); it != next.end(); it = next.find(key)) {
      ring.push_back(field.Crossing(key));
      key = it->second;
      next.erase(it);
    }
    if (key != start) throw std::logic_error("contour ring does not close");
    ring.push_back(ring.front());
    rings.push_back(std::move(ring));
  }
  return rings;
}

}  // namespace corvane
