// The widgets of the main window: the chart area, the side column with its
// collapsible panels, the keyboard shortcuts, and the adapters that the
// services see.

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "app/window/filtered_combo_box.h"
#include "app/window/main_window.h"
#include "app/window/shortcut_memo.h"

namespace corvane {
namespace {

// The time-shift buttons: caption, minutes and keyboard shortcut. Down and
// right go later, as in the time lists of chart and tide programs.
struct TTimeShiftButton {
  const char* Caption;
  // Signed: below zero moves the moment earlier. BuildTimePanels uses the sign to choose "Earlier"
  // or "Later" and the absolute value for the count, so -30 gives the tooltip "Earlier by 30
  // minutes".
  int Minutes;
  const char* Keys;
};
// Eight entries, read by index in BuildTimePanels and placed at row i / 4, column i % 4: the four
// earlier steps fill the top row and the four later ones the bottom row. The menu's keys text
// lists the same keys by hand, so a change here belongs there too.
constexpr TTimeShiftButton kTimeShiftButtons[] = {
    {"-30 min", -30, "Ctrl+Shift+PgUp"}, {"-15 min", -15, "Ctrl+PgUp"},
    {"-5 min", -5, "Ctrl+Shift+Left"},   {"-1 min", -1, "Ctrl+Left"},
    {"+1 min", 1, "Ctrl+Right"},         {"+5 min", 5, "Ctrl+Shift+Right"},
    {"+15 min", 15, "Ctrl+PgDown"},      {"+30 min", 30, "Ctrl+Shift+PgDown"},
};

// Characters a list of the column shows without being opened.
constexpr int kListCharacters = 22;

// Items of the depth line list, added in this order, so index 0 of ComboBox_DepthLine is "Coast
// Line" and index 4 is the last line here.
constexpr const char* kDepthLines[] = {"Coast Line", "0.0 m + Tide level", "2.0 m + Tide level",
                                       "3.5 m + Tide level", "5.0 m + Tide level"};

// A button whose tooltip names its keyboard shortcuts, bound to them in
// every window of the program: the keys work from any field that has no use
// of its own for them (a text field keeps Ctrl+Left for its words).
QPushButton* ShortcutButton(const QString& caption, const QString& tip, const QList<QKeySequence>& keys,
                            QWidget* window) {
  // No parent yet: the layout the caller adds it to takes it over.
  auto* button = new QPushButton(caption);
  QStringList names;
  for (const QKeySequence& key : keys) {
    names << key.toString(QKeySequence::NativeText);
    // Parented to the window, not the button, so each key lives as long as the window; the
    // ApplicationShortcut context lets it fire while another window of the program has focus.
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::ApplicationShortcut);
    // The button is the context object, so the connection ends if the button is destroyed before
    // the window.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
      // Also when its panel is folded away; never while the panels are off.
      if (button->isEnabled()) button->click();
    });
  }
  // The key names are joined into the tooltip, for example "Route every track of the course (F9)".
  button->setToolTip(tip + " (" + names.join(", ") + ")");
  return button;
}

// The read-only two-column list of the results and tides panes: column 0 is fixed at 125 pixels
// for the labels and column 1 takes the rest. It has no header, tree indent, selection or focus,
// and long text is not shortened with an ellipsis.
QTreeWidget* ListView(QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setColumnCount(2);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
  list->header()->setStretchLastSection(true);
  list->setColumnWidth(0, 125);  // the longest label, "Currents Wind"
  list->setTextElideMode(Qt::ElideNone);
  return list;
}

// What a new user needs first stays open: the moment, the wind, the course
// and its routing (the results have their own pane).
bool IsFoldedAtFirstStart(std::string_view panel) {
  // Matched against the object names given to AddSection; any name not listed, such as "moment" or
  // "waypoints", starts open.
  constexpr std::string_view kFolded[] = {"boat-class", "movable-marks", "tides", "grib-wind",
                                          "calibration", "zoom", "system"};
  return std::find(std::begin(kFolded), std::end(kFolded), panel) != std::end(kFolded);
}

}  // namespace

