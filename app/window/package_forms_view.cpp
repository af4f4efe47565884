// The View menu's commands: the whole course in view, the chart layers, and
// the GRIB file list read again when its folder changes.

#include <QSignalBlocker>

#include "analysis/current_field.h"
#include "analysis/package_apps.h"
#include "app/window/course_frame.h"
#include "app/window/package_forms.h"

namespace corvane {

bool TPackageForms::GetGotoCourse(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return false;
  std::vector<TMinutes> marks;
  for (int i = 0; i < state_.ListRoutingData.Count(); ++i) {
    const TRoutingData& track = *state_.ListRoutingData.GetItem(i);
    marks.push_back(track.TrackStart);
    marks.push_back(track.TrackFinish);
  }
  if (marks.empty()) return true;
  const TCourseFrame frame = FrameCourse(marks, state_.DeviceWidth, state_.DeviceHeight,
                                         graphics_.SeaMapPixPerSmHome, state_.DeviceZoomMax);
  state_.DeviceCenter = frame.Centre;
  state_.DeviceZoom = frame.Zoom;
  graphics_.InitDeviceProjection(state_);
  graphics_.GetDeviceProjection(state_);
  SetZoomSlider(c);
  RedrawAndSave(c);
  return true;
}

bool TPackageForms::SetLayer(TWindowControls& c, bool TInterfaceApplicationMobile::*layer, bool on) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return false;
  state_.*layer = on;
  // The stream labels are made with the current field of the moment.
  if (layer == &TInterfaceApplicationMobile::DrawCurrentsText || layer == &TInterfaceApplicationMobile::DrawCurrents) {
    apps_.PackageCurrents.GetTidalCurrents(kCurrentsSourceDrawn, state_);
  }
  RedrawAndSave(c);
  return true;
}

std::optional<bool> TPackageForms::RefreshGRIBList(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.ComboBox_GRIBBox == nullptr) return std::nullopt;
  QComboBox& box = *c.ComboBox_GRIBBox;
  const QString chosen = box.currentIndex() > 0 ? box.currentText() : QString();
  // Filled without change events: the file loaded stays loaded.
  const QSignalBlocker blocker(box);
  apps_.LoadListGRIBWind(c);
  if (chosen.isEmpty()) return true;
  const int row = box.findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (row <= 0) return false;
  box.setCurrentIndex(row);
  return true;
}

}  // namespace corvane
