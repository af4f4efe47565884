/*
 * Runs TMobileGraphics's drawing passes. DrawOffScreen paints every chart layer into the
 * off-screen image through a canvas. DrawOnScreen copies that image into the device rectangle,
 * then paints the gesture marks, grid labels, legends and tide bar on the caller's painter. Each
 * drawing on an outside painter runs inside WithCanvas, which saves the painter, shifts it to a
 * rectangle's corner and points the shared Canvas slot at a fresh canvas until the drawing ends.
 * Overlay boxes are reserved right after BeginLabels, before any layer, so chart labels keep clear
 * of them.
 */
#include "chart/mobile_graphics.h"

#include <cmath>

#include "chart/overlay_geometry.h"
#include "core/date_time.h"

namespace corvane {

namespace {

constexpr TAlphaColor kColorHeader = 0xFF0000FF;
constexpr double kProgressTextSize = 12;
constexpr double kProgressRadius = 5;
constexpr double kPrinterDetailPerLine = 2500;  // printer detail per pixel of frame line

TPointF Point(double x, double y) { return TPointF{static_cast<float>(x), static_cast<float>(y)}; }

// Restores the renderer's canvas when a drawing on someone else's painter ends.
class TCanvasScope {
 public:
  // The slot's old value is kept before it is overwritten and put back by the destructor, so
  // nested scopes restore the outer canvas; copying is deleted so that restore happens once.
  TCanvasScope(TCanvas*& slot, TCanvas& canvas) : slot_(slot), previous_(slot) { slot_ = &canvas; }
  ~TCanvasScope() { slot_ = previous_; }
  TCanvasScope(const TCanvasScope&) = delete;
  TCanvasScope& operator=(const TCanvasScope&) = delete;

