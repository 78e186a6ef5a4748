/*
 * Answers the framework's requests for dialog templates, icons and strings by numeric id, with
 * null or an empty value for an id not handled here. Captions and messages stay in their source
 * wording until Text looks them up in the "Ravelin" context.
 */
#include "res/Resources.h"

#include "res/Texts.h"
#include "res/resource.h"

#include "framework/Translation.h"

#include <QPixmap>

namespace ravelin::res {
namespace {
#include "res/icons/ravelin-16.xpm"
#include "res/icons/ravelin-32.xpm"
} // namespace

const framework::DialogTemplate* RavelinResources::FindTemplate(int id) const {
  switch (id) {
  case IDD_CONTROL_PANEL:
    return &kControlPanelTemplate;
  case IDD_ABOUT:
    return &kAboutTemplate;
  default:
    return nullptr;
  }
}

QIcon RavelinResources::LoadIcon(int id) const {
  if (id != IDI_APP)
    return {};
  QIcon icon;
  icon.addPixmap(QPixmap(ravelin_32_xpm));
  icon.addPixmap(QPixmap(ravelin_16_xpm));
  // The larger sizes come from embedded image files: 48 gives :/icons/icon-48.png.
  for (int sizePx : kWindowIconSizesPx)
    icon.addFile(QStringLiteral(":/icons/icon-%1.png").arg(sizePx), QSize(sizePx, sizePx));
  return icon;
}

QString RavelinResources::LoadString(int id) const {
  if (id == IDS_ABOUT_MENU)
    return Text(kAboutMenuText);
  if (id == IDS_MOTOR_MENU)
    return Text(kMotorMenuText);
  return {};
}

QString RavelinResources::TemplateText(std::string_view source) const { return Text(source); }

QString Text(std::string_view source) { return framework::Translate("Ravelin", source); }

void InstallResources() {
  // Static, because the framework is handed its address, which must outlive this call.
  static const RavelinResources resources;
  framework::AfxSetResourceModule(&resources);
}

} // namespace ravelin::res
