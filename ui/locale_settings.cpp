#include "ui/locale_settings.h"

#include <QLocale>

namespace ir2153::ui {

LocaleNumberSettings SystemLocaleNumberSettings() {
  const QLocale system = QLocale::system();
  return {system.decimalPoint(), system.groupSeparator()};
}

LocaleNumberSettingsSource localeNumberSettings = &SystemLocaleNumberSettings;

Separators CurrentSeparators() {
  const LocaleNumberSettings settings = localeNumberSettings();
  return SeparatorsFromLocaleSettings(settings.decimal.toStdString(),
                                      settings.grouping.toStdString());
}

}  // namespace ir2153::ui
