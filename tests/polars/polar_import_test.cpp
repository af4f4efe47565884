// The import of a file the user picks: a rating certificate or a polar of
// another program, told apart by content whatever the file is called.

#include "polars/polar_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rating_certificate_fixture.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

// Rereads the fixture file on each call; the same certificate text is written under three
// different file names below.
std::string CertificateText() { return testing::RatingCertificateText(); }

TEST(PolarImportTest, TheContentTellsTheKind) {
  // A semicolon-separated matrix of angle rows under wind-speed columns; its expected 4.0 is the
  // 40-degree row's value under 6 kts, the first data column.
  const std::string matrix = "TWA\\TWS;6;20\n40;4;6\n52;4.5;7\n150;4;7.2\n";
  struct Case {
    const char* name;
    const char* file;
    std::string text;
    double beatSpeedAt6;  // Velocity[1][0]
  };
  // Each extension carries both kinds, so the name decides nothing; the .pol case puts a
  // byte-order mark, a CRLF, a blank line and spaces before the brace, and all of them must be
  // skipped.
  const std::vector<Case> cases{
      {"certificate as .json", "boat.json", CertificateText(), 4.794950},
      {"certificate as .txt", "boat.txt", CertificateText(), 4.794950},
      {"certificate after a byte-order mark and blank lines", "boat.pol", "\xEF\xBB\xBF\r\n\n  " + CertificateText(),
       4.794950},
      {"matrix as .json", "matrix.json", matrix, 4.0},
      {"matrix as .csv", "matrix.csv", matrix, 4.0},
  };
  const TTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.folder() + c.file;
    // Binary mode writes the mark and the CR bytes unchanged; the temporary stream closes at the
    // end of the statement, before the file is read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const TPolarImport read = ReadPolarImportFile(file);
    // ASSERT leaves the whole test on the first failed read and prints its Error.
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_NEAR(read.Polars.Velocity[1][0], c.beatSpeedAt6, 1e-6);
  }
}

TEST(PolarImportTest, UnreadableFiles) {
  const TTempFolder folder;
  const std::string missing = folder.folder() + "missing.json";
  EXPECT_EQ(ReadPolarImportFile(missing).Error, "cannot read " + missing);
  EXPECT_EQ(ReadPolarImportFile(folder.folder()).Error, "cannot read " + folder.folder() + ": it is a folder");
  const std::string large = folder.folder() + "large.json";
  // Two bytes over kPolarFileMaxBytes and starting with a brace, so only the size check can
  // produce this message.
  std::ofstream(large, std::ios::binary) << "{" << std::string(kPolarFileMaxBytes, ' ') << "}";
  const TPolarImport read = ReadPolarImportFile(large);
  EXPECT_FALSE(read.Ok);
  EXPECT_EQ(read.Error, "the file is larger than 1000000 bytes, the most a polar file may hold");
}

TEST(PolarImportTest, IsRatingCertificate) {
  // Only the first non-whitespace character counts: an unclosed brace passes, while a brace after
  // other text does not.
  EXPECT_TRUE(IsRatingCertificate("{}"));
  EXPECT_TRUE(IsRatingCertificate(" \t\r\n{"));
  EXPECT_FALSE(IsRatingCertificate(""));
  EXPECT_FALSE(IsRatingCertificate("TWA;6;8"));
  EXPECT_FALSE(IsRatingCertificate("! {comment}"));
}

}  // namespace
}  // namespace corvane
