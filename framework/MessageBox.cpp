#include "framework/MessageBox.h"

#include "framework/AppNames.h"
#include "framework/DescriptorReserve.h"
#include "framework/Ids.h"
#include "framework/Look.h"
#include "framework/Platform.h"

#include <QMessageBox>
#include <QPointer>

namespace framework {

unsigned RunMessageBox(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                       BoxIcon icon) {
  DescriptorReserve& reserve = DescriptorReserve::Instance();
  reserve.Release();
  {
    // On the heap and watched: an owner that goes while the box is up takes the box with it,
    // and one on the stack would then be deleted a second time.
    QPointer<QMessageBox> box =
        new QMessageBox(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                        caption.value_or(AfxGetAppName()), text, QMessageBox::Ok, owner);
    // Never guessed to be rich text: a box can carry a process's name or what was typed.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlags(DialogFrameFlags({.sysMenu = true}));
    KeepFixedSize(box);
    FollowDialogButtonLook(*box);
    box->exec();
    delete box.data();
  }
  reserve.Retake();
  return IDOK;
}

} // namespace framework
