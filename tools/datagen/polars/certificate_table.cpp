/*
 * Reads and writes the certificate CSV by column name, so columns may come in any order.
 * Performance columns are named "<quantity>_<wind>": for example "beat_vmg_8" is wind 1, quantity
 * 1. Both the reader and the writers use that naming and visit winds in the outer loop and
 * quantities in the inner one. Empty cells read as NaN, and NaN is written back as an empty cell.
 */
#include "tools/datagen/polars/certificate_table.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

namespace corvane::vpp {

namespace {

std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream stream(line);
  while (std::getline(stream, cell, ',')) cells.push_back(cell);
  // getline yields no field after a trailing comma, so "a,b," would give only two cells without
  // this line. Pushing the empty third cell keeps the count equal to the header's.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

double Number(const std::string& cell) {
  if (cell.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::size_t used = 0;
  const double value = std::stod(cell, &used);
  // stod skips leading whitespace but stops at any trailing text, so "1.5 " or "3x" throws with
  // the cell text. The row loop turns that into an error that names the line.
  if (used != cell.size()) throw std::invalid_argument(cell);
  return value;
}

std::string PerformanceColumn(std::size_t wind, std::size_t quantity) {
  return std::string(kCertificateQuantities[quantity]) + "_" + std::to_string(kCertificateWinds[wind]);
}

}  // namespace

TPerformance UnknownPerformance() {
  TPerformance p;
  for (auto& row : p) row.fill(std::numeric_limits<double>::quiet_NaN());
  return p;
}

std::vector<TCertificate> ReadCertificates(std::istream& in) {
  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("certificates: no header line");
  // Dropping a trailing CR lets files with CRLF line endings match the column names.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::vector<std::string> header = SplitCells(line);
  std::map<std::string, std::size_t> column;
  // If a header name appears twice, the later column wins.
  for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
  const auto index = [&](const std::string& name) {
    const auto it = column.find(name);
    if (it == column.end()) throw std::runtime_error("certificates: no column " + name);
    return it->second;
  };
  const std::size_t sails = index("sails");
  // All required columns are looked up before any row is read, so a missing column fails at once.
  // The row loop reads these by position: dims[0] is loa through dims[9] wetted_surface.
  const std::array<std::size_t, 11> dims{
      index("loa"),  index("beam"),      index("draft"),          index("displacement"), index("genoa"),
      index("main"), index("spinnaker"), index("spinnaker_asym"), index("crew"),         index("wetted_surface"),
      sails};
  std::array<std::array<std::size_t, kCertificateQuantities.size()>, kCertificateWinds.size()> perf{};
  for (std::size_t w = 0; w < kCertificateWinds.size(); ++w) {
    for (std::size_t q = 0; q < kCertificateQuantities.size(); ++q) perf[w][q] = index(PerformanceColumn(w, q));
  }

  std::vector<TCertificate> rows;
  for (int lineNo = 2; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> cells = SplitCells(line);
    if (cells.size() != header.size()) {
      throw std::runtime_error("certificates: line " + std::to_string(lineNo) + " has " + std::to_string(cells.size()) +
                               " cells, not " + std::to_string(header.size()));
    }
    try {
      TCertificate c;
      // Any other value in the sails cell, including an empty one, leaves WhiteSails false.
      c.WhiteSails = cells[sails] == "white";
      c.Loa = Number(cells[dims[0]]);
      c.Beam = Number(cells[dims[1]]);
      c.Draft = Number(cells[dims[2]]);
      c.Displacement = Number(cells[dims[3]]);
      c.Genoa = Number(cells[dims[4]]);
      c.Main = Number(cells[dims[5]]);
      c.Spinnaker = Number(cells[dims[6]]);
      c.SpinnakerAsym = Number(cells[dims[7]]);
      c.Crew = Number(cells[dims[8]]);
      c.WettedSurface = Number(cells[dims[9]]);
      for (std::size_t w = 0; w < perf.size(); ++w) {
        for (std::size_t q = 0; q < perf[w].size(); ++q) c.Performance[w][q] = Number(cells[perf[w][q]]);
      }
      rows.push_back(c);
    } catch (const std::invalid_argument&) {
      throw std::runtime_error("certificates: line " + std::to_string(lineNo) + " holds a cell that is not a number");
    }
  }
  return rows;
}

void WritePerformanceHeader(std::ostream& out) {
  for (std::size_t w = 0; w < kCertificateWinds.size(); ++w) {
    for (std::size_t q = 0; q < kCertificateQuantities.size(); ++q) {
      // w + q is 0 only for the first column, so every later column gets a leading comma.
      out << (w + q == 0 ? "" : ",") << PerformanceColumn(w, q);
    }
  }
  out << '\n';
}

void WritePerformanceRow(std::ostream& out, const TPerformance& row) {
  char cell[32];
  for (std::size_t w = 0; w < row.size(); ++w) {
    for (std::size_t q = 0; q < row[w].size(); ++q) {
      if (w + q != 0) out << ',';
      // A non-finite value leaves the cell empty, which ReadCertificates reads back as NaN.
      if (std::isfinite(row[w][q])) {
        std::snprintf(cell, sizeof cell, "%.2f", row[w][q]);
        out << cell;
      }
    }
  }
  out << '\n';
}

}  // namespace corvane::vpp
