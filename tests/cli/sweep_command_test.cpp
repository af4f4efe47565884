// corvane sweep: a row per start with the best start marked, a plot of the
// size asked for, the CSV and JSON forms, and the arguments it refuses.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_corvane.h"

namespace corvane {
namespace {

// The table's rows: the lines after its header line.
std::vector<std::string> Rows(const std::string& out) {
  // Gives an empty vector when no line starts with the header, so the row-count assertions below
  // also catch a missing table.
  std::istringstream lines(out);
  std::vector<std::string> rows;
  bool table = false;
  for (std::string line; std::getline(lines, line);) {
    // This test comes before the header test, so the header line itself is never taken; blank
    // lines after the header are skipped.
    if (table && !line.empty()) rows.push_back(line);
    // rfind at position 0 is a prefix test: it matches only text that starts at the line's first
    // character.
    if (line.rfind("  Start  To HW", 0) == 0) table = true;
  }
  return rows;
}

TEST(SweepCommandTest, OneRowPerStartTheBestMarkedAndAPlotOfTheAskedSize) {
  const TCorvaneRunner corvane;
  const std::string plot = (corvane.Documents().path() / "sweep.png").string();
  const std::string csv = (corvane.Documents().path() / "sweep.csv").string();
  const TCorvaneOutcome outcome =
      corvane.Run({"sweep", "--from", "2016-09-01 09:00", "--to", "2016-09-01 21:00", "--step", "10", "--plot", plot,
                   "--width", "900", "--height", "500", "--csv", csv});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const std::vector<std::string> rows = Rows(outcome.out);
  // Twelve hours at a ten-minute step is 720 / 10 = 72 steps, and with the first start that gives
  // 73 rows, both ends included.
  ASSERT_EQ(rows.size(), 73u) << outcome.out;
  int marked = 0;
  // The best start's row is the one that begins with "* ".
  for (const std::string& row : rows) marked += row.rfind("* ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(marked, 1);
  // Characters 2 to 6 of a row hold the start's clock time, after the two-character mark column,
  // so the first and last rows show the window's two ends.
  EXPECT_EQ(rows.front().substr(2, 5), "09:00");
  EXPECT_EQ(rows.back().substr(2, 5), "21:00");
  EXPECT_NE(outcome.out.find("  Best start        2016-09-01 "), std::string::npos) << outcome.out;

  const QImage image(QString::fromStdString(plot));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 900);
  EXPECT_EQ(image.height(), 500);

  std::ifstream table(csv);
  int lines = 0;
  for (std::string line; std::getline(table, line);) ++lines;
  // The 73 starts plus one header line give 74 lines.
  EXPECT_EQ(lines, 74) << "a header and a line per start";
}

TEST(SweepCommandTest, JsonGivesEveryStartWithItsLegsAndTheBest) {
  const TCorvaneOutcome outcome = TCorvaneRunner().Run(
      {"sweep", "--json", "--course", "183,177,37", "--wind", "12@60", "--from", "2016-09-01 14:00", "--to",
       "2016-09-01 15:00", "--step", "30"});
  // 14:00 to 15:00 at a 30-minute step gives the starts 14:00, 14:30 and 15:00, and the three
  // marks of the course make two legs.
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  ASSERT_EQ(json.at("Starts").size(), 3u);
  EXPECT_EQ(json.at("Legs").size(), 2u);
  // Best is an index into Starts, so it must be non-negative before it is used as one below.
  const int best = json.at("Best").get<int>();
  ASSERT_GE(best, 0);
  double shortest = 1e9;
  for (const nlohmann::json& start : json.at("Starts")) {
    EXPECT_TRUE(start.at("Complete").get<bool>());
    EXPECT_EQ(start.at("Legs").size(), 2u);
    shortest = std::min(shortest, start.at("TotalHours").get<double>());
  }
  // Only the best start's time is compared with the shortest, so a tie between starts passes
  // whichever of them is marked.
  EXPECT_DOUBLE_EQ(json.at("Starts")[static_cast<std::size_t>(best)].at("TotalHours").get<double>(), shortest);
  EXPECT_EQ(json.at("Starts")[0].at("StartLOC").get<std::string>(), "2016-09-01 14:00");
}

TEST(SweepCommandTest, ARefusedLegIsShownInItsRowAndNoStartIsBest) {
  const TCorvaneOutcome outcome = TCorvaneRunner().Run(
      {"sweep", "--boat", "DUO-CLASSIC-420", "--course", "37,183,177", "--wind", "10@105", "--from",
       "2016-09-01 15:00", "--to", "2016-09-01 15:20"});
  // Exit code 1 means no start could be routed, unlike the 2 given for refused arguments.
  EXPECT_EQ(outcome.code, 1);
  const std::vector<std::string> rows = Rows(outcome.out);
  // With no --step, twenty minutes give three rows, as a ten-minute step would.
  ASSERT_EQ(rows.size(), 3u) << outcome.out;
  for (const std::string& row : rows) {
    EXPECT_NE(row.find("Run "), std::string::npos) << row;
    EXPECT_NE(row.find("Reach not routed"), std::string::npos) << row;
    EXPECT_NE(row.find("Polars not valid reach!"), std::string::npos) << row;
  }
  EXPECT_NE(outcome.out.find("Best start        none"), std::string::npos);
}

TEST(SweepCommandTest, RefusesArgumentsItCannotUse) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // a fragment of standard error
  };
  const std::vector<Case> cases = {
      {"no window", {"sweep"}, "--from is required"},
      {"a time that is none", {"sweep", "--from", "tomorrow", "--to", "2016-09-01 12:00"}, "--from tomorrow"},
      {"backwards",
       {"sweep", "--from", "2016-09-01 12:00", "--to", "2016-09-01 11:00"},
       "the last start comes before the first"},
      {"no step", {"sweep", "--from", "2016-09-01 11:00", "--to", "2016-09-01 12:00", "--step", "0"}, "at least 1"},
      {"the moment of route",
       {"sweep", "--time", "2016-09-01 11:00", "--from", "2016-09-01 11:00", "--to", "2016-09-01 12:00"},
       "a sweep's starts are set by --from and --to"},
      {"a plot too large",
       {"sweep", "--from", "2016-09-01 11:00", "--to", "2016-09-01 12:00", "--plot", "x.png", "--width", "9000"},
       "the plot is 200 x 150 to 4000 x 4000 pixels"},
  };
  // Every case must exit with 2 and put its fragment in standard error; SCOPED_TRACE names the
  // failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TCorvaneOutcome outcome = TCorvaneRunner().Run(c.args);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace corvane
