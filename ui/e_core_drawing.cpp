#include "ui/e_core_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <array>

namespace ir2153::ui {
namespace {

enum class Axis { kHorizontal, kVertical };

// A straight line in picture pixels: `at` is the first of the two pixels of its thickness,
// `from` and `to` the first and last pixel along it. A line that ends on a crossing line
// ends on that line's far pixel, so both scale to the same device pixel.
struct Line {
  Axis axis;
  int at;
  int from, to;
};

constexpr Axis H = Axis::kHorizontal;
constexpr Axis V = Axis::kVertical;

constexpr std::array kLines{
    // Front view: an E on its back, legs down, two slots open at the bottom.
    Line{H, 10, 85, 414},
    Line{V, 85, 10, 145},
    Line{V, 413, 10, 145},
    Line{H, 144, 85, 151},
    Line{H, 144, 207, 291},
    Line{H, 144, 347, 414},
    Line{V, 150, 64, 145},
    Line{V, 207, 64, 145},
    Line{H, 64, 150, 208},
    Line{V, 290, 64, 145},
    Line{V, 347, 64, 145},
    Line{H, 64, 290, 348},
    // B, the full height, with its extension lines.
    Line{V, 20, 10, 145},
    Line{H, 10, 17, 79},
    Line{H, 144, 17, 79},
    // D, the slot depth; its lower end shares B's extension line.
    Line{V, 54, 64, 145},
    Line{H, 64, 51, 79},
    // F, the slot width.
    Line{H, 177, 150, 208},
    Line{V, 150, 150, 182},
    Line{V, 207, 150, 182},
    // A, the full width.
    Line{H, 202, 85, 414},
    Line{V, 85, 150, 207},
    Line{V, 413, 150, 207},
    // Side view: a rectangle in five parts under the legs and slots.
    Line{H, 243, 85, 414},
    Line{H, 301, 85, 414},
    Line{V, 85, 243, 302},
    Line{V, 413, 243, 302},
    Line{V, 150, 243, 302},
    Line{V, 207, 243, 302},
    Line{V, 290, 243, 302},
    Line{V, 347, 243, 302},
    // C, the side view's height.
    Line{V, 53, 243, 302},
    Line{H, 243, 50, 79},
    Line{H, 301, 50, 79},
};

// An open arrowhead on the dimension line `line` (its axis, its first pixel) whose tip
// touches the near edge of the extension line `stop`; `towardsLarger` when it points to
// larger coordinates (down or right).
struct Arrowhead {
  Axis axis;
  int line;
  int stop;
  bool towardsLarger;
};

constexpr std::array kArrowheads{
    Arrowhead{V, 20, 10, false},   Arrowhead{V, 20, 144, true},   // B
    Arrowhead{V, 54, 64, false},   Arrowhead{V, 54, 144, true},   // D
    Arrowhead{H, 177, 150, false}, Arrowhead{H, 177, 207, true},  // F
    Arrowhead{H, 202, 85, false},  Arrowhead{H, 202, 413, true},  // A
    Arrowhead{V, 53, 243, false},  Arrowhead{V, 53, 301, true},   // C
};
constexpr qreal kArrowLength = 6;
constexpr qreal kArrowHalfWidth = 3;

enum class Glyph { kA, kB, kC, kD, kF };

// A letter in its 11 x 14 box; `origin` is the box's top-left corner in picture pixels, the
// turned letters read upwards, so their box's top-left corner is the lower left one.
struct Letter {
  Glyph glyph;
  QPointF origin;
  bool turned;
};

constexpr std::array kLetters{
    Letter{Glyph::kF, {174, 162}, false}, Letter{Glyph::kA, {244, 187}, false},
    Letter{Glyph::kB, {5, 83}, true},     Letter{Glyph::kD, {39, 110}, true},
    Letter{Glyph::kC, {38, 279}, true},
};

// Plain capitals drawn with a 2-pixel pen, the strokes kept inside the 11 x 14 box.
QPainterPath GlyphPath(Glyph glyph) {
  QPainterPath p;
  switch (glyph) {
    case Glyph::kA:
      p.moveTo(1.2, 14);
      p.lineTo(5.5, 1);
      p.lineTo(9.8, 14);
      p.moveTo(2.6, 9.5);
      p.lineTo(8.4, 9.5);
      break;
    case Glyph::kB:
      p.moveTo(1, 1);
      p.lineTo(6, 1);
      p.arcTo(QRectF(3, 1, 6, 6), 90, -180);
      p.lineTo(7, 7);
      p.arcTo(QRectF(4, 7, 6, 6), 90, -180);
      p.lineTo(1, 13);
      p.closeSubpath();
      p.moveTo(1, 7);
      p.lineTo(6, 7);
      break;
    case Glyph::kC:
      p.moveTo(10, 3.5);
      p.cubicTo(8.9, 1.8, 7.4, 1, 5.6, 1);
      p.cubicTo(2.8, 1, 1, 3.6, 1, 7);
      p.cubicTo(1, 10.4, 2.8, 13, 5.6, 13);
      p.cubicTo(7.4, 13, 8.9, 12.2, 10, 10.5);
      break;
    case Glyph::kD:
      p.moveTo(1, 1);
      p.lineTo(1, 13);
      p.lineTo(4.5, 13);
      p.cubicTo(8, 13, 10, 10.4, 10, 7);
      p.cubicTo(10, 3.6, 8, 1, 4.5, 1);
      p.closeSubpath();
      break;
    case Glyph::kF:
      p.moveTo(10, 1);
      p.lineTo(1, 1);
      p.lineTo(1, 14);
      p.moveTo(1, 7);
      p.lineTo(8, 7);
      break;
  }
  return p;
}

// Picture pixels to device pixels: straight lines snap to whole device pixels and all share
// one thickness, so none of them blurs or looks heavier than another.
class Grid {
 public:
  explicit Grid(qreal scale) : scale_(scale), thickness_(std::max(1, qRound(2 * scale))) {}
  qreal scale() const { return scale_; }
  int thickness() const { return thickness_; }
  int Snap(int pixel) const { return qRound(pixel * scale_); }
  qreal Centre(int firstPixel) const { return Snap(firstPixel) + thickness_ / 2.0; }

