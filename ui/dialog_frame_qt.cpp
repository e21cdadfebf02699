#include "ui/dialog_frame.h"

namespace ir2153::ui {

// The window manager draws the frame and its menu from the window's hints.
void KeepMoveAndCloseInSystemMenu(QWidget&) {}

}  // namespace ir2153::ui