// Needs sideColumn_ to exist, since each panel is created as its child; BuildSideColumn creates it
// before any Build*Panels call. Passes the negation of IsFoldedAtFirstStart, stores the panel in
// the caller's field, names it, records it in panels_ and appends it to the column, whose order
// BuildSideColumn rearranges later.
TCollapsibleSection* TFormCorvaneDesktop::AddSection(QVBoxLayout& column, TCollapsibleSection*& field,
                                                     const QString& caption, const char* name) {
  field = new TCollapsibleSection(caption, sideColumn_, !IsFoldedAtFirstStart(name));
  field->setObjectName(name);
  panels_.push_back(field);
  column.addWidget(field);
  return field;
}

void TFormCorvaneDesktop::BuildStatusBar() {
  // Position, stream and depth under the pointer, always in sight.
  controls_.Label_Map = new QLabel();
  controls_.Label_Map->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Stretch 1 gives the label the spare width of the bar. As an ordinary status bar widget it is
  // hidden while a temporary showMessage text, such as the GRIB or GPX notices, is shown.
  statusBar()->addWidget(controls_.Label_Map, 1);
}

QWidget* TFormCorvaneDesktop::BuildChartArea() {
  controls_.Image_Map = new TImageMap();
  // A child of the map, so it is drawn over the chart; it stays hidden until needed and is moved
  // by PlaceProgressPanel.
  controls_.Layout_ProgressBar = new TPaintedWidget(controls_.Image_Map);
  controls_.Layout_ProgressBar->setFixedSize(420, 56);
  controls_.Layout_ProgressBar->hide();
  return controls_.Image_Map;
}

void TFormCorvaneDesktop::PlaceProgressPanel() {
  // If called before BuildChartArea has run, both pointers are still null.
  if (controls_.Layout_ProgressBar == nullptr || controls_.Image_Map == nullptr) return;
  QWidget& panel = *controls_.Layout_ProgressBar;
  // Centred across the map and 60 pixels above its bottom edge: a 1000 by 700 map puts the 420 by
  // 56 panel at x = (1000 - 420) / 2 = 290, y = 700 - 56 - 60 = 584.
  panel.move((controls_.Image_Map->width() - panel.width()) / 2, controls_.Image_Map->height() - panel.height() - 60);
}

void TFormCorvaneDesktop::BuildTimePanels(QVBoxLayout& column) {
  // Chart header: region, moment and hours to high water; the position
  // readout under the mouse.
  AddSection(column, controls_.Expander_Map, "The Quarne", "moment");

  TCollapsibleSection* shift = AddSection(column, controls_.Expander_TimeShift, "Time shift", "time-shift");
  auto* grid = new QGridLayout();
  // 8 is the number of entries in kTimeShiftButtons.
  for (int i = 0; i < 8; ++i) {
    const TTimeShiftButton& b = kTimeShiftButtons[i];
    QPushButton* button = ShortcutButton(
        b.Caption, QString("%1 by %2 minutes").arg(b.Minutes < 0 ? "Earlier" : "Later").arg(std::abs(b.Minutes)),
        {QKeySequence(b.Keys)}, this);
    // A copy for the lambda, so each button keeps its own signed step, for example -15 for "-15
    // min".
    const int minutes = b.Minutes;
    connect(button, &QPushButton::clicked, this, [this, minutes] { process_->GetTimeShift(minutes); });
    grid->addWidget(button, i / 4, i % 4);
  }
  shift->Content()->addLayout(grid);

  TCollapsibleSection* start = AddSection(column, controls_.Expander_StartDate, "Start date", "start-date");
  auto* form = new QFormLayout();
  controls_.DateEdit_Start = new QDateEdit();
  controls_.DateEdit_Start->setDisplayFormat("dd.MM.yyyy");
  controls_.DateEdit_Start->setCalendarPopup(true);
  controls_.TimeEdit_Start = new QTimeEdit();
  controls_.TimeEdit_Start->setDisplayFormat("HH:mm");
  auto* now = new QPushButton("Now");
  form->addRow("Date", controls_.DateEdit_Start);
  form->addRow("Time", controls_.TimeEdit_Start);
  form->addRow("", now);
  start->Content()->addLayout(form);
  // dateChanged and timeChanged fire for changes made from code as well as by the user, so setting
  // these fields programmatically also reaches the process.
  connect(controls_.DateEdit_Start, &QDateEdit::dateChanged, this, [this] { process_->GetStartDate(); });
  connect(controls_.TimeEdit_Start, &QTimeEdit::timeChanged, this, [this] { process_->GetStartTime(); });
  connect(now, &QPushButton::clicked, this, [this] { process_->SetTimeNow(); });
}

