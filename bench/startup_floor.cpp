// The floor of the window's start-up: a window of the same client size (the first two
// arguments, in pixels) holding one text label in the window font, set up as the program
// sets up its application (style, palette, font; no icon). Any window with text must
// start the font system before its first paint; this one does nothing else.
//   --probe  quit after the first painted frame, printing the probe's line (offscreen runs)
//   --tick   run an empty 2 Hz timer (the idle floor)
#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#include "bench/first_paint_probe.h"
#include "ui/looks.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  bool probe = false, tick = false;
  for (int i = 3; i < argc; ++i) {
    probe = probe || std::strcmp(argv[i], "--probe") == 0;
    tick = tick || std::strcmp(argv[i], "--tick") == 0;
  }
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) app.setStyle(classic);
  app.setPalette(ir2153::ui::ClassicPalette());
  app.setFont(ir2153::ui::WindowFont());

  QWidget window(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(argc > 2 ? std::atoi(argv[1]) : 706, argc > 2 ? std::atoi(argv[2]) : 366);
  window.setAutoFillBackground(true);
  auto* label = new QLabel(QStringLiteral("Frekvence [KHz]"), &window);
  label->move(8, 8);
  QTimer timer;
  if (tick) {
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start(500);
  }
  if (probe) ir2153::bench::QuitAfterFirstPaint(window);
  window.show();
  return QApplication::exec();
}
