#pragma once

#include <QWidget>

namespace ir2153::ui {

// Leaves Move and Close as the only entries of a fixed-size dialog's system menu, where the
// platform has one (Windows greys out Restore, Size, Minimise and Maximise but keeps them).
// Call once the window's native window exists, at its first show. One implementation per
// platform.
void KeepMoveAndCloseInSystemMenu(QWidget& window);

}  // namespace ir2153::ui
