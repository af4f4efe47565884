/*
 * Drives the desktop main window end to end. One TFormCorvaneDesktop on the built-in data sets is
 * created for the whole suite, in a temporary program folder, with its messages sent to a
 * recording sink instead of boxes. Tests act through buttons found by caption, menu actions,
 * swapped file-name and dialog hooks, and synthetic key, wheel and mouse events. They then read
 * the shared TInterfaceApplicationMobile state and the widgets to see that a command ran and the
 * panels followed. The window and state persist from test to test, so several tests put back the
 * course or wind they change. Routing runs on a worker, so tests spin the event loop until
 * RoutingBusy is false.
 */
#include "app/window/main_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/position_text.h"
#include "app/window/shortcut_memo.h"
#include "app/window/window_settings.h"
#include "core/date_time.h"
#include "datasets/builtin_datasets.h"
#include "print/page_target.h"
#include "print/post_press_tracks.h"

namespace corvane {
namespace {

// Keeps the text of each message in arrival order, so tests can index the first or second one. The
// kind is ignored.
class TRecordingMessages : public TMessageSink {
 public:
  std::vector<std::string> Texts;
  void ShowMessage(TMessageKind, const std::string& text) override { Texts.push_back(text); }
};

// One window on the built-in data sets for the whole suite, with a program
// folder of its own and the message boxes recorded instead of shown.
class MainWindowTest : public ::testing::Test {
 protected:
  // The folder name carries the process id, so two suites running at once do not share a folder.
  // Removing it first drops anything left by an earlier run with the same id.
  static void SetUpTestSuite() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
        ("corvane-window-test-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    suite_ = std::make_unique<TSuite>();
    suite_->Folder = folder;
    // The temporary folder is handed to the window as its program folder. The print test later
    // finds the PDF suggestion pointing into it.
    suite_->Window = std::make_unique<TFormCorvaneDesktop>(BuiltInResourceStore(), TFileTools::ForProgramFolder(folder));
    // The sink is attached before show(), so messages raised while the window starts up are
    // recorded too.
    Window().Controls().Messages = &suite_->Messages;
    // WaitForMoreEvents blocks until events arrive, so the wait does not spin while start-up work
    // completes.
    Window().show();
    while (!Window().Ready()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // The path is copied out before reset() frees the suite that holds it. The window is destroyed
  // before its folder is removed.
  static void TearDownTestSuite() {
    const std::filesystem::path folder = suite_->Folder;
    suite_.reset();
    std::filesystem::remove_all(folder);
  }
  // Clearing before each test makes Messages().size() count only that test's messages.
  void SetUp() override { suite_->Messages.Texts.clear(); }

  static TFormCorvaneDesktop& Window() { return *suite_->Window; }
  static TWindowControls& Controls() { return Window().Controls(); }
  static TInterfaceApplicationMobile& State() { return Window().Process().InterfaceApplicationMobile; }
  static std::vector<std::string>& Messages() { return suite_->Messages.Texts; }

  // Returns the first push button anywhere in the window whose text equals the caption exactly. If
  // there is none, it records a non-fatal failure and returns nullptr.
  static QPushButton* Button(const QString& caption) {
    for (QPushButton* button : Window().findChildren<QPushButton*>()) {
      if (button->text() == caption) return button;
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
  }

  // Clicks a routing button and lets the window run until the run's results
  // are in: the legs route on the worker while the window processes events.
  static void RouteAndWait(const QString& caption) {
    Button(caption)->click();
    while (Window().Process().RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The loop ends as soon as RoutingBusy turns false. This last pass delivers events still
    // queued at that moment, before the caller checks the panels.
    QCoreApplication::processEvents();
  }

  struct TSuite {
    std::filesystem::path Folder;
    TRecordingMessages Messages;  // outlives the window that points at it
    // Members are destroyed in reverse order, so the window, declared last, goes before the sink
    // it points at.
    std::unique_ptr<TFormCorvaneDesktop> Window;
  };
  static std::unique_ptr<TSuite> suite_;
};

std::unique_ptr<MainWindowTest::TSuite> MainWindowTest::suite_;

// Start-up activated the window once. A further WindowActivate event and a direct FormActivate
// call must both leave the count at 1.
TEST_F(MainWindowTest, ActivationRunsOnce) {
  EXPECT_EQ(Window().ActivationCount(), 1);
  EXPECT_FALSE(Window().Process().GetFormActivate());
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&Window(), &activate);
  Window().FormActivate();
  QCoreApplication::processEvents();
  EXPECT_EQ(Window().ActivationCount(), 1);
  EXPECT_TRUE(Window().Process().GetEnableEvents());
  EXPECT_TRUE(Window().Process().PackageForms.EnableResize);
}

TEST_F(MainWindowTest, StartUpFillsThePanelsFromTheState) {
  const TInterfaceApplicationMobile& state = State();
  EXPECT_EQ(Window().windowTitle().toStdString(), state.AppName);
  const std::string header = Controls().Expander_Map->Caption().toStdString();
  // rfind with start position 0 can only match at index 0, so this asserts that the caption begins
  // with the title and the local moment.
  EXPECT_EQ(header.rfind("The Quarne - " + FormatDateTime("dd.mm.yyyy - hh:nn", state.DateTimeLOC), 0), 0u) << header;
  EXPECT_EQ(Controls().Expander_Tides->Caption().toStdString(), "Tides " + state.PortName);
  EXPECT_GT(Controls().ListView_Tides->topLevelItemCount(), 3);
  // The results list has 20 rows from the start. Row 0 is the "TRACK" heading, and row 9 reads
  // "not computed" until a routing run fills it.
  EXPECT_EQ(Controls().ListView_Results->topLevelItemCount(), 20);
  EXPECT_EQ(Controls().ListView_Results->topLevelItem(0)->text(0).toStdString(), "TRACK");
  EXPECT_EQ(Controls().ListView_Results->topLevelItem(9)->text(1).toStdString(), "not computed");
  EXPECT_EQ(Controls().Label_Track->text().toStdString(), "Track 1");
  // Fixed list sizes: 26 wind speeds, 31 tide time shifts and 41 tide speed shifts. The GRIB list
  // starts on "None".
  EXPECT_EQ(Controls().ComboBox_WindSpeedBox->count(), 26);
  EXPECT_EQ(Controls().ComboBox_WindSpeedBox->currentIndex(), state.Wind.IndexSpeed);
  EXPECT_EQ(Controls().ComboBox_GRIBBox->itemText(0).toStdString(), "None");
  EXPECT_EQ(Controls().ComboBox_GRIBBox->currentIndex(), 0);
  EXPECT_EQ(Controls().ComboBox_TideTime->count(), 31);
  EXPECT_EQ(Controls().ComboBox_TideSpeed->count(), 41);
  EXPECT_GT(state.DeviceWidth, 0);
  // The state's drawing width follows the chart widget. The resize case later checks the height
  // too.
  EXPECT_EQ(state.DeviceWidth, Controls().Image_Map->width());
}

TEST_F(MainWindowTest, GateKeepsChangesMadeByTheProgramFromStartingCommands) {
  TInterfaceApplicationMobile& state = State();
  const double speed = state.Wind.TrueWind.Betrag;
  state.Wind.IndexSpeed = 10;
  // SetDataTabWind writes the state into the widgets while the gate is closed. The combo's change
  // signal therefore does not run the wind command, and the wind speed stays as it was.
  Window().Process().PackageForms.SetDataTabWind(Controls());
  EXPECT_EQ(Controls().ComboBox_WindSpeedBox->currentIndex(), 10);
  EXPECT_EQ(state.Wind.TrueWind.Betrag, speed) << "the wind command did not run";
  EXPECT_TRUE(Window().Process().GetEnableEvents());

  // The same change made by the user runs it.
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(11);
  EXPECT_EQ(state.Wind.IndexSpeed, 11);
  // When the user picks index 11, the command stores the index and sets the true wind speed to 16.
  EXPECT_EQ(state.Wind.TrueWind.Betrag, 16);
}

// The cases run in order, and later ones build on earlier ones. "delete" removes what "add" added,
// and "zoom out" follows "zoom in". The variables below are captured by reference, set in an act
// and read in its check.
TEST_F(MainWindowTest, CommandsChangeTheStateAndRefreshThePanels) {
  TInterfaceApplicationMobile& state = State();
  TWindowControls& c = Controls();
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  };
  TDateTime before = 0;
  double zoom = 0;
  std::string waypoints;
  const Case cases[] = {
      {"+15 min moves the moment and the header",
       [&] {
         before = state.DateTimeGMT;
         Button("+15 min")->click();
       },
       [&] {
         EXPECT_EQ(MinutesBetween(before, state.DateTimeGMT), 15);
         EXPECT_EQ(c.TimeEdit_Start->time().toString("HH:mm").toStdString(), FormatDateTime("hh:nn", state.DateTimeLOC));
         EXPECT_NE(c.Expander_Map->Caption().toStdString().find(FormatDateTime("hh:nn", state.DateTimeLOC)),
                   std::string::npos);
       }},
      {"Ctrl+Right is the +1 min button",
       [&] {
         before = state.DateTimeGMT;
         // The key click reaches the window's shortcut only while it is the active window.
         QApplication::setActiveWindow(&Window());
         QTest::keyClick(&Window(), Qt::Key_Right, Qt::ControlModifier);
       },
       [&] {
         // IncMinute(before, 1) is the moment one minute on. CompareDateTime returning 0 means
         // equal.
         EXPECT_EQ(CompareDateTime(IncMinute(before, 1), state.DateTimeGMT), 0);
         EXPECT_NE(Button("+1 min")->toolTip().toStdString().find("Ctrl+Right"), std::string::npos);
       }},
      {"-5 min moves back",
       [&] {
         before = state.DateTimeGMT;
         Button("-5 min")->click();
       },
       [&] { EXPECT_EQ(CompareDateTime(IncMinute(before, -5), state.DateTimeGMT), 0); }},
      {"tide time list",
       [&] { c.ComboBox_TideTime->setCurrentIndex(16); },
       [&] {
         // Index 16 of the tide time list stores a shift of 10. The speed list maps index 22 to a
         // range shift of 0.1.
         EXPECT_EQ(state.IndexTideShift, 16);
         EXPECT_EQ(state.TideTimeShift, 10);
       }},
      {"tide speed list",
       [&] { c.ComboBox_TideSpeed->setCurrentIndex(22); },
       [&] {
         EXPECT_EQ(state.IndexRangeShift, 22);
         EXPECT_NEAR(static_cast<double>(state.TideRangeShift), 0.1, 1e-12);
       }},
      {"depth line", [&] { c.ComboBox_DepthLine->setCurrentIndex(2); },
       [&] { EXPECT_EQ(state.IndexDepthLine, 2); }},
      {"zoom in",
       [&] {
         zoom = state.DeviceZoom;
         Button("In")->click();
       },
       [&] {
         EXPECT_GT(state.DeviceZoom, zoom);
         // The zoom slider holds the zoom times 100, rounded. For example, a zoom of 0.5 reads 50.
         EXPECT_EQ(c.TrackBar_Zoom->value(), static_cast<int>(std::lround(static_cast<double>(state.DeviceZoom * 100))));
       }},
      {"zoom out stops at 0",
       [&] {
         // Twelve presses are more than the eight steps from the whole chart to the largest zoom,
         // so the zoom must end clamped at 0.
         for (int i = 0; i < 12; ++i) Button("Out")->click();
       },
       [&] { EXPECT_EQ(state.DeviceZoom, 0); }},
      {"add a waypoint",
       [&] {
         waypoints = state.ListWayPoints;
         Button("Add")->click();
       },
       [&] {
         // "Add" appends waypoint index 0. Three waypoints make two legs, and the list box shows
         // rows up to index 2 and hides row 3.
         EXPECT_EQ(state.ListWayPoints, waypoints + ";0");
         EXPECT_FALSE(c.ListBox_WaypointsBox->item(2)->isHidden());
         EXPECT_TRUE(c.ListBox_WaypointsBox->item(3)->isHidden());
         EXPECT_EQ(state.ListRoutingData.Count(), 2);
       }},
      {"delete the selected waypoint",
       [&] { Button("Delete")->click(); },
       [&] {
         // Delete removes the selected, last-added waypoint, which returns the course to what it
         // was before "add".
         EXPECT_EQ(state.ListWayPoints, waypoints);
         EXPECT_TRUE(c.ListBox_WaypointsBox->item(2)->isHidden());
       }},
      {"a yacht class clears the other lists",
       [&] {
         // Setting the dinghy list first means picking a yacht class must clear a list that had a
         // selection. Both other lists end at -1.
         c.ComboBox_Dinghies->setCurrentIndex(0);
         c.ComboBox_Yachts->setCurrentIndex(3);
       },
       [&] {
         EXPECT_EQ(state.BoatClass, c.ComboBox_Yachts->itemText(3).toStdString());
         EXPECT_EQ(c.ComboBox_Dinghies->currentIndex(), -1);
         EXPECT_EQ(c.ComboBox_Individual->currentIndex(), -1);
       }},
      {"wind direction 370 reads as 0",
       [&] {
         c.Edit_WindAngleBox->clear();
         // keyClicks types one character at a time, so "3" and "37" pass through the field before
         // "370". The whole angle is then stored as 0 and the field rewritten to "0".
         QTest::keyClicks(c.Edit_WindAngleBox, "370");
       },
       [&] {
         EXPECT_EQ(state.Wind.TrueWind.Winkel, 0);
         EXPECT_EQ(c.Edit_WindAngleBox->text().toStdString(), "0");
       }},
      {"two tracks page to the second",
       [&] {
         waypoints = state.ListWayPoints;
         // One more waypoint gives a second track, which the paging button then shows.
         Button("Add")->click();
         Button(QString::fromUtf8("\u25B6"))->click();
       },
       [&] {
         EXPECT_EQ(state.ListRoutingData.IndexTrack, 1);
         EXPECT_EQ(c.Label_Track->text().toStdString(), "Track 2");
         // Paging past the last track leaves the index at 1.
         Button(QString::fromUtf8("\u25B6"))->click();
         EXPECT_EQ(state.ListRoutingData.IndexTrack, 1) << "the last track is the last page";
         // Deleting the added waypoint restores the course for the cases that follow.
         Button("Delete")->click();
         EXPECT_EQ(state.ListWayPoints, waypoints);
       }},
      {"window resize lays the chart out again",
       [&] {
         // processEvents lets the resize and the chart's new layout happen before the check.
         Window().resize(1300, 850);
         QCoreApplication::processEvents();
       },
       [&] {
         EXPECT_EQ(state.DeviceWidth, c.Image_Map->width());
         EXPECT_EQ(state.DeviceHeight, c.Image_Map->height());
         // The check resizes to 1600 by 1000 for the cases after this one.
         Window().resize(1600, 1000);
         QCoreApplication::processEvents();
       }},
      {"mouse move shows the position readout",
       [&] { QTest::mouseMove(c.Image_Map, QPoint(300, 200)); },
       [&] {
         // The expected readout is built with the same screen-to-position conversion and
         // formatting that the window uses, so the texts can be compared exactly.
         const TMinutes p = Window().Process().MobileGraphics.OnScreen_to_Minutes(TPointF{300, 200}, state.Offset);
         const std::string readout = c.Label_Map->text().toStdString();
         // Degrees and minutes as a navigator reads them: 001°18.498'W.
         const std::string lon = ToDegreesAndMinutes(TMathTools().MinutesToGeoPos(p.Lon, 'W', 'E'));
         const std::string lat = ToDegreesAndMinutes(TMathTools().MinutesToGeoPos(p.Lat, 'S', 'N'));
         EXPECT_NE(lon.find("\u00B0"), std::string::npos);
         // The readout shows longitude, two spaces, then latitude.
         EXPECT_NE(readout.find(lon + "  " + lat), std::string::npos) << readout;
       }},
      {"Now takes the computer's clock",
       [&] { Button("Now")->click(); },
       [&] { EXPECT_LE(MinutesBetween(state.DateTimeLOC, NowLocal()), 1); }},
      {"wind direction 45",
       [&] {
         c.Edit_WindAngleBox->clear();
         // Typed degrees are stored in radians, so 45 becomes 45·π/180, about 0.785.
         QTest::keyClicks(c.Edit_WindAngleBox, "45");
       },
       [&] { EXPECT_NEAR(static_cast<double>(state.Wind.TrueWind.Winkel), 45 * 3.14159265358979 / 180, 1e-9); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.act();
    k.check();
    // After every command, by button, list, key or typing, the gate must be open again for the
    // next user action.
    EXPECT_TRUE(Window().Process().GetEnableEvents()) << "the gate opens again";
  }
}

TEST_F(MainWindowTest, SavingKeepsTheWindowSectionBesideTheSettings) {
  // Setting an index equal to the current one emits no change in Qt. Going to 1 and back to 0
  // makes two real changes, each of which saves the settings.
  Controls().ComboBox_DepthLine->setCurrentIndex(1);
  Controls().ComboBox_DepthLine->setCurrentIndex(0);
  const std::string file = Window().Process().PackageResourceLoader.GetSettingsFileName(State());
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("BOATDEPTH=0"), std::string::npos);
  EXPECT_NE(text.find("[WINDOW]"), std::string::npos);
  // The window's geometry is read back from the same file as the settings, from its "[WINDOW]"
  // section.
  const auto geometry = ReadWindowGeometry(file);
  ASSERT_TRUE(geometry.has_value());
  EXPECT_EQ(geometry->Width, Window().width());
  // The side column width is the size of the splitter's second pane.
  EXPECT_EQ(geometry->SideColumnWidth, Window().Splitter().sizes().at(1));
}

TEST_F(MainWindowTest, MarkTypedIntoWaterMoves) {
  TInterfaceApplicationMobile& state = State();
  const TMathTools math;
  const TMinutes target = state.ListBuoysPosition[177];  // a buoy floats
  // The M2 fields belong to mark index 1, which GetMoveMark(1) reads. The texts are formatted as a
  // user would type them.
  Controls().Edit_M2Lon->setText(QString::fromStdString(math.MinutesToGeoPos(target.Lon, 'W', 'E')));
  Controls().Edit_M2Lat->setText(QString::fromStdString(math.MinutesToGeoPos(target.Lat, 'S', 'N')));
  Window().Process().GetMoveMark(1);
  EXPECT_TRUE(Messages().empty());
  // The texts round the position, so it is compared to 1e-3 minutes.
  EXPECT_NEAR(static_cast<double>(state.ListBuoysPosition[1].Lon), static_cast<double>(target.Lon), 1e-3);
  EXPECT_NEAR(static_cast<double>(state.ListBuoysPosition[1].Lat), static_cast<double>(target.Lat), 1e-3);
}

TEST_F(MainWindowTest, TimeShiftStopsAtTheEarliestMoment) {
  TInterfaceApplicationMobile& state = State();
  // The local moment is set 20 minutes after the earliest allowed one.
  state.DateTimeLOC = IncMinute(state.DateTimeMinLOC, 20);
  // This keeps DateTimeGMT in step with the local moment set on the line above, before the buttons
  // shift it.
  SetDateTimeGMT(state);
  Button("-30 min")->click();
  // Stepping 30 minutes back from 20 minutes after the earliest moment stops at the earliest, not
  // 10 minutes before it. The following +30 then lands exactly 30 minutes after it.
  EXPECT_EQ(CompareDateTime(state.DateTimeLOC, state.DateTimeMinLOC), 0);
  Button("+30 min")->click();
  EXPECT_EQ(CompareDateTime(state.DateTimeLOC, IncMinute(state.DateTimeMinLOC, 30)), 0);
}

TEST_F(MainWindowTest, MarkTypedOntoLandIsRefused) {
  TInterfaceApplicationMobile& state = State();
  ASSERT_FALSE(state.ListTownsPosition.empty());
  const TMinutes mark = state.ListBuoysPosition[0];
  const TMinutes town = state.ListTownsPosition[0];  // towns stand on land
  const TMathTools math;
  Controls().Edit_M1Lon->setText(QString::fromStdString(math.MinutesToGeoPos(town.Lon, 'W', 'E')));
  Controls().Edit_M1Lat->setText(QString::fromStdString(math.MinutesToGeoPos(town.Lat, 'S', 'N')));
  // A town's position lies on land. The move is refused with exactly one message, "Mark ashore!".
  Window().Process().GetMoveMark(0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Mark ashore!");
  EXPECT_EQ(state.ListBuoysPosition[0].Lon, mark.Lon);
  // The refused field is rewritten with the mark's old longitude.
  EXPECT_EQ(Controls().Edit_M1Lon->text().toStdString(), math.MinutesToGeoPos(mark.Lon, 'W', 'E'));
}

TEST_F(MainWindowTest, AMarkTypedAsNoPositionStaysAndTheUserIsToldWhy) {
  TInterfaceApplicationMobile& state = State();
  const TMinutes mark = state.ListBuoysPosition[0];
  const TMathTools math;
  // The latitude is valid, so the only reason given must be the unreadable longitude.
  Controls().Edit_M1Lon->setText("west of the post");
  Controls().Edit_M1Lat->setText(QString::fromStdString(math.MinutesToGeoPos(mark.Lat, 'S', 'N')));
  Window().Process().GetMoveMark(0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("\"west of the post\" is not a longitude"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find("The mark stays where it was."), std::string::npos);
  EXPECT_EQ(state.ListBuoysPosition[0].Lon, mark.Lon);
  EXPECT_EQ(state.ListBuoysPosition[0].Lat, mark.Lat);
  // Both coordinates stay, and the bad text is replaced by the mark's longitude.
  EXPECT_EQ(Controls().Edit_M1Lon->text().toStdString(), math.MinutesToGeoPos(mark.Lon, 'W', 'E'));
}

TEST_F(MainWindowTest, ShortcutMemoTypesACourse) {
  TInterfaceApplicationMobile& state = State();
  TShortCutMemo* memo = Controls().Memo_ShortCutWaypointsBox;
  // Clearing first means the typed codes are the memo's whole text.
  Button("Clear Shortcuts")->click();
  QTest::keyClicks(memo, "4p93v");
  // Typing "4p93v" gives "4P 3V ": letters are upper-cased and a space closes each code. Of the
  // two digits typed in a row, only the 3 stays. The cursor ends after the final space, at
  // position 6.
  EXPECT_EQ(memo->toPlainText().toStdString(), "4P 3V ");
  EXPECT_EQ(memo->textCursor().position(), 6);
  const std::string saved = state.ListWayPoints;
  // "Generate List" turns the codes into buoy indices joined by ";". GetIndexBuoyOfShortCut gives
  // the index each code stands for.
  Button("Generate List")->click();
  const TCourseServices& course = Window().Process().PackageApps;
  const int first = course.GetIndexBuoyOfShortCut("4P", state);
  const int second = course.GetIndexBuoyOfShortCut("3V", state);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(state.ListWayPoints, std::to_string(first) + ";" + std::to_string(second));
  // The second waypoint row shows the buoy of the second code.
  EXPECT_EQ(Controls().ComboBox_Waypoint[1]->currentIndex(), second);
  // One backspace removes the whole last code with its space.
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_EQ(memo->toPlainText().toStdString(), "4P ");
  // The course saved before is restored.
  state.ListWayPoints = saved;
}

// Codes typed into the shortcut field that make no course (more marks than
// the waypoint list has rows) leave the course as it was, and the user is
// told why; codes that name no buoy are named.
TEST_F(MainWindowTest, ShortcutsForTooManyMarksLeaveTheCourseAndSayWhy) {
  // Takes the first 13 non-empty codes of the buoy list. continue, not break, so the loop still
  // runs over the rest without adding any.
  TInterfaceApplicationMobile& state = State();
  TShortCutMemo* memo = Controls().Memo_ShortCutWaypointsBox;
  const std::string saved = state.ListWayPoints;
  const TCourseServices& course = Window().Process().PackageApps;
  std::string codes;
  int count = 0;
  for (const std::string& code : state.ListBuoysShortCut) {
    if (code.empty() || count == 13) continue;
    codes += code + " ";
    ++count;
  }
  // Thirteen codes are one more than the waypoint rows allow.
  ASSERT_EQ(count, 13);
  memo->setPlainText(QString::fromStdString(codes));
  Button("Generate List")->click();
  // A course that is too long is refused whole.
  EXPECT_EQ(state.ListWayPoints, saved);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("at most 12 marks"), std::string::npos) << Messages()[0];

  // With ZZ, which names no buoy, only that code is reported, and the other two still make the
  // course.
  memo->setPlainText("4P ZZ 3V ");
  Button("Generate List")->click();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[1].find("No buoy has the code ZZ."), std::string::npos) << Messages()[1];
  EXPECT_EQ(state.ListWayPoints, std::to_string(course.GetIndexBuoyOfShortCut("4P", state)) + ";" +
                                     std::to_string(course.GetIndexBuoyOfShortCut("3V", state)));
  // The course saved before is restored.
  state.ListWayPoints = saved;
}

TEST_F(MainWindowTest, RoutingAllRoutesTheDefaultCourseAndTheBoatsFollowTheTime) {
  TInterfaceApplicationMobile& state = State();
  TWindowControls& c = Controls();
  // Sets a two-waypoint course. SetListRoutingData rebuilds the tracks from ListWayPoints.
  state.ListWayPoints = "183;177";
  state.IndexWaypoint = 0;
  Window().Process().PackageApps.SetListRoutingData(state);
  c.ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts
  // 60·24·240 + 14·60 = 346440 minutes, that is 240 days and 14 hours after the earliest moment.
  state.DateTimeLOC = IncMinute(state.DateTimeMinLOC, 60 * 24 * 240 + 14 * 60);
  SetDateTimeGMT(state);
  Button("+1 min")->click();  // the field of the new moment

  // After the run, rows 7 and 9 of the results hold values, and the routing panel is enabled again
  // with the progress bar hidden.
  RouteAndWait("Routing all");
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
  EXPECT_TRUE(state.RoutingValid);
  EXPECT_TRUE(state.DrawRouting);
  EXPECT_EQ(c.Label_Track->text().toStdString(), "Track 1");
  EXPECT_NE(c.ListView_Results->topLevelItem(9)->text(1).toStdString(), "not computed");
  EXPECT_NE(c.ListView_Results->topLevelItem(7)->text(1).toStdString(), "not computed");
  EXPECT_TRUE(c.Expander_Routing->isEnabled()) << "the panels come back after the run";
  EXPECT_FALSE(c.Layout_ProgressBar->isVisible());

  // The program refilling the waypoint rows starts no waypoint command.
  state.ListWayPoints = "183;176";
  // Filling the rows from a changed course while the gate is closed moves the combo to 176. The
  // routed track still finishes at 177, and the results stay valid.
  Window().Process().PackageForms.SetDataWaypoints(c);
  EXPECT_EQ(c.ComboBox_Waypoint[1]->currentIndex(), 176);
  EXPECT_EQ(state.ListRoutingData.GetItem(0)->IndexFinish, 177);
  EXPECT_TRUE(state.RoutingValid);
  // The course is put back and the rows refilled so they match the routed track again.
  state.ListWayPoints = "183;177";
  Window().Process().PackageForms.SetDataWaypoints(c);

  // A time shift inside the leg keeps the results: the boats move.
  Button("+5 min")->click();
  // Five minutes later is still within the leg, so the routing stays drawn and the results stay.
  EXPECT_TRUE(state.DrawRouting);
  EXPECT_NE(c.ListView_Results->topLevelItem(9)->text(1).toStdString(), "not computed");
  // A wind change discards them.
  c.ComboBox_WindSpeedBox->setCurrentIndex(8);
  // A new wind speed clears the drawing, and row 9 reads "not computed" again.
  EXPECT_FALSE(state.DrawRouting);
  EXPECT_EQ(c.ListView_Results->topLevelItem(9)->text(1).toStdString(), "not computed");
}

TEST_F(MainWindowTest, LowWindRoutesNothing) {
  TInterfaceApplicationMobile& state = State();
  // Index 0 is below the wind the router needs, so the run ends with one low-wind message and
  // draws nothing.
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(0);  // "<6 kts"
  RouteAndWait("Routing all");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kMessageLowWindSpeed);
  EXPECT_FALSE(state.DrawRouting);
  // 12 knots is set back after the test.
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);
}

TEST_F(MainWindowTest, PrintManagerOpensOnlyThroughTheGateAndTheRoutedChartStays) {
  TInterfaceApplicationMobile& state = State();
  TPackageProcess& process = Window().Process();
  QPushButton* print = Button("Print manager");
  ASSERT_NE(print, nullptr);
  // The window's dialog hook is kept here and put back after the click that uses the test's
  // lambda.
  const auto modal = Window().ShowPrintManager;
  const std::filesystem::path pdf = suite_->Folder / "sheets.pdf";
  int shown = 0;
  bool saved = false;
  std::string error;
  // Instead of the modal loop, what the user's "Save as PDF..." does.
  Window().ShowPrintManager = [&](TFormPrintManagerTracks& dialog) {
    // The lambda counts calls and saves straight to the PDF, recording the dialog's error text for
    // the assertion.
    ++shown;
    // The dialog opens with single-track printing chosen.
    EXPECT_TRUE(dialog.rbtPrintSingleTrack->isChecked());
    // The save dialog opens in the program's documents folder.
    EXPECT_EQ(std::filesystem::path(dialog.PdfSuggestion().toStdString()).parent_path().lexically_normal(),
              suite_->Folder.lexically_normal());
    saved = dialog.SaveAsPdf(QString::fromStdString(pdf.string()));
    error = dialog.LastError;
  };

  // While a command runs the gate is closed: no dialog.
  process.PackageForms.EnableEvents = false;
  print->click();
  process.PackageForms.EnableEvents = true;
  EXPECT_EQ(shown, 0);

  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts
  RouteAndWait("Routing all");
  ASSERT_TRUE(state.DrawRouting);
  const std::string course = state.ListWayPoints;
  const double zoom = state.DeviceZoom;
  // The hook runs during click(), so shown is already 1 when the hook is restored on the next
  // line.
  print->click();
  Window().ShowPrintManager = modal;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(saved) << error;
  std::ifstream file(pdf, std::ios::binary);
  // The first four bytes of a PDF file are "%PDF".
  std::string magic(4, '\0');
  file.read(magic.data(), 4);
  EXPECT_EQ(magic, "%PDF");
  // The sheets routed and drew on their own; afterwards the window shows
  // its course, view and routing as before.
  EXPECT_TRUE(process.GetEnableEvents());
  // Printing routes and draws the sheets on its own. Afterwards the course, zoom, chart width and
  // routing must be what they were.
  EXPECT_EQ(state.ListWayPoints, course);
  EXPECT_EQ(state.DeviceZoom, zoom);
  EXPECT_EQ(state.DeviceWidth, Controls().Image_Map->width());
  EXPECT_TRUE(state.RoutingValid);
  EXPECT_TRUE(state.DrawRouting);
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
}

TEST_F(MainWindowTest, F9RoutesOnTheWorkerAndGivesTheResultsOfARunToItsEnd) {
  TInterfaceApplicationMobile& state = State();
  TPackageProcess& process = Window().Process();
  // Four waypoints make three legs.
  state.ListWayPoints = "183;177;37;183";
  state.IndexWaypoint = 0;
  process.PackageApps.SetListRoutingData(state);
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts

  // F9 starts the routing job, and at once the job is busy. The gate is closed and the routing
  // panel disabled until the job ends.
  QTest::keyClick(&Window(), Qt::Key_F9);
  ASSERT_TRUE(process.RoutingBusy()) << "the legs route away from the window's thread";
  EXPECT_FALSE(process.GetEnableEvents()) << "no command while the job is away";
  EXPECT_FALSE(Controls().Expander_Routing->isEnabled());
  while (process.RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  EXPECT_TRUE(process.GetEnableEvents());
  EXPECT_TRUE(Controls().Expander_Routing->isEnabled());
  EXPECT_FALSE(Controls().Layout_ProgressBar->isVisible());
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  std::vector<double> worker;
  // The leg times from the worker are kept to compare with a run on the window's thread.
  for (const auto& track : state.ListRoutingData.Items) worker.push_back(track->TimeBestCourse);
  ASSERT_EQ(worker.size(), 3u);

  // The same run on the window's thread, as the command line runs it.
  const TRoutingRunResult run = process.GetRoutingNew(false, false);
  ASSERT_TRUE(run.AllRouted()) << state.AppMessage;
  for (std::size_t i = 0; i < worker.size(); ++i) {
    EXPECT_EQ(state.ListRoutingData.GetItem(static_cast<int>(i))->TimeBestCourse, worker[i]) << "leg " << i + 1;
  }
  // Esc with no run under way changes nothing.
  QTest::keyClick(&Window(), Qt::Key_Escape);
  // Esc with nothing running leaves the results valid.
  EXPECT_TRUE(state.RoutingValid);
  // The two-waypoint course is restored.
  state.ListWayPoints = "183;177";
  process.PackageApps.SetListRoutingData(state);
}

TEST_F(MainWindowTest, PrintedSheetsShowEachLegAsRoutingAllSailsIt) {
  TInterfaceApplicationMobile& state = State();
  TPackageProcess& process = Window().Process();
  state.ListWayPoints = "183;177;37;183";
  state.IndexWaypoint = 0;
  process.PackageApps.SetListRoutingData(state);
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts
  RouteAndWait("Routing all");
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  struct TLeg {
    TDateTime Start;
    double Hours;
    TDateTime Finish;
    // The defaulted == compares start, hours and finish exactly.
    bool operator==(const TLeg&) const = default;
  };
  std::vector<TLeg> sailed;
  // Records each leg as "Routing all" sailed it, each starting where the one before finished.
  for (const auto& track : state.ListRoutingData.Items) {
    sailed.push_back({track->DateTimeStartGMT, track->TimeBestCourse, track->DateTimeFinishGMT});
  }
  ASSERT_EQ(sailed.size(), 3u);
  // The third leg starts after the chosen moment, so routing it alone from that moment gives a
  // different start.
  ASSERT_GT(sailed[2].Start, state.DateTimeGMT);

  // "Routing track" routes the third track alone, from the chosen moment.
  state.ListRoutingData.IndexTrack = 2;
  RouteAndWait("Routing track");
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  // Routed alone, the third track starts at the chosen moment.
  ASSERT_EQ(state.ListRoutingData.GetItem(2)->DateTimeStartGMT, state.DateTimeGMT);
  const double alone = state.ListRoutingData.GetItem(2)->TimeBestCourse;

  struct Case {
    const char* Name;
    int Mode;
    std::vector<int> Sheets;
  };
  // kPrintCurrentTrack prints only track 2, the selected one. kPrintAllTracks prints each of the
  // three in order.
  const Case cases[] = {
      {"the selected track", kPrintCurrentTrack, {2}},
      {"every track", kPrintAllTracks, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TPostPressTracks printer;
    std::vector<int> sheets;
    // SheetBuilt is called with each sheet's track number and the state the sheet was built from.
    // Each sheet must match the leg sailed in "Routing all", not the leg routed alone.
    printer.SheetBuilt = [&](int n, const TInterfaceApplicationMobile& sheet) {
      sheets.push_back(n);
      const TRoutingData& track = *sheet.ListRoutingData.GetItem(n);
      EXPECT_EQ((TLeg{track.DateTimeStartGMT, track.TimeBestCourse, track.DateTimeFinishGMT}),
                sailed[static_cast<std::size_t>(n)])
          << "sheet of track " << n + 1;
    };
    TPdfPageTarget target(QString::fromStdString((suite_->Folder / "sailed.pdf").string()), 72);
    // PrintSheet runs synchronously and returns whether the sheets were printed. The callback has
    // run for every sheet by the time it returns.
    ASSERT_TRUE(printer.PrintSheet(nullptr, c.Mode, process.PrintController, target));
    EXPECT_EQ(sheets, c.Sheets);
    // The window still shows the track it routed alone.
    EXPECT_EQ(state.ListRoutingData.GetItem(2)->DateTimeStartGMT, state.DateTimeGMT);
    EXPECT_EQ(state.ListRoutingData.GetItem(2)->TimeBestCourse, alone);
  }
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
  state.ListWayPoints = "183;177";
  process.PackageApps.SetListRoutingData(state);
}

TEST_F(MainWindowTest, StartTimesSweepsAwayFromTheWindowAndAClickedStartIsRouted) {
  TInterfaceApplicationMobile& state = State();
  TPackageProcess& process = Window().Process();
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts
  // ShowStartTimes opens the dialog that StartTimes() returns.
  Window().ShowStartTimes();
  TStartTimesDialog& dialog = Window().StartTimes();
  ASSERT_TRUE(dialog.isVisible());
  const TDateTime from = state.DateTimeLOC;
  // Asks for a sweep of two hours from the chosen moment, within the earliest and latest allowed
  // moments.
  dialog.SetStartWindow(from, 2, state.DateTimeMinLOC, state.DateTimeMaxLOC);
  // Sweep returns at once while the starts route on the dialog's thread, so Busy is true right
  // after.
  dialog.Sweep();
  EXPECT_TRUE(dialog.Busy()) << "the starts route on the dialog's thread";
  while (dialog.Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  const TSweep& sweep = dialog.Result();
  // 120 minutes in ten-minute steps, counting both ends: 120 / 10 + 1 = 13 starts.
  ASSERT_EQ(sweep.Starts.size(), 13u) << "two hours every ten minutes";
  ASSERT_GE(sweep.Best, 0);
  // The sweep must not change the window's moment.
  EXPECT_EQ(state.DateTimeLOC, from) << "the sweep leaves the chosen moment";
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);

  // The pointer over a bar names its start; a click routes it.
  TSweepPlotWidget& plot = dialog.Plot();
  // Best is the index of the start with the best course time.
  const int best = sweep.Best;
  const TDateTime bestStart = sweep.Starts[static_cast<std::size_t>(best)].StartLOC;
  EXPECT_NE(TSweepPlotWidget::Figures(sweep, best).indexOf("Best start"), -1);
  // The bars are laid out for the plot's current size. The centre of the best bar is then a point
  // StartAt maps back to that start.
  const QRectF bar = LayOutSweepPlot(sweep, QSizeF(plot.size())).Bars[static_cast<std::size_t>(best)];
  EXPECT_EQ(plot.StartAt(bar.center()), best);
  // The click moves the window to that start and routes it on the worker.
  QTest::mouseClick(&plot, Qt::LeftButton, Qt::NoModifier, bar.center().toPoint());
  while (process.RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  // The window moves to the clicked start, compared within 1e-6 of a day.
  EXPECT_NEAR(state.DateTimeLOC, bestStart, 1e-6);
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  // 1.0 / 3600 of an hour is one second. The routed course must equal the sweep's time for that
  // start to within a second.
  EXPECT_NEAR(state.ListRoutingData.GetItem(0)->TimeBestCourse, sweep.Starts[static_cast<std::size_t>(best)].TotalHours,
              1.0 / 3600) << "the start's course, routed as the sweep routed it";
  dialog.hide();
}

TEST_F(MainWindowTest, LiveRoutesAgainAtEveryChangeOfTheMoment) {
  TInterfaceApplicationMobile& state = State();
  TPackageProcess& process = Window().Process();
  Controls().ComboBox_WindSpeedBox->setCurrentIndex(7);  // 12 kts
  // Waits for any routing run to end, then delivers the events still queued.
  const auto settle = [&] {
    while (process.RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
  };
  // Switching live routing on routes at once from the current moment.
  process.SetLiveRouting(true);
  settle();
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  const double first = state.ListRoutingData.GetItem(0)->TimeBestCourse;

  // Three changes in a row while the first of them routes: the window takes
  // each of them, and the last moment is the one routed.
  const TDateTime before = state.DateTimeGMT;
  // The first shift starts a run. The gate stays open, so the next two clicks are taken while it
  // routes.
  Button("+15 min")->click();
  EXPECT_TRUE(process.RoutingBusy());
  EXPECT_TRUE(process.GetEnableEvents()) << "a live run leaves the window open";
  Button("+15 min")->click();
  Button("+15 min")->click();
  // DateTimeGMT is counted in days, so the difference times 1440 is in minutes: three shifts of 15
  // make 45.
  EXPECT_NEAR((state.DateTimeGMT - before) * 1440, 45, 1e-6);
  settle();
  ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
  const TRoutingData& track = *state.ListRoutingData.GetItem(0);
  // The final routing starts at the moment after all three shifts.
  EXPECT_EQ(track.DateTimeStartGMT, state.DateTimeGMT) << "routed from the latest moment";
  EXPECT_TRUE(state.DrawRouting);
  EXPECT_NE(track.TimeBestCourse, first) << "three quarters of an hour later the stream has changed";

  // With live routing off, the three shifts back start no run, and nothing is busy after settling.
  process.SetLiveRouting(false);
  Button("-15 min")->click();
  Button("-15 min")->click();
  Button("-15 min")->click();
  settle();
  EXPECT_FALSE(process.RoutingBusy());
  EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
}

// A notch of the mouse wheel over the middle of `widget`, pointing away from
// the user when `notches` is positive; whether the widget took it.
bool TurnWheel(QWidget& widget, int notches) {
  // One notch is 120 in Qt's angle delta, in eighths of a degree. The event goes to the widget's
  // centre, with its global position worked out to match.
  const QPointF centre = QRectF(widget.rect()).center();
  QWheelEvent event(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
  // An event the widget ignores is passed on to its parents, which is how the scrolling column
  // gets it.
  return event.isAccepted();
}

// What a wheel notch may change on a widget of the column.
QString ValueOf(const QWidget& widget) {
  // Combos give their text, spin boxes their shown text and sliders their value. Any other widget
  // gives an empty string, so only these three types are compared.
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->currentText();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) return spin->text();
  if (const auto* slider = qobject_cast<const QAbstractSlider*>(&widget)) return QString::number(slider->value());
  // Any other widget type gives an empty string.
  return {};
}

TEST_F(MainWindowTest, TheWheelChangesNoListOrNumberUntilItIsClickedInto) {
  std::vector<QWidget*> valued;
  // Scroll bars are sliders too, but they belong to the column, which must take the wheel, so they
  // are left out.
  for (QWidget* widget : Window().findChildren<QWidget*>()) {
    if (qobject_cast<QScrollBar*>(widget)) continue;
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QAbstractSlider*>(widget)) {
      valued.push_back(widget);
    }
  }
  // More than eight such widgets must be found.
  ASSERT_GT(valued.size(), 8u);
  const double wind = State().Wind.TrueWind.Betrag;
  for (QWidget* widget : valued) {
    SCOPED_TRACE(widget->objectName().toStdString() + " " + widget->metaObject()->className());
    // A notch over a widget would otherwise give it the focus first.
    EXPECT_NE(widget->focusPolicy(), Qt::WheelFocus);
    // Each widget's value is recorded before the two notches.
    const QString before = ValueOf(*widget);
    // Not taken, so the application hands it on to the scrolling column.
    EXPECT_FALSE(TurnWheel(*widget, -1));
    // A notch the other way is ignored too, and the value is unchanged.
    EXPECT_FALSE(TurnWheel(*widget, +1));
    EXPECT_EQ(ValueOf(*widget), before);
  }
  // No notch started the wind command.
  EXPECT_EQ(State().Wind.TrueWind.Betrag, wind);

  // Clicked into, the list follows the wheel.
  QComboBox& speeds = *Controls().ComboBox_WindSpeedBox;
  // The wind panel is expanded so the speed list is enabled and can take the focus.
  Controls().Expander_TrueWind->SetExpanded(true);
  ASSERT_TRUE(speeds.isEnabled());
  QApplication::setActiveWindow(&Window());
  // Focus given as if by a mouse click, which is what lets the list take the wheel.
  speeds.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(speeds.hasFocus());
  const int index = speeds.currentIndex();
  // A notch towards the user, -1, moves to the next entry, and +1 moves back.
  EXPECT_TRUE(TurnWheel(speeds, -1));
  EXPECT_EQ(speeds.currentIndex(), index + 1);
  EXPECT_TRUE(TurnWheel(speeds, +1));
  EXPECT_EQ(speeds.currentIndex(), index);
  speeds.clearFocus();
}

// A key as the user presses it while `target` has the focus.
void PressKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
  // The window is made active and the target focused, so the key goes where the user's key would.
  QApplication::setActiveWindow(target.window());
  target.setFocus(Qt::OtherFocusReason);
  QTest::keyClick(&target, static_cast<Qt::Key>(key), modifiers);
  // processEvents lets any command the key started finish before the caller reads the state.
  QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, TimeKeysGoLaterDownwardsAndWorkFromTheFieldsOfTheWindow) {
  TWindowControls& c = Controls();
  struct Case {
    const char* name;
    QWidget* target;
    int key;
    Qt::KeyboardModifiers modifiers;
    int minutes;
  };
  // Ctrl with Page Down goes 15 minutes later and Page Up 15 earlier. Adding Shift makes it 30.
  // Every field of the window passes these keys on to the window.
  const Case cases[] = {
      {"Ctrl+PgDown on the chart", c.Image_Map, Qt::Key_PageDown, Qt::ControlModifier, 15},
      {"Ctrl+PgUp in the wind direction", c.Edit_WindAngleBox, Qt::Key_PageUp, Qt::ControlModifier, -15},
      {"Ctrl+Shift+PgDown in the start time", c.TimeEdit_Start, Qt::Key_PageDown,
       Qt::ControlModifier | Qt::ShiftModifier, 30},
      {"Ctrl+Shift+PgUp in the shortcuts", c.Memo_ShortCutWaypointsBox, Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier,
       -30},
      // A text field keeps Ctrl+Left and Ctrl+Right for moving by words.
      {"Ctrl+Right in the wind direction", c.Edit_WindAngleBox, Qt::Key_Right, Qt::ControlModifier, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(k.target, nullptr);
    const TDateTime before = State().DateTimeGMT;
    PressKey(*k.target, k.key, k.modifiers);
    // IncMinute(before, 0) is before itself, so the Ctrl+Right case checks that the moment did not
    // move.
    EXPECT_EQ(CompareDateTime(IncMinute(before, k.minutes), State().DateTimeGMT), 0);
  }
  // The +15 button's tooltip names the key and the direction.
  EXPECT_NE(Button("+15 min")->toolTip().toStdString().find("Later"), std::string::npos);
  EXPECT_NE(Button("+15 min")->toolTip().toStdString().find("Ctrl+PgDown"), std::string::npos);
}

TEST_F(MainWindowTest, ZoomKeysStepByOneFactorAndTheWheelZoomsAboutThePointer) {
  TInterfaceApplicationMobile& state = State();
  TImageMap& map = *Controls().Image_Map;
  const double max = state.DeviceZoomMax;
  // Twelve presses of Ctrl+Minus are enough to reach the whole chart, zoom 0.
  for (int i = 0; i < 12; ++i) PressKey(map, Qt::Key_Minus, Qt::ControlModifier);
  ASSERT_EQ(state.DeviceZoom, 0);
  // Ctrl+= and Ctrl++ alike; every press the same factor, eight from the
  // whole chart to the largest zoom.
  std::vector<double> scales{1};
  for (int i = 0; i < 8; ++i) {
    PressKey(map, i % 2 == 0 ? Qt::Key_Equal : Qt::Key_Plus, Qt::ControlModifier);
    // The scale is zoom + 1, so the whole chart has scale 1. Each press multiplies it by the same
    // factor f.
    scales.push_back(state.DeviceZoom + 1);
  }
  // After eight presses the scale is f⁸ = DeviceZoomMax + 1. For example, a largest zoom of 15
  // gives a scale of 16, and f is the eighth root of 16, about 1.414.
  EXPECT_NEAR(scales.back(), max + 1, 1e-9);
  // Since scales[0] is 1, scales[1] is f itself, and every later ratio must equal it.
  for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_NEAR(scales[i] / scales[i - 1], scales[1], 1e-9);

  // Half way in, a notch away from the user about a point off the centre.
  for (int i = 0; i < 4; ++i) PressKey(map, Qt::Key_Minus, Qt::ControlModifier);
  // The pointer is placed a quarter of the width across and a third of the height down, away from
  // the centre, so zooming about the centre would move the point.
  const TPointF pointer{static_cast<float>(map.width() / 4), static_cast<float>(map.height() / 3)};
  const TMobileGraphics& graphics = Window().Process().MobileGraphics;
  // This is the chart position under the pointer before any notch.
  const TMinutes under = graphics.OnScreen_to_Minutes(pointer, state.Offset);
  const double zoom = state.DeviceZoom;
  // The notch of +1 zooms in and the notches of -2 go one step past the start. The zoom therefore
  // differs from the starting zoom after each, and the position must stay under the pointer.
  for (int notches : {+1, -2}) {
    SCOPED_TRACE(notches);
    QWheelEvent event(QPointF(pointer.X, pointer.Y), map.mapToGlobal(QPointF(pointer.X, pointer.Y)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&map, &event);
    QCoreApplication::processEvents();
    EXPECT_NE(state.DeviceZoom, zoom);
    const TPointF still = graphics.Minutes_to_OnScreen(under, state.Offset);
    // Within one pixel.
    EXPECT_NEAR(still.X, pointer.X, 1);
    EXPECT_NEAR(still.Y, pointer.Y, 1);
  }
}

QAction* MenuAction(QMenuBar& bar, const QString& menu, const QString& text) {
  for (QAction* title : bar.actions()) {
    // Menu titles are compared with their "&" mnemonic included.
    if (title->text() != menu || title->menu() == nullptr) continue;
    for (QAction* action : title->menu()->actions()) {
      // Text after a tab is the key shown beside the item, so only the part before it is compared.
      if (action->text().section('\t', 0, 0) == text) return action;
    }
  }
  // Records a non-fatal failure and returns nullptr.
  ADD_FAILURE() << "no " << text.toStdString() << " in " << menu.toStdString();
  return nullptr;
}

TEST_F(MainWindowTest, TheMenusReachEveryCommandWithTheStandardKeys) {
  QMenuBar& bar = *Window().menuBar();
  QStringList titles;
  for (QAction* title : bar.actions()) titles << title->text();
  // The bar has exactly these four menus, in this order.
  EXPECT_EQ(titles, QStringList({"&File", "&View", "&Route", "&Help"}));
  struct Key {
    const char* menu;
    const char* text;
    QKeySequence key;
  };
  for (const Key& k : {Key{"&File", "Open GRIB file…", QKeySequence::Open},
                       Key{"&File", "Print manager…", QKeySequence::Print}, Key{"&File", "Quit", QKeySequence("Ctrl+Q")}}) {
    SCOPED_TRACE(k.text);
    QAction* action = MenuAction(bar, k.menu, k.text);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), k.key);
    // Application context makes the key work whichever widget of the window has the focus.
    EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut);
  }
  // The keys the column's buttons own are named in the menus.
  EXPECT_EQ(MenuAction(bar, "&Route", "Route track")->text().section('\t', 1), "F8");

  TInterfaceApplicationMobile& state = State();
  const bool grid = state.DrawLatLonGrid;
  QAction* layer = MenuAction(bar, "&View", "Latitude and longitude grid");
  // actions()[1] is the View menu, from the order checked above.
  emit bar.actions()[1]->menu()->aboutToShow();  // the checks follow the state when the menu opens
  EXPECT_EQ(layer->isChecked(), grid);
  EXPECT_TRUE(MenuAction(bar, "&View", "Legend")->isChecked());
  // Toggling the item changes the grid flag in the state at once.
  layer->setChecked(!grid);
  EXPECT_EQ(state.DrawLatLonGrid, !grid);
  layer->setChecked(grid);
  EXPECT_EQ(state.DrawLatLonGrid, grid);
  QAction* legend = MenuAction(bar, "&View", "Legend");
  // The Legend item shows and hides the legend.
  legend->setChecked(false);
  EXPECT_FALSE(Window().LegendShown());
  legend->setChecked(true);
  EXPECT_TRUE(Window().LegendShown());

  // trigger() starts the routing on the worker, so the loop waits for it as RouteAndWait does.
  MenuAction(bar, "&Route", "Route track")->trigger();
  while (Window().Process().RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  EXPECT_TRUE(state.DrawRouting) << "the menu routes as F8 does";
}

TEST_F(MainWindowTest, YachtClassesAreSortedAndFoundByTyping) {
  QComboBox& yachts = *Controls().ComboBox_Yachts;
  TInterfaceApplicationMobile& state = State();
  ASSERT_GT(yachts.count(), 100);
  for (int i = 1; i < yachts.count(); ++i) {
    // Sorted ignoring case: each item compares less than or equal to the next.
    ASSERT_LE(QString::compare(yachts.itemText(i - 1), yachts.itemText(i), Qt::CaseInsensitive), 0) << i;
  }
  const std::string before = state.BoatClass;
  // The current class is found by name in the sorted list.
  EXPECT_EQ(yachts.currentText().toStdString(), before) << "the chosen class found in the sorted list";

  QCompleter& completer = *yachts.completer();
  // The completer lists only some of the classes, and each contains "soleil" in any case, not only
  // at its start.
  completer.setCompletionPrefix("soleil");
  ASSERT_GT(completer.completionCount(), 0);
  EXPECT_LT(completer.completionCount(), yachts.count());
  // setCurrentRow returns false past the last completion, which ends the loop.
  for (int i = 0; completer.setCurrentRow(i); ++i) {
    EXPECT_TRUE(completer.currentCompletion().contains("SOLEIL", Qt::CaseInsensitive));
  }

  struct Case {
    const char* name;
    QString typed;
    std::string chosen;
  };
  // The class at index 3 is the one the first case picks.
  const std::string other = yachts.itemText(3).toStdString();
  // The cases build on each other: unknown text keeps the class the first case chose, and the last
  // case goes back to the class the test started with.
  const Case cases[] = {
      {"a full name in any case", QString::fromStdString(other).toLower(), other},
      {"a text that names no class", "NO-SUCH-BOAT", other},
      {"back to the first class", QString::fromStdString(before), before},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    yachts.lineEdit()->setText(k.typed);
    // editingFinished is emitted by hand to apply the typed text as leaving the field would.
    emit yachts.lineEdit()->editingFinished();
    EXPECT_EQ(state.BoatClass, k.chosen);
    EXPECT_EQ(yachts.currentText().toStdString(), k.chosen) << "the field shows the class loaded";
  }
}

TEST_F(MainWindowTest, AGRIBFileOpenedFromElsewhereJoinsTheListWithLocalValidTimes) {
  // The fixture is found next to this source file through __FILE__, whatever the working folder
  // is.
  const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "grib" /
                                         "fixtures";
  const std::filesystem::path elsewhere = suite_->Folder / "downloads";
  std::filesystem::create_directories(elsewhere);
  // The fixture is copied under a ".grib2" name outside the program's folder.
  std::filesystem::copy_file(fixtures / "wind_bits.grb", elsewhere / "forecast.grib2");
  std::ofstream(elsewhere / "notes.grb") << "not a forecast";
  // AskFileName is kept to be restored, and replaced by a lambda that returns whatever answer
  // holds at the time.
  const auto ask = Window().AskFileName;
  std::filesystem::path answer;
  Window().AskFileName = [&](const QString&, const QString&, const QString&, bool) {
    return QString::fromStdString(answer.string());
  };
  TWindowControls& c = Controls();
  // GetDocumentsPath gives the folder the imported GRIB copy is expected in.
  const std::filesystem::path folder = Window().Process().PackageResourceLoader.FileTools.GetDocumentsPath();

  answer = elsewhere / "notes.grb";
  // The first item of the first menu opens a GRIB file.
  Window().findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0]->trigger();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("is no GRIB file"), std::string::npos) << Messages()[0];
  // The refused file leaves the list on "None".
  EXPECT_EQ(c.ComboBox_GRIBBox->currentIndex(), 0);

  answer = elsewhere / "forecast.grib2";
  Window().findChild<QMenuBar*>()->actions()[0]->menu()->actions()[0]->trigger();
  // The file is copied into the documents folder with its extension changed to ".grb", then chosen
  // and its wind loaded.
  EXPECT_TRUE(std::filesystem::exists(folder / "forecast.grb"));
  EXPECT_EQ(Window().ChosenGRIBFile(), "forecast");
  EXPECT_TRUE(State().GRIBWindLoaded);
  // The fixture's first field is 12 June 2016 06:00 GMT: summer time here.
  EXPECT_EQ(c.Edit_GRIBValidFromBox->text().toStdString(), "12.06.2016 - 07:00 GMT+1");
  // The field shows the local time with its zone, and its tooltip shows the same moment in GMT.
  EXPECT_EQ(c.Edit_GRIBValidFromBox->toolTip().toStdString(), "12.06.2016 - 06:00 GMT");

  // Deleted outside the program: the list lets it go, and its wind.
  std::filesystem::remove(folder / "forecast.grb");
  // RefreshGRIBList rereads the folder. The deleted file leaves the list, the choice goes back to
  // "None", the wind is unloaded and the valid-from field is cleared.
  Window().Process().RefreshGRIBList();
  EXPECT_EQ(c.ComboBox_GRIBBox->findText("forecast"), -1);
  EXPECT_EQ(c.ComboBox_GRIBBox->currentIndex(), 0);
  EXPECT_FALSE(State().GRIBWindLoaded);
  EXPECT_TRUE(c.Edit_GRIBValidFromBox->text().isEmpty());
  // The window's own file dialog hook is restored.
  Window().AskFileName = ask;
}

TEST_F(MainWindowTest, ExportGPXWritesTheCourseWhereTheUserChose) {
  const std::filesystem::path target = suite_->Folder / "exports" / "race.gpx";
  std::filesystem::create_directories(target.parent_path());
  const auto ask = Window().AskFileName;
  // The export must ask for a name to save, not to open.
  Window().AskFileName = [&](const QString&, const QString&, const QString&, bool save) {
    EXPECT_TRUE(save);
    return QString::fromStdString(target.string());
  };
  MenuAction(*Window().menuBar(), "&File", "Export GPX…")->trigger();
  // The hook is only called during trigger(), so it is restored straight after.
  Window().AskFileName = ask;
  std::ifstream in(target);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file begins with an XML declaration and holds at least one waypoint element.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<wpt"), std::string::npos);
  // The status bar reports the path that was written, and no message is raised.
  EXPECT_NE(Window().statusBar()->currentMessage().toStdString().find(target.string()), std::string::npos);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace corvane
