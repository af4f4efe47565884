/*
 * Draws chart primitives and symbols on an optional canvas. Positions given in minutes of arc go
 * through the inherited Minutes_to_OffScreen or ScaleToPix conversion, and those overloads then
 * hand off to the pixel overloads. The canvas keeps its stroke and fill state between calls, so
 * every primitive sets the colour, dash and thickness it needs before it draws. All texts pass
 * through DrawTextStyled, which rounds the size and drops text that is too small. Between
 * BeginLabels and EndLabels, ReserveLabelBox, ReserveSoftLabelBox and PlaceLabel each append one
 * request and one queued label at the same index. EndLabels runs the placer, draws the winning
 * labels and records both the placed labels and the reserved boxes.
 */
#include "chart/graphics_draw.h"

#include <cmath>

#include "chart/boat_geometry.h"
#include "chart/chart_font.h"
#include "chart/track_line.h"
#include "chart/wind_barb.h"

namespace corvane {

namespace {

// Fill colour of the fort outline drawn by DrawFort.
constexpr TAlphaColor kColorFort = 0xFFFFCD65;
constexpr double kCrossHalf = 5;  // pixels

// All geometry in this file is computed in double and narrowed to the float coordinates of TPointF
// only here.
TPointF Point(double x, double y) { return TPointF{static_cast<float>(x), static_cast<float>(y)}; }

// Takes two corners (left, top, right, bottom), not an origin with a width and height.
TRectF Rect(double left, double top, double right, double bottom) {
  return TRectF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                static_cast<float>(bottom)};
}

// Bounding square of a circle: centre (10, 20) with radius 4 gives (6, 16, 14, 24).
TRectF CircleRect(const TPointF& c, double radius) {
  return Rect(c.X - radius, c.Y - radius, c.X + radius, c.Y + radius);
}

// With the default rounding mode, nearbyint rounds halves to even: 10.5 gives 10, 11.5 gives 12
// and 10.6 gives 11.
double RoundHalfEven(double value) { return std::nearbyint(static_cast<double>(value)); }

}  // namespace

// Resolved on first use and cached in fontFamily_. An empty result is not cached, so the next call
// resolves it again.
const QString& TMobileGraphicsDraw::FontFamily() {
  if (fontFamily_.isEmpty()) fontFamily_ = ResolveChartFontFamily();
  return fontFamily_;
}

// ------------------------------------------------------------------ lines

void TMobileGraphicsDraw::DrawLine(TAlphaColor color, const TPointF& a, const TPointF& b,
                                   double thickness, TStrokeDash dash) {
  if (Canvas == nullptr) return;
  Canvas->SetStrokeColor(color);
  Canvas->SetStrokeDash(dash);
  Canvas->SetStrokeThickness(thickness);
  Canvas->SetFillColor(color);
  Canvas->DrawLine(a, b);
}

void TMobileGraphicsDraw::DrawLine(TAlphaColor color, const TMinutes& a, const TMinutes& b,
                                   double thickness, TStrokeDash dash) {
  // Converts both ends to off-screen pixels, then shares the pixel path, which holds the
  // null-canvas check.
  DrawLine(color, Minutes_to_OffScreen(a), Minutes_to_OffScreen(b), thickness, dash);
}

void TMobileGraphicsDraw::DrawLineHor(TAlphaColor color, const TPointF& a, const TPointF& b,
                                      double thickness) {
  (void)thickness;  // the band is one pixel whatever the stroke
  // Filled through Bar rather than stroked, so the dash and thickness settings do not apply; the
  // top edge starts one pixel below a.Y.
  Bar(color, a.X, a.Y + 1, b.X, b.Y);
}

void TMobileGraphicsDraw::DrawLineVer(TAlphaColor color, const TPointF& a, const TPointF& b,
                                      double thickness) {
  (void)thickness;
  // Same as DrawLineVer's horizontal counterpart: a filled Bar whose right edge reaches one pixel
  // past b.X.
  Bar(color, a.X, a.Y, b.X + 1, b.Y);
}

void TMobileGraphicsDraw::DrawCross(TAlphaColor color, double x, double y) {
  // The short form uses a half-length of kCrossHalf and a one-pixel solid stroke.
  DrawCross(color, x, y, kCrossHalf, 1);
}

void TMobileGraphicsDraw::DrawCross(TAlphaColor color, double x, double y, double radius, double thickness) {
  // Horizontal stroke first, then vertical, each 2 * radius long through (x, y).
  DrawLine(color, Point(x - radius, y), Point(x + radius, y), thickness, TStrokeDash::Solid);
  DrawLine(color, Point(x, y - radius), Point(x, y + radius), thickness, TStrokeDash::Solid);
}

void TMobileGraphicsDraw::DrawCross(TAlphaColor color, const TMinutes& position) {
  const TPointF p = Minutes_to_OffScreen(position);
  DrawCross(color, p.X, p.Y);
}

void TMobileGraphicsDraw::DrawCross(TAlphaColor color, const TMinutes& position, double radius,
                                    double thickness) {
  const TPointF p = Minutes_to_OffScreen(position);
  DrawCross(color, p.X, p.Y, radius, thickness);
}

