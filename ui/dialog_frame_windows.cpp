#include <QGuiApplication>
#include <QString>

#include <windows.h>

#include "ui/dialog_frame.h"

namespace ir2153::ui {

void KeepMoveAndCloseInSystemMenu(QWidget& window) {
  // Only Qt's Windows platform has native windows; the offscreen one has none.
  if (QGuiApplication::platformName() != QStringLiteral("windows")) return;
  HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
  if (menu == nullptr) return;
  // What stays: Move, a separator, Close.
  for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    DeleteMenu(menu, command, MF_BYCOMMAND);
  }
}

}  // namespace ir2153::ui
