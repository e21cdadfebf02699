// The program: one window, no arguments, exit code 0 when the window is closed.
#include <QApplication>

#include "ui/application.h"
#include "ui/pages_dlg.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ir2153::ui::SetUpApplication(app);
  ir2153::ui::TPagesDlg window;
  window.show();
  QApplication::exec();
  return 0;
}