void TMobileGraphicsDraw::DrawCrossText(const TMinutes& position, TAlphaColor color) {
  const TPointF p = Minutes_to_OffScreen(position);
  DrawCross(color, p.X, p.Y);
  // Both texts start s pixels right of the cross, longitude half a text size above and latitude
  // half below: s = 12 at (100, 50) puts them at (112, 44) and (112, 56).
  const double s = ScaleTextSizeSmall;
  // Each axis gets its own pair of hemisphere letters.
  DrawText(Point(p.X + s, p.Y - s / 2), MathTools.MinutesToGeoPos(position.Lon, 'W', 'E'),
           TTextAlign::Leading, color, s);
  DrawText(Point(p.X + s, p.Y + s / 2), MathTools.MinutesToGeoPos(position.Lat, 'S', 'N'),
           TTextAlign::Leading, color, s);
}

// --------------------------------------------------------------- polygons

void TMobileGraphicsDraw::DrawPolygon(TAlphaColor fillColor, const TPolygon& polygon) {
  // Fill only, no outline; an empty polygon draws nothing.
  if (Canvas == nullptr || polygon.empty()) return;
  Canvas->SetFillColor(fillColor);
  Canvas->FillPolygon(polygon);
}

void TMobileGraphicsDraw::DrawPolygon(TAlphaColor lineColor, const TPolygon& polygon,
                                      TAlphaColor fillColor) {
  if (Canvas == nullptr || polygon.empty()) return;
  // With kColorNone the fill is skipped, but the one-pixel solid outline is still drawn.
  if (fillColor != kColorNone) {
    Canvas->SetFillColor(fillColor);
    Canvas->FillPolygon(polygon);
  }
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(1);
  Canvas->DrawPolygon(polygon);
}

void TMobileGraphicsDraw::DrawPolygon(TAlphaColor lineColor, const TPolygon& polygon,
                                      double lineWidth) {
  if (Canvas == nullptr || polygon.empty()) return;
  // Outline only; the dash is forced to solid while the width comes from the caller.
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(lineWidth);
  Canvas->DrawPolygon(polygon);
}

void TMobileGraphicsDraw::DrawPolygon(TAlphaColor lineColor, const TListCoords& positions,
                                      TStrokeDash dash, double lineWidth, bool numbered) {
  if (Canvas == nullptr || positions.Count() == 0) return;
  // A numbered polygon needs at least two corners; a single numbered position draws nothing, not
  // even its outline.
  if (numbered && positions.Count() < 2) return;
  TPolygon pixels;
  pixels.reserve(positions.Items.size());
  // Converts each position's minute coordinates to off-screen pixels, keeping the list order.
  for (const TCoords& c : positions.Items) pixels.push_back(Minutes_to_OffScreen(c.CoordM));
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeDash(dash);
  Canvas->SetStrokeThickness(lineWidth);
  Canvas->DrawPolygon(pixels);
  if (!numbered) return;
  // Corner labels count from 0 and are centred on each corner. They go through DrawText, so they
  // are drawn at once and skip any open label pass.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    DrawText(pixels[i], std::to_string(i), TTextAlign::Center, lineColor, ScaleTextSizeSmall);
  }
}

void TMobileGraphicsDraw::DrawScaledPolygon(TAlphaColor fillColor, const TPolygon& minutesPolygon) {
  // Fewer than three points cannot enclose an area, so nothing is drawn.
  if (Canvas == nullptr || minutesPolygon.size() < 3) return;
  // ScaleToPix reads X as longitude and Y as latitude in minutes.
  const TPolygon pixels = ScaleToPix(minutesPolygon);
  Canvas->SetFillColor(fillColor);
  Canvas->FillPolygon(pixels);
  // The outline uses the fill colour, so the shape shows as one solid colour with a one-pixel
  // edge.
  Canvas->SetStrokeColor(fillColor);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(1);
  Canvas->DrawPolygon(pixels);
}

void TMobileGraphicsDraw::DrawPolyLine(TAlphaColor lineColor, const TListCoords& positions,
                                       TStrokeDash dash, double lineWidth) {
  // No empty check here: an empty list yields an empty pixel polygon, which is handed to
  // GetTrackSegments as it is.
  if (Canvas == nullptr) return;
  TPolygon pixels;
  pixels.reserve(positions.Items.size());
  for (const TCoords& c : positions.Items) pixels.push_back(Minutes_to_OffScreen(c.CoordM));
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeThickness(lineWidth);
  // Colour and thickness are set once. GetTrackSegments splits the track into lines that each
  // carry their own dash, so the dash is set again for every segment.
  for (const TTrackSegment& segment : GetTrackSegments(pixels, lineWidth, dash)) {
    Canvas->SetStrokeDash(segment.Dash);
    Canvas->DrawLine(segment.Line.From, segment.Line.To);
  }
}

void TMobileGraphicsDraw::DrawPolyLine(TAlphaColor lineColor, const TPolygon& minutesPolygon,
                                       double lineWidth) {
  if (Canvas == nullptr) return;
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(lineWidth);
  // Drawn as an open polyline: the last point is not joined back to the first.
  Canvas->DrawPolyline(ScaleToPix(minutesPolygon));
}

// ------------------------------------------------- circles and rectangles

