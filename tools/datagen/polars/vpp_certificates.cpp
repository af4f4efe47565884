// Runs the VPP on every row of a rating-certificate file and writes, row for
// row, the same performance columns as computed by the model (empty cells
// where it cannot compute a boat); prints the ratio tables ours /
// certificate, for all boats, white-sail boats and by length band.
//
//   vpp_certificates IN.csv OUT.csv

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/datagen/polars/certificate_compare.h"
#include "tools/datagen/polars/certificate_design.h"
#include "tools/datagen/polars/certificate_table.h"

namespace {

using corvane::vpp::TCertificate;

struct TBand {
  const char* Label;
  double From, To;  // length overall, metres
};
constexpr TBand kBands[] = {
    {"under 8 m", 0, 8}, {"8-10 m", 8, 10}, {"10-12 m", 10, 12}, {"12-15 m", 12, 15}, {"over 15 m", 15, 1e9},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.csv OUT.csv\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    const std::vector<TCertificate> certificates = corvane::vpp::ReadCertificates(in);
    std::ofstream out(argv[2]);
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    corvane::vpp::WritePerformanceHeader(out);
    std::vector<corvane::vpp::TPerformance> ours;
    for (const TCertificate& c : certificates) {
      ours.push_back(corvane::vpp::PredictPerformance(c));
      corvane::vpp::WritePerformanceRow(out, ours.back());
    }
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);

    std::cout << "All boats, ours / certificate:\n" << corvane::vpp::RatioTable(certificates, ours);
    std::cout << "\nWhite sails:\n"
              << corvane::vpp::RatioTable(certificates, ours, [](const TCertificate& c) { return c.WhiteSails; });
    for (const TBand& band : kBands) {
      std::cout << "\n"
                << band.Label << ":\n"
                << corvane::vpp::RatioTable(certificates, ours, [&](const TCertificate& c) {
                     return c.Loa >= band.From && c.Loa < band.To;
                   });
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vpp_certificates: %s\n", e.what());
    return 1;
  }
}
