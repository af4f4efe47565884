/*
 * Checks ImportGRIBFile, which brings a GRIB file into a program folder. A file from another
 * folder is copied under a ".grb" name that does not clash with a different file already there. A
 * file whose bytes match one already in the folder, or that already lies in it, is only named. A
 * file that cannot be read, or that does not start with the "GRIB" marker, is refused with a
 * reason that names it. Each test gets a fresh temporary folder holding a "downloads" source
 * folder and a "program" target folder.
 */
#include "app/window/grib_file_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace corvane {
namespace {

// Reads the whole file in binary, so contents compare byte for byte with what Write put there.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GRIBFileImportTest : public ::testing::Test {
 protected:
  // Both folders must exist before each test, since files are written into them and program() is
  // the import target.
  void SetUp() override {
    std::filesystem::create_directories(downloads() );
    std::filesystem::create_directories(program());
  }
  std::filesystem::path downloads() const { return temp_.path() / "downloads"; }
  std::filesystem::path program() const { return temp_.path() / "program"; }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    // The default open mode truncates, so writing to an existing path replaces its content.
    std::ofstream(file, std::ios::binary) << text;
  }
  TTempFolder temp_;
};

TEST_F(GRIBFileImportTest, AFileFromElsewhereIsCopiedUnderAFreeName) {
  Write(downloads() / "forecast.grib2", "GRIB new forecast");
  Write(program() / "forecast.grb", "GRIB older forecast");  // another file of that name: kept
  Write(downloads() / "same.grb", "GRIB same");
  Write(program() / "same.grb", "GRIB same");

  // The ".grib2" extension becomes ".grb". Since "forecast.grb" holds different bytes, the import
  // takes the next free name, "forecast (2)". The returned Name has no extension.
  const TGRIBFileImport copied = ImportGRIBFile(downloads() / "forecast.grib2", program());
  EXPECT_EQ(copied.Name, "forecast (2)");
  EXPECT_TRUE(copied.Copied);
  EXPECT_EQ(ReadAll(program() / "forecast (2).grb"), "GRIB new forecast");
  EXPECT_EQ(ReadAll(program() / "forecast.grb"), "GRIB older forecast");
  EXPECT_TRUE(std::filesystem::exists(downloads() / "forecast.grib2")) << "the original stays";

  // A second import of the same source finds "forecast (2).grb" by its content and copies nothing.
  const TGRIBFileImport again = ImportGRIBFile(downloads() / "forecast.grib2", program());
  EXPECT_EQ(again.Name, "forecast (2)") << "the same content is found, not copied a third time";
  EXPECT_FALSE(again.Copied);

  const TGRIBFileImport same = ImportGRIBFile(downloads() / "same.grb", program());
  EXPECT_EQ(same.Name, "same");
  EXPECT_FALSE(same.Copied);
}

TEST_F(GRIBFileImportTest, AFileInTheFolderIsOnlyChosen) {
  Write(program() / "here.grb", "GRIB here");
  // The source already lies in the target folder, so it is chosen without a copy and with no
  // error.
  const TGRIBFileImport chosen = ImportGRIBFile(program() / "here.grb", program());
  EXPECT_EQ(chosen.Name, "here");
  EXPECT_FALSE(chosen.Copied);
  EXPECT_TRUE(chosen.Error.empty());
}

TEST_F(GRIBFileImportTest, WhatIsNoGRIBFileIsRefusedWithTheReason) {
  Write(downloads() / "notes.grb", "Tide notes for Saturday");
  // Two bytes are fewer than the four-byte marker, and such a file must still be refused by the
  // marker check.
  Write(downloads() / "short.grb", "GR");
  struct Case {
    const char* name;
    std::filesystem::path file;
    const char* reason;
  };
  // A missing path and a folder give the same reason. Each refusal must also name the path.
  const Case cases[] = {
      {"text", downloads() / "notes.grb", "does not begin with \"GRIB\""},
      {"shorter than the marker", downloads() / "short.grb", "does not begin with \"GRIB\""},
      {"missing", downloads() / "gone.grb", "is no file that can be read"},
      {"a folder", downloads(), "is no file that can be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TGRIBFileImport refused = ImportGRIBFile(c.file, program());
    EXPECT_TRUE(refused.Name.empty());
    EXPECT_NE(refused.Error.find(c.reason), std::string::npos) << refused.Error;
    EXPECT_NE(refused.Error.find(c.file.string()), std::string::npos) << "names the file";
  }
  // No refused case may leave anything in the program folder.
  EXPECT_TRUE(std::filesystem::is_empty(program())) << "nothing copied";
}

}  // namespace
}  // namespace corvane
