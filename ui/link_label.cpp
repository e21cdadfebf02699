#include "ui/link_label.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace ir2153::ui {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setMargin(0);
  setIndent(0);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QRect TLabel::OpaqueRect() const {
  const QString caption = text();
  qsizetype blanks = 0;
  while (blanks < caption.size() && caption[blanks].isSpace()) ++blanks;
  const int left = QFontMetrics(font()).horizontalAdvance(caption.left(blanks));
  return rect().adjusted(left, 0, 0, 0);
}

void TLabel::paintEvent(QPaintEvent* event) {
  QPainter(this).fillRect(OpaqueRect(), palette().brush(backgroundRole()));
  QLabel::paintEvent(event);
}

void TLabel::SetCaption(const QString& text) {
  setText(text);
  adjustSize();
}

QSize TLabel::sizeHint() const {
  // The advance counts leading and trailing blanks, which a bounding box would drop.
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()), metrics.height()};
}

void TLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit MouseEnter();
}

void TLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit MouseLeave();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit Click();
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) adjustSize();
}

}  // namespace ir2153::ui
