/*
 * Builds the text shown for a course typed as shortcut codes. It lists any codes that matched no
 * buoy, then either rejects a mark count outside kMinWaypoints to kMaxWaypoints or confirms the
 * marks found. The result stays empty when nothing was skipped and the count fits.
 */
#include "app/window/shortcut_course_note.h"

#include "state/application_state.h"

namespace corvane {

std::string ShortCutCourseNote(const TShortCutCourse& course) {
  std::string note;
  if (!course.Skipped.empty()) {
    note = course.Skipped.size() == 1 ? "No buoy has the code " : "No buoy has the codes ";
    for (std::size_t i = 0; i < course.Skipped.size(); ++i) {
      // Joins the codes with commas and a final "and", so three skipped codes A, B and C read "A,
      // B and C".
      if (i > 0) note += i + 1 == course.Skipped.size() ? " and " : ", ";
      note += course.Skipped[i];
    }
    note += ".\n";
  }
  const int marks = static_cast<int>(course.Buoys.size());
  if (marks < kMinWaypoints) {
    note += "A course needs the codes of at least " + std::to_string(kMinWaypoints) + " buoys; " +
            std::to_string(marks) + (marks == 1 ? " was" : " were") + " found. The course stays as it was.";
  } else if (marks > kMaxWaypoints) {
    note += "A course holds at most " + std::to_string(kMaxWaypoints) + " marks, the rows of the waypoint list; " +
            std::to_string(marks) + " were typed. The course stays as it was.";
  } else if (!note.empty()) {
    note += "The course is made of the " + std::to_string(marks) + " marks found.";
  }
  return note;
}

}  // namespace corvane
