/*
 * Builds the rows of the results list for one track, as label and value pairs, from two fixed
 * layouts: one for a course of waypoints and one for a windward-leeward course. Each layout row is
 * either a header or a value row, and a value row holds a function that formats its value from a
 * TRowSource, which is the state and the track plus three flags that say whether the results may
 * be shown. GetResultsRowsSetup gives the rows with empty values. GetResultsRows fills them for a
 * track, and a row whose value comes out as kNotApplicable also gets a note saying why. Any other
 * track type gets no rows.
 */
#include "analysis/results_rows.h"

#include <array>
#include <functional>
#include <optional>

#include "core/constants.h"
#include "core/math_tools.h"
#include "core/string_tools.h"
#include "core/type_names.h"
#include "routing/super_routing.h"

namespace corvane {

namespace {

// The values of the state's TrackType that have a layout here; every other value gives no rows.
constexpr int kLayoutWaypoints = 3;
constexpr int kLayoutWindwardLeeward = 1;

// What the values of one track are formatted from.
struct TRowSource {
  const TInterfaceApplicationMobile& State;
  const TRoutingData& Track;
  const TStringTools& Tools;
  bool V;  // the results are valid and shown
  // Set only together with V in GetResultsRows, so B and R are both false whenever V is.
  bool B;  // ... and the leg is a beat
  bool R;  // ... and the leg is a run
};

using TDetail = std::function<std::string(const TRowSource&)>;

// One row of a layout: a header row has no Detail and shows FilledText once filled, while a value
// row keeps SetupText as its label.
struct TRowLayout {
  bool Header;
  const char* SetupText;
  // The text once filled; nullptr keeps the set-up text.
  const char* FilledText;
  TDetail Detail;
  // Why the detail is kNotApplicable, when it can be.
  const char* (*Note)(const TRowSource&) = nullptr;
};

std::string BoatClass(const TRowSource& s) { return s.State.BoatClass; }
std::string TrackDirection(const TRowSource& s) { return s.Track.TrackAngleText; }
std::string TrackDistance(const TRowSource& s) { return s.Track.TrackDistanceText; }
std::string BestCourse(const TRowSource& s) { return s.Tools.ToTimes(s.Track.TimeBestCourse, s.V); }
// Whether the layline of a side's loss was sailed to the mark: the left
// route seen upwind; downwind the sides swap. One that runs aground on the
// way (a beat up a channel) has no loss to show, not a loss of nothing.
bool LaylineSailed(const TRoutingData& track, bool lossLeft) {
  // For a beat the left loss reads the left layline; for any other type the sides swap, so the
  // left loss of a run reads ListLaylineRight.
  const bool routeLeft = lossLeft == (track.TypeOfCourse == kCourseBeat);
  // The layline counts as sailed when its list holds at least one item.
  return (routeLeft ? track.ListLaylineLeft : track.ListLaylineRight).Count() > 0;
}
std::string Losses(const TRowSource& s, bool left) {
  // A shown reach has no losses. When the leg is not shown, B || R is false as well, and ToTimes
  // receives false as its validity.
  if (s.V && !(s.B || s.R)) return kNotApplicable;
  // With valid laylines, a side whose layline list is empty shows kNotApplicable instead of a
  // time.
  if (s.V && s.Track.LayLinesValid && !LaylineSailed(s.Track, left)) return kNotApplicable;
  return s.Tools.ToTimes(left ? s.Track.TimeLaylineLeft : s.Track.TimeLaylineRight, s.B || s.R);
}
std::string LossesLeft(const TRowSource& s) { return Losses(s, true); }
std::string LossesRight(const TRowSource& s) { return Losses(s, false); }
std::string CurrentsWind(const TRowSource& s) { return s.Tools.ToWindshift(s.Track.CurrentsWindShift, s.V, true); }
// Only a shown beat gets a compass value and a shown run or reach gets kNotApplicable; an unshown
// leg passes false to ToCompass.
std::string TopApproach(const TRowSource& s) {
  return s.V && !s.B ? kNotApplicable : s.Tools.ToCompass(s.Track.FinalCourse, s.B);
}

// Picks the reason by leg type: on a beat or run, kNotApplicable came from Losses'
// unsailed-layline check, and otherwise from its reach check.
const char* NoteLaylines(const TRowSource& s) {
  return s.B || s.R ? "Sailed out to its layline, the boat runs aground"
                    : "Laylines belong to beats and runs; a reach has none";
}
const char* NoteApproach(const TRowSource&) { return "The approach to the mark is found on beats only"; }
std::string VMGAverage(const TRowSource& s) { return s.Tools.ToSpeed(s.Track.TrackVMG, s.V); }
std::string VMGMinimum(const TRowSource& s) { return s.Tools.ToSpeed(s.Track.TrackMinVMG, s.V); }

// The track's stream is stored in Cartesian form; the polar form gives Winkel in radians, turned
// into degrees in the Direction row, and Betrag as the speed.
TPolar StreamOnTrack(const TRowSource& s) { return TMathTools().CartesianToPolar(s.Track.StreamOnTrack); }

// Row order is display order; only the rows that can show kNotApplicable give a fifth field.
const std::array<TRowLayout, 20> kWaypointRows{{
    {true, "Track", "TRACK", nullptr},
    {false, "Start", nullptr, [](const TRowSource& s) { return s.Tools.ToExtendedNameMovableMark(s.Track.BuoyStart); }},
    {false, "Finish", nullptr, [](const TRowSource& s) { return s.Tools.ToExtendedNameMovableMark(s.Track.BuoyFinish); }},
    {false, "Distance", nullptr, TrackDistance},
    {false, "Course", nullptr, TrackDirection},
    {true, "Results", "ROUTING", nullptr},
    {false, "Boatclass", nullptr, BoatClass},
    {false, "Course", nullptr, [](const TRowSource& s) { return s.Tools.ToCourseType(s.Track.TypeOfCourse, s.V); }},
    {false, "Start", nullptr, [](const TRowSource& s) { return s.Tools.ToTimeOfDay(s.Track.DateTimeStartLOC, s.V); }},
    {false, "Best Course", nullptr, BestCourse},
    {false, "Losses Left", nullptr, LossesLeft, NoteLaylines},
    {false, "Losses Right", nullptr, LossesRight, NoteLaylines},
    {false, "Currents Wind", nullptr, CurrentsWind},
    {false, "Top Approach", nullptr, TopApproach, NoteApproach},
    {true, "VMG on Track", "VMG ON TRACK", nullptr},
    {false, "VMG Average", nullptr, VMGAverage},
    {false, "VMG Minimum", nullptr, VMGMinimum},
    {true, "Currents Track", "CURRENTS ON TRACK", nullptr},
    {false, "Direction", nullptr,
     [](const TRowSource& s) { return s.Tools.ToCompass(StreamOnTrack(s).Winkel * kRadiansToDegrees, s.V); }},
    {false, "Speed", nullptr, [](const TRowSource& s) { return s.Tools.ToSpeed(StreamOnTrack(s).Betrag, s.V); }},
}};

// The results header names the leg type; its text depends on the track and
// is made in GetResultsRows.
const std::array<TRowLayout, 15> kWindwardLeewardRows{{
    {true, "Settings", "SETTINGS", nullptr},
    {false, "Boatclass", nullptr, BoatClass},
    {false, "True Wind", nullptr, [](const TRowSource& s) { return s.Tools.ToWind(s.State.Wind.TrueWind); }},
    {true, "Track", "TRACK", nullptr},
    {false, "Direction", nullptr, TrackDirection},
    {false, "Distance", nullptr, TrackDistance},
    {false, "Topmark", nullptr, [](const TRowSource& s) { return s.Tools.ToTopmark(s.State.ListRoutingData.IndexTopMark); }},
    {true, "Results", "RESULTS ", nullptr},
    {false, "Best Course", nullptr, BestCourse},
    {false, "Losses Left", nullptr, LossesLeft, NoteLaylines},
    {false, "Losses Right", nullptr, LossesRight, NoteLaylines},
    {false, "Currents Wind", nullptr, CurrentsWind},
    {false, "Top Approach", nullptr, TopApproach, NoteApproach},
    {false, "VMG Average", nullptr, VMGAverage},
    {false, "VMG Minimum", nullptr, VMGMinimum},
}};
// The position of the "RESULTS " header in kWindwardLeewardRows (its eighth row), which
// GetResultsRows extends with the leg type. It must follow that row if the layout changes, and the
// trailing space keeps the two words apart.
constexpr std::size_t kRowResultsWindwardLeeward = 7;

template <std::size_t N>
std::vector<TResultsRow> SetupRows(const std::array<TRowLayout, N>& layout) {
  std::vector<TResultsRow> rows;
  // Every row starts with its set-up text and an empty value, header or not.
  for (const TRowLayout& row : layout) rows.push_back(TResultsRow{row.Header, row.SetupText, ""});
  return rows;
}

template <std::size_t N>
std::vector<TResultsRow> FilledRows(const std::array<TRowLayout, N>& layout, const TRowSource* source) {
  std::vector<TResultsRow> rows;
  for (const TRowLayout& row : layout) {
    // Headers switch to FilledText. Without a source (no track at that index), every value stays
    // empty and no note is made.
    TResultsRow filled{row.Header, row.FilledText != nullptr ? row.FilledText : row.SetupText, ""};
    if (row.Detail && source != nullptr) filled.Detail = row.Detail(*source);
    // A note is asked for only when the formatted value equals kNotApplicable, so a time or
    // compass value never carries one.
    if (row.Note != nullptr && source != nullptr && filled.Detail == kNotApplicable) filled.Note = row.Note(*source);
    rows.push_back(filled);
  }
  return rows;
}

}  // namespace

std::vector<TResultsRow> GetResultsRowsSetup(int TrackType) {
  if (TrackType == kLayoutWaypoints) return SetupRows(kWaypointRows);
  if (TrackType == kLayoutWindwardLeeward) return SetupRows(kWindwardLeewardRows);
  // Track types 0 and 2, and any other value, have no results rows.
  return {};
}

TResultsTable GetResultsRows(const TInterfaceApplicationMobile& InterfaceApplicationMobile, int IndexTrack) {
  const TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  // GetItem gives nullptr for an index outside the list; the rows are still made, with labels
  // only.
  const TRoutingData* track = state.ListRoutingData.GetItem(IndexTrack);
  const TStringTools tools;
  std::optional<TRowSource> source;
  if (track != nullptr) {
    // All three must hold, so a routed track whose results are hidden at the chosen time
    // (DrawRouting false) shows like one that was never routed.
    const bool v = track->RoutingEnabled && state.DrawRouting && state.RoutingValid;
    source.emplace(TRowSource{state, *track, tools, v, v && track->TypeOfCourse == kCourseBeat,
                              v && track->TypeOfCourse == kCourseRun});
  }
  // Points into the optional so that FilledRows can tell a missing track from a present one.
  const TRowSource* from = source ? &*source : nullptr;

  TResultsTable table;
  if (state.TrackType == kLayoutWaypoints) {
    // Tracks are numbered from 1 here: index 0 gives "Track 1".
    table.LabelTrack = "Track " + std::to_string(IndexTrack + 1);
    table.Rows = FilledRows(kWaypointRows, from);
  } else if (state.TrackType == kLayoutWindwardLeeward) {
    // Only the first two tracks have names; any further index gets an empty label.
    table.LabelTrack = IndexTrack == 0 ? "Track Beat" : (IndexTrack == 1 ? "Track Run" : "");
    table.Rows = FilledRows(kWindwardLeewardRows, from);
    // The course type comes from the track, so without one the header stays "RESULTS ".
    if (track != nullptr) table.Rows[kRowResultsWindwardLeeward].Text += TTypes().GetTypeOfCourse(track->TypeOfCourse);
  }
  return table;
}

TResultsTable GetResultsRows(const TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  // Uses the selected track.
  return GetResultsRows(InterfaceApplicationMobile, InterfaceApplicationMobile.ListRoutingData.IndexTrack);
}

}  // namespace corvane
