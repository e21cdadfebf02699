#include <QApplication>

#include "ui/platform.h"

namespace ir2153::ui {
namespace {

class ApplicationBeeper final : public Beeper {
 public:
  void Beep() override { QApplication::beep(); }
};

}  // namespace

Beeper& SystemBeeper() {
  static ApplicationBeeper beeper;
  return beeper;
}

}  // namespace ir2153::ui
