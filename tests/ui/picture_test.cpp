// The E-core drawing against its description: which pixels its lines cover at scale 1, and
// that they stay sharp and evenly thick at the other layout scales and pixel ratios.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/e_core_drawing.h"
#include "ui/looks.h"

namespace {

using ir2153::ui::DrawECore;
using ir2153::ui::ECorePicture;
using ir2153::ui::kOlive;
using ir2153::ui::LayoutScale;

const QColor kBlack(0, 0, 0);

// A row (or a column) of the picture, clear of letters and arrowheads, and the first of the
// two pixels of each line it crosses, in picture pixels.
struct Scan {
  bool row;
  int at;
  std::vector<int> lines;
};

const Scan kScans[] = {
    // B, D, the outline's left edge, the four slot sides, the right edge.
    {true, 120, {20, 54, 85, 150, 207, 290, 347, 413}},
    // C, and the side view's ends and four dividers.
    {true, 285, {53, 85, 150, 207, 290, 347, 413}},
    // The extension lines of A (outer) and F (inner) below the front view.
    {true, 156, {85, 150, 207, 413}},
    // Between the dimension A and the side view nothing is drawn.
    {true, 225, {}},
    // Top edge, leg bottom, A, side view top and bottom.
    {false, 120, {10, 144, 202, 243, 301}},
    // Through the left slot: the top edge, the slot's top, F, A, the side view.
    {false, 165, {10, 64, 177, 202, 243, 301}},
    // The extension lines of B, D and C.
    {false, 70, {10, 64, 144, 243, 301}},
};

struct BlackRun {
  int start, length;
};

// Runs of black along a scan; any pixel neither olive nor black is a blurred line.
std::vector<BlackRun> BlackRuns(const QImage& image, const Scan& scan, qreal scale) {
  const int across = static_cast<int>(std::floor((scan.at + 0.5) * scale));
  const int length = scan.row ? image.width() : image.height();
  std::vector<BlackRun> runs;
  for (int i = 0; i < length; ++i) {
    const QColor c = scan.row ? image.pixelColor(i, across) : image.pixelColor(across, i);
    if (c == kOlive) continue;
    EXPECT_EQ(c, kBlack) << (scan.row ? "row " : "column ") << scan.at << " at " << i;
    if (!runs.empty() && runs.back().start + runs.back().length == i) {
      ++runs.back().length;
    } else {
      runs.push_back({i, 1});
    }
  }
  return runs;
}

TEST(ECorePicture, LinesCoverTheDescribedPixelsAndStaySharpWhenScaled) {
  for (const qreal scale : {1.0, 16.0 / 13.0, 1.5, 2.0, 2.5}) {
    const QImage image = DrawECore(scale);
    ASSERT_EQ(image.size(), QSize(qRound(423 * scale), qRound(309 * scale))) << scale;
    const int thickness = qRound(2 * scale);
    // At scale 1 every line lies on its named pixels; scaled, it may move by one pixel.
    const int tolerance = scale == 1.0 ? 0 : 1;
    for (const Scan& scan : kScans) {
      SCOPED_TRACE(testing::Message()
                   << "scale " << scale << ", " << (scan.row ? "row " : "column ") << scan.at);
      const std::vector<BlackRun> runs = BlackRuns(image, scan, scale);
      ASSERT_EQ(runs.size(), scan.lines.size());
      for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].length, thickness) << "line " << scan.lines[i];
        EXPECT_NEAR(runs[i].start, scan.lines[i] * scale, tolerance) << "line " << scan.lines[i];
      }
    }
  }
}

int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y).red() < 64) ++dark;
    }
  }
  return dark;
}

TEST(ECorePicture, LettersAndArrowheadsStandWhereTheDrawingPutsThem) {
  // Around each letter, clear of its dimension line, and the wings of each arrowhead beside
  // its line, in picture pixels.
  const struct {
    const char* mark;
    QRect area;
    int atLeast;
  } kMarks[] = {
      {"B", QRect(QPoint(3, 69), QPoint(19, 86)), 40},
      {"D", QRect(QPoint(37, 96), QPoint(53, 112)), 40},
      {"C", QRect(QPoint(36, 265), QPoint(52, 281)), 30},
      {"F", QRect(QPoint(171, 160), QPoint(188, 176)), 30},
      {"A", QRect(QPoint(241, 185), QPoint(257, 201)), 30},
      {"B, top arrowhead, left wing", QRect(QPoint(17, 12), QPoint(19, 18)), 4},
      {"B, top arrowhead, right wing", QRect(QPoint(22, 12), QPoint(24, 18)), 4},
      {"D, bottom arrowhead, left wing", QRect(QPoint(51, 138), QPoint(53, 143)), 4},
      {"F, left arrowhead, upper wing", QRect(QPoint(152, 174), QPoint(158, 176)), 4},
      {"A, right arrowhead, lower wing", QRect(QPoint(407, 204), QPoint(412, 206)), 4},
      {"C, bottom arrowhead, right wing", QRect(QPoint(55, 295), QPoint(57, 300)), 4},
  };
  for (const qreal scale : {1.0, 1.5}) {
    const QImage image = DrawECore(scale);
    for (const auto& mark : kMarks) {
      const QRect scaled(QPoint(qRound(mark.area.left() * scale), qRound(mark.area.top() * scale)),
                         QPoint(qRound((mark.area.right() + 1) * scale) - 1,
                                qRound((mark.area.bottom() + 1) * scale) - 1));
      EXPECT_GE(DarkPixels(image, scaled), qRound(mark.atLeast * scale * scale))
          << mark.mark << " at scale " << scale;
    }
  }
}

TEST(ECorePicture, TakesTheLayoutSizeAndDrawsInDevicePixels) {
  const QPixmap plain = ECorePicture(LayoutScale(13), 1.0);
  EXPECT_EQ(plain.deviceIndependentSize().toSize(), QSize(423, 309));
  EXPECT_EQ(plain.toImage().convertToFormat(QImage::Format_RGB32), DrawECore(1.0));

  // Twice the text height or twice the pixel ratio: the same device pixels, drawn at twice the
  // scale rather than enlarged.
  const QPixmap large = ECorePicture(LayoutScale(26), 1.0);
  const QPixmap retina = ECorePicture(LayoutScale(13), 2.0);
  EXPECT_EQ(large.deviceIndependentSize().toSize(), QSize(846, 618));
  EXPECT_EQ(retina.deviceIndependentSize().toSize(), QSize(423, 309));
  EXPECT_EQ(retina.devicePixelRatio(), 2.0);
  const QImage twice = DrawECore(2.0);
  EXPECT_EQ(large.toImage().convertToFormat(QImage::Format_RGB32), twice);
  EXPECT_EQ(retina.toImage().convertToFormat(QImage::Format_RGB32), twice);

  // A text height the layout rounds: the picture is exactly as large as the label holding it.
  const LayoutScale odd(16);
  EXPECT_EQ(ECorePicture(odd, 1.0).deviceIndependentSize().toSize(), QSize(odd(423), odd(309)));
}

}  // namespace
