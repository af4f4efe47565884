/*
 * Checks on construction that a named output file can be written, reporting the reason as a usage
 * error under the option's name, and writes the bytes later, reporting a failure as a content
 * error.
 */
#include "cli/output_file.h"

#include <system_error>
#include <utility>

#include "cli/cli_context.h"
#include "core/file_tools.h"

namespace corvane::cli {

TOutputFile::TOutputFile(std::string option, std::string path) : option_(std::move(option)), path_(std::move(path)) {
  if (path_.empty()) return;
  const std::string why = TFileTools().WhyNotWritable(path_);
  if (!why.empty()) throw TUsageError(option_ + " " + path_ + ": " + why);
}

void TOutputFile::Write(const std::string& bytes) const {
  std::error_code error;
  if (!TFileTools().SaveFile(path_, bytes, error)) {
    throw TContentError(path_ + ": cannot be written: " + error.message());
  }
}

}  // namespace corvane::cli
