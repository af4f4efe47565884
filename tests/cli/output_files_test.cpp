// The files the commands write (route --gpx, sweep --csv and --plot, chart
// --out, print --out): a bad name or a bad argument is refused before any
// file is touched, a file that is not a regular file is refused for what it
// is, and a write that fails (a full disk) says so with exit code 1 and
// leaves the previous file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_corvane.h"
#include "support/file_size_limit.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShortSweep = {"--from", "2016-09-01 14:00", "--to", "2016-09-01 14:30"};

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OutputFilesTest : public ::testing::Test {
 protected:
  // A file the user keeps, named `name` in the documents folder.
  std::string Kept(const std::string& name) const {
    const fs::path file = runner_.Documents().path() / name;
    std::ofstream(file) << kKept;
    return file.string();
  }
  TCorvaneOutcome Run(std::vector<std::string> args) const { return runner_.Run(std::move(args)); }

  static constexpr const char* kKept = "the user's own file\n";
  TCorvaneRunner runner_;
};

TEST_F(OutputFilesTest, ABadArgumentLeavesTheFileUntouched) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // FILE stands for the kept file
    const char* err;                // the start of standard error
  };
  const std::vector<Case> cases = {
      {"sweep whose last start comes first",
       {"sweep", "--csv", "FILE", "--from", "2016-09-01 15:00", "--to", "2016-09-01 14:00"},
       "corvane: --from 2016-09-01 15:00 --to 2016-09-01 14:00 --step 10: the last start comes before the first"},
      {"route outside the tide table", {"route", "--gpx", "FILE", "--time", "1990-01-01 10:00"},
       "corvane: 1990-01-01 10:00 lies outside the tide table"},
      {"sweep plot too small",
       {"sweep", "--plot", "FILE", "--width", "10", "--from", "2016-09-01 14:00", "--to", "2016-09-01 14:30"},
       "corvane: --width 10 --height 700"},
      {"print of a missing track", {"print", "--out", "FILE", "--track", "9"}, "corvane: --track 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Kept("kept.out");
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a == "FILE" ? file : a);
    const TCorvaneOutcome outcome = Run(args);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.err.rfind(c.err, 0), 0u) << outcome.err;
    EXPECT_EQ(Contents(file), kKept);
  }
}

TEST_F(OutputFilesTest, WhatIsNoRegularFileIsRefusedBeforeTheWork) {
  const fs::path folder = runner_.Documents().path() / "sheets";
  fs::create_directory(folder);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"csv to a device", {"sweep", "--csv", "/dev/full"}, "corvane: --csv /dev/full: is a device\n"},
      {"gpx to a device", {"route", "--gpx", "/dev/full"}, "corvane: --gpx /dev/full: is a device\n"},
      {"sheets to a folder", {"print", "--out", folder.string()}, "corvane: --out " + folder.string() + ": is a folder\n"},
      {"chart to a device", {"chart", "--out", "/dev/full"}, "corvane: --out /dev/full: is a device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (args.front() == "sweep") args.insert(args.end(), kShortSweep.begin(), kShortSweep.end());
    const TCorvaneOutcome outcome = Run(args);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(OutputFilesTest, AFullDiskIsAFailureAndTheFileStaysAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"route --gpx", {"route", "--gpx", "FILE"}},
      {"sweep --csv", {"sweep", "--csv", "FILE", "--from", "2016-09-01 14:00", "--to", "2016-09-01 14:30"}},
      {"sweep --plot", {"sweep", "--plot", "FILE", "--from", "2016-09-01 14:00", "--to", "2016-09-01 14:30"}},
      {"chart --out", {"chart", "--out", "FILE", "--width", "300", "--height", "200"}},
      {"print --out", {"print", "--out", "FILE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Kept("kept.out");
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(a == "FILE" ? file : a);
    TCorvaneOutcome outcome;
    {
      // Each of these outputs is longer than the limit.
      const test_support::TFileSizeLimit fullDisk(300);
      outcome = Run(args);
    }
    EXPECT_EQ(outcome.code, 1) << outcome.out;
    EXPECT_NE(outcome.err.find(file + ": cannot be written: File too large\n"), std::string::npos) << outcome.err;
    EXPECT_EQ(Contents(file), kKept);
    for (const auto& entry : fs::recursive_directory_iterator(runner_.Documents().path())) {
      EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file was left: " << entry.path();
    }
  }
}

}  // namespace
}  // namespace corvane
