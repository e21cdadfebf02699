#include <QLocale>

#include "ui/platform.h"

namespace ir2153::ui {
namespace {

class SystemLocaleSource final : public LocaleSource {
 public:
  // QLocale::system() follows the environment (LC_ALL, LC_NUMERIC, LANG) and takes the
  // separators from Qt's own locale data, so the C library need not have the locale.
  LocaleNumberSettings NumberSettings() override {
    const QLocale system = QLocale::system();
    return {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()};
  }
};

}  // namespace

LocaleSource& SystemLocale() {
  static SystemLocaleSource source;
  return source;
}

}  // namespace ir2153::ui
