#pragma once

#include <QIcon>

namespace ir2153::ui {

// The program's icon: one image drawn for each size it comes in, from 16 x 16 up, so no
// size is scaled from another where the system asks for one of them.
QIcon ApplicationIcon();

}  // namespace ir2153::ui