void TFormCorvaneDesktop::BuildWindPanels(QVBoxLayout& column) {
  TCollapsibleSection* wind = AddSection(column, controls_.Expander_TrueWind, "True wind", "true-wind");
  auto* form = new QFormLayout();
  controls_.ComboBox_WindSpeedBox = new QComboBox();
  // textEdited, used below, fires only when the user types, not for setText from code, so filling
  // this field from code never calls GetWindAngle.
  controls_.Edit_WindAngleBox = new QLineEdit();
  // Three characters, the width of 359.
  controls_.Edit_WindAngleBox->setMaxLength(3);
  controls_.Edit_WindAngleBox->setToolTip("Direction the wind comes from, whole degrees 0 to 359");
  form->addRow("Speed", controls_.ComboBox_WindSpeedBox);
  form->addRow("Direction (deg)", controls_.Edit_WindAngleBox);
  wind->Content()->addLayout(form);
  // currentIndexChanged also fires for an index set from code and when the first item goes into an
  // empty box, so filling this list calls GetWind.
  connect(controls_.ComboBox_WindSpeedBox, &QComboBox::currentIndexChanged, this, [this] { process_->GetWind(); });
  // Every key typed takes effect at once.
  connect(controls_.Edit_WindAngleBox, &QLineEdit::textEdited, this, [this] { process_->GetWindAngle(); });

  TCollapsibleSection* grib = AddSection(column, controls_.Expander_GRIBWind, "GRIB wind", "grib-wind");
  auto* gribForm = new QFormLayout();
  controls_.ComboBox_GRIBBox = new QComboBox();
  controls_.Edit_GRIBValidFromBox = new QLineEdit();
  // Read-only: these two fields only display values, and only code writes them.
  controls_.Edit_GRIBValidFromBox->setReadOnly(true);
  controls_.Edit_GRIBValidUntilBox = new QLineEdit();
  controls_.Edit_GRIBValidUntilBox->setReadOnly(true);
  gribForm->addRow("File", controls_.ComboBox_GRIBBox);
  gribForm->addRow("Valid from", controls_.Edit_GRIBValidFromBox);
  gribForm->addRow("Valid until", controls_.Edit_GRIBValidUntilBox);
  grib->Content()->addLayout(gribForm);
  connect(controls_.ComboBox_GRIBBox, &QComboBox::currentIndexChanged, this, [this] { process_->GetGRIBWind(); });

  TCollapsibleSection* calibration = AddSection(column, controls_.Expander_Calibration, "Calibration", "calibration");
  auto* calForm = new QFormLayout();
  controls_.ComboBox_TideTime = new QComboBox();
  controls_.ComboBox_TideSpeed = new QComboBox();
  calForm->addRow("High water shift", controls_.ComboBox_TideTime);
  calForm->addRow("Stream speed", controls_.ComboBox_TideSpeed);
  calibration->Content()->addLayout(calForm);
  connect(controls_.ComboBox_TideTime, &QComboBox::currentIndexChanged, this, [this] { process_->GetAdjustTideTime(); });
  connect(controls_.ComboBox_TideSpeed, &QComboBox::currentIndexChanged, this, [this] { process_->GetAdjustTideSpeed(); });

  TCollapsibleSection* boat = AddSection(column, controls_.Expander_BoatClass, "Boat class", "boat-class");
  auto* boatForm = new QFormLayout();
  controls_.ComboBox_Dinghies = new QComboBox();
  controls_.ComboBox_Yachts = new QComboBox();
  controls_.ComboBox_Individual = new QComboBox();
  boatForm->addRow("Dinghies", controls_.ComboBox_Dinghies);
  boatForm->addRow("Yachts", controls_.ComboBox_Yachts);
  boatForm->addRow("My polars", controls_.ComboBox_Individual);
  boat->Content()->addLayout(boatForm);
  auto* polarButtons = new QHBoxLayout();
  auto* dinghy = new QPushButton("Dinghy");
  dinghy->setToolTip("View the polar of the chosen dinghy class");
  auto* yacht = new QPushButton("Yacht");
  yacht->setToolTip("View the polar of the chosen yacht class");
  auto* my = new QPushButton("My");
  my->setToolTip("Edit your own polar diagrams");
  for (QPushButton* b : {dinghy, yacht, my}) polarButtons->addWidget(b);
  boat->Content()->addLayout(polarButtons);
  // The Dinghy and Yacht buttons pass their own list to ViewPolars; the third button calls
  // EditPolars without a list.
  connect(dinghy, &QPushButton::clicked, this, [this] { ViewPolars(controls_.ComboBox_Dinghies); });
  connect(yacht, &QPushButton::clicked, this, [this] { ViewPolars(controls_.ComboBox_Yachts); });
  connect(my, &QPushButton::clicked, this, [this] { EditPolars(); });
  // The three boat lists share one setup: 24 visible rows, and each change goes to GetBoatclass
  // with the box itself, so the process can tell which list changed. Only the dinghy and yacht
  // lists get MakeFilterable.
  for (QComboBox* box : {controls_.ComboBox_Dinghies, controls_.ComboBox_Yachts, controls_.ComboBox_Individual}) {
    box->setMaxVisibleItems(24);
    if (box != controls_.ComboBox_Individual) MakeFilterable(*box);
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { process_->GetBoatclass(box); });
  }
}

