#include "framework/DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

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
                    QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(t.fontPointSize);
  return font;
}

} // namespace framework
