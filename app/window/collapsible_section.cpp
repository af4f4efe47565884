/*
 * Builds a section whose header row holds a flat arrow button and a bold, wrapping caption above a
 * content widget. A click on the arrow and a mouse release on the caption both toggle the state
 * through SetExpanded, which keeps expanded_, the arrow's direction and the content's visibility
 * in step. SetFoldable(false) hides the arrow and forces the section open, and the caption then no
 * longer toggles it.
 */
#include "app/window/collapsible_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace corvane {

TCollapsibleSection::TCollapsibleSection(const QString& caption, QWidget* parent, bool expanded)
    : QWidget(parent), arrow_(new QToolButton(this)), caption_(new QLabel(caption, this)),
      content_(new QWidget(this)), contentLayout_(new QVBoxLayout(content_)) {
  arrow_->setAutoRaise(true);
  arrow_->setFocusPolicy(Qt::NoFocus);
  caption_->setWordWrap(true);
  // With the Ignored horizontal policy the caption shrinks and wraps with the column instead of
  // widening it.
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->installEventFilter(this);  // a click on the caption folds too
  contentLayout_->setContentsMargins(8, 2, 4, 6);
  contentLayout_->setSpacing(4);

  auto* header = new QHBoxLayout();
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(2);
  header->addWidget(arrow_, 0, Qt::AlignTop);
  header->addWidget(caption_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(header);
  layout->addWidget(content_);
  QObject::connect(arrow_, &QToolButton::clicked, this, [this] { SetExpanded(!expanded_); });
  // Taking the same path as a click makes the arrow and the content match the constructor's
  // argument from the start.
  SetExpanded(expanded);
}

QString TCollapsibleSection::Caption() const { return caption_->text(); }

void TCollapsibleSection::SetCaption(const QString& caption) { caption_->setText(caption); }

void TCollapsibleSection::SetExpanded(bool expanded) {
  expanded_ = expanded;
  arrow_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
  content_->setVisible(expanded);
}

void TCollapsibleSection::SetFoldable(bool foldable) {
  foldable_ = foldable;
  arrow_->setVisible(foldable);
  if (!foldable) SetExpanded(true);
}

bool TCollapsibleSection::eventFilter(QObject* watched, QEvent* event) {
  // isEnabled keeps a disabled section from folding; returning true consumes the release so the
  // label does nothing more with it.
  if (watched == caption_ && event->type() == QEvent::MouseButtonRelease && isEnabled() && foldable_) {
    SetExpanded(!expanded_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