void TFormCorvaneDesktop::BuildCoursePanels(QVBoxLayout& column) {
  TCollapsibleSection* waypoints = AddSection(column, controls_.Expander_Waypoints, "Waypoints", "waypoints");
  controls_.ListBox_WaypointsBox = new QListWidget();
  controls_.ListBox_WaypointsBox->setFixedHeight(kWaypointRowHeight * 2 + 4);  // as many rows as the course
  // Each waypoint box is a child of the list widget and starts hidden; this code neither places
  // nor shows them.
  for (auto& box : controls_.ComboBox_Waypoint) {
    box = new TWaypointBox(controls_.ListBox_WaypointsBox);
    box->setMaxVisibleItems(24);
    box->hide();
  }
  waypoints->Content()->addWidget(controls_.ListBox_WaypointsBox);
  // The clicked item's row, 0 for the first waypoint, becomes the selected index.
  connect(controls_.ListBox_WaypointsBox, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { process_->SetIndexWaypoint(controls_.ListBox_WaypointsBox->row(item)); });

  auto* edits = new QHBoxLayout();
  auto* add = new QPushButton("Add");
  add->setToolTip("Append a waypoint (Mark 1)");
  auto* del = new QPushButton("Delete");
  del->setToolTip("Remove the selected waypoint");
  auto* up = new QPushButton(QString::fromUtf8("\u25B2"));
  up->setToolTip("Move the selected waypoint up");
  auto* down = new QPushButton(QString::fromUtf8("\u25BC"));
  down->setToolTip("Move the selected waypoint down");
  for (QPushButton* b : {add, del, up, down}) edits->addWidget(b);
  waypoints->Content()->addLayout(edits);
  connect(add, &QPushButton::clicked, this, [this] { process_->AddWaypoint(); });
  connect(del, &QPushButton::clicked, this, [this] { process_->DeleteAndMoveWaypoint(); });
  // Up and down pass the steps -1 and +1 to the same GetMoveWaypoint.
  connect(up, &QPushButton::clicked, this, [this] { process_->GetMoveWaypoint(-1); });
  connect(down, &QPushButton::clicked, this, [this] { process_->GetMoveWaypoint(1); });

  auto* memoLabel = new QLabel("Shortcuts");
  controls_.Memo_ShortCutWaypointsBox = new TShortCutMemo();
  controls_.Memo_ShortCutWaypointsBox->setFixedHeight(52);
  controls_.Memo_ShortCutWaypointsBox->setToolTip("Type the two-character codes of the buoys, start first");
  TShortCutMemo* memo = controls_.Memo_ShortCutWaypointsBox;
  // Three hooks of the memo: each key press goes to GetValidateShortCuts with a Backspace flag and
  // the character, each key release goes to ProcessValidateShortCuts, and each mouse release goes
  // to GetGotoEndTripleShortCuts.
  memo->OnKeyDown = [this](bool backspace, char c) { process_->GetValidateShortCuts(backspace, c); };
  memo->OnKeyUp = [this] { process_->ProcessValidateShortCuts(); };
  memo->OnMouseUp = [this] { process_->GetGotoEndTripleShortCuts(); };
  auto* memoButtons = new QHBoxLayout();
  auto* apply = new QPushButton("Generate List");
  auto* clear = new QPushButton("Clear Shortcuts");
  memoButtons->addWidget(apply);
  memoButtons->addWidget(clear);
  waypoints->Content()->addWidget(memoLabel);
  waypoints->Content()->addWidget(memo);
  waypoints->Content()->addLayout(memoButtons);
  connect(apply, &QPushButton::clicked, this, [this] { process_->GetShortCutWaypoints(); });
  connect(clear, &QPushButton::clicked, this, [this] { process_->GetClearShortCuts(); });

  TCollapsibleSection* marks = AddSection(column, controls_.Expander_MovableMarks, "Movable marks", "movable-marks");
  auto* markForm = new QFormLayout();
  // Addresses of the four fields in controls_, so the loop below can create each one in place; the
  // order matches captions.
  QLineEdit** fields[] = {&controls_.Edit_M1Lon, &controls_.Edit_M1Lat, &controls_.Edit_M2Lon, &controls_.Edit_M2Lat};
  const char* captions[] = {"Mark 1 longitude", "Mark 1 latitude", "Mark 2 longitude", "Mark 2 latitude"};
  for (int i = 0; i < 4; ++i) {
    *fields[i] = new QLineEdit();
    (*fields[i])->setToolTip("DDD.MM.TTT and the hemisphere letter, for example 001.16.614W");
    markForm->addRow(captions[i], *fields[i]);
    // Fields 0 and 1 belong to Mark 1 and give mark 0; fields 2 and 3 belong to Mark 2 and give
    // mark 1.
    const int mark = i / 2;
    // editingFinished fires on Return or when the field loses focus, not on each key, so a
    // half-typed position is not sent.
    connect(*fields[i], &QLineEdit::editingFinished, this, [this, mark] { process_->GetMoveMark(mark); });
  }
  marks->Content()->addLayout(markForm);

  TCollapsibleSection* routing = AddSection(column, controls_.Expander_Routing, "Routing", "routing");
  auto* routingForm = new QFormLayout();
  controls_.ComboBox_DepthLine = new QComboBox();
  for (const char* text : kDepthLines) controls_.ComboBox_DepthLine->addItem(text);
  routingForm->addRow("Depth line", controls_.ComboBox_DepthLine);
  routing->Content()->addLayout(routingForm);
  connect(controls_.ComboBox_DepthLine, &QComboBox::currentIndexChanged, this, [this] { process_->GetDepthLine(); });
  auto* runs = new QHBoxLayout();
  // The object names route-track, route-all and start-times, like the zoom names and live below,
  // are how BuildMenuBar finds these controls with findChild, so they must stay as they are.
  QPushButton* track = ShortcutButton("Routing track", "Route the selected track", {QKeySequence("F8")}, this);
  track->setObjectName("route-track");
  QPushButton* all = ShortcutButton("Routing all", "Route every track of the course", {QKeySequence("F9")}, this);
  all->setObjectName("route-all");
  runs->addWidget(track);
  runs->addWidget(all);
  routing->Content()->addLayout(runs);
  // true routes only the selected track and false routes every track, matching the F8 and F9
  // tooltips.
  connect(track, &QPushButton::clicked, this, [this] { process_->StartRouting(true); });
  connect(all, &QPushButton::clicked, this, [this] { process_->StartRouting(false); });
  auto* tide = new QHBoxLayout();
  QPushButton* starts = ShortcutButton("Start times", "The course time for every start time over the tide, and the "
                                       "best start", {QKeySequence("F7")}, this);
  starts->setObjectName("start-times");
  auto* live = new QCheckBox("Live");
  live->setObjectName("live");
  live->setToolTip("Route again at every change of the moment, the wind, the calibration or a mark");
  tide->addWidget(starts);
  tide->addWidget(live);
  routing->Content()->addLayout(tide);
  connect(starts, &QPushButton::clicked, this, [this] { ShowStartTimes(); });
  // The menu's Live routing action mirrors this box, so toggling either one reaches SetLiveRouting
  // through this connection.
  connect(live, &QCheckBox::toggled, this, [this](bool on) { process_->SetLiveRouting(on); });
  // The sheets of the routed course: printed next to the routing buttons.
  auto* print = new QPushButton("Print manager");
  print->setToolTip("Print the track sheets, or save them as a PDF file");
  routing->Content()->addWidget(print);
  connect(print, &QPushButton::clicked, this, [this] { PrintManager(); });
}

