/*
 * Lays out a sheet's chart in two steps: PrePressMap selects the sheet's track, renders the chart
 * off screen and paints it into the Map bitmap. PostPressMap then scales that bitmap into a
 * rectangle at the page's foot, with a header strip above it.
 */
#include "print/pre_press.h"

#include <QRectF>
#include <cmath>

#include "analysis/current_field.h"

namespace corvane {

void TPrePress::PrePressMap(int n, TPrintController& controller) {
  TInterfaceApplicationMobile& state = controller.State();
  TMobileGraphics& graphics = controller.Graphics();
  // The track is selected before the drawing steps below, which read it from the state.
  state.ListRoutingData.IndexTrack = n;
  // The run left its last leg (or a windward-leeward course's beat) in the
  // selected track's colours and laylines; the sheet's track takes them.
  controller.SetRoutingLineStroke();
  graphics.InitDeviceProjection(state);
  graphics.GetDeviceProjection(state);
  // A track number outside the list gives no item, and then no goto track is drawn.
  if (const TRoutingData* track = state.ListRoutingData.GetItem(n)) graphics.GetGotoTrack(*track, state);
  controller.GetTidalCurrents(kCurrentsSourceDrawn);
  graphics.DrawOffScreen(state);

  // The bitmap takes the state's device size, rounded to whole pixels, and starts white so
  // unpainted areas print blank.
  Map = QImage(RoundPixels(state.DeviceWidth), RoundPixels(state.DeviceHeight), QImage::Format_ARGB32_Premultiplied);
  Map.fill(Qt::white);
  QPainter painter(&Map);
  const TRectF rect{0, 0, static_cast<float>(Map.width()), static_cast<float>(Map.height())};
  graphics.DrawOnScreen(painter, rect);
  // A sheet always explains its lines and arrows: the routing legend shows
  // whatever the window's Legend switch says.
  graphics.DrawSheetOverlays(painter, rect, state);
}

TRectF TPrePress::MapRect(double ratio) const {
  const double width = PageWidth - std::nearbyint(static_cast<double>(HorToDots(kMapMarginsHor)));
  // With ratio 0.75, a width of 1000 dots gives a map 750 dots high.
  const double height = ratio * width;
  const double left = HorToDots(kMapLeft);
  // The map's bottom sits kMapBottom above the page foot, raised further by MapOffsetVer.
  const double top = PageHeight - height - std::nearbyint(static_cast<double>(VerToDots(kMapBottom))) - MapOffsetVer;
  return TRectF{static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + width),
                static_cast<float>(top + height)};
}

TRectF TPrePress::HeaderRect(const TRectF& mapRect) const {
  return TRectF{mapRect.Left, static_cast<float>(mapRect.Top - VerToDots(kMapHeader)), mapRect.Right, mapRect.Top};
}

void TPrePress::PostPressMap(QPainter& painter, TPrintController& controller, double ratio) {
  DestRect = MapRect(ratio);
  const TRectF header = HeaderRect(DestRect);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(DestRect.Left, DestRect.Top, DestRect.Right - DestRect.Left, DestRect.Bottom - DestRect.Top),
                    Map);
  painter.restore();
  // The header font scales with the header's height.
  controller.Graphics().DrawFrameMap(painter, DestRect, controller.State(),
                                     kMapHeaderFont * (static_cast<double>(header.Bottom) - header.Top), header);
}

}  // namespace corvane
