// Print jobs of track sheets on the built-in data: one page per track, the
// progress texts, each sheet's leg as sailed in the course, and the
// application state put back after the job, also after a job that fails.

#include "print/post_press_tracks.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/land_checks.h"
#include "core/date_time.h"
#include "print_fixture.h"

namespace corvane {
namespace {

using testing_print::PdfPageCount;
using testing_print::ValueOf;

// The progress edit of the print manager, keeping every text it was given.
class TRecordingEdit : public TEditControl {
 public:
  std::string Text() const override { return Texts.empty() ? std::string() : Texts.back(); }
  void SetText(const std::string& text) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

// What the window shows and the user set up: the moment, the view, the
// tracks with their results and styles, the marks and the routing flags.
struct TTrackSnapshot {
  std::string BuoyStart;
  std::string BuoyFinish;
  bool RoutingEnabled;
  int TypeOfCourse;
  double TimeBestCourse;
  double TrackVMG;
  TDateTime DateTimeStartGMT;
  std::string HoursToRefTideText;
  int BestCoursePoints;
  TAlphaColor ColorTrack;
  TStrokeDash StrokeDash;
  bool DrawLaylines;
  bool operator==(const TTrackSnapshot&) const = default;
};

struct TStateSnapshot {
  TDateTime DateTimeLOC;
  TDateTime DateTimeGMT;
  double DeviceWidth;
  double DeviceHeight;
  double CenterLon;
  double CenterLat;
  double DeviceZoom;
  double OffScreenDimension;
  double SeaMapWidth;
  double SeaMapHeight;
  int IndexTrack;
  bool RoutingValid;
  bool DrawRouting;
  std::string AppMessage;
  int PrinterScaleDetail;
  std::vector<TTrackSnapshot> Tracks;
  std::vector<double> Buoys;  // longitude, latitude, ...
  // The chart's visible window.
  double ViewLon1;
  double ViewLat1;
  double ViewLon2;
  double ViewLat2;
  bool operator==(const TStateSnapshot&) const = default;
};

TStateSnapshot Snapshot(const TInterfaceApplicationMobile& state, const TMobileGraphics& graphics) {
  TStateSnapshot s{state.DateTimeLOC,
                   state.DateTimeGMT,
                   state.DeviceWidth,
                   state.DeviceHeight,
                   state.DeviceCenter.Lon,
                   state.DeviceCenter.Lat,
                   state.DeviceZoom,
                   state.OffScreenDimension,
                   state.SeaMap.Width,
                   state.SeaMap.Height,
                   state.ListRoutingData.IndexTrack,
                   state.RoutingValid,
                   state.DrawRouting,
                   state.AppMessage,
                   state.PrinterScaleDetail,
                   {},
                   {},
                   graphics.OnScreen.MapArea.P1.Lon,
                   graphics.OnScreen.MapArea.P1.Lat,
                   graphics.OnScreen.MapArea.P2.Lon,
                   graphics.OnScreen.MapArea.P2.Lat};
  for (const auto& track : state.ListRoutingData.Items) {
    s.Tracks.push_back({track->BuoyStart, track->BuoyFinish, track->RoutingEnabled, track->TypeOfCourse,
                        track->TimeBestCourse, track->TrackVMG, track->DateTimeStartGMT, track->HoursToRefTideText,
                        track->ListBestCourse.Count(), track->ColorTrack, track->StrokeDash, track->DrawLaylines});
  }
  for (const TMinutes& buoy : state.ListBuoysPosition) {
    s.Buoys.push_back(buoy.Lon);
    s.Buoys.push_back(buoy.Lat);
  }
  return s;
}

// The application's controller, failing in the stream field of one sheet
// as an error deep in a job would.
class TFailingField : public TPrintControllerRelay {
 public:
  TFailingField(TPrintController& inner, int failOnCall) : TPrintControllerRelay(inner), failOnCall_(failOnCall) {}
  void GetTidalCurrents(int source) override {
    TPrintControllerRelay::GetTidalCurrents(source);
    if (++calls_ == failOnCall_) throw std::runtime_error("stream field broke");
  }

