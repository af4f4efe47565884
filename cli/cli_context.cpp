/*
 * Parses the command-line forms of dates, clock times, moments and coordinates, and holds
 * TCliContext, through which a command loads the settings and start-up and then sets the moment
 * and calibration on the shared State. Load runs only once per context, and SetMoment and
 * SetCalibration call it first, so a command may call them in any order. SetMoment checks the
 * moment against the tide table's range before it recomputes the currents. SetCalibration turns
 * typed minutes and percent into list indexes and derives both shifts from those indexes.
 */
#include "cli/cli_context.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/date_time.h"
#include "core/string_tools.h"

namespace corvane::cli {

namespace {

constexpr int kMinutesPerDegree = 60;
constexpr double kMaxLongitude = 180;
constexpr double kMaxLatitude = 90;

// The calibration lists of the window: high water shifted in steps of 10
// minutes from -150 (index 0) to +150 (index 30), speeds corrected in steps
// of 5 percent from -100 (index 0) to +100 (index 40).
constexpr int kTideShiftStep = 10;
constexpr int kTideShiftMin = -150;
constexpr int kTideShiftMax = 150;
constexpr int kRangeShiftStep = 5;
constexpr int kRangeShiftMin = -100;
constexpr int kRangeShiftMax = 100;

// Returns false on empty text, so a missing year, hour or minute is rejected instead of being read
// as zero.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

int ToInt(std::string_view digits) {
  int value = 0;
  // Callers pass only digit runs already checked by AllDigits, of at most four characters, so the
  // value always fits and the result code can be ignored.
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

TFileTools MakeFileTools(const std::string& documents) {
  // An empty documents option keeps the default file tools; otherwise the file tools work in the
  // given folder.
  return documents.empty() ? TFileTools() : TFileTools::ForProgramFolder(std::filesystem::path(documents));
}

}  // namespace

std::optional<TDateTime> ParseDate(const std::string& text) {
  const std::string_view t(text);
  // Only the exact form of four, two and two digits joined by dashes passes here; whether month
  // and day exist is left to TryEncodeDate.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  if (!AllDigits(t.substr(0, 4)) || !AllDigits(t.substr(5, 2)) || !AllDigits(t.substr(8, 2))) {
    return std::nullopt;
  }
  return TryEncodeDate(ToInt(t.substr(0, 4)), ToInt(t.substr(5, 2)), ToInt(t.substr(8, 2)));
}

std::optional<TDateTime> ParseClockTime(const std::string& text) {
  const std::size_t colon = text.find(':');
  // The hour takes one or two digits and the minute exactly two: 7:05 and 07:05 pass, while 7:5
  // and 123:00 fail.
  if (colon == std::string::npos || colon == 0 || colon > 2) return std::nullopt;
  const std::string_view t(text);
  const std::string_view hour = t.substr(0, colon);
  const std::string_view minute = t.substr(colon + 1);
  if (!AllDigits(hour) || minute.size() != 2 || !AllDigits(minute)) return std::nullopt;
  const int h = ToInt(hour);
  const int m = ToInt(minute);
  if (h > 23 || m > 59) return std::nullopt;
  return EncodeTime(h, m, 0, 0);
}

std::optional<TDateTime> ParseDateAndTime(const std::string& text) {
  // The date fills indexes 0 to 9 and a space or T sits at index 10; the length check only guards
  // that index, and ParseClockTime rejects a time part shorter than H:MM.
  if (text.size() < 12 || (text[10] != ' ' && text[10] != 'T')) return std::nullopt;
  const std::optional<TDateTime> date = ParseDate(text.substr(0, 10));
  const std::optional<TDateTime> time = ParseClockTime(text.substr(11));
  if (!date || !time) return std::nullopt;
  return *date + *time;
}

// Returns minutes of arc, negative to the south or west; a hemisphere letter is optional, but any
// other trailing letter rejects the text.
std::optional<double> ParseCoordinate(const std::string& text, bool latitude) {
  if (text.empty()) return std::nullopt;
  const char negative = latitude ? 'S' : 'W';
  const char positive = latitude ? 'N' : 'E';
  const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
  const bool hemisphere = last == negative || last == positive;
  if (!hemisphere && std::isalpha(static_cast<unsigned char>(last))) return std::nullopt;

  double minutes = 0;
  std::string number = hemisphere ? text.substr(0, text.size() - 1) : text;
  const std::size_t separators = std::count(number.begin(), number.end(), ':') +
                                 std::count(number.begin(), number.end(), '.');
  // A hemisphere letter with two separators marks the display form, such as 001.16.800W; any other
  // text is read as decimal degrees.
  if (hemisphere && separators == 2) {
    // The display form: degrees, minutes and thousandths of a minute.
    TStringTools tools;
    const std::string normal = tools.ToFormatGeoPos(text, "");
    if (normal.empty()) return std::nullopt;
    minutes = tools.GeoPosToMinutes(normal);
  } else {
    // With a hemisphere letter the letter gives the sign, so a leading sign is rejected; a bare
    // leading plus is removed because from_chars does not accept it.
    if (hemisphere && !number.empty() && (number.front() == '-' || number.front() == '+')) return std::nullopt;
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    double degrees = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), degrees);
    // The whole text must be one finite number, so trailing characters, inf and nan all fail.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(degrees)) {
      return std::nullopt;
    }
    // For example, 1.28W gives 1.28 * 60 = 76.8 minutes, which is then negated to -76.8.
    minutes = static_cast<double>(degrees) * kMinutesPerDegree;
    if (hemisphere && last == negative) minutes = -minutes;
  }
  const double limit = (latitude ? kMaxLatitude : kMaxLongitude) * kMinutesPerDegree;
  // The negated <= also fails a NaN; the limit is 5400 minutes for latitude and 10800 for
  // longitude.
  if (!(std::fabs(minutes) <= limit)) return std::nullopt;
  return minutes;
}

