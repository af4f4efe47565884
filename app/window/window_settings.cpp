#include "app/window/window_settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/file_tools.h"
#include "core/settings_tools.h"

namespace corvane {
namespace {

// Keys of the section; unique in the whole file, since the settings reader
// looks keys up without regard to sections.
constexpr const char* kKeyWidth = "WINDOWWIDTH";
constexpr const char* kKeyHeight = "WINDOWHEIGHT";
constexpr const char* kKeySideColumn = "WINDOWSIDECOLUMN";
constexpr const char* kKeyMaximized = "WINDOWMAXIMIZED";
constexpr const char* kKeyResults = "WINDOWRESULTS";
constexpr const char* kKeyFolded = "WINDOWFOLDED";
constexpr const char* kKeyGRIBFile = "WINDOWGRIBFILE";
constexpr const char* kKeyLegend = "WINDOWLEGEND";
// Panel names are plain words; the list separator cannot occur in them.
constexpr char kFoldedSeparator = ';';

bool IsSectionHeader(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '[';
}

bool IsWindowSection(const std::string& line) {
  std::string trimmed;
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r') trimmed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return trimmed == std::string("[") + kWindowSection + "]";
}

}  // namespace

std::optional<TWindowGeometry> ReadWindowGeometry(const std::string& file) {
  const TSettingsTools tools;
  TWindowGeometry g;
  g.Width = tools.Read("", file, kKeyWidth, kWindowSection, 0);
  g.Height = tools.Read("", file, kKeyHeight, kWindowSection, 0);
  g.SideColumnWidth = tools.Read("", file, kKeySideColumn, kWindowSection, 0);
  g.Maximized = tools.Read("", file, kKeyMaximized, kWindowSection, 0) != 0;
  if (g.Width <= 0 || g.Height <= 0 || g.SideColumnWidth <= 0) return std::nullopt;
  g.ResultsHeight = std::max(0, tools.Read("", file, kKeyResults, kWindowSection, 0));
  if (const std::optional<std::string> folded = tools.ReadValue("", file, kKeyFolded, kWindowSection)) {
    std::vector<std::string> names;
    std::stringstream list(*folded);
    for (std::string name; std::getline(list, name, kFoldedSeparator);) {
      if (!name.empty()) names.push_back(name);
    }
    g.FoldedPanels = std::move(names);
  }
  g.GRIBFile = tools.Read("", file, kKeyGRIBFile, kWindowSection, std::string());
  g.ShowLegend = tools.Read("", file, kKeyLegend, kWindowSection, 1) != 0;
  return g;
}

bool WriteWindowGeometry(const std::string& file, const TWindowGeometry& geometry) {
  std::vector<std::string> lines;
  {
    // A settings file that is there but cannot be read is never replaced by
    // the window's section alone.
    std::ifstream in(file);
    std::error_code exists;
    if (!in && std::filesystem::exists(file, exists)) return false;
    std::string line;
    bool inWindow = false;
    while (std::getline(in, line)) {
      if (IsSectionHeader(line)) inWindow = IsWindowSection(line);
      if (!inWindow) lines.push_back(line);
    }
    if (in.bad()) return false;
  }
  std::ostringstream text;
  for (const std::string& line : lines) text << line << "\n";
  text << "[" << kWindowSection << "]\n"
       << kKeyWidth << "=" << geometry.Width << "\n"
       << kKeyHeight << "=" << geometry.Height << "\n"
       << kKeySideColumn << "=" << geometry.SideColumnWidth << "\n"
       << kKeyMaximized << "=" << (geometry.Maximized ? 1 : 0) << "\n"
       << kKeyResults << "=" << geometry.ResultsHeight << "\n";
  if (geometry.FoldedPanels) {
    text << kKeyFolded << "=";
    for (std::size_t i = 0; i < geometry.FoldedPanels->size(); ++i) {
      text << (i > 0 ? std::string(1, kFoldedSeparator) : "") << (*geometry.FoldedPanels)[i];
    }
    text << "\n";
  }
  // A line break in a file name would end the line early and leave the rest
  // as a stray line; such a name is not remembered.
  const bool oneLine = geometry.GRIBFile.find_first_of("\r\n") == std::string::npos;
  text << kKeyGRIBFile << "=" << (oneLine ? geometry.GRIBFile : std::string()) << "\n"
       << kKeyLegend << "=" << (geometry.ShowLegend ? 1 : 0) << "\n";

  const std::filesystem::path target(file);
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  return TFileTools().SaveFile(file, text.str(), error);
}

}  // namespace corvane
