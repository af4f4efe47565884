// The lists of the window, built once at start-up, and the layout of the
// chart image.

#include <QGuiApplication>
#include <QHBoxLayout>
#include <cmath>

#include "analysis/package_apps.h"
#include "analysis/results_rows.h"
#include "app/window/package_forms.h"
#include "app/window/qt_controls.h"
#include "app/window/shortcut_memo.h"

namespace corvane {

// Keeps references only, so the state, services, loader and renderer must outlive the forms.
TPackageForms::TPackageForms(TInterfaceApplicationMobile& state, TPackageApps& apps,
                             TPackageResourceLoader& loader, TMobileGraphics& graphics)
    : state_(state), apps_(apps), loader_(loader), graphics_(graphics) {}

// Qt stacks override cursors, so cursorSet_ keeps this to one push. A repeated call would
// otherwise need a second restore.
void TPackageForms::SetHourGlassCursor() {
  if (cursorSet_) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  cursorSet_ = true;
}

// Restores only the one cursor this object pushed; calling it without a prior set does nothing.
void TPackageForms::SetDefaultCursor() {
  if (!cursorSet_) return;
  QGuiApplication::restoreOverrideCursor();
  cursorSet_ = false;
}

// Rebuilds the empty row items for the current track type; SetDataResults later writes into them
// by index.
void TPackageForms::SetupResults(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.ListView_Results == nullptr) return;
  c.ListView_Results->clear();
  for (const TResultsRow& row : GetResultsRowsSetup(state_.TrackType)) {
    AddListRow(*c.ListView_Results, row.Text, row.Header, false);
  }
}

// The item is created with the list as parent, so the list owns and deletes it. Header rows are
// bold, tinted, spanned and taller.
QTreeWidgetItem* AddListRow(QTreeWidget& list, const std::string& text, bool header, bool spanned) {
  auto* item = new QTreeWidgetItem(&list);
  item->setText(0, QString::fromStdString(text));
  item->setFirstColumnSpanned(header || spanned);
  item->setSizeHint(0, QSize(0, header ? kHeaderRowHeight : kItemRowHeight));
  if (header) {
    QFont font = item->font(0);
    font.setBold(true);
    item->setFont(0, font);
    item->setBackground(0, QColor(0xE4, 0xEC, 0xF4));
  }
  return item;
}

// ListClasses is split by position: the first CountDinghy entries are dinghies, the next CountORCI
// are yachts, and the rest are individual. With 3 and 5, indices 0 to 2 are dinghies, 3 to 7
// yachts, and 8 onwards individual.
void TPackageForms::SetupClasses(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return;
  QComboBox* lists[] = {c.ComboBox_Dinghies, c.ComboBox_Yachts, c.ComboBox_Individual};
  for (QComboBox* box : lists) {
    if (box != nullptr) box->clear();
  }
  const int dinghies = state_.CountDinghy;
  const int yachts = state_.CountORCI;
  QStringList names[3];
  for (int i = 0; i < static_cast<int>(state_.ListClasses.size()); ++i) {
    names[i < dinghies ? 0 : i < dinghies + yachts ? 1 : 2] << QString::fromStdString(state_.ListClasses[std::size_t(i)]);
  }
  // Hundreds of yachts are found by name; the user's own polars keep the
  // order of their files, which the polar editor counts by.
  for (int list : {0, 1}) names[list].sort(Qt::CaseInsensitive);
  for (int list = 0; list < 3; ++list) {
    if (lists[list] == nullptr) continue;
    lists[list]->addItems(names[list]);
    // After filling, no class is selected; SetDataBoatclass shows the chosen one afterwards.
    lists[list]->setCurrentIndex(-1);
  }
}

// The codes and the memo are reset before the gate check, so they follow the loaded buoys even
// while the gate is closed.
void TPackageForms::SetupWaypoints(TWindowControls& c) {
  // The memo accepts the codes of the buoys loaded.
  ShortCuts.SetCodes(state_.ListBuoysShortCut);
  GetClearShortCuts(c);
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.ListBox_WaypointsBox == nullptr) return;
  QListWidget& list = *c.ListBox_WaypointsBox;
  // Clearing the list deletes the row widgets; the combo boxes, bound to the
  // waypoint commands once, are kept out of them first.
  for (QComboBox* box : c.ComboBox_Waypoint) {
    if (box != nullptr) box->setParent(&list);
  }
  list.clear();
  QStringList names;
  for (const std::string& name : state_.ListBuoysName) names << QString::fromStdString(name);
  for (int i = 0; i < kWaypointRows; ++i) {
    // The item's text is its 1-based row number.
    auto* item = new QListWidgetItem(QString::number(i + 1), &list);
    item->setSizeHint(QSize(0, kWaypointRowHeight));
    // The row's number shows in the 30-pixel margin left of its combo box.
    auto* row = new QWidget(&list);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(30, 2, 4, 2);
    TWaypointBox* box = c.ComboBox_Waypoint[static_cast<std::size_t>(i)];
    // A missing box leaves its row without an item widget.
    if (box == nullptr) continue;
    box->setParent(row);
    box->clear();
    box->addItems(names);  // a row index of the box is a buoy index
    layout->addWidget(box);
    box->show();
    list.setItemWidget(item, row);
  }
}