QWidget* TFormCorvaneDesktop::BuildResultsPane() {
  // Below the inputs and not scrolled with them: the results of the track
  // stay in sight whichever input panel the user works in.
  resultsPane_ = new QWidget();
  resultsPane_->setObjectName("results");
  auto* pane = new QVBoxLayout(resultsPane_);
  pane->setContentsMargins(6, 4, 6, 2);
  pane->setSpacing(2);
  auto* pages = new QHBoxLayout();
  auto* title = new QLabel("Results");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  controls_.Button_TrackDown = new QPushButton(QString::fromUtf8("\u25C0"));
  controls_.Button_TrackDown->setToolTip("Previous track");
  controls_.Label_Track = new QLabel();
  controls_.Label_Track->setAlignment(Qt::AlignCenter);
  controls_.Button_TrackUp = new QPushButton(QString::fromUtf8("\u25B6"));
  controls_.Button_TrackUp->setToolTip("Next track");
  pages->addWidget(title);
  pages->addWidget(controls_.Button_TrackDown);
  pages->addWidget(controls_.Label_Track, 1);
  pages->addWidget(controls_.Button_TrackUp);
  pane->addLayout(pages);
  controls_.ListView_Results = ListView(resultsPane_);
  // A few rows at least; the list scrolls when the pane is made small.
  controls_.ListView_Results->setMinimumHeight(kHeaderRowHeight + 4 * kItemRowHeight);
  // Stretch 1: the list takes all the height the pane gets beyond the title row.
  pane->addWidget(controls_.ListView_Results, 1);
  // The arrows page through the tracks by -1 and +1.
  connect(controls_.Button_TrackDown, &QPushButton::clicked, this, [this] { process_->GetResultsPage(-1); });
  connect(controls_.Button_TrackUp, &QPushButton::clicked, this, [this] { process_->GetResultsPage(1); });
  return resultsPane_;
}

