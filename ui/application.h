#pragma once

#include <QApplication>

namespace ir2153::ui {

// The application title: the taskbar text and the title of every error box.
inline constexpr char kApplicationTitle[] = "IR2153";

// Title, classic style, palette, font, icon, toolkit translation and accessibility of the
// whole application, and the system's announcements of changed settings passed on to its
// windows. Called once, right after the QApplication is made and before any window exists.
void SetUpApplication(QApplication& app);

}  // namespace ir2153::ui
