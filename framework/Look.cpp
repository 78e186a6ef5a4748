/*
 * Sets a control's font, sizes a group box's frame from font metrics, and strips message box
 * button icons unless the environment and the style both call for them; no state is kept between
 * calls.
 */
#include "framework/Look.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>

namespace framework {

void UseDialogFont(QWidget& control, const QFont& dialogFont) {
  // Each setter marks its attribute as the font's own: plain text in the dialog's face and size.
  QFont whole = dialogFont;
  whole.setWeight(QFont::Normal);
  whole.setStyle(QFont::StyleNormal);
  whole.setUnderline(false);
  whole.setOverline(false);
  whole.setStrikeOut(false);
  whole.setCapitalization(QFont::MixedCase);
  whole.setStretch(QFont::Unstretched);
  whole.setLetterSpacing(QFont::PercentageSpacing, 100);
  whole.setWordSpacing(0);
  whole.setKerning(true);
  control.setFont(whole);
}

QString GroupBoxStyleSheet(const QFont& dialogFont) {
  // The frame starts half a line down, so the title, placed from the margin's top, straddles it: a
  // height of 17 gives 8px.
  const int halfLine = QFontMetrics(dialogFont).height() / 2;
  return QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                        " margin-top: %1px; }"
                        "QGroupBox::title { subcontrol-origin: margin;"
                        " subcontrol-position: top left; left: 6px; padding: 0 2px; }")
      .arg(halfLine);
}

bool DialogButtonsHaveIcons(const QStyle& style) {
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORMTHEME");
  // A set platform theme decides this alone; otherwise the desktop list is searched in any letter
  // case, so ubuntu:kde counts as KDE.
  const bool themed = chosen.isEmpty()
                          ? qgetenv("XDG_CURRENT_DESKTOP").toUpper().split(':').contains("KDE")
                          : chosen != "generic";
  return themed && style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons);
}

void FollowDialogButtonLook(QMessageBox& box) {
  if (DialogButtonsHaveIcons(*box.style()))
    return;
  // Reaches only the buttons present now, so add them all first.
  for (QAbstractButton* button : box.buttons())
    button->setIcon(QIcon());
}

} // namespace framework
