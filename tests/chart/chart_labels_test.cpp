// The chart of the built-in data, routed, rendered offscreen at the sizes
// and zooms a sailor uses: no two drawn labels overlap, none lies under an
// overlay (legends, scale bar, grid labels), the stream labels keep a
// readable size, and the routing legend follows its switch.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/current_field.h"
#include "analysis/package_apps.h"
#include "analysis/routing_run.h"
#include "chart/mobile_graphics.h"
#include "core/constants.h"
#include "core/file_tools.h"
#include "data/package_resource_loader.h"
#include "datasets/builtin_datasets.h"
#include "startup/startup.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

class ChartLabelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() { app_.reset(); }

  ChartLabelsTest()
      : store(BuiltInResourceStore()), loader(store, TFileTools::ForProgramFolder(folder.path())), apps(currents) {}

  // The built-in data with the course 183, 177, 175 and back, routed for a
  // 12-knot wind from 240 degrees, the second track selected.
  void SetUp() override {
    const TStartupResult startup = RunStartup(loader, currents, state);
    ASSERT_TRUE(startup.Completed) << startup.Error;
    state.TrackType = 3;
    state.ListWayPoints = "183;177;175;183";
    apps.SetListRoutingData(state);
    ASSERT_EQ(state.ListRoutingData.Count(), 3);
    state.Wind.TrueWind = TPolar{12, 240 * kDegreesToRadians};
    GetRoutingNew(true, false, apps, controls, state);
    ASSERT_TRUE(state.RoutingValid) << state.AppMessage;
    state.ListRoutingData.IndexTrack = 1;
    apps.SetRoutingLineStroke(state);
    // The drawn stream field (arrows, labels, slacks) for the moment.
    currents.GetTidalCurrents(kCurrentsSourceDrawn, state);
    ASSERT_TRUE(state.TidesValid);
  }

  // The view of width x height at a zoom (a negative zoom: zoomed to the
  // first track, 183 to 177, as Ctrl+T does), drawn off screen.
  void View(double width, double height, double zoom) {
    state.DeviceWidth = width;
    state.DeviceHeight = height;
    state.DeviceZoom = zoom < 0 ? 0 : zoom;
    graphics.InitDeviceProjection(state);
    graphics.GetDeviceProjection(state);
    if (zoom < 0) graphics.GetGotoTrack(*state.ListRoutingData.GetItem(0), state);
    graphics.DrawOffScreen(state);
  }

  QImage OnScreen(double width, double height) {
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    graphics.DrawOnScreen(painter, TRectF{0, 0, static_cast<float>(width), static_cast<float>(height)}, state);
    painter.end();
    return image;
  }

  TTempFolder folder;
  TResourceStore store;
  TPackageResourceLoader loader;
  TPackageCurrents currents;
  TInterfaceApplicationMobile state;
  TMobileGraphics graphics;
  TPackageApps apps;
  TPackageControls controls;

 private:
  static inline int argc_ = 1;
  static inline char arg0_[] = "chart_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QGuiApplication> app_;
};

struct TViewCase {
  const char* name;
  double width;
  double height;
  double zoom;  // negative: zoomed to the track
};
constexpr TViewCase kViews[] = {
    {"1600 x 1000, whole chart", 1600, 1000, 0},
    {"1600 x 1000, track", 1600, 1000, -1},
    {"1024 x 700, track", 1024, 700, -1},
    {"1024 x 700, zoom 3", 1024, 700, 3},
    {"1600 x 1000, zoom 10", 1600, 1000, 10},
    {"1600 x 1000, zoom 24", 1600, 1000, 24},
};

std::string Describe(const TMobileGraphicsDraw::TPlacedLabel& label) {
  const TRectF& b = label.Box;
  return "\"" + label.Text + "\" at (" + std::to_string(b.Left) + ", " + std::to_string(b.Top) + ")-(" +
         std::to_string(b.Right) + ", " + std::to_string(b.Bottom) + ")";
}

TEST_F(ChartLabelsTest, NoTwoDrawnLabelsOverlapAndNoneLiesUnderAnOverlay) {
  for (const TViewCase& view : kViews) {
    SCOPED_TRACE(view.name);
    View(view.width, view.height, view.zoom);
    const auto& labels = graphics.PlacedLabels();
    EXPECT_FALSE(labels.empty());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(BoxesOverlap(labels[i].Box, labels[j].Box)) << Describe(labels[i]) << " and " << Describe(labels[j]);
      }
    }
    int overlays = 0;
    for (const auto& reserved : graphics.ReservedLabelBoxes()) {
      if (reserved.Priority != TLabelPriority::Overlay) continue;
      ++overlays;
      for (const auto& label : labels) {
        EXPECT_FALSE(BoxesOverlap(label.Box, reserved.Box)) << Describe(label) << " under an overlay";
      }
    }
    // At least the stream legend, the distance scale and the routing legend.
    EXPECT_GE(overlays, 3);
  }
}

