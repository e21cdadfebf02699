#include <QAccessible>
#include <QLabel>

#include <string>
#include <vector>

#include "ui/shell_execute.h"
#include "window_fixture.h"

namespace {

using namespace ir2153::ui;

struct ShellCall {
  bool noOwner, noParameters, noDirectory;
  std::string verb, file;
  INT show;
};
std::vector<ShellCall> g_calls;

HINSTANCE IR2153_SHELL_API RecordShellCall(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                           LPCSTR directory, INT show) {
  g_calls.push_back(
      {owner == nullptr, parameters == nullptr, directory == nullptr, verb, file, show});
  // What the shell returns when no program is registered: the window must not care.
  return reinterpret_cast<HINSTANCE>(std::intptr_t{31});
}

const QString kRest =
    QStringLiteral("  ") + QStringLiteral(IR2153_SITE_ADDRESS) + QStringLiteral("      ");
const QString kHover = QStringLiteral("Klikněte pro otevření stránek");

class LinkLabelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previous_ = shellExecute;
    shellExecute = &RecordShellCall;
    g_calls.clear();
  }
  void TearDown() override {
    shellExecute = previous_;
    WindowTest::TearDown();
  }
  QLabel* label(const char* name) { return window().findChild<QLabel*>(QString::fromLatin1(name)); }

 private:
  ShellExecuteFunction previous_ = nullptr;
};

TEST_F(LinkLabelTest, RestCaptionKeepsItsBlanksAndSizesTheLabel) {
  for (const char* name : {"Label10", "Label13", "Label22"}) {
    QLabel* link = label(name);
    ASSERT_NE(link, nullptr) << name;
    EXPECT_EQ(link->text(), kRest) << name;
    EXPECT_EQ(link->width(), link->fontMetrics().horizontalAdvance(kRest)) << name;
    EXPECT_GT(link->width(), link->fontMetrics().horizontalAdvance(kRest.trimmed())) << name;
    EXPECT_TRUE(link->font().bold()) << name;
    EXPECT_EQ(link->palette().color(QPalette::WindowText), kYellow) << name;
  }
}

TEST_F(LinkLabelTest, HoverSwapsOnlyItsOwnLabelAndResizesItInPlace) {
  pages()->setCurrentIndex(1);
  QLabel* link = label("Label13");
  const QPoint left = link->pos();
  QTest::mouseMove(link, QPoint(link->width() / 2, link->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->text() == kHover; }, 2000));
  EXPECT_EQ(link->pos(), left);
  EXPECT_EQ(link->width(), link->fontMetrics().horizontalAdvance(kHover));
  EXPECT_EQ(label("Label10")->text(), kRest);
  EXPECT_EQ(label("Label22")->text(), kRest);

  // A click leaves the hover text while the pointer stays.
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
  EXPECT_EQ(link->text(), kHover);

  QTest::mouseMove(box("Edit6"), QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->text() == kRest; }, 2000));
  EXPECT_EQ(link->width(), link->fontMetrics().horizontalAdvance(kRest));
}

TEST_F(LinkLabelTest, EveryClickOpensThePageOnceWithTheVerbOpen) {
  const std::string page = std::string(IR2153_SITE_ADDRESS) + "/" + IR2153_PAGE_FILE;
  const char* names[] = {"Label10", "Label13", "Label22"};
  for (int i = 0; i < 3; ++i) {
    pages()->setCurrentIndex(i);
    QLabel* link = label(names[i]);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    ASSERT_EQ(g_calls.size(), static_cast<std::size_t>(i + 1)) << names[i];
    const ShellCall& call = g_calls.back();
    EXPECT_TRUE(call.noOwner && call.noParameters && call.noDirectory);
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.file, page);
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
  }
  // The failed call changed nothing and brought no message.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // A right click or a press that ends off the label is no click.
  QLabel* link = label("Label22");
  QTest::mouseClick(link, Qt::RightButton, {}, QPoint(4, 4));
  QTest::mousePress(link, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-30, 4));
  EXPECT_EQ(g_calls.size(), 3u);
}

}  // namespace

namespace {

TEST_F(LinkLabelTest, PressingALinkThroughAccessibilityOpensThePageLikeAClick) {
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(label("Label13"));
  ASSERT_NE(link, nullptr);
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls.back().verb, "open");
  EXPECT_EQ(g_calls.back().file, std::string(IR2153_SITE_ADDRESS) + "/" + IR2153_PAGE_FILE);
}

}  // namespace
