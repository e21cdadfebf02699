// The least a Qt widget program can do: an empty dialog of a given client size (the two
// arguments, in pixels), shown, up to its first painted frame. The floor against which
// startup_bench judges the window's start-up. With a third argument, "label", the dialog
// holds one text label: the least that draws text, which loads fonts.
#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <cstdlib>
#include <cstring>

#include "bench/first_paint_probe.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const int width = argc > 2 ? std::atoi(argv[1]) : 706;
  const int height = argc > 2 ? std::atoi(argv[2]) : 366;
  QDialog dialog;
  dialog.setFixedSize(width, height);
  if (argc > 3 && std::strcmp(argv[3], "label") == 0) new QLabel(QStringLiteral("0"), &dialog);
  ir2153::bench::QuitAfterFirstPaint(dialog);
  dialog.show();
  QApplication::exec();
  return 0;
}