void TMobileGraphicsDraw::DrawCircle(const TMinutes& position, double diameterMinutes,
                                     TStrokeDash dash) {
  if (Canvas == nullptr) return;
  const TPointF p = Minutes_to_OffScreen(position);
  // The radius is half the pixel distance between the position and a point diameterMinutes of
  // latitude above it. fabs is needed because y grows downwards. If that distance is 40 pixels,
  // the radius is 20.
  const double radius =
      std::fabs(Latitude_to_yOffScreen(position.Lat + diameterMinutes) - p.Y) / 2;
  // Only the dash is set; the colour and thickness left by earlier calls are used.
  Canvas->SetStrokeDash(dash);
  Canvas->DrawEllipse(CircleRect(p, radius));
}

void TMobileGraphicsDraw::DrawCircle(TAlphaColor color, double radius, const TMinutes& center) {
  DrawCircle(color, radius, Minutes_to_OffScreen(center));
}

void TMobileGraphicsDraw::DrawCircle(TAlphaColor color, double radius, const TPointF& center) {
  if (Canvas == nullptr) return;
  // Filled disc with no stroke.
  Canvas->SetFillColor(color);
  Canvas->FillEllipse(CircleRect(center, radius));
}

void TMobileGraphicsDraw::DrawCircle(TAlphaColor lineColor, double radius, const TPointF& center,
                                     TAlphaColor fillColor, double thickness) {
  if (Canvas == nullptr) return;
  // Fills first, then strokes, so the outline lies on top of the fill's edge.
  Canvas->SetFillColor(fillColor);
  Canvas->FillEllipse(CircleRect(center, radius));
  Canvas->SetStrokeColor(lineColor);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(thickness);
  Canvas->DrawEllipse(CircleRect(center, radius));
}

void TMobileGraphicsDraw::DrawCircle(TAlphaColor lineColor, double radius, const TMinutes& center,
                                     TAlphaColor fillColor, double thickness) {
  DrawCircle(lineColor, radius, Minutes_to_OffScreen(center), fillColor, thickness);
}

void TMobileGraphicsDraw::DrawCircle(TAlphaColor color, double radius, double thickness,
                                     const TPointF& center) {
  if (Canvas == nullptr) return;
  // Outline only, solid, at the given thickness.
  Canvas->SetStrokeColor(color);
  Canvas->SetStrokeDash(TStrokeDash::Solid);
  Canvas->SetStrokeThickness(thickness);
  Canvas->DrawEllipse(CircleRect(center, radius));
}

void TMobileGraphicsDraw::DrawSquareMark(TAlphaColor color, double diameterMinutes,
                                         const TMinutes& position) {
  const TPointF p = Minutes_to_OffScreen(position);
  // Uses the same pixel height as DrawCircle(position, ...): a 40-pixel height gives half = 20 and
  // a 40 by 40 square centred on the position.
  const double half = std::fabs(Latitude_to_yOffScreen(position.Lat + diameterMinutes) - p.Y) / 2;
  Bar(color, p.X - half, p.Y - half, p.X + half, p.Y + half);
}

void TMobileGraphicsDraw::DrawRectangle(TAlphaColor color, const TRectF& pixels, double thickness,
                                        TStrokeDash dash) {
  if (Canvas == nullptr) return;
  Canvas->SetStrokeColor(color);
  Canvas->SetStrokeDash(dash);
  Canvas->SetStrokeThickness(thickness);
  Canvas->DrawRect(pixels);
}

void TMobileGraphicsDraw::DrawRectangle(TAlphaColor color, const TMinutes& a, const TMinutes& b,
                                        double thickness, TStrokeDash dash) {
  const TPointF pa = Minutes_to_OffScreen(a);
  const TPointF pb = Minutes_to_OffScreen(b);
  // The corners are not reordered, so the order of a and b decides which point becomes left/top.
  DrawRectangle(color, TRectF{pa.X, pa.Y, pb.X, pb.Y}, thickness, dash);
}

void TMobileGraphicsDraw::FillRectangle(TAlphaColor fillColor, const TRectF& pixels,
                                        double cornerRadius) {
  if (Canvas == nullptr) return;
  Canvas->SetFillColor(fillColor);
  // The same corner radius is used on both axes.
  Canvas->FillRect(pixels, cornerRadius, cornerRadius);
}

// ------------------------------------------------------------------ texts

double TMobileGraphicsDraw::TextWidth(const std::string& text, double size) {
  if (Canvas == nullptr) return 0;
  // Sets the font at the rounded size, not bold, as DrawTextStyled does for regular text, so the
  // measurements match what is drawn. The font stays set on the canvas afterwards.
  Canvas->SetFont(FontFamily(), static_cast<int>(RoundHalfEven(size)));
  return Canvas->TextWidth(text);
}

double TMobileGraphicsDraw::TextHeight(const std::string& text, double size) {
  if (Canvas == nullptr) return 0;
  Canvas->SetFont(FontFamily(), static_cast<int>(RoundHalfEven(size)));
  return Canvas->TextHeight(text);
}

void TMobileGraphicsDraw::DrawText(const TPointF& p, const std::string& text, TTextAlign align,
                                   TAlphaColor color, double size) {
  DrawTextStyled(p, text, align, color, size, false);
}

