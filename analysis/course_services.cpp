/*
 * Keeps the course's waypoint text (ListWayPoints) and the track list built from it in step with
 * the user's edits. Every waypoint command first splits the text into the scratch
 * DelimitedStringList through SplitWaypoints, changes the items, then joins them back with
 * StoreWaypoints, so the scratch list is only meaningful straight after a split. BuoyOfItem checks
 * each item against ListBuoysPosition, which lets SetListRoutingData index the buoy lists without
 * further checks. Shortcut parsing reuses the same scratch list, so it overwrites any earlier
 * split.
 */
#include "analysis/course_services.h"

#include <algorithm>
#include <cstddef>

#include "analysis/land_checks.h"

namespace corvane {

namespace {

// Used for both splitting and joining, so a stored text splits back into the same items.
constexpr char kWaypointDelimiter = ';';
// The waypoint a new row gets: movable mark 1, which the user then moves or
// replaces.
constexpr const char* kNewWaypoint = "0";
// Shortcut codes are exactly two characters; any other length is rejected before the lookup.
constexpr std::size_t kShortCutLength = 2;
// TrackType of a windward-leeward course, sailed out and back.
constexpr int kCourseWindwardLeeward = 1;

}  // namespace

// Overwrites DelimitedStringList; each method that reads items calls this first so the items match
// the current text.
int TCourseServices::SplitWaypoints(const TInterfaceApplicationMobile& state) {
  courseStrings_.GetDelimitedStringList(state.ListWayPoints, kWaypointDelimiter, DelimitedStringList);
  return static_cast<int>(DelimitedStringList.size());
}

void TCourseServices::StoreWaypoints(TInterfaceApplicationMobile& state) const {
  state.ListWayPoints = courseStrings_.SetDelimitedStringList(kWaypointDelimiter, DelimitedStringList);
}

int TCourseServices::GetCountWaypoints(const TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  return SplitWaypoints(InterfaceApplicationMobile);
}

// Reads the scratch list, so a split must come first. GetListInteger yields -1 for a missing or
// non-integer item, and the range check rejects indices past the buoy list: with 100 positions,
// item "183" gives -1.
int TCourseServices::BuoyOfItem(int index, const TInterfaceApplicationMobile& state) const {
  const int buoy = courseStrings_.GetListInteger(DelimitedStringList, index, -1);
  const int buoys = static_cast<int>(state.ListBuoysPosition.size());
  return buoy >= 0 && buoy < buoys ? buoy : -1;
}

int TCourseServices::GetIndexBuoy(int IndexWaypoint,
                                  const TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  // Split first, because BuoyOfItem reads the scratch list.
  SplitWaypoints(InterfaceApplicationMobile);
  return BuoyOfItem(IndexWaypoint, InterfaceApplicationMobile);
}

void TCourseServices::SetIndexWaypointByIndex(int row,
                                              TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  // Every negative row is clamped to -1: row -5 stores -1.
  InterfaceApplicationMobile.IndexWaypoint = std::max(row, -1);
}

void TCourseServices::ModifyListWaypoints(int IndexBuoy,
                                          TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  const int index = InterfaceApplicationMobile.IndexWaypoint;
  // -1 means no row is selected, so there is nothing to change.
  if (index < 0) return;
  const int count = SplitWaypoints(InterfaceApplicationMobile);
  if (index < count) {
    DelimitedStringList[static_cast<std::size_t>(index)] = std::to_string(IndexBuoy);
  } else {
    // resize pads with empty items up to the row: "183" split gives count 1; for row 2, resize(2)
    // gives ["183", ""] and push_back("7") gives "183;;7".
    DelimitedStringList.resize(static_cast<std::size_t>(index));
    DelimitedStringList.push_back(std::to_string(IndexBuoy));
  }
  StoreWaypoints(InterfaceApplicationMobile);
}

void TCourseServices::AddListWaypoints(TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  // The limit counts empty items too, so padding from ModifyListWaypoints uses up rows.
  if (SplitWaypoints(InterfaceApplicationMobile) >= kMaxWaypoints) return;
  DelimitedStringList.emplace_back(kNewWaypoint);
  StoreWaypoints(InterfaceApplicationMobile);
}

bool TCourseServices::DeleteAndMoveListWaypoints(int IndexWaypoint,
                                                 TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  const int count = SplitWaypoints(InterfaceApplicationMobile);
  // With exactly kMinWaypoints items nothing is removed, so a course never drops below one leg.
  if (count <= kMinWaypoints || IndexWaypoint < 0 || IndexWaypoint >= count) return false;
  courseStrings_.DelAndMoveDelimitedStringList(IndexWaypoint, DelimitedStringList);
  StoreWaypoints(InterfaceApplicationMobile);
  return true;
}

void TCourseServices::MoveListWaypoints(int IndexWaypointOld, int IndexWaypointNew,
                                        TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  SplitWaypoints(InterfaceApplicationMobile);
  // The bounds cases of the move are left to MoveDelimitedStringList; the text is stored back in
  // every case.
  courseStrings_.MoveDelimitedStringList(IndexWaypointOld, IndexWaypointNew, DelimitedStringList);
  StoreWaypoints(InterfaceApplicationMobile);
}

void TCourseServices::SetListRoutingData(TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TInterfaceApplicationMobile& state = InterfaceApplicationMobile;
  TListRoutingData& tracks = state.ListRoutingData;
  // The list is rebuilt from nothing on each call, and the selection goes back to the first track.
  tracks.Clear();
  tracks.IndexTrack = 0;

  const int count = SplitWaypoints(state);
  TIntegerArray buoys;
  // Invalid and empty items are dropped here, so "3;;5" yields the buoys 3 and 5 and one leg 3 to
  // 5.
  for (int i = 0; i < count; ++i) {
    const int buoy = BuoyOfItem(i, state);
    if (buoy >= 0) buoys.push_back(buoy);
  }

  // Positions are indexed without a check because every index came through BuoyOfItem, which
  // bounded it by ListBuoysPosition; names come from a separate list and need their own check.
  const auto setEnds = [&state](TRoutingData& track, int start, int finish) {
    const auto s = static_cast<std::size_t>(start);
    const auto f = static_cast<std::size_t>(finish);
    track.IndexStart = start;
    track.IndexFinish = finish;
    // The name list may be shorter than the position list in a partial
    // data set; a missing name stays empty.
    if (s < state.ListBuoysName.size()) track.BuoyStart = state.ListBuoysName[s];
    if (f < state.ListBuoysName.size()) track.BuoyFinish = state.ListBuoysName[f];
    track.TrackStart = state.ListBuoysPosition[s];
    track.TrackFinish = state.ListBuoysPosition[f];
  };

  // Written as i + 1 < size so an empty buoy list does not wrap the unsigned subtraction; n buoys
  // give n - 1 tracks.
  for (std::size_t i = 0; i + 1 < buoys.size(); ++i) {
    TRoutingData& track = tracks.Add();
    setEnds(track, buoys[i], buoys[i + 1]);
    track.DrawGesture = true;
  }

  const bool windwardLeeward = state.TrackType == kCourseWindwardLeeward;
  if (windwardLeeward && tracks.Count() > 0) {
    // The return leg swaps the ends of the last outward leg: a last leg 3 to 5 gives a return 5 to
    // 3.
    const TRoutingData& last = *tracks.GetItem(tracks.Count() - 1);
    const int start = last.IndexFinish;
    const int finish = last.IndexStart;
    // The return leg follows the outward one; it is laid out by the wind,
    // not dragged on the chart.
    TRoutingData& back = tracks.Add();
    setEnds(back, start, finish);
    back.DrawGesture = false;
  }

  // Runs after the return leg is added, so its geometry is derived too.
  tracks.SetRoutingDataByMarks();
  if (windwardLeeward && tracks.Count() > 0) state.Wind.TrueWind.Winkel = tracks.GetTrueWindAngle();
}

bool TCourseServices::GetMovableMarkIsWaypoint(int IndexMark, const TMinutes& PositionMark,
                                               TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  TListRoutingData& tracks = InterfaceApplicationMobile.ListRoutingData;
  bool moved = false;
  // Start and finish are checked separately, so a track that starts and finishes at the same buoy
  // has both ends moved.
  for (const auto& track : tracks.Items) {
    if (track->IndexStart == IndexMark) {
      track->TrackStart = PositionMark;
      moved = true;
    }
    if (track->IndexFinish == IndexMark) {
      track->TrackFinish = PositionMark;
      moved = true;
    }
  }
  // The geometry is derived again even when no end matched.
  tracks.SetRoutingDataByMarks();
  return moved;
}

int TCourseServices::GetIndexBuoyOfShortCut(
    const std::string& code, const TInterfaceApplicationMobile& InterfaceApplicationMobile) const {
  if (code.size() != kShortCutLength) return -1;
  const TStringList& codes = InterfaceApplicationMobile.ListBuoysShortCut;
  // The first match wins, and its position in ListBuoysShortCut is taken as the buoy index.
  const auto found = std::find(codes.begin(), codes.end(), code);
  if (found == codes.end()) return -1;
  return static_cast<int>(found - codes.begin());
}

TShortCutCourse TCourseServices::GetShortCutCourse(
    const std::string& text, const TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  // Splits without the waypoint delimiter and overwrites DelimitedStringList, so any earlier
  // waypoint split is lost.
  courseStrings_.GetDelimitedStringList(text, DelimitedStringList);
  TShortCutCourse course;
  for (const std::string& item : DelimitedStringList) {
    // Empty items appear neither among the buoys nor among the skipped codes.
    if (item.empty()) continue;
    const int buoy = GetIndexBuoyOfShortCut(item, InterfaceApplicationMobile);
    if (buoy >= 0) {
      course.Buoys.push_back(buoy);
    } else {
      course.Skipped.push_back(item);
    }
  }
  return course;
}

bool TCourseServices::GetShortCutWaypoints(const std::string& memoText,
                                           TInterfaceApplicationMobile& InterfaceApplicationMobile) {
  const TShortCutCourse course = GetShortCutCourse(memoText, InterfaceApplicationMobile);
  const int marks = static_cast<int>(course.Buoys.size());
  // More marks than the waypoint list has rows would be a course that the
  // settings refuse at the next start.
  if (marks < kMinWaypoints || marks > kMaxWaypoints) return false;
  // The text is built straight from the integer list, so the scratch list still holds the shortcut
  // items afterwards.
  InterfaceApplicationMobile.ListWayPoints =
      courseStrings_.SetDelimitedIntegerList(kWaypointDelimiter, course.Buoys);
  return true;
}

bool TCourseServices::GetMarkInWater(const TMinutes& Minutes,
                                     const TInterfaceApplicationMobile& InterfaceApplicationMobile) const {
  // Forwards to the free function of the same name, passing this object's math tools.
  return corvane::GetMarkInWater(courseMath_, Minutes, InterfaceApplicationMobile);
}

bool TCourseServices::GetCourseAshore(const TRoutingData& RoutingData,
                                      const TInterfaceApplicationMobile& InterfaceApplicationMobile) const {
  return corvane::GetCourseAshore(courseMath_, RoutingData, InterfaceApplicationMobile);
}

}  // namespace corvane
