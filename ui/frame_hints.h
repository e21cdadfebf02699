#pragma once

#include <QWidget>

namespace ir2153::ui {

// Tells the window manager that `window` has a fixed dialog frame: it can be moved and
// closed, nothing else, and its frame has a border, a title and a system menu but no resize
// handles and no minimise or maximise button. Qt's own frame hints always offer resizing,
// whatever the window flags, so they are replaced each time the window is shown (its native
// window exists then, and is not mapped yet). Where the platform has no such hints, nothing
// happens.
void KeepFixedDialogFrame(QWidget* window);

// The platform part: writes the hints onto the window's native window. One source file per
// platform.
void SetFixedDialogFrameHints(QWidget& window);

}  // namespace ir2153::ui