void TMobileGraphicsDraw::DrawTextStyled(const TPointF& p, const std::string& text,
                                         TTextAlign align, TAlphaColor color, double size,
                                         bool bold) {
  // Empty text is skipped.
  if (Canvas == nullptr || text.empty()) return;
  const double fontSize = RoundHalfEven(size);
  // The size is rounded before the test: 5.5 rounds to 6 and is drawn, 5.4 rounds to 5 and is
  // dropped. The negated comparison also rejects NaN.
  if (!(fontSize >= kMinTextSize)) return;
  Canvas->SetFont(FontFamily(), static_cast<int>(fontSize), bold);
  Canvas->SetStrokeColor(color);
  Canvas->SetStrokeThickness(1);
  Canvas->SetFillColor(color);
  // The box is a fifth larger than the text so that no glyph touches its edge.
  const double w = 1.2 * Canvas->TextWidth(text);
  const double h = 1.2 * Canvas->TextHeight(text);
  // Shifts the box left so the aligned text lands on p: with w = 60 and p.X = 100, centre gives
  // 70..130, trailing 40..100 and leading 100..160.
  const double d = align == TTextAlign::Center ? w / 2 : align == TTextAlign::Trailing ? w : 0;
  // The box is 1.2 times the text height and centred on p.Y. FillText then aligns the text inside
  // it.
  Canvas->FillText(Rect(p.X - d, p.Y - h / 2, p.X - d + w, p.Y + h / 2), text, align);
}

void TMobileGraphicsDraw::DrawText(const TMinutes& position, const std::string& text,
                                   TTextAlign align, TAlphaColor color, double size) {
  DrawText(Minutes_to_OffScreen(position), text, align, color, size);
}

void TMobileGraphicsDraw::DrawTextTime(const TPointF& p, double hours, TAlphaColor color, double size) {
  if (Canvas == nullptr) return;
  // Non-negative hours get a '+' prefix and negative ones a space, so both strings start with a
  // character of the same advance.
  const std::string text = std::string(hours >= 0 ? "+" : " ") + StringTools.ToTimesShort(hours);
  // Each advance is 0.8 of the measured glyph width. If "0" measures 10 pixels, each digit moves x
  // on by 8.
  const double plus = 0.8 * TextWidth("+", size);
  const double colon = 0.8 * TextWidth(":", size);
  const double digit = 0.8 * TextWidth("0", size);
  double x = p.X;
  for (char c : text) {
    DrawText(Point(x, p.Y), std::string(1, c), TTextAlign::Leading, color, size);
    // '+' and space share one advance and ':' has its own. Any other character moves on by the
    // digit advance, which keeps the digits in fixed columns.
    x += c == '+' || c == ' ' ? plus : c == ':' ? colon : digit;
  }
}

// ----------------------------------------------------------------- arrows

void TMobileGraphicsDraw::DrawArrow(TAlphaColor lineColor, double length, double angleDegrees,
                                    const TPointF& p, TAlphaColor fillColor) {
  if (Canvas == nullptr) return;
  const TPolygon polygon = GetArrowPolygon(p, length, angleDegrees);
  // GetArrowPolygon can return an empty polygon, and then nothing is drawn.
  if (polygon.empty()) return;
  if (fillColor != kColorNone) {
    // With a fill colour: filled and outlined one pixel wide. Without one: only the outline,
    // ScaleLineArrow wide.
    DrawPolygon(lineColor, polygon, fillColor);
  } else {
    DrawPolygon(lineColor, polygon, ScaleLineArrow);
  }
}

void TMobileGraphicsDraw::DrawArrow(TAlphaColor lineColor, double length, double angleDegrees,
                                    const TMinutes& position, TAlphaColor fillColor) {
  DrawArrow(lineColor, length, angleDegrees, Minutes_to_OffScreen(position), fillColor);
}

void TMobileGraphicsDraw::DrawArrowWind(const TMinutes& position, const TPolar& wind) {
  // The minutes overload always uses the fixed on-screen length kWindBarbLength.
  DrawArrowWind(Minutes_to_OffScreen(position), wind, kWindBarbLength);
}

void TMobileGraphicsDraw::DrawArrowWind(const TPointF& p, const TPolar& wind, double length) {
  if (Canvas == nullptr) return;
  const TWindBarb barb = GetWindBarb(p, wind, length);
  // A barb that GetWindBarb marks invalid draws nothing.
  if (!barb.Valid) return;
  // A white casing under the barb keeps it readable over stream arrows,
  // routing lines and land.
  for (const bool casing : {true, false}) {
    const TAlphaColor color = casing ? kColorWhite : kColorWindBarb;
    const double width = casing ? kWindBarbLineWidth + 2 : kWindBarbLineWidth;
    // Calm wind draws only the ring of CalmRadius; continue skips the staff, barbs and pennants in
    // that pass.
    if (barb.Calm) {
      DrawCircle(color, barb.CalmRadius, width, barb.Station);
      continue;
    }
    // The station: where the wind was given.
    DrawCircle(color, casing ? 3 : 2, barb.Station);
    DrawLine(color, barb.Staff.From, barb.Staff.To, width, TStrokeDash::Solid);
    for (const TLineF& line : barb.Barbs) DrawLine(color, line.From, line.To, width, TStrokeDash::Solid);
    for (const TPolygon& pennant : barb.Pennants) {
      // The casing pass only strokes the pennant at the wide width. The top pass fills it and
      // outlines it one pixel wide in the barb colour.
      if (casing) {
        DrawPolygon(color, pennant, width);
      } else {
        DrawPolygon(color, pennant, color);
      }
    }
  }
}

