#include "framework/MessageBox.h"

#include "framework/Ids.h"

#include "ModalBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ravelin {
namespace {

// The box's own loop runs everything else: a window that goes under it may be the box's owner,
// which takes the box with it.
TEST(MessageBoxTest, AnOwnerThatGoesWhileItsBoxIsUpTakesTheBoxOnce) {
  QPointer<QWidget> owner = new QWidget;
  owner->show();
  testing::WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                     [&](QWidget*) { delete owner.data(); });
  EXPECT_EQ(
      framework::RunMessageBox(owner, "text", QStringLiteral("caption"), framework::BoxIcon::None),
      framework::IDOK);
  EXPECT_TRUE(owner.isNull());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace ravelin