// Index 0 is the light-air entry, so index k above 0 stands for kWindSpeedFirst + k - 1 knots.
void TPackageForms::SetupTrueWind(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.ComboBox_WindSpeedBox == nullptr) return;
  c.ComboBox_WindSpeedBox->clear();
  c.ComboBox_WindSpeedBox->addItem("<6 kts");
  c.ComboBox_WindSpeedBox->setItemData(0, "Light air: the chart shows the streams, but routing needs 6 kts or more",
                                       Qt::ToolTipRole);
  for (int n = kWindSpeedFirst; n <= kWindSpeedLast; ++n) {
    c.ComboBox_WindSpeedBox->addItem(QString::number(n) + " kts");
  }
}

void TPackageForms::SetupGRIBWind(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return;
  apps_.LoadListGRIBWind(c);
}

void TPackageForms::SetupTidesAdjustment(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return;
  if (c.ComboBox_TideTime != nullptr) {
    c.ComboBox_TideTime->clear();
    // Row i of each combo shows the text StringTools makes for shift index i, so a row index is
    // the shift index.
    for (int i = 0; i < kTideShiftRows; ++i) {
      c.ComboBox_TideTime->addItem(QString::fromStdString(StringTools.ToTideShift(i)));
    }
  }
  if (c.ComboBox_TideSpeed != nullptr) {
    c.ComboBox_TideSpeed->clear();
    for (int i = 0; i < kRangeShiftRows; ++i) {
      c.ComboBox_TideSpeed->addItem(QString::fromStdString(StringTools.ToRangeShift(i)));
    }
  }
}

void TPackageForms::SetupZoomSlide(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.TrackBar_Zoom == nullptr) return;
  // The slider counts hundredths, so the zoom of a track or of
  // the settings file shows without rounding to whole steps.
  c.TrackBar_Zoom->setRange(0, static_cast<int>(state_.DeviceZoomMax * kZoomSliderScale));
  c.TrackBar_Zoom->setTickInterval(static_cast<int>(state_.DeviceZoomStep * kZoomSliderScale));
  c.TrackBar_Zoom->setPageStep(static_cast<int>(state_.DeviceZoomStep * kZoomSliderScale));
  SetZoomSlider(c);
}

void TPackageForms::SetZoomSlider(TWindowControls& c) {
  if (c.TrackBar_Zoom == nullptr) return;
  // Rounded rather than truncated: a zoom of 2.35 times 100 can come out as 234.999… and would
  // otherwise show as 234.
  c.TrackBar_Zoom->setValue(static_cast<int>(std::lround(static_cast<double>(state_.DeviceZoom * kZoomSliderScale))));
}

// The device size is read from the image first, so the projection is built for the widget's
// present size.
void TPackageForms::FormSetup(TWindowControls& c) {
  if (c.Image_Map != nullptr) {
    state_.DeviceWidth = c.Image_Map->width();
    state_.DeviceHeight = c.Image_Map->height();
  }
  if (c.ProgressPanel != nullptr) c.ProgressPanel->Hide();
  graphics_.InitDeviceProjection(state_);
  graphics_.GetDeviceProjection(state_);
}

void TPackageForms::FormResize(TWindowControls& c) {
  // Ignored until resizing is allowed and while the gate is closed.
  if (!EnableResize || !EnableEvents) return;
  FormSetup(c);
  graphics_.DrawOffScreen(state_);
  Repaint(c);
}

// While DeferRedraw is set, only RedrawDeferred is recorded, and the drawing is left to whoever
// clears the deferral.
void TPackageForms::Redraw(TWindowControls& c) {
  if (DeferRedraw) {
    RedrawDeferred = true;
    return;
  }
  graphics_.DrawOffScreen(state_);
  Repaint(c);
}

// Only schedules a paint of the image widget; the off-screen chart is not redrawn.
void TPackageForms::Repaint(TWindowControls& c) {
  if (c.Image_Map != nullptr) c.Image_Map->update();
}

// A callback; nothing happens when none is set.
void TPackageForms::Save() {
  if (SaveAppData) SaveAppData();
}

}  // namespace corvane
