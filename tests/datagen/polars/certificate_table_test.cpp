// Rating certificates read from their comma-separated layout and the model
// run on them: empty cells stay unknown, and a boat the model cannot build
// gets no numbers rather than made-up ones.

#include "tools/datagen/polars/certificate_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/datagen/polars/certificate_design.h"

namespace corvane::vpp {
namespace {

// A header with every column and one row built from the given dimension
// cells; performance cells "1.5" except beat_vmg_8, which is empty.
std::string Csv(const std::string& dimensions) {
  // The header lists the dimension columns and then one column per wind and quantity, each named
  // quantity_wind.
  std::string header =
      "cert_year,boat_year,sails,loa,beam,draft,displacement,genoa,main,spinnaker,spinnaker_asym,crew,"
      "wetted_surface";
  // The row starts with a cert_year of 2024 and an empty boat_year. The caller supplies the eleven
  // cells from sails to wetted_surface.
  std::string row = "2024,," + dimensions;
  for (int wind : kCertificateWinds) {
    for (const char* quantity : kCertificateQuantities) {
      const std::string name = std::string(quantity) + "_" + std::to_string(wind);
      header += "," + name;
      // A test expects this empty cell back as NaN at Performance[1][kBeatVmg].
      row += name == "beat_vmg_8" ? "," : ",1.5";
    }
  }
  return header + "\n" + row + "\n";
}

TEST(CertificateTableTest, ReadsDimensionsAndLeavesEmptyCellsUnknown) {
  // A sails cell of "white" is expected to set WhiteSails.
  std::istringstream in(Csv("white,10.5,3.4,1.9,4500,30,38,0,0,560,28"));
  const auto rows = ReadCertificates(in);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].WhiteSails);
  EXPECT_DOUBLE_EQ(rows[0].Loa, 10.5);
  EXPECT_DOUBLE_EQ(rows[0].Displacement, 4500);
  EXPECT_DOUBLE_EQ(rows[0].WettedSurface, 28);
  EXPECT_DOUBLE_EQ(rows[0].Performance[0][kBeatAngle], 1.5);
  EXPECT_TRUE(std::isnan(rows[0].Performance[1][kBeatVmg]));
}

TEST(CertificateTableTest, RefusesFilesWithoutAColumnOrWithABadCell) {
  struct Case {
    std::string name, csv, message;
  };
  std::string noCrew = Csv("white,10.5,3.4,1.9,4500,30,38,0,0,560,28");
  // Replaces ",crew," (6 characters) so that the crew column disappears while every other column
  // stays.
  noCrew.replace(noCrew.find(",crew,"), 6, ",crow,");
  const Case cases[] = {
      {"missing column", noCrew, "no column crew"},
      {"text in a number", Csv("white,10.5,3.4,deep,4500,30,38,0,0,560,28"), "line 2"},
      {"short row", Csv("white,10.5,3.4,1.9,4500,30,38,0,0,560"), "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.csv);
    try {
      ReadCertificates(in);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CertificateTableTest, WritesOneCellPerColumnAndEmptyCellsForUnknowns) {
  TPerformance p = UnknownPerformance();
  // Every other cell is left unknown. This value is expected back rounded to two decimals, as
  // "42.13".
  p[0][kBeatAngle] = 42.126;
  std::ostringstream out;
  WritePerformanceHeader(out);
  WritePerformanceRow(out, p);
  const std::string text = out.str();
  const std::string header = text.substr(0, text.find('\n'));
  const std::string row = text.substr(header.size() + 1);
  EXPECT_EQ(header.substr(0, 22), "beat_angle_6,beat_vmg_");
  // 83 commas means 84 columns in both header and row.
  EXPECT_EQ(std::count(header.begin(), header.end(), ','), 83);
  EXPECT_EQ(row.substr(0, 6), "42.13,");
  EXPECT_EQ(std::count(row.begin(), row.end(), ','), 83);
  // After "42.13," the first non-comma character is the newline at the end, so every other cell is
  // written empty.
  EXPECT_EQ(row.find_first_not_of(',', 6), row.size() - 1);  // only the newline follows
}

TEST(CertificateTableTest, BoatsTheModelCannotBuildGetNoNumbers) {
  struct Case {
    std::string name, dimensions;
  };
  const Case cases[] = {
      {"no displacement", "spinnaker,10.5,3.4,1.9,,30,38,80,0,560,28"},
      {"no mainsail", "spinnaker,10.5,3.4,1.9,4500,30,0,80,0,560,28"},
      {"draft within the canoe body", "spinnaker,10.5,3.4,0.2,4500,30,38,80,0,560,28"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(Csv(c.dimensions));
    // at(0) throws if no row was read. Every value for every wind must then be NaN.
    const TPerformance p = PredictPerformance(ReadCertificates(in).at(0));
    for (const auto& wind : p) {
      for (double value : wind) EXPECT_TRUE(std::isnan(value));
    }
  }
}

}  // namespace
}  // namespace corvane::vpp
