// The window as a new user meets it on a small screen, and as it comes back
// after a restart: each test makes its own window on a folder of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/window/collapsible_section.h"
#include "app/window/main_window.h"
#include "datasets/builtin_datasets.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

// Built from this source file's own location, so the test finds the fixtures whatever the working
// directory.
const std::filesystem::path kGRIBFixtures = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "grib" /
                                            "fixtures";

// Keeps each text the window shows, in order; the tests expect it empty at the end, meaning no
// message reached the user.
class TRecordingMessages : public TMessageSink {
 public:
  std::vector<std::string> Texts;
  void ShowMessage(TMessageKind, const std::string& text) override { Texts.push_back(text); }
};

// A window on the folder, started and ready, at the given size.
std::unique_ptr<TFormCorvaneDesktop> StartedWindow(const TTempFolder& folder, TRecordingMessages& messages,
                                                   int width, int height) {
  // File tools rooted at the test's folder keep settings and documents out of the user's own
  // folders.
  auto window = std::make_unique<TFormCorvaneDesktop>(BuiltInResourceStore(),
                                                      TFileTools::ForProgramFolder(folder.path()));
  // Hooked up before show(), so anything reported during start-up is recorded too.
  window->Controls().Messages = &messages;
  window->resize(width, height);
  window->show();
  while (!window->Ready()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // A last non-blocking pass runs events queued by the final start-up step before the test looks
  // at the window.
  QCoreApplication::processEvents();
  return window;
}

// Keyed by object name, so comparing with an expected map does not depend on panel order.
std::map<std::string, bool> PanelsExpanded(TFormCorvaneDesktop& window) {
  std::map<std::string, bool> expanded;
  for (const TCollapsibleSection* panel : window.Panels()) {
    expanded[panel->objectName().toStdString()] = panel->Expanded();
  }
  return expanded;
}

// Throws on an unknown name, so a misspelt panel stops the test instead of yielding a bad
// reference.
TCollapsibleSection& Panel(TFormCorvaneDesktop& window, const char* name) {
  for (TCollapsibleSection* panel : window.Panels()) {
    if (panel->objectName() == name) return *panel;
  }
  throw std::runtime_error(std::string("no panel ") + name);
}

// The part of widget that shows inside the window, in window pixels.
QRect ShownInWindow(const QWidget& widget, const QWidget& window) {
  // visibleRegion is in the widget's own coordinates and leaves out what clipping parents such as
  // the scroll area hide; its bounding box is moved into window coordinates and cut to the window.
  const QRect shown = widget.visibleRegion().boundingRect();
  return QRect(widget.mapTo(&window, shown.topLeft()), shown.size()).intersected(window.rect());
}

TEST(WindowLayoutTest, FirstStartOnASmallScreenShowsTheCourseTheInputsFirstNeededAndTheResults) {
  TTempFolder folder;
  TRecordingMessages messages;
  const auto window = StartedWindow(folder, messages, 1024, 700);
  TWindowControls& c = window->Controls();
  const TInterfaceApplicationMobile& state = window->Process().InterfaceApplicationMobile;

  // All thirteen panels are listed, so a panel added, renamed or opened by default changes the
  // comparison.
  const std::map<std::string, bool> expected = {
      {"moment", true},         {"time-shift", true}, {"start-date", true}, {"true-wind", true},
      {"waypoints", true},      {"routing", true},    {"boat-class", false}, {"movable-marks", false},
      {"tides", false},         {"grib-wind", false}, {"calibration", false}, {"zoom", false},
      {"system", false}};
  EXPECT_EQ(PanelsExpanded(*window), expected);

  // The whole course in view, not only the first leg.
  ASSERT_GT(state.ListRoutingData.Count(), 0);
  // Both ends of every leg are mapped to the screen with the current offset and must lie within
  // the device width and height.
  for (int i = 0; i < state.ListRoutingData.Count(); ++i) {
    const TRoutingData& track = *state.ListRoutingData.GetItem(i);
    for (const TMinutes& mark : {track.TrackStart, track.TrackFinish}) {
      const TPointF p = window->Process().MobileGraphics.Minutes_to_OnScreen(mark, state.Offset);
      EXPECT_GE(p.X, 0);
      EXPECT_LE(p.X, state.DeviceWidth);
      EXPECT_GE(p.Y, 0);
      EXPECT_LE(p.Y, state.DeviceHeight);
    }
  }

  // After a routing, and with the inputs scrolled to their end, the results
  // are in sight: the pane does not scroll with the inputs.
  window->findChild<QPushButton*>("route-track")->click();
  while (window->Process().RoutingBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QCoreApplication::processEvents();
  // Asserted because the results checks below mean nothing without a finished routing.
  ASSERT_TRUE(state.DrawRouting);
  QScrollArea* inputs = window->findChild<QScrollArea*>();
  // With the inputs at their end, a results list inside the scroll area would have moved out of
  // view.
  inputs->verticalScrollBar()->setValue(inputs->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const QRect results = ShownInWindow(*c.ListView_Results, *window);
  // The header and at least four item rows must be visible.
  EXPECT_GE(results.height(), kHeaderRowHeight + 4 * kItemRowHeight) << "rows of the results in sight";
  EXPECT_TRUE(window->rect().contains(results));

  // The pointer's readout lives in the status bar, always shown.
  QTest::mouseMove(c.Image_Map, QPoint(200, 150));
  // Moving over the map must fill the readout.
  EXPECT_FALSE(c.Label_Map->text().isEmpty());
  // Inside the status bar, the readout stays in view however the inputs are scrolled.
  EXPECT_TRUE(window->statusBar()->isAncestorOf(c.Label_Map));
  EXPECT_FALSE(ShownInWindow(*c.Label_Map, *window).isEmpty());
  EXPECT_TRUE(messages.Texts.empty());
}

// Asks the splitter for a 40-pixel column; the layout is expected to keep every button whole and
// at least as wide as its minimum hint.
TEST(WindowLayoutTest, TheColumnCannotBeDraggedNarrowerThanItsControls) {
  TTempFolder folder;
  TRecordingMessages messages;
  const auto window = StartedWindow(folder, messages, 1024, 700);
  // Every panel is opened so that all of the column's buttons are laid out and checked.
  for (TCollapsibleSection* panel : window->Panels()) panel->SetExpanded(true);
  window->Splitter().setSizes({2000, 40});
  QCoreApplication::processEvents();
  // Every button whole inside what the column shows, with nothing to scroll
  // sideways for.
  QScrollArea* inputs = window->findChild<QScrollArea*>();
  EXPECT_EQ(inputs->horizontalScrollBar()->maximum(), 0);
  for (const QPushButton* button : window->findChildren<QPushButton*>()) {
    // Hidden buttons and those drawn on the map are not part of the column.
    if (!button->isVisible() || window->Controls().Image_Map->isAncestorOf(button)) continue;
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_GE(button->width(), button->minimumSizeHint().width());
    // Buttons inside the scroll area are measured against its viewport, the others against the
    // whole window.
    const QWidget& frame = inputs->isAncestorOf(button) ? *inputs->viewport() : *window;
    const QRect shown = QRect(button->mapTo(&frame, QPoint(0, 0)), button->size());
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), frame.width()) << "clipped at the column's edge";
  }
  EXPECT_TRUE(messages.Texts.empty());
}

// A first window changes panels, pane split, legend and GRIB choice, then closes; a second window
// on the same folder must come back with all of them.
TEST(WindowLayoutTest, ARestartKeepsFoldedPanelsPaneHeightLegendAndTheGRIBFile) {
  TTempFolder folder;
  TRecordingMessages messages;
  int resultsHeight = 0;
  {
    // Closed and destroyed at the end of the block, before the second window starts on the same
    // folder.
    const auto window = StartedWindow(folder, messages, 1200, 900);
    Panel(*window, "waypoints").SetExpanded(false);
    Panel(*window, "tides").SetExpanded(true);
    window->SidePanes().setSizes({500, 330});
    QCoreApplication::processEvents();
    // Keeps the height the splitter actually gave, which may differ from the 330 asked for.
    resultsHeight = window->SidePanes().sizes()[1];
    window->SetLegendShown(false);
    const std::filesystem::path gribFolder = window->Process().PackageResourceLoader.FileTools.GetDocumentsPath();
    // Copied into the documents folder the window reads GRIB files from, then the list is
    // refreshed so the file can be chosen.
    std::filesystem::copy_file(kGRIBFixtures / "wind_bits.grb", gribFolder / "wind_bits.grb");
    window->Process().RefreshGRIBList();
    ASSERT_TRUE(window->Process().ChooseGRIBFile("wind_bits"));
    window->close();
  }
  const auto again = StartedWindow(folder, messages, 1200, 900);
  const std::map<std::string, bool> expanded = PanelsExpanded(*again);
  EXPECT_FALSE(expanded.at("waypoints"));
  EXPECT_TRUE(expanded.at("tides"));
  EXPECT_TRUE(expanded.at("true-wind")) << "untouched panels as they were";
  EXPECT_EQ(again->SidePanes().sizes()[1], resultsHeight);
  EXPECT_FALSE(again->LegendShown());
  EXPECT_EQ(again->ChosenGRIBFile(), "wind_bits");
  // The combo box must show the same choice the window reports.
  EXPECT_EQ(again->Controls().ComboBox_GRIBBox->currentText().toStdString(), "wind_bits");
  EXPECT_TRUE(again->Process().InterfaceApplicationMobile.GRIBWindLoaded) << "read again at start-up";
}

}  // namespace
}  // namespace corvane
