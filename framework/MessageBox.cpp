#include "framework/MessageBox.h"

#include "framework/AppNames.h"
#include "framework/DescriptorReserve.h"
#include "framework/Ids.h"

#include <QMessageBox>

namespace framework {

unsigned RunMessageBox(QWidget* owner, const QString& text, const std::optional<QString>& caption,
                       BoxIcon icon) {
  DescriptorReserve& reserve = DescriptorReserve::Instance();
  reserve.Release();
  {
    QMessageBox box(icon == BoxIcon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon,
                    caption.value_or(AfxGetAppName()), text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
  }
  reserve.Retake();
  return IDOK;
}

} // namespace framework
