// The results table of the selected track, the shortcut memo's typing rules
// and the position readout under the mouse.

#include "analysis/package_apps.h"
#include "analysis/results_rows.h"
#include "app/window/package_forms.h"
#include "app/window/position_text.h"
#include "app/window/shortcut_memo.h"
#include "tides/in_water.h"

namespace corvane {

// Fills the results list prepared by SetupResults from the rows GetResultsRows derives from the
// state. It does nothing while the events gate is closed, so a refresh that comes during another
// gated command is skipped.
void TPackageForms::SetDataResults(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open()) return;
  const TResultsTable table = GetResultsRows(state_);
  if (c.Label_Track != nullptr) c.Label_Track->setText(QString::fromStdString(table.LabelTrack));
  if (c.ListView_Results == nullptr) return;
  QTreeWidget& list = *c.ListView_Results;
  // Only items that already exist are filled, and no item is added or removed here. With 12 items
  // and 15 rows, rows 0 to 11 are written, the last three are dropped, and any items past the rows
  // keep their old text.
  const int rows = std::min(list.topLevelItemCount(), static_cast<int>(table.Rows.size()));
  for (int i = 0; i < rows; ++i) {
    QTreeWidgetItem* item = list.topLevelItem(i);
    const TResultsRow& row = table.Rows[static_cast<std::size_t>(i)];
    item->setText(0, QString::fromStdString(row.Text));
    // Header rows span the first column, as AddListRow makes them, so they get only their title in
    // column 0, with no detail or tooltip.
    if (!row.Header) {
      item->setText(1, QString::fromStdString(row.Detail));
      item->setToolTip(1, QString::fromStdString(row.Note));
    }
  }
}

// ShortCuts.Clear resets a fresh memo, which then replaces the box's text and caret.
void TPackageForms::GetClearShortCuts(TWindowControls& c) {
  TMemoText memo;
  ShortCuts.Clear(memo);
  if (c.Memo_ShortCutWaypointsBox != nullptr) c.Memo_ShortCutWaypointsBox->SetMemo(memo);
}

// ShortCuts.KeyDown edits the copied text and caret in place. The box is rewritten only when
// either one changed, so a key the rules leave alone does not reset the box.
void TPackageForms::GetValidateShortCuts(TWindowControls& c, bool isBackspace, char keyChar) {
  if (c.Memo_ShortCutWaypointsBox == nullptr) return;
  TMemoText memo = c.Memo_ShortCutWaypointsBox->Memo();
  const std::string before = memo.Text;
  const int caret = memo.Caret;
  ShortCuts.KeyDown(isBackspace, keyChar, memo);
  if (memo.Text != before || memo.Caret != caret) c.Memo_ShortCutWaypointsBox->SetMemo(memo);
}

// The box is written back only when ShortCuts.KeyUp returns true. Focus is given back to the memo
// before its text is set.
void TPackageForms::ProcessValidateShortCuts(TWindowControls& c) {
  TEventsGate gate(EnableEvents);
  if (!gate.Open() || c.Memo_ShortCutWaypointsBox == nullptr) return;
  TMemoText memo = c.Memo_ShortCutWaypointsBox->Memo();
  if (!ShortCuts.KeyUp(memo)) return;
  c.Memo_ShortCutWaypointsBox->setFocus();
  c.Memo_ShortCutWaypointsBox->SetMemo(memo);
}

// Whatever ShortCuts.MouseUp makes of the memo is always written back, even when nothing changed.
void TPackageForms::GetGotoEndTripleShortCuts(TWindowControls& c) {
  if (c.Memo_ShortCutWaypointsBox == nullptr) return;
  TMemoText memo = c.Memo_ShortCutWaypointsBox->Memo();
  ShortCuts.MouseUp(memo);
  c.Memo_ShortCutWaypointsBox->SetMemo(memo);
}

// Empty without map tiles, and "Ashore" outside the water lines. It is "Afloat" when no depth line
// is chosen (index below 1) or there is no combo box. Otherwise the combo's text is followed by
// the navigable-water verdict for that line.
std::string TPackageForms::DepthReadout(const TWindowControls& c, const TMinutes& position) const {
  if (state_.ListMapTiles.empty()) return "";
  if (!GetInWaterLines(MathTools, position, state_.ListMapTiles)) return "Ashore";
  const int line = state_.IndexDepthLine;
  if (line < 1 || c.ComboBox_DepthLine == nullptr) return "Afloat";
  const bool deep = GetInNavigableWater(MathTools, position, state_.ListMapTiles, state_.ListDrafts,
                                        state_.ListInvDrafts, line);
  return "Depth line " + c.ComboBox_DepthLine->currentText().toStdString() + (deep ? ": deep enough" : ": too shallow");
}

// When HideCurrent is set, the text stays empty, so the label is cleared rather than left showing
// an old position.
void TPackageForms::GetMoveMouseMap(TWindowControls& c, float x, float y) {
  if (c.Label_Map == nullptr) return;
  std::string text;
  if (!state_.HideCurrent) {
    const TMinutes position = graphics_.OnScreen_to_Minutes(TPointF{x, y}, state_.Offset);
    const TPolar current = apps_.PackageCurrents.GetCurrents(state_, position);
    // Speed and direction appear only for a current of positive strength; otherwise the text
    // starts with the padding before the position.
    if (current.Betrag > 0) {
      text = StringTools.ToSpeed(current.Betrag, 1) + "   " + StringTools.ToWindDirection(current.Winkel) + "   ";
    }
    text += "      " + ToDegreesAndMinutes(MathTools.MinutesToGeoPos(position.Lon, 'W', 'E')) + "  " +
            ToDegreesAndMinutes(MathTools.MinutesToGeoPos(position.Lat, 'S', 'N'));
    text += "      " + DepthReadout(c, position);
  }
  c.Label_Map->setText(QString::fromStdString(text));
}

}  // namespace corvane
