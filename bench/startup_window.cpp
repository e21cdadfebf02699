// The program's start-up, as app/main.cpp does it, up to the first painted frame of the
// window. Started by startup_bench, which measures from the moment it starts this process.
#include <QApplication>

#include "bench/first_paint_probe.h"
#include "ui/application.h"
#include "ui/pages_dlg.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ir2153::ui::SetUpApplication(app);
  ir2153::ui::TPagesDlg window;
  ir2153::bench::QuitAfterFirstPaint(window);
  window.show();
  QApplication::exec();
  return 0;
}
