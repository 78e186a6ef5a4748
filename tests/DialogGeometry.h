// The dialog unit rule worked out a second time, for the tests of whole dialogs: what a
// rectangle in units measures in pixels in the font a dialog shows. Apart from the framework's
// own reading of the rule, so that a change to that reading shows.
#pragma once

#include "framework/DialogTemplate.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

#include <cmath>

namespace ravelin::testing {

inline QRect ExpectedPixels(const framework::DluRect& r, const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double letterPx = metrics.horizontalAdvance(letters) / 52.0;
  const double linePx = metrics.height();
  auto across = [&](int units) { return static_cast<int>(std::lround(units * letterPx / 4)); };
  auto down = [&](int units) { return static_cast<int>(std::lround(units * linePx / 8)); };
  return {across(r.x), down(r.y), across(r.width), down(r.height)};
}

} // namespace ravelin::testing