// ----------------------------------------------------------------- labels

TRectF TMobileGraphicsDraw::TextBox(const TPointF& p, const std::string& text, TTextAlign align,
                                    double size) {
  // Returns an empty TRectF without a canvas or without text. Unlike DrawTextStyled, it does not
  // test the text size.
  if (Canvas == nullptr || text.empty()) return TRectF{};
  const double w = TextWidth(text, size);
  const double h = TextHeight(text, size);
  // DrawText centres a box 1.2 times the text on p and aligns the text in
  // it: the text itself starts at p (leading), ends at p (trailing) or is
  // centred on it.
  const double left = align == TTextAlign::Center ? p.X - w / 2 : align == TTextAlign::Trailing ? p.X - w : p.X;
  return Rect(left, p.Y - h / 2, left + w, p.Y + h / 2);
}

void TMobileGraphicsDraw::BeginLabels() {
  // Requests left over from a pass that never reached EndLabels are discarded. placedLabels_ and
  // reservedBoxes_ keep the previous pass's results until the next EndLabels.
  labelPassOpen_ = true;
  labelRequests_.clear();
  queuedLabels_.clear();
}

void TMobileGraphicsDraw::ReserveLabelBox(TLabelPriority priority, const TRectF& box) {
  // Outside a pass the reservation is dropped, whereas PlaceLabel outside a pass draws at once.
  if (!labelPassOpen_) return;
  // An empty queued label keeps queuedLabels_ index-aligned with labelRequests_, because EndLabels
  // reads both with the same index.
  labelRequests_.push_back(TLabelRequest{priority, {box}, true});
  queuedLabels_.emplace_back();
}

void TMobileGraphicsDraw::ReserveSoftLabelBox(const TRectF& box) {
  if (!labelPassOpen_) return;
  // A soft obstacle uses Overlay priority and, unlike a hard one, is not copied into
  // reservedBoxes_.
  labelRequests_.push_back(TLabelRequest{TLabelPriority::Overlay, {box}, true, true});
  queuedLabels_.emplace_back();
}

void TMobileGraphicsDraw::PlaceLabel(TLabelPriority priority, const TPointF& p, const std::string& text,
                                     TTextAlign align, TAlphaColor color, double size,
                                     const std::vector<TPointF>& shifts) {
  // Same rounded-size test as DrawTextStyled, so text that would not be drawn never takes space.
  if (text.empty() || !(RoundHalfEven(size) >= kMinTextSize)) return;
  if (!labelPassOpen_) {
    DrawText(p, text, align, color, size);
    return;
  }
  TLabelRequest request{priority, {}, false};
  // Candidate 0 is the unshifted tight box grown by kLabelMargin.
  const TRectF box = GrowBox(TextBox(p, text, align, size), kLabelMargin);
  request.Candidates.push_back(box);
  // Candidate k is candidate 0 moved by shifts[k - 1]: shifts {(0, -12)} give two candidates, the
  // original box and one 12 pixels higher.
  for (const TPointF& shift : shifts) {
    request.Candidates.push_back(
        TRectF{box.Left + shift.X, box.Top + shift.Y, box.Right + shift.X, box.Bottom + shift.Y});
  }
  labelRequests_.push_back(std::move(request));
  // Keeps the anchor point and the shifts so EndLabels can rebuild the point of whichever
  // candidate wins.
  queuedLabels_.push_back(TQueuedLabel{p, text, align, color, size, shifts});
}

void TMobileGraphicsDraw::EndLabels() {
  if (!labelPassOpen_) return;
  // The pass is closed and last pass's results cleared before placing, so the new results replace
  // the old ones completely.
  labelPassOpen_ = false;
  placedLabels_.clear();
  reservedBoxes_.clear();
  TLabelPlacer placer;
  // taken[i] is both tested and dereferenced: it is empty for a dropped request and holds the
  // index of the chosen candidate otherwise.
  const auto taken = PlaceInOrder(labelRequests_, placer);
  for (std::size_t i = 0; i < labelRequests_.size(); ++i) {
    const TLabelRequest& request = labelRequests_[i];
    // Obstacles are never drawn. Hard ones are recorded with empty text and their single box; soft
    // ones are skipped.
    if (request.Obstacle) {
      if (!request.Soft) reservedBoxes_.push_back(TPlacedLabel{"", request.Candidates.front(), request.Priority});
      continue;
    }
    if (!taken[i]) continue;
    const TQueuedLabel& label = queuedLabels_[i];
    TPointF p = label.P;
    // A chosen index k > 0 applies shift k - 1 to the anchor, matching how PlaceLabel built the
    // candidates: index 2 uses Shifts[1].
    if (*taken[i] > 0) {
      const TPointF& shift = label.Shifts[*taken[i] - 1];
      p = Point(p.X + shift.X, p.Y + shift.Y);
    }
    // Drawn now, on top of everything drawn since BeginLabels.
    DrawText(p, label.Text, label.Align, label.Color, label.Size);
    // Records the chosen candidate box, margin included, not the drawn text box.
    placedLabels_.push_back(TPlacedLabel{label.Text, request.Candidates[*taken[i]], request.Priority});
  }
  // Only the queue is cleared. The placed and reserved lists stay readable through PlacedLabels
  // and ReservedLabelBoxes.
  labelRequests_.clear();
  queuedLabels_.clear();
}

