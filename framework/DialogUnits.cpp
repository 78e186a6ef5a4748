#include "framework/DialogUnits.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace framework {

BaseUnits BaseUnitsFrom(int alphabetAdvancePx, int heightPx) {
  return {alphabetAdvancePx / 52.0, heightPx};
}

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return BaseUnitsFrom(metrics.horizontalAdvance(letters), metrics.height());
}

QRect DluToPixels(const DluRect& r, BaseUnits u) {
  auto scale = [](int value, double base, int divisor) {
    return static_cast<int>(std::lround(value * base / divisor));
  };
  return {scale(r.x, u.x, 4), scale(r.y, u.y, 8), scale(r.width, u.x, 4), scale(r.height, u.y, 8)};
}

QFont DialogFont(const DialogTemplate& t) {
  QFont font;
  // The template's face is seldom on Linux: faces of close width come next, so that texts fit
  // the rectangles drawn for it, and then whatever sans face there is.
  const QString face = QString::fromUtf8(t.fontFace);
  font.setFamilies({face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arimo"), QStringLiteral("Arial"),
                    QStringLiteral("Nimbus Sans")});
  font.setStyleHint(QFont::SansSerif);
  // The desktop's font where it is larger (a user who needs large text): the units, and so the
  // whole layout, grow with it.
  const QFont desktop = QGuiApplication::font();
  const qreal points =
      desktop.pointSizeF() > 0 ? desktop.pointSizeF() : QFontInfo(desktop).pointSizeF();
  font.setPointSizeF(std::max<qreal>(t.fontPointSize, points));
  return font;
}

} // namespace framework
