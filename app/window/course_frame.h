#pragma once
// "Zoom to course": the view that shows every mark of the course, with a
// margin, at the largest zoom that still holds them all.

#include <vector>

#include "core/types.h"

namespace corvane {

struct TCourseFrame {
  TMinutes Centre;   // the middle of the marks on the Mercator chart
  double Zoom = 0;   // DeviceZoom: (zoom + 1) x pixelsPerMinuteHome pixels per minute of longitude
};

// marks in minutes of arc; width and height of the chart image in pixels;
// pixelsPerMinuteHome the chart's pixels per minute of longitude at zoom 0.
// The zoom stays within 0 to zoomMax; a single mark (or marks on one spot)
// gets zoomMax. Nothing sensible without marks: the zoom is 0 and the
// centre the origin.
TCourseFrame FrameCourse(const std::vector<TMinutes>& marks, double width, double height,
                         double pixelsPerMinuteHome, double zoomMax);

}  // namespace corvane