void TMobileGraphicsDraw::DrawBitMap(const TRectF& destination, const QImage& image) {
  if (Canvas == nullptr || image.isNull()) return;
  // The whole image is the source rectangle and is scaled into destination.
  Canvas->DrawBitMap(image, TRectF{0, 0, static_cast<float>(image.width()),
                                   static_cast<float>(image.height())},
                     destination);
}

std::unique_ptr<TBitMap> TMobileGraphicsDraw::NewBitMap(int width, int height) const {
  return std::make_unique<TImageBitMap>(width, height);
}

QImage* TMobileGraphicsDraw::OffScreenImage() {
  // dynamic_cast yields null when no bitmap exists or when it is not a TImageBitMap, and the
  // caller then gets null.
  auto* bitmap = dynamic_cast<TImageBitMap*>(OffScreen.BitMap.get());
  return bitmap == nullptr ? nullptr : &bitmap->Image;
}

QImage* TMobileGraphicsDraw::OnScreenImage() {
  auto* bitmap = dynamic_cast<TImageBitMap*>(OnScreen.BitMap.get());
  return bitmap == nullptr ? nullptr : &bitmap->Image;
}

void TMobileGraphicsDraw::CopyOffScreenToOnScreen() {
  QImage* source = OffScreenImage();
  QImage* target = OnScreenImage();
  if (source == nullptr || target == nullptr || target->isNull()) return;
  const double offHeight = source->height();
  const double onHeight = target->height();
  // The off-screen Y offset counts up from the image's bottom. With an off-screen height of 1000,
  // an on-screen size of 600 by 400 and an offset of (50, 100), the source is (50, 500, 650, 900).
  const TRectF from = Rect(OnScreen.Offset.X, offHeight - OnScreen.Offset.Y - onHeight,
                           target->width() + OnScreen.Offset.X, offHeight - OnScreen.Offset.Y);
  TCanvas canvas(*target);
  // The target gets its own canvas; if the scene cannot begin, nothing is copied.
  if (!canvas.BeginScene()) return;
  // A window of whole pixels is a plain copy; no smoothing needed.
  canvas.Painter().setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Source composition replaces the target pixels, alpha included, instead of blending over what
  // was there.
  canvas.Painter().setCompositionMode(QPainter::CompositionMode_Source);
  canvas.DrawBitMap(*source, from,
                    TRectF{0, 0, static_cast<float>(target->width()),
                           static_cast<float>(target->height())});
  canvas.EndScene();
}

// ---------------------------------------------------------------- symbols

void TMobileGraphicsDraw::Bar(TAlphaColor color, double left, double top, double right, double bottom) {
  if (Canvas == nullptr) return;
  Canvas->SetFillColor(color);
  // Fill only, no outline.
  Canvas->FillRect(Rect(left, top, right, bottom));
}

void TMobileGraphicsDraw::FilledShape(TAlphaColor color, const TPolygon& polygon) {
  if (Canvas == nullptr) return;
  Canvas->SetFillColor(color);
  Canvas->FillPolygon(polygon);
}

void TMobileGraphicsDraw::DrawBuoyShipChannel(TAlphaColor color, const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  // A black base 2b wide and b/4 tall sits on p. Above it is a coloured trapezoid 1.1b tall, 1.6b
  // wide at the bottom and 1.4b at the top. With b = 10 the body spans y - 2.5 to y - 13.5.
  Bar(kColorBlack, x - b, y - b / 4, x + b, y);
  FilledShape(color, {Point(x - 0.8 * b, y - b / 4), Point(x - 0.7 * b, y - b / 4 - 1.1 * b),
                      Point(x + 0.7 * b, y - b / 4 - 1.1 * b), Point(x + 0.8 * b, y - b / 4)});
}

void TMobileGraphicsDraw::DrawBuoyTarvish(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  // A black base b wide and 0.2b tall, then a narrower 0.7b column rising to 1.4b above p. With b
  // = 10 the column is 7 wide and reaches y - 14.
  Bar(kColorBlack, x - 0.5 * b, y - 0.2 * b, x + 0.5 * b, y);
  Bar(kColorBlack, x - 0.35 * b, y - 1.4 * b, x + 0.35 * b, y - 0.2 * b);
}

