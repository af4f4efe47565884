/*
 * Validates a chosen file by its first four bytes. It then reuses the file in place, reuses an
 * identical file already in the folder, or copies it under the first free name. Names run from
 * stem through stem (kMaxNameTries), and an existing file of other content is skipped, never
 * overwritten. The result carries the list name, whether a copy was made, and an error text for
 * the user.
 */
#include "app/window/grib_file_import.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace corvane {
namespace {

constexpr const char* kGRIBExtension = ".grb";
// Enough to find a free name; beyond it the folder is in a state the user
// should look at.
constexpr int kMaxNameTries = 100;

bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // Different sizes or an unreadable file count as different; only equal sizes reach the byte
  // comparison, so the three-argument equal cannot run past the second file.
  if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(second));
}

bool BeginsAsGRIB(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  return in.read(head, 4) && std::string(head, 4) == "GRIB";
}

}  // namespace

TGRIBFileImport ImportGRIBFile(const std::filesystem::path& source, const std::filesystem::path& folder) {
  TGRIBFileImport result;
  const std::string shown = source.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) {
    result.Error = shown + " is no file that can be read.";
    return result;
  }
  if (!BeginsAsGRIB(source)) {
    result.Error = shown + " is no GRIB file: it does not begin with \"GRIB\".";
    return result;
  }
  // If equivalent fails it sets error and yields false, so the file is copied instead of chosen in
  // place.
  if (source.extension() == kGRIBExtension &&
      std::filesystem::equivalent(source.parent_path(), folder, error)) {
    result.Name = source.stem().string();
    return result;
  }
  // A failure here is not reported on its own; it shows up as the copy error below.
  std::filesystem::create_directories(folder, error);
  const std::string stem = source.stem().string();
  for (int n = 1; n <= kMaxNameTries; ++n) {
    const std::string name = n == 1 ? stem : stem + " (" + std::to_string(n) + ")";
    const std::filesystem::path target = folder / (name + kGRIBExtension);
    if (std::filesystem::exists(target, error)) {
      if (SameContent(source, target)) {
        result.Name = name;
        return result;
      }
      continue;
    }
    if (!std::filesystem::copy_file(source, target, error)) {
      result.Error = shown + " could not be copied to " + target.string() + ": " + error.message() + ".";
      return result;
    }
    result.Name = name;
    result.Copied = true;
    return result;
  }
  result.Error = "The folder " + folder.string() + " holds too many files named " + stem + ".";
  return result;
}

}  // namespace corvane