void TFormCorvaneDesktop::BuildTidesPanel(QVBoxLayout& column) {
  TCollapsibleSection* tides = AddSection(column, controls_.Expander_Tides, "Tides", "tides");
  controls_.ListView_Tides = ListView(tides);
  // At least 16 item rows high.
  controls_.ListView_Tides->setMinimumHeight(16 * kItemRowHeight);
  tides->Content()->addWidget(controls_.ListView_Tides);
}

void TFormCorvaneDesktop::BuildChartPanels(QVBoxLayout& column) {
  TCollapsibleSection* zoom = AddSection(column, controls_.Expander_Zoom, "Zoom", "zoom");
  auto* buttons = new QHBoxLayout();
  // Standard zoom keys: the key text is whatever the platform defines for ZoomOut and ZoomIn.
  QPushButton* out = ShortcutButton("Out", "Zoom out", {QKeySequence(QKeySequence::ZoomOut)}, this);
  // Ctrl+= as well: on most keyboards "+" needs Shift and "=" shares its key.
  QPushButton* in =
      ShortcutButton("In", "Zoom in", {QKeySequence(QKeySequence::ZoomIn), QKeySequence("Ctrl+=")}, this);
  QPushButton* track = ShortcutButton("Track", "Zoom to the selected track", {QKeySequence("Ctrl+T")}, this);
  QPushButton* course = ShortcutButton("Course", "Zoom to the whole course", {QKeySequence("Ctrl+0")}, this);
  out->setObjectName("zoom-out");
  in->setObjectName("zoom-in");
  track->setObjectName("zoom-track");
  course->setObjectName("zoom-course");
  for (QPushButton* b : {out, in, track, course}) buttons->addWidget(b);
  controls_.TrackBar_Zoom = new QSlider(Qt::Horizontal);
  controls_.TrackBar_Zoom->setTickPosition(QSlider::TicksBelow);
  zoom->Content()->addWidget(controls_.TrackBar_Zoom);
  zoom->Content()->addLayout(buttons);
  connect(out, &QPushButton::clicked, this, [this] { process_->MapZoomOut(); });
  connect(in, &QPushButton::clicked, this, [this] { process_->MapZoomIn(); });
  connect(track, &QPushButton::clicked, this, [this] { process_->GetGotoTrack(); });
  connect(course, &QPushButton::clicked, this, [this] { process_->GetGotoCourse(); });
  // valueChanged also fires for setValue from code, so a value set from code also calls
  // MapZoomSlide.
  connect(controls_.TrackBar_Zoom, &QSlider::valueChanged, this, [this] { process_->MapZoomSlide(); });

  TCollapsibleSection* system = AddSection(column, controls_.Expander_System, "System", "system");
  auto* quit = new QPushButton("Quit program");
  system->Content()->addWidget(quit);
  connect(quit, &QPushButton::clicked, this, [this] {
    process_->SaveAppData();
    close();
  });
}