void TMobileGraphicsDraw::DrawBuoyRacing(TAlphaColor color, const TPointF& p, double b) {
  if (Canvas == nullptr) return;
  const double x = p.X;
  const double y = p.Y;
  Bar(kColorBlack, x - 0.5 * b, y - 0.2 * b, x + 0.5 * b, y);
  Canvas->SetFillColor(color);
  // The coloured top is 0.8b tall above the 0.2b base, with corner radii of 0.5b by 0.4b. TCorners
  // selects the corners that are rounded.
  Canvas->FillRect(Rect(x - 0.5 * b, y - b, x + 0.5 * b, y - 0.2 * b), 0.5 * b, 0.4 * b,
                   TCorners{true, true, false, false});
}

void TMobileGraphicsDraw::DrawSmallBuoyCircleRacing(TAlphaColor color, const TPointF& p, double b) {
  // Radius b/3 with a black outline two pixels wide.
  DrawCircle(kColorBlack, b / 3, p, color, 2);
}

void TMobileGraphicsDraw::DrawSmallBuoyTriangleRacing(TAlphaColor color, const TPointF& p, double b) {
  if (Canvas == nullptr) return;
  // The triangle has a base of 2a on y and its apex 3a above. With b = 14, a = 4, giving a base 8
  // wide and an apex 12 above.
  const double a = b / 3.5;
  const TPolygon triangle{Point(p.X - a, p.Y), Point(p.X, p.Y - 3 * a), Point(p.X + a, p.Y)};
  FilledShape(color, triangle);
  // double{2} selects the outline-width overload rather than the overload that takes a fill
  // colour.
  DrawPolygon(kColorBlack, triangle, double{2});
}

void TMobileGraphicsDraw::DrawSmallBuoyZylinderRacing(TAlphaColor color, const TPointF& p, double b) {
  if (Canvas == nullptr) return;
  // The cylinder is 0.56b wide and b tall with its bottom on y, filled first and then outlined two
  // pixels wide.
  const TRectF rect = Rect(p.X - 0.28 * b, p.Y - b, p.X + 0.28 * b, p.Y);
  Canvas->SetFillColor(color);
  Canvas->FillRect(rect);
  DrawRectangle(kColorBlack, rect, 2, TStrokeDash::Solid);
}

void TMobileGraphicsDraw::DrawBuoyFlatNS(TAlphaColor topColor, const TPointF& p, double b,
                                         TAlphaColor bottomColor) {
  const double x = p.X;
  const double y = p.Y;
  Bar(kColorBlack, x - 0.3 * b, y - 0.2 * b, x + 0.3 * b, y);
  // Two equal 1.4b halves on a 0.4b-wide column: the bottom colour from 0.2b to 1.6b above p, the
  // top colour from 1.6b to 3.0b.
  Bar(bottomColor, x - 0.2 * b, y - 1.6 * b, x + 0.2 * b, y - 0.2 * b);
  Bar(topColor, x - 0.2 * b, y - 3.0 * b, x + 0.2 * b, y - 1.6 * b);
}

void TMobileGraphicsDraw::DrawBuoyFlatEW(TAlphaColor topColor, const TPointF& p, double b,
                                         TAlphaColor bottomColor, TAlphaColor middleColor) {
  const double x = p.X;
  const double y = p.Y;
  Bar(kColorBlack, x - 0.3 * b, y - 0.2 * b, x + 0.3 * b, y);
  // Three stripes each 1.4b * 2/3 tall over the 0.2b base, so the top also ends at 3.0b. With b =
  // 30, h = 28 and the stripes end at y - 34, y - 62 and y - 90.
  const double h = 1.4 * b * 2 / 3;
  const double base = y - 0.2 * b;
  Bar(bottomColor, x - 0.2 * b, base - h, x + 0.2 * b, base);
  Bar(middleColor, x - 0.2 * b, base - 2 * h, x + 0.2 * b, base - h);
  Bar(topColor, x - 0.2 * b, base - 3 * h, x + 0.2 * b, base - 2 * h);
}

void TMobileGraphicsDraw::DrawFort(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  const double h = 0.9 * b;
  // d is rounded to whole pixels so the battlement steps fall on the pixel grid. With b = 20, h =
  // 18 and d = 3. For b up to about 3.3, h/6 is at most 0.5, d becomes 0 and the shape has no
  // width.
  const double d = RoundHalfEven(h / 6);
  // The outline is 10d wide with three merlons 2d wide and two notches 2d deep, between x - 3d..x
  // - d and x + d..x + 3d.
  FilledShape(kColorFort,
              {Point(x - 5 * d, y), Point(x - 5 * d, y - h), Point(x - 3 * d, y - h),
               Point(x - 3 * d, y - h + 2 * d), Point(x - d, y - h + 2 * d), Point(x - d, y - h),
               Point(x + d, y - h), Point(x + d, y - h + 2 * d), Point(x + 3 * d, y - h + 2 * d),
               Point(x + 3 * d, y - h), Point(x + 5 * d, y - h), Point(x + 5 * d, y)});
  // A black footing d tall below y, reaching one pixel further right than the outline.
  Bar(kColorBlack, x - 5 * d, y, x + 5 * d + 1, y + d);
}

