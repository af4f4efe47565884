#include "polars/polar_import.h"

#include <cstddef>
#include <fstream>

#include "core/file_tools.h"
#include "polars/rating_certificate.h"

namespace corvane {

TPolarFileText ReadPolarFileText(const std::string& FileName) {
  TPolarFileText file;
  const std::string cannotRead = "cannot read " + FileName;
  // A folder opens as a stream and reads as an empty file, a FIFO waits
  // for a writer for ever, a device may never end.
  const std::string what = TFileTools().NotARegularFile(FileName);
  if (!what.empty()) {
    file.Error = cannotRead + ": it " + what;
    return file;
  }
  std::ifstream in(FileName, std::ios::binary);
  if (!in) {
    file.Error = cannotRead;
    return file;
  }
  // One byte more than the limit is read: a larger file is told by what was
  // read rather than by its size, which a pipe or a device does not have.
  file.Text.assign(kPolarFileMaxBytes + 1, '\0');
  in.read(file.Text.data(), static_cast<std::streamsize>(file.Text.size()));
  if (in.bad()) {
    file.Text.clear();
    file.Error = cannotRead;
    return file;
  }
  file.Text.resize(static_cast<std::size_t>(in.gcount()));
  if (file.Text.size() > kPolarFileMaxBytes) {
    file.Text.clear();
    file.Error =
        "the file is larger than " + std::to_string(kPolarFileMaxBytes) + " bytes, the most a polar file may hold";
    return file;
  }
  if (file.Text.rfind("\xEF\xBB\xBF", 0) == 0) file.Text.erase(0, 3);
  file.Ok = true;
  return file;
}

bool IsRatingCertificate(const std::string& Text) {
  const std::size_t first = Text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && Text[first] == '{';
}

TPolarImport ReadPolarImportFile(const std::string& FileName) {
  const TPolarFileText file = ReadPolarFileText(FileName);
  if (!file.Ok) return RejectedPolarImport(file.Error);
  return IsRatingCertificate(file.Text) ? ReadRatingCertificate(file.Text) : ReadPolarExchange({file.Text});
}

}  // namespace corvane