QWidget* TFormCorvaneDesktop::BuildSideColumn() {
  sideScroll_ = new QScrollArea();
  sideScroll_->setWidgetResizable(true);
  // Never clipped: narrower than its controls, the column scrolls sideways
  // (the splitter keeps it at least as wide as they need, see below).
  sideScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Must exist before the Build*Panels calls below, which parent every panel to it through
  // AddSection.
  sideColumn_ = new QWidget();
  auto* column = new QVBoxLayout(sideColumn_);
  column->setContentsMargins(6, 6, 6, 6);
  column->setSpacing(2);
  // The build order groups panels by code, not by display; the loop below sets the order the user
  // sees.
  BuildTimePanels(*column);
  BuildCoursePanels(*column);
  BuildTidesPanel(*column);
  BuildWindPanels(*column);
  BuildChartPanels(*column);
  controls_.Expander_Map->SetFoldable(false);  // its caption is all it shows
  // Top to bottom: the moment, what is sailed and by whom, the course; then
  // what is set less often.
  QWidget* const order[] = {controls_.Expander_Map, controls_.Expander_TimeShift, controls_.Expander_StartDate,
                            controls_.Expander_TrueWind, controls_.Expander_BoatClass, controls_.Expander_Waypoints,
                            controls_.Expander_Routing, controls_.Expander_MovableMarks, controls_.Expander_Tides,
                            controls_.Expander_GRIBWind, controls_.Expander_Calibration, controls_.Expander_Zoom,
                            controls_.Expander_System};
  // removeWidget then addWidget moves each panel to the end, so afterwards the column follows the
  // array. All 13 panels made by AddSection are listed; a panel left out would end up above them
  // all.
  for (QWidget* widget : order) {
    column->removeWidget(widget);
    column->addWidget(widget);
  }
  // The stretch after the last panel keeps folded panels packed at the top instead of spread over
  // the height.
  column->addStretch(1);
  sideScroll_->setWidget(sideColumn_);

  sidePanes_ = new QSplitter(Qt::Vertical);
  sidePanes_->addWidget(sideScroll_);
  sidePanes_->addWidget(BuildResultsPane());
  // Neither pane can be dragged to nothing. Extra height goes to the scrolled inputs (factor 1),
  // while the results pane keeps its size (factor 0).
  sidePanes_->setChildrenCollapsible(false);
  sidePanes_->setStretchFactor(0, 1);
  sidePanes_->setStretchFactor(1, 0);
  // Called last, because it measures both the column and the results pane, which exist only from
  // here on.
  FitSideColumnWidth();
  return sidePanes_;
}