// After a two-space indent, labels are padded to 18 columns; a longer label gets a single space,
// so its value starts further right.
std::string Row(const std::string& label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 18;
  std::string line = "  " + label;
  if (line.size() < kLabelWidth + 2) line.resize(kLabelWidth + 2, ' ');
  else line += ' ';
  return line + value + "\n";
}

TCliContext::TCliContext(TCommonOptions options, TResourceStore store)
    : Loader(store, MakeFileTools(options.Documents)), options_(std::move(options)), store_(std::move(store)) {}

void TCliContext::Load() {
  if (loaded_) return;
  if (!options_.Settings.empty()) {
    // An explicit --settings path must name an existing regular file, whereas for the loader's
    // default name it is only recorded whether the file exists.
    const std::string what = Loader.FileTools.NotARegularFile(options_.Settings);
    if (!what.empty()) throw TUsageError("--settings " + options_.Settings + ": " + what + ", not a settings file");
    if (!Loader.FileTools.GetFileExists(options_.Settings)) {
      throw TUsageError("--settings " + options_.Settings + ": no such file");
    }
    SettingsFile = options_.Settings;
  } else {
    SettingsFile = Loader.GetSettingsFileName(State);
  }
  SettingsFileFound = Loader.FileTools.GetFileExists(SettingsFile);
  Startup = RunStartup(Loader, Currents, State, SettingsFile);
  loaded_ = true;
}

// The typed moment is local time, or GMT with --gmt; the other clock is derived from it before the
// range check, which compares local times.
void TCliContext::SetMoment(TDateTime typed) {
  Load();
  if (options_.GMT) {
    State.DateTimeGMT = typed;
    SetDateTimeLOC(State);
  } else {
    State.DateTimeLOC = typed;
    SetDateTimeGMT(State);
  }
  if (CompareDateTime(State.DateTimeLOC, State.DateTimeMinLOC) < 0 ||
      CompareDateTime(State.DateTimeLOC, State.DateTimeMaxLOC) > 0) {
    throw TUsageError(FormatDateTime(kMomentFormat, typed) + (options_.GMT ? " GMT" : "") +
                      " lies outside the tide table, which serves " +
                      FormatDateTime(kMomentFormat, State.DateTimeMinLOC) + " to " +
                      FormatDateTime(kMomentFormat, State.DateTimeMaxLOC) + " local time");
  }
  // The currents are recomputed only once the moment is known to lie inside the tide table.
  Currents.GetTidalCurrents(kCurrentsSourceDrawn, State);
}

void TCliContext::SetCalibration(std::optional<int> shiftMinutes, std::optional<int> rangePercent) {
  Load();
  if (shiftMinutes) {
    if (*shiftMinutes % kTideShiftStep != 0 || *shiftMinutes < kTideShiftMin || *shiftMinutes > kTideShiftMax) {
      throw TUsageError("--shift " + std::to_string(*shiftMinutes) +
                        ": the high-water shift is a multiple of 10 minutes from -150 to 150");
    }
    // Minutes map to a list index: -150 gives 0, 0 gives 15 and +30 gives 18.
    State.IndexTideShift = (*shiftMinutes - kTideShiftMin) / kTideShiftStep;
  }
  if (rangePercent) {
    if (*rangePercent % kRangeShiftStep != 0 || *rangePercent < kRangeShiftMin || *rangePercent > kRangeShiftMax) {
      throw TUsageError("--range " + std::to_string(*rangePercent) +
                        ": the speed correction is a multiple of 5 percent from -100 to 100");
    }
    // Percent maps the same way: -100 gives 0, 0 gives 20 and +25 gives 25.
    State.IndexRangeShift = (*rangePercent - kRangeShiftMin) / kRangeShiftStep;
  }
  // The same derivation as after reading the settings file: through the
  // texts of the list items.
  TStringTools tools;
  // Both shifts are derived even when neither option is given, so they always match the current
  // indexes; the range correction is divided by 100.
  State.TideRangeShift = tools.ToRangeShift(tools.ToRangeShift(State.IndexRangeShift)) / 100;
  State.TideTimeShift = tools.ToTideShift(tools.ToTideShift(State.IndexTideShift));
}

std::string TCliContext::MomentText() const {
  if (options_.GMT) {
    return FormatDateTime(kMomentFormat, State.DateTimeGMT) + " GMT (" + FormatDateTime("hh:mm", State.DateTimeLOC) +
           " local)";
  }
  return FormatDateTime(kMomentFormat, State.DateTimeLOC) + " local (" + FormatDateTime("hh:mm", State.DateTimeGMT) +
         " GMT)";
}

bool TCliContext::HasStreamAtlas() const {
  const TListVektorCubeLight& atlas = State.CubeLoRes;
  // Fields and vectors are counted first, so GetCountVektors(c, 0) is only asked of a cube that
  // has a first field.
  for (int c = 0; c < atlas.GetCountCubes(); ++c) {
    if (atlas.GetCountVektors(c) > 0 && atlas.GetCountFields(c) > 0 && atlas.GetCountVektors(c, 0) > 0) return true;
  }
  return false;
}

}  // namespace corvane::cli
