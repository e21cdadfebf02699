#include "ui/app_icon.h"

#include <QString>

namespace ir2153::ui {

QIcon ApplicationIcon() {
  // The sizes the build renders into the resources (IR2153_ICON_SIZES of the build).
  static constexpr int kSizes[] = {IR2153_ICON_SIZES};
  QIcon icon;
  for (const int size : kSizes) {
    icon.addFile(QStringLiteral(":/icons/ir2153-icon-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace ir2153::ui
