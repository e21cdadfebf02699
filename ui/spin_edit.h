#pragma once

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdint>

#include "ui/platform.h"

namespace ir2153::ui {

// The value a step starts from: the text read as a whole number (leading spaces, an
// optional sign, decimal digits, nothing after them) in the signed 32-bit range, else 0.
std::int32_t SpinStartValue(const QString& text);

// The text after one step of `delta` from `text`. A result past the signed 32-bit range
// stops at its end, so that the next step reads the box again as that end and moves on
// from there instead of falling back to 0.
QString SpinSteppedText(const QString& text, std::int64_t delta);

// One of the two arrow buttons inside a spin box. A short click steps once, on release;
// held down, it steps 400 ms after the press and every 100 ms after that while the pointer
// stays on it, and once more when the button is released over it.
class SpinButton : public QWidget {
  Q_OBJECT
 public:
  enum class Direction { kUp, kDown };
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  SpinButton(Direction direction, QWidget* parent);
  Direction direction() const { return direction_; }
  bool isHeld() const { return held_; }
  // Forgets a press whose release will never come here (a modal box took the mouse).
  void CancelPress();

 signals:
  void Pressed();
  void Step();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Repeat();
  void UpdateArrowPalette();

  Direction direction_;
  // Kept, not built per paint: the style caches the drawn arrow under the palette's
  // identity, so a fresh palette on every paint would add a cache entry each time.
  QPalette arrowPalette_;
  QTimer repeat_;
  bool held_ = false;
  bool over_ = false;
};

// An input box: free text with a key filter, and two arrow buttons that step the whole
// number the text holds. A refused keystroke sounds the beeper's beep.
class TSpinEdit : public QLineEdit {
  Q_OBJECT
 public:
  // With the system's beep.
  explicit TSpinEdit(QWidget* parent = nullptr);
  // `beeper` must outlive the box.
  explicit TSpinEdit(Beeper& beeper, QWidget* parent = nullptr);

  void SetIncrement(std::int32_t step) { increment_ = step; }
  std::int32_t Increment() const { return increment_; }
  // The one decimal separator that typing accepts; it follows the locale.
  void SetDecimalSeparator(const QString& separator) { decimalSeparator_ = separator; }
  // Width of the arrow buttons and how much lower they are than the box.
  void SetButtonMetrics(int width, int heightInset);

  void UpClick();
  void DownClick();
  void CancelButtonPress();
  SpinButton* UpButton() const { return up_; }
  SpinButton* DownButton() const { return down_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool IsAcceptedTyping(const QString& typed) const;
  void StepBy(std::int64_t delta);
  void PlaceButtons();

  Beeper& beeper_;
  SpinButton* up_;
  SpinButton* down_;
  std::int32_t increment_ = 1;
  QString decimalSeparator_ = QStringLiteral(".");
  int buttonWidth_ = 15;
  int buttonHeightInset_ = 5;
};

}  // namespace ir2153::ui
