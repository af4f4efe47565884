#pragma once
// The chart's layers, drawn from the application state onto the off-screen
// bitmap, and the screen overlays drawn over the on-screen copy. The
// renderer reads the state; apart from the tiles' Draw flags, which the
// viewport keeps, it changes nothing in it.
//
// Texts that name or measure something (mark, buoy and area names, stream
// speeds, routing figures) go through the label pass of graphics_draw.h:
// at least kMinLabelSize, by priority (course marks, buoys, stream, areas),
// shifted or left out where they would cover one another or an overlay.
// The legends and the grid labels are in graphics_legend.cpp.

#include <string>
#include <vector>

#include "chart/graphics_draw.h"
#include "chart/overlay_geometry.h"
#include "core/date_tools.h"
#include "core/math_tools.h"
#include "core/string_tools.h"
#include "core/types.h"
#include "state/application_state.h"

namespace corvane {

// Colours of the chart's layers.
inline constexpr TAlphaColor kColorSea = 0xFFB4D6F1;
inline constexpr TAlphaColor kColorDeep = 0xFFFFFFFF;       // beyond the 10 m line
inline constexpr TAlphaColor kColorLine5m = 0xFF66AEF3;
inline constexpr TAlphaColor kColorShallow = 0xFF669965;
inline constexpr TAlphaColor kColorLand = 0xFFFFCD65;
inline constexpr TAlphaColor kColorTideBar = 0xFFFFFFB7;
inline constexpr TAlphaColor kColorProgressBack = 0xFFEBEBEB;
inline constexpr TAlphaColor kColorProgressTrack = 0xFFF5F5DC;

// Colour of height polygon i (later polygons keep the last colour).
TAlphaColor HeightColor(int i);

class TMobileGraphicsCustomDraw : public TMobileGraphicsDraw {
 public:
  TDateTools DateTools;
  // On-screen points of the two movable marks and of their centre while a
  // mark gesture runs, and the polygon of a line gesture (set by the map
  // interaction).
  TPointF GestureM1;
  TPointF GestureM2;
  TPointF GestureMC;
  TPolygon GestureLine;

  // --- Layers, bottom to top (each checks its own switches)
  void DrawBackground();
  void DrawCoastTiles(const TInterfaceApplicationMobile& state);
  // The latitude and longitude grid (when DrawLatLonGrid): thin grey lines
  // at an interval of the zoom (chart/graticule.h) at least 160 pixels
  // apart; their labels are a screen overlay (DrawGridLabels).
  void DrawGrid(const TInterfaceApplicationMobile& state);
  void DrawDepthLine(const TInterfaceApplicationMobile& state);
  void DrawCurrentArrows(const TInterfaceApplicationMobile& state);
  // The stream speed alone ("1.8", knots) at each text position, blue, from
  // ScaleTextSizeTiny 2.5 on and at least kMinLabelSize; the unit and the
  // sense of the arrows are in the stream legend.
  void DrawCurrentTexts(const TInterfaceApplicationMobile& state);
  void DrawSlacks(const TInterfaceApplicationMobile& state);
  void DrawTowns(const TInterfaceApplicationMobile& state);
  void DrawFlats(const TInterfaceApplicationMobile& state);
  void DrawCourses(const TInterfaceApplicationMobile& state);
  void DrawCourseLines(const TInterfaceApplicationMobile& state);
  void DrawApproachLines(const TInterfaceApplicationMobile& state);
  void DrawLaylines(const TInterfaceApplicationMobile& state);
  void DrawBestCourses(const TInterfaceApplicationMobile& state);
  void DrawBuoys(const TInterfaceApplicationMobile& state);
  // The wind arrows beside the current track: the wind over the stream
  // (white) when routed, and the true wind (red), also with a GRIB wind.
  void DrawWindArrows(const TInterfaceApplicationMobile& state);
  void DrawModelFrame(const TInterfaceApplicationMobile& state);
  void DrawBoatsAlongTracks(const TInterfaceApplicationMobile& state);
  void DrawBoatsNow(const TInterfaceApplicationMobile& state);
  // The GRIB wind as standard barbs (DrawArrowWind), thinned to one per
  // square of 2.2 staff lengths so that they do not crowd at low zoom.
  void DrawGRIBWind(const TInterfaceApplicationMobile& state);

