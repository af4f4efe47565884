/*
 * Draws the chart's layers from the application state onto the off-screen bitmap, then the gesture
 * marks, the gesture line and the tide bar over it. Each layer checks its own state switches and
 * turns positions in minutes into off-screen pixels with Minutes_to_OffScreen. It then paints
 * through the drawing primitives of the TMobileGraphicsDraw base. Texts go to PlaceLabel with a
 * priority and a list of fallback offsets. Symbol and arrow areas are reserved with
 * ReserveLabelBox or ReserveSoftLabelBox so that the label pass keeps labels off them. Parallel
 * state lists are walked only up to the shortest of them.
 */
#include "chart/graphics_custom_draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "chart/boat_selection.h"
#include "chart/overlay_geometry.h"
#include "core/constants.h"
#include "core/date_time.h"

namespace corvane {

namespace {

// Town labels beside (0.1') or below (0.15') the square, a little above
// its centre line (0.0125').
constexpr double kTownLabelBeside = 0.1;
constexpr double kTownLabelBelow = 0.15;
constexpr double kTownLabelRise = 0.0125;
constexpr double kTownSquare = 0.05;  // minutes of latitude
// Offset in minutes taken off the frame's Bottom coordinate to anchor the model name, which is
// right-aligned at the frame's Right edge in DrawModelFrame.
constexpr double kModelNameRise = 0.05;
// An approach line needs its ends this far apart (pixels).
constexpr double kApproachMinPixels = 20;
constexpr double kBoatSpacing = 150;  // pixels per boat marker at boat scale 1
// DrawWindArrows labels the wind shift only when its absolute value is strictly above this, so a
// shift of exactly 2 degrees gets no label.
constexpr double kWindShiftShown = 2;  // degrees
// A label layer is shown once its scaled text size reaches this many pixels
// (and then drawn at kMinLabelSize at least): below it the labels would
// stand closer than their own width.
constexpr double kLabelLayerFrom = 2.5;
// GRIB wind barbs: at most one per cell of this many staff lengths.
constexpr double kWindBarbCell = 2.2;

// The text size of a label layer whose scaled size is `scaled`.
double LabelSize(double scaled) { return std::max(scaled, kMinLabelSize); }

// Narrows the four edges to float in left, top, right, bottom order; nothing swaps them, and every
// call here passes left <= right and top <= bottom.
TRectF BoxAround(double left, double top, double right, double bottom) {
  return TRectF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
}

// The pixels a buoy symbol of type at p with size b covers (the shapes the
// buoy drawing makes, rounded out).
TRectF BuoySymbolBox(int type, const TPointF& p, double b, double movableRadius) {
  const double x = p.X;
  const double y = p.Y;
  // Groups the types as DrawBuoySymbol does; most boxes reach up from p, with their bottom at or
  // just below p.Y.
  switch (type) {
    // Types 7 to 10 get a narrow box 0.6 b wide and 3 b tall whose bottom is p: b = 10 at (100,
    // 200) gives (97, 170)-(103, 200).
    case 7: case 8: case 9: case 10: return BoxAround(x - 0.3 * b, y - 3.0 * b, x + 0.3 * b, y);
    case 11: return BoxAround(x - b, y - 4 * b, x + b, y);
    case 12: return BoxAround(x - b, y - 5.9 * b, x + b, y);
    // Movable marks are sized by movableRadius, not b, and centred on p.
    case 13: return BoxAround(x - movableRadius, y - movableRadius, x + movableRadius, y + movableRadius);
    // Types 14 and 15 draw no symbol, so they reserve an empty box.
    case 14: case 15: return TRectF{};
    // A square of half-side b / 3 plus one pixel of margin around p.
    case 16: case 19: case 24: return BoxAround(x - b / 3 - 1, y - b / 3 - 1, x + b / 3 + 1, y + b / 3 + 1);
    case 6: return BoxAround(x - b / 8 - 2, y - 2 * b, x + b / 8 + 2, y + b / 8);
    // Every other type, listed in DrawBuoySymbol or not, gets this box at the full b: b = 10 at
    // (100, 200) gives (90, 186)-(110, 202).
    default: return BoxAround(x - b, y - 1.4 * b, x + b, y + 0.2 * b);
  }
}

TPointF Point(double x, double y) { return TPointF{static_cast<float>(x), static_cast<float>(y)}; }

// Alignment codes of the data sets: 0 centre, 1 leading, and 2 or any other value trailing.
TTextAlign AlignOf(std::uint8_t code) {
  switch (code) {
    case 0:
      return TTextAlign::Center;
    case 1:
      return TTextAlign::Leading;
    default:
      return TTextAlign::Trailing;
  }
}

// Each char goes through unsigned char because std::toupper is undefined for negative values other
// than EOF; the conversion is per byte under the current C locale.
std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

template <typename T>
const T* At(const std::vector<T>& list, std::size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

// Colour bands by height index: 0-2, 3-5, 6-7, then one colour for 8 and above; a negative index
// falls in the first band.
TAlphaColor HeightColor(int i) {
  if (i <= 2) return 0xFFDFA200;
  if (i <= 5) return 0xFFA87A00;
  if (i <= 7) return 0xFF775600;
  return 0xFF281E00;
}

bool TMobileGraphicsCustomDraw::ShownRouted(const TRoutingData& track,
                                            const TInterfaceApplicationMobile& state) {
  // All three must hold: the track's own routing switch, valid routing results and the routing
  // layer switch. Tracks that fail it get the plain course line of DrawCourseLines instead of
  // approach lines, laylines, best course and boats.
  return track.RoutingEnabled && state.RoutingValid && state.DrawRouting;
}

// ------------------------------------------------------------- the chart

void TMobileGraphicsCustomDraw::DrawBackground() {
  // Without a canvas the background is skipped.
  if (Canvas != nullptr) Canvas->Clear(kColorSea);
}

void TMobileGraphicsCustomDraw::DrawCoastTiles(const TInterfaceApplicationMobile& state) {
  for (const TMapTiles& tile : state.ListMapTiles) {
    // Type 2 tiles are not drawn at all; type 1 tiles get only coast lines and heights, without
    // the water and depth polygons.
    if (!tile.Draw || tile.Typ == 2) continue;
    if (tile.Typ != 1) {
      // Order matters: each fill paints over the earlier ones, from the 10 m polygons through
      // waters, the 5 m line and shallows to land, with heights on top.
      for (const TPolygon& p : tile.Lines10m) DrawScaledPolygon(kColorDeep, p);
      for (const TPolygon& p : tile.Waters) DrawScaledPolygon(kColorSea, p);
      for (const TPolygon& p : tile.Lines5m) DrawScaledPolygon(kColorLine5m, p);
      for (const TPolygon& p : tile.ShallowWaters) DrawScaledPolygon(kColorShallow, p);
    }
    for (const TPolygon& p : tile.CoastLines) DrawScaledPolygon(kColorLand, p);
    // The polygon's position in Heights picks its colour band through HeightColor.
    for (std::size_t i = 0; i < tile.Heights.size(); ++i) {
      DrawScaledPolygon(HeightColor(static_cast<int>(i)), tile.Heights[i]);
    }
  }
}

void TMobileGraphicsCustomDraw::DrawDepthLine(const TInterfaceApplicationMobile& state) {
  // IndexDepthLine is 1-based: 0 or less draws nothing, and 3 selects ListDrafts[2] with its holes
  // in ListInvDrafts[2]. A missing entry in either list is skipped.
  if (state.IndexDepthLine < 1) return;
  const auto k = static_cast<std::size_t>(state.IndexDepthLine - 1);
  if (const TPolygon* draft = At(state.ListDrafts, k)) DrawPolyLine(kColorRed, *draft, double{1});
  if (const TListPolygon* holes = At(state.ListInvDrafts, k)) {
    for (const TPolygon& hole : *holes) DrawPolyLine(kColorRed, hole, double{1});
  }
}

void TMobileGraphicsCustomDraw::DrawCurrentArrows(const TInterfaceApplicationMobile& state) {
  if (!state.TidesValid || !state.DrawCurrents) return;
  const auto& cubes = state.CubeLoRes.ListVektorCube;
  for (std::size_t n = 0; n < cubes.size(); ++n) {
    const TVektorCubeLight& cube = cubes[n];
    // The first cube is always blue; the others turn cyan only when eddies are to be shown.
    const TAlphaColor fill = n == 0 || !state.AppDrawEddys ? kColorBlue : kColorCyan;
    const std::size_t count = std::min(cube.CoordM.size(), cube.VektorPIntp.size());
    for (std::size_t i = 0; i < count; ++i) {
      const TPolar& current = cube.VektorPIntp[i];
      // The negated comparison also skips a NaN speed, and positions that GetInOffScreen rejects
      // get no arrow.
      if (!(current.Betrag > state.CurrentsMin) || !GetInOffScreen(cube.CoordM[i])) continue;
      // The arrow length is the speed times ScaleArrowCurrents, and the stored angle in radians is
      // turned into degrees for DrawArrow.
      const double length = current.Betrag * ScaleArrowCurrents;
      const double angle = current.Winkel * kRadiansToDegrees;
      DrawArrow(kColorBlack, length, angle, cube.CoordM[i], fill);
      // Labels keep off the arrows where they can.
      ReserveSoftLabelBox(BoundsOf(GetArrowPolygon(Minutes_to_OffScreen(cube.CoordM[i]), length, angle)));
    }
  }
}

void TMobileGraphicsCustomDraw::DrawCurrentTexts(const TInterfaceApplicationMobile& state) {
  // Written as !(x >= y) so that a NaN text size also hides the layer.
  if (!state.TidesValid || !state.DrawCurrentsText || !(ScaleTextSizeTiny >= kLabelLayerFrom)) return;
  const TListVektorCubeLight& cube = state.CubeLoRes;
  const double size = LabelSize(ScaleTextSizeTiny);
  const std::size_t count = std::min(cube.CoordMText.size(), cube.ValuePText.size());
  for (std::size_t i = 0; i < count; ++i) {
    const TPolar& value = cube.ValuePText[i];
    if (!(value.Betrag > state.CurrentsMin) || !GetInOffScreen(cube.CoordMText[i])) continue;
    // The speed alone ("1.8"): the unit and the sense of the arrows stand
    // once in the stream legend, the direction is the arrow's.
    const std::string speed = StringTools.ExtendedToStr(value.Betrag, 1);
    // The fallbacks move the speed 0.8 text heights up, then down, from its centred place.
    const double h = TextHeight(speed, size);
    const auto up = static_cast<float>(0.8 * h);
    PlaceLabel(TLabelPriority::Stream, Minutes_to_OffScreen(cube.CoordMText[i]), speed, TTextAlign::Center,
               kColorBlue, size, {TPointF{0, -up}, TPointF{0, up}});
  }
}

void TMobileGraphicsCustomDraw::DrawSlacks(const TInterfaceApplicationMobile& state) {
  // Shown from the zoom of the stream speeds, of which they are one.
  if (!state.TidesValid || !(ScaleTextSizeTiny >= kLabelLayerFrom)) return;
  // Gated by the tiny size like the stream speeds but drawn at the small size, so every slack has
  // the same text height.
  const TListVektorCubeLight& cube = state.CubeLoRes;
  const double size = LabelSize(ScaleTextSizeSmall);
  const std::size_t count = std::min(cube.SlackM.size(), cube.SlackB.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Only positions whose SlackB flag is set and that fall on the off-screen bitmap get a label.
    if (!cube.SlackB[i] || !GetInOffScreen(cube.SlackM[i])) continue;
    const auto up = static_cast<float>(0.8 * TextHeight("Slack", size));
    PlaceLabel(TLabelPriority::Stream, Minutes_to_OffScreen(cube.SlackM[i]), "Slack", TTextAlign::Center,
               kColorRed, size, {TPointF{0, -up}, TPointF{0, up}});
  }
}

void TMobileGraphicsCustomDraw::DrawTowns(const TInterfaceApplicationMobile& state) {
  // Unlike the other label layers, towns are neither culled with GetInOffScreen nor gated by
  // kLabelLayerFrom, and they use ScaleTextSizeLarge as it is.
  const std::size_t count = std::min({state.ListTownsName.size(), state.ListTownsPosition.size(),
                                      state.ListTownsAlign.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const TMinutes& p = state.ListTownsPosition[i];
    DrawSquareMark(kColorBlack, kTownSquare, p);
    const TPointF centre = Minutes_to_OffScreen(p);
    // Half the square's side in pixels: the screen distance from the centre to the point
    // kTownSquare / 2 higher in latitude. If that is 6 pixels, the reserved box is 12 by 12 around
    // the centre.
    const double half = std::fabs(static_cast<double>(Minutes_to_OffScreen(TMinutes{p.Lon, p.Lat + kTownSquare / 2}).Y) -
                                  centre.Y);
    ReserveLabelBox(TLabelPriority::Buoy, BoxAround(centre.X - half, centre.Y - half, centre.X + half, centre.Y + half));
    const std::uint8_t align = state.ListTownsAlign[i];
    // Align 0, or any value but 1 and 2, puts the label 0.15' lower in latitude and centred. Align
    // 2 puts it 0.1' less in longitude, trailing; align 1 puts it 0.1' more, leading. Both beside
    // cases rise 0.0125'.
    TMinutes label{p.Lon, p.Lat - kTownLabelBelow};
    if (align == 2) label = TMinutes{p.Lon - kTownLabelBeside, p.Lat + kTownLabelRise};
    if (align == 1) label = TMinutes{p.Lon + kTownLabelBeside, p.Lat + kTownLabelRise};
    const std::string name = UpperCase(state.ListTownsName[i]);
    const auto h = static_cast<float>(TextHeight(name, ScaleTextSizeLarge));
    // The fallbacks shift the name one text height down, then one up.
    PlaceLabel(TLabelPriority::Area, Minutes_to_OffScreen(label), name, AlignOf(align), kColorBlack,
               ScaleTextSizeLarge, {TPointF{0, h}, TPointF{0, -h}});
  }
}

void TMobileGraphicsCustomDraw::DrawFlats(const TInterfaceApplicationMobile& state) {
  if (!(ScaleTextSizeSmall >= kLabelLayerFrom)) return;
  const double size = LabelSize(ScaleTextSizeSmall);
  const std::size_t count = std::min({state.ListFlatsName.size(), state.ListFlatsPosition.size(),
                                      state.ListFlatsAlign.size()});
  for (std::size_t i = 0; i < count; ++i) {
    if (!GetInOffScreen(state.ListFlatsPosition[i])) continue;
    const std::string& name = state.ListFlatsName[i];
    const auto h = static_cast<float>(TextHeight(name, size));
    PlaceLabel(TLabelPriority::Area, Minutes_to_OffScreen(state.ListFlatsPosition[i]), name,
               AlignOf(state.ListFlatsAlign[i]), kColorRed, size, {TPointF{0, h}, TPointF{0, -h}});
  }
}

void TMobileGraphicsCustomDraw::DrawCourses(const TInterfaceApplicationMobile& state) {
  // Needs a canvas because the stroke is set on it directly; the circle call takes no colour, so
  // the stroke is set just before it for every course.
  if (!state.DrawCourse || Canvas == nullptr) return;
  const std::size_t count =
      std::min({state.ListCoursesName.size(), state.ListCoursesPosition.size(),
                state.ListCoursesDiameter.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const TMinutes& p = state.ListCoursesPosition[i];
    if (!GetInOffScreen(p)) continue;
    // The name is centred on the mark with no fallback offsets, and the circle reserves no label
    // box.
    PlaceLabel(TLabelPriority::CourseMark, Minutes_to_OffScreen(p), state.ListCoursesName[i],
               TTextAlign::Center, kColorBlack, ScaleTextSizeLarge);
    Canvas->SetStrokeColor(kColorBlack);
    Canvas->SetStrokeThickness(1);
    DrawCircle(p, state.ListCoursesDiameter[i], TStrokeDash::Solid);
  }
}

void TMobileGraphicsCustomDraw::DrawCourseLines(const TInterfaceApplicationMobile& state) {
  // While a waypoint gesture runs, the course lines are hidden and DrawGestureMarks draws the
  // gesture's own lines instead.
  if (state.DeviceGestureMovableMarkWaypoint) return;
  const TListRoutingData& tracks = state.ListRoutingData;
  for (int i = 0; i < tracks.Count(); ++i) {
    const TRoutingData& track = *tracks.GetItem(i);
    // Routed tracks show their routing layers instead; of the rest, the current track (IndexTrack)
    // is red and the others black.
    if (ShownRouted(track, state)) continue;
    DrawLine(i == tracks.IndexTrack ? kColorRed : kColorBlack, track.TrackStart, track.TrackFinish,
             ScaleSizeCourseLine, TStrokeDash::Solid);
  }
}

void TMobileGraphicsCustomDraw::DrawApproachLines(const TInterfaceApplicationMobile& state) {
  if (!state.DrawRouting) return;
  for (const auto& item : state.ListRoutingData.Items) {
    const TRoutingData& track = *item;
    // Only tracks of course type 1 get an approach line.
    if (!ShownRouted(track, state) || track.TypeOfCourse != 1) continue;
    const TPointF a = Minutes_to_OffScreen(track.FinalTack);
    const TPointF f = Minutes_to_OffScreen(track.TrackFinish);
    const double length = std::hypot(static_cast<double>(a.X) - f.X, static_cast<double>(a.Y) - f.Y);
    // Ends 20 pixels apart or less are skipped, which also keeps the division by length below away
    // from zero.
    if (!(length > kApproachMinPixels)) continue;
    const double ux = (static_cast<double>(a.X) - f.X) / length;
    const double uy = (static_cast<double>(a.Y) - f.Y) / length;
    const double l = ScaleRoutingApproachLineLength;
    // The dashed line runs l pixels past both ends, and the course labels sit 1.2 l past them.
    // With a = (100, 0), f = (0, 0) and l = 10, the unit vector is (1, 0), the line goes from
    // (-10, 0) to (110, 0), and the labels sit at (112, 0) and (-12, 0).
    DrawLine(kColorBlack, Point(f.X - l * ux, f.Y - l * uy), Point(a.X + l * ux, a.Y + l * uy),
             ScaleLineLaylines, TStrokeDash::Dash);
    // The final course in whole degrees, with the same text at both ends.
    const std::string course = StringTools.ExtendedToStr(track.FinalCourse, 0) + "°";
    PlaceLabel(TLabelPriority::CourseMark, Point(a.X + 1.2 * l * ux, a.Y + 1.2 * l * uy), course,
               TTextAlign::Center, kColorBlack, ScaleTextSizeCourse);
    PlaceLabel(TLabelPriority::CourseMark, Point(f.X - 1.2 * l * ux, f.Y - 1.2 * l * uy), course,
               TTextAlign::Center, kColorBlack, ScaleTextSizeCourse);
  }
}

void TMobileGraphicsCustomDraw::DrawLaylines(const TInterfaceApplicationMobile& state) {
  if (!state.DrawRouting || !state.DrawLaylines) return;
  for (const auto& item : state.ListRoutingData.Items) {
    const TRoutingData& track = *item;
    if (!ShownRouted(track, state) || !track.DrawLaylines) continue;
    // Laylines belong to course types 1 and 3 only.
    if (track.TypeOfCourse != 1 && track.TypeOfCourse != 3) continue;
    DrawPolyLine(track.ColorLaylines, track.ListLaylineLeft, track.StrokeDash, ScaleLineLaylines);
    DrawPolyLine(track.ColorLaylines, track.ListLaylineRight, track.StrokeDash, ScaleLineLaylines);
    // The four lines from start and finish to both layline crossings are drawn only for valid
    // laylines, in the no-currents colour.
    if (!track.LayLinesValid) continue;
    for (const TMinutes* from : {&track.TrackStart, &track.TrackFinish}) {
      for (const TMinutes* to : {&track.LayLineCrossRight, &track.LayLineCrossLeft}) {
        DrawLine(track.ColorLaylinesNoCurrents, *from, *to, ScaleLineLaylines, track.StrokeDash);
      }
    }
  }
}

void TMobileGraphicsCustomDraw::DrawBestCourses(const TInterfaceApplicationMobile& state) {
  if (!state.DrawRouting) return;
  for (const auto& item : state.ListRoutingData.Items) {
    const TRoutingData& track = *item;
    if (!ShownRouted(track, state)) continue;
    DrawPolyLine(track.ColorTrack, track.ListBestCourse, track.StrokeDash, ScaleLineRouting);
  }
}

void TMobileGraphicsCustomDraw::DrawBuoySymbol(int type, const std::string& name,
                                               const TPointF& p, double b,
                                               const TInterfaceApplicationMobile& state) {
  // Sizes are b except for type 21 (half) and type 22 (b / 1.6); BuoySymbolBox boxes both through
  // its default at the full b.
  switch (type) {
    case 0: DrawBuoyTarvish(p, b); break;
    case 1: DrawBuoyRacing(kColorYellow, p, b); break;
    case 2: DrawBuoyRacing(kColorOrange, p, b); break;
    case 3: DrawBuoyShipChannel(kColorGreen, p, b); break;
    case 4: DrawBuoyShipChannel(kColorRed, p, b); break;
    case 5: DrawFort(p, b); break;
    case 6: DrawOlvenFlag(p, b); break;
    case 7: DrawBuoyFlatNS(kColorYellow, p, b, kColorBlack); break;
    case 8: DrawBuoyFlatNS(kColorBlack, p, b, kColorYellow); break;
    case 9: DrawBuoyFlatEW(kColorBlack, p, b, kColorBlack, kColorYellow); break;
    case 10: DrawBuoyFlatEW(kColorYellow, p, b, kColorYellow, kColorBlack); break;
    case 11: DrawLightHouseSmall(p, b); break;
    case 12: DrawLightHouseHuge(p, b); break;
    case 13:
      // The movable mark is left out while its gesture runs, because DrawGestureMarks then draws
      // the marks at the gesture points.
      if (!state.DeviceGestureMovableMarkActive) DrawMovableMark(name, p);
      break;
    case 16: DrawSmallBuoyCircleRacing(kColorYellow, p, b); break;
    case 17: DrawSmallBuoyTriangleRacing(kColorYellow, p, b); break;
    case 18: DrawSmallBuoyTriangleRacing(kColorWhite, p, b); break;
    case 19: DrawSmallBuoyCircleRacing(kColorOrange, p, b); break;
    case 20: DrawSmallBuoyZylinderRacing(kColorYellow, p, b); break;
    case 21: DrawBuoyShipChannel(kColorRed, p, b / 2); break;
    case 22: DrawBuoyTarvish(p, b / 1.6); break;
    case 23: DrawShip(p, b); break;
    case 24: DrawSmallBuoyCircleRacing(kColorWhite, p, b); break;
    default: break;  // 14, 15: a named position without a symbol
  }
}

void TMobileGraphicsCustomDraw::DrawBuoys(const TInterfaceApplicationMobile& state) {
  if (!ScaleShowBuoys) return;
  const std::size_t count =
      std::min({state.ListBuoysName.size(), state.ListBuoysPosition.size(),
                state.ListBuoysType.size(), state.ListBuoysAlign.size()});
  for (std::size_t i = 0; i < count; ++i) {
    const TMinutes& position = state.ListBuoysPosition[i];
    if (!GetInOffScreen(position)) continue;
    const int type = state.ListBuoysType[i];
    const TPointF p = Minutes_to_OffScreen(position);
    DrawBuoySymbol(type, state.ListBuoysName[i], p, ScaleSizeBuoys, state);
    const TRectF symbol = BuoySymbolBox(type, p, ScaleSizeBuoys, ScaleSizeMovableMarks);
    // The symbol box is reserved for every visible buoy, even when its name is not shown.
    ReserveLabelBox(TLabelPriority::Buoy, symbol);
    double scaled = ScaleTextSizeSmall * state.AppScaleBuoys;
    // Small racing types get 0.6 of the text size. With AppScaleBuoys 1, a type 17 name at
    // ScaleTextSizeSmall 5 is 3.0 and shows; at 4 it is 2.4 and is hidden.
    if (type >= 16 && type <= 24) scaled *= 0.6;
    // Types 13 and 14 never get a name here; type 15, which has no symbol, does.
    if (!(scaled >= kLabelLayerFrom) || type == 13 || type == 14) continue;
    // Below the symbol as the data set aligns it; where that is taken,
    // above it, then right of it, then left of it.
    const std::string& name = state.ListBuoysName[i];
    const double size = LabelSize(scaled);
    const double h = TextHeight(name, size);
    const double w = TextWidth(name, size);
    const TTextAlign align = AlignOf(state.ListBuoysAlign[i]);
    // The anchor sits 0.55 text heights below whichever of symbol.Bottom and p.Y is larger. For
    // the default box of b = 10 at (100, 200), with h = 10 and w = 40 centred, below is (100,
    // 207.5) and the left edge is 80.
    const TPointF below = Point(p.X, std::max<double>(symbol.Bottom, p.Y) + 0.55 * h);
    const double left = align == TTextAlign::Center ? below.X - w / 2 : align == TTextAlign::Trailing ? below.X - w : below.X;
    // Fallback offsets from below, with the same numbers: toAbove = 186 - 5.5 - 207.5 = -27;
    // toRight = 110 + 2 - 80 = 32, so the text starts 2 pixels right of the box; toLeft = 90 - 2 -
    // 40 - 80 = -32, so it ends 2 pixels left of it; toMiddle = 200 - 8 - 207.5 = -15.5.
    const auto toAbove = static_cast<float>(symbol.Top - 0.55 * h - below.Y);
    const auto toRight = static_cast<float>(symbol.Right + 2 - left);
    const auto toLeft = static_cast<float>(symbol.Left - 2 - w - left);
    const auto toMiddle = static_cast<float>(p.Y - 0.5 * (symbol.Bottom - symbol.Top) - below.Y);
    PlaceLabel(TLabelPriority::Buoy, below, name, align, kColorBlack, size,
               {TPointF{0, toAbove}, TPointF{toRight, toMiddle}, TPointF{toLeft, toMiddle}});
  }
}

void TMobileGraphicsCustomDraw::DrawWindArrows(const TInterfaceApplicationMobile& state) {
  // No wind arrows while a movable mark gesture runs.
  if (state.DeviceGestureMovableMarkActive) return;
  const TRoutingData* track = state.ListRoutingData.GetItem(state.ListRoutingData.IndexTrack);
  // Without a current track (IndexTrack not an item), nothing is drawn.
  if (track == nullptr) return;
  const TPointF start = Minutes_to_OffScreen(track->TrackStart);
  const TPointF finish = Minutes_to_OffScreen(track->TrackFinish);
  const double mx = (static_cast<double>(start.X) + finish.X) / 2;
  const double my = (static_cast<double>(start.Y) + finish.Y) / 2;
  // Half the start-finish distance in pixels, used as the radius of a circle around their
  // midpoint.
  const double d = std::hypot(static_cast<double>(finish.X) - start.X,
                           static_cast<double>(finish.Y) - start.Y) / 2;
  const double r = ScaleArrowWinds;
  // Gives the point at a pixel distance along a direction in radians measured clockwise from up.
  // With start (0, 0), finish (200, 0), r = 20 and wind 0, the midpoint is (100, 0), d = 100 and
  // the arrow sits at (100, -130).
  auto q = [&](double direction, double distance) {
    return Point(mx + distance * std::sin(direction), my - distance * std::cos(direction));
  };
  if (state.DrawRouting && state.TidesValid && !state.HideCurrent) {
    const double wind = track->CurrentsWind;
    // The arrow is turned 180 degrees from the wind angle and placed 1.5 r beyond the circle on
    // the wind's side; the shift label goes 3 r out.
    DrawArrow(kColorBlack, r, wind * kRadiansToDegrees + 180, q(wind, d + 1.5 * r), kColorWhite);
    if (std::fabs(track->CurrentsWindShift) > kWindShiftShown) {
      PlaceLabel(TLabelPriority::CourseMark, q(wind, d + 3 * r),
                 StringTools.ToWindshift(track->CurrentsWindShift, true, false) + "°", TTextAlign::Center,
                 kColorBlack, ScaleTextSizeMedium);
    }
  }
  // The true wind of the settings stays drawn when a GRIB wind is loaded:
  // the barbs show the file's wind where it has points, the arrow the wind
  // the routing was given.
  const double wind = state.Wind.TrueWind.Winkel;
  DrawArrow(kColorBlack, r, wind * kRadiansToDegrees + 180, q(wind, d + 1.5 * r), kColorRed);
}

void TMobileGraphicsCustomDraw::DrawModelFrame(const TInterfaceApplicationMobile& state) {
  const TRectF& frame = state.CubeLoRes.ModelFrame;
  if (frame.Left == frame.Right || frame.Top == frame.Bottom) return;  // no atlas loaded
  // Frame edges are minutes: Left and Right are used as longitudes, Top and Bottom as latitudes,
  // drawn as a dotted red outline.
  DrawRectangle(kColorRed, TMinutes{frame.Left, frame.Bottom}, TMinutes{frame.Right, frame.Top}, 1,
                TStrokeDash::Dot);
  PlaceLabel(TLabelPriority::Area, Minutes_to_OffScreen(TMinutes{frame.Right, frame.Bottom - kModelNameRise}),
             state.CubeLoRes.ModelName, TTextAlign::Trailing, kColorRed, ScaleTextSizeMedium);
}

void TMobileGraphicsCustomDraw::DrawBoatsAlongTracks(const TInterfaceApplicationMobile& state) {
  if (!state.DrawBoatsOnTrack || !state.DrawRouting || !ScaleShowBoats) return;
  for (const auto& item : state.ListRoutingData.Items) {
    const TRoutingData& track = *item;
    if (!ShownRouted(track, state)) continue;
    TPolygon pixels;
    // Boat positions become pixels so that markers are spaced on screen: 150 pixels apart at boat
    // scale 1, 75 at 0.5.
    pixels.reserve(track.ListBoat.Items.size());
    for (const TBoat& boat : track.ListBoat.Items) pixels.push_back(Minutes_to_OffScreen(boat.CoordM));
    for (int i : GetBoatsAlongTrack(track.ListBoat, pixels, kBoatSpacing * ScaleSizeBoats, MathTools)) {
      DrawBoat(kColorLightGreen, track.ListBoat.Items[static_cast<std::size_t>(i)],
               track.TypeOfCourse);
    }
  }
}

void TMobileGraphicsCustomDraw::DrawBoatsNow(const TInterfaceApplicationMobile& state) {
  if (!state.DrawBoatsOnTrack || !state.DrawRouting || !ScaleShowBoats) return;
  for (const auto& item : state.ListRoutingData.Items) {
    const TRoutingData& track = *item;
    if (!ShownRouted(track, state)) continue;
    // Only while the display time lies within the track's start and finish, both included.
    if (CompareDateTime(state.DateTimeGMT, track.DateTimeStartGMT) < 0 ||
        CompareDateTime(state.DateTimeGMT, track.DateTimeFinishGMT) > 0) {
      continue;
    }
    const std::int64_t elapsedMs =
        DateTimeToMilliseconds(state.DateTimeGMT) - DateTimeToMilliseconds(track.DateTimeStartGMT);
    // Milliseconds are cut to whole seconds before the division into hours: 5,400,500 ms gives
    // 5,400 s, which is 1.5 h.
    const double hours = static_cast<double>(elapsedMs / kMsPerSecond) / 3600;
    const int i = GetBoatAtTime(track.ListBoat, hours, track.TimeBestCourse);
    // A negative index means no boat for that time.
    if (i >= 0) {
      DrawBoat(kColorWhite, track.ListBoat.Items[static_cast<std::size_t>(i)], track.TypeOfCourse);
    }
  }
}

void TMobileGraphicsCustomDraw::DrawGRIBWind(const TInterfaceApplicationMobile& state) {
  if (!state.GRIBWindValid) return;
  // Thinned to the zoom: at most one barb per square cell a few staff
  // lengths wide, the first point of the cube that falls into it.
  const double cell = kWindBarbCell * kWindBarbLength;
  std::set<std::pair<long long, long long>> taken;
  for (const TVektorCubeLight& cube : state.CubeWind.ListVektorCube) {
    const std::size_t count = std::min(cube.CoordM.size(), cube.VektorPIntp.size());
    for (std::size_t i = 0; i < count; ++i) {
      if (!GetInOffScreen(cube.CoordM[i])) continue;
      const TPointF p = Minutes_to_OffScreen(cube.CoordM[i]);
      // std::floor keeps negative coordinates in their own cells: with a 44-pixel cell, x = 10 and
      // x = 40 share column 0, while x = -5 falls in column -1.
      const std::pair<long long, long long> key{static_cast<long long>(std::floor(p.X / cell)),
                                                static_cast<long long>(std::floor(p.Y / cell))};
      // The set spans all cubes, so the first point to reach a cell wins and later points in it,
      // from any cube, are skipped.
      if (!taken.insert(key).second) continue;
      DrawArrowWind(p, cube.VektorPIntp[i], kWindBarbLength);
    }
  }
}

// -------------------------------------------------------------- overlays

void TMobileGraphicsCustomDraw::DrawGestureMarks(const TInterfaceApplicationMobile& state) {
  if (!state.DeviceGestureMovableMarkActive) return;
  if (state.DeviceGestureMovableMarkWaypoint) {
    for (const auto& item : state.ListRoutingData.Items) {
      // These gesture lines take the place of the course lines that DrawCourseLines hides during a
      // waypoint gesture.
      if (!item->DrawGesture) continue;
      DrawLine(kColorBlack, item->GestureTrackStart, item->GestureTrackFinish, ScaleSizeCourseLine,
               TStrokeDash::Solid);
    }
  }
  // Gesture 4 rings the first mark and gesture 5 the second; gesture 2 draws one circle around
  // GestureMC with half the M1-M2 distance as its radius.
  if (state.Gesture == 4) DrawCircle(kColorRed, ScaleSizeCourseGesture, 3, GestureM1);
  if (state.Gesture == 5) DrawCircle(kColorRed, ScaleSizeCourseGesture, 3, GestureM2);
  if (state.Gesture == 2) {
    const double radius = std::hypot(static_cast<double>(GestureM2.X) - GestureM1.X,
                                  static_cast<double>(GestureM2.Y) - GestureM1.Y) / 2;
    DrawCircle(kColorRed, radius, 3, GestureMC);
  }
  // The marks take the first two buoy names; a missing name leaves that mark unnamed.
  const std::string* name1 = At(state.ListBuoysName, 0);
  const std::string* name2 = At(state.ListBuoysName, 1);
  DrawMovableMark(name1 != nullptr ? *name1 : std::string(), GestureM1);
  DrawMovableMark(name2 != nullptr ? *name2 : std::string(), GestureM2);
}

void TMobileGraphicsCustomDraw::DrawGestureLine(const TInterfaceApplicationMobile& state) {
  // Needs an active line gesture and at least one point.
  if (!state.DeviceGestureLinesActive || GestureLine.empty()) return;
  DrawPolygon(kColorBlack, GestureLine, double{1});
}


void TMobileGraphicsCustomDraw::DrawTideBar(const TInterfaceApplicationMobile& state, double width,
                                            double height) {
  const double m = ScaleTidesBarMeter;
  // GetTideBar derives the bar's geometry from the image size, the tide level and its range, the
  // pixels per metre and the bar width. Nothing is drawn when the bar is not visible or there is
  // no canvas.
  const TTideBar bar = GetTideBar(width, height, state.TideLevel, state.TideLevelMin,
                                  state.TideLevelMax, m, ScaleTidesBarWidth);
  if (!bar.Visible || Canvas == nullptr) return;
  const double right = bar.Left + bar.Width;
  const TRectF frame{static_cast<float>(bar.Left), static_cast<float>(bar.Top),
                     static_cast<float>(right), static_cast<float>(bar.Bottom)};
  FillRectangle(kColorTideBar, frame, 0);
  DrawRectangle(kColorBlack, frame, 1, TStrokeDash::Solid);
  // The red column runs from ColumnTop down to the bar's bottom, inset 2 pixels from each side of
  // the frame.
  FillRectangle(kColorRed,
                TRectF{static_cast<float>(bar.Left + 2), static_cast<float>(bar.ColumnTop),
                       static_cast<float>(right - 2), static_cast<float>(bar.Bottom)},
                0);
  const double size = ScaleTextSizeTidesBar;
  // Metre numbers stand half the width of an "A" to the right of the bar.
  const double labelX = right + TextWidth("A", size) / 2;
  for (int i = 0; i <= bar.Metres; ++i) {
    const double yi = GetTideBarMetreY(bar, i, m);
    DrawText(Point(labelX, yi), std::to_string(i), TTextAlign::Leading, kColorBlack, size);
    // Metre 0 gets only its number; each higher metre gets a chevron of two lines meeting
    // ChevronRise above its line at the bar's middle.
    if (i == 0) continue;
    const TPointF middle = Point(bar.Left + bar.Width / 2, yi - bar.ChevronRise);
    DrawLine(kColorBlack, Point(bar.Left, yi), middle, 1, TStrokeDash::Solid);
    DrawLine(kColorBlack, middle, Point(right, yi), 1, TStrokeDash::Solid);
  }
  // Red lines mark LineMax and LineMin across the bar.
  DrawLine(kColorRed, Point(bar.Left, bar.LineMax), Point(right, bar.LineMax), 1, TStrokeDash::Solid);
  DrawLine(kColorRed, Point(bar.Left, bar.LineMin), Point(right, bar.LineMin), 1, TStrokeDash::Solid);
  // The level is shown without its sign, to one decimal and in metres, centred 0.6 text heights
  // above the bar.
  const std::string level = StringTools.ExtendedToStr(std::fabs(state.TideLevel), 1) + "m";
  DrawText(Point(bar.Left + bar.Width / 2, bar.Top - 0.6 * TextHeight(level, size)), level,
           TTextAlign::Center, kColorBlack, size);
}

}  // namespace corvane