void TMobileGraphicsDraw::DrawShip(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  const double a = b / 2.8;
  const double bb = b / 1.8;
  const double c = a / 1.8;
  const double e = 1.2 * a;
  const double f = 1.5 * e;
  // A hull trapezoid 2a wide at the bottom and 2bb at deck height e, with a superstructure 2c wide
  // from e up to f. The last point repeats the first. With b = 18, bb = 10.
  FilledShape(kColorBlack, {Point(x - a, y), Point(x - bb, y - e), Point(x - c, y - e),
                            Point(x - c, y - f), Point(x + c, y - f), Point(x + c, y - e),
                            Point(x + bb, y - e), Point(x + a, y), Point(x - a, y)});
}

void TMobileGraphicsDraw::DrawOlvenFlag(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  const double half = b / 10;  // bars 2B/10 wide
  const double h = b / 2;
  const TAlphaColor colors[] = {kColorRed, kColorBlack, kColorRed, kColorBlack};
  // Four bars each b/5 wide and b/2 tall, stacked upwards from y in alternating red and black.
  // With b = 20 they are 4 wide and reach y - 40.
  for (int i = 0; i < 4; ++i) Bar(colors[i], x - half, y - (i + 1) * h, x + half, y - i * h);
  // A black base b/4 + 4 wide and b/8 tall below y.
  Bar(kColorBlack, x - b / 8 - 2, y, x + b / 8 + 2, y + b / 8);
}

void TMobileGraphicsDraw::DrawLightHouseSmall(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  const TAlphaColor colors[] = {kColorRed, kColorBlack, kColorRed};
  // Three stripes each b tall and b wide stacked from y - b up to y - 4b, red, black, red from the
  // bottom.
  for (int i = 0; i < 3; ++i) {
    Bar(colors[i], x - b / 2, y - b - (i + 1) * b, x + b / 2, y - b - i * b);
  }
  // Black base trapezoid from y - b to y, b wide at the top and 2b at the bottom.
  FilledShape(kColorBlack,
              {Point(x - b / 2, y - b), Point(x + b / 2, y - b), Point(x + b, y), Point(x - b, y)});
}

void TMobileGraphicsDraw::DrawLightHouseHuge(const TPointF& p, double b) {
  const double x = p.X;
  const double y = p.Y;
  FilledShape(kColorBlack,
              {Point(x - b / 2, y - b), Point(x + b / 2, y - b), Point(x + b, y), Point(x - b, y)});
  // A white tower b wide and 4b tall, then a red lamp house flaring to 4b/3 wide at y - 5.5b,
  // topped by a red disc of radius b/3.
  FilledShape(kColorWhite, {Point(x - b / 2, y - b), Point(x + b / 2, y - b),
                            Point(x + b / 2, y - 5 * b), Point(x - b / 2, y - 5 * b)});
  FilledShape(kColorRed, {Point(x - b / 2, y - 5 * b), Point(x + b / 2, y - 5 * b),
                          Point(x + b / 1.5, y - 5.5 * b), Point(x - b / 1.5, y - 5.5 * b)});
  DrawCircle(kColorRed, b / 3, Point(x, y - 5.5 * b));
}

void TMobileGraphicsDraw::DrawMovableMark(const std::string& name, const TPointF& p) {
  DrawCircle(kColorBlack, ScaleSizeMovableMarks, p, kColorYellow, 1);
  // The name is centred on the disc centre and drawn at once, outside any label pass.
  DrawText(p, name, TTextAlign::Center, kColorBlack, ScaleTextSizeCourse);
}

void TMobileGraphicsDraw::DrawMovableMark(const std::string& name, const TMinutes& position) {
  DrawMovableMark(name, Minutes_to_OffScreen(position));
}

void TMobileGraphicsDraw::DrawBoat(TAlphaColor fillColor, const TBoat& boat, int typeOfCourse) {
  if (Canvas == nullptr) return;
  const TPointF p = Minutes_to_OffScreen(boat.CoordM);
  const double heading = boat.Angle;
  const double s = ScaleSizeBoats;
  const TLineF headingLine = GetBoatHeadingLine(p, heading, s);
  // Drawing order is heading line, white tip dot of radius 2, hull, then boom, so the boom lies on
  // top of the hull.
  DrawLine(kColorBlack, headingLine.From, headingLine.To, 1, TStrokeDash::Solid);
  DrawCircle(kColorBlack, 2, headingLine.To, kColorWhite, 1);
  DrawPolygon(kColorBlack, GetBoatHull(p, heading, s), fillColor);
  const TLineF boom = GetBoatBoom(p, heading, s, boat.Bug, typeOfCourse);
  DrawLine(kColorBlack, boom.From, boom.To, 1, TStrokeDash::Solid);
  // The boat and its angle are routing texts: buoy names, flats and stream
  // labels make way for them.
  ReserveLabelBox(TLabelPriority::CourseMark, GetBoatBox(p, heading, s, boat.Bug, typeOfCourse));
  const double attack = std::fabs(boat.Attack);
  // Negative attack shows as its absolute value. 1.9 degrees gets no label; 2 degrees does.
  if (attack >= 2) {
    // Queued in an open pass, otherwise drawn at once by PlaceLabel.
    PlaceLabel(TLabelPriority::CourseMark, GetBoatLabelPoint(p, heading, s), StringTools.ExtendedToStr(attack, 0) + "°",
               TTextAlign::Center, kColorBlack, ScaleTextSizeCourse);
  }
}

}  // namespace corvane
