// The toolkit's own texts follow the user's language.
#include <QApplication>
#include <QLocale>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

#include "ui/spin_edit.h"
#include "ui/toolkit_translation.h"

namespace {

using namespace ir2153::ui;

// The entries of an input box's context menu, without their shortcut keys.
QStringList ContextMenuEntries(TSpinEdit& box) {
  std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
  }
  return entries;
}

TEST(ToolkitTranslation, CzechLocaleGivesTheBoxContextMenuInCzechUntilTheTranslationGoes) {
  TSpinEdit box;
  const QStringList english = ContextMenuEntries(box);
  ASSERT_TRUE(english.contains(QStringLiteral("&Paste"))) << english.join(u'|').toStdString();

  std::unique_ptr<QTranslator> czech(
      InstallToolkitTranslation(*qApp, QLocale(QLocale::Czech, QLocale::Czechia)));
  ASSERT_NE(czech, nullptr) << "qtbase_cs.qm not found";
  const QStringList entries = ContextMenuEntries(box);
  for (const char* entry :
       {"&Zpět", "&Znovu", "&Vyjmout", "&Kopírovat", "&Vložit", "Smazat", "Vybrat vše"}) {
    EXPECT_TRUE(entries.contains(QString::fromUtf8(entry)))
        << entry << " not in " << entries.join(u'|').toStdString();
  }
  EXPECT_FALSE(entries.contains(QStringLiteral("&Paste")));

  czech.reset();
  EXPECT_EQ(ContextMenuEntries(box), english);
}

}  // namespace