  // One buoy's symbol by its type (B = size in pixels).
  void DrawBuoySymbol(int type, const std::string& name, const TPointF& p, double b,
                      const TInterfaceApplicationMobile& state);

  // --- Screen overlays in the pixels of an image width x height
  void DrawGestureMarks(const TInterfaceApplicationMobile& state);
  void DrawGestureLine(const TInterfaceApplicationMobile& state);
  // The bottom-left stream legend (the unit of the stream labels, that the
  // arrows point where the stream flows to, and a scale arrow) and the
  // bottom-right distance scale, each on a box of their own.
  void DrawLegend(const TInterfaceApplicationMobile& state, double width, double height);
  // The routing legend in the top-right corner: a sample of every line and
  // symbol the routing layers draw at the moment (best course, laylines
  // with and without stream, rhumb line, boats, wind arrows, GRIB barbs),
  // each in its real colour, dash and width, with its name. Drawn only when
  // LegendShown(), unless always is set (printed sheets).
  void DrawRoutingLegend(const TInterfaceApplicationMobile& state, double width, double height,
                         bool always = false);
  // The grid's latitudes at the left edge and longitudes at the top edge
  // ("50°45'N", "001°20'W"), on white, where they leave the legends free.
  void DrawGridLabels(const TInterfaceApplicationMobile& state, double width, double height,
                      bool routingLegend);

  // The boxes the overlays of an image width x height cover (routing legend
  // only when routingLegend is set): the label placer keeps the chart's
  // labels out of them.
  std::vector<TRectF> OverlayBoxes(const TInterfaceApplicationMobile& state, double width, double height,
                                   bool routingLegend);

  // The switch of the routing legend (the window's View > Legend), on by
  // default. The stream legend and the distance scale always show. The
  // labels keep clear of the legend as it was at the last DrawOffScreen, so
  // redraw the off-screen bitmap after a change.
  void SetLegendShown(bool shown) { legendShown_ = shown; }
  bool LegendShown() const { return legendShown_; }
  // The box the last DrawRoutingLegend drew (pixels of its image); empty
  // when it drew nothing.
  const TRectF& LastRoutingLegendBox() const { return lastRoutingLegendBox_; }
  void DrawTideBar(const TInterfaceApplicationMobile& state, double width, double height);

 protected:
  // One row of the routing legend.
  struct TLegendEntry {
    enum class TKind { Line, Boat, Arrow, Barb } Kind = TKind::Line;
    std::string Text;
    TAlphaColor Color = 0;
    TStrokeDash Dash = TStrokeDash::Solid;
    double Width = 1;
  };
  std::vector<TLegendEntry> RoutingLegendEntries(const TInterfaceApplicationMobile& state) const;
  // A legend box in the pixels of the image and its row height.
  struct TBoxLayout {
    TRectF Box;       // empty when nothing is drawn
    double Row = 0;   // row height
    double Text = 0;  // text size
  };
  TBoxLayout RoutingLegendLayout(const TInterfaceApplicationMobile& state, double width, double height);
  TBoxLayout StreamLegendLayout(const TInterfaceApplicationMobile& state, double width, double height);
  TBoxLayout DistanceScaleLayout(double width, double height);
  // The distance scale for an image width wide (chart/overlay_geometry.h).
  TDistanceScale DistanceScaleFor(double width) const;
  // The grid labels that fit at the image's edges, clear of the legends.
  struct TGridLabel {
    std::string Text;
    TPointF P;
    TTextAlign Align = TTextAlign::Center;
    TRectF Box;
  };
  std::vector<TGridLabel> GridLabels(const TInterfaceApplicationMobile& state, double width, double height,
                                     bool routingLegend);

  // Whether a track is shown with its routing results.
  static bool ShownRouted(const TRoutingData& track, const TInterfaceApplicationMobile& state);

 private:
  bool legendShown_ = true;
  TRectF lastRoutingLegendBox_;
};

}  // namespace corvane
