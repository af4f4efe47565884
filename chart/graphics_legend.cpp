// The chart's legends and grid: the stream legend and distance scale, the
// routing legend, the latitude and longitude grid with its edge labels, and
// the boxes these overlays cover for the label placer.

#include <algorithm>
#include <cmath>

#include "chart/boat_geometry.h"
#include "chart/graphics_custom_draw.h"
#include "chart/graticule.h"
#include "chart/label_placer.h"
#include "chart/overlay_geometry.h"
#include "chart/wind_barb.h"
#include "core/constants.h"

namespace corvane {

namespace {

// Lays out and draws the chart's screen overlays: the grid lines and their edge labels, the
// tidal-stream legend and distance scale along the bottom, and the routing legend in the top-right
// corner. Each legend has a layout method that returns its box and a draw method that asks for
// that layout again and paints into it. Box and contents stay in step only while both sides use
// the same texts and measures. OverlayBoxes gathers the non-empty layout boxes and the tide bar's
// box, and GridLabels reserves them in a TLabelPlacer before it places any label.
constexpr double kLegendTextSize = 12;
constexpr double kLegendMargin = 8;    // from the image's edge
constexpr double kLegendPadding = 6;   // inside a box
constexpr double kLegendSample = 40;   // width of a line sample
constexpr double kLegendGap = 8;       // between sample and text
constexpr double kLegendRowMin = 18;   // pixels per row at least
constexpr double kLegendLineMin = 2;      // pixels
constexpr double kLegendBoatScale = 0.55;  // pixels per hull unit of the sample boat
constexpr double kLegendArrowLength = 9;   // the sample wind arrows
constexpr double kGridLabelSize = 11;
// Smallest gap between grid lines, in pixels; GetGridInterval picks the finest interval that keeps
// lines at least this far apart.
constexpr double kGridMinSpacing = 160;
constexpr double kStreamLegendMaxArrow = 70;  // widest scale arrow, pixels
constexpr TAlphaColor kColorLegendBox = 0xFFB4D6F1;  // the sea, so samples show as on the water
constexpr TAlphaColor kColorLegendFrame = 0xFF505050;
constexpr TAlphaColor kColorGrid = 0xFF6E7F90;
constexpr TAlphaColor kColorGridText = 0xFF34404C;

// Narrows to the float coordinates of TPointF; Box below does the same for the four edges of a
// TRectF.
TPointF Point(double x, double y) { return TPointF{static_cast<float>(x), static_cast<float>(y)}; }

TRectF Box(double left, double top, double right, double bottom) {
  return TRectF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
}

// True for a zero-width or zero-height box and for any NaN edge, because every comparison with NaN
// is false. The draw methods and OverlayBoxes use it to skip an overlay whose layout box is empty.
bool IsEmpty(const TRectF& r) { return !(r.Left < r.Right && r.Top < r.Bottom); }

}  // namespace

// ------------------------------------------------------------------ grid

void TMobileGraphicsCustomDraw::DrawGrid(const TInterfaceApplicationMobile& state) {
  if (!state.DrawLatLonGrid || Canvas == nullptr) return;
  // The map's pixels per sea mile serve as pixels per minute of arc. At 20 pixels, 5' lines would
  // stand 100 pixels apart, under the 160 minimum, so 10' is chosen.
  const double interval = GetGridInterval(SeaMapPixPerSm, kGridMinSpacing);
  const TMapArea& area = OffScreen.MapArea;
  const double top = 0;
  const double bottom = OffScreen.MapArea.Height;
  const double left = 0;
  const double right = OffScreen.MapArea.Width;
  // Meridians span the full height of the off-screen map area, one at each multiple of the
  // interval from P1's longitude to P2's. GetGridValues returns nothing unless its first bound is
  // no larger than its second.
  for (double lon : GetGridValues(area.P1.Lon, area.P2.Lon, interval)) {
    const double x = Longitude_to_xOffScreen(lon);
    DrawLine(kColorGrid, Point(x, top), Point(x, bottom), 1, TStrokeDash::Solid);
  }
  // Parallels likewise span the full width, from P1's latitude to P2's.
  for (double lat : GetGridValues(area.P1.Lat, area.P2.Lat, interval)) {
    const double y = Latitude_to_yOffScreen(lat);
    DrawLine(kColorGrid, Point(left, y), Point(right, y), 1, TStrokeDash::Solid);
  }
}

// Returns the grid labels that fit a width by height screen, each with its text, anchor, alignment
// and padded box. The result is empty when the grid is off, there is no canvas, or a size is not
// positive, NaN included, since the tests are written as !(x > 0).
std::vector<TMobileGraphicsCustomDraw::TGridLabel> TMobileGraphicsCustomDraw::GridLabels(
    const TInterfaceApplicationMobile& state, double width, double height, bool routingLegend) {
  std::vector<TGridLabel> labels;
  if (!state.DrawLatLonGrid || Canvas == nullptr || !(width > 0) || !(height > 0)) return labels;
  const double interval = GetGridInterval(SeaMapPixPerSm, kGridMinSpacing);
  // The screen's two opposite corners in minutes; the min and max below hand GetGridValues an
  // ascending range whichever corner holds the larger value.
  const TMinutes northWest = OnScreen_to_Minutes(Point(0, 0), state.Offset);
  const TMinutes southEast = OnScreen_to_Minutes(Point(width, height), state.Offset);
  // The legends come first; a grid label that would cover one is left out.
  TLabelPlacer placer;
  // routingLegend decides whether the top-right legend's box is kept clear as well.
  for (const TRectF& box : OverlayBoxes(state, width, height, routingLegend)) placer.Reserve(box);
  const double h = TextHeight("0", kGridLabelSize);
  const double pad = 2;
  // Each label's box is its text box grown by pad on every side. The label is dropped when that
  // box leaves the screen or meets a reserved overlay or an earlier label, because a successful
  // Place reserves the box for the labels after it.
  auto add = [&](const std::string& text, const TPointF& p, TTextAlign align) {
    const TRectF box = GrowBox(TextBox(p, text, align, kGridLabelSize), pad);
    if (box.Left < 0 || box.Top < 0 || box.Right > width || box.Bottom > height) return;
    // With a single candidate, Place returns 0 on success, which still tests true as an engaged
    // optional.
    if (!placer.Place({box})) return;
    labels.push_back(TGridLabel{text, p, align, box});
  };
  const double lonFrom = std::min(northWest.Lon, southEast.Lon);
  const double lonTo = std::max(northWest.Lon, southEast.Lon);
  // Longitude labels are placed first, along the top edge and centred on each meridian, so near
  // the top-left corner they keep their place over latitude labels. With a text height of 12 the
  // anchor is 2 + 6 + 1 = 9 pixels down.
  for (double lon : GetGridValues(lonFrom, lonTo, interval)) {
    // Only the meridian's x is used; the latitude just picks a point on the top edge.
    const TPointF p = Minutes_to_OnScreen(TMinutes{lon, northWest.Lat}, state.Offset);
    add(FormatGridLongitude(lon, interval), Point(p.X, pad + h / 2 + 1), TTextAlign::Center);
  }
  const double latFrom = std::min(northWest.Lat, southEast.Lat);
  const double latTo = std::max(northWest.Lat, southEast.Lat);
  // Latitude labels sit at the left edge, leading-aligned at each parallel's screen y.
  for (double lat : GetGridValues(latFrom, latTo, interval)) {
    const TPointF p = Minutes_to_OnScreen(TMinutes{northWest.Lon, lat}, state.Offset);
    add(FormatGridLatitude(lat, interval), Point(pad + 1, p.Y), TTextAlign::Leading);
  }
  return labels;
}

void TMobileGraphicsCustomDraw::DrawGridLabels(const TInterfaceApplicationMobile& state, double width,
                                               double height, bool routingLegend) {
  // Each label gets a white fill over its padded box under its text, so it reads over the grid
  // lines.
  for (const TGridLabel& label : GridLabels(state, width, height, routingLegend)) {
    FillRectangle(kColorWhite, label.Box, 2);
    DrawText(label.P, label.Text, label.Align, kColorGridText, kGridLabelSize);
  }
}

// --------------------------------------------------------- stream legend

TMobileGraphicsCustomDraw::TBoxLayout TMobileGraphicsCustomDraw::StreamLegendLayout(
    const TInterfaceApplicationMobile& state, double width, double height) {
  TBoxLayout layout;
  layout.Text = kLegendTextSize;
  // The box stays empty without a canvas, without valid tides, or when neither the stream arrows
  // nor their text are drawn.
  if (Canvas == nullptr || !state.TidesValid || !(state.DrawCurrents || state.DrawCurrentsText)) return layout;
  // Width budget for the scale arrow: an eighth of the screen, capped at 70, so 400 pixels give 50
  // and 800 give 70. DrawLegend repeats these steps and must arrive at the same arrow.
  const double w = std::min(width / 8, kStreamLegendMaxArrow);
  const TCurrentScale current = GetCurrentScale(w, ScaleArrowCurrents, state.UnitScaleCurrents, MathTools);
  const double arrowLength = current.Knots * ScaleArrowCurrents;
  // The arrow sample is used only when it would be more than 7 pixels wide; otherwise the second
  // row is a plain sentence.
  const bool arrow = GetArrowWidth(arrowLength) > 7;
  const double h = TextHeight("A", kLegendTextSize);
  layout.Row = std::max(kLegendRowMin, h);
  const std::string title = "Tidal stream, labels in knots";
  const std::string scale = current.Label + ", flowing toward the tip";
  const std::string noArrow = "Arrows point where the stream flows";
  // The box is as wide as the wider of its two rows. These texts must match the ones DrawLegend
  // writes, or the box will not fit its contents.
  double inner = TextWidth(title, kLegendTextSize);
  double rows = layout.Row;
  if (arrow) {
    inner = std::max(inner, GetArrowWidth(arrowLength) + kLegendGap + TextWidth(scale, kLegendTextSize));
    // The arrow row grows to fit an arrow taller than a text row, with 2 pixels to spare.
    rows += std::max(layout.Row, GetArrowHeight(arrowLength) + 2);
  } else {
    inner = std::max(inner, TextWidth(noArrow, kLegendTextSize));
    rows += layout.Row;
  }
  // Anchored at the bottom-left, kLegendMargin in from both edges. Two 18-pixel rows give a box 36
  // + 12 = 48 pixels high.
  const double bottom = height - kLegendMargin;
  layout.Box = Box(kLegendMargin, bottom - rows - 2 * kLegendPadding, kLegendMargin + inner + 2 * kLegendPadding,
                   bottom);
  return layout;
}

TDistanceScale TMobileGraphicsCustomDraw::DistanceScaleFor(double width) const {
  // A quarter of the width; at the largest zooms a quarter mile needs more.
  const TDistanceScale quarter = GetDistanceScale(width / 4, ServiceMercator->GetPixSM());
  // A scale with no positive Pixels means none fitted in a quarter of the width, so half is tried.
  // That second result is returned even if it has no pixels either, and the layout then stays
  // empty.
  return quarter.Pixels > 0 ? quarter : GetDistanceScale(width / 2, ServiceMercator->GetPixSM());
}

TMobileGraphicsCustomDraw::TBoxLayout TMobileGraphicsCustomDraw::DistanceScaleLayout(double width,
                                                                                     double height) {
  TBoxLayout layout;
  layout.Text = kLegendTextSize;
  if (Canvas == nullptr) return layout;
  const TDistanceScale distance = DistanceScaleFor(width);
  if (!(distance.Pixels > 0)) return layout;
  const double h = TextHeight("A", kLegendTextSize);
  layout.Row = h;
  // Clear of the tide bar and its metre labels at the right edge.
  const double right = width - 2.25 * ScaleTidesBarWidth - 2 * kLegendPadding - 10;
  const double bottom = height - kLegendMargin;
  // The box is the bar length plus padding wide, and 1.6 text heights plus padding high, for a
  // text row over ticks half a row tall. Its bottom lines up with the stream legend's,
  // kLegendMargin above the screen edge.
  layout.Box = Box(right - distance.Pixels - 2 * kLegendPadding, bottom - 1.6 * h - 2 * kLegendPadding, right,
                   bottom);
  return layout;
}

// Paints the stream legend and then the distance scale from their layouts, skipping each one whose
// layout box is empty.
void TMobileGraphicsCustomDraw::DrawLegend(const TInterfaceApplicationMobile& state, double width,
                                           double height) {
  const TBoxLayout stream = StreamLegendLayout(state, width, height);
  if (!IsEmpty(stream.Box)) {
    FillRectangle(kColorLegendBox, stream.Box, 3);
    DrawRectangle(kColorLegendFrame, stream.Box, 1, TStrokeDash::Solid);
    const double x = stream.Box.Left + kLegendPadding;
    // y starts at the middle of the first row.
    double y = stream.Box.Top + kLegendPadding + stream.Row / 2;
    DrawText(Point(x, y), "Tidal stream, labels in knots", TTextAlign::Leading, kColorBlack, kLegendTextSize);
    // Recomputed exactly as in StreamLegendLayout, so the arrow and label match the box that was
    // measured for them.
    const double w = std::min(width / 8, kStreamLegendMaxArrow);
    const TCurrentScale current = GetCurrentScale(w, ScaleArrowCurrents, state.UnitScaleCurrents, MathTools);
    const double arrowLength = current.Knots * ScaleArrowCurrents;
    if (GetArrowWidth(arrowLength) > 7) {
      const double rowHeight = std::max(stream.Row, GetArrowHeight(arrowLength) + 2);
      // The middle of the second row, which starts one full row below the first.
      y = stream.Box.Top + kLegendPadding + stream.Row + rowHeight / 2;
      DrawArrow(kColorBlack, arrowLength, 90, Point(x + GetArrowWidth(arrowLength) / 2, y), kColorBlue);
      DrawText(Point(x + GetArrowWidth(arrowLength) + kLegendGap, y), current.Label + ", flowing toward the tip",
               TTextAlign::Leading, kColorBlack, kLegendTextSize);
    } else {
      // Without an arrow the second row is stream.Row tall, so its middle lies one row below the
      // first's.
      DrawText(Point(x, y + stream.Row), "Arrows point where the stream flows", TTextAlign::Leading, kColorBlack,
               kLegendTextSize);
    }
  }

  const TBoxLayout scale = DistanceScaleLayout(width, height);
  if (!IsEmpty(scale.Box)) {
    // Asked for again with the same width, so the bar has the length the box was sized for.
    const TDistanceScale distance = DistanceScaleFor(width);
    FillRectangle(kColorWhite, scale.Box, 3);
    DrawRectangle(kColorLegendFrame, scale.Box, 1, TStrokeDash::Solid);
    const double x0 = scale.Box.Left + kLegendPadding;
    const double b = distance.Pixels;
    // The bar lies on the box's bottom inner edge, with end ticks half a row tall rising from it;
    // the distance label is centred over the bar in the top row.
    const double y1 = scale.Box.Bottom - kLegendPadding;
    const double tick = scale.Row / 2;
    DrawLine(kColorBlack, Point(x0, y1), Point(x0 + b, y1), 1.5, TStrokeDash::Solid);
    DrawLine(kColorBlack, Point(x0, y1 - tick), Point(x0, y1), 1.5, TStrokeDash::Solid);
    DrawLine(kColorBlack, Point(x0 + b, y1 - tick), Point(x0 + b, y1), 1.5, TStrokeDash::Solid);
    DrawText(Point(x0 + b / 2, scale.Box.Top + kLegendPadding + scale.Row / 2),
             StringTools.ExtendedToStr(distance.Miles, distance.Decimals) + " nm", TTextAlign::Center, kColorBlack,
             kLegendTextSize);
  }
}

// -------------------------------------------------------- routing legend

std::vector<TMobileGraphicsCustomDraw::TLegendEntry> TMobileGraphicsCustomDraw::RoutingLegendEntries(
    const TInterfaceApplicationMobile& state) const {
  using TKind = TLegendEntry::TKind;
  // Rows are listed in drawing order: best course, the two layline styles, rhumb line, boat, wind
  // arrows, then GRIB barb. Each is added only under the conditions below.
  std::vector<TLegendEntry> entries;
  const TListRoutingData& tracks = state.ListRoutingData;
  // The samples take the look of the selected track where it is drawn,
  // else of the first track drawn that way.
  const TRoutingData* routed = nullptr;
  const TRoutingData* laylines = nullptr;
  bool rhumb = false;
  // One pass over the tracks: routed and laylines keep their first match until the selected track
  // matches, and the selected track then wins wherever it stands in the list.
  for (int i = 0; i < tracks.Count(); ++i) {
    const TRoutingData& track = *tracks.GetItem(i);
    const bool selected = i == tracks.IndexTrack;
    if (ShownRouted(track, state)) {
      if (routed == nullptr || selected) routed = &track;
      const bool withLaylines = state.DrawLaylines && track.DrawLaylines &&
                                (track.TypeOfCourse == 1 || track.TypeOfCourse == 3);
      if (withLaylines && (laylines == nullptr || selected)) laylines = &track;
    } else if (!state.DeviceGestureMovableMarkWaypoint) {
      rhumb = true;
    }
  }
  if (routed != nullptr) {
    // Each line sample carries its track's colour and dash and the chart's line width for that
    // kind of line.
    entries.push_back({TKind::Line, "Best course", routed->ColorTrack, routed->StrokeDash, ScaleLineRouting});
  }
  if (laylines != nullptr) {
    entries.push_back({TKind::Line, "Laylines with stream", laylines->ColorLaylines, laylines->StrokeDash,
                       ScaleLineLaylines});
    entries.push_back({TKind::Line, "Laylines without stream", laylines->ColorLaylinesNoCurrents,
                       laylines->StrokeDash, ScaleLineLaylines});
  }
  if (rhumb) {
    entries.push_back({TKind::Line, "Rhumb line (selected leg)", kColorRed, TStrokeDash::Solid,
                       static_cast<double>(ScaleSizeCourseLine)});
  }
  if (routed != nullptr && state.DrawBoatsOnTrack && ScaleShowBoats) {
    entries.push_back({TKind::Boat, "Boat on the best course", kColorLightGreen, TStrokeDash::Solid, 1});
  }
  // The wind rows need a non-null item at IndexTrack and no movable-mark gesture; the second arrow
  // also needs routing drawn, valid tides and the stream not hidden.
  const bool windArrows = !state.DeviceGestureMovableMarkActive && tracks.GetItem(tracks.IndexTrack) != nullptr;
  if (windArrows) {
    entries.push_back({TKind::Arrow, "True wind", kColorRed, TStrokeDash::Solid, 1});
    if (state.DrawRouting && state.TidesValid && !state.HideCurrent) {
      entries.push_back({TKind::Arrow, "Wind over the stream", kColorWhite, TStrokeDash::Solid, 1});
    }
  }
  if (state.GRIBWindValid) {
    entries.push_back({TKind::Barb, "GRIB wind: half 5, full 10, flag 50 kn", kColorWindBarb, TStrokeDash::Solid,
                       kWindBarbLineWidth});
  }
  return entries;
}

TMobileGraphicsCustomDraw::TBoxLayout TMobileGraphicsCustomDraw::RoutingLegendLayout(
    const TInterfaceApplicationMobile& state, double width, double height) {
  (void)height;
  TBoxLayout layout;
  layout.Text = kLegendTextSize;
  // The box stays empty without a canvas or without entries. height is not used, because the box
  // hangs from the top edge.
  if (Canvas == nullptr) return layout;
  const std::vector<TLegendEntry> entries = RoutingLegendEntries(state);
  if (entries.empty()) return layout;
  // Rows are at least 18 pixels tall, or the text height plus 4 if that is more.
  layout.Row = std::max(kLegendRowMin, TextHeight("A", kLegendTextSize) + 4);
  double text = 0;
  for (const TLegendEntry& entry : entries) text = std::max(text, TextWidth(entry.Text, kLegendTextSize));
  // The box holds a 40-pixel sample column, an 8-pixel gap and the widest text, inside 6 pixels of
  // padding per side. With 100-pixel text it is 12 + 40 + 8 + 100 = 160 wide, and three 18-pixel
  // rows make it 12 + 54 = 66 high, set kLegendMargin in from the top-right corner.
  const double boxWidth = 2 * kLegendPadding + kLegendSample + kLegendGap + text;
  const double boxHeight = 2 * kLegendPadding + layout.Row * static_cast<double>(entries.size());
  const double right = width - kLegendMargin;
  layout.Box = Box(right - boxWidth, kLegendMargin, right, kLegendMargin + boxHeight);
  return layout;
}

void TMobileGraphicsCustomDraw::DrawRoutingLegend(const TInterfaceApplicationMobile& state, double width,
                                                  double height, bool always) {
  // Cleared before any early return, so lastRoutingLegendBox_ holds a box only when this call drew
  // the legend.
  lastRoutingLegendBox_ = TRectF{};
  // always draws the legend even when legendShown_ is off.
  if (!always && !legendShown_) return;
  const TBoxLayout layout = RoutingLegendLayout(state, width, height);
  if (IsEmpty(layout.Box)) return;
  lastRoutingLegendBox_ = layout.Box;
  FillRectangle(kColorLegendBox, layout.Box, 3);
  DrawRectangle(kColorLegendFrame, layout.Box, 1, TStrokeDash::Solid);
  const double x = layout.Box.Left + kLegendPadding;
  double y = layout.Box.Top + kLegendPadding + layout.Row / 2;
  using TKind = TLegendEntry::TKind;
  // Entries are listed again from the same state, so there are as many rows as the box was sized
  // for; y steps down one row per entry.
  for (const TLegendEntry& entry : RoutingLegendEntries(state)) {
    // The boat and arrow samples are centred in the sample column; line samples span all of it.
    const double middle = x + kLegendSample / 2;
    switch (entry.Kind) {
      case TKind::Line:
        // The chart's colour and dash; at least kLegendLineMin wide so that
        // a hairline of the whole-chart zoom still shows its colour.
        DrawLine(entry.Color, Point(x, y), Point(x + kLegendSample, y), std::max(entry.Width, kLegendLineMin),
                 entry.Dash);
        break;
      case TKind::Boat: {
        const double heading = kPi / 2;  // bow to the right
        // The hull is built around the sample's centre at kLegendBoatScale pixels per hull unit.
        DrawPolygon(kColorBlack, GetBoatHull(Point(middle, y), heading, kLegendBoatScale), entry.Color);
        break;
      }
      case TKind::Arrow:
        DrawArrow(kColorBlack, kLegendArrowLength, 90, Point(middle, y), entry.Color);
        break;
      case TKind::Barb:
        // A 15-knot wind from the west: one full and one half barb.
        DrawArrowWind(Point(x + kLegendSample - 4, y + 2), TPolar{15, 270 * kDegreesToRadians},
                      kLegendSample - 8);
        break;
    }
    DrawText(Point(x + kLegendSample + kLegendGap, y), entry.Text, TTextAlign::Leading, kColorBlack,
             kLegendTextSize);
    y += layout.Row;
  }
}

// ------------------------------------------------------------- overlays

std::vector<TRectF> TMobileGraphicsCustomDraw::OverlayBoxes(const TInterfaceApplicationMobile& state,
                                                            double width, double height, bool routingLegend) {
  // Collects the boxes of the overlays now laid out, for GridLabels to reserve; add skips empty
  // layouts.
  std::vector<TRectF> boxes;
  auto add = [&](const TRectF& box) {
    if (!IsEmpty(box)) boxes.push_back(box);
  };
  add(StreamLegendLayout(state, width, height).Box);
  add(DistanceScaleLayout(width, height).Box);
  if (routingLegend) add(RoutingLegendLayout(state, width, height).Box);
  // The tide bar's box is widened to cover its labels: 2 pixels to the left, 1.2 text heights
  // above, the width of "10" plus "A" beyond the bar's right edge, and half a text height below.
  const TTideBar bar = GetTideBar(width, height, state.TideLevel, state.TideLevelMin, state.TideLevelMax,
                                  ScaleTidesBarMeter, ScaleTidesBarWidth);
  if (bar.Visible) {
    const double labels = TextWidth("10", ScaleTextSizeTidesBar) + TextWidth("A", ScaleTextSizeTidesBar);
    add(Box(bar.Left - 2, bar.Top - 1.2 * TextHeight("0", ScaleTextSizeTidesBar), bar.Left + bar.Width + labels,
            bar.Bottom + TextHeight("0", ScaleTextSizeTidesBar) / 2));
  }
  return boxes;
}

}  // namespace corvane
