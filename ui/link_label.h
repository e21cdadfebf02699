#pragma once

#include <QLabel>

namespace ir2153::ui {

// A label that is always exactly as large as its text, blanks included, and reports the
// pointer entering and leaving it and a left click on it. It is opaque, in the parent's
// colour, except for its leading blanks: with a wider fallback font a neighbour's text
// may reach under them and must stay visible there.
class TLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TLabel(QWidget* parent = nullptr);

  // Sets the text and resizes to it at once; the left edge stays where it is.
  void SetCaption(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The part the label paints over whatever lies below it, in its own coordinates: from
  // its first non-blank character to its right edge.
  QRect OpaqueRect() const;

 signals:
  void MouseEnter();
  void MouseLeave();
  void Click();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

// A label that links to the program's web page: its click opens the page, and a screen
// reader sees it as a link (ui/accessibility.cpp).
class TLinkLabel : public TLabel {
  Q_OBJECT
 public:
  using TLabel::TLabel;
};

}  // namespace ir2153::ui
