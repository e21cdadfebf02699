#include "ui/spin_edit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <limits>

namespace ir2153::ui {
namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::int32_t SpinStartValue(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i == n) return 0;
  // Accumulated as a negative number so that the range's lower end needs no special case.
  std::int64_t value = 0;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 - (c - u'0');
    if (value < kInt32Min) return 0;
  }
  if (!negative) {
    if (-value > kInt32Max) return 0;
    value = -value;
  }
  return static_cast<std::int32_t>(value);
}

QString SpinSteppedText(const QString& text, std::int64_t delta) {
  const std::int64_t result =
      std::clamp<std::int64_t>(std::int64_t{SpinStartValue(text)} + delta, kInt32Min, kInt32Max);
  return QString::number(result);
}

SpinButton::SpinButton(Direction direction, QWidget* parent)
    : QWidget(parent), direction_(direction) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  // Precise, so the repeat keeps its 400 and 100 ms instead of a coarse timer's 5 % slack.
  repeat_.setTimerType(Qt::PreciseTimer);
  connect(&repeat_, &QTimer::timeout, this, &SpinButton::Repeat);
  UpdateArrowPalette();
}

void SpinButton::UpdateArrowPalette() {
  arrowPalette_ = palette();
  arrowPalette_.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
}

void SpinButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) UpdateArrowPalette();
  QWidget::changeEvent(event);
}

void SpinButton::CancelPress() {
  held_ = false;
  over_ = false;
  repeat_.stop();
  update();
}

void SpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton panel;
  panel.initFrom(this);
  const bool sunken = held_ && over_;
  panel.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
  style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);

  QStyleOption arrow;
  arrow.initFrom(this);
  const int inset = std::max(1, height() / 5);
  arrow.rect = rect().adjusted(inset, inset, -inset, -inset);
  if (sunken) arrow.rect.translate(1, 1);
  arrow.palette = arrowPalette_;
  style()->drawPrimitive(
      direction_ == Direction::kUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
      &arrow, &painter, this);
}

void SpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  emit Pressed();
  held_ = true;
  over_ = true;
  repeat_.start(kFirstRepeatMs);
  update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (!held_) return;
  const bool over = rect().contains(event->position().toPoint());
  if (over != over_) {
    over_ = over;
    update();
  }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !held_) return;
  const bool over = rect().contains(event->position().toPoint());
  CancelPress();
  if (over) emit Step();
}

void SpinButton::Repeat() {
  if (repeat_.interval() != kRepeatMs) repeat_.start(kRepeatMs);
  // Off the button the steps wait; back on it they go on at the same pace.
  if (held_ && over_) emit Step();
}

TSpinEdit::TSpinEdit(QWidget* parent) : TSpinEdit(SystemBeeper(), parent) {}

TSpinEdit::TSpinEdit(Beeper& beeper, QWidget* parent)
    : QLineEdit(parent),
      beeper_(beeper),
      up_(new SpinButton(SpinButton::Direction::kUp, this)),
      down_(new SpinButton(SpinButton::Direction::kDown, this)) {
  // The text is free: any length, pasted as it comes.
  setMaxLength(std::numeric_limits<int>::max());
  // Typing goes through the key filter only; a composing input method would bypass it.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  for (SpinButton* button : {up_, down_}) {
    // A press on a button first brings the focus here, without selecting the text.
    connect(button, &SpinButton::Pressed, this, [this] {
      if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    });
  }
  connect(up_, &SpinButton::Step, this, &TSpinEdit::UpClick);
  connect(down_, &SpinButton::Step, this, &TSpinEdit::DownClick);
  PlaceButtons();
}

void TSpinEdit::SetButtonMetrics(int width, int heightInset) {
  buttonWidth_ = width;
  buttonHeightInset_ = heightInset;
  PlaceButtons();
}

void TSpinEdit::UpClick() { StepBy(increment_); }
void TSpinEdit::DownClick() { StepBy(-std::int64_t{increment_}); }

void TSpinEdit::CancelButtonPress() {
  up_->CancelPress();
  down_->CancelPress();
}

void TSpinEdit::StepBy(std::int64_t delta) {
  if (isReadOnly()) {
    beeper_.Beep();
    return;
  }
  setText(SpinSteppedText(text(), delta));
}

bool TSpinEdit::IsAcceptedTyping(const QString& typed) const {
  if (typed == decimalSeparator_) return true;
  for (const QChar c : typed) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    const bool sign = u == u'+' || u == u'-';
    const bool enter = u == u'\r' || u == u'\n';
    const bool control = (u < 0x20 || u == 0x7F) && !enter;
    if (!digit && !sign && !control) return false;
  }
  return true;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      UpClick();
      event->accept();
      return;
    case Qt::Key_Down:
      DownClick();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      beeper_.Beep();
      event->accept();
      return;
    default:
      break;
  }
  // Chords with Ctrl, Alt or Meta are shortcuts (copy, paste, page switching), not typing;
  // Ctrl together with Alt is AltGr on Windows and does type.
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
  const bool chord = (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !altGr;
  const QString typed = event->text();
  if (!chord && !typed.isEmpty() && !IsAcceptedTyping(typed)) {
    beeper_.Beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButtons();
}

void TSpinEdit::PlaceButtons() {
  // Inside the box's frame at its right end; together as tall as the box less the inset.
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
  const int total = std::max(2, height() - buttonHeightInset_);
  const int upHeight = total / 2;
  const int left = width() - border - buttonWidth_;
  up_->setGeometry(left, border, buttonWidth_, upHeight);
  down_->setGeometry(left, border + upHeight, buttonWidth_, total - upHeight);
  setTextMargins(0, 0, buttonWidth_, 0);
}

}  // namespace ir2153::ui