void TFormCorvaneDesktop::FitSideColumnWidth() {
  // The widest control decides: a long boat class or a caption must not
  // widen the column, so the lists show a fixed number of characters.
  for (QComboBox* box : sideColumn_->findChildren<QComboBox*>()) {
    // The box's size hint then comes from 22 characters plus the icon, not from its longest item.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(kListCharacters);
  }
  const int scrollBar = sideScroll_->verticalScrollBar()->sizeHint().width();
  // Example: a column needing 300 pixels, a results pane needing 280, a 15-pixel scroll bar and a
  // 1-pixel frame give 300 + 15 + 2 = 317.
  const int width = std::max(sideColumn_->minimumSizeHint().width(), resultsPane_->minimumSizeHint().width());
  sideScroll_->setMinimumWidth(width + scrollBar + 2 * sideScroll_->frameWidth());
}

// Wraps the widgets in the adapter objects the services see, so it must run after the Build*
// functions have set the widget pointers. The window owns every adapter through lists_, edits_,
// messages_ and progress_, while controls_ holds only raw pointers to them.
void TFormCorvaneDesktop::RegisterAdapters() {
  TWindowControls& c = controls_;
  auto list = [this](QComboBox* box) {
    // The vectors hold unique_ptr, so growing them moves only the pointers; addresses already
    // handed out stay valid.
    lists_.push_back(std::make_unique<TComboBoxList>(*box));
    return lists_.back().get();
  };
  auto edit = [this](QLineEdit* line) {
    edits_.push_back(std::make_unique<TLineEditControl>(*line));
    return edits_.back().get();
  };
  c.ComboBox_WindSpeed = list(c.ComboBox_WindSpeedBox);
  c.Edit_WindAngle = edit(c.Edit_WindAngleBox);
  c.ComboBox_GRIB = list(c.ComboBox_GRIBBox);
  c.Edit_GRIBValidFrom = edit(c.Edit_GRIBValidFromBox);
  c.Edit_GRIBValidUntil = edit(c.Edit_GRIBValidUntilBox);
  lists_.push_back(std::make_unique<TListWidgetList>(*c.ListBox_WaypointsBox));
  c.ListBox_Waypoints = lists_.back().get();
  edits_.push_back(std::make_unique<TMemoControl>(*c.Memo_ShortCutWaypointsBox));
  c.Memo_ShortCutWaypoints = edits_.back().get();
  messages_ = std::make_unique<TMessageBoxSink>(*this);
  c.Messages = messages_.get();
  // One sink serves as both ProgressBar and ProgressPanel, bound to the overlay panel made in
  // BuildChartArea.
  progress_ = std::make_unique<TProgressPanelSink>(*c.Layout_ProgressBar);
  c.ProgressBar = progress_.get();
  c.ProgressPanel = progress_.get();
}

}  // namespace corvane