 private:
  int failOnCall_;
  int calls_ = 0;
};

// A PDF file that gives no second page.
class TOnePagePdf : public TPdfPageTarget {
 public:
  using TPdfPageTarget::TPdfPageTarget;
  bool NewPage() override { return false; }
};

class PrintSheetTest : public testing_print::GuiTest {
 protected:
  void SetUp() override { ASSERT_TRUE(course.SetUp()); }

  QString Pdf(const char* name) const { return QString::fromStdString(course.File(name).string()); }

  testing_print::TPrintedCourse course;
  TInterfaceApplicationMobile& state = course.state;
  TMobileGraphics& graphics = course.graphics;
  TPrintControllerApps& controller = course.controller;
  const TTempFolder& documents = course.documents;
  TRecordingEdit edit;
  TPostPressTracks printer;
};

TEST_F(PrintSheetTest, AllTracksGiveOnePageEachAndPutTheStateBack) {
  const TStateSnapshot before = Snapshot(state, graphics);
  TPdfPageTarget target(Pdf("all.pdf"), 150);
  ASSERT_TRUE(printer.PrintSheet(&edit, kPrintAllTracks, controller, target));

  EXPECT_EQ(PdfPageCount(documents.path() / "all.pdf"), 3);
  EXPECT_EQ(edit.Texts, (std::vector<std::string>{"Printing track 1", "Printing track 2", "Printing track 3", ""}));
  EXPECT_EQ(Snapshot(state, graphics), before);
}

TEST_F(PrintSheetTest, OneTrackIsRoutedAfreshForItsSheet) {
  // Results of an earlier run are no part of the sheet.
  state.RoutingValid = false;
  const TStateSnapshot before = Snapshot(state, graphics);
  TPdfPageTarget target(Pdf("one.pdf"), 150);
  ASSERT_TRUE(printer.PrintSheet(&edit, kPrintCurrentTrack, controller, target));

  EXPECT_EQ(PdfPageCount(documents.path() / "one.pdf"), 1);
  EXPECT_EQ(edit.Texts, (std::vector<std::string>{"Printing track 2", ""}));
  EXPECT_NE(ValueOf(printer.ListPrintLine, "Average VMG"), "not computed");
  EXPECT_NE(ValueOf(printer.ListPrintLine, "Routing"), "");
  EXPECT_EQ(ValueOf(printer.ListPrintLine, "Start"), "Fennick Post - 7S");
  EXPECT_EQ(Snapshot(state, graphics), before);
}

// A leg's figures as a sheet shows them or a run left them.
struct TLegFigures {
  TDateTime StartGMT = 0;
  TDateTime StartLOC = 0;
  TDateTime FinishGMT = 0;
  double Hours = 0;
  std::vector<double> Boats;  // longitude, latitude, hours after the start, ...
  bool operator==(const TLegFigures&) const = default;
};

TLegFigures FiguresOf(const TRoutingData& track) {
  TLegFigures figures{track.DateTimeStartGMT, track.DateTimeStartLOC, track.DateTimeFinishGMT,
                      track.TimeBestCourse, {}};
  for (const TBoat& boat : track.ListBoat.Items) {
    figures.Boats.insert(figures.Boats.end(), {boat.CoordM.Lon, boat.CoordM.Lat, boat.Time});
  }
  return figures;
}

// A dry position within a few minutes of arc of `near`: a mark placed there
// cannot be sailed to.
TMinutes DryPositionNear(const TMinutes& near, const TInterfaceApplicationMobile& state) {
  const TMathTools math;
  for (double radius = 0.5; radius <= 6; radius += 0.5) {
    for (int degrees = 0; degrees < 360; degrees += 10) {
      const double angle = degrees * kDegreesToRadians;
      const TMinutes p{near.Lon + radius * std::sin(angle), near.Lat + radius * std::cos(angle)};
      if (!GetMarkInWater(math, p, state)) return p;
    }
  }
  ADD_FAILURE() << "no dry position near " << near.Lon << ", " << near.Lat;
  return near;
}

TEST_F(PrintSheetTest, EachSheetShowsItsLegAsSailedInTheCourse) {
  // The fixture's course as "Routing all" routed it: each leg from the
  // previous leg's finish.
  std::vector<TLegFigures> sailed;
  for (const auto& track : state.ListRoutingData.Items) sailed.push_back(FiguresOf(*track));
  ASSERT_EQ(sailed.size(), 3u);
  EXPECT_EQ(sailed[0].StartGMT, state.DateTimeGMT);
  EXPECT_EQ(sailed[1].StartGMT, sailed[0].FinishGMT);
  EXPECT_EQ(sailed[2].StartGMT, sailed[1].FinishGMT);

  struct Case {
    const char* Name;
    int Mode;
    int Selected;         // from 0
    bool RoutedAlone;     // the window routed the selected track alone first
    bool LastMarkAshore;  // the third leg cannot be routed
    std::vector<int> Sheets;
    std::vector<bool> Routed;
  };
  const std::vector<Case> cases{
      {"every track", kPrintAllTracks, 0, false, false, {0, 1, 2}, {true, true, true}},
      {"the last track", kPrintCurrentTrack, 2, false, false, {2}, {true}},
      {"the last track after routing it alone", kPrintCurrentTrack, 2, true, false, {2}, {true}},
      {"the middle track after routing it alone", kPrintCurrentTrack, 1, true, false, {1}, {true}},
      {"every track when the last cannot be routed", kPrintAllTracks, 0, false, true, {0, 1, 2},
       {true, true, false}},
      {"the middle track when the last cannot be routed", kPrintCurrentTrack, 1, false, true, {1}, {true}},
  };
  const TStringTools tools;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The job puts back copies of the tracks: each is looked up afresh.
    const auto last = [this] { return state.ListRoutingData.GetItem(2); };
    const TMinutes lastFinish = last()->TrackFinish;
    if (c.LastMarkAshore) last()->TrackFinish = DryPositionNear(last()->TrackStart, state);
    state.ListRoutingData.IndexTrack = c.Selected;
    if (c.RoutedAlone) {
      GetRoutingNew(true, true, course.apps, course.controls, state);
      ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
      // "Routing track" starts the track at the chosen moment.
      EXPECT_EQ(state.ListRoutingData.GetItem(c.Selected)->DateTimeStartGMT, state.DateTimeGMT);
    }

    std::vector<int> sheets;
    std::vector<bool> routed;
    printer.SheetBuilt = [&](int n, const TInterfaceApplicationMobile& sheet) {
      SCOPED_TRACE("sheet of track " + std::to_string(n + 1));
      sheets.push_back(n);
      const TRoutingData& track = *sheet.ListRoutingData.GetItem(n);
      routed.push_back(TPrePressText::Routed(&track, sheet));
      if (!routed.back()) {
        EXPECT_EQ(ValueOf(printer.ListPrintLine, "Best course"), "not computed");
        return;
      }
      const TLegFigures& leg = sailed[static_cast<std::size_t>(n)];
      EXPECT_EQ(FiguresOf(track), leg);
      EXPECT_EQ(ValueOf(printer.ListPrintLine, "Start Time", kColTime), FormatDateTime("hh:mm", leg.StartLOC));
      EXPECT_EQ(ValueOf(printer.ListPrintLine, "Best course"), tools.ToTimes(leg.Hours, true));
    };
    TPdfPageTarget target(Pdf("sailed.pdf"), 72);
    ASSERT_TRUE(printer.PrintSheet(&edit, c.Mode, controller, target));
    EXPECT_EQ(sheets, c.Sheets);
    EXPECT_EQ(routed, c.Routed);
    last()->TrackFinish = lastFinish;
  }
}

TEST_F(PrintSheetTest, ChartStandsAtTheFootOfTheSheet) {
  TPdfPageTarget target(Pdf("foot.pdf"), 150);
  ASSERT_TRUE(printer.PrintSheet(&edit, kPrintCurrentTrack, controller, target));
  EXPECT_EQ(printer.Map.width(), 800);
  EXPECT_EQ(printer.Map.height(), 600);
  EXPECT_NEAR(printer.DestRect.Bottom, printer.PageHeight - std::nearbyint(10 * printer.DotsPerMmVer), 1e-3);
  // Below the last text line (calibration, at row 1170).
  EXPECT_GT(printer.DestRect.Top - 50 * printer.DotsPerMmVer, 1170 * printer.DotsPerMmVer);
}

TEST_F(PrintSheetTest, SheetCarriesTheRoutingLegendWhateverTheWindowsSwitch) {
  graphics.SetLegendShown(false);  // the window hides its legend
  TPdfPageTarget target(Pdf("legend.pdf"), 150);
  ASSERT_TRUE(printer.PrintSheet(&edit, kPrintCurrentTrack, controller, target));
  EXPECT_FALSE(graphics.LegendShown());  // the window's switch is left alone

  // The legend in the chart's top-right corner, its first sample the best
  // course in the track's colour.
  const TRectF box = graphics.LastRoutingLegendBox();
  ASSERT_GT(box.Right, box.Left);
  EXPECT_GT(box.Left, printer.Map.width() / 2);
  EXPECT_LE(box.Right, printer.Map.width());
  EXPECT_LT(box.Top, 20);
  const QColor track = QColor::fromRgba(state.ListRoutingData.GetItem(1)->ColorTrack);
  bool sample = false;
  for (int x = static_cast<int>(box.Left) + 6; x < static_cast<int>(box.Left) + 46; ++x) {
    for (int y = static_cast<int>(box.Top) + 4; y < static_cast<int>(box.Top) + 26; ++y) {
      const QColor c = QColor::fromRgba(printer.Map.pixel(x, y));
      if (std::abs(c.red() - track.red()) < 40 && std::abs(c.green() - track.green()) < 40 &&
          std::abs(c.blue() - track.blue()) < 40) {
        sample = true;
      }
    }
  }
  EXPECT_TRUE(sample);
}

TEST_F(PrintSheetTest, AFailedJobPutsTheStateBackAndPassesTheErrorOn) {
  struct Case {
    const char* Name;
    bool FailField;  // otherwise the device refuses a page
    const char* Message;
  };
  const Case cases[] = {
      {"the stream field fails on the second sheet", true, "stream field broke"},
      {"no second page", false, "The printer gave no page for track 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TStateSnapshot before = Snapshot(state, graphics);
    const QString file = Pdf("failed.pdf");
    TOnePagePdf onePage(file, 150);
    TPdfPageTarget pdf(file, 150);
    TFailingField failing(controller, 2);
    TPageTarget& target = c.FailField ? static_cast<TPageTarget&>(pdf) : onePage;
    TPrintController& used = c.FailField ? static_cast<TPrintController&>(failing) : controller;
    try {
      printer.PrintSheet(&edit, kPrintAllTracks, used, target);
      ADD_FAILURE() << "the job did not fail";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_EQ(Snapshot(state, graphics), before);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "failed.pdf"));
  }
}

TEST_F(PrintSheetTest, AJobThatCannotStartChangesNothing) {
  const TStateSnapshot before = Snapshot(state, graphics);
  TPdfPageTarget target(Pdf("no-such-folder/sheets.pdf"), 150);
  EXPECT_FALSE(printer.PrintSheet(&edit, kPrintAllTracks, controller, target));
  EXPECT_TRUE(edit.Texts.empty());
  EXPECT_EQ(Snapshot(state, graphics), before);
}

}  // namespace
}  // namespace corvane