// The boats of the routed track and their angles are routing texts: no
// buoy name, flat or stream label lies on a boat.
TEST_F(ChartLabelsTest, LabelsMakeWayForTheBoats) {
  state.DrawRouting = true;  // as the window has it once a run is drawn
  for (const TViewCase& view : {kViews[1], kViews[4]}) {
    SCOPED_TRACE(view.name);
    View(view.width, view.height, view.zoom);
    int boats = 0;
    for (const auto& reserved : graphics.ReservedLabelBoxes()) {
      if (reserved.Priority != TLabelPriority::CourseMark) continue;
      ++boats;
      for (const auto& label : graphics.PlacedLabels()) {
        EXPECT_FALSE(BoxesOverlap(label.Box, reserved.Box)) << Describe(label) << " on a boat";
      }
    }
    EXPECT_GT(boats, 5);
    int angles = 0;
    for (const auto& label : graphics.PlacedLabels()) {
      angles += label.Priority == TLabelPriority::CourseMark && label.Text.find("°") != std::string::npos;
    }
    EXPECT_GT(angles, 0);
  }
}

TEST_F(ChartLabelsTest, StreamLabelsAreShortAndReadableAtTheTrackZoomOnASmallWindow) {
  View(1024, 700, -1);
  int stream = 0;
  for (const auto& label : graphics.PlacedLabels()) {
    if (label.Priority != TLabelPriority::Stream || label.Text == "Slack") continue;
    ++stream;
    SCOPED_TRACE(label.Text);
    // "1.8": the speed alone, no unit, no direction.
    EXPECT_LE(label.Text.size(), 4u);
    EXPECT_EQ(label.Text.find("°"), std::string::npos);
    EXPECT_EQ(label.Text.find("kn"), std::string::npos);
    // At least kMinLabelSize: the line height of a 10-pixel font.
    EXPECT_GE(label.Box.Bottom - label.Box.Top, kMinLabelSize);
  }
  EXPECT_GT(stream, 10);
}

TEST_F(ChartLabelsTest, RoutingLegendFollowsItsSwitch) {
  EXPECT_TRUE(graphics.LegendShown());  // on by default
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    graphics.SetLegendShown(shown);
    View(1600, 1000, -1);
    const QImage image = OnScreen(1600, 1000);
    const TRectF box = graphics.LastRoutingLegendBox();

    EXPECT_EQ(box.Right > box.Left, shown);
    bool legendReserved = false;
    for (const auto& reserved : graphics.ReservedLabelBoxes()) {
      if (reserved.Priority != TLabelPriority::Overlay) continue;
      // The box as the window shows it; the off-screen window starts at
      // the on-screen offset.
      const float dx = graphics.OnScreen.Offset.X;
      const float dy = static_cast<float>(graphics.OffScreen.MapArea.Height - graphics.OnScreen.Offset.Y -
                                          graphics.OnScreen.MapArea.Height);
      const TRectF back{reserved.Box.Left - dx, reserved.Box.Top - dy, reserved.Box.Right - dx,
                        reserved.Box.Bottom - dy};
      if (std::abs(back.Left - box.Left) < 0.5f && std::abs(back.Top - box.Top) < 0.5f &&
          std::abs(back.Right - box.Right) < 0.5f) {
        legendReserved = true;
      }
    }
    EXPECT_EQ(legendReserved, shown);
    if (!shown) continue;
    // The top-right corner; its first sample is the best course in the
    // selected track's colour, on the first row.
    EXPECT_GT(box.Left, 1600 / 2);
    EXPECT_LT(box.Top, 20);
    const QColor track = QColor::fromRgba(state.ListRoutingData.GetItem(1)->ColorTrack);
    bool red = false;
    for (int x = static_cast<int>(box.Left) + 6; x < static_cast<int>(box.Left) + 46; ++x) {
      for (int y = static_cast<int>(box.Top) + 4; y < static_cast<int>(box.Top) + 26; ++y) {
        const QColor c = QColor::fromRgba(image.pixel(x, y));
        if (std::abs(c.red() - track.red()) < 40 && std::abs(c.green() - track.green()) < 40 &&
            std::abs(c.blue() - track.blue()) < 40) {
          red = true;
        }
      }
    }
    EXPECT_TRUE(red);
  }
}

TEST_F(ChartLabelsTest, TrueWindArrowStaysWithAGribWind) {
  View(1600, 1000, -1);
  // The true-wind arrow is drawn red at the track's side whatever the GRIB
  // flag says: count red pixels with and without it.
  auto redPixels = [&] {
    graphics.DrawOffScreen(state);
    const QImage* image = graphics.OffScreenImage();
    int count = 0;
    for (int y = 0; y < image->height(); y += 1) {
      for (int x = 0; x < image->width(); x += 1) {
        if (image->pixel(x, y) == 0xFFFF0000u) ++count;
      }
    }
    return count;
  };
  state.GRIBWindValid = false;
  const int before = redPixels();
  state.GRIBWindValid = true;  // a loaded file with no points in view
  const int after = redPixels();
  EXPECT_GT(before, 0);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace corvane
