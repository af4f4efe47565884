#pragma once
// A file a command writes, named by one of its options (--gpx, --csv,
// --plot, --out): checked before the command does its work, so that a bad
// name costs nothing and an existing file is never emptied by a run that
// then fails, and written at the end in one piece through the program's one
// writer, so that a full disk leaves the previous file whole.

#include <string>

namespace corvane::cli {

class TOutputFile {
 public:
  // No file when `path` is empty. Throws TUsageError ("--gpx FILE: is a
  // folder") when the file cannot be written at all.
  TOutputFile(std::string option, std::string path);

  bool Named() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Replaces the file by `bytes`. Throws TContentError ("FILE: cannot be
  // written: No space left on device"), exit code 1, when that fails; the
  // file is then as it was.
  void Write(const std::string& bytes) const;

 private:
  std::string option_;
  std::string path_;
};

}  // namespace corvane::cli
