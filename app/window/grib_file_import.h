#pragma once
// "Open GRIB file…": the GRIB wind list shows the ".grb" files of the
// program's folder, so a file chosen elsewhere is copied in beside them
// (the original stays where it was). A file already in the folder is only
// chosen; another of the same name is never overwritten.

#include <filesystem>
#include <string>

namespace corvane {

struct TGRIBFileImport {
  std::string Name;   // the list's name of the file (no folder, no extension); empty on failure
  bool Copied = false;
  std::string Error;  // why nothing could be chosen, for the user
};

// Checks that source begins as a GRIB file does ("GRIB"), then finds its
// place in folder: the file itself when it lies there with the ".grb"
// extension; a file there of the same content; else a free name ("stem",
// "stem (2)", ...) with ".grb" to copy it to.
TGRIBFileImport ImportGRIBFile(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace corvane
