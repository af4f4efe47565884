/*
 * Tests the window geometry read and write functions against an ini file in a temporary folder. A
 * write replaces only the [WINDOW] section and leaves earlier sections untouched. A read yields
 * nothing for a missing file, a missing section or a size below 1. Writing creates missing
 * folders, and a write that runs out of room, or one through a symlink, leaves the user's settings
 * whole.
 */
#include "app/window/window_settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>

#include "support/file_size_limit.h"

namespace corvane {
namespace {

// Streams the whole file through its buffer into one string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test program run: ctest runs the tests in parallel.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvane-window-settings-test-" + std::to_string(QCoreApplication::applicationPid()));
    // Clears whatever an earlier run with the same process id left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = (folder_ / "TheQuarne2016.ini").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
  std::string file_;
};

TEST_F(WindowSettingsTest, SectionRoundTripKeepsTheOtherKeys) {
  const std::string settings =
      "[SETTINGS]\nDEVICEZOOM=9.8\nBOATCLASS=GRAND-SOLEIL39-NEW-C\n[COURSES]\nWAYPOINTS=183;177\n";
  std::ofstream(file_) << settings;
  // Two writes in a row: the second must replace the first section, not add another.
  const TWindowGeometry first{1400, 900, 420, false};
  ASSERT_TRUE(WriteWindowGeometry(file_, first));
  const TWindowGeometry second{1600, 1000, 380, true};
  ASSERT_TRUE(WriteWindowGeometry(file_, second));

  const std::string text = ReadAll(file_);
  // rfind(settings, 0) is 0 only when the text starts with the settings string.
  EXPECT_EQ(text.rfind(settings, 0), 0u) << "the settings keys come first, unchanged";
  EXPECT_EQ(text.find("[WINDOW]"), text.rfind("[WINDOW]")) << "one window section";
  const auto read = ReadWindowGeometry(file_);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Width, 1600);
  EXPECT_EQ(read->Height, 1000);
  EXPECT_EQ(read->SideColumnWidth, 380);
  EXPECT_TRUE(read->Maximized);
}

TEST_F(WindowSettingsTest, MissingOrBadSectionReadsNothing) {
  EXPECT_FALSE(ReadWindowGeometry(file_).has_value()) << "no file";
  std::ofstream(file_) << "[SETTINGS]\nDEVICEZOOM=9.8\n";
  EXPECT_FALSE(ReadWindowGeometry(file_).has_value()) << "no section";
  // trunc drops the earlier content; a width of -5 must reject the whole section, even though the
  // other keys are fine.
  std::ofstream(file_, std::ios::trunc) << "[WINDOW]\nWINDOWWIDTH=-5\nWINDOWHEIGHT=900\nWINDOWSIDECOLUMN=400\n";
  EXPECT_FALSE(ReadWindowGeometry(file_).has_value()) << "a size below 1";
}

TEST_F(WindowSettingsTest, WritingCreatesTheFile) {
  const std::string nested = (folder_ / "new" / "TheQuarne2016.ini").string();
  // A default geometry, written into a folder that does not exist yet.
  ASSERT_TRUE(WriteWindowGeometry(nested, TWindowGeometry{}));
  EXPECT_EQ(ReadWindowGeometry(nested)->Width, TWindowGeometry{}.Width);
}

TEST_F(WindowSettingsTest, AFullDiskOrALinkLeavesTheUsersSettingsWhole) {
  const std::string settings = "[SETTINGS]\nBOATCLASS=GRAND-SOLEIL39-NEW-C\n[COURSES]\nWAYPOINTS=183;177\n";
  std::ofstream(file_) << settings;
  {
    // Limits how far a file may grow while in scope, so the write runs out of room as on a full
    // disk.
    const test_support::TFileSizeLimit fullDisk(16);
    EXPECT_FALSE(WriteWindowGeometry(file_, TWindowGeometry{1400, 900, 420, false}));
  }
  EXPECT_EQ(ReadAll(file_), settings);
  // Only the settings file may remain in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1)
      << "no temporary file left";

  // Settings kept elsewhere behind a link stay there, the link a link.
  const std::filesystem::path kept = folder_ / "kept.ini";
  std::filesystem::rename(file_, kept);
  // The settings file becomes a link to the kept file.
  std::filesystem::create_symlink(kept, file_);
  ASSERT_TRUE(WriteWindowGeometry(file_, TWindowGeometry{1400, 900, 420, false}));
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
  // The write goes through the link to the kept file, whose settings still come first.
  EXPECT_EQ(ReadAll(kept).rfind(settings, 0), 0u);
  EXPECT_EQ(ReadWindowGeometry(file_)->Width, 1400);
}

}  // namespace
}  // namespace corvane