  QRect Rect(const Line& line) const {
    const int across = Snap(line.at);
    const int start = Snap(line.from);
    const int length = Snap(line.to - 1) + thickness_ - start;
    return line.axis == Axis::kHorizontal ? QRect(start, across, length, thickness_)
                                          : QRect(across, start, thickness_, length);
  }

 private:
  qreal scale_;
  int thickness_;
};

void DrawLines(QPainter& painter, const Grid& grid) {
  for (const Line& line : kLines) painter.fillRect(grid.Rect(line), Qt::black);
}

void DrawArrowheads(QPainter& painter, const Grid& grid) {
  QPen pen(Qt::black, grid.thickness(), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
  painter.setPen(pen);
  const qreal length = kArrowLength * grid.scale();
  const qreal halfWidth = kArrowHalfWidth * grid.scale();
  for (const Arrowhead& a : kArrowheads) {
    const qreal tip = a.towardsLarger ? grid.Snap(a.stop) : grid.Snap(a.stop) + grid.thickness();
    const qreal back = a.towardsLarger ? tip - length : tip + length;
    const qreal axis = grid.Centre(a.line);
    const bool vertical = a.axis == Axis::kVertical;
    auto point = [vertical](qreal along, qreal across) {
      return vertical ? QPointF(across, along) : QPointF(along, across);
    };
    const std::array<QPointF, 3> head{point(back, axis - halfWidth), point(tip, axis),
                                      point(back, axis + halfWidth)};
    painter.drawPolyline(head.data(), static_cast<int>(head.size()));
  }
}

void DrawLetters(QPainter& painter, const Grid& grid) {
  for (const Letter& letter : kLetters) {
    QPen pen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap,
             letter.glyph == Glyph::kA ? Qt::BevelJoin : Qt::SvgMiterJoin);
    pen.setMiterLimit(4);
    painter.setPen(pen);
    QTransform place;
    place.scale(grid.scale(), grid.scale());
    place.translate(letter.origin.x(), letter.origin.y());
    if (letter.turned) place.rotate(-90);
    painter.setTransform(place);
    painter.drawPath(GlyphPath(letter.glyph));
  }
  painter.resetTransform();
}

QImage Draw(QSize deviceSize, qreal scale) {
  QImage image(deviceSize, QImage::Format_RGB32);
  image.fill(kOlive);
  const Grid grid(scale);
  QPainter painter(&image);
  DrawLines(painter, grid);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawArrowheads(painter, grid);
  DrawLetters(painter, grid);
  return image;
}

}  // namespace

QImage DrawECore(qreal scale) {
  return Draw(QSize(qRound(kECoreSize.width() * scale), qRound(kECoreSize.height() * scale)),
              scale);
}

QPixmap ECorePicture(const LayoutScale& layout, qreal devicePixelRatio) {
  const QSize size(layout(kECoreSize.width()), layout(kECoreSize.height()));
  const qreal scale =
      qreal(layout.textHeight()) / LayoutScale::kDesignTextHeight * devicePixelRatio;
  QPixmap pixmap = QPixmap::fromImage(Draw(size * devicePixelRatio, scale));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace ir2153::ui
