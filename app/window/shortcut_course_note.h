#pragma once
// What the window tells the user about a course typed as shortcut codes
// before it becomes the course: codes that name no buoy, too few or too
// many marks.

#include <string>

#include "analysis/course_services.h"

namespace corvane {

// Empty when the codes make a course with nothing left out.
std::string ShortCutCourseNote(const TShortCutCourse& course);

}  // namespace corvane
