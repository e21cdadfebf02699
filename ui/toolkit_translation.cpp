#include "ui/toolkit_translation.h"

#include <QLibraryInfo>

namespace ir2153::ui {

QTranslator* InstallToolkitTranslation(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  // Tries the locale's UI languages in turn (cs_CZ, then cs, ...).
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace ir2153::ui
