/*
 * Checks ShortCutCourseNote against a table of courses, each pairing a count of found marks and a
 * list of skipped codes with the exact note expected. The note is empty when there is nothing to
 * say. The cases cover one and several unknown codes, too few marks (below 2) and too many (above
 * 12), with 12 and 13 at the upper edge.
 */
#include "app/window/shortcut_course_note.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

TShortCutCourse Course(int marks, TStringList skipped) {
  TShortCutCourse course;
  // Marks are numbered from 10 upward, so Course(3, {}) holds 10, 11 and 12.
  for (int i = 0; i < marks; ++i) course.Buoys.push_back(10 + i);
  course.Skipped = std::move(skipped);
  return course;
}

TEST(ShortCutCourseNoteTest, SaysWhatWasLeftOutAndWhyACourseStays) {
  struct Case {
    const char* name;
    TShortCutCourse course;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"every code found", Course(3, {}), ""},
      {"one code unknown", Course(2, {"ZZ"}), "No buoy has the code ZZ.\nThe course is made of the 2 marks found."},
      {"three codes unknown", Course(4, {"ZZ", "Q1", "00"}),
       "No buoy has the codes ZZ, Q1 and 00.\nThe course is made of the 4 marks found."},
      {"one mark only", Course(1, {"ZZ"}),
       "No buoy has the code ZZ.\nA course needs the codes of at least 2 buoys; 1 was found. The course stays as it "
       "was."},
      {"nothing typed", Course(0, {}),
       "A course needs the codes of at least 2 buoys; 0 were found. The course stays as it was."},
      {"twelve marks", Course(12, {}), ""},
      {"thirteen marks", Course(13, {}),
       "A course holds at most 12 marks, the rows of the waypoint list; 13 were typed. The course stays as it was."},
  };
  for (const Case& c : cases) {
    // All cases share one EXPECT_EQ, so the trace names the case that differs.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShortCutCourseNote(c.course), c.note);
  }
}

}  // namespace
}  // namespace corvane
