#pragma once
// The import of a polar from a file the user picks: a rating certificate
// (JSON, polars/rating_certificate.h) or a polar of another navigation
// program (text, polars/polar_exchange.h). Which one a file is, is told by
// its content, not its name: certificates are saved under any extension,
// and exports of other programs use ".txt", ".csv" and ".pol" alike. A text
// whose first character (after a byte-order mark and white space) is "{" is
// a certificate; neither text format of other programs begins so.

#include <string>

#include "polars/polar_exchange.h"

namespace corvane {

struct TPolarFileText {
  bool Ok = false;
  std::string Text;   // the file's bytes, a UTF-8 byte-order mark dropped
  std::string Error;  // why it could not be read; empty when Ok
};

// Reads a polar file of at most kPolarFileMaxBytes. Error "cannot read
// <FileName>" for a file (or folder) that cannot be read, and "the file is
// larger than 1000000 bytes, the most a polar file may hold" for a larger
// one, which is read no further than that (a device that never ends, too).
TPolarFileText ReadPolarFileText(const std::string& FileName);

// True when Text (a byte-order mark dropped) is a rating certificate.
bool IsRatingCertificate(const std::string& Text);

// Reads the file as a certificate or as a polar of another program.
TPolarImport ReadPolarImportFile(const std::string& FileName);

}  // namespace corvane
