#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include "ui/looks.h"

namespace ir2153::ui {

// The E-core dimension drawing of the first page: the front view with the dimensions A, B, D
// and F and the side view with C, black 2-pixel lines on olive, kECoreSize at layout scale 1.
inline constexpr QSize kECoreSize{423, 309};

// The drawing in device pixels, `scale` device pixels to a picture pixel. Straight lines land
// on whole device pixels with one thickness throughout, so they stay sharp at every scale; at
// scale 1 they cover exactly the pixels the drawing names.
QImage DrawECore(qreal scale);

// The drawing as the window shows it: the layout's size for kECoreSize, rendered at the
// screen's device pixel ratio.
QPixmap ECorePicture(const LayoutScale& layout, qreal devicePixelRatio);

}  // namespace ir2153::ui
