// The program's one file writer: whatever fails, the previous file stays
// whole and no temporary file is left; what is not a regular file is
// refused untouched; a link stays a link; two writers at once leave one
// whole file.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/file_tools.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder's entry names, with no order promised, which is why they are only compared with a
// single name.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(FileWriterTest, AWriteThatFailsLeavesThePreviousFileWholeAndNoTemporaryFile) {
  const TTempFolder temp;
  const fs::path file = temp.path() / "settings.ini";
  const TFileTools tools;
  std::error_code error;
  ASSERT_TRUE(tools.SaveFile(file.string(), "[COURSE]\nWAYPOINTS=183;177\n", error)) << error.message();
  {
    // The limit holds only inside this block, so the save of 4096 bytes fails while the checks
    // below run without it.
    const test_support::TFileSizeLimit fullDisk(64);
    EXPECT_FALSE(tools.SaveFile(file.string(), std::string(4096, 'x'), error));
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(Contents(file), "[COURSE]\nWAYPOINTS=183;177\n");
  // The target is the only entry left, so the failed save removed its temporary file.
  EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"settings.ini"});
}

TEST(FileWriterTest, WhatIsNoRegularFileIsRefusedUntouched) {
  const TTempFolder temp;
  fs::create_directory(temp.path() / "folder");
  // A named pipe that only the owner may read and write.
  ASSERT_EQ(::mkfifo((temp.path() / "fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    fs::path target;
    const char* why;
  };
  // Each target is paired with the reason WhyNotWritable must give for it, word for word.
  const Case cases[] = {
      {"a folder", temp.path() / "folder", "is a folder"},
      {"a FIFO", temp.path() / "fifo", "is a FIFO"},
      {"a device", "/dev/null", "is a device"},
      {"a missing folder", temp.path() / "missing" / "file.csv", "lies in no folder that exists"},
      {"no name", "", "names no file"},
  };
  const TFileTools tools;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tools.WhyNotWritable(c.target.string()), c.why);
    std::error_code error;
    EXPECT_FALSE(tools.SaveFile(c.target.string(), "x", error));
    // Every refused target gives invalid_argument, whatever its reason.
    EXPECT_EQ(error, std::errc::invalid_argument);
  }
  // These checks show the folder, the pipe and the device were left as they were.
  EXPECT_TRUE(fs::is_directory(temp.path() / "folder"));
  EXPECT_TRUE(fs::is_fifo(temp.path() / "fifo"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // An empty reason means writable, here for a new file in a folder that exists.
  EXPECT_EQ(tools.WhyNotWritable((temp.path() / "new.gpx").string()), "");
}

TEST(FileWriterTest, ALinkStaysALinkAndTheFileItPointsToIsReplaced) {
  const TTempFolder temp;
  fs::create_directory(temp.path() / "real");
  const fs::path real = temp.path() / "real" / "corvane.ini";
  const fs::path link = temp.path() / "corvane.ini";
  std::ofstream(real) << "old\n";
  fs::create_symlink(real, link);
  std::error_code error;
  ASSERT_TRUE(TFileTools().SaveFile(link.string(), "new\n", error)) << error.message();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new\n");
  // The link's target was replaced in its own folder, and no temporary file is left beside it.
  EXPECT_EQ(Names(temp.path() / "real"), std::vector<std::string>{"corvane.ini"});
}

TEST(FileWriterTest, TwoWritersAtOnceLeaveOneWholeFileAtEveryMoment) {
  const TTempFolder temp;
  const fs::path file = temp.path() / "course.gpx";
  // The two texts differ in length and letter, so a partial or mixed read matches neither.
  const std::string first(20000, 'a');
  const std::string second(30000, 'b');
  std::error_code error;
  ASSERT_TRUE(TFileTools().SaveFile(file.string(), first, error));
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  const auto write = [&](const std::string& text) {
    for (int k = 0; k < 200; ++k) {
      std::error_code e;
      // Each writer saves 200 times, and any save that fails is counted.
      if (!TFileTools().SaveFile(file.string(), text, e)) ++failures;
    }
  };
  int torn = 0;
  std::thread reader([&] {
    // Any read that is not exactly one of the two whole texts counts as torn, an empty one
    // included, so the file must never be missing or partial while it is replaced.
    while (!done) {
      const std::string seen = Contents(file);
      if (seen != first && seen != second) ++torn;
    }
  });
  std::thread a(write, first);
  std::thread b(write, second);
  a.join();
  b.join();
  // Set only after both writers have joined, so the reader watches every save.
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  // Neither writer left a temporary file behind.
  EXPECT_EQ(Names(temp.path()), std::vector<std::string>{"course.gpx"});
}

}  // namespace
}  // namespace corvane
