// What assistive technology reads from the window: names, roles and actions of the
// accessible interfaces.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>

#include <memory>
#include <optional>

#include "ui/accessibility.h"
#include "window_fixture.h"

namespace {

using namespace ir2153::ui;

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

QStringList Actions(QAccessibleInterface* iface) {
  QAccessibleActionInterface* actions = iface->actionInterface();
  return actions == nullptr ? QStringList() : actions->actionNames();
}

TEST_F(WindowTest, ArrowButtonsAreNamedPushButtonsThatStepWhenPressed) {
  const auto spins = window().findChildren<TSpinEdit*>();
  ASSERT_EQ(spins.size(), 20);  // every input field
  for (TSpinEdit* spin : spins) {
    const std::string box = spin->objectName().toStdString();
    QAccessibleInterface* up = Accessible(spin->UpButton());
    QAccessibleInterface* down = Accessible(spin->DownButton());
    EXPECT_EQ(up->role(), QAccessible::Button) << box;
    EXPECT_EQ(down->role(), QAccessible::Button) << box;
    EXPECT_EQ(up->text(QAccessible::Name), QStringLiteral("Zvýšit")) << box;
    EXPECT_EQ(down->text(QAccessible::Name), QStringLiteral("Snížit")) << box;
    EXPECT_EQ(Actions(up), QStringList{QAccessibleActionInterface::pressAction()}) << box;
    // The box's caption names the box; its buttons are its children.
    QAccessibleInterface* boxIface = Accessible(spin);
    EXPECT_EQ(boxIface->indexOfChild(up), 0) << box;
    EXPECT_EQ(boxIface->indexOfChild(down), 1) << box;
  }

  TSpinEdit* spin = this->spin("SpinEdit6");  // step 100
  spin->setText(QStringLiteral("800"));
  const QString press = QAccessibleActionInterface::pressAction();
  Accessible(spin->UpButton())->actionInterface()->doAction(press);
  EXPECT_EQ(spin->text(), QStringLiteral("900"));
  Accessible(spin->DownButton())->actionInterface()->doAction(press);
  Accessible(spin->DownButton())->actionInterface()->doAction(press);
  EXPECT_EQ(spin->text(), QStringLiteral("700"));
}

TEST_F(WindowTest, LinkLabelsAreLinksNamedByTheAddressAloneWhateverTheyShow) {
  const QString site = QStringLiteral(IR2153_SITE_ADDRESS);
  for (const char* name : {"Label10", "Label13", "Label22"}) {
    auto* label = window().findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(label, nullptr) << name;
    QAccessibleInterface* link = Accessible(label);
    EXPECT_EQ(link->role(), QAccessible::Link) << name;
    EXPECT_EQ(link->text(QAccessible::Name), site) << name;
    EXPECT_TRUE(link->state().linked) << name;
    EXPECT_EQ(Actions(link), QStringList{QAccessibleActionInterface::pressAction()}) << name;
  }
  window().Label13MouseEnter();
  EXPECT_EQ(
      Accessible(window().findChild<QLabel*>(QStringLiteral("Label13")))->text(QAccessible::Name),
      site);
  // The other labels stay static text named by what they show.
  QAccessibleInterface* caption = Accessible(window().findChild<QLabel*>(QStringLiteral("Label1")));
  EXPECT_EQ(caption->role(), QAccessible::StaticText);
  EXPECT_EQ(caption->text(QAccessible::Name), QStringLiteral("A [mm]"));
}

TEST_F(WindowTest, PictureIsAGraphicDescribingEveryLetterItMarks) {
  QAccessibleInterface* picture =
      Accessible(window().findChild<QWidget*>(QStringLiteral("Image1")));
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), kPictureName);
  const QString description = picture->text(QAccessible::Description);
  qsizetype previous = -1;
  for (const char* letter : {"A: ", "B: ", "C: ", "D: ", "F: "}) {
    const qsizetype at = description.indexOf(QString::fromLatin1(letter));
    EXPECT_GT(at, previous) << letter << " missing or out of order";
    previous = at;
  }
}

TEST_F(WindowTest, MainWindowIsADialogNamedByItsCaption) {
  QAccessibleInterface* dialog = Accessible(&window());
  EXPECT_EQ(dialog->role(), QAccessible::Dialog);
  EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("IR2153..."));
}

TEST_F(WindowTest, ErrorBoxIsAnAlertThatReadsTheMessage) {
  box("Edit1")->setText(QStringLiteral("abc"));
  std::optional<QAccessible::Role> role;
  QStringList texts;
  // The box runs its own event loop inside the tick; it is read and closed from there.
  QTimer::singleShot(0, [&] {
    auto* report = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(report, nullptr);
    QAccessibleInterface* alert = Accessible(report);
    role = alert->role();
    for (int i = 0; i < alert->childCount(); ++i) {
      if (alert->child(i)->role() == QAccessible::StaticText) {
        texts << alert->child(i)->text(QAccessible::Name);
      }
    }
    report->button(QMessageBox::Ok)->click();
  });
  window().Timer1Timer();
  EXPECT_EQ(role, QAccessible::AlertMessage);
  EXPECT_TRUE(texts.contains(QStringLiteral("'abc' is not a valid floating point value.")))
      << texts.join(u'|').toStdString();
}

}  // namespace
