/*
 * Turns a combo box into a type-to-filter list using its own completer, and never adds typed text
 * as an entry.
 */
#include "app/window/filtered_combo_box.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace corvane {

void MakeFilterable(QComboBox& box) {
  box.setEditable(true);
  box.setInsertPolicy(QComboBox::NoInsert);
  QCompleter* completer = box.completer();
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setFilterMode(Qt::MatchContains);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setMaxVisibleItems(box.maxVisibleItems());
  box.lineEdit()->setPlaceholderText("Type to filter");
  QObject::connect(box.lineEdit(), &QLineEdit::editingFinished, &box, [&box] {
    // On leaving the field, a case-insensitive full match selects its row; text that matches no
    // row is replaced by the current entry, or cleared if none is chosen.
    const int row = box.findText(box.currentText(), Qt::MatchFixedString);
    if (row >= 0 && row != box.currentIndex()) {
      box.setCurrentIndex(row);  // typed in full: chosen as a click would
    } else if (row < 0) {
      box.setEditText(box.currentIndex() >= 0 ? box.itemText(box.currentIndex()) : QString());
    }
  });
}

}  // namespace corvane