 private:
  TCanvas*& slot_;
  TCanvas* previous_;
};

}  // namespace

template <typename Draw>
void TMobileGraphics::WithCanvas(QPainter& painter, const TRectF& origin, Draw draw) {
  // An inactive painter gets no drawing and no save/restore pair.
  if (!painter.isActive()) return;
  painter.save();
  painter.translate(origin.Left, origin.Top);
  TCanvas canvas(painter);
  {
    TCanvasScope scope(Canvas, canvas);
    draw();
  }
  painter.restore();
}

void TMobileGraphics::DrawOffScreen(const TInterfaceApplicationMobile& state) {
  QImage* image = OffScreenImage();
  // A missing or null image, or a scene that fails to begin, leaves the bitmap as it was.
  if (image == nullptr || image->isNull()) return;
  TCanvas canvas(*image);
  if (!canvas.BeginScene()) return;
  TCanvasScope scope(Canvas, canvas);
  // Label placement starts before any layer, and the window's overlays are reserved first at
  // Overlay priority so that no chart label lands under them.
  BeginLabels();
  ReserveOverlayBoxes(state);
  DrawBackground();
  DrawCoastTiles(state);
  DrawGrid(state);
  DrawDepthLine(state);
  DrawCurrentArrows(state);
  DrawCurrentTexts(state);
  DrawSlacks(state);
  DrawTowns(state);
  DrawFlats(state);
  DrawCourses(state);
  DrawCourseLines(state);
  DrawApproachLines(state);
  DrawLaylines(state);
  DrawBestCourses(state);
  DrawBuoys(state);
  DrawWindArrows(state);
  DrawModelFrame(state);
  DrawBoatsAlongTracks(state);
  DrawBoatsNow(state);
  DrawGRIBWind(state);
  // EndLabels runs while the scene is still open, so the placed labels go onto this bitmap.
  EndLabels();
  canvas.EndScene();
}

void TMobileGraphics::DrawOnScreen(QPainter& painter, const TRectF& deviceRect) {
  // The copy runs first, even when the image or the painter turns out to be unusable below.
  CopyOffScreenToOnScreen();
  QImage* image = OnScreenImage();
  if (image == nullptr || !painter.isActive()) return;
  TCanvas canvas(painter);
  canvas.DrawBitMap(*image,
                    TRectF{0, 0, static_cast<float>(image->width()),
                           static_cast<float>(image->height())},
                    deviceRect);
}

void TMobileGraphics::DrawOnScreen(QPainter& painter, const TRectF& deviceRect,
                                   const TInterfaceApplicationMobile& state) {
  DrawOnScreen(painter, deviceRect);
  // Overlays are laid out in deviceRect's own pixels; WithCanvas shifts the origin to its top-left
  // corner.
  const double width = deviceRect.Right - deviceRect.Left;
  const double height = deviceRect.Bottom - deviceRect.Top;
  WithCanvas(painter, deviceRect, [&] {
    DrawGestureMarks(state);
    DrawGestureLine(state);
    DrawGridLabels(state, width, height, LegendShown());
    DrawLegend(state, width, height);
    DrawRoutingLegend(state, width, height);
    DrawTideBar(state, width, height);
  });
}

void TMobileGraphics::DrawSheetOverlays(QPainter& painter, const TRectF& deviceRect,
                                        const TInterfaceApplicationMobile& state) {
  const double width = deviceRect.Right - deviceRect.Left;
  const double height = deviceRect.Bottom - deviceRect.Top;
  WithCanvas(painter, deviceRect, [&] {
    DrawGridLabels(state, width, height, true);
    DrawLegend(state, width, height);
    DrawRoutingLegend(state, width, height, true);
  });
}

void TMobileGraphics::ReserveOverlayBoxes(const TInterfaceApplicationMobile& state) {
  // The on-screen window's top-left corner in off-screen pixels (as
  // CopyOffScreenToOnScreen cuts it out).
  const double width = OnScreen.MapArea.Width;
  const double height = OnScreen.MapArea.Height;
  const double left = OnScreen.Offset.X;
  // OnScreen.Offset.Y counts from the bitmap's bottom: an off-screen height of 3000, a window
  // height of 1000 and Offset.Y 500 give top = 3000 - 500 - 1000 = 1500.
  const double top = OffScreen.MapArea.Height - OnScreen.Offset.Y - height;
  std::vector<TRectF> boxes = OverlayBoxes(state, width, height, LegendShown());
  // Grid label boxes join the overlay boxes, all still in window pixels until shifted by left and
  // top below.
  for (const auto& label : GridLabels(state, width, height, LegendShown())) boxes.push_back(label.Box);
  for (const TRectF& box : boxes) {
    ReserveLabelBox(TLabelPriority::Overlay,
                    TRectF{static_cast<float>(box.Left + left), static_cast<float>(box.Top + top),
                           static_cast<float>(box.Right + left), static_cast<float>(box.Bottom + top)});
  }
}

void TMobileGraphics::DrawProgressBar(QPainter& painter, const TRectF& rect,
                                      const TInterfaceApplicationMobile& state) {
  const double w = rect.Right - rect.Left;
  const double h = rect.Bottom - rect.Top;
  WithCanvas(painter, rect, [&] {
    FillRectangle(kColorProgressBack, TRectF{0, 0, static_cast<float>(w), static_cast<float>(h)},
                  kProgressRadius);
    DrawText(Point(5, 12), state.ProgressText, TTextAlign::Leading, kColorBlack, kProgressTextSize);
    const double fraction = GetProgressFraction(state.ProgressValue, state.ProgressMaxValue);
    DrawText(Point(w - 5, 12), StringTools.ExtendedToStr(fraction * 100, 0) + "%",
             TTextAlign::Trailing, kColorBlack, kProgressTextSize);
    const TRectF track{5, static_cast<float>(h - 17), static_cast<float>(w - 5),
                       static_cast<float>(h - 7)};
    FillRectangle(kColorProgressTrack, track, kProgressRadius);
    // With w = 200 the track spans x 5 to 195; a fraction of 0.25 fills to 5 + 0.25 × 190 = 52.5.
    // Nothing is filled at zero.
    if (fraction > 0) {
      const TRectF done{track.Left, track.Top,
                        static_cast<float>(track.Left + fraction * (track.Right - track.Left)),
                        track.Bottom};
      FillRectangle(kColorBlue, done, kProgressRadius);
    }
  });
}

void TMobileGraphics::DrawFrameMap(QPainter& painter, const TRectF& destRect,
                                   const TInterfaceApplicationMobile& state, double fontSize,
                                   const TRectF& headerRect) {
  // An empty origin means no shift: destRect and headerRect are in the painter's own coordinates.
  WithCanvas(painter, TRectF{}, [&] {
    // The frame width is the printer detail over 2500, rounded: 6000 gives 2.4, so 2; 1000 gives
    // 0.4, so 0, which becomes 1.
    double t = std::nearbyint(static_cast<double>(state.PrinterScaleDetail / kPrinterDetailPerLine));
    if (t == 0) t = 1;
    DrawRectangle(kColorBlack, destRect, t, TStrokeDash::Solid);
    DrawRectangle(kColorBlack, headerRect, t, TStrokeDash::Solid);
    std::string text = state.AppName + "   -   " + FormatDateTime("dd.mm.yyyy", state.DateTimeLOC) +
                       "   " + FormatDateTime("hh:mm", state.DateTimeLOC) + "   -   ";
    // The tide text and its separator are left out when HideCurrent is set.
    if (!state.HideCurrent) text += state.HoursToRefTideText + "   -   ";
    text += "Wind " + StringTools.ToAngle(state.Wind.TrueWind.Winkel) + "°   " +
            StringTools.ExtendedToStr(state.Wind.TrueWind.Betrag, 0) + "kts";
    DrawTextStyled(Point((static_cast<double>(headerRect.Left) + headerRect.Right) / 2,
                         (static_cast<double>(headerRect.Top) + headerRect.Bottom) / 2),
                   text, TTextAlign::Center, kColorHeader, fontSize, true);
  });
}

bool TMobileGraphics::GesturePan(TInterfaceApplicationMobile& state, const TPointF& location) {
  const TPanResult result = GesturePanWindow(state, location);
  // Layers are redrawn only when the off-screen bitmap itself had to move.
  if (result.OffScreenMoved) DrawOffScreen(state);
  return result.Valid;
}

void TMobileGraphics::GestureZoom(TInterfaceApplicationMobile& state) {
  // The projection is recomputed before the redraw, since DrawOffScreen paints with it.
  GetDeviceProjection(state);
  DrawOffScreen(state);
}

}  // namespace corvane
